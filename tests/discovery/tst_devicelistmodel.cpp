/*
 * Tests a list model of devices by feeding it through the signals of a discovery back end that is
 * not started, then reading its rows, its signals and the log. Fixture ties the parts together:
 * announce() reports arrivals and flushes queued calls, and sortWith() installs a script
 * comparator that counts its own calls. A change to a device already found is sorted and filtered
 * again only when queued calls are delivered, so a test calls deliver() between the change and its
 * checks. The checks cover which devices are listed and in what order, how narrowly changes are
 * published to views, and how many comparisons they cost.
 */
#include "devicediscoveryagentwindows.h"
#include "devicelistmodel.h"
#include "logcapture.h"

#include <QQmlEngine>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A device with no port behind it, whose setters emit even when the value stays the same. It has
// no Q_OBJECT, so scripts reach its name and connected state through the properties Device
// declares.
class FakeDevice : public Device
{
public:
    // The cast gives the null a type, which selects the constructor taking a QIODevice. Without a
    // parent, the device belongs to whoever takes it over.
    FakeDevice(const QString &name, DeviceType type, QObject *parent = nullptr)
        : Device(static_cast<QIODevice *>(nullptr), parent)
    {
        // Both fields are inherited, so they cannot stand in the initialiser list and are set in
        // the body.
        m_name = name;
        m_deviceType = type;
    }

    QString name() const override { return m_name; }
    // Derived from the name but never equal to it, so a test can tell the address role from the
    // name role: LE1 gives "at LE1".
    QString address() const override { return QStringLiteral("at ") + m_name; }
    bool connected() const override { return m_connected; }
    void setConnected(bool connected) override
    {
        m_connected = connected;
        emit connectedChanged();
    }

    // Changes the name after discovery. The model hears of it through nameChanged, but the row
    // takes its new place only after deliver().
    void rename(const QString &name)
    {
        m_name = name;
        emit nameChanged();
    }

private:
    bool m_connected = false;
};

// A kind with a property of its own, which the base class knows nothing of.
class RadioDevice : public FakeDevice
{
    Q_OBJECT
    Q_PROPERTY(int rssi READ rssi NOTIFY rssiChanged)

public:
    using FakeDevice::FakeDevice;

    int rssi() const { return m_rssi; }
    // Emits the property's notify signal. The re-sort tests depend on the model noticing it even
    // though Device does not declare it.
    void setRssi(int rssi)
    {
        m_rssi = rssi;
        emit rssiChanged();
    }

signals:
    void rssiChanged();

private:
    int m_rssi = 0;
};

constexpr auto Serial = Device::DeviceType::DeviceTypeSerialPort;
constexpr auto Classic = Device::DeviceType::DeviceTypeBluetooth;
constexpr auto LowEnergy = Device::DeviceType::DeviceTypeBluetoothLE;

