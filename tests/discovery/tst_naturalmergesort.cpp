/*
 * Checks naturalMergeSort, which takes an element count and a comparison of two indices and
 * returns the indices in sorted order. One test feeds it contradictory answers and demands that
 * every index still comes back once. Another compares its result with std::stable_sort, and the
 * last counts comparisons when one element joins a sorted list. Each test takes its cases from the
 * _data function of the same name.
 */
#include "naturalmergesort_p.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>

class tst_NaturalMergeSort : public QObject
{
    Q_OBJECT

private slots:
    void permutationWhateverTheAnswers_data();
    void permutationWhateverTheAnswers();
    void sortsLikeStableSort_data();
    void sortsLikeStableSort();
    void oneArrivalCostsAboutN_data();
    void oneArrivalCostsAboutN();
};

void tst_NaturalMergeSort::permutationWhateverTheAnswers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("answers");

    QTest::newRow("random answers, 1000 elements") << 1000 << "random";
    QTest::newRow("random answers, 7 elements") << 7 << "random";
    QTest::newRow("always true") << 500 << "true";
    QTest::newRow("true both ways for neighbours") << 300 << "neighbours";
}

void tst_NaturalMergeSort::permutationWhateverTheAnswers()
{
    QFETCH(int, count);
    QFETCH(QString, answers);

    // Seeded with the count, so a failing row repeats exactly; the rounds draw on from one
    // generator and so get different answers.
    QRandomGenerator random(count);
    bool inRange = true;
    const auto less = [&](int a, int b) {
        // The range is noted in a flag because QVERIFY returns without a value and cannot stand in
        // a lambda that returns bool.
        if (a < 0 || a >= count || b < 0 || b >= count)
            inRange = false;
        if (answers == QLatin1String("true"))
            return true;
        // Neighbours contradict each other: less(3, 4) and less(4, 3) are both true. Other pairs
        // put the larger index first.
        if (answers == QLatin1String("neighbours"))
            return std::abs(a - b) == 1 || a > b;
        return random.bounded(2) == 1;
    };
    for (int round = 0; round < 20; ++round) {
        QVector<int> order = naturalMergeSort(count, less);
        QVERIFY(inRange);
        QCOMPARE(order.size(), count);
        // Once sorted, a permutation of the indices reads 0, 1, 2 and so on; a lost or repeated
        // index breaks the match.
        std::sort(order.begin(), order.end());
        for (int i = 0; i < count; ++i)
            QCOMPARE(order.at(i), i);
    }
}

void tst_NaturalMergeSort::sortsLikeStableSort_data()
{
    QTest::addColumn<QVector<int>>("keys");

    QTest::newRow("empty") << QVector<int> {};
    QTest::newRow("one") << QVector<int> {4};
    QTest::newRow("two out of order") << QVector<int> {2, 1};
    QTest::newRow("sorted") << QVector<int> {1, 2, 2, 3, 5, 8};
    QTest::newRow("reversed with ties") << QVector<int> {9, 7, 7, 5, 3, 3, 1};
    QTest::newRow("sorted, smallest appended") << QVector<int> {2, 3, 3, 4, 6, 0};
    // The appended 3 must follow the earlier ones, giving the order 0, 1, 2, 5, 3, 4.
    QTest::newRow("sorted, tie appended") << QVector<int> {1, 3, 3, 4, 6, 3};

    QRandomGenerator random(42);
    QVector<int> keys;
    for (int i = 0; i < 2000; ++i)
        keys.append(random.bounded(50));
    QTest::newRow("2000 random keys with many ties") << keys;
}

void tst_NaturalMergeSort::sortsLikeStableSort()
{
    QFETCH(QVector<int>, keys);

    const auto less = [&keys](int a, int b) { return keys.at(a) < keys.at(b); };
    QVector<int> expected(keys.size());
    // Starting from ascending indices, the stable sort leaves ties in index order, so exactly one
    // result is right.
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), less);

    QCOMPARE(naturalMergeSort(keys.size(), less), expected);
}

void tst_NaturalMergeSort::oneArrivalCostsAboutN_data()
{
    QTest::addColumn<int>("arrivingKey");

    QTest::newRow("arrives first") << -1;
    // Ties with the 500 already among the keys 0 to 998.
    QTest::newRow("arrives in the middle") << 500;
    QTest::newRow("arrives last") << 5000;
}

void tst_NaturalMergeSort::oneArrivalCostsAboutN()
{
    QFETCH(int, arrivingKey);

    const int count = 1000;
    QVector<int> keys;
    for (int i = 0; i < count - 1; ++i)
        keys.append(i);
    keys.append(arrivingKey);

    int comparisons = 0;
    const QVector<int> order = naturalMergeSort(count, [&](int a, int b) {
        ++comparisons;
        return keys.at(a) < keys.at(b);
    });
    QVERIFY(std::is_sorted(order.cbegin(), order.cend(),
                           [&keys](int a, int b) { return keys.at(a) < keys.at(b); }));
    // For 1000 elements this is 999 neighbour comparisons, 10 for a binary search and 2 to spare,
    // 1011 in all. Sorting from scratch would take several thousand.
    const int bound = count - 1 + int(std::ceil(std::log2(count))) + 2;
    QVERIFY2(comparisons <= bound,
             qPrintable(QStringLiteral("%1 comparisons, at most %2 expected")
                                .arg(comparisons)
                                .arg(bound)));
}

QTEST_APPLESS_MAIN(tst_NaturalMergeSort)
#include "tst_naturalmergesort.moc"
