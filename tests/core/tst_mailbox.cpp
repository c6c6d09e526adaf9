/*
 * Checks that a mailbox hands its owner each posted value, in order per posting thread, without
 * queuing a second drain while one is waiting. Threads post into the mailbox, the event loop later
 * calls the owner's drain by its name, and drain takes batches until it gets an empty one. The
 * tests read the owner's count and list on the owner's own thread, where drain runs too, so these
 * need no lock.
 */
#include "mailbox.h"

#include <QtTest>

#include <functional>
#include <thread>
#include <vector>

namespace {

struct Value
{
    int producer;
    int number;
};

// Takes its mail in its drain and counts the calls; stopAfter makes a drain stop early, and then
// calls whenStopped.
class Owner : public QObject
{
    Q_OBJECT

public:
    Mailbox<Value> mailbox {this, "drain"};
    std::vector<Value> taken;
    int drains = 0;
    int stopAfter = 0;
    std::function<void()> whenStopped;

    Q_INVOKABLE void drain()
    {
        ++drains;
        // More mail can arrive while a batch is being stored, so the loop asks again until take()
        // returns nothing.
        for (auto values = mailbox.take(); !values.empty(); values = mailbox.take()) {
            taken.insert(taken.end(), values.begin(), values.end());
            if (stopAfter > 0 && int(taken.size()) >= stopAfter) {
                // Cleared first, so that the next drain runs to the end. With stopAfter 1, drain 1
                // takes value 0 and stops, and drain 2 takes value 2.
                stopAfter = 0;
                mailbox.drainLater();
                whenStopped();
                return;
            }
        }
    }
};

} // namespace

class tst_Mailbox : public QObject
{
    Q_OBJECT

private slots:
    void producersKeepTheirOrder();
    void oneDrainForWhatCameMeanwhile();
    void drainGoesOnInALaterCall();
};

void tst_Mailbox::producersKeepTheirOrder()
{
    constexpr int Producers = 4;
    constexpr int Values = 2000;
    Owner owner;
    std::vector<std::thread> producers;
    for (int producer = 0; producer < Producers; ++producer) {
        producers.emplace_back([&owner, producer] {
            for (int number = 0; number < Values; ++number)
                owner.mailbox.post({producer, number});
        });
    }
    for (std::thread &producer : producers)
        producer.join();
    QTRY_COMPARE(int(owner.taken.size()), Producers * Values);
    // Producers interleave freely, so each has its own counter of the number expected next.
    std::vector<int> next(Producers, 0);
    for (const Value &value : owner.taken)
        QCOMPARE(value.number, next[size_t(value.producer)]++);
}

void tst_Mailbox::oneDrainForWhatCameMeanwhile()
{
    Owner owner;
    owner.mailbox.post({0, 0});
    owner.mailbox.postAll({{0, 1}, {0, 2}});
    owner.mailbox.postAll({});
    // Queued even from the owner's thread.
    QCOMPARE(owner.drains, 0);
    QTRY_COMPARE(int(owner.taken.size()), 3);
    // A surplus drain would still wait in the event queue; this runs it before the count is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(owner.drains, 1);

    owner.mailbox.post({0, 3});
    QTRY_COMPARE(int(owner.taken.size()), 4);
    QCOMPARE(owner.drains, 2);
}

void tst_Mailbox::drainGoesOnInALaterCall()
{
    Owner owner;
    owner.stopAfter = 1;
    // The drain stopped before the mailbox was empty: posts queue nothing until it goes on.
    owner.whenStopped = [&owner] {
        owner.mailbox.post({0, 1});
        owner.mailbox.removeIf([](const Value &value) { return value.number == 1; });
        owner.mailbox.post({0, 2});
    };
    owner.mailbox.post({0, 0});
    QTRY_COMPARE(int(owner.taken.size()), 2);
    QCoreApplication::processEvents();
    QCOMPARE(owner.drains, 2);
    QCOMPARE(owner.taken.back().number, 2);
}

QTEST_GUILESS_MAIN(tst_Mailbox)
#include "tst_mailbox.moc"
