/*
 * Removes one cue from a scene and can put it back at the same index. Each redo looks up the index
 * afresh, and undo relies on the value found by the latest redo. The m_removed flag is set only
 * when the cue was found, and it guards both the reinsertion and the deletion in the destructor.
 */
#include "RemoveCueCommand.h"

#include "CSceneArchi.h"
#include "CTimeLineCue.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "ScenePropertiesDock.h"
#include "SceneEditRefresh.h"

RemoveCueCommand::RemoveCueCommand(CSceneArchi *scene, CTimeLineCue *cue, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scene(scene)
    , m_cue(cue)
{
    setText(QtKvlWord::tr(QStringLiteral("Delete cue"), 0, -1, false));
}

RemoveCueCommand::~RemoveCueCommand()
{
    if (m_removed)
        delete m_cue;
}

void RemoveCueCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveCueCommand::redo"));
    m_index = -1;
    // The search ends at the first match, and a null scene or cue skips it. Then m_index stays -1
    // and nothing is removed.
    for (int i = 0; m_scene && m_cue && i < m_scene->cueCount() && m_index < 0; ++i) {
        if (m_scene->cue(i) == m_cue)
            m_index = i;
    }
    if (m_index >= 0) {
        SceneEditRefresh::removeCue(m_scene, m_cue);
        ScenePropertiesDock::clearIfShown(ScenePropertiesDock::CueSelection, {m_cue});
        m_removed = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveCueCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveCueCommand::undo"));
    if (m_removed) {
        // Back where it stood, so that the scene's cue list is as before.
        SceneEditRefresh::removeCue(m_scene, m_cue);
        m_scene->insertCue(m_cue, m_index);
        m_removed = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
