/*
 * Turns each D-Bus call on the exported object into a plain call of the service, adding the
 * caller's bus name where links are concerned.
 */
#include "serialportprofileadaptor.h"

#include "serialportprofileservice.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

SerialPortProfileAdaptor::SerialPortProfileAdaptor(SerialPortProfileService *service)
    : QObject(service), m_service(service)
{
}

void SerialPortProfileAdaptor::Release()
{
    m_service->released();
}

// A descriptor that is not valid goes on as -1, so the service is still asked and its answer
// decides the reply.
void SerialPortProfileAdaptor::NewConnection(const QDBusObjectPath &device,
                                             const QDBusUnixFileDescriptor &descriptor,
                                             const QVariantMap &)
{
    // The descriptor closes with its message; a link taken is a copy of it.
    rejectIf(m_service->newConnection(message().service(), device.path(),
                                      descriptor.isValid() ? descriptor.fileDescriptor() : -1));
}

void SerialPortProfileAdaptor::RequestDisconnection(const QDBusObjectPath &device)
{
    rejectIf(m_service->requestDisconnection(message().service(), device.path()));
}

void SerialPortProfileAdaptor::rejectIf(const QString &error)
{
    // With an empty text no error is sent, and the call gets its ordinary reply.
    if (!error.isEmpty())
        sendErrorReply(QStringLiteral("org.bluez.Error.Rejected"), error);
}
