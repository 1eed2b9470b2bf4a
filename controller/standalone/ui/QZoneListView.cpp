// QZoneListView: the zone column's presses and its own row drags.

#include "QZoneListView.h"

#include "QZoneItemModel.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>

// Reports presses on rows and lets through only drags that began in this list. A press is compared
// with the current row and emitted as selectItem or reSelectItem before the list handles it.
// Enter, move and drop each ask acceptsDrag again, so a row number that no longer fits the model
// is refused even late in a drag.
QZoneListView::QZoneListView(QWidget *parent) : QListView(parent)
{
}

void QZoneListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        // This must run before QListView handles the press, which makes the pressed row current;
        // afterwards a press on a new row would look like a repeated one.
        if (selectionModel() && index == selectionModel()->currentIndex())
            emit reSelectItem();
        else
            emit selectItem(index);
    }
    QListView::mousePressEvent(event);
}

bool QZoneListView::acceptsDrag(const QDropEvent *event) const
{
    // Rows of another list (another window, another program) would name
    // pages of some other device.
    if (event->source() != this || !model())
        return false;
    const QByteArray bytes = event->mimeData()->data(QZoneItemModel::MimeType);
    int row = -1;
    return !bytes.isEmpty() && QZoneItemModel::decodeRow(bytes, row) && row >= 0 && row < model()->rowCount();
}

void QZoneListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->accept();
    QListView::dragEnterEvent(event);
}

void QZoneListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->accept();
    QListView::dragMoveEvent(event);
}

void QZoneListView::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    QListView::dropEvent(event);
}
