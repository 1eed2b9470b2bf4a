#include "EditSASceneCommand.h"

#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditSASceneCommand::EditSASceneCommand(CSAConfigScene *entry, const CSAConfigSceneSettings &settings,
                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_entry(entry), m_new(settings)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit StandAlone scene")));
    if (entry)
        entry->getSettings(m_old);
}

void EditSASceneCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditSASceneCommand::redo"));
    if (m_entry)
        m_entry->applySettings(m_new);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditSASceneCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditSASceneCommand::undo"));
    if (m_entry)
        m_entry->applySettings(m_old);
    emit updateView();
    QKvlUndoCommand::undo();
}