// Arrivals and removals queued from the discovery thread reach the model when posted events are
// delivered; those reported from this thread arrive at once.
void deliver()
{
    // The MetaCall filter delivers queued calls to every receiver in this thread but leaves
    // deferred deletions pending. A test that wants a deleteLater() carried out must send
    // DeferredDelete itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Comparator calls of the binary insertion while the order holds: two searches per arrival.
int insertionBound(int arrivals)
{
    int bound = 0;
    // k counts the newcomer too. Three arrivals give 2 + 4 + 4 = 10 calls, and 300 give 4396;
    // sorting the whole list anew at each arrival would go far beyond that.
    for (int k = 1; k <= arrivals; ++k)
        bound += 2 * int(std::ceil(std::log2(k + 1.0)));
    return bound;
}

// Reads the names through data(), as a view does, rather than through get(), which may pass
// ownership to the engine. A row without valid data adds an empty string instead of being skipped,
// so it still shows up in a comparison.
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
    // Members are destroyed in reverse order: first the back end, then the engine, and last this
    // object with the devices parented to it. Devices made by device() therefore outlive both the
    // list and the scripts that use them.
    QObject owner;
    QQmlEngine engine;
    DeviceDiscoveryAgentWindows backEnd;
    // Taken from backEnd, so it must stay declared after it: members are initialised in order of
    // declaration.
    DeviceListModel *model = backEnd.devices();

    FakeDevice *device(const QString &name, Device::DeviceType type = Serial)
    {
        return new FakeDevice(name, type, &owner);
    }

    // Emits for the whole batch before flushing once, so work the model queues during the batch is
    // handled together at the end. A null entry is passed on unchanged.
    void announce(const QList<Device *> &devices)
    {
        for (Device *device : devices)
            emit backEnd.deviceDiscovered(device);
        deliver();
    }

    // Sorts with `compare`, a script function that sees the model as `model` and counts its
    // calls in `calls`.
    void sortWith(const QString &compare)
    {
        // Must come before newQObject(), which otherwise hands a wrapped object to the garbage
        // collector. The model belongs to C++ and must not be deleted by a script engine.
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        engine.globalObject().setProperty("model", engine.newQObject(model));
        // The counter must exist before the first comparison, because incrementing an undeclared
        // global throws in script. Each new comparator starts again from 0.
        engine.globalObject().setProperty("calls", 0);
        backEnd.setEngine(&engine);
        // A static setting, not one of this back end, so it has to be pointed at the current
        // fixture's engine each time.
        DeviceDiscoveryAgentInterface::setComparisonEngine(&engine);
        // The outer parentheses make the text an expression, so evaluate() returns the function
        // itself. A syntax error comes back as an error value instead, which is not callable and
        // whose text becomes the failure message.
        const QJSValue function = engine.evaluate("(function (a, b) { ++calls; " + compare + " })");
        QVERIFY2(function.isCallable(), qPrintable(function.toString()));
        backEnd.setSortCompare(function);
    }

    // Counts comparisons since the last sortWith(), or since a test set the global back to 0.
    int calls() { return engine.globalObject().property("calls").toInt(); }
};

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test: it
// fills a table, and the slot of the same name without the suffix runs once per row of it.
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
    void filteredArrivalChangesNoRow();
    void nullArrivalIgnored();
    void roles();
    void staleIndexWarns();
    void destroyedDeviceNeverUsed();
    void handedOutDeviceKeptWhileModelLives();
    void engineDestroyedWhileListed();
    void arrivalsKeepEveryDevice_data();
    void arrivalsKeepEveryDevice();
    void listChangedWhileComparing_data();
    void listChangedWhileComparing();
    void sortedAgainAfterPropertyChange_data();
    void sortedAgainAfterPropertyChange();
    void burstOfChangesSortsOnce();
    void changesOffTheListIgnored();
    void changesPublishedByRows();
    void countChangedOnEveryCountChange();
    void filterAssignedAppliesToFoundDevices();
    void propertyChangeFiltersAgain();
    void rolesFollowTheDevice();
    void largeSortKeepsPersistentIndexes();
};

void tst_DeviceListModel::withoutBackEnd()
{
    // With no back end to ask, the model must still answer as an empty list.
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
    // Valid rows run from 0 to count() - 1, so with two devices the nearest invalid ones are -1
    // and 2, and both give null.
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
    // Three rows leave with a single signal, so a binding on the count is evaluated once.
    QCOMPARE(countChanged.count(), 1);
}

void tst_DeviceListModel::removeByType()
{
    Fixture f;
    f.announce({f.device("BT", Classic), f.device("COM1"), f.device("COM2"), f.device("COM3"),
                f.device("LE", LowEnergy)});

    QSignalSpy countChanged(f.model, &DeviceListModel::countChanged);
    // The serial ports lie together in rows 1 to 3. Their removal must be signalled once, and the
    // neighbours on both sides must stay in order.
    f.model->remove(Serial);
    QCOMPARE(namesOf(f.model), QStringList({"BT", "LE"}));
    QCOMPARE(countChanged.count(), 1);
}

