/*
 * Makes the battery level that BlueZ reports look like a characteristic of a Low Energy service.
 * Reads are queued and answered together once a percentage is known, or failed when the wait runs
 * out or the service becomes invalid. Changes of the percentage go out as signals, the first as a
 * level found and later ones only if notifications are switched on. A negative percentage means
 * that no level is known.
 */
#include "batterylevel.h"

#include "bluezbattery.h"
#include "gattrequests.h"

#include <QBluetoothUuid>
#include <QLowEnergyDescriptor>

#include <utility>

namespace {

// The level travels as a single byte, e.g. 80 percent as 0x50.
QByteArray levelByte(int percentage)
{
    return QByteArray(1, char(percentage));
}

} // namespace

const QString BatteryLevel::NoBattery = QStringLiteral("BlueZ shows no battery level for the "
                                                       "device (org.bluez.Battery1)");

// The service is the parent, so this object is deleted with it, and of() can find it among the
// service's direct children without a separate table.
BatteryLevel::BatteryLevel(QLowEnergyService *service, quint64 address)
    : QObject(service), m_service(service), m_battery(new BluezBattery(address, this))
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(WaitMilliseconds);
    connect(&m_wait, &QTimer::timeout, this, [this] { failReads(NoBattery); });
    connect(m_battery, &BluezBattery::percentageChanged, this,
            &BatteryLevel::onPercentageChanged);
    connect(service, &QLowEnergyService::stateChanged, this, &BatteryLevel::onStateChanged);
}

BatteryLevel *BatteryLevel::of(const QLowEnergyService *service)
{
    return service ? service->findChild<BatteryLevel *>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

QByteArray BatteryLevel::value() const
{
    const int percentage = m_battery->percentage();
    // An empty array means unknown; a flat battery still gives one byte, 00.
    return percentage < 0 ? QByteArray() : levelByte(percentage);
}

void BatteryLevel::read(const QLowEnergyCharacteristic &characteristic, QObject *requester,
                        const Failure &failed)
{
    // The read is queued in both cases. If two arrive before the event loop runs, the first queued
    // answer serves both and the second finds the list empty. A running wait is not restarted, so
    // a later read shares the deadline of the first.
    m_reads.push_back({characteristic, requester, failed});
    // Answered from the event loop, as a read over the air would be.
    if (m_battery->percentage() >= 0)
        QMetaObject::invokeMethod(this, &BatteryLevel::answerReads, Qt::QueuedConnection);
    else if (!m_wait.isActive())
        m_wait.start();
}

void BatteryLevel::onPercentageChanged(int percentage)
{
    if (percentage < 0)
        return;
    answerReads();
    // exchange() returns the old flag, so this is true only for the first known level. With 80 and
    // then 79, levelFound carries 80 and characteristicChanged carries 79 if the characteristic is
    // notifying.
    const bool first = !std::exchange(m_found, true);
    // Before the details are discovered, value() gives the level then.
    const QLowEnergyCharacteristic characteristic = level();
    if (!characteristic.isValid())
        return;
    if (first)
        emit levelFound(characteristic, levelByte(percentage));
    else if (notifying(characteristic))
        emit characteristicChanged(characteristic, levelByte(percentage));
}

QLowEnergyCharacteristic BatteryLevel::level() const
{
    return m_service->characteristic(QBluetoothUuid::CharacteristicType::BatteryLevel);
}

void BatteryLevel::onStateChanged(QLowEnergyService::ServiceState state)
{
    // Waiting reads are failed at once instead of being left to the timer.
    if (state == QLowEnergyService::InvalidService)
        failReads(GattRequests::ServiceEnded);
}

void BatteryLevel::answerReads()
{
    const int percentage = m_battery->percentage();
    if (percentage < 0)
        return;
    m_wait.stop();
    // The list is emptied before the signals go out, because a slot may call read() again, and
    // adding to the vector during the loop would invalidate its iterators.
    std::vector<Read> reads;
    reads.swap(m_reads);
    for (const Read &read : reads)
        emit characteristicRead(read.characteristic, levelByte(percentage));
}

void BatteryLevel::failReads(const QString &error)
{
    m_wait.stop();
    std::vector<Read> reads;
    reads.swap(m_reads);
    for (const Read &read : reads) {
        // The callback is skipped when there is no requester, but the read has left the list
        // either way.
        if (read.requester)
            read.failed(error);
    }
}

// Qt keeps the configuration that the switches write for its stand-in service.
bool BatteryLevel::notifying(const QLowEnergyCharacteristic &characteristic) const
{
    const QByteArray configuration =
            characteristic
                    .descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration)
                    .value();
    // The configuration is a little-endian 16-bit value: 01 00 switches on notifications and 02 00
    // indications. A missing descriptor gives an empty value and so false.
    return configuration == QByteArray::fromHex("0100")
            || configuration == QByteArray::fromHex("0200");
}
