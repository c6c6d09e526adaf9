// 10000 discovery arrivals, one by one, into a ListView bound to the list (offscreen, software
// scene graph), the view laid out after each arrival as the event loop would: the module's
// DeviceListModel fed by a back end, against a peer list model in C++ that places each arrival by
// binary search with the same script comparator and publishes it with beginInsertRows. Prints the
// delegates each side created and the wall-clock medians, then the medians of several rounds of
// the main thread's CPU time, where all of it runs, on the last line: on a loaded machine the wall
// clock also counts the time the thread waited for a core.

#include "devicediscoveryagentwindows.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Names are padded to five digits, enough for the highest index, 9999. A larger count needs the
// padding in Bench() checked too, because the sorted check compares strings.
constexpr int Arrivals = 10000;
// Odd, so the median is a measured round: 15 / 2 = 7 picks the eighth of the sorted values.
constexpr int Rounds = 15;

class BenchDevice : public Device
{
public:
    explicit BenchDevice(const QString &name) : Device(static_cast<QIODevice *>(nullptr), nullptr)
    {
        m_name = name;
        m_deviceType = DeviceType::DeviceTypeBluetoothLE;
    }

    QString name() const override { return m_name; }
    // Every device shares this address, so the row count check in run() passes only when the list
    // keeps devices with equal addresses apart.
    QString address() const override { return QStringLiteral("C0:FF:EE:00:00:00"); }
};

// The peer: what a developer writes with Qt alone.
class PeerModel : public QAbstractListModel
{
public:
    PeerModel(QQmlEngine *engine, const QJSValue &compare) : m_engine(engine), m_compare(compare)
    {
    }

    // Needs m_devices already in order, which holds because rows enter only here. With 00002,
    // 00005, 00009 listed and 00007 arriving, mid 1 gives lo = 2, mid 2 gives hi = 2, and the row
    // goes in at 2. A list of 9999 rows takes at most 14 comparator calls.
    void add(QObject *device)
    {
        const QJSValue arriving = m_engine->toScriptValue(device);
        int lo = 0;
        int hi = m_devices.size();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            // True means the arrival belongs before mid. A tie moves lo past mid, so equal names
            // stay in order of arrival.
            if (m_compare.call({arriving, m_engine->toScriptValue(m_devices.at(mid))}).toBool())
                hi = mid;
            else
                lo = mid + 1;
        }
        // The view must hear of the row before m_devices grows; first and last are both lo because
        // one row is inserted.
        beginInsertRows(QModelIndex(), lo, lo);
        m_devices.insert(lo, device);
        endInsertRows();
    }

    int rowCount(const QModelIndex & = QModelIndex()) const override { return m_devices.size(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_devices.size())
            return {};
        // The cast is unchecked: add() takes any QObject, so callers must pass only Device
        // objects, as peer() does.
        const auto *device = static_cast<Device *>(m_devices.at(index.row()));
        switch (role) {
        case Qt::UserRole + 1:
            return device->address();
        case Qt::UserRole + 2:
            return device->name();
        case Qt::UserRole + 3:
            return int(device->deviceType());
        case Qt::UserRole + 4:
            return device->connected();
        default:
            return {};
        }
    }
    // The delegate reads these names as model.name and model.address, and run() looks up the name
    // role through them, so the role numbers need not match those of the module's list.
    QHash<int, QByteArray> roleNames() const override
    {
        return {{Qt::UserRole + 1, "address"},
                {Qt::UserRole + 2, "name"},
                {Qt::UserRole + 3, "deviceType"},
                {Qt::UserRole + 4, "connected"}};
    }

private:
    QQmlEngine *m_engine;
    QJSValue m_compare;
    // Plain pointers, not owned: run() holds the devices and destroys them on return, so the rows
    // must not be read after that.
    QList<QObject *> m_devices;
};

// Visible to QML as `counter`. Each delegate adds one to `created` on completion, and run() resets
// and reads the same member directly.
class Counter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int created MEMBER m_created)

public:
    int m_created = 0;
};

// run() fills this by position, so the order of the fields matters.
struct Round
{
    double ms = 0;
    double cpuMs = 0;
    int delegates = 0;
    bool sorted = false;
};

// Counts the calling thread only, so both readings of a difference must come from the same thread.
// 2 s and 500000000 ns give 2500 ms.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

class Bench
{
public:
    Bench()
    {
        m_engine.rootContext()->setContextProperty(QStringLiteral("counter"), &m_counter);
        // The outer parentheses make this an expression, so evaluate() returns the function
        // itself. Both sides sort with this one comparator.
        m_compare = m_engine.evaluate("(function (a, b) { return a.name < b.name })");
        DeviceDiscoveryAgentInterface::setComparisonEngine(&m_engine);
        m_names.reserve(Arrivals);
        // Padding makes string order match number order: "Sensor 00042" sorts before "Sensor
        // 00100", while "Sensor 42" would sort after "Sensor 100".
        for (int i = 0; i < Arrivals; ++i)
            m_names.append(QStringLiteral("Sensor %1").arg(i, 5, 10, QChar('0')));
        // The fixed seed gives both sides the same arrival order in each round.
        std::shuffle(m_names.begin(), m_names.end(), QRandomGenerator(20));
    }

