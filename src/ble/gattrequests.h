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
// was: matching the error to the oldest request of its kind brings it to the object that asked.
class GattRequests : public QObject
{
    Q_OBJECT

public:
    // Called with the key of Qt's QLowEnergyService::ServiceError.
    using Failure = std::function<void(const QString &error)>;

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
    struct Request
    {
        Kind kind;
        Target target;
        QPointer<QObject> requester;
        Failure failed;
    };

    explicit GattRequests(QLowEnergyService *service);
    template<typename Call>
    void issue(Kind kind, const Target &target, QObject *requester, const Failure &failed,
               Call call);
    void onDone(Kind kind, const Target &target);
    void onError(QLowEnergyService::ServiceError error);
    std::deque<Request>::iterator oldest(Kind kind);

    QLowEnergyService *m_service;
    std::deque<Request> m_requests;
    // A request Qt may refuse inside the call that makes it.
    bool m_issuing = false;
};

#endif // GATTREQUESTS_H
