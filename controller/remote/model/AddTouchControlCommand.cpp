/*
 * Moves a list of controls into and out of their pages, and moves the duty to delete them along
 * with it. Redo hands the controls to the pages and undo takes them back, so the destructor
 * deletes them only if the last step was an undo.
 */
#include "AddTouchControlCommand.h"

#include "CTouchControl.h"
#include "CTouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

AddTouchControlCommand::AddTouchControlCommand(const QList<CTouchControl *> &controls, bool duplicate, QObject *view,
                                               QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_controls(controls)
{
    setText(duplicate ? QCoreApplication::translate("AddTouchControlCommand", "Duplicate Touch Control(s)")
                      : QCoreApplication::translate("AddTouchControlCommand", "Add New Touch Control(s)"));
    // The connection is tried just once, here: a command built while there is no remote receiver
    // stays unconnected even if one is set later.
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

AddTouchControlCommand::AddTouchControlCommand(CTouchControl *control, bool duplicate, QObject *view,
                                               QUndoCommand *parent)
    : AddTouchControlCommand(QList<CTouchControl *>{control}, duplicate, view, parent)
{
}

AddTouchControlCommand::~AddTouchControlCommand()
{
    // False until the first undo, so a command destroyed before it was ever run leaves the
    // controls to its creator.
    if (m_owns)
        qDeleteAll(m_controls);
}

void AddTouchControlCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddTouchControlCommand::redo"));
    m_owns = false;
    for (CTouchControl *c : qAsConst(m_controls)) {
        // A control without a page is skipped, but ownership still changes for the whole list.
        if (c->page())
            c->page()->appendControl(c);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddTouchControlCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddTouchControlCommand::undo"));
    m_owns = true;
    for (CTouchControl *c : qAsConst(m_controls)) {
        if (c->page())
            c->page()->removeControl(c);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
