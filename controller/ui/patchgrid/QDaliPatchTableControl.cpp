/*
 * Draws a table of numbered rows with one or two content columns and handles hovering, dragging,
 * dropping, scrolling during a drag and the unpatch menu. Row count, texts and the effect of a
 * drop or an unpatch come through calls such as cellCount(), itemText(), dropItems() and
 * unpatchRow(). Mouse and drag events keep m_hovered, m_pressed and m_dragging up to date.
 * Painting goes through a cached pixmap, so a change to what is drawn has to set m_dirty before
 * update(), or the old picture is shown again.
 */
#include "QDaliPatchTableControl.h"

#include "QKvlAction.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"
#include "StyleLookup.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

QDaliPatchTableControl::QDaliPatchTableControl(QWidget *parent)
    : QWidget(parent)
    , m_owner(parent)
    , m_rowHeight(QKvlStyle::scaledValue(30))
    , m_headerHeight(QKvlStyle::scaledValue(30))
    , m_numberWidth(QKvlStyle::scaledValue(25))
{
    m_headerColor = StyleLookup::styleColor(49);
    m_lineColor = StyleLookup::styleColor(53);
    m_background = StyleLookup::styleColor(0);
    m_freeHovered = StyleLookup::styleColor(51);
    m_text = StyleLookup::styleColor(8);
    m_hoveredOutline = StyleLookup::styleColor(9);
    m_itemFill = StyleLookup::styleColor(25);
    m_hoveredFill = StyleLookup::styleColor(27);
    setMinimumWidth(150);
    setAcceptDrops(true);
    // Presses rely on m_hovered, which plain mouse moves keep current. Without tracking, moves
    // would arrive only while a button is held.
    setMouseTracking(true);
    connect(&m_scrollTimer, &QTimer::timeout, this, &QDaliPatchTableControl::onScrollTimeOut);
}

QDaliPatchTableControl::~QDaliPatchTableControl() = default;

void QDaliPatchTableControl::setBus(int bus)
{
    // Only a different bus makes the cached picture stale, but OnUpdateView() runs in either case.
    if (bus != m_bus)
        m_dirty = true;
    m_bus = bus;
    OnUpdateView();
}

// Has to run again when cellCount() changes: cellAt() divides the actual height by the count while
// cellRect() uses the fixed row height, and the two agree only at this height.
void QDaliPatchTableControl::fixHeight()
{
    setFixedHeight(int(cellCount() * m_rowHeight + m_headerHeight));
    m_dirty = true;
}

// Kinds 0, 1 and 2 are the number, hardware and content columns; other values give the whole
// header. At width 325 with a number column of 25, the two others are 150 wide and start at 25 and
// 175. Without the hardware column, kind 1 has no width and the content takes all 300.
QRectF QDaliPatchTableControl::columnRect(int kind) const
{
    const qreal w = width();
    switch (kind) {
    case 0:
        return QRectF(0, 0, m_numberWidth, m_headerHeight);
    case 1:
        return QRectF(m_numberWidth, 0, m_hardwareColumn ? (w - m_numberWidth) * 0.5 : 0.0, m_headerHeight);
    case 2: {
        const qreal content = m_hardwareColumn ? (w - m_numberWidth) * 0.5 : w - m_numberWidth;
        return QRectF(w - content, 0, content, m_headerHeight);
    }
    default:
        return QRectF(0, 0, w, m_headerHeight);
    }
}

QRect QDaliPatchTableControl::cellRect(int row, int kind) const
{
    const QRectF column = columnRect(kind);
    return QRect(int(column.x()), int(m_headerHeight + row * m_rowHeight), int(column.width()), int(m_rowHeight));
}

int QDaliPatchTableControl::cellAt(const QPointF &point) const
{
    // The header and its lower edge belong to no row.
    if (!QRectF(rect()).contains(point) || point.y() <= m_headerHeight)
        return -1;
    const qreal body = height() - m_headerHeight;
    if (body <= 0)
        return -1;
    // Scales the position to a row: with a 30 high header, height 330 and 10 rows, y = 95 gives 65
    // / 300 * 10 = 2.17, so row 2. A point right on the bottom edge gives 10 and is turned into -1
    // below.
    const int row = int((point.y() - m_headerHeight) / body * cellCount());
    return row >= 0 && row < cellCount() ? row : -1;
}

void QDaliPatchTableControl::setHovered(int row)
{
    if (row != m_hovered)
        m_dirty = true;
    m_hovered = row;
}

