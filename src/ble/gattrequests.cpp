/*
 * Ties each answer or error of a service back to the request that caused it. Every read and write
 * goes through issue(), which queues a record and then calls Qt; onDone() removes records as
 * answers arrive, and onError() picks the record an error belongs to and calls its failure
 * callback. Both rely on the queue having the order in which the calls were made, so requests made
 * on the service directly are unknown here.
 */
#include "gattrequests.h"

#include "qtcompat.h"

#include <QMetaEnum>

GattRequests *GattRequests::of(QLowEnergyService *service)
{
    // The constructor makes the object a child of the service, so a later call finds it here and
    // both share one queue; it also goes away with the service.
    auto *requests = service->findChild<GattRequests *>(QString(), Qt::FindDirectChildrenOnly);
    return requests ? requests : new GattRequests(service);
}

GattRequests::GattRequests(QLowEnergyService *service) : QObject(service), m_service(service)
{
    // The half of the target that does not apply is left default-constructed, here and when the
    // request is queued, so the two compare equal.
    connect(service, &QLowEnergyService::characteristicRead, this,
            [this](const QLowEnergyCharacteristic &c) { onDone(Kind::CharacteristicRead, {c, {}}); });
    connect(service, &QLowEnergyService::characteristicWritten, this,
            [this](const QLowEnergyCharacteristic &c) {
                onDone(Kind::CharacteristicWrite, {c, {}});
            });
    connect(service, &QLowEnergyService::descriptorRead, this,
            [this](const QLowEnergyDescriptor &d) { onDone(Kind::DescriptorRead, {{}, d}); });
    connect(service, &QLowEnergyService::descriptorWritten, this,
            [this](const QLowEnergyDescriptor &d) { onDone(Kind::DescriptorWrite, {{}, d}); });
    connect(service, QtCompat::errorOccurred<QLowEnergyService, QLowEnergyService::ServiceError>(),
            this, &GattRequests::onError);
}

void GattRequests::readCharacteristic(const QLowEnergyCharacteristic &characteristic,
                                      QObject *requester, const Failure &failed)
{
    issue(Kind::CharacteristicRead, {characteristic, {}}, requester, failed,
          [&] { m_service->readCharacteristic(characteristic); });
}

void GattRequests::writeCharacteristic(const QLowEnergyCharacteristic &characteristic,
                                       const QByteArray &data, QLowEnergyService::WriteMode mode,
                                       QObject *requester, const Failure &failed)
{
    // Any mode but WriteWithResponse is queued as a Command, a kind no answer signal looks for;
    // such a record leaves with a later answer or through an error.
    const Kind kind = mode == QLowEnergyService::WriteWithResponse ? Kind::CharacteristicWrite
                                                                   : Kind::Command;
    issue(kind, {characteristic, {}}, requester, failed,
          [&] { m_service->writeCharacteristic(characteristic, data, mode); });
}

void GattRequests::readDescriptor(const QLowEnergyDescriptor &descriptor, QObject *requester,
                                  const Failure &failed)
{
    issue(Kind::DescriptorRead, {{}, descriptor}, requester, failed,
          [&] { m_service->readDescriptor(descriptor); });
}

void GattRequests::writeDescriptor(const QLowEnergyDescriptor &descriptor, const QByteArray &data,
                                   QObject *requester, const Failure &failed)
{
    issue(Kind::DescriptorWrite, {{}, descriptor}, requester, failed,
          [&] { m_service->writeDescriptor(descriptor, data); });
}

template<typename Call>
void GattRequests::issue(Kind kind, const Target &target, QObject *requester,
                         const Failure &failed, Call call)
{
    // The record must be queued before the call: if Qt refuses the request inside it, onError()
    // runs at once and takes the last record as the refused one.
    m_requests.push_back({kind, target, requester, failed});
    m_issuing = true;
    call();
    m_issuing = false;
}

// Qt answers in order: whatever was asked before the request answered now is over too (a write
// without response is never confirmed).
void GattRequests::onDone(Kind kind, const Target &target)
{
    const auto done = std::find_if(m_requests.begin(), m_requests.end(),
                                   [&](const Request &request) {
                                       return request.kind == kind && request.target == target;
                                   });
    // With a command, a read and a write queued, the answer to the read removes the command and
    // the read and leaves the write. An answer that matches no record changes nothing.
    if (done != m_requests.end())
        m_requests.erase(m_requests.begin(), done + 1);
}

void GattRequests::onError(QLowEnergyService::ServiceError error)
{
    if (m_requests.empty())
        return;
    auto failed = m_requests.end();
    if (m_issuing) {
        // An error raised during the call belongs to the request just queued, whatever older ones
        // of the same kind still wait.
        failed = m_requests.end() - 1;
    } else {
        switch (error) {
        case QLowEnergyService::CharacteristicReadError:
            failed = oldest(Kind::CharacteristicRead);
            break;
        case QLowEnergyService::CharacteristicWriteError:
            // A write without response fails only where the link is gone, and then so do the
            // writes after it: a confirmed write waiting is the likelier one.
            failed = oldest(Kind::CharacteristicWrite);
            if (failed == m_requests.end())
                failed = oldest(Kind::Command);
            break;
        case QLowEnergyService::DescriptorReadError:
            failed = oldest(Kind::DescriptorRead);
            break;
        case QLowEnergyService::DescriptorWriteError:
            failed = oldest(Kind::DescriptorWrite);
            break;
        default:
            // Other errors name no kind of request, so the oldest one waiting is taken as the one
            // that failed.
            failed = m_requests.begin();
            break;
        }
    }
    if (failed == m_requests.end())
        return;
    // Copied because the erase destroys the record, while its callback is still needed.
    const Request request = *failed;
    // A refused request leaves alone, as those before it are still waiting for answers. Otherwise
    // the older ones go too: with read A, write B and read C queued, a characteristic write error
    // removes A and B, calls only B's callback and keeps C.
    m_requests.erase(m_issuing ? failed : m_requests.begin(), failed + 1);
    // The requester is a guarded pointer: once that object is destroyed, its callback is not
    // called.
    if (request.requester)
        request.failed(QString::fromLatin1(
                QMetaEnum::fromType<QLowEnergyService::ServiceError>().valueToKey(error)));
}

std::deque<GattRequests::Request>::iterator GattRequests::oldest(Kind kind)
{
    return std::find_if(m_requests.begin(), m_requests.end(),
                        [kind](const Request &request) { return request.kind == kind; });
}
