/*
 * Takes the process's memory figures from Linux's /proc and resets the peak there.
 */
#include "residentmemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

double residentMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The value is padded and in kB: "VmRSS:   20480 kB" leaves "20480 kB", whose first word
        // gives 20.
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
