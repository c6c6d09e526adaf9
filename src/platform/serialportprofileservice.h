#ifndef SERIALPORTPROFILESERVICE_H
#define SERIALPORTPROFILESERVICE_H

#include "mailbox.h"

#include <QObject>

#include <memory>

class RfcommLinkRequest;
class SerialPortLinks;
class SerialPortProfileAdaptor;
class SerialPortProfileRegistration;

// What the profile's thread runs: takes the requests of other threads and BlueZ's calls, and hands
// them to the registration and the links, which live here with the Profile1 object. Nothing here
// blocks: every call to BlueZ is answered later, so the thread ends at once when told to.
class SerialPortProfileService : public QObject
{
    Q_OBJECT

public:
    using Request = std::shared_ptr<RfcommLinkRequest>;

    SerialPortProfileService();

    // Any thread.
    void open(const Request &request);
    void release(const Request &request);

    // BlueZ's calls, in this object's thread: the text to reject them with, or nothing.
    void released();
    QString newConnection(const QString &sender, const QString &device, int descriptor);
    QString requestDisconnection(const QString &sender, const QString &device);

private:
    struct Entry
    {
        Request request;
        bool open;
    };

    Q_INVOKABLE void handleRequests();

    Mailbox<Entry> m_requests {this, "handleRequests"};
    SerialPortProfileAdaptor *const m_adaptor;
    SerialPortProfileRegistration *const m_registration;
    SerialPortLinks *const m_links;
};

#endif // SERIALPORTPROFILESERVICE_H
