/*
 * Plays a Bluetooth link over a local socket pair: open() gives one end to the request and stores
 * the other under the mutex, where takeRemote() waits for it. install() comes before the links
 * that should use it. Only one remote end is held, so take it before the next link opens.
 */
#include "socketpairprovider.h"

#include "bluetoothdeviceinfo.h"
#include "rfcommlinkrequest.h"
#include "serialbluetoothdevicewindows.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

QSharedPointer<SocketPairProvider> SocketPairProvider::install()
{
    auto provider = QSharedPointer<SocketPairProvider>::create();
    RfcommLinkProvider::setInstance(provider);
    return provider;
}

SerialBluetoothDeviceInterface *SocketPairProvider::newDevice()
{
    BLUETOOTH_DEVICE_INFO info;
    info.Address = 0x001A7DDA7113;
    info.setName(QStringLiteral("Bench"));
    return new SerialBluetoothDeviceWindows(info, info.name());
}

bool SocketPairProvider::writeAll(int descriptor, const char *data, qint64 size)
{
    for (qint64 at = 0; at < size;) {
        // write() may take only part: after 600 of 1000 bytes, the next call offers the remaining
        // 400.
        const ssize_t count = ::write(descriptor, data + at, size_t(size - at));
        if (count <= 0)
            return false;
        at += count;
    }
    return true;
}

void SocketPairProvider::open(const std::shared_ptr<RfcommLinkRequest> &request)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return request->fail(QStringLiteral("socketpair failed"));
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    // A refused descriptor still belongs to this method, so both ends are closed and no waiter
    // wakes.
    if (!request->complete(ends[0])) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    std::lock_guard<std::mutex> locker(m_mutex);
    m_remote = ends[1];
    m_linked.notify_all();
}

void SocketPairProvider::release(const std::shared_ptr<RfcommLinkRequest> &) { }

int SocketPairProvider::takeRemote()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_linked.wait(locker, [this] { return m_remote >= 0; });
    const int remote = m_remote;
    m_remote = -1;
    return remote;
}