    Round module()
    {
        DeviceDiscoveryAgentWindows backEnd;
        backEnd.setEngine(&m_engine);
        backEnd.setSortCompare(m_compare);
        DeviceListModel *list = backEnd.devices();
        return run(list, [&backEnd](Device *device) { emit backEnd.deviceDiscovered(device); });
    }

    Round peer()
    {
        PeerModel list(&m_engine, m_compare);
        return run(&list, [&list](Device *device) { list.add(device); });
    }

private:
    // Only `add` differs between the sides; window, delegate, devices and checks are shared. The
    // caller's list must start empty and outlive the call.
    template<typename Add>
    Round run(QAbstractItemModel *list, Add add)
    {
        std::vector<std::unique_ptr<BenchDevice>> devices;
        devices.reserve(Arrivals);
        for (const QString &name : qAsConst(m_names))
            devices.emplace_back(new BenchDevice(name));

        QQuickWindow window;
        window.resize(360, 640);
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick 2.12\n"
                          "ListView {\n"
                          "    anchors.fill: parent\n"
                          "    delegate: Text {\n"
                          "        width: ListView.view.width; height: 24\n"
                          "        text: model.name + ' ' + model.address\n"
                          "        Component.onCompleted: ++counter.created\n"
                          "    }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.create()));
        if (!view) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        // The view is created without a parent, so anchors.fill takes effect only here. The height
        // decides how many delegates are needed: 640 / 24 shows about 27 rows.
        view->setParentItem(window.contentItem());
        view->setProperty("model", QVariant::fromValue(list));
        window.show();
        // Handles the events from showing the window now, so they stay out of the timed part.
        QCoreApplication::processEvents();
        // What the round before left to collect is not this round's cost.
        m_engine.collectGarbage();
        m_counter.m_created = 0;

        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        for (const auto &device : devices) {
            add(device.get());
            // Without this the view could gather many insertions into one later layout, and the
            // cost per arrival would not be measured.
            QMetaObject::invokeMethod(view.get(), "forceLayout");
        }
        // Still inside the timed part, so work the arrivals left posted is counted.
        QCoreApplication::processEvents();
        Round round {timer.nsecsElapsed() / 1e6, threadCpuMs() - cpuStart, m_counter.m_created,
                     true};

        const int nameRole = list->roleNames().key("name");
        QString last;
        // The first name is compared with an empty string and passes; equal neighbours pass too.
        // Missing devices are caught by the row count below.
        for (int row = 0; row < list->rowCount(); ++row) {
            const QString name = list->data(list->index(row, 0), nameRole).toString();
            round.sorted = round.sorted && last <= name;
            last = name;
        }
        round.sorted = round.sorted && list->rowCount() == Arrivals;
        view.reset();
        return round;
    }

    // Declared first and so destroyed last, after the script value and the counter that its
    // context refers to.
    QQmlEngine m_engine;
    Counter m_counter;
    QJSValue m_compare;
    QStringList m_names;
};

// Sorts its own copy, so the caller's rounds keep their order. `rounds` must not be empty; an even
// count would give the upper of the two middle values.
template<typename T, typename Value>
double median(std::vector<T> rounds, Value value)
{
    std::sort(rounds.begin(), rounds.end(),
              [&value](const T &a, const T &b) { return value(a) < value(b); });
    return value(rounds.at(rounds.size() / 2));
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before QGuiApplication is constructed, which loads the platform plugin. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    Bench bench;

    std::vector<Round> modules;
    std::vector<Round> peers;
    for (int round = 0; round < Rounds; ++round) {
        // Each goes first in every other round.
        if (round % 2 == 0) {
            modules.push_back(bench.module());
            peers.push_back(bench.peer());
        } else {
            peers.push_back(bench.peer());
            modules.push_back(bench.module());
        }
        std::printf("round %d: module %.1f ms (CPU %.1f ms), %d delegates; peer %.1f ms (CPU "
                    "%.1f ms), %d delegates\n",
                    round + 1, modules.back().ms, modules.back().cpuMs, modules.back().delegates,
                    peers.back().ms, peers.back().cpuMs, peers.back().delegates);
        std::fflush(stdout);
        // A wrong list ends the run with status 1 before any median is printed.
        if (!modules.back().sorted || !peers.back().sorted) {
            std::printf("a list is not sorted or misses a device\n");
            return 1;
        }
    }
    // Each median is taken on its own, so the CPU, wall clock and delegate figures may come from
    // different rounds.
    const double module = median(modules, [](const Round &r) { return r.cpuMs; });
    const double peer = median(peers, [](const Round &r) { return r.cpuMs; });
    std::printf("delegates created: module %.0f, peer %.0f (medians)\n",
                median(modules, [](const Round &r) { return double(r.delegates); }),
                median(peers, [](const Round &r) { return double(r.delegates); }));
    const double moduleWall = median(modules, [](const Round &r) { return r.ms; });
    const double peerWall = median(peers, [](const Round &r) { return r.ms; });
    std::printf("wall clock: module %.0f ms, peer %.0f ms, ratio %.2f (medians)\n", moduleWall,
                peerWall, moduleWall / peerWall);
    // A ratio above 1 means the module used more CPU time than the peer. It is only reported and
    // does not change the exit status.
    std::printf("discovery view: %.0f ms for %d arrivals into a bound list view, peer %.0f ms, "
                "ratio %.2f\n",
                module, Arrivals, peer, module / peer);
    return 0;
}

#include "bench_discovery_view.moc"
