#include "GridCellOrder.h"

QList<QPoint> gridCellOrder(unsigned rows, unsigned columns, unsigned order)
{
    QList<QPoint> cells;
    if (rows == 0 || columns == 0 || order < 1 || order > 16)
        return cells;
    // The grid sizes come from dialogs and generated profiles; refuse a
    // list that could not be held anyway.
    if (quint64(rows) * quint64(columns) > quint64(1) << 24)
        return cells;
    const bool byColumns = order >= 9;
    const unsigned k = byColumns ? order - 8 : order;
    const unsigned outerCount = byColumns ? columns : rows;
    const unsigned innerCount = byColumns ? rows : columns;
    // Orders 1-4 (and 9-12): outer and inner direction fixed; 5-8 (13-16):
    // the inner direction turns every pass.
    const bool outerReversed = byColumns ? (k == 2 || k == 4 || k == 6 || k == 8)
                                         : (k == 3 || k == 4 || k == 7 || k == 8);
    const bool innerReversed = byColumns ? (k == 3 || k == 4 || k == 7 || k == 8)
                                         : (k == 2 || k == 4 || k == 6 || k == 8);
    const bool zigzag = k >= 5;
    cells.reserve(int(rows * columns));
    for (unsigned p = 0; p < outerCount; ++p) {
        const unsigned outer = outerReversed ? outerCount - 1 - p : p;
        const bool reverse = zigzag ? (innerReversed != (p % 2 == 1)) : innerReversed;
        for (unsigned q = 0; q < innerCount; ++q) {
            const unsigned inner = reverse ? innerCount - 1 - q : q;
            cells.append(byColumns ? QPoint(int(outer), int(inner)) : QPoint(int(inner), int(outer)));
        }
    }
    return cells;
}
