/*
 * Supplies the inert defaults a device kind overrides: empty texts, ignored setters, a failing
 * write. Two process-wide statics serve records: fromJson() passes its text to the installed
 * reader, and recordEngine() walks the list that the engine constructor fills.
 */
#include "device.h"

#include <QIODevice>
#include <QJSEngine>
#include <QList>
#include <QPointer>

namespace {

// The Device singletons in the order they were handed out, one per engine; an engine destroys
// its own with itself.
QList<QPointer<Device>> &singletons()
{
    static QList<QPointer<Device>> instances;
    return instances;
}

Device::RecordReader recordReader = nullptr;

} // namespace

Device::Device(QJSEngine *engine) : QObject(engine)
{
    // Guarded pointers of destroyed singletons read null; dropping them here keeps the list from
    // growing with each engine that came and went.
    singletons().removeAll(nullptr);
    singletons().append(this);
}

Device *Device::newSingleton(QJSEngine *engine)
{
    return new Device(engine);
}

Device::Device(QIODevice *transport, QObject *parent) : QObject(parent), m_transport(transport) { }

Device::~Device()
{
    // Runs before QObject deletes its children, so a transport that is also a child leaves that
    // list first and is not deleted twice.
    delete m_transport;
}

QVariantMap Device::toJson()
{
    return {};
}

bool Device::connected() const
{
    return m_transport && m_transport->isOpen();
}

QString Device::error() const
{
    return m_error;
}

bool Device::writeInBinary() const
{
    return false;
}

void Device::setWriteInBinary(bool) { }

QString Device::name() const
{
    return {};
}

QString Device::address() const
{
    return {};
}

void Device::setConnected(bool) { }

QString Device::readData() const
{
    return {};
}

QString Device::writeData() const
{
    return {};
}

void Device::setWriteData(const QString &) { }

qint64 Device::write(const char *, qint64)
{
    return -1;
}

Device::DeviceType Device::deviceType() const
{
    return m_deviceType;
}

Device *Device::fromJson(QString json)
{
    // Null until a reader is installed.
    return recordReader ? recordReader(json) : nullptr;
}

void Device::setRecordReader(RecordReader reader)
{
    recordReader = reader;
}

QJSEngine *Device::recordEngine()
{
    const QList<QPointer<Device>> &instances = singletons();
    // Newest first: after engines A and B, with B's singleton destroyed, its null entry is skipped
    // and A is returned.
    for (auto instance = instances.crbegin(); instance != instances.crend(); ++instance) {
        if (auto *engine = *instance ? qobject_cast<QJSEngine *>((*instance)->parent()) : nullptr)
            return engine;
    }
    return nullptr;
}
