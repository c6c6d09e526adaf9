#include "devicefeed.h"

#include "device.h"
#include "devicerecord.h"
#include "serialdevice.h"
#include "serialportdevice.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>

const QString DeviceFeed::RecordParameter = QStringLiteral("corvina.record");
const QString DeviceFeed::KeepConnectedParameter = QStringLiteral("corvina.keepConnected");

namespace {

// The record as JSON text: given as the text (JSON.stringify(device.toJson())) or as the object
// toJson() returns, which reaches C++ as a map, or from QML as a script value.
QString recordText(QVariant value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (value.userType() == QMetaType::QString)
        return value.toString();
    if (value.userType() == QMetaType::QVariantMap)
        return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(value.toMap()))
                                         .toJson(QJsonDocument::Compact));
    return {};
}

} // namespace

DeviceFeed *DeviceFeed::fromParameters(const QVariantMap &parameters, QObject *parent)
{
    const QString record = recordText(parameters.value(RecordParameter));
    if (record.isEmpty()) {
        qWarning("DeviceFeed: no device: give its record, JSON.stringify(device.toJson()), as "
                 "the parameter corvina.record");
        return nullptr;
    }
    Device *device = DeviceRecord::build(record);
    if (!device) {
        qWarning("DeviceFeed: corvina.record is no device record: %s", qPrintable(record));
        return nullptr;
    }
    const bool keepConnected = parameters.value(KeepConnectedParameter, true).toBool();
    return new DeviceFeed(device, keepConnected, parent);
}

DeviceFeed::DeviceFeed(Device *device, bool keepConnected, QObject *parent)
    : QObject(parent), m_device(device), m_keepConnected(keepConnected)
{
    // A serial port has one device in the process, which the application may hold too.
    if (!qobject_cast<SerialPortDevice *>(device))
        device->setParent(this);
    m_nmea.setSource(QVariant::fromValue<QObject *>(device));
    connect(&m_nmea, &NmeaSource::receivedNmeaData, this, &DeviceFeed::sentence);
    connect(device, &Device::connectedChanged, this, &DeviceFeed::connectedChanged);
    connect(device, &Device::errorChanged, this, &DeviceFeed::deviceError);
}

DeviceFeed::~DeviceFeed()
{
    if (m_opened && m_device)
        m_device->setConnected(false);
}

QIODevice *DeviceFeed::pipe()
{
    return &m_pipe;
}

DeviceFeed::State DeviceFeed::state() const
{
    return m_state;
}

void DeviceFeed::open()
{
    if (!m_device) {
        setState(State::Unreached);
        return;
    }
    if (m_device->connected()) {
        if (m_state == State::Idle)
            setState(State::Up);
        return;
    }
    auto *serialDevice = qobject_cast<SerialDevice *>(m_device);
    // The device connects again by itself.
    if (m_opened && serialDevice && serialDevice->keepConnected())
        return;
    if (serialDevice)
        serialDevice->setKeepConnected(m_keepConnected);
    m_opened = true;
    // A connect that fails says so in the device's error, at once or later; so does every
    // attempt made here after one failed.
    m_state = State::Opening;
    m_device->setConnected(true);
    if (m_state == State::Opening && m_device->connected())
        setState(State::Up);
}

void DeviceFeed::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void DeviceFeed::connectedChanged()
{
    // Only a sentence shows that a link that ended is back: a Bluetooth device reads connected
    // while it is still connecting.
    if (m_state == State::Opening && m_device->connected())
        setState(State::Up);
    else if (m_state == State::Up && !m_device->connected())
        setState(m_sentenceSinceOpen ? State::Lost : State::Unreached);
}

void DeviceFeed::deviceError()
{
    if (m_state == State::Opening && !m_device->connected())
        setState(State::Unreached);
}

void DeviceFeed::sentence()
{
    // Kept only once a reader asked: before, nothing would take them from the pipe.
    if (m_state == State::Idle)
        return;
    m_sentenceSinceOpen = true;
    setState(State::Up);
    m_pipe.put(m_nmea.receivedSentence().toUtf8());
}
