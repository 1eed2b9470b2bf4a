#include "MoveSASceneCommand.h"

#include "CSAConfigScene.h"
#include "CScene.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

MoveSASceneCommand::MoveSASceneCommand(CSAConfigScene *entry, CSADevicePage *fromPage, int fromIndex,
                                       CSADevicePage *toPage, int toIndex, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_fromPage(fromPage), m_toPage(toPage), m_fromIndex(fromIndex),
      m_toIndex(toIndex), m_entry(entry)
{
    const QString name = entry && entry->scene() ? entry->scene()->getName() : QString();
    setText(QStringLiteral("%1 : %2").arg(QtKvlWord::tr(QStringLiteral("Move StandAlone scene")), name));
}

void MoveSASceneCommand::redo()
{
    QTimerLocker lock(QStringLiteral("MoveSASceneCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        m->removeSceneFromPage(m_entry, m_fromPage);
        m->addSceneToPage(m_entry, m_toPage, m_toIndex);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveSASceneCommand::undo()
{
    QTimerLocker lock(QStringLiteral("MoveSASceneCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        m->removeSceneFromPage(m_entry, m_toPage);
        m->addSceneToPage(m_entry, m_fromPage, m_fromIndex);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
