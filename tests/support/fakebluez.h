#ifndef FAKEBLUEZ_H
#define FAKEBLUEZ_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QDBusMessage;
class QProcess;
class QTemporaryDir;

// A private D-Bus bus with a fake BlueZ daemon on it (fakebluez/fakebluez.py), made the system
// bus of this process. Call start() before anything in the process touches Qt Bluetooth or
// QDBusConnection::systemBus(): Qt caches the system bus and whether BlueZ is there, so a process
// gets one bed, and a case without BlueZ needs a process of its own.
//
// Every action is a blocking call to the fake's control interface on a connection of our own, and
// the fake replies only once the signals the action causes are sent, so a client on the bus has
// been sent them when the action returns; wait for the client's own signals with QSignalSpy.
// Failures are reported with qWarning and give an empty or false result.
//
// The children get PR_SET_PDEATHSIG for the thread that calls start(), so start the bed from the
// thread that outlives it (the test's main thread).
class FakeBluez
{
public:
    enum class Mode {
        WithBluez, // the bus and org.bluez on it
        BusOnly, // a bus on which nobody owns org.bluez
    };

    FakeBluez();
    ~FakeBluez();

    static QString serialPortUuid()
    {
        return QStringLiteral("00001101-0000-1000-8000-00805f9b34fb");
    }

    bool start(Mode mode = Mode::WithBluez);
    void stop();
    // The fake alone, on the bus that start() made: BlueZ going away and coming back.
    bool startBluez();
    void stopBluez();

    QString busAddress() const;
    qint64 busProcessId() const;
    qint64 bluezProcessId() const;

    // Adapters: "/org/bluez/hci0", "/org/bluez/hci1"...
    QString addAdapter(const QString &address = QStringLiteral("00:11:22:33:44:55"),
                       bool powered = true);
    void setAdapterPowered(const QString &adapter, bool powered);
    void removeAdapter(const QString &adapter);

    // Devices: properties use the Device1 names (Address is required; Name, Alias, Class, RSSI,
    // UUIDs, Paired, ManufacturerData as a QVariantMap from the company id in decimal to a
    // QByteArray...). Alias defaults to Name. The device appears at once (InterfacesAdded).
    QString addDevice(const QString &adapter, const QVariantMap &properties);
    // A device in range that BlueZ does not know yet, as bluetoothd shows one: it appears only
    // while a discovery runs whose transport reaches its bearer ("le", "bredr" or "dual"), and
    // goes again when discovery stops unless paired or connected. Returns the path it has then.
    QString addNearbyDevice(const QString &adapter, const QString &bearer,
                            const QVariantMap &properties);
    void removeDevice(const QString &device);
    void setDeviceProperty(const QString &device, const QString &name, const QVariant &value);
    // An advertising report: true when BlueZ reports the device's RSSI changed by it.
    bool advertise(const QString &device, int rssi);
    // An advertising report that carries data: ManufacturerData (as for addDevice), ServiceData
    // (a QVariantMap from the UUID text to a QByteArray) or UUIDs (a QStringList), added to what
    // the device holds as bluetoothd does, in one PropertiesChanged with the RSSI.
    bool advertise(const QString &device, int rssi, const QVariantMap &data);
    bool isDiscovering(const QString &adapter);
    // Any property of any object, as the remote side would change it (PropertiesChanged).
    void setProperty(const QString &path, const QString &name, const QVariant &value);
    // Device1.Connect fails with this error; an empty errorName clears it.
    void setConnectError(const QString &device, const QString &errorName, const QString &message);
    // Any method of any object fails with this error; an empty errorName clears it.
    void setMethodError(const QString &path, const QString &method, const QString &errorName,
                        const QString &message);
    // What bluetoothd's battery plugin makes of a Battery Service: org.bluez.Battery1 on the
    // device, from which Qt shows the service (0x180f) with its Battery Level (0x2a19), as
    // bluetoothd 5.48 to 5.54 show it. Later, the level of a service added with
    // addBatteryService() too.
    void setBatteryPercentage(const QString &device, int percentage);
    // The Battery Service as bluetoothd 5.55 and later show it: over GATT (0x180f, Battery Level
    // 0x2a19 with read and notify, its 0x2902) and as Battery1 on the device. Returns the
    // service's path.
    QString addBatteryService(const QString &device, int percentage);
    // Link loss: profile links end, ServicesResolved and Connected go false.
    void dropLink(const QString &device);
    // While held, Device1.Connect brings Connected true but services never resolve and the call
    // stays pending; releasing resolves them and answers it. Disconnect or link loss fail it.
    void holdConnect(const QString &device, bool hold);
    bool isConnectPending(const QString &device);
    // Seen over both bearers: Device1.Connect makes a BR/EDR link, services resolve, then the
    // call fails with org.bluez.Error.NotAvailable "br-connection-profile-unavailable" and the
    // link goes down, as with bluetoothd 5.66.
    void setDualMode(const QString &device, bool dual);

