#include "RemoveTouchControlCommand.h"

#include "CTouchControl.h"
#include "CTouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

RemoveTouchControlCommand::RemoveTouchControlCommand(const QList<CTouchControl *> &controls, QObject *view,
                                                     QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_controls(controls)
{
    setText(QCoreApplication::translate("RemoveTouchControlCommand", "Remove Touch Control(s)"));
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

RemoveTouchControlCommand::RemoveTouchControlCommand(CTouchControl *control, QObject *view, QUndoCommand *parent)
    : RemoveTouchControlCommand(QList<CTouchControl *>{control}, view, parent)
{
}

RemoveTouchControlCommand::~RemoveTouchControlCommand()
{
    if (m_owns)
        qDeleteAll(m_controls);
}

void RemoveTouchControlCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveTouchControlCommand::redo"));
    m_owns = true;
    m_indexes.clear();
    for (CTouchControl *c : qAsConst(m_controls)) {
        CTouchPage *page = c->page();
        const int index = page ? page->controls().indexOf(c) : -1;
        m_indexes.append(index);
        if (page)
            page->removeControl(c);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveTouchControlCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveTouchControlCommand::undo"));
    m_owns = false;
    // In reverse order of removal, so that each index is the one it had.
    for (int i = m_controls.size() - 1; i >= 0; --i) {
        CTouchControl *c = m_controls.at(i);
        if (!c->page())
            continue;
        const int index = i < m_indexes.size() ? m_indexes.at(i) : -1;
        // A control that was not in its page stays out.
        if (index >= 0)
            c->page()->insertControl(index, c);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
