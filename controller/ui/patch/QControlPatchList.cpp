/*
 * Shows the given fixtures in a tree and turns a click on a flag cell into an undo command. The
 * press only remembers its cell; the release compares cells, finds the row's item and builds a
 * command for its channel or its fixture. Neither handler writes to the channel or fixture itself,
 * so a toggle goes through the undo stack. The view keeps plain fixture pointers and never deletes
 * them.
 */
#include "QControlPatchList.h"

#include "CChannel.h"
#include "CFixture.h"
#include "ChangeChannelParamCommand.h"
#include "ChangeFixtureParamCommand.h"
#include "CheckBoxDelegate.h"
#include "KvlUndoStack.h"
#include "QFixtureTreeItem.h"
#include "QFixtureTreeModel.h"

#include <QHeaderView>
#include <QMouseEvent>

QControlPatchList::QControlPatchList(QWidget *parent)
    : QTreeView(parent)
    , m_model(new QFixtureTreeModel(this))
{
    setObjectName(QStringLiteral("QStandAloneView"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformRowHeights(true);
    setModel(m_model);
    // Modes per column need existing header sections, so the model has to be set before this.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int column = 2; column <= 5; ++column)
        header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(6, QHeaderView::Fixed);
    for (int column = 2; column <= 6; ++column)
        setItemDelegateForColumn(column, new CheckBoxDelegate(this));
}

void QControlPatchList::setSelectedFixtures(const QList<CFixture *> &fixtures)
{
    m_fixtures = fixtures;
    // Holds back this view's own signals, not the model's, then restores the earlier state instead
    // of simply unblocking.
    const bool was = blockSignals(true);
    m_model->setFixtures(fixtures);
    blockSignals(was);
}

void QControlPatchList::OnUpdateView()
{
    m_model->refreshValues();
    viewport()->update();
}

void QControlPatchList::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    m_pressed = indexAt(event->pos());
}

void QControlPatchList::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // A press on one cell and a release on another toggles nothing.
    if (!index.isValid() || index != m_pressed || !CheckBoxDelegate::isFlagCell(index))
        return;
    QFixtureTreeItem *item = m_model->itemAt(index);
    if (!item || !item->fixture())
        return;
    if (item->channel()) {
        CChannel *channel = item->channel();
        // Both flags travel together, fade first: with fade on and dimmer off, a click on fade
        // sends (false, false).
        QPair<bool, bool> flags(channel->isFade(), channel->isDimmer());
        if (index.column() == QFixtureTreeModel::FadeColumn)
            flags.first = !flags.first;
        else
            flags.second = !flags.second;
        pushUndoCommand(new ChangeChannelParamCommand(channel, flags, nullptr, this));
        return;
    }
    CFixture *fixture = item->fixture();
    CFixtureParams params = fixture->getParams();
    if (index.column() == QFixtureTreeModel::InvertPanColumn)
        params.invertPan = !params.invertPan;
    else if (index.column() == QFixtureTreeModel::InvertTiltColumn)
        params.invertTilt = !params.invertTilt;
    else
        params.swapPanTilt = !params.swapPanTilt;
    pushUndoCommand(
        new ChangeFixtureParamCommand(QList<CFixture *>{fixture}, QList<CFixtureParams>{params}, nullptr, this));
}
