#pragma once

class QPainter;
class QStyleOptionViewItem;

// The cells of the routing tables that hold an open editor paint their
// background and selection only, so no text shows beside the editor.
class RoutingCellPainting
{
public:
    // The cell's option as its delegate set it up.
    static void paintBackground(QPainter *painter, const QStyleOptionViewItem &cell);
};
