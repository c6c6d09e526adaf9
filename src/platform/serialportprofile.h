#ifndef SERIALPORTPROFILE_H
#define SERIALPORTPROFILE_H

#include "rfcommlinkprovider.h"

#include <QSharedPointer>

#include <mutex>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

class SerialPortProfileService;

// Links through BlueZ's Profile API: one client org.bluez.Profile1 object for the Serial Port
// service per process, served by a thread of its own with its own event loop, so that a thread
// waiting for a link never stops the NewConnection that brings it. A link is asked for with
// Device1.ConnectProfile and arrives as the descriptor of NewConnection. The thread starts at the
// first request and ends with the application object, waited for at most ExitWaitMs.
class SerialPortProfile : public RfcommLinkProvider
{
public:
    static QString uuid() { return QStringLiteral("00001101-0000-1000-8000-00805f9b34fb"); }
    static QString objectPath() { return QStringLiteral("/org/corvina/devices/serialport"); }
    static constexpr unsigned long ExitWaitMs = 5000;

    static QSharedPointer<SerialPortProfile> instance();
    ~SerialPortProfile() override;

    void open(const std::shared_ptr<RfcommLinkRequest> &request) override;
    void release(const std::shared_ptr<RfcommLinkRequest> &request) override;

private:
    SerialPortProfile();
    SerialPortProfileService *service();
    static void stopService();

    // Guards the service thread and its object, which live until the application object ends.
    std::mutex m_mutex;
    QThread *m_thread = nullptr;
    SerialPortProfileService *m_service = nullptr;
};

#endif // SERIALPORTPROFILE_H
