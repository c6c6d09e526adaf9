// Sentences per second from a pseudo-terminal master through SerialPortDevice, NmeaSource and a
// QML handler, beside a bare QSerialPort::readLine loop and Qt's own QNmeaPositionInfoSource on
// the same kind of terminal. A writer thread pushes a fixed number of sentences, a recording
// replayed with its times moving forward, as fast as the terminal takes them; the clock runs from
// the first write to the last arrival counted, and each stage reports the median of its rounds.
// Intermediate stages show where the time goes. The comparison is the same work on both sides:
// one whole fix per time, the fields Qt's source decodes (time, date, position, altitude, speed,
// course, magnetic variation) decoded in QML from the module's fields and merged per time,
// against Qt's source's update for that time read whole in QML; the ratio is the reading
// thread's processor time per sentence of the stream.

#include "serialportdevice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSerialPort>
#include <QTimer>
#ifdef BENCH_QT_POSITIONING
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#endif

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <pty.h>
#include <sched.h>
#include <termios.h>
#include <thread>
#include <time.h>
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

// Wall-clock time, and the reading thread's own processor time, which the load of other
// processes on the machine disturbs far less.
struct Run
{
    double seconds = 0;
    double processorSeconds = 0;
    int received = 0;
};

double threadProcessorSeconds()
{
    timespec now;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// With a target of 0 the run counts what arrives until the stream is written and nothing more
// comes; its time means nothing then.
Run runOnce(const Stage &stage, const QByteArray &stream, int target)
{
    Pty pty;
    QEventLoop loop;
    Counter counter(target > 0 ? target : INT_MAX, &loop);
    const std::shared_ptr<void> reader = stage(pty.path, &counter);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> written {false};
    std::thread writer([&] {
        writeAll(pty.master, stream);
        written = true;
    });
    QTimer idle;
    int seen = -1;
    if (target <= 0) {
        QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
            if (written && counter.count() == seen)
                loop.quit();
            seen = counter.count();
        });
        idle.start(300);
    }
    const double processorStart = threadProcessorSeconds();
    loop.exec();
    const Run run {clock.nsecsElapsed() * 1e-9, threadProcessorSeconds() - processorStart,
                   counter.count()};
    // A reader that stopped short leaves the writer blocked on a full terminal: drain it.
    while (!written) {
        ::tcflush(pty.slave, TCIFLUSH);
        std::this_thread::yield();
    }
    writer.join();
    return run;
}