    // GATT objects under a device, with BlueZ's fixed-width hex paths.
    QString addService(const QString &device, const QString &uuid, bool primary = true);
    QString addCharacteristic(const QString &service, const QString &uuid, const QStringList &flags,
                              const QByteArray &value = {});
    QString addDescriptor(const QString &characteristic, const QString &uuid,
                          const QByteArray &value = {});
    // A value notification or indication: PropertiesChanged of Value on the characteristic.
    void notify(const QString &characteristic, const QByteArray &value);
    // A peripheral's stream: the bytes in notifications of at most the MTU less 3 bytes, only
    // while notifying, as a peripheral sends them. Returns how many bytes went.
    int notifyStream(const QString &characteristic, const QByteArray &data);
    // The Nordic UART Service under a device: TX with its 0x2902 (notify when txFlags is empty)
    // and RX (write and write-without-response when rxFlags is empty). Returns the paths of the
    // service, TX and RX.
    QStringList addUartService(const QString &device, const QStringList &txFlags = {},
                               const QStringList &rxFlags = {});
    // The stored value of a characteristic or descriptor (what ReadValue returns, WriteValue sets).
    QByteArray value(const QString &path);
    void setValue(const QString &path, const QByteArray &value);
    // The BlueZ methods called on path, oldest first: "Connect", "ReadValue",
    // "WriteValue request 0102", "WriteValue command ff", "StartNotify", "ConnectProfile <uuid>"...
    QStringList calls(const QString &path);
    void clearCalls(const QString &path);

    // Classic links through the Profile API. As bluetoothd does, the fake keeps a reference to
    // the client's socket: a link ends when both the client and the fake have let go (the fake
    // does on DisconnectProfile, UnregisterProfile, the client leaving the bus), or at once on a
    // hang-up (the remote end closed, closeLink, dropLink, Disconnect, shutdown() by the client).
    QStringList registeredProfiles();
    // The options the profile for uuid was registered with ("Role", "Name"...).
    QVariantMap profileOptions(const QString &uuid = serialPortUuid());
    void setConnectProfileError(const QString &device, const QString &errorName,
                                const QString &message);
    // While held, ConnectProfile on the device stays pending; releasing goes on with the hand-over.
    void holdConnectProfile(const QString &device, bool hold);
    bool isConnectProfilePending(const QString &device);
    // The next count GetManagedObjects calls wait until released: a daemon stalled for one call.
    void holdManagedObjects(int count);
    int heldManagedObjects();
    void releaseManagedObjects();
    // After the next `after` calls, GetManagedObjects fails so until an empty name clears it.
    void failManagedObjects(int after, const QString &errorName, const QString &message);
    // What NewConnection hands over for the device from now on. bluetoothd's socket is
    // non-blocking, as is the fake's by default.
    enum class HandOver { Socket, BlockingSocket, Pipe };
    void setHandOver(const QString &device, HandOver handOver);
    // The remote device's end of the oldest link not yet taken; the caller owns it. -1 if none.
    int takeRemoteEnd(const QString &device);
    // The link goes down under both ends: both read end-of-file.
    void closeLink(const QString &device, const QString &uuid = serialPortUuid());
    // Calls NewConnection on the profile registered for uuid (the first one if empty) for a link
    // nobody asked for; returns the client's D-Bus error name, empty if it accepted. Runs an event
    // loop meanwhile, so a Profile1 object served by this thread can answer.
    QString sendUnsolicitedNewConnection(const QString &device, const QString &uuid = {});

private:
    QDBusMessage call(const QString &method, const QVariantList &arguments = {});
    QVariant callForValue(const QString &method, const QVariantList &arguments = {});
    bool startProcess(QProcess *process, const QString &program, const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_bluez;
    QString m_address;
    QString m_connectionName;

    Q_DISABLE_COPY(FakeBluez)
};

#endif // FAKEBLUEZ_H
