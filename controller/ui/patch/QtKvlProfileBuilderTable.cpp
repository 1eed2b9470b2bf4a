/*
 * Shows channels as a column of row widgets and turns clicks and drags on them into signals,
 * without changing the profile's channel list itself. A click rewrites the selection and emits
 * selectionChanged; a drag moves an indicator line between the rows, and the drop emits
 * channelMoved for the selected channels. Rows, selection and anchor hold plain channel pointers
 * that the table does not delete. The receiver of a signal may rebind or remove rows, so a row
 * index holds only until the next emit.
 */
#include "QtKvlProfileBuilderTable.h"

#include "CFXLChannel.h"
#include "ProfileBuilderChannelKind.h"
#include "QKvlStyle.h"
#include "QtKvlProfileBuilderTableItem.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// The indicator's offset from the row's left edge (not scaled).
const int profileBuilderIndicatorInset = 50;
} // namespace

QtKvlProfileBuilderTable::QtKvlProfileBuilderTable(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, int(QKvlStyle::scaledValue(1)), 0, 0);
    outer->setSpacing(0);
    outer->setAlignment(Qt::AlignTop);
    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    outer->addLayout(m_rowLayout);
    outer->addStretch();
    setMouseTracking(true);
    setAcceptDrops(true);

    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QStringLiteral("LabelSeparator"));
    QPixmap line(int(QKvlStyle::scaledValue(100)), int(QKvlStyle::scaledValue(3)));
    line.fill(dropIndicatorColor());
    m_indicator->setPixmap(line);
    m_indicator->setAlignment(Qt::AlignCenter);
    m_indicator->setGeometry(0, 0, int(QKvlStyle::scaledValue(125)), int(QKvlStyle::scaledValue(11)));
    m_indicator->hide();
}

QString QtKvlProfileBuilderTable::dragKey()
{
    return QStringLiteral("PROFILEBUILDER_ITEM");
}

QColor QtKvlProfileBuilderTable::dropIndicatorColor() const
{
    return QColor(45, 140, 235);
}

void QtKvlProfileBuilderTable::addChannel(CFXLChannel *channel)
{
    if (!channel)
        return;
    // A channel has at most one row: adding it again drops the old row and puts a new one at the
    // end.
    removeChannel(channel);
    auto *row = new QtKvlProfileBuilderTableItem(this);
    row->setChannel(channel);
    const ProfileBuilderChannelKind kind = ProfileBuilderChannelKind::find(channel->type);
    row->setSwatch(kind.color.mixToQColor(false), kind.shortName);
    row->show();
    m_rows.append(row);
    m_rowLayout->addWidget(row);
    connect(row, &QtKvlProfileBuilderTableItem::lineClicked, this, &QtKvlProfileBuilderTable::onLineClicked);
    connect(row, &QtKvlProfileBuilderTableItem::deleteClicked, this, &QtKvlProfileBuilderTable::deleteChannelClicked);
    row->onRowAttached();
}

void QtKvlProfileBuilderTable::removeRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    QtKvlProfileBuilderTableItem *row = m_rows.takeAt(index);
    m_rowLayout->removeWidget(row);
    // Deletion waits for the event loop, so the row has to vanish from view now; it has already
    // left m_rows.
    row->hide();
    // The row may be the sender of the signal being handled.
    row->deleteLater();
}

void QtKvlProfileBuilderTable::removeChannel(CFXLChannel *channel)
{
    const int index = rowOf(channel);
    if (index >= 0)
        removeRow(index);
}

void QtKvlProfileBuilderTable::clearRows()
{
    for (int i = m_rows.size() - 1; i >= 0; --i)
        removeRow(i);
}

void QtKvlProfileBuilderTable::invalidateRows()
{
    for (QtKvlProfileBuilderTableItem *row : qAsConst(m_rows))
        row->invalidate();
}

// In the selection methods, notify only asks for the rows to be repainted; none of them emits
// selectionChanged.
void QtKvlProfileBuilderTable::clearSelection(bool notify)
{
    m_selected.clear();
    if (notify)
        updateSelection();
}

void QtKvlProfileBuilderTable::selectChannel(CFXLChannel *channel, bool notify)
{
    if (channel && !m_selected.contains(channel)) {
        m_selected.append(channel);
        m_anchor = channel;
    }
    if (notify)
        updateSelection();
}

void QtKvlProfileBuilderTable::unselectChannel(CFXLChannel *channel, bool notify)
{
    m_selected.removeAll(channel);
    if (notify)
        updateSelection();
}

void QtKvlProfileBuilderTable::setAnchorChannel(CFXLChannel *channel)
{
    m_anchor = channel;
}