void tst_DeviceListModel::removeByName()
{
    Fixture f;
    f.announce({f.device("COM4"), f.device("COM4"), f.device("COM1"), f.device("COM4", Classic),
                f.device("COM40"), f.device("com4")});

    // The match is on the exact name, whatever the type: both serial COM4 entries and the
    // Bluetooth one go, while COM40 and the lower-case com4 stay.
    f.model->remove(QStringLiteral("COM4"));
    QCOMPARE(namesOf(f.model), QStringList({"COM1", "COM40", "com4"}));
}

void tst_DeviceListModel::removeItemFromBackEnd()
{
    Fixture f;
    f.announce({f.device("COM2"), f.device("COM2", LowEnergy), f.device("COM3")});

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(f.model, &QAbstractItemModel::rowsRemoved);
    emit f.backEnd.removeItem(QStringLiteral("COM2"));
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"COM3"}));
    QCOMPARE(reset.count(), 0);
    // The two COM2 entries differ in type but share the name, in rows 0 and 1, so they must go as
    // one range. Arguments 1 and 2 of rowsRemoved are its first and last row.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(0).at(2).toInt(), 1);
}

void tst_DeviceListModel::filteredArrivalChangesNoRow()
{
    Fixture f;
    f.backEnd.setEngine(&f.engine);
    f.backEnd.setDeviceFilter(f.engine.evaluate("(function (device) { return false })"));

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy countChanged(f.model, &DeviceListModel::countChanged);
    f.announce({f.device("COM1")});
    QCOMPARE(f.model->count(), 0);
    QCOMPARE(reset.count(), 0);
    // A refused device must not be inserted and then taken out again: a count of 0 here rules that
    // out, which the final row count alone would not.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(countChanged.count(), 0);
}

void tst_DeviceListModel::nullArrivalIgnored()
{
    Fixture f;
    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    // The null travels through the same signal as a real device and must neither add a row nor
    // reset the model.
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
    // The type role gives the enumerator's plain number, here 2 for low energy.
    QCOMPARE(f.model->data(index, DeviceListModel::DeviceTypeRole), QVariant(2));
    QCOMPARE(f.model->data(index, DeviceListModel::ConnectedRole), QVariant(false));
    QVERIFY(!f.model->data(index, 999).isValid());

    // QML delegates bind to these names, so renaming one breaks them. The numbers start at
    // Qt::UserRole + 1, which is 257.
    const QHash<int, QByteArray> names {
            {257, "address"}, {258, "name"}, {259, "deviceType"}, {260, "connected"}};
    QCOMPARE(f.model->roleNames(), names);
    // The invalid index stands for the list itself: enabled, but not selectable as a row is.
    QCOMPARE(f.model->flags(QModelIndex()), Qt::ItemIsEnabled);
    QVERIFY(f.model->flags(index).testFlag(Qt::ItemIsSelectable));
}