// The median time over the rounds until the `target`th arrival.
double medianOf(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// The medians over the rounds of the times until the `target`th arrival.
Run medianRun(const char *name, const Stage &stage, const QByteArray &stream, int target,
              int rounds)
{
    QVector<double> times;
    QVector<double> processorTimes;
    for (int i = 0; i < rounds; ++i) {
        const Run run = runOnce(stage, stream, target);
        if (run.received < target)
            std::printf("  %-48s round %d: only %d of %d arrived\n", name, i + 1, run.received,
                        target);
        times.append(run.seconds);
        processorTimes.append(run.processorSeconds);
    }
    return {medianOf(times), medianOf(processorTimes), target};
}

// The median rate of a stage whose clock stops at the stream's last sentence, and the reading
// thread's processor time per sentence.
// Stages whose names do not hold this text are skipped.
QString stageFilter;

bool runsStage(const char *name)
{
    return QString::fromUtf8(name).contains(stageFilter);
}

struct Rate
{
    double perSecond = 0;
    double processorMicroseconds = 0;
};

Rate median(const char *name, const Stage &stage, const QByteArray &stream, int target,
            int sentences, int rounds)
{
    if (!runsStage(name))
        return {};
    const Run run = medianRun(name, stage, stream, target, rounds);
    const Rate rate {sentences / run.seconds, run.processorSeconds * 1e6 / sentences};
    std::printf("  %-48s %10.0f /s  %6.2f us/sentence\n", name, rate.perSecond,
                rate.processorMicroseconds);
    std::fflush(stdout);
    return rate;
}

// A stage that counts one fix per time: it makes each when a later time comes, so the clock
// stops at the last fix but one, which leaves a share of the stream as small as one fix's. The
// rate is in sentences of the stream, the unit of the other stages: each fix stands for all the
// sentences of its time.
struct FixRate
{
    Rate rate;
    double fixesPerSecond = 0;
    int fixes = 0;
};

FixRate perFix(const char *name, const Stage &stage, const QByteArray &stream, int sentences,
               int rounds)
{
    if (!runsStage(name))
        return {};
    const int fixes = runOnce(stage, stream, 0).received;
    const int timed = fixes - 1;
    const Run run = medianRun(name, stage, stream, timed, rounds);
    const double timedSentences = double(sentences) * timed / fixes;
    const FixRate result {{timedSentences / run.seconds, run.processorSeconds * 1e6 / timedSentences},
                          timed / run.seconds, fixes};
    std::printf("  %-48s %10.0f /s  %6.2f us/sentence, %.0f fixes/s (one per time, %d in all)\n",
                name, result.rate.perSecond, result.rate.processorMicroseconds,
                result.fixesPerSecond, fixes);
    std::fflush(stdout);
    return result;
}

QList<QByteArray> recordingLines(const QString &recordingPath)
{
    QFile file(recordingPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(recordingPath));
    QList<QByteArray> lines;
    const QList<QByteArray> read = file.readAll().split('\n');
    for (const QByteArray &line : read) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

QByteArray withChecksum(const QByteArray &body)
{
    quint8 sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= quint8(body.at(i));
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// The sentence with its time (and date) moved `seconds` on; the checksum made anew.
QByteArray movedOn(const QByteArray &sentence, qint64 seconds)
{
    const int star = sentence.lastIndexOf('*');
    QList<QByteArray> fields = sentence.left(star).split(',');
    const QByteArray type = fields.at(0).right(3);
    const int timeField = type == "GLL" ? 5 : (type == "RMC" || type == "GGA") ? 1 : -1;
    if (timeField < 0 || timeField >= fields.size() || fields.at(timeField).size() < 6)
        return sentence;
    const int dateField = type == "RMC" ? 9 : -1;
    QDate date(2024, 3, 14);
    if (dateField > 0 && fields.at(dateField).size() == 6)
        date = QDate::fromString(QString::fromLatin1(fields.at(dateField)), "ddMMyy").addYears(100);
    const QByteArray &time = fields.at(timeField);
    const QDateTime moved
            = QDateTime(date, QTime::fromString(QString::fromLatin1(time.left(6)), "HHmmss"),
                        Qt::UTC)
                      .addSecs(seconds);
    fields[timeField] = moved.toString("HHmmss").toLatin1() + time.mid(6);
    if (dateField > 0 && fields.at(dateField).size() == 6)
        fields[dateField] = moved.toString("ddMMyy").toLatin1();
    return withChecksum(fields.join(','));
}

// `sentences` lines of the recording, replayed again and again with the times moving forward
// (a position source drops a fix whose time it has seen). Every `rejectEvery`th sentence, if
// any, gets a wrong checksum; the last one is always valid. Counts the rejected ones.
QByteArray sentenceStream(const QList<QByteArray> &lines, int sentences, int rejectEvery,
                          int *rejected)
{
    int first = INT_MAX;
    int last = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() > 1 && (fields.at(0).endsWith("RMC") || fields.at(0).endsWith("GGA"))
            && fields.at(1).size() >= 6) {
            const int time = QTime(0, 0).secsTo(
                    QTime::fromString(QString::fromLatin1(fields.at(1).left(6)), "HHmmss"));
            first = qMin(first, time);
            last = qMax(last, time);
        }
    }
    const int period = first <= last ? last - first + 1 : 0;

    QByteArray stream;
    *rejected = 0;
    for (int i = 0; i < sentences; ++i) {
        const int round = i / lines.size();
        QByteArray sentence = lines.at(i % lines.size());
        if (round > 0)
            sentence = movedOn(sentence, qint64(round) * period);
        if (rejectEvery > 0 && i % rejectEvery == rejectEvery - 1 && i + 1 < sentences) {
            sentence[sentence.size() - 1] = sentence.at(sentence.size() - 1) == '0' ? '1' : '0';
            ++*rejected;
        }
        stream += sentence + "\r\n";
    }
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
            QStringLiteral("Runs per stage; the median counts (default 5)."), QStringLiteral("n"),
            QStringLiteral("5"));
    const QCommandLineOption oneCoreOption(
            QStringLiteral("one-core"),
            QStringLiteral("Pin the reader and the writer thread to one CPU together."));
    const QCommandLineOption onlyOption(
            QStringLiteral("only"),
            QStringLiteral("Run only the stages whose names hold this text (to count their "
                           "instructions with perf stat, say)."),
            QStringLiteral("text"));
    parser.addOptions({sentencesOption, roundsOption, oneCoreOption, onlyOption});
    parser.process(app);
    stageFilter = parser.value(onlyOption);
    const int sentences = qMax(1, parser.value(sentencesOption).toInt());
    const int rounds = qMax(1, parser.value(roundsOption).toInt());

    if (parser.isSet(oneCoreOption)) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(sched_getcpu(), &set);
        sched_setaffinity(0, sizeof set, &set);
    }

    const QList<QByteArray> lines = recordingLines(QStringLiteral(BENCH_RECORDING));
    int noneRejected = 0;
    const QByteArray stream = sentenceStream(lines, sentences, 0, &noneRejected);
    int rejected = 0;
    const QByteArray partlyRejected = sentenceStream(lines, sentences, 5, &rejected);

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
    // Decodes positions with the console's own functions, written the way the README shows:
    // the sentence type tested first, the fields read once.
    QQmlComponent decodeSource(&engine);
    decodeSource.setData(
            "import Veltro.Corvina.Devices 1.0\n"
            "import \"nmea.js\" as Nmea\n"
            "NmeaSource {\n"
            "    signal counted()\n"
            "    property real latitude\n"
            "    property real longitude\n"
            "    onReceivedNmeaData: {\n"
            "        var type = receivedSentence.substring(3, 6)\n"
            "        var at = type === \"RMC\" ? 3 : type === \"GGA\" ? 2\n"
            "                : type === \"GLL\" ? 1 : 0\n"
            "        if (at > 0) {\n"
            "            var f = receivedFields\n"
            "            latitude = Nmea.coordinate(String(f[at]), String(f[at + 1]))\n"
            "            longitude = Nmea.coordinate(String(f[at + 2]),\n"
            "                                        String(f[at + 3]))\n"
            "        }\n"
            "        counted()\n"
            "    }\n"
            "}\n",
            QUrl::fromLocalFile(QStringLiteral(BENCH_CONSOLE_DIR "/decode.qml")));
    // The console itself reads and describes every sentence's fields.
    QQmlComponent consoleSource(&engine);
    consoleSource.setData("import Veltro.Corvina.Devices 1.0\n"
                          "import \"nmea.js\" as Nmea\n"
                          "NmeaSource {\n"
                          "    signal counted()\n"
                          "    property string line\n"
                          "    onReceivedNmeaData: {\n"
                          "        line = Nmea.describe(receivedFields)\n"
                          "        counted()\n"
                          "    }\n"
                          "}\n",
                          QUrl::fromLocalFile(QStringLiteral(BENCH_CONSOLE_DIR "/console.qml")));
    // The whole fix, as Qt's source makes it: the sentences of one time merged, one fix when a
    // later time begins.
    QQmlComponent fixSource(&engine);
    fixSource.setData(
            "import Veltro.Corvina.Devices 1.0\n"
            "import \"nmea.js\" as Nmea\n"
            "NmeaSource {\n"
            "    signal counted()\n"
            "    property string time\n"
            "    property var fix: ({})\n"
            "    property var last\n"
            "    function begin(t) {\n"
            "        if (t === \"\" || t === time)\n"
            "            return\n"
            "        if (time !== \"\") {\n"
            "            last = fix\n"
            "            counted()\n"
            "        }\n"
            "        time = t\n"
            "        fix = { time: t }\n"
            "    }\n"
            "    function position(f, at) {\n"
            "        fix.latitude = Nmea.coordinate(String(f[at]), String(f[at + 1]))\n"
            "        fix.longitude = Nmea.coordinate(String(f[at + 2]), String(f[at + 3]))\n"
            "    }\n"
            "    onReceivedNmeaData: {\n"
            "        var type = receivedSentence.substring(3, 6)\n"
            "        var f\n"
            "        if (type === \"RMC\") {\n"
            "            f = receivedFields\n"
            "            begin(String(f[1]))\n"
            "            fix.valid = String(f[2]) === \"A\"\n"
            "            position(f, 3)\n"
            "            fix.speed = Number(String(f[7])) * 0.514444\n"
            "            fix.direction = Number(String(f[8]))\n"
            "            fix.date = String(f[9])\n"
            "            fix.variation = Number(String(f[10]))\n"
            "                    * (String(f[11]) === \"W\" ? -1 : 1)\n"
            "        } else if (type === \"GGA\") {\n"
            "            f = receivedFields\n"
            "            begin(String(f[1]))\n"
            "            position(f, 2)\n"
            "            fix.quality = parseInt(String(f[6]), 10)\n"
            "            fix.hdop = Number(String(f[8]))\n"
            "            fix.altitude = Number(String(f[9]))\n"
            "        } else if (type === \"GLL\") {\n"
            "            f = receivedFields\n"
            "            begin(String(f[5]))\n"
            "            position(f, 1)\n"
            "        } else if (type === \"VTG\") {\n"
            "            f = receivedFields\n"
            "            fix.direction = Number(String(f[1]))\n"
            "            fix.speed = Number(String(f[7])) / 3.6\n"
            "        }\n"
            "    }\n"
            "}\n",
            QUrl::fromLocalFile(QStringLiteral(BENCH_CONSOLE_DIR "/fix.qml")));
    QList<QQmlComponent *> components {&bareSource, &dispatchSource, &handlerSource, &decodeSource,
                                       &consoleSource, &fixSource};
