/*
 * Carries requests from other threads into this object's thread through the mailbox, where
 * handleRequests() sends an open to the registration and a release to the links; BlueZ's calls are
 * passed straight on.
 */
#include "serialportprofileservice.h"

#include "rfcommlinkrequest.h"
#include "serialportlinks.h"
#include "serialportprofileadaptor.h"
#include "serialportprofileregistration.h"

// The registration is built before the links, which need it, so its callback reads m_links through
// this and may run only once construction is over. The declaration order of the members keeps this
// sequence.
SerialPortProfileService::SerialPortProfileService()
    : m_adaptor(new SerialPortProfileAdaptor(this)),
      m_registration(new SerialPortProfileRegistration(
              m_adaptor, [this](const Request &request) { m_links->connectDevice(request); },
              this)),
      m_links(new SerialPortLinks(m_registration, this))
{
    connect(m_registration, &SerialPortProfileRegistration::bluezLost, m_links,
            &SerialPortLinks::failConnects);
}

void SerialPortProfileService::open(const Request &request)
{
    m_requests.post({request, true});
}

void SerialPortProfileService::release(const Request &request)
{
    m_requests.post({request, false});
}

void SerialPortProfileService::released()
{
    m_registration->released();
}

QString SerialPortProfileService::newConnection(const QString &sender, const QString &device,
                                                int descriptor)
{
    return m_links->takeConnection(sender, device, descriptor);
}

QString SerialPortProfileService::requestDisconnection(const QString &sender,
                                                       const QString &device)
{
    return m_links->requestDisconnection(sender, device);
}

void SerialPortProfileService::handleRequests()
{
    for (auto entries = m_requests.take(); !entries.empty(); entries = m_requests.take()) {
        for (const Entry &entry : entries) {
            // A release is passed on whatever the request's state, while an open that no longer
            // waits is dropped.
            if (!entry.open)
                m_links->release(entry.request);
            else if (entry.request->isWaiting())
                m_registration->open(entry.request);
        }
    }
}
