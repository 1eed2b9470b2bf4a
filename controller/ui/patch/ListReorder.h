#pragma once

#include <QList>

// The order a list takes when rows dragged from it are dropped on a row:
// the dragged objects end up together, in the order of the rows given, just
// before the object that stood at the target row (at the end when the target
// is the list's length). Rows outside the list, and rows given twice, are
// ignored; the target is held to 0..length.
namespace ListReorder {

template <typename T>
QList<T *> movedOrder(const QList<T *> &current, const QList<int> &rows, int target)
{
    QList<T *> after = current;
    int c = qBound(0, target, current.size());
    const int dropRow = c;
    QList<int> seen;
    for (int row : rows) {
        if (row < 0 || row >= current.size() || seen.contains(row))
            continue;
        seen.append(row);
        T *moved = current.at(row);
        after.removeAll(moved);
        if (row < dropRow) {
            after.insert(qBound(0, c - 1, after.size()), moved);
        } else {
            after.insert(qBound(0, c, after.size()), moved);
            ++c;
        }
    }
    return after;
}

} // namespace ListReorder
