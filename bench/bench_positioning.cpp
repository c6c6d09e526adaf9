// Positions per second from Qt Positioning's source of the plugin "corvina" (a serial port device,
// its NmeaSource and Qt's NMEA source behind them) beside Qt's own NMEA plugin (serialnmea on
// Qt 5, nmea on Qt 6) on the same kind of pseudo-terminal, for the same stream: the recording
// replayed with its times moving on, written by a thread as fast as the terminal takes it. The
// clock runs from the first write to the last position but one (the last waits for Qt's push
// delay); each side reports the median of its rounds, and the reading thread's processor time per
// position, which the load of other processes disturbs far less.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Rounds = 5;
// Times the recording is replayed: 300 fixes each.
constexpr int Replays = 10;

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

QByteArray withChecksum(const QByteArray &body)
{
    quint8 sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= quint8(body.at(i));
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The sentence with its time, and an RMC's date, moved on by seconds.
QByteArray movedOn(const QByteArray &sentence, qint64 seconds)
{
    QList<QByteArray> fields = sentence.left(sentence.lastIndexOf('*')).split(',');
    const QByteArray type = fields.at(0).right(3);
    const int timeField = type == "GLL" ? 5 : (type == "RMC" || type == "GGA") ? 1 : -1;
    if (seconds == 0 || timeField < 0 || fields.value(timeField).size() < 6)
        return sentence + "\r\n";
    const QDate date = type == "RMC"
            ? QDate::fromString(QString::fromLatin1(fields.at(9)), "ddMMyy").addYears(100)
            : QDate(2024, 3, 14);
    const QByteArray time = fields.at(timeField);
    const QDateTime moved
            = QDateTime(date, QTime::fromString(QString::fromLatin1(time.left(6)), "HHmmss"),
                        Qt::UTC)
                      .addSecs(seconds);
    fields[timeField] = moved.toString("HHmmss").toLatin1() + time.mid(6);
    if (type == "RMC")
        fields[9] = moved.toString("ddMMyy").toLatin1();
    return withChecksum(fields.join(','));
}

QByteArray stream()
{
    QFile file(QStringLiteral(BENCH_RECORDING));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", BENCH_RECORDING);
    QList<QByteArray> lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    // The recording covers 300 s, a fix a second.
    QByteArray result;
    for (int replay = 0; replay < Replays; ++replay) {
        for (const QByteArray &line : qAsConst(lines))
            result += movedOn(line, qint64(replay) * 300);
    }
    return result;
}

double threadProcessorSeconds()
{
    timespec now;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

struct Run
{
    double seconds = 0;
    double processorSeconds = 0;
    int positions = 0;
};

using Source = std::function<QGeoPositionInfoSource *(const QString &path)>;

// With a target of 0 the run counts what arrives until nothing more comes.
Run runOnce(const Source &make, const QByteArray &bytes, int target)
{
    Pty pty;
    const std::unique_ptr<QGeoPositionInfoSource> source(make(pty.path));
    if (!source)
        qFatal("no position source on %s", qPrintable(pty.path));
    QEventLoop loop;
    int positions = 0;
    QObject::connect(source.get(), &QGeoPositionInfoSource::positionUpdated, &loop, [&] {
        if (++positions == target)
            loop.quit();
    });
    source->startUpdates();
    // Qt's serial port opens as the source is made, the device's as updates start.
    QCoreApplication::processEvents();

    std::atomic<bool> written {false};
    QTimer idle;
    int seen = -1;
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        if (written && positions == seen)
            loop.quit();
        seen = positions;
    });
    idle.start(target > 0 ? 30000 : 500);
    QElapsedTimer clock;
    clock.start();
    const double processorStart = threadProcessorSeconds();
    std::thread writer([&] {
        const char *next = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(pty.master, next, size_t(qMin<qint64>(left, 4096)));
            if (n <= 0)
                break;
            next += n;
            left -= n;
        }
        written = true;
    });
    loop.exec();
    const Run run {clock.nsecsElapsed() * 1e-9, threadProcessorSeconds() - processorStart,
                   positions};
    // A reader that stopped short leaves the writer blocked on a full terminal: drain it.
    while (!written) {
        ::tcflush(pty.slave, TCIFLUSH);
        std::this_thread::yield();
    }
    writer.join();
    return run;
}

double medianOf(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

struct Rate
{
    double perSecond = 0;
    double processorMicroseconds = 0;
    int positions = 0;
};

Rate measure(const char *name, const Source &make, const QByteArray &bytes)
{
    const int positions = runOnce(make, bytes, 0).positions;
    const int timed = positions - 1;
    QVector<double> times;
    QVector<double> processorTimes;
    for (int round = 0; round < Rounds; ++round) {
        const Run run = runOnce(make, bytes, timed);
        if (run.positions < timed)
            std::printf("  %-28s round %d: only %d of %d positions\n", name, round + 1,
                        run.positions, timed);
        times.append(run.seconds);
        processorTimes.append(run.processorSeconds);
    }
    const Rate rate {timed / medianOf(times), medianOf(processorTimes) * 1e6 / timed, positions};
    std::printf("  %-28s %8.0f positions/s  %7.2f us of CPU per position  (%d positions)\n", name,
                rate.perSecond, rate.processorMicroseconds, positions);
    std::fflush(stdout);
    return rate;
}

} // namespace

int main(int argc, char *argv[])
{
    // The plugin as the build has it, beside Qt's own.
    QByteArray pluginPath = BENCH_PLUGINS_DIR;
    if (!qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH"))
        pluginPath += ':' + qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", pluginPath);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqt.core.qobject.connect=false"));
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        // Qt's warnings that a data source binds to signals a serial port does not have.
        if (type != QtWarningMsg || !text.contains(QLatin1String("No such signal")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    const QByteArray bytes = stream();
    std::printf("positioning benchmark: %d fixes, %d bytes through a pseudo-terminal, median of "
                "%d rounds\n",
                Replays * 300, int(bytes.size()), Rounds);

    const Rate corvina = measure("corvina (serial port)", [](const QString &path) {
        const QJsonObject record {{"deviceType", "SerialPort"},
                                  {"address", QJsonObject {{"deviceComPort", path}}}};
        return QGeoPositionInfoSource::createSource(
                QStringLiteral("corvina"),
                {{QStringLiteral("corvina.record"),
                  QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))}},
                nullptr);
    }, bytes);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const char *qtName = "nmea";
#else
    const char *qtName = "serialnmea";
#endif
    const Rate qt = measure(qtName, [](const QString &path) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QVariantMap parameters {{QStringLiteral("nmea.source"), "serial:" + path}};
        return QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, nullptr);
#else
        const QVariantMap parameters {{QStringLiteral("serialnmea.serial_port"), path}};
        return QGeoPositionInfoSource::createSource(QStringLiteral("serialnmea"), parameters,
                                                    nullptr);
#endif
    }, bytes);
    if (corvina.positions != qt.positions)
        std::printf("  the two gave different numbers of positions: %d and %d\n",
                    corvina.positions, qt.positions);

    std::printf("CPU per position: corvina %.2f us, serialnmea %.2f us, ratio %.2f\n",
                corvina.processorMicroseconds, qt.processorMicroseconds,
                qt.processorMicroseconds > 0 ? corvina.processorMicroseconds / qt.processorMicroseconds
                                             : 0.0);
    std::printf("positioning: corvina %.0f/s, serialnmea %.0f/s, ratio %.2f\n",
                corvina.perSecond, qt.perSecond, qt.perSecond > 0 ? corvina.perSecond / qt.perSecond : 0.0);
    return 0;
}
