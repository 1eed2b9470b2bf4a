#pragma once

#include <QList>
#include <QPoint>

// The cells of a grid of rows x columns, each (column, row) counted from 0,
// in one of the 16 wiring orders of LED matrices and positioning grids
// (1-4 line by line, 5-8 line by line in zigzag, 9-16 the same column by
// column). Any other order, or an empty grid, gives an empty list.
QList<QPoint> gridCellOrder(unsigned rows, unsigned columns, unsigned order);
