#include "devicediscoveryagentwindows.h"
#include "devicelistmodel.h"
#include "logcapture.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

class FakeDevice : public Device
{
public:
    FakeDevice(const QString &name, DeviceType type, QObject *parent = nullptr)
        : Device(static_cast<QIODevice *>(nullptr), parent)
    {
        m_name = name;
        m_deviceType = type;
    }

    QString name() const override { return m_name; }
    QString address() const override { return QStringLiteral("at ") + m_name; }
};

constexpr auto Serial = Device::DeviceType::DeviceTypeSerialPort;
constexpr auto Classic = Device::DeviceType::DeviceTypeBluetooth;
constexpr auto LowEnergy = Device::DeviceType::DeviceTypeBluetoothLE;

// Arrivals and removals queued from the discovery thread reach the model when posted events are
// delivered; those reported from this thread arrive at once.
void deliver()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QStringList namesOf(DeviceListModel *model)
{
    QStringList names;
    for (int row = 0; row < model->count(); ++row)
        names.append(model->data(model->index(row), DeviceListModel::NameRole).toString());
    return names;
}

// A model fed by a back end that is never started; devices owned by `owner` unless a test
// makes its own parentless ones.
struct Fixture
{
    QObject owner;
    QQmlEngine engine;
    DeviceDiscoveryAgentWindows backEnd;
    DeviceListModel *model = backEnd.devices();

    FakeDevice *device(const QString &name, Device::DeviceType type = Serial)
    {
        return new FakeDevice(name, type, &owner);
    }

    void announce(const QList<Device *> &devices)
    {
        for (Device *device : devices)
            emit backEnd.deviceDiscovered(device);
        deliver();
    }
};

} // namespace

class tst_DeviceListModel : public QObject
{
    Q_OBJECT

private slots:
    void withoutBackEnd();
    void getOutOfRange();
    void clear();
    void removeByType();
    void removeByName();
    void removeItemFromBackEnd();
    void arrivalResetsEvenWhenFiltered();
    void nullArrivalIgnored();
    void roles();
    void staleIndexWarns();
    void destroyedDeviceNeverUsed();
    void handedOutDeviceKeptWhileModelLives();
    void engineDestroyedWhileListed();
};

void tst_DeviceListModel::withoutBackEnd()
{
    DeviceListModel model(nullptr, nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.get(0), nullptr);
    QVERIFY(!model.data(model.index(0), DeviceListModel::NameRole).isValid());
}

void tst_DeviceListModel::getOutOfRange()
{
    Fixture f;
    Device *first = f.device("COM1");
    Device *second = f.device("COM2");
    f.announce({first, second});

    QCOMPARE(f.model->get(-1), nullptr);
    QCOMPARE(f.model->get(f.model->count()), nullptr);
    QCOMPARE(f.model->get(0), first);
    QCOMPARE(f.model->get(1), second);
}

void tst_DeviceListModel::clear()
{
    Fixture f;
    f.announce({f.device("COM1"), f.device("COM2"), f.device("COM3")});
    QCOMPARE(f.model->count(), 3);

    QSignalSpy countChanged(f.model, &DeviceListModel::countChanged);
    f.model->clear();
    QCOMPARE(f.model->count(), 0);
    QCOMPARE(countChanged.count(), 1);
}

void tst_DeviceListModel::removeByType()
{
    Fixture f;
    f.announce({f.device("BT", Classic), f.device("COM1"), f.device("COM2"), f.device("COM3"),
                f.device("LE", LowEnergy)});

    QSignalSpy countChanged(f.model, &DeviceListModel::countChanged);
    f.model->remove(Serial);
    QCOMPARE(namesOf(f.model), QStringList({"BT", "LE"}));
    QCOMPARE(countChanged.count(), 1);
}

void tst_DeviceListModel::removeByName()
{
    Fixture f;
    f.announce({f.device("COM4"), f.device("COM4"), f.device("COM1"), f.device("COM4", Classic),
                f.device("COM40"), f.device("com4")});

    f.model->remove(QStringLiteral("COM4"));
    QCOMPARE(namesOf(f.model), QStringList({"COM1", "COM40", "com4"}));
}

void tst_DeviceListModel::removeItemFromBackEnd()
{
    Fixture f;
    f.announce({f.device("COM2"), f.device("COM2", LowEnergy), f.device("COM3")});

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    emit f.backEnd.removeItem(QStringLiteral("COM2"));
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"COM3"}));
    QCOMPARE(reset.count(), 1);
}

