#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class QTableView;

// Draws the tick of column 0 of the Ethernet DMX target table as a square
// of the style's colour at the cell's left with the ticked or unticked
// glyph, and ticks or unticks the row when that square is clicked.
class QKvlEdmxModelItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QKvlEdmxModelItemDelegate(QTableView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The square of a cell: as wide as the cell is high, inset by one pixel.
    static QRect tickSquare(const QRect &cell);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QTableView *m_view;
    QPixmap m_ticked;
    QPixmap m_unticked;
};
