/*
 * Puts one characteristic of a Qt Low Energy service within reach of scripts, passing requests out
 * and reports back. read(), write() and the two switches check their preconditions, then queue the
 * request with GattRequests, or with BatteryLevel for reads where Qt's own values do not hold.
 * Successful results arrive separately, through the signals wired in connectSignals(), and end in
 * updateValue(), which sets m_value. Failures come back through a callback into fail(). The
 * service can end or be destroyed while this object lives on, so m_service is tested before
 * requests go out.
 */
#include "bluetoothlecharacteristic.h"

#include "batterylevel.h"
#include "characteristicchanges.h"
#include "debugtext_p.h"
#include "descriptorlistmodel.h"
#include "gattrequests.h"
#include "scriptbytes_p.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QQmlEngine>

namespace {

// The category of qDebug(), for lines formatted only when it is on.
const QLoggingCategory &uncategorised()
{
    return *QLoggingCategory::defaultCategory();
}

// The order in which properties() names the flags, whatever their bit order.
const struct
{
    // canRequest() also looks up its error text here and uses the result without testing for the
    // end of the table, so a property passed to it needs an entry.
    QLowEnergyCharacteristic::PropertyType flag;
    const char *text;
} PropertyTexts[] = {
        {QLowEnergyCharacteristic::Broadcasting, "Broadcasting"},
        {QLowEnergyCharacteristic::Indicate, "Indicate"},
        {QLowEnergyCharacteristic::Notify, "Notify"},
        {QLowEnergyCharacteristic::Read, "Read"},
        {QLowEnergyCharacteristic::Write, "Write"},
        {QLowEnergyCharacteristic::WriteNoResponse, "WriteNoResponse"},
        {QLowEnergyCharacteristic::WriteSigned, "WriteSigned"},
};

} // namespace

BluetoothLECharacteristic::BluetoothLECharacteristic(QObject *parent) : QObject(parent) { }

// m_hadService keeps whether a service was given at all. The QPointer turns null when the service
// is destroyed, and without this flag that would look the same as an object created by QML.
BluetoothLECharacteristic::BluetoothLECharacteristic(const QLowEnergyCharacteristic &characteristic,
                                                     QLowEnergyService *service, QObject *parent)
    : QObject(parent), m_characteristic(characteristic), m_service(service), m_hadService(service)
{
    // connectSignals() dereferences m_service, so a null service must not get there.
    if (service)
        connectSignals();
    descriptors();
}

QString BluetoothLECharacteristic::name() const
{
    // Empty once the service object is destroyed. A service that has merely become InvalidService
    // still exists, and the name stays readable.
    return serviceGone() ? QString() : m_characteristic.name();
}

QString BluetoothLECharacteristic::uuid() const
{
    return serviceGone() ? QString() : m_characteristic.uuid().toString();
}

bool BluetoothLECharacteristic::valid() const
{
    return !serviceGone() && m_characteristic.isValid();
}

// An invalid QVariant until the first read, write or change is reported, since the constructor
// takes no value from the characteristic. The last value stays readable after the service has
// gone.
QVariant BluetoothLECharacteristic::value() const
{
    return m_value;
}

QStringList BluetoothLECharacteristic::properties() const
{
    QStringList texts;
    if (serviceGone())
        return texts;
    const QLowEnergyCharacteristic::PropertyTypes flags = m_characteristic.properties();
    for (const auto &property : PropertyTexts) {
        // The output follows the table: a characteristic with Read and Notify set gives "Notify",
        // "Read".
        if (flags & property.flag)
            texts.append(QLatin1String(property.text));
    }
    return texts;
}

// Makes the list on the first call, which the constructor already does, and returns the same one
// afterwards. The list is a child of this object and is destroyed with it.
DescriptorListModel *BluetoothLECharacteristic::descriptors()
{
    if (!m_descriptors) {
        qRegisterMetaType<DescriptorListModel *>("DescriptorListModel*");
        m_descriptors = new DescriptorListModel(this);
        m_descriptors->setEngine(qmlEngine(this));
        if (m_service)
            m_descriptors->followWrites(m_service);
        m_descriptors->notifyChanges(this, &BluetoothLECharacteristic::descriptorsChanged);
    }
    return m_descriptors;
}

bool BluetoothLECharacteristic::enableNotify() const
{
    return m_enableNotify;
}

void BluetoothLECharacteristic::setEnableNotify(bool enable)
{
    setSwitch(&BluetoothLECharacteristic::m_enableNotify,
              &BluetoothLECharacteristic::enableNotifyChanged, QLowEnergyCharacteristic::Notify,
              enable);
}

bool BluetoothLECharacteristic::enableIndicate() const
{
    return m_enableIndicate;
}

void BluetoothLECharacteristic::setEnableIndicate(bool enable)
{
    setSwitch(&BluetoothLECharacteristic::m_enableIndicate,
              &BluetoothLECharacteristic::enableIndicateChanged,
              QLowEnergyCharacteristic::Indicate, enable);
}

