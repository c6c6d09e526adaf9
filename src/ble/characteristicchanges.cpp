/*
 * Hands the value changes of one service to its followers over a single connection. follow()
 * appends an entry, and onChanged() walks the entries and calls the handlers that match. A handler
 * may add or destroy followers, or the service itself, during that walk, so forget() only blanks
 * an entry and dropForgotten() erases it once no walk is running.
 */
#include "characteristicchanges.h"

#include "batterylevel.h"

#include <algorithm>
#include <utility>

CharacteristicChanges *CharacteristicChanges::of(QLowEnergyService *service)
{
    auto *changes
            = service->findChild<CharacteristicChanges *>(QString(), Qt::FindDirectChildrenOnly);
    return changes ? changes : new CharacteristicChanges(service);
}

// The Battery Level of Qt 5.15's stand-in changes through BatteryLevel, not the service.
CharacteristicChanges::CharacteristicChanges(QLowEnergyService *service) : QObject(service)
{
    if (BatteryLevel *battery = BatteryLevel::of(service))
        connect(battery, &BatteryLevel::characteristicChanged, this,
                &CharacteristicChanges::onChanged);
    else
        connect(service, &QLowEnergyService::characteristicChanged, this,
                &CharacteristicChanges::onChanged);
}

CharacteristicChanges::~CharacteristicChanges()
{
    if (m_destroyed)
        *m_destroyed = true;
}

void CharacteristicChanges::follow(QObject *follower,
                                   const QLowEnergyCharacteristic &characteristic, Handler handler)
{
    m_entries.push_back({follower, !characteristic.isValid(), characteristic, std::move(handler)});
    // The follower is already being destroyed when this runs, so its address is only compared.
    connect(follower, &QObject::destroyed, this, [this, follower] { forget(follower); });
}

void CharacteristicChanges::onChanged(const QLowEnergyCharacteristic &characteristic,
                                      const QByteArray &value)
{
    bool destroyed = false;
    // A handler can set off another change, so these calls nest. Each has its own flag on the
    // stack and puts the outer one's pointer back at the end.
    bool *const outer = std::exchange(m_destroyed, &destroyed);
    ++m_handing;
    // Indexes below this count stay valid, as nothing is erased while m_handing is above zero.
    const size_t followers = m_entries.size();
    for (size_t i = 0; i < followers; ++i) {
        const Entry &entry = m_entries[i];
        if (!entry.follower || (!entry.everyChange && entry.characteristic != characteristic))
            continue;
        entry.handler(characteristic, value);
        if (destroyed) {
            // No member may be touched from here on; the outer call's flag is on the stack and
            // still there.
            if (outer)
                *outer = true;
            return;
        }
    }
    m_destroyed = outer;
    if (--m_handing == 0)
        dropForgotten();
}

void CharacteristicChanges::forget(QObject *follower)
{
    for (Entry &entry : m_entries) {
        if (entry.follower == follower) {
            entry.follower = nullptr;
            m_forgotten = true;
        }
    }
    if (m_handing == 0)
        dropForgotten();
}

void CharacteristicChanges::dropForgotten()
{
    if (!std::exchange(m_forgotten, false))
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry &entry) { return !entry.follower; }),
                    m_entries.end());
}