void tst_DeviceListModel::staleIndexWarns()
{
    Fixture f;
    f.announce({f.device("COM1"), f.device("COM2")});
    // A plain QModelIndex is not adjusted when rows go, so after the removal it still says row 1
    // of a list that has only row 0.
    const QModelIndex last = f.model->index(1);
    f.model->remove(QStringLiteral("COM2"));

    // Created after the removal, so that the warning counted is the one from the data() call
    // below.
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
    // Deleting a device does not take its row away: the row still counts but yields no data and a
    // null device. The next arrival drops it, which is why two names and not three are listed at
    // the end.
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
    // It has no parent because the garbage collector does not delete an object that has one. The
    // QPointer turns null when the device dies, which the checks below rely on.
    QPointer<Device> device = new FakeDevice("COM1", Serial);
    {
        // The inner scope ends the back end and its model while the engine lives on, so the
        // device's fate can be seen before and after.
        DeviceDiscoveryAgentWindows backEnd;
        DeviceListModel *model = backEnd.devices();
        backEnd.setEngine(&engine);
        emit backEnd.clearList();
        emit backEnd.deviceDiscovered(device);
        deliver();

        for (int i = 0; i < 3; ++i)
            QCOMPARE(model->get(0), device.data());
        // get() passes a parentless device to the engine, so from here on only a reference held on
        // the script side keeps it from being collected.
        QCOMPARE(QQmlEngine::objectOwnership(device), QQmlEngine::JavaScriptOwnership);

        // Off the list the device is still held: QML may still use it.
        model->clear();
        engine.collectGarbage();
        // The engine deletes collected objects through deleteLater(). Without this call the next
        // check would pass even if the device had already been given up.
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
    // Allocated separately so it can die before the back end, which the fixture's own engine
    // cannot.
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

    // The comparator went with the engine, so these stay in arrival order, although the script
    // would have put COM1 first. The dead device's row is gone as well.
    f.announce({f.device("COM3"), f.device("COM1")});
    QCOMPARE(namesOf(f.model), QStringList({"COM3", "COM1"}));
    QCOMPARE(f.model->get(0)->name(), QStringLiteral("COM3"));
}

void tst_DeviceListModel::arrivalsKeepEveryDevice_data()
{
    QTest::addColumn<QString>("compare");
    QTest::addColumn<QString>("expected");

    // The second column selects the checks. "sorted" and "reversed" also test ties and the number
    // of calls, "sorted by name" tests names alone, "arrival" wants the order untouched, and "any"
    // tests only that no device is lost or doubled.
    QTest::newRow("less-than on names: sorted, ties in arrival order") << "return a.name < b.name"
                                                                       << "sorted";
    QTest::newRow("greater-than on names: reversed, ties in arrival order")
            << "return a.name > b.name"
            << "reversed";
    // This answers true both ways for equal names, so it is no strict order and the place of ties
    // is left unchecked.
    QTest::newRow("less-or-equal: sorted") << "return a.name <= b.name"
                                           << "sorted by name";
    QTest::newRow("numbers are not booleans: arrival order") << "return a.name < b.name ? -1 : 1"
                                                             << "arrival";
    QTest::newRow("throwing: arrival order") << "throw new Error('no')"
                                             << "arrival";
    QTest::newRow("always true: every device once") << "return true"
                                                    << "any";
    QTest::newRow("random answers: every device once") << "return Math.random() < 0.5"
                                                       << "any";
}

// Many arrivals, names with ties, under comparators good and bad: every device is listed once,
// in the order a stable sort of the arrivals gives when the comparator is sound.
void tst_DeviceListModel::arrivalsKeepEveryDevice()
{
    QFETCH(QString, compare);
    QFETCH(QString, expected);

    Fixture f;
    f.sortWith(compare);
    QList<Device *> arrivals;
    // A fixed seed gives the same names on each run. Drawing 300 names from 100 values guarantees
    // ties, and padding to three digits makes text order match number order.
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i)
        arrivals.append(
                f.device(QStringLiteral("D%1").arg(random.bounded(100), 3, 10, QChar('0'))));
    for (Device *device : qAsConst(arrivals)) {
        // Delivered one by one, so each device is placed into the list as it stands, which is the
        // case insertionBound() counts.
        emit f.backEnd.deviceDiscovered(device);
        deliver();
    }

    QList<Device *> listed;
    for (int row = 0; row < f.model->count(); ++row)
        listed.append(f.model->get(row));
    // Sorting both copies by pointer compares them as sets with repeats: a lost or doubled device
    // shows up whatever order the comparator produced.
    QList<Device *> sortedListed = listed;
    QList<Device *> sortedArrivals = arrivals;
    std::sort(sortedListed.begin(), sortedListed.end());
    std::sort(sortedArrivals.begin(), sortedArrivals.end());
    QCOMPARE(sortedListed, sortedArrivals);

    const auto byName = [](Device *a, Device *b) { return a->name() < b->name(); };
    QList<Device *> stable = arrivals;
    if (expected == "sorted" || expected == "reversed") {
        if (expected == "sorted")
            std::stable_sort(stable.begin(), stable.end(), byName);
        else
            std::stable_sort(stable.begin(), stable.end(),
                             [&byName](Device *a, Device *b) { return byName(b, a); });
        QCOMPARE(listed, stable);
        // Only the script adds to the counter; the C++ sorts above do not.
        QVERIFY2(f.calls() <= insertionBound(arrivals.size()),
                 qPrintable(QStringLiteral("%1 calls").arg(f.calls())));
    } else if (expected == "sorted by name") {
        QVERIFY(std::is_sorted(listed.cbegin(), listed.cend(), byName));
    } else if (expected == "arrival") {
        QCOMPARE(listed, arrivals);
    }
}

