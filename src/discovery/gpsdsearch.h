#ifndef GPSDSEARCH_H
#define GPSDSEARCH_H

#include <QObject>
#include <QPointer>
#include <QTimer>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

class Device;

// Looks for a gpsd on this computer, in the main thread where the devices live: a connect to
// its port on localhost that is answered with gpsd's VERSION report is a find, announced once;
// a connect refused, or answered otherwise, ends an earlier find. One look at a time.
class GpsdSearch : public QObject
{
    Q_OBJECT

public:
    // How long a look waits for gpsd's first report.
    static constexpr int AnswerMilliseconds = 2000;

    explicit GpsdSearch(QObject *parent = nullptr);

    // Called in the discovery thread; both run in this object's thread, in order. port 0 looks
    // no more.
    void look(int port);
    // A new run: a gpsd still there is announced again.
    void forgetFinds();

signals:
    void deviceDiscovered(Device *device);
    void removeItem(const QString &name);

private slots:
    void startLook(int port);
    void forget();

private:
    void onReadyRead();
    void finish(bool found);
    void report(bool found);

    QTcpSocket *const m_socket;
    QTimer m_answerTimer;
    bool m_looking = false;
    int m_port = 0;
    // The device announced for the gpsd found, and its name and port, which outlive a device
    // the application destroyed; one destroyed counts as never announced.
    QPointer<Device> m_found;
    QString m_foundName;
    int m_foundPort = 0;
};

#endif // GPSDSEARCH_H
