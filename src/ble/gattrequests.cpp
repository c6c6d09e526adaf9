/*
 * Issues reads and writes on a service and tells the requester when one fails. Qt's error signal
 * gives a kind of error but not the request, so requests wait in a queue in the order they were
 * asked: issue() adds one and makes the call, onDone() removes what an answer shows to be over,
 * and onError() works out from the rest which one failed. A failure that cannot be tied to one
 * requester goes to the device, and onStateChanged() settles the queue when the service ends.
 */
#include "gattrequests.h"

#include "bluetoothledevice.h"
#include "qtcompat.h"

#include <QMetaEnum>

#include <algorithm>
#include <vector>

namespace {

// The enumerator's name is the error text; a value without a name gives a null string.
QString keyOf(QLowEnergyService::ServiceError error)
{
    return QString::fromLatin1(
            QMetaEnum::fromType<QLowEnergyService::ServiceError>().valueToKey(error));
}

QString operationOf(QLowEnergyService::ServiceError error)
{
    switch (error) {
    case QLowEnergyService::CharacteristicReadError:
    case QLowEnergyService::DescriptorReadError:
        return QStringLiteral("Read");
    case QLowEnergyService::CharacteristicWriteError:
    case QLowEnergyService::DescriptorWriteError:
        return QStringLiteral("Write");
    default:
        return QStringLiteral("Request");
    }
}

} // namespace

const QString GattRequests::ServiceEnded = QStringLiteral("the service is no longer available");

GattRequests *GattRequests::of(QLowEnergyService *service)
{
    // One queue per service: with two, each would hear all answers but know only part of the
    // requests, and their order would be lost.
    auto *requests = service->findChild<GattRequests *>(QString(), Qt::FindDirectChildrenOnly);
    return requests ? requests : new GattRequests(service);
}

GattRequests::GattRequests(QLowEnergyService *service) : QObject(service), m_service(service)
{
    // Each answer becomes a kind and a target whose unused half is default-constructed, just as
    // the requests are queued, so that the two compare equal.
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
    connect(service, &QLowEnergyService::stateChanged, this, &GattRequests::onStateChanged);
}

void GattRequests::readCharacteristic(const QLowEnergyCharacteristic &characteristic,
                                      QObject *requester, const Failure &failed)
{
    issue({Kind::CharacteristicRead, {characteristic, {}}, requester, failed},
          [&] { m_service->readCharacteristic(characteristic); });
}

void GattRequests::writeCharacteristic(const QLowEnergyCharacteristic &characteristic,
                                       const QByteArray &data, QLowEnergyService::WriteMode mode,
                                       QObject *requester, const Failure &failed)
{
    // Any mode but WriteWithResponse makes a Command, for which onDone() is not called.
    const Kind kind = mode == QLowEnergyService::WriteWithResponse ? Kind::CharacteristicWrite
                                                                   : Kind::Command;
    issue({kind, {characteristic, {}}, requester, failed},
          [&] { m_service->writeCharacteristic(characteristic, data, mode); });
}

void GattRequests::readDescriptor(const QLowEnergyDescriptor &descriptor, QObject *requester,
                                  const Failure &failed)
{
    issue({Kind::DescriptorRead, {{}, descriptor}, requester, failed},
          [&] { m_service->readDescriptor(descriptor); });
}

void GattRequests::writeDescriptor(const QLowEnergyDescriptor &descriptor, const QByteArray &data,
                                   QObject *requester, const Failure &failed)
{
    issue({Kind::DescriptorWrite, {{}, descriptor}, requester, failed},
          [&] { m_service->writeDescriptor(descriptor, data); });
}

int GattRequests::waiting() const
{
    return int(m_requests.size());
}

// Queues the request before the call, because Qt may report an error from inside it. m_issuing
// then tells onError() that the last entry is the one that failed.
template<typename Call>
void GattRequests::issue(Request request, Call call)
{
    if (request.kind == Kind::Command)
        keepCommand(std::move(request));
    else
        m_requests.push_back(std::move(request));
    m_issuing = true;
    call();
    m_issuing = false;
}

void GattRequests::keepCommand(Request request)
{
    // Writes in a row by one requester to one target share an entry: after 500 of them it stands
    // once with commands at 500. The failure handler kept is that of the first. An entry that gave
    // up its owner is not joined.
    if (!m_requests.empty()) {
        Request &last = m_requests.back();
        if (last.kind == Kind::Command && last.known && last.requester == request.requester
            && last.target == request.target) {
            ++last.commands;
            return;
        }
    }
    request.commands = 1;
    m_requests.push_back(std::move(request));
    // Past the bound the oldest entries give up their owner and merge: a failure among them goes
    // to the device. Entries kept apart by other requests cannot merge; those requests bound them.
    auto isCommand = [](const Request &r) { return r.kind == Kind::Command; };
    // Each pass takes the owner from one entry, so the loop ends even where nothing can merge.
    // With neighbouring entries of 2, 3 and 1 writes, the first pass only strips the 2; the second
    // strips the 3 and merges it, leaving 5 and 1.
    while (std::count_if(m_requests.begin(), m_requests.end(), isCommand) > CommandEntries) {
        auto oldest = std::find_if(m_requests.begin(), m_requests.end(),
                                   [](const Request &r) { return r.kind == Kind::Command && r.known; });
        if (oldest == m_requests.end())
            return;
        oldest->known = false;
        oldest->requester.clear();
        oldest->failed = nullptr;
        // Only a direct neighbour will do: merging across another request would lose the order
        // that onDone() and onError() rely on.
        if (oldest != m_requests.begin()) {
            auto before = oldest - 1;
            if (before->kind == Kind::Command && !before->known) {
                before->commands += oldest->commands;
                m_requests.erase(oldest);
            }
        }
    }
}

