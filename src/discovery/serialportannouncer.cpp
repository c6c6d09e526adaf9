/*
 * Compares each pass of port names with the devices announced so far and signals the differences.
 * The discovery thread queues passes under the mutex, and announce() takes one per queued call.
 * Only m_passes is shared between threads; both maps are touched in announce() alone.
 */
#include "serialportannouncer.h"

#include "serialportdevice.h"

SerialPortAnnouncer::SerialPortAnnouncer(QObject *parent) : QObject(parent) { }

void SerialPortAnnouncer::startRun()
{
    hand({true, {}});
}

void SerialPortAnnouncer::portsListed(const QStringList &portNames)
{
    hand({false, portNames});
}

void SerialPortAnnouncer::hand(const Pass &pass)
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_passes.append(pass);
    }
    // One call per pass; queued even from this thread, so passes are announced in their order.
    QMetaObject::invokeMethod(this, "announce", Qt::QueuedConnection);
}

void SerialPortAnnouncer::announce()
{
    Pass pass;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_passes.isEmpty())
            return;
        pass = m_passes.takeFirst();
    }
    if (pass.newRun) {
        m_portDevices.clear();
        return;
    }

    // Known ports go in as false, then listed ones overwrite that with true: with A and B known
    // and B and C listed, A is removed and C announced.
    for (auto device = m_portDevices.cbegin(); device != m_portDevices.cend(); ++device)
        m_seenPorts.insert(device.key(), false);
    for (const QString &name : qAsConst(pass.portNames))
        m_seenPorts.insert(name, true);

    for (auto port = m_seenPorts.cbegin(); port != m_seenPorts.cend(); ++port) {
        const QString &name = port.key();
        if (!port.value()) {
            m_portDevices.remove(name);
            emit removeItem(name);
        } else if (!m_portDevices.value(name)) {
            Device *device = SerialPortDevice::forPort(name, 4800, nullptr);
            m_portDevices.insert(name, device);
            emit deviceDiscovered(device);
        }
    }
    // Left in place, a vanished port would be reported as removed again in the next pass.
    m_seenPorts.clear();
}
