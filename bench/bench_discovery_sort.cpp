// Devices arriving one by one at a discovery list with a script filter and a script sort by name,
// at 100, 1000 and 10000 arrivals: the model's comparator calls and main-thread time, against a
// single binary insertion per arrival through the same script comparator, which needs about
// log2(n!) calls for n arrivals, the least any comparison sort can do. Fails when a list is ever
// out of order or misses a device, or when the model needs a tenth more calls than the binary
// insertion at 10000 arrivals.

#include "devicediscoveryagentwindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

class BenchDevice : public Device
{
public:
    explicit BenchDevice(const QString &name) : Device(static_cast<QIODevice *>(nullptr), nullptr)
    {
        m_name = name;
    }

    QString name() const override { return m_name; }
};

template<typename List, typename Name>
bool sortedByName(const List &devices, Name name)
{
    for (int i = 1; i < devices.size(); ++i) {
        if (name(devices.at(i)) < name(devices.at(i - 1)))
            return false;
    }
    return true;
}

// log2(count!): the comparisons that tell one order of `count` devices from all the others.
double log2Factorial(int count)
{
    return std::lgamma(count + 1.0) / std::log(2.0);
}

struct Run
{
    qint64 calls = 0;
    double ms = 0;
};

class Bench
{
public:
    Bench()
    {
        m_script = m_engine.evaluate(R"((function () {
            var counter = { calls: 0 }
            return {
                counter: counter,
                filter: function (device) { return device.name.length > 0 },
                compare: function (a, b) { ++counter.calls; return a.name < b.name }
            }
        })())");
        DeviceDiscoveryAgentInterface::setComparisonEngine(&m_engine);
    }

    // Prints one line for `count` arrivals; false when a list was out of order.
    bool measure(int count, Run *model, Run *anchor)
    {
        std::vector<std::unique_ptr<BenchDevice>> devices;
        for (int i = 0; i < count; ++i)
            devices.emplace_back(
                    new BenchDevice(QStringLiteral("device-%1").arg(i, 5, 10, QChar('0'))));
        QRandomGenerator random(count);
        std::shuffle(devices.begin(), devices.end(), random);

        DeviceDiscoveryAgentWindows backEnd;
        backEnd.setEngine(&m_engine);
        backEnd.setDeviceFilter(m_script.property("filter"));
        backEnd.setSortCompare(m_script.property("compare"));
        DeviceListModel *list = backEnd.devices();
        const auto listedName = [list](int row) {
            return list->data(list->index(row), DeviceListModel::NameRole).toString();
        };
        // Reading every row after every arrival would dominate at 10000.
        const int checkEvery = count <= 1000 ? 1 : 100;

        bool sorted = true;
        QElapsedTimer timer;
        qint64 ns = 0;
        setCalls(0);
        for (int i = 0; i < count; ++i) {
            // Reported from this thread, a device reaches the list at once.
            timer.start();
            emit backEnd.deviceDiscovered(devices.at(i).get());
            QCoreApplication::sendPostedEvents(list, QEvent::MetaCall);
            ns += timer.nsecsElapsed();
            if ((i + 1) % checkEvery != 0 && i + 1 != count)
                continue;
            QStringList names;
            for (int row = 0; row < list->count(); ++row)
                names.append(listedName(row));
            sorted = sorted && names.size() == i + 1
                    && sortedByName(names, [](const QString &name) { return name; });
        }
        *model = {calls(), ns / 1e6};

        *anchor = binaryInsertion(backEnd, devices, &sorted);
        std::printf("%5d arrivals, list %s: %7lld comparator calls, %6.1f ms; binary insertion: "
                    "%7lld calls, %6.1f ms; log2 n! %8.0f; ratio %.3f\n",
                    count, sorted ? "sorted" : "NOT sorted", model->calls, model->ms,
                    anchor->calls, anchor->ms, log2Factorial(count),
                    double(model->calls) / anchor->calls);
        std::fflush(stdout);
        return sorted;
    }

private:
    // Each arrival filtered, then placed by one binary search through the script comparator.
    Run binaryInsertion(DeviceDiscoveryAgentWindows &backEnd,
                        const std::vector<std::unique_ptr<BenchDevice>> &devices, bool *sorted)
    {
        QVector<Device *> listed;
        QElapsedTimer timer;
        qint64 ns = 0;
        setCalls(0);
        for (const auto &device : devices) {
            timer.start();
            if (backEnd.filterDevice(device.get()).toBool()) {
                const auto place = std::upper_bound(listed.begin(), listed.end(), device.get(),
                                                    &DeviceDiscoveryAgentInterface::compareDevices);
                listed.insert(place, device.get());
            }
            ns += timer.nsecsElapsed();
        }
        *sorted = *sorted && listed.size() == int(devices.size())
                && sortedByName(listed, [](Device *device) { return device->name(); });
        return {calls(), ns / 1e6};
    }

    qint64 calls() const
    {
        return qint64(m_script.property("counter").property("calls").toNumber());
    }
    void setCalls(int calls) { m_script.property("counter").setProperty("calls", calls); }

    QQmlEngine m_engine;
    QJSValue m_script;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    bool sorted = true;
    Run model;
    Run anchor;
    for (int count : {100, 1000, 10000})
        sorted = bench.measure(count, &model, &anchor) && sorted;

    const double ratio = double(model.calls) / anchor.calls;
    std::printf("discovery sort: %lld comparator calls at 10000 arrivals, binary insertion %lld "
                "(log2 n! %.0f), ratio %.3f\n",
                model.calls, anchor.calls, log2Factorial(10000), ratio);
    return sorted && ratio <= 1.1 ? 0 : 1;
}
