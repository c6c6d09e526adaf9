#include "nmeareplay.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cmath>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Input nobody has read for a few fixes is dropped, as a receiver's line would lose it, so a reader
// that opens the port late starts with fresh fixes instead of minutes of backlog.
constexpr int staleInputBytes = 2048;

// After a stall (the process was stopped, the machine was busy) the replay moves on instead of
// flooding the reader with the fixes it missed.
constexpr qint64 maxCatchUpGroups = 8;

} // namespace

NmeaReplay::NmeaReplay(int masterFd, int slaveFd, QVector<QByteArray> groups,
                       double groupsPerSecond, QObject *parent)
    : QObject(parent),
      m_masterFd(masterFd),
      m_slaveFd(slaveFd),
      m_groups(std::move(groups)),
      m_groupsPerSecond(groupsPerSecond),
      m_masterNotifier(new QSocketNotifier(masterFd, QSocketNotifier::Read, this))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NmeaReplay::writeDueGroups);
    connect(m_masterNotifier, &QSocketNotifier::activated, this, &NmeaReplay::drainMaster);
}

QVector<QByteArray> NmeaReplay::splitIntoGroups(const QByteArray &recording)
{
    QVector<QByteArray> groups;
    QByteArray firstAddress;
    const QList<QByteArray> lines = recording.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QByteArray address = line.left(line.indexOf(','));
        if (groups.isEmpty() || address == firstAddress) {
            if (groups.isEmpty())
                firstAddress = address;
            groups.append(QByteArray());
        }
        groups.last() += line + "\r\n";
    }
    return groups;
}

NmeaReplay::~NmeaReplay()
{
    delete m_openNotifier;
    if (m_openWatch >= 0)
        ::close(m_openWatch);
}

bool NmeaReplay::start(const char *slavePath)
{
    // This process's own descriptor of the terminal is open already: an open seen is a reader's.
    m_openWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_openWatch < 0 || inotify_add_watch(m_openWatch, slavePath, IN_OPEN) < 0)
        return false;
    m_openNotifier = new QSocketNotifier(m_openWatch, QSocketNotifier::Read, this);
    connect(m_openNotifier, &QSocketNotifier::activated, this, &NmeaReplay::readerOpened);
    return true;
}

// Once: later readers join the replay where it is, as they would a receiver's line.
void NmeaReplay::readerOpened()
{
    m_openNotifier->setEnabled(false);
    m_clock.start();
    writeDueGroups();
}

void NmeaReplay::writeDueGroups()
{
    const qint64 due = qint64(std::floor(m_clock.nsecsElapsed() * 1e-9 * m_groupsPerSecond)) + 1;
    if (due - m_written > maxCatchUpGroups)
        m_written = due - 1;

    int queued = 0;
    if (::ioctl(m_slaveFd, FIONREAD, &queued) == 0 && queued > staleInputBytes)
        ::tcflush(m_slaveFd, TCIFLUSH);

    for (; m_written < due; ++m_written)
        writeGroup(m_groups.at(int(m_written % m_groups.size())));

    const double nextAt = m_written / m_groupsPerSecond * 1e3;
    m_timer.start(qMax(0, int(std::ceil(nextAt - m_clock.nsecsElapsed() * 1e-6))));
}

void NmeaReplay::writeGroup(const QByteArray &group)
{
    bool flushed = false;
    qint64 offset = 0;
    while (offset < group.size()) {
        const ssize_t n = ::write(m_masterFd, group.constData() + offset, group.size() - offset);
        if (n >= 0) {
            offset += n;
        } else if (errno == EAGAIN && !flushed) {
            // The terminal's buffer is full: nobody reads. Drop the backlog, and with it the part
            // of this group already written, then write the group whole.
            ::tcflush(m_slaveFd, TCIFLUSH);
            flushed = true;
            offset = 0;
        } else if (errno != EINTR) {
            return;
        }
    }
}

void NmeaReplay::drainMaster()
{
    // What the reader sends (commands to the receiver) is read and dropped.
    char buffer[4096];
    while (::read(m_masterFd, buffer, sizeof buffer) > 0) { }
}
