#ifndef GPSFAKE_H
#define GPSFAKE_H

#include <QProcess>
#include <QString>

// A private gpsd that gpsfake feeds with a recording, over and over, on a free port of loopback;
// never the system's daemon.
class GpsFake
{
public:
    explicit GpsFake(const QString &recording);
    ~GpsFake();

    static bool isInstalled();
    // Waits until the daemon takes connections; false when it did not within timeoutMs.
    bool waitForStarted(int timeoutMs = 20000);
    quint16 port() const;
    // What gpsfake and its daemon wrote so far.
    QString log();

private:
    QProcess m_process;
    quint16 m_port = 0;
};

#endif // GPSFAKE_H
