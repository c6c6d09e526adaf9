#ifndef SERIALPORTPROFILEADAPTOR_H
#define SERIALPORTPROFILEADAPTOR_H

#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

QT_BEGIN_NAMESPACE
class QDBusObjectPath;
class QDBusUnixFileDescriptor;
QT_END_NAMESPACE

class SerialPortProfileService;

// The org.bluez.Profile1 object that BlueZ calls: hands each call on to the service, with its
// sender, and rejects it with the text it is given back.
class SerialPortProfileAdaptor : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Profile1")

public:
    explicit SerialPortProfileAdaptor(SerialPortProfileService *service);

public slots:
    void Release();
    void NewConnection(const QDBusObjectPath &device, const QDBusUnixFileDescriptor &descriptor,
                       const QVariantMap &properties);
    void RequestDisconnection(const QDBusObjectPath &device);

private:
    void rejectIf(const QString &error);

    SerialPortProfileService *const m_service;
};

#endif // SERIALPORTPROFILEADAPTOR_H
