// One stored record restored again and again, as an application that reconnects its receiver on
// every start of a view does: the time per restore and the process's resident memory after each
// round, which stays flat when each restore of the same device reuses what the previous one
// kept. The anchor does the same with Qt alone: it parses the record with QJsonDocument, finds or
// makes a QSerialPort for the port it names in a table of its own, sets the baud rate and keeps
// one script wrapper per port. Medians of the rounds.

#include "device.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSerialPort>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 5;
constexpr int PerRound = 200000;

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// What an application writes without the module.
class PlainRestorer
{
public:
    explicit PlainRestorer(QJSEngine *engine) : m_engine(engine) { }

    QSerialPort *restore(const QString &json)
    {
        const QJsonObject record = QJsonDocument::fromJson(json.toUtf8()).object();
        if (record.value(QLatin1String("deviceType")).toString() != QLatin1String("SerialPort"))
            return nullptr;
        const QJsonObject address = record.value(QLatin1String("address")).toObject();
        const QString portName = address.value(QLatin1String("deviceComPort")).toString();
        std::unique_ptr<QSerialPort> &port = m_ports[portName];
        if (!port) {
            port.reset(new QSerialPort(portName));
            m_wrappers.insert(port.get(), m_engine->newQObject(port.get()));
            QQmlEngine::setObjectOwnership(port.get(), QQmlEngine::CppOwnership);
        }
        port->setBaudRate(address.value(QLatin1String("deviceBaudRate")).toInt());
        return port.get();
    }

private:
    QJSEngine *m_engine;
    std::map<QString, std::unique_ptr<QSerialPort>> m_ports;
    QHash<QObject *, QJSValue> m_wrappers;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\nimport Veltro.Corvina.Devices 1.0\n"
                      "QtObject { property QtObject device: Device }",
                      QUrl());
    QScopedPointer<QObject> root(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }

    const QString record
            = QStringLiteral(R"({"deviceType":"SerialPort","deviceName":"ttyBENCH0","address":)"
                             R"({"deviceComPort":"ttyBENCH0","deviceBaudRate":4800}})");
    PlainRestorer plain(&engine);
    std::vector<double> module;
    std::vector<double> anchor;
    std::printf("%-8s %12s %12s %16s %16s\n", "round", "restores", "RSS KiB", "module us",
                "plain us");
    QElapsedTimer timer;
    for (int round = 1; round <= Rounds; ++round) {
        timer.start();
        for (int i = 0; i < PerRound; ++i) {
            if (!Device::fromJson(record))
                qFatal("the record was not restored");
        }
        module.push_back(timer.nsecsElapsed() / 1e3 / PerRound);
        engine.collectGarbage();
        const long resident = residentKiB();
        timer.start();
        for (int i = 0; i < PerRound; ++i) {
            if (!plain.restore(record))
                qFatal("the plain restorer failed");
        }
        anchor.push_back(timer.nsecsElapsed() / 1e3 / PerRound);
        std::printf("%-8d %12d %12ld %16.3f %16.3f\n", round, round * PerRound, resident,
                    module.back(), anchor.back());
        std::fflush(stdout);
    }
    const double moduleUs = median(module);
    const double plainUs = median(anchor);
    std::printf("record restore: %.3f us per restore, plain QJsonDocument and QSerialPort %.3f us, "
                "ratio %.2f\n",
                moduleUs, plainUs, moduleUs / plainUs);
    return 0;
}
