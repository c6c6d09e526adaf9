#include "classicsearchreaper.h"

#include "bluetoothworker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// How long the application's end waits for the passes still out, all of them together; one waiting
// for a stalled BlueZ is left with what it holds rather than hold up the exit until the D-Bus
// time-out.
constexpr unsigned long ExitWaitMs = 5000;

struct Search
{
    // Told apart by number, not by address: a later search may come to the same address.
    quint64 number;
    QThread *thread;
    BluetoothWorker *worker;
};

std::mutex pendingMutex;
std::vector<Search> pending;
quint64 searchesAdopted = 0;
bool exitRoutineAdded = false;

} // namespace

void ClassicSearchReaper::adopt(QThread *thread, BluetoothWorker *worker)
{
    quint64 number;
    {
        std::lock_guard<std::mutex> locker(pendingMutex);
        number = ++searchesAdopted;
        pending.push_back({number, thread, worker});
        if (!exitRoutineAdded) {
            // Runs as the application object goes, when no event loop will run again.
            qAddPostRoutine(reapAtExit);
            exitRoutineAdded = true;
        }
    }
    QObject::connect(
            thread, &QThread::finished, QCoreApplication::instance(), [number] { reap(number); },
            Qt::QueuedConnection);
    // The thread may have finished before the connection was made.
    if (thread->isFinished())
        QMetaObject::invokeMethod(
                QCoreApplication::instance(), [number] { reap(number); }, Qt::QueuedConnection);
}

// A thread that has emitted finished() ends at once; the first call for it deletes it.
void ClassicSearchReaper::reap(quint64 number)
{
    Search search {};
    {
        std::lock_guard<std::mutex> locker(pendingMutex);
        const auto found
                = std::find_if(pending.cbegin(), pending.cend(),
                               [number](const Search &entry) { return entry.number == number; });
        if (found == pending.cend())
            return;
        search = *found;
        pending.erase(found);
    }
    search.thread->wait();
    delete search.worker;
    delete search.thread;
}

void ClassicSearchReaper::reapAtExit()
{
    std::vector<Search> left;
    {
        std::lock_guard<std::mutex> locker(pendingMutex);
        left.swap(pending);
        exitRoutineAdded = false;
    }
    const QDeadlineTimer deadline(ExitWaitMs);
    for (const Search &search : left) {
        if (!search.thread->wait(deadline))
            continue;
        delete search.worker;
        delete search.thread;
    }
}
