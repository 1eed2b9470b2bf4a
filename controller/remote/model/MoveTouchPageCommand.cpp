#include "MoveTouchPageCommand.h"

#include "CTrovaPro2TouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

MoveTouchPageCommand::MoveTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, int from, int to, QObject *view,
                                           QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_pages(pages), m_from(from), m_to(to)
{
    setText(QCoreApplication::translate("MoveTouchPageCommand", "Move Touch page"));
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

MoveTouchPageCommand::~MoveTouchPageCommand() = default;

void MoveTouchPageCommand::move(int from, int to)
{
    // Indexes out of range move nothing.
    if (from >= 0 && from < m_pages->size() && to >= 0 && to < m_pages->size())
        m_pages->move(from, to);
}

void MoveTouchPageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("MoveTouchPageCommand::redo"));
    move(m_from, m_to);
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveTouchPageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("MoveTouchPageCommand::undo"));
    move(m_to, m_from);
    emit updateView();
    QKvlUndoCommand::undo();
}
