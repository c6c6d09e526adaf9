// Sentences per second from a pseudo-terminal master through SerialPortDevice, NmeaSource and a
// QML handler, beside a bare QSerialPort::readLine loop on the same kind of terminal. A writer
// thread pushes a fixed number of valid sentences as fast as the terminal takes them; the clock
// runs from the first write to the last sentence counted. Intermediate stages show where the
// time goes.

#include "serialportdevice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSerialPort>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <pty.h>
#include <sched.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Counts arrivals and ends the measuring loop at the last one.
class Counter : public QObject
{
    Q_OBJECT

public:
    Counter(int target, QEventLoop *loop) : m_target(target), m_loop(loop) { }

    int count() const { return m_count; }

public slots:
    void hit()
    {
        if (++m_count == m_target)
            m_loop->quit();
    }

private:
    int m_count = 0;
    int m_target;
    QEventLoop *m_loop;
};

// A raw pseudo-terminal whose master blocks: the writer goes exactly as fast as the reader drains.
struct Pty
{
    Pty()
    {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios mode;
        ::tcgetattr(slave, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(slave, TCSANOW, &mode);
        path = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }

    int master = -1;
    int slave = -1;
    QString path;
};

void writeAll(int fd, const QByteArray &stream)
{
    const char *next = stream.constData();
    qint64 left = stream.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, next, size_t(qMin<qint64>(left, 4096)));
        if (n < 0)
            return;
        next += n;
        left -= n;
    }
}

// A reader under test: made ready on a terminal path, it calls Counter::hit once per sentence.
// The returned object is destroyed after the run.
using Stage = std::function<std::shared_ptr<void>(const QString &path, Counter *counter)>;

struct Result
{
    double perSecond = 0;
    int received = 0;
};

Result runOnce(const Stage &stage, const QByteArray &stream, int sentences)
{
    Pty pty;
    QEventLoop loop;
    Counter counter(sentences, &loop);
    const std::shared_ptr<void> reader = stage(pty.path, &counter);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> written {false};
    std::thread writer([&] {
        writeAll(pty.master, stream);
        written = true;
    });
    loop.exec();
    const Result result {counter.count() / (clock.nsecsElapsed() * 1e-9), counter.count()};
    // A reader that stopped short leaves the writer blocked on a full terminal: drain it.
    while (!written) {
        ::tcflush(pty.slave, TCIFLUSH);
        std::this_thread::yield();
    }
    writer.join();
    return result;
}

Result best(const char *name, const Stage &stage, const QByteArray &stream, int sentences,
            int rounds)
{
    Result top;
    for (int i = 0; i < rounds; ++i) {
        const Result r = runOnce(stage, stream, sentences);
        if (r.received < sentences)
            std::printf("  %-44s round %d: only %d of %d sentences arrived\n", name, i + 1,
                        r.received, sentences);
        if (r.perSecond > top.perSecond)
            top = r;
    }
    std::printf("  %-44s %10.0f /s\n", name, top.perSecond);
    std::fflush(stdout);
    return top;
}

QByteArray sentenceStream(const QString &recordingPath, int sentences, double *averageLength)
{
    QFile file(recordingPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(recordingPath));
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    QByteArray stream;
    for (int i = 0; i < sentences; ++i)
        stream += lines.at(i % lines.size()) + '\n';
    *averageLength = double(stream.size()) / sentences;
    return stream;
}