// Replaces the selection with the rows from the anchor to the channel, both included, in either
// direction: an anchor in row 4 and a channel in row 2 select rows 2, 3 and 4. Without an anchor,
// or when either end has no row, the old selection stays.
void QtKvlProfileBuilderTable::selectRange(CFXLChannel *channel, bool notify)
{
    if (!m_anchor)
        return;
    const int a = rowOf(channel);
    // Looked up before the loop, because selectChannel moves the anchor to each channel it adds.
    const int b = rowOf(m_anchor);
    if (a < 0 || b < 0)
        return;
    m_bulk = true;
    clearSelection(false);
    for (int i = qMin(a, b); i <= qMax(a, b); ++i)
        selectChannel(m_rows.at(i)->channel(), false);
    m_bulk = false;
    if (notify)
        updateSelection();
}

void QtKvlProfileBuilderTable::updateSelection()
{
    if (m_bulk)
        return;
    for (QtKvlProfileBuilderTableItem *row : qAsConst(m_rows))
        row->setSelected(m_selected.contains(row->channel()));
}

void QtKvlProfileBuilderTable::onLineClicked(Qt::KeyboardModifiers)
{
    auto *row = qobject_cast<QtKvlProfileBuilderTableItem *>(sender());
    if (!row || !m_rows.contains(row))
        return;
    // A click always selects exactly the clicked channel.
    clearSelection(false);
    setAnchorChannel(row->channel());
    // With the anchor on the same row, the range is that one row. The highlight is left to the
    // receiver of selectionChanged: the view writes the selection back and calls updateSelection.
    selectRange(row->channel(), false);
    emit selectionChanged();
}

int QtKvlProfileBuilderTable::rowAt(const QPoint &pos) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->geometry().contains(pos))
            return i;
    }
    return -1;
}

int QtKvlProfileBuilderTable::rowOf(const CFXLChannel *channel) const
{
    if (!channel)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->channel() == channel)
            return i;
    }
    return -1;
}

void QtKvlProfileBuilderTable::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass shows a style sheet background only if it draws PE_Widget itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QtKvlProfileBuilderTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QtKvlProfileBuilderTableItem *row : qAsConst(m_rows))
        row->resize(width(), row->height());
}

void QtKvlProfileBuilderTable::dragEnterEvent(QDragEnterEvent *event)
{
    m_indicator->resize(width() - int(QKvlStyle::scaledValue(100)), int(QKvlStyle::scaledValue(2)));
    event->setDropAction(Qt::MoveAction);
    // Qt sends no drag moves unless the enter is accepted; the format is checked in dragMoveEvent
    // and dropEvent.
    event->accept();
}

void QtKvlProfileBuilderTable::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(dragKey())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    const int hovered = rowAt(event->pos());
    // Away from the rows there is no place to mark. A drop here is still accepted, but dropTargets
    // returns an empty list, so it only clears the selection.
    if (hovered < 0) {
        m_indicator->hide();
        event->accept();
        return;
    }
    const QRect row = m_rows.at(hovered)->geometry();
    const bool lower = event->pos().y() > row.center().y();
    for (CFXLChannel *channel : qAsConst(m_selected)) {
        // For a source in row 2, the lower half of row 1, the upper half of row 3 and row 2 itself
        // all mean no move. One such channel in the selection is enough to refuse the place.
        const int source = rowOf(channel);
        // A drop that would change nothing shows no indicator.
        if (hovered == source || (lower && hovered == source - 1) || (!lower && hovered == source + 1)) {
            m_indicator->hide();
            event->ignore();
            return;
        }
    }
    m_indicator->show();
    m_indicator->raise();
    m_indicator->move(row.x() + profileBuilderIndicatorInset, lower ? row.y() + row.height() : row.y() - 1);
    event->accept();
}

void QtKvlProfileBuilderTable::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    m_indicator->hide();
}

QList<QPair<CFXLChannel *, int>> QtKvlProfileBuilderTable::dropTargets(const QPoint &pos) const
{
    QList<QPair<CFXLChannel *, int>> targets;
    const int hovered = rowAt(pos);
    if (hovered < 0)
        return targets;
    const bool below = pos.y() > m_rows.at(hovered)->geometry().center().y();
    for (CFXLChannel *channel : m_selected) {
        const int source = rowOf(channel);
        if (source < 0)
            continue;
        // The index counts in the list with the channel already taken out, so a source above the
        // hovered row gets one less. With row 3 hovered, source 1 goes to 3 for the lower half and
        // 2 for the upper; source 5 goes to 4 and 3.
        int target = below ? (source < hovered ? hovered : hovered + 1) : (source < hovered ? hovered - 1 : hovered);
        targets.append(qMakePair(channel, qMax(0, target)));
    }
    return targets;
}

void QtKvlProfileBuilderTable::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(dragKey())) {
        event->ignore();
        return;
    }
    m_indicator->hide();
    setCursor(Qt::ArrowCursor);
    event->accept();
    // Worked out before the first signal, because channelMoved makes the view rebind the rows that
    // rowAt and rowOf search.
    const QList<QPair<CFXLChannel *, int>> targets = dropTargets(event->pos());
    for (const auto &target : targets)
        emit channelMoved(target.first, target.second);
    clearSelection(true);
}
