#ifndef SOCKETPAIRPROVIDER_H
#define SOCKETPAIRPROVIDER_H

#include "rfcommlinkprovider.h"

#include <QSharedPointer>

#include <condition_variable>
#include <mutex>

class SerialBluetoothDeviceInterface;

// Plays the remote device of the classic link benchmarks: hands the link's end of a fresh socket
// pair to the run, non-blocking as bluetoothd's, and keeps the other end for the sender.
class SocketPairProvider : public RfcommLinkProvider
{
public:
    // A provider in place of BlueZ's for every link from now on.
    static QSharedPointer<SocketPairProvider> install();
    // A classic device for a SerialBluetoothDevice; its link comes from the installed provider.
    static SerialBluetoothDeviceInterface *newDevice();
    // Writes all of data to descriptor, blocking while the link does not read; false at an error.
    static bool writeAll(int descriptor, const char *data, qint64 size);

    void open(const std::shared_ptr<RfcommLinkRequest> &request) override;
    void release(const std::shared_ptr<RfcommLinkRequest> &request) override;

    // The remote end of the link made last, once it is made; the caller owns it.
    int takeRemote();

private:
    std::mutex m_mutex;
    std::condition_variable m_linked;
    int m_remote = -1;
};

#endif // SOCKETPAIRPROVIDER_H
