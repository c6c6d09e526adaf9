#ifndef NATURALMERGESORT_P_H
#define NATURALMERGESORT_P_H

#include <QVector>

#include <numeric>

namespace NaturalMergeSort {

// First position in [lo, hi) whose element `value` comes before.
template<typename Less>
int upperBound(const QVector<int> &order, int lo, int hi, int value, Less &less)
{
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (less(value, order.at(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// First position in [lo, hi) whose element does not come before `value`.
template<typename Less>
int lowerBound(const QVector<int> &order, int lo, int hi, int value, Less &less)
{
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (less(order.at(mid), value))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Merges the neighbouring runs [lo, mid) and [mid, hi). The ends that are already in place are
// found by binary search first, so a run of one element costs about log n comparisons.
template<typename Less>
void mergeRuns(QVector<int> &order, QVector<int> &buffer, int lo, int mid, int hi, Less &less)
{
    const int start = upperBound(order, lo, mid, order.at(mid), less);
    const int end = lowerBound(order, mid, hi, order.at(mid - 1), less);
    if (start == mid || end == mid)
        return;
    const int leftCount = mid - start;
    std::copy(order.cbegin() + start, order.cbegin() + mid, buffer.begin());
    int left = 0;
    int right = mid;
    int out = start;
    // out stays below right while left elements remain, so no unread element is overwritten.
    while (left < leftCount && right < end) {
        if (less(order.at(right), buffer.at(left)))
            order[out++] = order.at(right++);
        else
            order[out++] = buffer.at(left++);
    }
    while (left < leftCount)
        order[out++] = buffer.at(left++);
}

} // namespace NaturalMergeSort

// Stable sort of the indices 0..count-1, `less(a, b)` telling whether index a comes before b.
// It splits the sequence into its ascending runs and merges neighbours until one run is left:
// a sorted sequence with one element appended costs about count comparisons. Every position
// stays within bounds whatever `less` answers, so an inconsistent comparison only gives some
// permutation of the indices.
template<typename Less>
QVector<int> naturalMergeSort(int count, Less less)
{
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (count < 2)
        return order;

    QVector<int> bounds {0};
    for (int i = 1; i < count; ++i) {
        if (less(order.at(i), order.at(i - 1)))
            bounds.append(i);
    }
    bounds.append(count);

    QVector<int> buffer(count);
    while (bounds.size() > 2) {
        QVector<int> merged {0};
        int run = 0;
        for (; run + 2 < bounds.size(); run += 2) {
            NaturalMergeSort::mergeRuns(order, buffer, bounds.at(run), bounds.at(run + 1),
                                        bounds.at(run + 2), less);
            merged.append(bounds.at(run + 2));
        }
        if (run + 1 < bounds.size())
            merged.append(bounds.at(run + 1));
        bounds = merged;
    }
    return order;
}

#endif // NATURALMERGESORT_P_H
