// One stored record restored again and again, as an application that reconnects its receiver on
// every start of a view does: prints the process's resident memory after each round, which stays
// flat when each restore of the same device reuses what the previous one kept.

#include "device.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

namespace {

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
    constexpr int Rounds = 5;
    constexpr int PerRound = 200000;
    std::printf("%-8s %12s %12s\n", "round", "restores", "RSS KiB");
    for (int round = 1; round <= Rounds; ++round) {
        for (int i = 0; i < PerRound; ++i)
            Device::fromJson(record);
        engine.collectGarbage();
        std::printf("%-8d %12d %12ld\n", round, round * PerRound, residentKiB());
    }
    return 0;
}