void QDaliPatchTableControl::paintEvent(QPaintEvent *)
{
    if (m_dirty || m_cache.isNull()) {
        m_dirty = false;
        const qreal ratio = devicePixelRatioF();
        // The pixmap is sized in device pixels, so 400 wide at a ratio of 1.5 makes 600. With the
        // ratio set on it, the painting below can go on using widget coordinates.
        m_cache = QPixmap(qRound(width() * ratio), qRound(height() * ratio));
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter painter(&m_cache);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.fillRect(rect(), m_background);
        painter.fillRect(columnRect(-1), m_headerColor);
        painter.setPen(QPen(m_text, StyleLookup::scaled(1)));
        painter.drawText(columnRect(0), Qt::AlignCenter, QStringLiteral("#"));
        if (m_hardwareColumn)
            painter.drawText(columnRect(1), Qt::AlignCenter, QtKvlWord::tr(QStringLiteral("Hardware")));
        painter.drawText(columnRect(2), Qt::AlignCenter,
                         QtKvlWord::tr(m_hardwareColumn ? QStringLiteral("Software") : QStringLiteral("Fixture")));
        for (int row = 0; row < cellCount(); ++row)
            drawCell(&painter, row);
        painter.setPen(QPen(m_lineColor, StyleLookup::scaled(1)));
        for (int row = 0; row < cellCount(); ++row) {
            // Kind -1 falls to the default of columnRect(), so the line spans the full width.
            const QRect full = cellRect(row, -1);
            painter.drawLine(full.bottomLeft(), full.bottomRight());
        }
        for (int kind = 0; kind <= 2; ++kind) {
            const qreal x = columnRect(kind).left();
            painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        }
    }
    QPainter widget(this);
    widget.drawPixmap(0, 0, m_cache);
}

void QDaliPatchTableControl::drawCell(QPainter *painter, int row)
{
    painter->setPen(QPen(m_text, StyleLookup::scaled(1)));
    painter->drawText(cellRect(row, 0), Qt::AlignCenter, QString::number(row + m_firstRowNumber));
    QString hardware = hardwareText(row);
    if (!hardware.isEmpty() && m_hardwareColumn) {
        const QRect cell = cellRect(row, 1);
        if (m_elideHardware)
            hardware = painter->fontMetrics().elidedText(
                hardware, Qt::ElideRight, int(2.0 * (cell.width() - 2 * StyleLookup::scaled(8))));
        painter->drawText(cell, Qt::AlignCenter, hardware);
    }
    // One pixel less on each side keeps the fill off the grid lines.
    const QRect content = cellRect(row, 2).adjusted(1, 1, -1, -1);
    const QString item = itemText(row);
    const bool hovered = row == m_hovered;
    if (!item.isEmpty()) {
        painter->setPen(QPen(hovered ? m_hoveredOutline : m_text, StyleLookup::scaled(1)));
        painter->fillRect(content, hovered ? m_hoveredFill : m_itemFill);
        painter->drawRect(content);
        painter->drawText(content, Qt::AlignCenter, item);
    } else if (hovered) {
        painter->fillRect(content, m_freeHovered);
    }
}

void QDaliPatchTableControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = -1;
    m_dirty = true;
    if (event->button() == Qt::LeftButton && m_hovered >= 0)
        m_pressed = m_hovered;
    update();
}

void QDaliPatchTableControl::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(cellAt(event->localPos()));
    // The drag starts with the first move over a row after a press on a row. m_dragging keeps
    // further moves from starting a second one.
    if (m_pressed >= 0 && !m_dragging && m_hovered >= 0 && (event->buttons() & Qt::LeftButton))
        startItemDrag();
    update();
}

void QDaliPatchTableControl::mouseReleaseEvent(QMouseEvent *event)
{
    m_dirty = true;
    m_dragging = false;
    m_pressed = -1;
    m_hovered = cellAt(event->localPos());
    QWidget::mouseReleaseEvent(event);
    update();
}

void QDaliPatchTableControl::leaveEvent(QEvent *)
{
    m_hovered = -1;
    m_dirty = true;
    update();
}

QObject *QDaliPatchTableControl::dropSource(const QDropEvent *event) const
{
    return event->source();
}

void QDaliPatchTableControl::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Only the two own formats are let in. A drag ignored here sends no move events, so
    // dragMoveEvent() need not test again.
    if (!data->hasFormat(unpatchedMimeFormat()) && !data->hasFormat(itemMimeFormat())) {
        event->ignore();
        return;
    }
    m_dirty = true;
    m_dragging = true;
    setHovered(cellAt(event->pos()));
    // The repeating timer keeps the table scrolling while the pointer rests near an edge and no
    // move events arrive.
    if (!m_scrollTimer.isActive())
        m_scrollTimer.start(100);
    event->accept();
}

