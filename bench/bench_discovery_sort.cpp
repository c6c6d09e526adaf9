// Devices arriving one by one at a discovery list with a script filter and a script sort by name:
// the model's sort against a full std::stable_sort per arrival, both through the same script
// comparator. Prints comparator calls and main-thread time; fails when a list is ever out of order
// or the model needs more than a fifth of the naive calls.

#include "devicediscoveryagentwindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QRandomGenerator>

#include <algorithm>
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;

    std::vector<std::unique_ptr<BenchDevice>> devices;
    for (int i = 0; i < count; ++i)
        devices.emplace_back(
                new BenchDevice(QStringLiteral("device-%1").arg(i, 5, 10, QChar('0'))));
    QRandomGenerator random(1000);
    std::shuffle(devices.begin(), devices.end(), random);

    QQmlEngine engine;
    QJSValue script = engine.evaluate(R"((function () {
        var counter = { calls: 0 }
        return {
            counter: counter,
            filter: function (device) { return device.name.length > 0 },
            compare: function (a, b) { ++counter.calls; return a.name < b.name }
        }
    })())");
    QJSValue counter = script.property("counter");

    DeviceDiscoveryAgentWindows backEnd;
    backEnd.setEngine(&engine);
    DeviceDiscoveryAgentInterface::setComparisonEngine(&engine);
    backEnd.setDeviceFilter(script.property("filter"));
    backEnd.setSortCompare(script.property("compare"));
    DeviceListModel *model = backEnd.devices();
    const auto modelName = [model](int row) {
        return model->data(model->index(row), DeviceListModel::NameRole).toString();
    };

    bool sorted = true;
    QElapsedTimer timer;
    qint64 modelNs = 0;
    counter.setProperty("calls", 0);
    for (const auto &device : devices) {
        emit backEnd.deviceDiscovered(device.get());
        timer.start();
        QCoreApplication::sendPostedEvents(model, QEvent::MetaCall);
        modelNs += timer.nsecsElapsed();
        QStringList names;
        for (int row = 0; row < model->count(); ++row)
            names.append(modelName(row));
        sorted = sorted && names.size() == model->count()
                && sortedByName(names, [](const QString &name) { return name; });
    }
    const int modelCalls = counter.property("calls").toInt();
    sorted = sorted && model->count() == count;

    QVector<Device *> naive;
    qint64 naiveNs = 0;
    counter.setProperty("calls", 0);
    for (const auto &device : devices) {
        timer.start();
        if (backEnd.filterDevice(device.get()).toBool())
            naive.append(device.get());
        std::stable_sort(naive.begin(), naive.end(),
                         &DeviceDiscoveryAgentInterface::compareDevices);
        naiveNs += timer.nsecsElapsed();
        sorted = sorted && sortedByName(naive, [](Device *device) { return device->name(); });
    }
    const int naiveCalls = counter.property("calls").toInt();

    const double ratio = double(modelCalls) / naiveCalls;
    std::printf("%d arrivals, list %s after every arrival\n", count,
                sorted ? "sorted" : "NOT sorted");
    std::printf(
            "discovery sort: %d comparator calls, naive %d, ratio %.3f, %.1f ms, naive %.1f ms\n",
            modelCalls, naiveCalls, ratio, modelNs / 1e6, naiveNs / 1e6);
    return sorted && ratio <= 0.2 ? 0 : 1;
}
