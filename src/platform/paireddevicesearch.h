#ifndef PAIREDDEVICESEARCH_H
#define PAIREDDEVICESEARCH_H

#include "bluetoothdeviceinfo.h"

#include <QString>
#include <QVector>

// Lists the classic Bluetooth devices paired with this computer, as BlueZ knows them, one record
// at a time: findFirst() and then findNext() until it gives false. BlueZ keeps paired devices
// without a radio inquiry, so a search returns at once.
class PairedDeviceSearch
{
public:
    enum Error {
        NoError = 0,
        BluezMissing = 1,
        BusError = 2,
        NoAdapter = 3,
        AdapterPoweredOff = 4,
        // The search matched no device: no device is paired with a powered adapter.
        NoMoreItems = 259,
    };

    // Runs the search. True with the first device in *info; false with error() set otherwise.
    bool findFirst(BLUETOOTH_DEVICE_INFO *info);
    // True with the next device in *info; false when there is none.
    bool findNext(BLUETOOTH_DEVICE_INFO *info);
    void close();

    Error error() const { return m_error; }
    // A readable English sentence for error().
    QString errorString() const { return m_errorString; }

private:
    void fail(Error error, const QString &text);

    QVector<BLUETOOTH_DEVICE_INFO> m_found;
    int m_next = 0;
    Error m_error = NoError;
    QString m_errorString;
};

#endif // PAIREDDEVICESEARCH_H