QString BluetoothLECharacteristic::error() const
{
    return m_error;
}

const QLowEnergyCharacteristic &BluetoothLECharacteristic::characteristic() const
{
    return m_characteristic;
}

bool BluetoothLECharacteristic::serviceEnded() const
{
    // Wider than serviceGone(): it is also true while the service object exists in InvalidService,
    // and for an object that never had a service. BluetoothLEDevice asks this when a switch turns
    // off, to tell the end of a link from a wish of the application.
    return !m_service || m_service->state() == QLowEnergyService::InvalidService;
}

void BluetoothLECharacteristic::write(const QJSValue &data, WriteMode mode)
{
    // Any mode other than WriteWithoutResponse counts as a write with response, and the property
    // checked below follows the same choice.
    const bool withResponse = mode != WriteWithoutResponse;
    const QString operation
            = withResponse ? QStringLiteral("Write") : QStringLiteral("Write without response");
    // Checked before the data is converted, so on an ended service the error names the service
    // even if the data is unusable too.
    if (!canRequest(operation,
                    withResponse ? QLowEnergyCharacteristic::Write
                                 : QLowEnergyCharacteristic::WriteNoResponse))
        return;
    QByteArray bytes;
    if (!bytesFromScript(data, &bytes)) {
        fail(operation, notBytesReason());
        return;
    }
    GattRequests::of(m_service)->writeCharacteristic(
            m_characteristic, bytes,
            withResponse ? QLowEnergyService::WriteWithResponse
                         : QLowEnergyService::WriteWithoutResponse,
            this, [this, operation](const QString &error) { fail(operation, error); });
}

void BluetoothLECharacteristic::read()
{
    const QString operation = QStringLiteral("Read");
    if (!canRequest(operation, QLowEnergyCharacteristic::Read))
        return;
    const auto failed = [this, operation](const QString &error) { fail(operation, error); };
    // This must make the same choice as connectSignals(): a read sent through BatteryLevel is
    // answered by its characteristicRead(), not by the service's.
    if (BatteryLevel *battery = BatteryLevel::of(m_service)) {
        battery->read(m_characteristic, this, failed);
        return;
    }
    GattRequests::of(m_service)->readCharacteristic(
            m_characteristic, this, failed);
}

void BluetoothLECharacteristic::connectSignals()
{
    const auto read = [this](const QLowEnergyCharacteristic &characteristic,
                             const QByteArray &value) {
        updateValue("Characteristic read: ", characteristic, value);
    };
    if (BatteryLevel *battery = BatteryLevel::of(m_service))
        connect(battery, &BatteryLevel::characteristicRead, this, read);
    else
        connect(m_service, &QLowEnergyService::characteristicRead, this, read);
    CharacteristicChanges::of(m_service)->follow(
            this, m_characteristic,
            [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                updateValue("characteristicChanged: ", characteristic, value);
            });
    // A reported write counts as a new value as well: value becomes the bytes written, without
    // another read.
    connect(m_service, &QLowEnergyService::characteristicWritten, this,
            [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                updateValue("characteristicWritten: ", characteristic, value);
            });
    connect(m_service, &QLowEnergyService::descriptorWritten, this,
            &BluetoothLECharacteristic::logDescriptorWritten);
    connect(m_service, &QLowEnergyService::stateChanged, this,
            &BluetoothLECharacteristic::onServiceStateChanged);
}

// Notifications end with the service: the switches say so.
void BluetoothLECharacteristic::onServiceStateChanged(QLowEnergyService::ServiceState state)
{
    // The flags are cleared directly instead of through setSwitch(), which would try to write the
    // descriptor of a service that has ended. The state is already InvalidService when the signals
    // go out, so a handler that calls serviceEnded() gets true.
    if (state != QLowEnergyService::InvalidService)
        return;
    if (m_enableNotify) {
        m_enableNotify = false;
        emit enableNotifyChanged();
    }
    if (m_enableIndicate) {
        m_enableIndicate = false;
        emit enableIndicateChanged();
    }
}

// Every object of a service hears every read and write of the service: only the one it is for
// takes the value.
void BluetoothLECharacteristic::updateValue(const char *label,
                                            const QLowEnergyCharacteristic &characteristic,
                                            const QByteArray &value)
{
    if (characteristic != m_characteristic)
        return;
    // The text of qDebug() << Q_FUNC_INFO << label << uuid << " " << "value: " << value, made
    // without a debug stream, which would cost a notification more than the rest of its way.
    if (uncategorised().isDebugEnabled()) {
        const QMessageLogContext context(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE,
                                         QT_MESSAGELOG_FUNC, uncategorised().categoryName());
        // The spaces a debug stream would put between its items are spelled out: after the uuid
        // come one separator, the " " item and another separator, hence three spaces before
        // "value:".
        qt_message_output(QtDebugMsg, context,
                          QLatin1String(Q_FUNC_INFO) + QLatin1Char(' ') + QLatin1String(label)
                                  + QLatin1Char(' ') + characteristic.uuid().toString()
                                  + QLatin1String("   value:  ") + debugQuoted(value));
    }
    // There is no comparison with the old value: a peripheral that notifies the same bytes twice
    // causes two valueChanged() signals, so a script can count or time the notifications.
    setBytesForScript(&m_value, value);
    emit valueChanged();
}