void tst_DeviceListModel::listChangedWhileComparing_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("the comparator clears the list") << "model.clear()";
    QTest::newRow("the comparator removes a device by name") << "model.remove('C')";
    QTest::newRow("the comparator removes every serial port") << "model.remove(1)";
}

// What a comparator does to the list while it compares gives way to the sort's result, as the
// full sort always did: the devices compared stay listed, once each, in order.
void tst_DeviceListModel::listChangedWhileComparing()
{
    QFETCH(QString, change);

    Fixture f;
    // Must be set before the first arrival, since reading an undeclared global would throw inside
    // the comparator.
    f.engine.globalObject().setProperty("changing", false);
    f.sortWith("if (changing) { changing = false; " + change + " } return a.name < b.name");
    f.announce({f.device("D"), f.device("B"), f.device("C")});
    QCOMPARE(namesOf(f.model), QStringList({"B", "C", "D"}));

    for (const QString &name : QStringList({"A", "E", "C2"})) {
        f.engine.globalObject().setProperty("changing", true);
        f.announce({f.device(name)});
        // The script clears the flag when it makes its change, so this proves the list really was
        // changed during a comparison and the result below was not reached without it.
        QVERIFY(!f.engine.globalObject().property("changing").toBool());
    }
    QCOMPARE(namesOf(f.model), QStringList({"A", "B", "C", "C2", "D", "E"}));

    // The devices listed again are still watched.
    static_cast<FakeDevice *>(f.model->get(0))->rename("F");
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"B", "C", "C2", "D", "E", "F"}));
}

void tst_DeviceListModel::sortedAgainAfterPropertyChange_data()
{
    QTest::addColumn<QString>("compare");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("name, a property of every device") << "return a.name < b.name"
                                                      << "name" << QStringList({"B", "C", "Z"});
    QTest::newRow("connected, written through the device")
            << "return a.connected !== b.connected ? a.connected : a.name < b.name"
            << "connected" << QStringList({"C", "A", "B"});
    QTest::newRow("rssi, a property only the kind declares")
            << "return a.rssi > b.rssi"
            << "rssi" << QStringList({"C", "A", "B"});
}

