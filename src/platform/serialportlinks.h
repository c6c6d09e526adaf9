#ifndef SERIALPORTLINKS_H
#define SERIALPORTLINKS_H

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class RfcommLinkRequest;
class SerialPortProfileRegistration;

// The links of the profile: asks BlueZ to connect and disconnect devices, takes the sockets it
// hands over, and keeps which request waits for, or holds, which device's link. Lives in the
// profile's thread.
class SerialPortLinks : public QObject
{
    Q_OBJECT

public:
    using Request = std::shared_ptr<RfcommLinkRequest>;

    SerialPortLinks(const SerialPortProfileRegistration *registration, QObject *parent);

    // With the profile registered: finds the device and asks BlueZ for its link.
    void connectDevice(const Request &request);
    // Only what this request connected, or is connecting, is disconnected.
    void release(const Request &request);
    // BlueZ's calls, from sender: the text to reject them with, or nothing.
    QString takeConnection(const QString &sender, const QString &device, int descriptor);
    QString requestDisconnection(const QString &sender, const QString &device);
    // The BlueZ that was making the links went away.
    void failConnects();

private:
    void connectProfile(const Request &request, const QString &path);

    const SerialPortProfileRegistration *const m_registration;
    // Device path to the connect waiting for its NewConnection.
    QHash<QString, Request> m_pending;
    // Device path to the link handed over for it, until it is released.
    QHash<QString, Request> m_links;
    // The device path of each request that BlueZ is connecting or has linked, until released.
    QHash<RfcommLinkRequest *, QString> m_paths;
};

#endif // SERIALPORTLINKS_H
