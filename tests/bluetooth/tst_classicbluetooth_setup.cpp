#include "fakebluez.h"
#include "fakeserialports.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <unistd.h>

// The remote side of a paired classic device for QML: BlueZ knows it, and once a client has
// connected, the test reads and writes the device's end of the link.
class RemoteDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    ~RemoteDevice() override { close(); }

    bool start()
    {
        if (!m_bed.start())
            return false;
        m_path = m_bed.addDevice(m_bed.addAdapter(),
                                 {{"Address", address()},
                                  {"Name", name()},
                                  {"Class", 0x1f00},
                                  {"Paired", true},
                                  {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
        return !m_path.isEmpty();
    }

    QString address() const { return QStringLiteral("00:1A:7D:DA:71:13"); }
    QString name() const { return QStringLiteral("Récepteur GPS"); }

    // True once a client's link has arrived, which the test then holds.
    Q_INVOKABLE bool linked()
    {
        if (m_remote >= 0)
            return true;
        const QString connect = "ConnectProfile " + FakeBluez::serialPortUuid();
        if (!m_bed.calls(m_path).contains(connect) || m_bed.isConnectProfilePending(m_path))
            return false;
        m_bed.clearCalls(m_path);
        m_remote = m_bed.takeRemoteEnd(m_path);
        return m_remote >= 0;
    }

    Q_INVOKABLE bool send(const QString &latin1)
    {
        const QByteArray bytes = latin1.toLatin1();
        return ::write(m_remote, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // The next `size` bytes the client sent, in hexadecimal.
    Q_INVOKABLE QString receive(int size)
    {
        QByteArray bytes(size, '\0');
        int done = 0;
        while (done < size) {
            const ssize_t count = ::read(m_remote, bytes.data() + done, size_t(size - done));
            if (count <= 0)
                break;
            done += int(count);
        }
        return QString::fromLatin1(bytes.left(done).toHex());
    }

    Q_INVOKABLE void close()
    {
        if (m_remote >= 0)
            ::close(m_remote);
        m_remote = -1;
    }

private:
    FakeBluez m_bed;
    QString m_path;
    int m_remote = -1;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Before anything in the process touches the system bus.
    void applicationAvailable()
    {
        if (!m_remote.start())
            qFatal("The fake BlueZ did not start");
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("remoteDevice"), &m_remote);
    }

private:
    // No serial ports: the list holds the paired device alone.
    FakeSerialPorts m_ports;
    RemoteDevice m_remote;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_classicbluetooth, Setup)
#include "tst_classicbluetooth_setup.moc"
