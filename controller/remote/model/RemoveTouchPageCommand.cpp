#include "RemoveTouchPageCommand.h"

#include "CTrovaPro2TouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

RemoveTouchPageCommand::RemoveTouchPageCommand(QList<CTrovaPro2TouchPage *> *pages, CTrovaPro2TouchPage *page,
                                               QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_pages(pages), m_index(pages ? pages->indexOf(page) : -1), m_page(page)
{
    setText(QCoreApplication::translate("RemoveTouchPageCommand", "Delete Touch Page"));
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

RemoveTouchPageCommand::~RemoveTouchPageCommand()
{
    if (m_owns)
        delete m_page;
}

void RemoveTouchPageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveTouchPageCommand::redo"));
    if (m_index >= 0 && m_index < m_pages->size() && m_pages->at(m_index) == m_page) {
        m_pages->removeAt(m_index);
        m_owns = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveTouchPageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveTouchPageCommand::undo"));
    if (m_owns) {
        m_pages->insert(qBound(0, m_index, m_pages->size()), m_page);
        m_owns = false;
    }
    emit updateView();
    emit selectIndex(m_index);
    QKvlUndoCommand::undo();
}