#ifdef BENCH_QT_POSITIONING
    QQmlComponent positionHandler(&engine);
    positionHandler.setData("import QtQml 2.12\n"
                            "QtObject {\n"
                            "    signal counted()\n"
                            "    property var last\n"
                            "    function onPositionUpdated(time, coordinate, speed, direction,\n"
                            "                               variation) {\n"
                            "        last = { time: time, latitude: coordinate.latitude,\n"
                            "                 longitude: coordinate.longitude,\n"
                            "                 altitude: coordinate.altitude, speed: speed,\n"
                            "                 direction: direction, variation: variation }\n"
                            "        counted()\n"
                            "    }\n"
                            "}\n",
                            QUrl());
    components.append(&positionHandler);
#endif
    for (QQmlComponent *component : qAsConst(components)) {
        if (component->isError())
            qFatal("%s", qPrintable(component->errorString()));
    }

    std::printf("nmea pipeline benchmark: %d sentences of %.1f bytes on average, median of %d%s\n",
                sentences, double(stream.size()) / sentences, rounds,
                parser.isSet(oneCoreOption) ? ", reader and writer on one CPU" : "");

    const double bare = median(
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
            stream, sentences, sentences, rounds).perSecond;

    median(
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
            stream, sentences, sentences, rounds);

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
    median("+ NmeaSource, C++ receiver", withSource(&bareSource, SIGNAL(receivedNmeaData())),
           stream, sentences, sentences, rounds);
    median("+ QML handler, receivedFields not read", withSource(&dispatchSource, SIGNAL(counted())),
           stream, sentences, sentences, rounds);
    const double readOnce = median("+ QML handler reading receivedFields once",
                                   withSource(&handlerSource, SIGNAL(counted())), stream, sentences,
                                   sentences, rounds)
                                    .perSecond;
    const Rate decoding = median("+ QML handler decoding latitude and longitude",
                                 withSource(&decodeSource, SIGNAL(counted())), stream, sentences,
                                 sentences, rounds);
    const double decode = decoding.perSecond;
    median("+ QML handler describing every sentence as nmea-console does",
           withSource(&consoleSource, SIGNAL(counted())), stream, sentences, sentences, rounds);
    const FixRate moduleFix = perFix("+ QML handler merging each time's whole fix",
                                     withSource(&fixSource, SIGNAL(counted())), stream, sentences,
                                     rounds);
    median(qPrintable(QStringLiteral("+ QML handler decoding, %1 % of the sentences rejected")
                              .arg(qRound(100.0 * rejected / sentences))),
           withSource(&decodeSource, SIGNAL(counted())), partlyRejected, sentences - rejected,
           sentences, rounds);

