/*
 * Turns a failed open of a serial port into one text that names the cause. The port name becomes a
 * device path, which is then probed in a fixed order: stat for existence, a plain open for
 * permissions and exclusive use, isatty for the kind of file, and last an open through QSerialPort
 * for its lock. The first probe that fails settles the answer, so each later one can take the
 * earlier results for granted. The helpers word the texts and add what they find in the user and
 * group databases, the mode bits, /proc and the list of ports. Nothing is kept between calls.
 */
#include "portdiagnosis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The device path a port name stands for, the way Qt Serial Port resolves it.
QString systemLocation(const QString &portName)
{
    // "ttyUSB0" becomes "/dev/ttyUSB0", while "/dev/ttyUSB0" and "./port" stay as they are.
    const bool isPath = portName.startsWith(QLatin1Char('/'))
            || portName.startsWith(QLatin1String("./"))
            || portName.startsWith(QLatin1String("../"));
    return isPath ? portName : QStringLiteral("/dev/") + portName;
}

QString userName(uid_t uid)
{
    // The entry lies in storage that the next lookup may overwrite, so the name is copied out at
    // once. An id without an entry is shown as its number.
    const passwd *entry = getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group *entry = getgrgid(gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

// "crw-rw----", as ls shows it.
QString modeText(mode_t mode)
{
    QString text = S_ISCHR(mode) ? QStringLiteral("c")
            : S_ISDIR(mode)      ? QStringLiteral("d")
                                 : QStringLiteral("-");
    // Owner, group and others, each in the order read, write, execute, so that i % 3 picks the
    // matching letter: mode 0660 gives "rw-rw----".
    const mode_t bits[]
            = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    for (int i = 0; i < 9; ++i)
        text += (mode & bits[i]) ? QLatin1Char("rwx"[i % 3]) : QLatin1Char('-');
    return text;
}

// Looks at the groups this process runs with, which were set when its session began;
// userListedInGroup() asks the database instead, and permissionDenied() needs both to tell the
// cases apart.
bool processHasGroup(gid_t gid)
{
    if (getegid() == gid)
        return true;
    // With size 0, getgroups() only returns the count. A failure returns -1, which std::max turns
    // into an empty list instead of a huge size.
    std::vector<gid_t> groups(std::max(getgroups(0, nullptr), 0));
    groups.resize(std::max(getgroups(int(groups.size()), groups.data()), 0));
    return std::find(groups.cbegin(), groups.cend(), gid) != groups.cend();
}

// Whether the group database makes the user a member: what a new login would give it.
bool userListedInGroup(uid_t uid, gid_t gid)
{
    const passwd *user = getpwuid(uid);
    if (!user)
        return false;
    // The primary group is compared by id, because the member list of a group usually leaves out
    // the users who have it as their primary one.
    if (user->pw_gid == gid)
        return true;
    const group *entry = getgrgid(gid);
    if (!entry)
        return false;
    // The member list ends with a null pointer.
    for (char **member = entry->gr_mem; *member; ++member) {
        if (std::strcmp(*member, user->pw_name) == 0)
            return true;
    }
    return false;
}

// "minicom (pid 1234)" for each other process with the device open, as far as /proc shows them.
QStringList holders(const QString &path)
{
    // The links below /proc name the real device node, so a symbolic link given as the port must
    // be resolved before the comparison.
    const QString device = QFileInfo(path).canonicalFilePath();
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList found;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : processes) {
        // /proc also holds directories that are not processes, such as "sys"; only the numeric
        // names are process ids.
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric || pid == self)
            continue;
        // The links to device files count as system entries, hence the filter. The descriptors of
        // another user's process cannot be listed without the privilege for it; such a process is
        // then missing from the result.
        const QFileInfoList descriptors
                = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryInfoList(QDir::System);
        const bool holds = std::any_of(descriptors.begin(), descriptors.end(),
                                       [&device](const QFileInfo &descriptor) {
                                           return descriptor.symLinkTarget() == device;
                                       });
        if (!holds)
            continue;
        // The name in comm ends with a newline, which trimmed() removes. A process may end between
        // the listing and this open; it is then shown as "?".
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        const QString name = comm.open(QIODevice::ReadOnly)
                ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                : QStringLiteral("?");
        found.append(QStringLiteral("%1 (pid %2)").arg(name, pid));
    }
    return found;
}

