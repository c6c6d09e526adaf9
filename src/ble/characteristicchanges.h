#ifndef CHARACTERISTICCHANGES_H
#define CHARACTERISTICCHANGES_H

#include <QByteArray>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QObject>

#include <deque>
#include <functional>

// The value changes (notifications and indications) of one service, each handed only to those
// that follow its characteristic or the whole service, in the order they began to follow, as if
// each had its own connection: one that begins to follow while a change is handed round hears
// the next one.
class CharacteristicChanges : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QLowEnergyCharacteristic &characteristic,
                                       const QByteArray &value)>;

    // The one object of a service, a child of it, made on first use.
    static CharacteristicChanges *of(QLowEnergyService *service);
    ~CharacteristicChanges() override;

    // handler hears the changes of characteristic, or of every characteristic for an invalid
    // one, until follower is destroyed.
    void follow(QObject *follower, const QLowEnergyCharacteristic &characteristic, Handler handler);

private:
    struct Entry
    {
        // Null once the follower is gone.
        QObject *follower;
        // Every change of the service, whatever characteristic is.
        bool everyChange;
        QLowEnergyCharacteristic characteristic;
        Handler handler;
    };

    explicit CharacteristicChanges(QLowEnergyService *service);
    void onChanged(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);
    void forget(QObject *follower);
    void dropForgotten();

    // A deque: entries added while a change is handed round must not move the one being called.
    std::deque<Entry> m_entries;
    // Set while a change is handed round, for a handler that destroys the service.
    bool *m_destroyed = nullptr;
    // Changes being handed round, nested; entries of gone followers are dropped after them.
    int m_handing = 0;
    bool m_forgotten = false;
};

#endif // CHARACTERISTICCHANGES_H