// The order follows the comparator's current answers once the turn's events are handled,
// without waiting for the next arrival.
void tst_DeviceListModel::sortedAgainAfterPropertyChange()
{
    QFETCH(QString, compare);
    QFETCH(QString, change);
    QFETCH(QStringList, listed);

    Fixture f;
    f.sortWith(compare);
    QList<RadioDevice *> devices;
    for (const QString &name : QStringList({"A", "B", "C"})) {
        devices.append(new RadioDevice(name, Serial, &f.owner));
        // The size is read after the append, so A, B and C get -60, -70 and -80, and a
        // strongest-first order matches the arrival order.
        devices.last()->setRssi(-50 - int(devices.size()) * 10);
    }
    f.announce({devices.at(0), devices.at(1), devices.at(2)});
    QCOMPARE(namesOf(f.model), QStringList({"A", "B", "C"}));

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy moves(f.model, &QAbstractItemModel::rowsMoved);
    // The device is chosen so that its change carries it across the whole list: A becomes Z and
    // goes last, while C connects or rises to -10 and goes first.
    RadioDevice *moved = devices.at(change == "name" ? 0 : 2);
    if (change == "name")
        moved->rename("Z");
    else if (change == "connected")
        moved->setConnected(true);
    else
        moved->setRssi(-10);
    deliver();
    // One device changed place: one row moved.
    QCOMPARE(moves.count(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(namesOf(f.model), listed);

    // Back where it was: sorted again.
    if (change == "name")
        moved->rename("A");
    else if (change == "connected")
        moved->setConnected(false);
    else
        moved->setRssi(-80);
    deliver();
    QCOMPARE(moves.count(), 2);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(namesOf(f.model), QStringList({"A", "B", "C"}));
}

// However many listed devices change in one turn of the event loop, the list is sorted once:
// no more comparator calls than one merge sort of the list takes, and each device that changed
// place moves once. A change that leaves the order as it is moves nothing, and neither does
// received data.
void tst_DeviceListModel::burstOfChangesSortsOnce()
{
    Fixture f;
    f.sortWith("return a.rssi > b.rssi");
    const int count = 200;
    QList<RadioDevice *> devices;
    QList<Device *> arrivals;
    for (int i = 0; i < count; ++i) {
        devices.append(new RadioDevice(QString::number(i), Serial, &f.owner));
        // Falling values make the arrival order already the sorted one, so later moves come from
        // the changes alone.
        devices.last()->setRssi(-i);
        arrivals.append(devices.last());
    }
    f.announce(arrivals);
    QCOMPARE(f.model->get(0), devices.first());

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy moves(f.model, &QAbstractItemModel::rowsMoved);
    f.engine.globalObject().setProperty("calls", 0);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < count; i += 4)
            devices.at(i)->setRssi(-count - i - round);
    }
    // 150 changes have been signalled, yet nothing is compared until the queued work runs.
    QCOMPARE(f.calls(), 0);
    deliver();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(moves.count(), count / 4);
    // For 200 devices this is 200 * 8 = 1600 calls; sorting once per change would far exceed it.
    const int oneSort = count * int(std::ceil(std::log2(count)));
    QVERIFY2(f.calls() <= oneSort,
             qPrintable(QStringLiteral("%1 calls, one sort takes at most %2")
                                .arg(f.calls())
                                .arg(oneSort)));
    for (int row = 1; row < count; ++row)
        QVERIFY(static_cast<RadioDevice *>(f.model->get(row - 1))->rssi()
                >= static_cast<RadioDevice *>(f.model->get(row))->rssi());

    // The next turn sorts again, once.
    devices.at(4)->setRssi(10);
    devices.at(8)->setRssi(11);
    deliver();
    QCOMPARE(moves.count(), count / 4 + 2);
    QCOMPARE(f.model->get(0), devices.at(8));
    QCOMPARE(f.model->get(1), devices.at(4));

    QSignalSpy countChanged(f.model, &DeviceListModel::countChanged);
    QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
    // Device 8 is already first and only rises, so the order holds and a single dataChanged for
    // row 0 is due. The two data signals on device 4 change no property and must add nothing.
    devices.at(8)->setRssi(12);
    emit devices.at(4)->readDataChanged();
    emit devices.at(4)->writeDataChanged();
    deliver();
    QCOMPARE(moves.count(), count / 4 + 2);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(countChanged.count(), 0);
    // The one that changed a property, in its row.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
}

// A device that left the list no longer costs a sort when it changes.
void tst_DeviceListModel::changesOffTheListIgnored()
{
    Fixture f;
    f.sortWith("return a.name < b.name");
    FakeDevice *leaving = f.device("B");
    FakeDevice *cleared = f.device("C");
    f.announce({f.device("A"), leaving, cleared});
    // The two devices leave by different paths, one through the model and one through the back
    // end; both must end the watching.
    f.model->remove(QStringLiteral("B"));
    emit f.backEnd.removeItem(QStringLiteral("C"));
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"A"}));
    f.announce({f.device("D"), f.device("E")});
    f.model->clear();
    f.announce({f.device("F"), f.device("G")});

    // Two devices, F and G, are listed by now, so a sort would have to call the comparator. That
    // makes zero calls proof that no sort took place.
    f.engine.globalObject().setProperty("calls", 0);
    leaving->rename("Z");
    cleared->rename("Y");
    deliver();
    QCOMPARE(f.calls(), 0);
    QCOMPARE(namesOf(f.model), QStringList({"F", "G"}));
}

