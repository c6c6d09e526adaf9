#include "classicsearchreaper.h"

#include "bluetoothworker.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// How long the application's end waits for a pass still out; one waiting for a stalled BlueZ is
// left with what it holds rather than hold up the exit until the D-Bus time-out.
constexpr unsigned long ExitWaitMs = 5000;

std::mutex pendingMutex;
std::vector<std::pair<QThread *, BluetoothWorker *>> pending;
bool exitRoutineAdded = false;

} // namespace

void ClassicSearchReaper::adopt(QThread *thread, BluetoothWorker *worker)
{
    {
        std::lock_guard<std::mutex> locker(pendingMutex);
        pending.emplace_back(thread, worker);
        if (!exitRoutineAdded) {
            // Runs as the application object goes, when no event loop will run again.
            qAddPostRoutine(reapAtExit);
            exitRoutineAdded = true;
        }
    }
    QObject::connect(thread, &QThread::finished, QCoreApplication::instance(),
                     [thread] { reap(thread); }, Qt::QueuedConnection);
    // The thread may have finished before the connection was made.
    if (thread->isFinished())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [thread] { reap(thread); },
                                  Qt::QueuedConnection);
}

// A thread that has emitted finished() ends at once; the first call for it deletes it.
void ClassicSearchReaper::reap(QThread *thread)
{
    BluetoothWorker *worker = nullptr;
    {
        std::lock_guard<std::mutex> locker(pendingMutex);
        const auto search = std::find_if(pending.begin(), pending.end(),
                                         [thread](const auto &entry) { return entry.first == thread; });
        if (search == pending.end())
            return;
        worker = search->second;
        pending.erase(search);
    }
    thread->wait();
    delete worker;
    delete thread;
}

void ClassicSearchReaper::reapAtExit()
{
    std::vector<std::pair<QThread *, BluetoothWorker *>> left;
    {
        std::lock_guard<std::mutex> locker(pendingMutex);
        left.swap(pending);
        exitRoutineAdded = false;
    }
    for (const auto &[thread, worker] : left) {
        if (!thread->wait(ExitWaitMs))
            continue;
        delete worker;
        delete thread;
    }
}
