/*
 * Swaps a page's whole parameter record between a new and a former state and signals the view
 * after each swap.
 */
#include "ModifyTouchPageCommand.h"

#include "QTimerLocker.h"

#include <QCoreApplication>

// The page must not be null, since its current record is copied here. Changes made to the page
// between this point and the first redo() are lost on undo.
ModifyTouchPageCommand::ModifyTouchPageCommand(CTouchPage *page, const CTouchPage::params &record, QObject *view,
                                               QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_newRecord(record), m_oldRecord(page->getParams()), m_page(page)
{
    setText(QCoreApplication::translate("ModifyTouchPageCommand", "Rename Touch page"));
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

ModifyTouchPageCommand::~ModifyTouchPageCommand() = default;

void ModifyTouchPageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("ModifyTouchPageCommand::redo"));
    m_page->setParams(m_newRecord);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ModifyTouchPageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("ModifyTouchPageCommand::undo"));
    m_page->setParams(m_oldRecord);
    emit updateView();
    QKvlUndoCommand::undo();
}
