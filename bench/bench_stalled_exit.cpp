// Classic links and discovery against a BlueZ stalled with SIGSTOP: when each of three devices
// connecting at once gets its error, and how long the application object takes to go with one
// more link asked for and six discovery agents created and destroyed, all while BlueZ is stalled.

#include "devicediscoveryagent.h"
#include "fakebluez.h"
#include "serialbluetoothdevice.h"
#include "serialbluetoothdevicewindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<SerialBluetoothDevice> classicDevice(quint64 address)
{
    BLUETOOTH_DEVICE_INFO info;
    info.Address = address;
    info.fAuthenticated = true;
    info.setName(QStringLiteral("GPS"));
    return std::make_unique<SerialBluetoothDevice>(
            new SerialBluetoothDeviceWindows(info, QStringLiteral("GPS")));
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Left to the end of the process: its daemons outlive the application object.
    auto *bed = new FakeBluez;
    QElapsedTimer exitClock;
    {
        QCoreApplication app(argc, argv);
        if (!bed->start())
            return 1;
        const QString adapter = bed->addAdapter();
        const quint64 first = Q_UINT64_C(0x001A7DDA7110);
        for (quint64 address = first; address < first + 4; ++address) {
            bed->addDevice(adapter,
                           {{"Address", QStringLiteral("00:1A:7D:DA:71:1%1").arg(address - first)},
                            {"Paired", true},
                            {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
        }
        // The profile registered while BlueZ answers, as in an application that linked before.
        {
            const auto device = classicDevice(first);
            QSignalSpy connected(device.get(), &Device::connectedChanged);
            device->setConnected(true);
            connected.wait(10000);
        }
        const pid_t bluez = pid_t(bed->bluezProcessId());
        ::kill(bluez, SIGSTOP);

        std::vector<std::unique_ptr<SerialBluetoothDevice>> devices;
        std::vector<qint64> answered(3, -1);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 3; ++i) {
            devices.push_back(classicDevice(first + 1 + quint64(i)));
            QObject::connect(devices.back().get(), &Device::errorChanged,
                             [&answered, &clock, i] { answered[size_t(i)] = clock.elapsed(); });
            devices.back()->setConnected(true);
        }
        QSignalSpy last(devices.back().get(), &Device::errorChanged);
        while (clock.elapsed() < 90000
               && std::any_of(answered.cbegin(), answered.cend(), [](qint64 t) { return t < 0; }))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        std::printf("three devices connecting with BlueZ stalled: errors after %lld, %lld, %lld ms\n",
                    answered[0], answered[1], answered[2]);
        devices.clear();

        // One more link asked for, and six agents made and destroyed, all while BlueZ is stalled.
        auto pending = classicDevice(first + 1);
        pending->setConnected(true);
        for (int i = 0; i < 6; ++i) {
            DeviceDiscoveryAgent agent;
            agent.setRefreshInterval(100);
            agent.start();
            QThread::msleep(300);
            std::printf("agent %d made and destroyed\n", i + 1);
        }
        pending.reset();
        exitClock.start();
    }
    std::printf("application object gone %lld ms after the last agent\n", exitClock.elapsed());
    return 0;
}
