// A classic search whose pass still waits for BlueZ as the application object goes: the exit
// gives up on it, and the pass, ending after the application object, runs no event loop.

#include "bluetoothworker.h"
#include "classicsearchreaper.h"
#include "fakebluez.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

std::mutex messagesMutex;
QStringList messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::lock_guard<std::mutex> locker(messagesMutex);
    messages.append(text);
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(recordMessage);
    // Outlives the application object, as its daemons do; deleted once the pass has ended.
    auto bed = std::make_unique<FakeBluez>();
    QThread *thread = nullptr;
    BluetoothWorker *worker = nullptr;
    qint64 bluez = 0;
    // Outlives the scope below: the pass that ends after it still reports.
    std::atomic<int> passes {0};
    {
        QCoreApplication app(argc, argv);
        if (!bed->start())
            return 1;
        bed->addDevice(bed->addAdapter(),
                       {{"Address", "00:1A:7D:DA:71:13"}, {"Name", "Zeta GPS"}, {"Paired", true}});
        bluez = bed->bluezProcessId();

        worker = new BluetoothWorker;
        worker->setInterval(10);
        QObject::connect(worker, &BluetoothWorker::doneScan, [&passes] { ++passes; });
        thread = new QThread;
        worker->moveToThread(thread);
        QObject::connect(thread, &QThread::started, worker, &BluetoothWorker::startWorker);
        thread->start();
        if (!QTest::qWaitFor([&] { return passes > 0; })) {
            std::fprintf(stderr, "FAIL: no pass with BlueZ answering\n");
            return 1;
        }
        bed->holdManagedObjects(1);
        if (!QTest::qWaitFor([&] { return bed->heldManagedObjects() == 1; })) {
            std::fprintf(stderr, "FAIL: no pass waiting for BlueZ\n");
            return 1;
        }
        worker->stop();
        thread->quit();
        ClassicSearchReaper::adopt(thread, worker);
    }

    // BlueZ goes, and the pass ends with its error.
    ::kill(pid_t(bluez), SIGKILL);
    if (!thread->wait(30000)) {
        std::fprintf(stderr, "FAIL: the pass never ended\n");
        return 1;
    }
    // The exit gave up on the search and left it to the process; its pass has ended now.
    delete worker;
    delete thread;
    bed.reset();
    std::lock_guard<std::mutex> locker(messagesMutex);
    for (const QString &text : qAsConst(messages)) {
        if (text.contains(QLatin1String("QEventLoop"))) {
            std::fprintf(stderr, "FAIL: %s\n", qPrintable(text));
            return 1;
        }
    }
    std::printf("PASS: the pass ended after the application object without an event loop\n");
    return 0;
}
