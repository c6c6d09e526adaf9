#ifndef GATTREQUESTS_H
#define GATTREQUESTS_H

#include <QLowEnergyCharacteristic>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

// The reads and writes asked of one service, oldest first. Qt runs a controller's requests one at
// a time in order and reports a failure only as an error of the service, without saying whose it
// was: the error goes to the object whose request it must be, and where two objects' requests may
// have failed, to the device. A request still waiting when the service ends (the link is lost or
// closed, or the peripheral removes the service) fails then: Qt drops it without a word.
class GattRequests : public QObject
{
    Q_OBJECT

public:
    // Called with the key of Qt's QLowEnergyService::ServiceError, or with ServiceEnded.
    using Failure = std::function<void(const QString &error)>;

    static const QString ServiceEnded;
    // Tracked writes without response, beyond which the oldest are kept as of no known object.
    static constexpr int CommandEntries = 64;

    // The one object of a service, a child of it, made on first use.
    static GattRequests *of(QLowEnergyService *service);

    void readCharacteristic(const QLowEnergyCharacteristic &characteristic, QObject *requester,
                            const Failure &failed);
    void writeCharacteristic(const QLowEnergyCharacteristic &characteristic,
                             const QByteArray &data, QLowEnergyService::WriteMode mode,
                             QObject *requester, const Failure &failed);
    void readDescriptor(const QLowEnergyDescriptor &descriptor, QObject *requester,
                        const Failure &failed);
    void writeDescriptor(const QLowEnergyDescriptor &descriptor, const QByteArray &data,
                         QObject *requester, const Failure &failed);

    // How many requests are kept as waiting; for tests of the bound.
    int waiting() const;

private:
    enum class Kind { CharacteristicRead, CharacteristicWrite, Command, DescriptorRead, DescriptorWrite };
    // What a request is about: a characteristic, or a descriptor with no characteristic. Qt 6
    // keeps the handles private, and the objects compare by them.
    struct Target
    {
        QLowEnergyCharacteristic characteristic;
        QLowEnergyDescriptor descriptor;
        bool operator==(const Target &other) const
        {
            return characteristic == other.characteristic && descriptor == other.descriptor;
        }
    };
    // Writes without response of one object in a row share one entry: nothing confirms them, and
    // a failure among them is that object's whichever it was.
    struct Request
    {
        Kind kind;
        Target target;
        QPointer<QObject> requester;
        Failure failed;
        int commands = 0;
        // False for writes without response kept past the bound: whose they were is lost.
        bool known = true;
        // It may be the one that failed when an error could not be matched for certain.
        bool doubtful = false;
    };

    explicit GattRequests(QLowEnergyService *service);
    template<typename Call>
    void issue(Request request, Call call);
    void keepCommand(Request request);
    void onDone(Kind kind, const Target &target);
    void onError(QLowEnergyService::ServiceError error);
    void onStateChanged(QLowEnergyService::ServiceState state);
    void failWithoutOwner(const QString &operation, const QString &error);

    QLowEnergyService *m_service;
    std::deque<Request> m_requests;
    // A request Qt may refuse inside the call that makes it.
    bool m_issuing = false;
};

#endif // GATTREQUESTS_H
