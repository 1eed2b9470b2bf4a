/*
 * Emits updateView() ahead of the base class's own work; m_pushed turns true in the first redo(),
 * so a Last command emits from the second on.
 */
#include "RefreshViewCommand.h"

RefreshViewCommand::RefreshViewCommand(Place place, QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , m_place(place)
{
}

void RefreshViewCommand::redo()
{
    if (m_pushed && m_place == Last)
        emit updateView();
    m_pushed = true;
    QKvlUndoCommand::redo();
}

void RefreshViewCommand::undo()
{
    if (m_place == First)
        emit updateView();
    QKvlUndoCommand::undo();
}