// What views see: an arrival is one inserted row at its place, a removal the removed rows, a
// re-sort moved rows; only clear() resets.
void tst_DeviceListModel::changesPublishedByRows()
{
    Fixture f;
    f.sortWith("return a.name < b.name");
    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(f.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(f.model, &QAbstractItemModel::rowsMoved);
    FakeDevice *b = f.device("B");
    f.announce({f.device("D"), b, f.device("C")});
    QCOMPARE(inserted.count(), 3);
    // B goes before D at row 0, then C between them at row 1. Argument 1 is the first inserted
    // row.
    QCOMPARE(inserted.at(1).at(1).toInt(), 0);
    QCOMPARE(inserted.at(2).at(1).toInt(), 1);

    b->rename("E");
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"C", "D", "E"}));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 0);
    // Argument 4 of rowsMoved is the destination, counted before the row is taken out: moving row
    // 0 to the end of three rows gives 3, not 2.
    QCOMPARE(moved.at(0).at(4).toInt(), 3);

    emit f.backEnd.removeItem(QStringLiteral("D"));
    deliver();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(reset.count(), 0);

    f.model->clear();
    QCOMPARE(reset.count(), 1);
}

void tst_DeviceListModel::countChangedOnEveryCountChange()
{
    Fixture f;
    f.sortWith("return a.name < b.name");
    f.engine.globalObject().setProperty("wanted", "");
    f.backEnd.setDeviceFilter(
            f.engine.evaluate("(function (device) { return device.name.indexOf(wanted) >= 0 })"));
    QList<int> counts;
    // Reads the count inside the signal, so the list records what a listener would see at that
    // moment.
    connect(f.model, &DeviceListModel::countChanged, f.model,
            [&counts, &f] { counts.append(f.model->count()); });
    int last = 0;
    int changes = 0;
    // Compares the count between steps, not within them: a step that changed it must have
    // signalled at least once, and the last value signalled must be the current count.
    const auto check = [&](const char *step) {
        if (f.model->count() != last) {
            ++changes;
            last = f.model->count();
        }
        QVERIFY2(counts.size() >= changes, step);
        QVERIFY2(counts.isEmpty() || counts.last() == f.model->count(), step);
    };

    f.announce({f.device("A1"), f.device("B1"), f.device("A2")});
    check("arrivals");
    f.engine.globalObject().setProperty("wanted", "A");
    // The script's global carries no change signal, so the filter is assigned again to have it
    // applied with the new value.
    f.backEnd.setDeviceFilter(
            f.engine.evaluate("(function (device) { return device.name.indexOf(wanted) >= 0 })"));
    check("a filter that drops one");
    f.announce({f.device("B2")});
    check("an arrival the filter drops");
    f.backEnd.setDeviceFilter(QJSValue());
    check("no filter");
    emit f.backEnd.removeItem(QStringLiteral("B1"));
    deliver();
    check("removal by the back end");
    f.model->remove(Serial);
    check("removal by type");
    QCOMPARE(f.model->count(), 0);
    // Three arrivals give 1, 2, 3; the filter drops B1, giving 2; B2 is refused silently; lifting
    // the filter brings B1 and B2 back one at a time, giving 3 and 4; B1 leaves, giving 3; the
    // remaining three go together, giving 0.
    QCOMPARE(counts, QList<int>({1, 2, 3, 2, 3, 4, 3, 0}));
}

