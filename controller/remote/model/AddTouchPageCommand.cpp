/*
 * Puts one page into a page list that belongs to someone else and takes it out again on undo. The
 * command keeps a pointer to that list, which must outlive it. Both steps change the list before
 * they signal, so receivers see the new state.
 */
#include "AddTouchPageCommand.h"

#include "CTrovaPro2TouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

AddTouchPageCommand::AddTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, CTrovaPro2TouchPage *page,
                                         QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_pages(pages), m_page(page), m_index(pages ? pages->size() : 0)
{
    setText(QCoreApplication::translate("AddTouchPageCommand", "Add New Touch Page"));
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

AddTouchPageCommand::~AddTouchPageCommand()
{
    if (m_owns)
        delete m_page;
}

void AddTouchPageCommand::redo()
{
    // The class name is looked up at run time, so a derived command is timed under its own name.
    QTimerLocker lock(QString::fromLatin1(metaObject()->className()) + QStringLiteral("::redo"));
    m_owns = false;
    m_pages->insert(qBound(0, m_index, m_pages->size()), m_page);
    emit updateView();
    emit selectIndex(m_index);
    QKvlUndoCommand::redo();
}

void AddTouchPageCommand::undo()
{
    QTimerLocker lock(QString::fromLatin1(metaObject()->className()) + QStringLiteral("::undo"));
    m_owns = true;
    if (m_index >= 0 && m_index < m_pages->size())
        m_pages->removeAt(m_index);
    emit updateView();
    // Selects the page before the removed one; undoing an insertion at index 0 sends -1.
    emit selectIndex(m_index - 1);
    QKvlUndoCommand::undo();
}