void tst_DeviceListModel::arrivalResetsEvenWhenFiltered()
{
    Fixture f;
    f.backEnd.setEngine(&f.engine);
    f.backEnd.setDeviceFilter(f.engine.evaluate("(function (device) { return false })"));

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy countChanged(f.model, &DeviceListModel::countChanged);
    f.announce({f.device("COM1")});
    QCOMPARE(f.model->count(), 0);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(countChanged.count(), 2);
}

void tst_DeviceListModel::nullArrivalIgnored()
{
    Fixture f;
    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    f.announce({nullptr});
    QCOMPARE(f.model->count(), 0);
    QCOMPARE(reset.count(), 0);
}

void tst_DeviceListModel::roles()
{
    Fixture f;
    f.announce({f.device("LE1", LowEnergy)});
    const QModelIndex index = f.model->index(0);

    QCOMPARE(f.model->data(index, DeviceListModel::AddressRole), QVariant("at LE1"));
    QCOMPARE(f.model->data(index, DeviceListModel::NameRole), QVariant("LE1"));
    QCOMPARE(f.model->data(index, DeviceListModel::DeviceTypeRole), QVariant(2));
    QCOMPARE(f.model->data(index, DeviceListModel::ConnectedRole), QVariant(false));
    QVERIFY(!f.model->data(index, 999).isValid());

    const QHash<int, QByteArray> names {
            {257, "address"}, {258, "name"}, {259, "deviceType"}, {260, "connected"}};
    QCOMPARE(f.model->roleNames(), names);
    QCOMPARE(f.model->flags(QModelIndex()), Qt::ItemIsEnabled);
    QVERIFY(f.model->flags(index).testFlag(Qt::ItemIsSelectable));
}

void tst_DeviceListModel::staleIndexWarns()
{
    Fixture f;
    f.announce({f.device("COM1"), f.device("COM2")});
    const QModelIndex last = f.model->index(1);
    f.model->remove(QStringLiteral("COM2"));

    LogCapture log;
    QVERIFY(!f.model->data(last, DeviceListModel::NameRole).isValid());
    QCOMPARE(log.count(QtWarningMsg, "DeviceListModel: Index out of bound", "default"), 1);
}

void tst_DeviceListModel::destroyedDeviceNeverUsed()
{
    Fixture f;
    Device *doomed = f.device("COM1");
    f.announce({doomed, f.device("COM2")});
    delete doomed;

    LogCapture log;
    QCOMPARE(f.model->count(), 2);
    QVERIFY(!f.model->data(f.model->index(0), DeviceListModel::NameRole).isValid());
    QCOMPARE(log.count(QtWarningMsg, "DeviceListModel: not found", "default"), 1);
    QCOMPARE(f.model->get(0), nullptr);

    f.announce({f.device("COM3")});
    QCOMPARE(namesOf(f.model), QStringList({"COM2", "COM3"}));
}

void tst_DeviceListModel::handedOutDeviceKeptWhileModelLives()
{
    QQmlEngine engine;
    QPointer<Device> device = new FakeDevice("COM1", Serial);
    {
        DeviceDiscoveryAgentWindows backEnd;
        DeviceListModel *model = backEnd.devices();
        backEnd.setEngine(&engine);
        emit backEnd.clearList();
        emit backEnd.deviceDiscovered(device);
        deliver();

        for (int i = 0; i < 3; ++i)
            QCOMPARE(model->get(0), device.data());
        QCOMPARE(QQmlEngine::objectOwnership(device), QQmlEngine::JavaScriptOwnership);

        // Off the list the device is still held: QML may still use it.
        model->clear();
        engine.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(device);
    }
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!device);
}

void tst_DeviceListModel::engineDestroyedWhileListed()
{
    Fixture f;
    auto *engine = new QQmlEngine;
    f.backEnd.setEngine(engine);
    emit f.backEnd.clearList();
    DeviceDiscoveryAgentInterface::setComparisonEngine(engine);
    f.backEnd.setSortCompare(engine->evaluate("(function (a, b) { return a.name < b.name })"));
    QPointer<Device> device = new FakeDevice("COM2", Serial);
    f.announce({device});
    QCOMPARE(f.model->get(0), device.data());

    // The engine owned the device's wrapper and takes the device with it.
    delete engine;
    QVERIFY(!device);
    QCOMPARE(f.model->get(0), nullptr);

    f.announce({f.device("COM3"), f.device("COM1")});
    QCOMPARE(namesOf(f.model), QStringList({"COM3", "COM1"}));
    QCOMPARE(f.model->get(0)->name(), QStringLiteral("COM3"));
}

QTEST_GUILESS_MAIN(tst_DeviceListModel)
#include "tst_devicelistmodel.moc"