// Assigning a filter applies it to every device found so far, listed or not, in place and in
// order, without a new run.
void tst_DeviceListModel::filterAssignedAppliesToFoundDevices()
{
    Fixture f;
    f.sortWith("return a.name < b.name");
    f.backEnd.setDeviceFilter(f.engine.evaluate("(function (d) { return d.name[0] === 'A' })"));
    f.announce({f.device("B2"), f.device("A2"), f.device("B1"), f.device("A1")});
    QCOMPARE(namesOf(f.model), QStringList({"A1", "A2"}));

    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    // No deliver() follows: an assigned filter takes effect at once. A2 leaves and the hidden B1
    // appears, with A1 staying in place.
    f.backEnd.setDeviceFilter(f.engine.evaluate("(function (d) { return d.name[1] === '1' })"));
    QCOMPARE(namesOf(f.model), QStringList({"A1", "B1"}));
    f.backEnd.setDeviceFilter(QJSValue());
    QCOMPARE(namesOf(f.model), QStringList({"A1", "A2", "B1", "B2"}));
    // A plain boolean works as a filter too: false hides every device and true shows them all.
    // Even the emptied list is published by row removals, not a reset.
    f.backEnd.setDeviceFilter(QJSValue(false));
    QCOMPARE(f.model->count(), 0);
    QCOMPARE(reset.count(), 0);

    // What the list no longer holds does not come back.
    f.backEnd.setDeviceFilter(QJSValue(true));
    f.model->remove(QStringLiteral("A2"));
    emit f.backEnd.removeItem(QStringLiteral("B2"));
    deliver();
    f.backEnd.setDeviceFilter(f.engine.evaluate("(function (d) { return d.name !== 'A1' })"));
    QCOMPARE(namesOf(f.model), QStringList({"B1"}));
    f.model->clear();
    // A filter that passes everything brings nothing back, since clear() forgets hidden devices as
    // well as listed ones.
    f.backEnd.setDeviceFilter(QJSValue(true));
    QCOMPARE(f.model->count(), 0);
}

// A found device that changes is filtered again: one that now passes appears in its place, one
// that now fails leaves.
void tst_DeviceListModel::propertyChangeFiltersAgain()
{
    Fixture f;
    f.sortWith("return a.name < b.name");
    f.backEnd.setDeviceFilter(f.engine.evaluate("(function (d) { return !d.connected })"));
    FakeDevice *b = f.device("B");
    FakeDevice *d = f.device("D");
    f.announce({f.device("A"), b, f.device("C"), d});
    d->setConnected(true);
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"A", "B", "C"}));

    // Three changes in one turn. D is hidden while it changes, so it must still be watched; it
    // returns as AA, sorted between A and C, as B drops out.
    b->setConnected(true);
    d->setConnected(false);
    d->rename("AA");
    deliver();
    QCOMPARE(namesOf(f.model), QStringList({"A", "AA", "C"}));
}

// The rows follow their devices' properties: connected among them.
void tst_DeviceListModel::rolesFollowTheDevice()
{
    Fixture f;
    FakeDevice *device = f.device("COM1");
    f.announce({f.device("COM0"), device});
    QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
    device->setConnected(true);
    deliver();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(f.model->data(f.model->index(1), DeviceListModel::ConnectedRole), QVariant(true));
}

// A new order that moves many rows comes as one layout change; persistent indexes follow
// their devices.
void tst_DeviceListModel::largeSortKeepsPersistentIndexes()
{
    Fixture f;
    f.sortWith("return a.name < b.name");
    QList<Device *> arrivals;
    for (int i = 0; i < 300; ++i)
        arrivals.append(f.device(QStringLiteral("D%1").arg(i, 3, 10, QChar('0'))));
    f.announce(arrivals);
    const QPersistentModelIndex tenth(f.model->index(10));
    QCOMPARE(f.model->get(10), arrivals.at(10));

    // QSignalSpy can record arguments only of types known to the meta-object system, so these must
    // be registered before the spy on layoutChanged is made.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    // Made before the comparator is swapped, so the single layout change covers both the new order
    // and the arrival of E.
    QSignalSpy layout(f.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    f.sortWith("return a.name > b.name");
    f.announce({f.device("E")});
    QCOMPARE(layout.count(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(f.model->get(0)->name(), QStringLiteral("E"));
    QCOMPARE(f.model->get(tenth.row()), arrivals.at(10));
    // E sorts above every D name and takes row 0, then D299 takes row 1 and so on down, which puts
    // D010 at 1 + (299 - 10) = 290.
    QCOMPARE(tenth.row(), 300 - 10);
}

// Provides a main with a QCoreApplication, which posted events need, and without a GUI.
QTEST_GUILESS_MAIN(tst_DeviceListModel)
#include "tst_devicelistmodel.moc"
