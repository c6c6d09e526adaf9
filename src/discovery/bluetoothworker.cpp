#include "bluetoothworker.h"

#include "paireddevicesearch.h"

#include <QEventLoop>
#include <QTimer>

BluetoothWorker::BluetoothWorker(QObject *parent) : QObject(parent)
{
    // Under both names, so that found() can be queued wherever the worker is used.
    qRegisterMetaType<BLUETOOTH_DEVICE_INFO>("BLUETOOTH_DEVICE_INFO");
    qRegisterMetaType<BLUETOOTH_DEVICE_INFO>("BLUETOOTH_DEVICE_INFO_STRUCT");
}

int BluetoothWorker::interval() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_interval;
}

void BluetoothWorker::setInterval(int interval)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_interval = interval;
}

void BluetoothWorker::resume()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_stopRequested = false;
}

void BluetoothWorker::startWorker()
{
    while (!stopRequested()) {
        scanBtDevices();
        // A pass that ended after the stop, perhaps after the application object, has no pause
        // to make.
        if (stopRequested())
            return;
        // Ends at once when the thread is told to quit.
        QEventLoop wait;
        QTimer::singleShot(interval(), &wait, SLOT(quit()));
        wait.exec();
    }
}

void BluetoothWorker::stop()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_stopRequested = true;
}

void BluetoothWorker::scanBtDevices()
{
    PairedDeviceSearch search;
    BLUETOOTH_DEVICE_INFO deviceInfo;
    if (search.findFirst(&deviceInfo)) {
        emit clear();
        do {
            emit found(deviceInfo, deviceInfo.name());
        } while (search.findNext(&deviceInfo));
        search.close();
        emit doneScan();
        return;
    }
    emit errorChanged(search.errorString().trimmed());
    // A search that matched nothing begins a pass without ending it; other failures end one
    // without beginning it.
    if (search.error() == PairedDeviceSearch::NoMoreItems)
        emit clear();
    else
        emit doneScan();
}

bool BluetoothWorker::stopRequested() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_stopRequested;
}
