/*
 * Opens a pseudo-terminal pair and works its master end with plain system calls. Writing loops
 * over the non-blocking descriptor and polls for room. Both public reading calls go through
 * waitForRead(), which drains what is there and then lets a socket notifier gather the rest inside
 * a local event loop.
 */
#include "ptypair.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    char name[128] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        // With both at -1 isValid() is false, and reads return nothing.
        m_master = m_slave = -1;
        return;
    }
    // Raw at once: an echoing slave would send early bytes straight back to the master.
    termios attributes;
    if (::tcgetattr(m_slave, &attributes) == 0) {
        ::cfmakeraw(&attributes);
        ::tcsetattr(m_slave, TCSANOW, &attributes);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPair::isValid() const
{
    return m_master >= 0 && m_slave >= 0;
}

QString PtyPair::slavePath() const
{
    return m_slavePath;
}

int PtyPair::masterFd() const
{
    return m_master;
}

bool PtyPair::write(const QByteArray &data, int timeoutMs)
{
    // One deadline spans the whole call, so a slow reader cannot stretch it with each partial
    // write.
    const QDeadlineTimer deadline(timeoutMs);
    const char *next = data.constData();
    qint64 left = data.size();
    while (left > 0 && m_master >= 0) {
        const ssize_t written = ::write(m_master, next, size_t(left));
        if (written > 0) {
            next += written;
            left -= written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return false;
        // Reached when the terminal has no room: sleep until it has some, for no longer than the
        // time left.
        pollfd pfd {m_master, POLLOUT, 0};
        if (::poll(&pfd, 1, int(deadline.remainingTime())) <= 0)
            return false;
    }
    // Empty data skips the loop and succeeds, even on a closed master.
    return left == 0;
}

QByteArray PtyPair::readAll(int timeoutMs)
{
    return waitForRead(1, timeoutMs);
}

QByteArray PtyPair::waitForBytes(int count, int timeoutMs)
{
    return waitForRead(count, timeoutMs);
}

void PtyPair::closeMaster()
{
    if (m_master >= 0) {
        ::close(m_master);
        // Makes a second close, such as the destructor's, do nothing.
        m_master = -1;
    }
}

QByteArray PtyPair::readAvailable()
{
    QByteArray result;
    char chunk[4096];
    // Ends when a read would block, at end-of-file or on an error; the three are not told apart.
    while (m_master >= 0) {
        const ssize_t got = ::read(m_master, chunk, sizeof chunk);
        if (got > 0)
            result.append(chunk, int(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return result;
}

QByteArray PtyPair::waitForRead(int count, int timeoutMs)
{
    QByteArray result = readAvailable();
    // May give more than asked: with 10 bytes waiting, a count of 3 returns all 10.
    if (result.size() >= count || m_master < 0)
        return result;

    // The sender is usually a QSerialPort in this thread, so its event loop must run meanwhile.
    QEventLoop loop;
    QSocketNotifier notifier(m_master, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        const QByteArray more = readAvailable();
        result.append(more);
        // Waking up to nothing means a hang-up or an error, so waiting on would gain nothing.
        if (result.size() >= count || more.isEmpty())
            loop.quit();
    });
    // With the loop as context, a timer still pending after the return is dropped along with it.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}