QString availablePorts()
{
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    if (ports.isEmpty())
        return QStringLiteral("no serial port found on this machine");
    // Compares the names as text, so "ttyS10" comes before "ttyS2".
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
        return a.portName() < b.portName();
    });
    QStringList names;
    for (const QSerialPortInfo &port : qAsConst(ports)) {
        names.append(port.description().isEmpty()
                             ? port.portName()
                             : QStringLiteral("%1 (%2)").arg(port.portName(), port.description()));
    }
    return QStringLiteral("serial ports on this machine: ") + names.join(QLatin1String(", "));
}

QString noSuchPort(const QString &path, const QString &why)
{
    // One arg() call fills all the places at once, so a "%1" inside a path or a port description
    // stays as it is.
    return QStringLiteral("no such port (%1 %2); %3").arg(path, why, availablePorts());
}

// Expects the status of the same path, taken before the refused open. The advice goes from the
// file to the user: first the mode, then the groups of this session, then the group database.
QString permissionDenied(const QString &path, const struct stat &status)
{
    const uid_t uid = geteuid();
    const QString user = userName(uid);
    const QString group = groupName(status.st_gid);
    const QString text
            = QStringLiteral("permission denied: %1 is %2, owner %3, group %4")
                      .arg(path, modeText(status.st_mode), userName(status.st_uid), group);
    // Both bits are needed, as the port is opened for reading and writing: mode 0640 leaves only
    // 0040 of 0060 and gets the chmod advice.
    const mode_t readWrite = S_IRGRP | S_IWGRP;
    if ((status.st_mode & readWrite) != readWrite)
        return text
                + QStringLiteral("; its mode lets no group read and write it: its owner (or a "
                                 "udev rule, for an adapter) must change it, e.g. chmod 660 %1")
                          .arg(path);
    // The mode admits the group and the process is in it, so joining the group would not help and
    // no advice is added.
    if (processHasGroup(status.st_gid))
        return text;
    if (userListedInGroup(uid, status.st_gid))
        return text
                + QStringLiteral("; %1 joined group %2 after this session began: log in again")
                          .arg(user, group);
    return text
            + QStringLiteral("; join group %1, then log in again: usermod -aG %1 %2 (as root)")
                      .arg(group, user);
}

// The text stands without names when holders() finds nobody, since a holder can be hidden from
// this user.
QString busy(const QString &path, const QString &how)
{
    const QStringList programs = holders(path);
    return QStringLiteral("the port is busy: another program %1%2; end it or pick another port")
            .arg(how,
                 programs.isEmpty()
                         ? QString()
                         : QStringLiteral(" (%1)").arg(programs.join(QLatin1String(", "))));
}

} // namespace

// Describes the state at the time of the call, not at the time of the failed open: it opens the
// port itself, and a cause that has gone since then gives an empty text.
QString PortDiagnosis::openFailure(const QString &portName) const
{
    const QString path = systemLocation(portName);
    const QByteArray localPath = QFile::encodeName(path);
    struct stat status;
    if (::stat(localPath.constData(), &status) != 0) {
        // ENOTDIR means that a part of the path before the last one is not a directory, so the
        // port cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR)
            return noSuchPort(path, QStringLiteral("does not exist"));
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }

    // O_NOCTTY keeps the port from becoming the controlling terminal of this process, and
    // O_NONBLOCK keeps the open from waiting for a carrier signal.
    const int fd = ::open(localPath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case EACCES:
        case EPERM:
            return permissionDenied(path, status);
        case EBUSY:
            return busy(path, QStringLiteral("has it open exclusively"));
        case ENODEV:
        case ENXIO:
            return noSuchPort(path, QStringLiteral("has no device behind it"));
        default:
            return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    // Must be asked while the descriptor is still open. A regular file or /dev/null opens without
    // error and is told apart only here.
    const bool terminal = ::isatty(fd);
    ::close(fd);
    if (!terminal)
        return QStringLiteral("%1 is not a serial port").arg(path);

    // The system lets it open: what stops Qt Serial Port is then its lock file, which another
    // program using Qt Serial Port holds (a process running as root also passes an exclusive open).
    QSerialPort port(portName);
    // On success the port closes again when the local object is destroyed, which leaves it free
    // for the caller.
    if (port.open(QIODevice::ReadWrite))
        return {};
    if (port.error() == QSerialPort::PermissionError)
        return busy(path, QStringLiteral("has locked it"));
    return QStringLiteral("%1: %2").arg(path, port.errorString());
}
