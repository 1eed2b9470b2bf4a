#include "RenameTouchPageCommand.h"

#include "CTouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

RenameTouchPageCommand::RenameTouchPageCommand(CTouchPage *page, const QString &name, QObject *view,
                                               QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_newName(name), m_oldName(page->name()), m_page(page)
{
    setText(QCoreApplication::translate("RenameTouchPageCommand", "Rename Touch page"));
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

RenameTouchPageCommand::~RenameTouchPageCommand() = default;

void RenameTouchPageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RenameTouchPageCommand::redo"));
    m_page->setName(m_newName);
    emit updateView();
    QKvlUndoCommand::redo();
}

void RenameTouchPageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RenameTouchPageCommand::undo"));
    m_page->setName(m_oldName);
    emit updateView();
    QKvlUndoCommand::undo();
}
