// The heap a discovery list takes per listed device at 10000 devices: devices made and announced
// one by one to the module's DeviceListModel with a script filter and a script sort by name,
// against a peer list model in C++ that runs the same filter, places each device by binary search
// with the same comparator and publishes it with beginInsertRows. Each side makes its own devices
// of the same kind with the same names, so a figure is what a listed device costs in all: the
// device, what the script engine keeps of it, and the list's own share. The heap is what malloc
// has handed out and not taken back (mallinfo2), read before the devices are made and after the
// last is listed; the script engine's own garbage-collected heap is not malloc's and is left out
// on both sides alike.

#include "devicediscoveryagentwindows.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QQmlEngine>
#include <QRandomGenerator>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Devices = 10000;

class BenchDevice : public Device
{
public:
    explicit BenchDevice(const QString &name) : Device(static_cast<QIODevice *>(nullptr), nullptr)
    {
        m_name = name;
        m_deviceType = DeviceType::DeviceTypeBluetoothLE;
    }

    QString name() const override { return m_name; }
};

// The peer: what a developer writes with Qt alone.
class PeerModel : public QAbstractListModel
{
public:
    PeerModel(QQmlEngine *engine, const QJSValue &filter, const QJSValue &compare)
        : m_engine(engine), m_filter(filter), m_compare(compare)
    {
    }

    void add(QObject *device)
    {
        const QJSValue arriving = m_engine->toScriptValue(device);
        if (!m_filter.call({arriving}).toBool())
            return;
        int lo = 0;
        int hi = m_devices.size();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (m_compare.call({arriving, m_engine->toScriptValue(m_devices.at(mid))}).toBool())
                hi = mid;
            else
                lo = mid + 1;
        }
        beginInsertRows(QModelIndex(), lo, lo);
        m_devices.insert(lo, device);
        endInsertRows();
    }

    int rowCount(const QModelIndex & = QModelIndex()) const override { return m_devices.size(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_devices.size() || role != Qt::UserRole + 2)
            return {};
        return static_cast<Device *>(m_devices.at(index.row()))->name();
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 2, "name"}}; }

private:
    QQmlEngine *m_engine;
    QJSValue m_filter;
    QJSValue m_compare;
    QList<QObject *> m_devices;
};

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Side
{
    double total = 0;  // bytes per listed device, the device included
    double list = 0;   // bytes per listed device that the list itself adds
    bool sorted = false;
};

class Bench
{
public:
    Bench()
    {
        const QJSValue script = m_engine.evaluate(R"((function () {
            return {
                filter: function (device) { return device.name.length > 0 },
                compare: function (a, b) { return a.name < b.name }
            }
        })())");
        m_filter = script.property("filter");
        m_compare = script.property("compare");
        DeviceDiscoveryAgentInterface::setComparisonEngine(&m_engine);
        m_names.reserve(Devices);
        for (int i = 0; i < Devices; ++i)
            m_names.append(QStringLiteral("Sensor %1").arg(i, 5, 10, QChar('0')));
        std::shuffle(m_names.begin(), m_names.end(), QRandomGenerator(30));
    }

    Side module()
    {
        DeviceDiscoveryAgentWindows backEnd;
        backEnd.setEngine(&m_engine);
        backEnd.setDeviceFilter(m_filter);
        backEnd.setSortCompare(m_compare);
        DeviceListModel *list = backEnd.devices();
        return measure(list, [&backEnd, list](Device *device) {
            emit backEnd.deviceDiscovered(device);
            QCoreApplication::sendPostedEvents(list, QEvent::MetaCall);
        });
    }

    Side peer()
    {
        PeerModel list(&m_engine, m_filter, m_compare);
        return measure(&list, [&list](Device *device) { list.add(device); });
    }

private:
    template<typename Add>
    Side measure(QAbstractItemModel *list, Add add)
    {
        // What an earlier side left to collect is not this side's cost.
        m_engine.collectGarbage();
        std::vector<std::unique_ptr<BenchDevice>> devices;
        devices.reserve(Devices);
        const size_t before = heapInUse();
        for (const QString &name : qAsConst(m_names))
            devices.emplace_back(new BenchDevice(name));
        const size_t made = heapInUse();
        for (const auto &device : devices)
            add(device.get());
        const size_t listed = heapInUse();

        Side side {double(listed - before) / Devices, double(listed - made) / Devices, true};
        const int nameRole = list->roleNames().key("name");
        QString last;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QString name = list->data(list->index(row, 0), nameRole).toString();
            side.sorted = side.sorted && last <= name;
            last = name;
        }
        side.sorted = side.sorted && list->rowCount() == Devices;
        return side;
    }

    QQmlEngine m_engine;
    QJSValue m_filter;
    QJSValue m_compare;
    QStringList m_names;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Bench bench;
    // A first round of each warms what either makes once (meta-object caches, script
    // compilation); the second is the figure.
    bench.peer();
    bench.module();
    const Side peer = bench.peer();
    const Side module = bench.module();
    if (!module.sorted || !peer.sorted) {
        std::printf("a list is not sorted or misses a device\n");
        return 1;
    }
    std::printf("the list's own share: module %.0f bytes per listed device, plain model %.0f\n",
                module.list, peer.list);
    const double ratio = module.total / peer.total;
    std::printf("discovery memory: %.0f bytes per listed device, plain model %.0f, ratio %.2f\n",
                module.total, peer.total, ratio);
    return ratio <= 2.0 ? 0 : 1;
}
