#include "bluetoothworker.h"
#include "classicsearchreaper.h"

#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Set as the application object goes: a search adopted there is deleted even though no event
// loop runs again.
std::atomic<int> workersLeft {0};

// A search whose pass is out until the test lets it end.
struct HeldSearch
{
    HeldSearch()
        : thread(QThread::create([this] { release.acquire(); })), worker(new BluetoothWorker)
    {
        ++workersLeft;
        QObject::connect(worker.data(), &QObject::destroyed, [] { --workersLeft; });
        worker->moveToThread(thread);
        thread->start();
    }

    QSemaphore release;
    QPointer<QThread> thread;
    QPointer<BluetoothWorker> worker;
};

// Outlives the application object, whose end the last case checks.
std::unique_ptr<HeldSearch> lastSearch;

} // namespace

class tst_ClassicSearchReaper : public QObject
{
    Q_OBJECT

private slots:
    void deletedOnceThePassEnds();
    void passEndedBeforeAdoption();
    void deletedAtTheApplicationsEnd();
};

void tst_ClassicSearchReaper::deletedOnceThePassEnds()
{
    HeldSearch search;
    ClassicSearchReaper::adopt(search.thread, search.worker);
    QTest::qWait(50);
    QVERIFY(search.thread && search.worker);
    search.release.release();
    QTRY_VERIFY(!search.thread && !search.worker);
}

void tst_ClassicSearchReaper::passEndedBeforeAdoption()
{
    HeldSearch search;
    search.release.release();
    QVERIFY(search.thread->wait(10000));
    ClassicSearchReaper::adopt(search.thread, search.worker);
    QTRY_VERIFY(!search.thread && !search.worker);
}

// Last: the test ends without running the event loop once more, as an application that deletes
// its discovery on the way out does.
void tst_ClassicSearchReaper::deletedAtTheApplicationsEnd()
{
    lastSearch = std::make_unique<HeldSearch>();
    ClassicSearchReaper::adopt(lastSearch->thread, lastSearch->worker);
    lastSearch->release.release();
    QCOMPARE(workersLeft.load(), 1);
}

int main(int argc, char *argv[])
{
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        tst_ClassicSearchReaper test;
        result = QTest::qExec(&test, argc, argv);
    }
    lastSearch.reset();
    if (workersLeft != 0) {
        fprintf(stderr, "FAIL: %d classic search(es) left when the application object went\n",
                workersLeft.load());
        return 1;
    }
    return result;
}

#include "tst_classicsearchreaper.moc"