void BluetoothLECharacteristic::logDescriptorWritten(const QLowEnergyDescriptor &descriptor,
                                                     const QByteArray &value)
{
    // The service reports the descriptors of all its characteristics. The logging test comes
    // first, which spares the search through the descriptors when nothing would be printed.
    if (!uncategorised().isDebugEnabled() || !m_characteristic.descriptors().contains(descriptor))
        return;
    qCDebug(uncategorised) << Q_FUNC_INFO << "Descriptor written... "
                           << qUtf8Printable(descriptor.name()) << " val:  " << value;
}

// A switch turns at once and writes the configuration if the characteristic has the property
// for it; one the peripheral refuses goes back to where it was. Without a configuration
// descriptor nothing happens.
void BluetoothLECharacteristic::setSwitch(bool BluetoothLECharacteristic::*flag,
                                          void (BluetoothLECharacteristic::*changed)(),
                                          QLowEnergyCharacteristic::PropertyType property,
                                          bool enable)
{
    // Unlike read() and write(), a switch that cannot be set here returns quietly, leaving the
    // flag and error as they were.
    if (!m_service || !m_characteristic.isValid())
        return;
    const QLowEnergyDescriptor configuration = m_characteristic.descriptor(
            QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!configuration.isValid())
        return;
    // Taken before the flag changes, because the failure callback needs it to turn the switch
    // back.
    const bool previous = this->*flag;
    this->*flag = enable;
    emit(this->*changed)();
    // The flag has been set and announced by now, and it stays so without a write or an error.
    if (!(m_characteristic.properties() & property))
        return;
    const bool notify = property == QLowEnergyCharacteristic::Notify;
    const QString operation = QStringLiteral("Switching %1 %2")
                                      .arg(notify ? QLatin1String("notifications")
                                                  : QLatin1String("indications"),
                                           enable ? QLatin1String("on") : QLatin1String("off"));
    // The configuration is a 16-bit value sent low byte first: 0x0001 for notifications goes out
    // as 01 00, 0x0002 for indications as 02 00, and off as 00 00.
    const QByteArray value = QByteArray::fromHex(!enable ? "0000" : notify ? "0100" : "0200");
    clearError();
    GattRequests::of(m_service)->writeDescriptor(
            configuration, value, this, [=](const QString &error) {
                fail(operation, error);
                // Turned back only if the switch still stands where this request put it and had
                // moved at all. Off to on and refused: previous is false, the flag is true, so it
                // returns to false. If it was turned off again meanwhile, the flag no longer
                // equals enable and the later choice holds. If it was already on, there is nothing
                // to undo.
                if (this->*flag != enable || previous == enable)
                    return;
                this->*flag = previous;
                emit(this->*changed)();
            });
}

// A characteristic made by a service whose device has been destroyed since.
bool BluetoothLECharacteristic::serviceGone() const
{
    return m_hadService && !m_service;
}

bool BluetoothLECharacteristic::canRequest(const QString &operation,
                                           QLowEnergyCharacteristic::PropertyType property)
{
    // Clearing first means that error, once set, belongs to the latest request and not to an
    // earlier one.
    clearError();
    if (serviceGone()) {
        fail(operation, QStringLiteral("the service is gone"));
        return false;
    }
    if (m_service && m_service->state() == QLowEnergyService::InvalidService) {
        fail(operation, GattRequests::ServiceEnded);
        return false;
    }
    // A destroyed service was handled above, so a null m_service here means that none was ever
    // given.
    if (!m_service || !m_characteristic.isValid()) {
        fail(operation, QStringLiteral("no characteristic"));
        return false;
    }
    if (!(m_characteristic.properties() & property)) {
        const auto text = std::find_if(std::begin(PropertyTexts), std::end(PropertyTexts),
                                       [property](const auto &entry) {
                                           return entry.flag == property;
                                       });
        fail(operation,
             QStringLiteral("the characteristic does not offer %1").arg(QLatin1String(text->text)));
        return false;
    }
    return true;
}

void BluetoothLECharacteristic::clearError()
{
    // Stays silent when there is no error, so a run of successful requests emits no
    // errorChanged().
    if (m_error.isEmpty())
        return;
    m_error.clear();
    emit errorChanged();
}

void BluetoothLECharacteristic::fail(const QString &operation, const QString &reason)
{
    // Both texts go into one arg() call, which leaves any %1 or %2 inside them alone. A refused
    // read gives, for example, "Read failed: the service is gone".
    m_error = QStringLiteral("%1 failed: %2").arg(operation, reason);
    emit errorChanged();
}