void QDaliPatchTableControl::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_scrollArea) {
        const int scroll = m_scrollArea->verticalScrollBar()->value();
        // Kept relative to the visible part, without the scroll offset. autoScrollStep() adds the
        // current offset: y = 500 at offset 300 is stored as 200, and once scrolled to 350 it
        // stands for 550.
        m_dragPosition = event->pos() - QPoint(0, scroll);
        autoScrollStep();
        if (!m_scrollTimer.isActive())
            m_scrollTimer.start(100);
    }
    setHovered(cellAt(event->pos()));
    m_dirty = true;
    update();
    event->accept();
}

void QDaliPatchTableControl::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_scrollTimer.stop();
    m_dirty = true;
    event->accept();
}

void QDaliPatchTableControl::dropEvent(QDropEvent *event)
{
    m_scrollTimer.stop();
    m_dirty = true;
    m_dragging = false;
    setHovered(cellAt(event->pos()));
    // A drop on the header is accepted but changes nothing.
    if (m_hovered < 0) {
        event->accept();
        return;
    }
    dropItems(event);
    m_pressed = -1;
    update();
}

void QDaliPatchTableControl::autoScrollStep()
{
    if (!m_scrollArea)
        return;
    const QPoint p = m_dragPosition + QPoint(0, m_scrollArea->verticalScrollBar()->value());
    // Scrolls when the point comes within 50 pixels of the visible edge. The hovered row computed
    // next still uses the position from before this scroll; the next step catches up.
    m_scrollArea->ensureVisible(p.x(), p.y(), 50, 50);
    setHovered(cellAt(p));
    m_dirty = true;
    update();
}

void QDaliPatchTableControl::onScrollTimeOut()
{
    autoScrollStep();
}

void QDaliPatchTableControl::contextMenuEvent(QContextMenuEvent *event)
{
    runContextMenu(event->pos(), event->globalPos());
}

void QDaliPatchTableControl::runContextMenu(const QPoint &local, const QPoint &global)
{
    // The row is fixed before the menu opens, so pointer moves meanwhile cannot change which one
    // is unpatched.
    const int row = cellAt(local);
    if (row < 0)
        return;
    QMenu menu(this);
    menu.setTitle(QtKvlWord::tr(QStringLiteral("General")));
    auto *one = new QKvlAction(QtKvlWord::tr(QStringLiteral("Unpatch")), &menu);
    auto *all = new QKvlAction(QtKvlWord::tr(QStringLiteral("Unpatch All")), &menu);
    menu.addAction(one);
    menu.addAction(all);
    // Closing the menu without a choice returns null, which matches neither action.
    QAction *chosen = menu.exec(global);
    if (chosen == one)
        unpatchRow(row);
    else if (chosen == all)
        unpatchAll();
}

QList<const void *> QDaliPatchTableControl::droppedUnpatched(const QDropEvent *event) const
{
    QList<const void *> objects;
    QAbstractItemView *list = m_unpatchedList;
    // Rows are read from the list's own selection, not from the mime data, so the drag must have
    // come from that very list; otherwise the result is empty.
    if (!list || dropSource(event) != list || !list->selectionModel())
        return objects;
    QModelIndexList rows = list->selectionModel()->selectedRows(0);
    // selectedRows() promises no order. Sorting makes rows picked as 5, then 2 arrive as 2, 5, the
    // order shown in the list.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows) {
        if (const void *object = index.data(Qt::UserRole).value<void *>())
            objects.append(object);
    }
    return objects;
}

QString QDaliPatchTableControl::droppedUuid(const QDropEvent *event) const
{
    // A UUID is short: anything longer names nothing.
    const QByteArray bytes = event->mimeData()->data(itemMimeFormat()).left(128);
    return QString::fromUtf8(bytes).trimmed();
}

QMimeData *QDaliPatchTableControl::newItemMimeData(const QString &uuid, const QString &name) const
{
    auto *data = new QMimeData;
    data->setData(itemMimeFormat(), uuid.toUtf8());
    // Without a uuid the text is "FIX" and the name is not used.
    data->setText(uuid.isEmpty() ? QStringLiteral("FIX") : name);
    return data;
}

void QDaliPatchTableControl::runItemDrag(const QString &uuid, const QString &name)
{
    auto *drag = new QDrag(this);
    // The drag takes ownership of the mime data.
    drag->setMimeData(newItemMimeData(uuid, name));
    m_dragging = true;
    // Blocks until the drag ends, and events such as a drop on this same table are handled
    // meanwhile. The flag is cleared afterwards for a cancelled drag too.
    drag->exec(Qt::MoveAction);
    m_dragging = false;
}