SerialPortDevice *connectedDevice(const QString &path)
{
    SerialPortDevice *device = SerialPortDevice::forPort(path, 4800);
    device->setConnected(true);
    if (!device->connected())
        qFatal("cannot open %s", qPrintable(path));
    return device;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Debug lines of the module would be measured too; its read path writes none.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("NMEA pipeline throughput"));
    parser.addHelpOption();
    const QCommandLineOption sentencesOption(QStringLiteral("sentences"),
                                             QStringLiteral("Sentences per run (default 200000)."),
                                             QStringLiteral("n"), QStringLiteral("200000"));
    const QCommandLineOption roundsOption(
            QStringLiteral("rounds"),
            QStringLiteral("Runs per stage; the best counts (default 5)."), QStringLiteral("n"),
            QStringLiteral("5"));
    const QCommandLineOption oneCoreOption(
            QStringLiteral("one-core"),
            QStringLiteral("Pin the reader and the writer thread to one CPU together."));
    parser.addOptions({sentencesOption, roundsOption, oneCoreOption});
    parser.process(app);
    const int sentences = qMax(1, parser.value(sentencesOption).toInt());
    const int rounds = qMax(1, parser.value(roundsOption).toInt());

    if (parser.isSet(oneCoreOption)) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(sched_getcpu(), &set);
        sched_setaffinity(0, sizeof set, &set);
    }

    double averageLength = 0;
    const QByteArray stream
            = sentenceStream(QStringLiteral(BENCH_RECORDING), sentences, &averageLength);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
    QQmlComponent bareSource(&engine);
    bareSource.setData("import Veltro.Corvina.Devices 1.0\nNmeaSource {}\n", QUrl());
    QQmlComponent dispatchSource(&engine);
    dispatchSource.setData("import Veltro.Corvina.Devices 1.0\n"
                           "NmeaSource {\n"
                           "    signal counted()\n"
                           "    onReceivedNmeaData: counted()\n"
                           "}\n",
                           QUrl());
    QQmlComponent handlerSource(&engine);
    handlerSource.setData("import Veltro.Corvina.Devices 1.0\n"
                          "NmeaSource {\n"
                          "    signal counted()\n"
                          "    onReceivedNmeaData: {\n"
                          "        var fields = receivedFields\n"
                          "        if (fields.length > 2)\n"
                          "            counted()\n"
                          "    }\n"
                          "}\n",
                          QUrl());
    for (QQmlComponent *component : {&bareSource, &dispatchSource, &handlerSource}) {
        if (component->isError())
            qFatal("%s", qPrintable(component->errorString()));
    }

    std::printf("nmea pipeline benchmark: %d sentences of %.1f bytes on average, best of %d%s\n",
                sentences, averageLength, rounds,
                parser.isSet(oneCoreOption) ? ", reader and writer on one CPU" : "");

    const Result bare = best(
            "bare QSerialPort::readLine",
            [](const QString &path, Counter *counter) {
                auto port = std::make_shared<QSerialPort>(path);
                if (!port->open(QIODevice::ReadWrite))
                    qFatal("cannot open %s", qPrintable(path));
                QSerialPort *p = port.get();
                QObject::connect(p, &QSerialPort::readyRead, counter, [p, counter] {
                    char line[1024];
                    while (p->canReadLine()) {
                        p->readLine(line, sizeof line);
                        counter->hit();
                    }
                });
                return std::static_pointer_cast<void>(port);
            },
            stream, sentences, rounds);

    best(
            "SerialPortDevice, readData read",
            [](const QString &path, Counter *counter) {
                std::shared_ptr<SerialPortDevice> device(connectedDevice(path));
                SerialPortDevice *d = device.get();
                QObject::connect(d, &Device::readDataChanged, counter, [d, counter] {
                    if (!d->readData().isEmpty())
                        counter->hit();
                });
                return std::static_pointer_cast<void>(device);
            },
            stream, sentences, rounds);

    const auto withSource = [&engine](QQmlComponent *component, const char *signal) {
        return [&engine, component, signal](const QString &path, Counter *counter) {
            auto objects = std::make_shared<
                    std::pair<std::unique_ptr<SerialPortDevice>, std::unique_ptr<QObject>>>();
            objects->first.reset(connectedDevice(path));
            objects->second.reset(component->create());
            if (!objects->second)
                qFatal("%s", qPrintable(component->errorString()));
            objects->second->setProperty("source",
                                         QVariant::fromValue<QObject *>(objects->first.get()));
            QObject::connect(objects->second.get(), signal, counter, SLOT(hit()));
            // Destroyed in reverse order: the source before the device it reads.
            return std::static_pointer_cast<void>(objects);
        };
    };
    best("+ NmeaSource, C++ receiver", withSource(&bareSource, SIGNAL(receivedNmeaData())), stream,
         sentences, rounds);
    best("+ QML handler, receivedFields not read", withSource(&dispatchSource, SIGNAL(counted())),
         stream, sentences, rounds);
    const Result full
            = best("+ QML handler reading receivedFields",
                   withSource(&handlerSource, SIGNAL(counted())), stream, sentences, rounds);

    std::printf("nmea pipeline: %.0f sentences/s, bare readLine: %.0f lines/s, ratio %.1f\n",
                full.perSecond, bare.perSecond, bare.perSecond / full.perSecond);
    return 0;
}

#include "bench_nmea_pipeline.moc"
