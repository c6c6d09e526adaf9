#ifndef RFCOMMLINKPROVIDER_H
#define RFCOMMLINKPROVIDER_H

#include <QSharedPointer>

#include <memory>

class RfcommLinkRequest;

// Opens links to the Serial Port service of classic Bluetooth devices. The default goes through
// BlueZ's Profile API; C++ tests put their own in place to play the remote device over a plain
// socket pair.
class RfcommLinkProvider
{
public:
    virtual ~RfcommLinkProvider();

    // Starts opening the link that request asks for, and answers the request later, from any
    // thread. Never blocks the caller for long.
    virtual void open(const std::shared_ptr<RfcommLinkRequest> &request) = 0;
    // The link of request is over (closed, or never used after a cancel): let the system drop it.
    virtual void release(const std::shared_ptr<RfcommLinkRequest> &request) = 0;

    // Never null. Safe to call from any thread; a provider in use stays alive while it is used.
    static QSharedPointer<RfcommLinkProvider> instance();
    // A null provider puts the default back.
    static void setInstance(const QSharedPointer<RfcommLinkProvider> &provider);
};

#endif // RFCOMMLINKPROVIDER_H