// Qt answers in order, and says nothing of a write without response that went well: the request
// answered now is the first one asked that Qt answers at all, and what was asked before it is
// over. One taken as possibly failed may be over already, so the search goes on past it.
void GattRequests::onDone(Kind kind, const Target &target)
{
    // With a command, read A and read B waiting, the answer for A removes the command and A and
    // leaves B. An answer that matches no entry leaves the queue as it is.
    auto done = m_requests.end();
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
        if (it->kind == kind && it->target == target) {
            done = it;
            break;
        }
    }
    if (done != m_requests.end())
        m_requests.erase(m_requests.begin(), done + 1);
}

void GattRequests::onError(QLowEnergyService::ServiceError error)
{
    if (m_requests.empty())
        return;
    const QString key = keyOf(error);
    if (m_issuing) {
        Request &last = m_requests.back();
        // Copied before the entry goes, and called last, because the handler may issue a new
        // request and so change the queue.
        const Failure failed = last.failed;
        const QPointer<QObject> requester = last.requester;
        // A merged entry loses just the write that failed; the earlier ones are still out.
        if (last.kind == Kind::Command && last.commands > 1)
            --last.commands;
        else
            m_requests.pop_back();
        if (requester)
            failed(key);
        return;
    }

    // An error that names an operation fits requests of that kind; any other could belong to each
    // of them.
    auto fits = [error](Kind kind) {
        switch (error) {
        case QLowEnergyService::CharacteristicReadError:
            return kind == Kind::CharacteristicRead;
        case QLowEnergyService::CharacteristicWriteError:
            return kind == Kind::CharacteristicWrite || kind == Kind::Command;
        case QLowEnergyService::DescriptorReadError:
            return kind == Kind::DescriptorRead;
        case QLowEnergyService::DescriptorWriteError:
            return kind == Kind::DescriptorWrite;
        default:
            return true;
        }
    };
    // The failed request is one Qt may be at now: a write without response, which may be done
    // unseen, the first request that Qt answers, or one past a request already in doubt.
    std::vector<std::deque<Request>::iterator> candidates;
    // With a command, read A and read B waiting, a read error has A as its only candidate, since
    // the walk stops there. If A is already doubtful, the walk goes on and B is a candidate too.
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
        if (fits(it->kind))
            candidates.push_back(it);
        if (it->kind != Kind::Command && !it->doubtful)
            break;
    }
    if (candidates.empty()) {
        failWithoutOwner(operationOf(error), key);
        return;
    }
    const auto owner = candidates.front()->requester;
    // Several candidates are no obstacle if they share a requester: it is the one to tell,
    // whichever of them failed.
    const bool oneOwner = std::all_of(candidates.begin(), candidates.end(), [&](auto candidate) {
        return candidate->known && candidate->requester == owner;
    });
    if (!oneOwner) {
        bool onlyCommands = true;
        for (auto candidate : candidates) {
            if (candidate->kind != Kind::Command) {
                onlyCommands = false;
                // It stays queued, as its answer may still come, and the mark lets later walks
                // look past it.
                candidate->doubtful = true;
            }
        }
        failWithoutOwner(onlyCommands ? QStringLiteral("Write without response")
                                      : operationOf(error),
                         key);
        return;
    }
    const Failure failed = candidates.front()->failed;
    if (candidates.size() == 1) {
        // Certain: what was asked before it is over.
        const auto it = candidates.front();
        // The merged entry stays with one write fewer, and only what stands before it goes;
        // otherwise the entry goes as well.
        if (it->kind == Kind::Command && it->commands > 1) {
            --it->commands;
            m_requests.erase(m_requests.begin(), it);
        } else {
            m_requests.erase(m_requests.begin(), it + 1);
        }
    } else {
        // Which one failed is unknown, so none is removed. The requester hears of it once, through
        // the first candidate's handler.
        for (auto candidate : candidates) {
            if (candidate->kind != Kind::Command)
                candidate->doubtful = true;
        }
    }
    // Null when the requester has been destroyed: the queue is still brought up to date, but
    // nobody is called.
    if (owner)
        failed(key);
}

// Whatever waits fails when the service ends. Writes without response before the first request
// Qt answers may have gone out: those are left alone.
void GattRequests::onStateChanged(QLowEnergyService::ServiceState state)
{
    if (state != QLowEnergyService::InvalidService)
        return;
    // The queue is emptied before any handler runs, so a request issued by one does not disturb
    // this loop.
    std::deque<Request> ended;
    ended.swap(m_requests);
    bool mayHaveGone = true;
    for (const Request &request : ended) {
        // With command 1, read A and command 2 waiting, command 1 is passed over, while A and
        // command 2 fail: command 2 had to wait for A. A doubtful A may be over already, so
        // command 2 would be passed over too.
        if (request.kind == Kind::Command && mayHaveGone)
            continue;
        if (request.kind != Kind::Command && !request.doubtful)
            mayHaveGone = false;
        if (request.requester)
            request.failed(ServiceEnded);
    }
}

void GattRequests::failWithoutOwner(const QString &operation, const QString &error)
{
    // The text reads like "Read failed: CharacteristicReadError". With a parent of another type,
    // or none, the cast gives null and nothing is reported.
    if (auto *device = qobject_cast<BluetoothLEDevice *>(m_service->parent()))
        device->reportRequestError(QStringLiteral("%1 failed: %2").arg(operation, error));
}
