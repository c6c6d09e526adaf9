/*
 * Compares each pass of listed port names with the devices announced so far and signals the
 * differences. New runs and listings go through one mailbox, so a new run takes effect exactly
 * between the listings it separates.
 */
#include "serialportannouncer.h"

#include "serialportdevice.h"

SerialPortAnnouncer::SerialPortAnnouncer(QObject *parent) : QObject(parent) { }

void SerialPortAnnouncer::startRun()
{
    m_passes.post({true, {}});
}

void SerialPortAnnouncer::portsListed(const QStringList &portNames)
{
    m_passes.post({false, portNames});
}

void SerialPortAnnouncer::announce()
{
    for (auto passes = m_passes.take(); !passes.empty(); passes = m_passes.take()) {
        for (const Pass &pass : passes)
            announcePass(pass);
    }
}

void SerialPortAnnouncer::announcePass(const Pass &pass)
{
    if (pass.newRun) {
        // Forgets the devices without deleting them or emitting removeItem.
        m_portDevices.clear();
        return;
    }

    // Known ports start as false and listed ones overwrite that with true: with COM3 and COM4
    // known and COM4 and COM5 listed, COM3 is removed, COM4 stays and COM5 is announced.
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
    m_seenPorts.clear();
}