#ifdef BENCH_QT_POSITIONING
    // Qt's own NMEA source in real-time mode, each update handed to a QML handler that reads the
    // coordinate.
    const Stage qtSource = [&positionHandler](const QString &path, Counter *counter) {
        struct Objects
        {
            QSerialPort port;
            QNmeaPositionInfoSource source {QNmeaPositionInfoSource::RealTimeMode};
            std::unique_ptr<QObject> handler;
        };
        auto objects = std::make_shared<Objects>();
        objects->port.setPortName(path);
        if (!objects->port.open(QIODevice::ReadOnly))
            qFatal("cannot open %s", qPrintable(path));
        objects->handler.reset(positionHandler.create());
        QObject *handler = objects->handler.get();
        QObject::connect(handler, SIGNAL(counted()), counter, SLOT(hit()));
        QObject::connect(&objects->source, &QGeoPositionInfoSource::positionUpdated, handler,
                         [handler](const QGeoPositionInfo &update) {
                             QMetaObject::invokeMethod(
                                     handler, "onPositionUpdated",
                                     Q_ARG(QVariant, update.timestamp()),
                                     Q_ARG(QVariant, QVariant::fromValue(update.coordinate())),
                                     Q_ARG(QVariant,
                                           update.attribute(QGeoPositionInfo::GroundSpeed)),
                                     Q_ARG(QVariant, update.attribute(QGeoPositionInfo::Direction)),
                                     Q_ARG(QVariant, update.attribute(
                                                             QGeoPositionInfo::MagneticVariation)));
                         });
        objects->source.setDevice(&objects->port);
        objects->source.startUpdates();
        return std::static_pointer_cast<void>(objects);
    };
    const FixRate qtFix = perFix("Qt's QNmeaPositionInfoSource, QML handler", qtSource, stream,
                                 sentences, rounds);
#else
    const FixRate qtFix;
    std::printf("  Qt's QNmeaPositionInfoSource: not built (QtPositioning not found)\n");
#endif

    std::printf("bare readLine: %.0f lines/s, %.1f times the QML handler reading the fields once\n",
                bare, readOnce > 0 ? bare / readOnce : 0.0);
    std::printf("decoding latitude and longitude alone: %.0f sentences/s, %.2f us/sentence\n",
                decode, decoding.processorMicroseconds);
    // The reading thread's processor time: wall-clock rates swing with the machine's load.
    const double ratio = qtFix.rate.processorMicroseconds > 0
            ? moduleFix.rate.processorMicroseconds / qtFix.rate.processorMicroseconds
            : 0.0;
    std::printf("nmea pipeline: whole fix %.2f us per sentence (%.0f sentences/s), qt nmea source "
                "%.2f us per sentence (%.0f sentences/s), ratio %.2f\n",
                moduleFix.rate.processorMicroseconds, moduleFix.rate.perSecond,
                qtFix.rate.processorMicroseconds, qtFix.rate.perSecond, ratio);
    return 0;
}

#include "bench_nmea_pipeline.moc"
