#ifndef BLUETOOTHWORKER_H
#define BLUETOOTHWORKER_H

#include "bluetoothdeviceinfo.h"

#include <QObject>
#include <QString>

#include <mutex>

// Lists the paired classic Bluetooth devices again and again in a thread of its own, pausing
// between passes, until it is told to stop. Each pass is clear(), found() per device, doneScan(),
// or errorChanged() when the search fails.
class BluetoothWorker : public QObject
{
    Q_OBJECT

public:
    explicit BluetoothWorker(QObject *parent = nullptr);

    // The pause between two passes, in milliseconds; set before the loop starts.
    int interval() const;
    void setInterval(int interval);
    // Clears the stop request: called before the loop's thread starts, so that a stop that
    // comes while the thread is starting is never lost.
    void resume();

signals:
    void found(BLUETOOTH_DEVICE_INFO_STRUCT deviceInfo, QString name);
    void doneScan();
    void clear();
    void errorChanged(QString error);

public slots:
    void scanBtDevices();
    void stop();
    void startWorker();

private:
    bool stopRequested() const;

    int m_interval = 1000;
    bool m_stopRequested = false;
    // Guards the fields above. A std::mutex: ThreadSanitizer does not see the futex a QMutex of
    // an uninstrumented Qt waits on.
    mutable std::mutex m_mutex;
};

#endif // BLUETOOTHWORKER_H
