/*
 * Wraps one Qt low-energy service for QML and turns its discovered details into a list.
 * discoverDetails() starts Qt's discovery; once the service reports that it is done,
 * onServiceStateChanged() empties the list and fills it again with an object per characteristic,
 * each with its descriptors, and then passes the state on. The list is made on first demand by
 * characteristics(), so the code that needs it goes through that method.
 */
#include "bluetoothleservice.h"

#include "batterylevel.h"
#include "bluetoothlecharacteristic.h"
#include "bluetoothledescriptor.h"
#include "characteristiclistmodel.h"
#include "descriptorlistmodel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

BluetoothLEService::BluetoothLEService(QObject *parent) : QObject(parent) { }

BluetoothLEService::BluetoothLEService(QLowEnergyService *service, QObject *parent)
    : QObject(parent), m_service(service)
{
    // Queued connections copy their arguments, which takes types registered under the names that
    // the signals use.
    qRegisterMetaType<QLowEnergyCharacteristic>("QLowEnergyCharacteristic");
    qRegisterMetaType<QLowEnergyService::ServiceState>("QLowEnergyService::ServiceState");
    qRegisterMetaType<QLowEnergyDescriptor>("QLowEnergyDescriptor");
    qRegisterMetaType<CharacteristicListModel *>("CharacteristicListModel*");
    if (service) {
        connect(service, &QLowEnergyService::stateChanged, this,
                &BluetoothLEService::onServiceStateChanged);
    }
    // Builds the list now, so that it is connected to the service before any discovery starts from
    // here.
    characteristics();
}

// The service object is made for this wrapper alone, and a link that comes up again makes new
// ones: it goes with the wrapper, or with its device if that goes first.
BluetoothLEService::~BluetoothLEService()
{
    // The list has no parent to delete it. m_service reads null if the device took the service
    // first, and deleting null does nothing.
    delete m_characteristics;
    delete m_service;
}

CharacteristicListModel *BluetoothLEService::characteristics()
{
    if (!m_characteristics) {
        m_characteristics = new CharacteristicListModel(m_service, nullptr);
        m_characteristics->setEngine(m_engine);
        // The wrapper may be built on another thread, while QML uses the list on the
        // application's. Qt refuses to move an object that has a parent, hence the null one above.
        m_characteristics->moveToThread(QCoreApplication::instance()->thread());
        m_characteristics->notifyChanges(this, &BluetoothLEService::characteristicsChanged);
    }
    return m_characteristics;
}

QString BluetoothLEService::name() const
{
    return m_service ? m_service->serviceName() : QString();
}

QString BluetoothLEService::uuid() const
{
    return m_service ? m_service->serviceUuid().toString() : QString();
}

BluetoothLEService::ServiceState BluetoothLEService::serviceState() const
{
    return m_state;
}

QQmlEngine *BluetoothLEService::engine() const
{
    return m_engine;
}

void BluetoothLEService::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    characteristics()->setEngine(engine);
}

QLowEnergyService *BluetoothLEService::lowEnergyService() const
{
    return m_service;
}

void BluetoothLEService::discoverDetails()
{
    if (m_service)
        m_service->discoverDetails();
}

void BluetoothLEService::onServiceStateChanged(QLowEnergyService::ServiceState s)
{
    if (s == QLowEnergyService::ServiceState(DetailsDiscovered) && m_service) {
        qDebug() << Q_FUNC_INFO << "Service discovered.";
        CharacteristicListModel *list = characteristics();
        // Without this, a second discovery would list every characteristic twice.
        list->clear();
        const BatteryLevel *battery = BatteryLevel::of(m_service);
        const QList<QLowEnergyCharacteristic> found = m_service->characteristics();
        for (const QLowEnergyCharacteristic &characteristic : found) {
            auto *object = new BluetoothLECharacteristic(characteristic, m_service, nullptr);
            list->addCharacteristic(object,
                                    battery ? battery->value() : characteristic.value());
            const QList<QLowEnergyDescriptor> descriptors = characteristic.descriptors();
            for (const QLowEnergyDescriptor &descriptor : descriptors)
                object->descriptors()->addDescriptor(
                        new BluetoothLEDescriptor(descriptor, m_service, nullptr),
                        descriptor.value());
        }
    }
    // Set and announced after the list is filled, so that a handler of the signal finds the rows
    // in place.
    m_state = static_cast<ServiceState>(s);
    emit serviceStateChanged(m_state);
}
