/*
 * Lists a cue in a scene on redo and takes it out on undo, while m_added follows whether the scene
 * has the cue and so decides if the destructor deletes it.
 */
#include "AddCueCommand.h"

#include "CSceneArchi.h"
#include "CTimeLineCue.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "ScenePropertiesDock.h"
#include "SceneEditRefresh.h"

AddCueCommand::AddCueCommand(CSceneArchi *scene, CTimeLineCue *cue, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scene(scene)
    , m_cue(cue)
{
    // A cue the scene lists already is the scene's, whatever happens here.
    if (m_scene && m_cue) {
        for (int i = 0; i < m_scene->cueCount() && !m_added; ++i)
            m_added = m_scene->cue(i) == m_cue;
    }
    setText(QtKvlWord::tr(QStringLiteral("Add cue"), 0, -1, false));
}

AddCueCommand::~AddCueCommand()
{
    if (!m_added)
        delete m_cue;
}

void AddCueCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddCueCommand::redo"));
    // Without a scene or cue nothing is listed, but the view signal and the base call still run.
    if (m_scene && m_cue) {
        // Never listed twice.
        SceneEditRefresh::removeCue(m_scene, m_cue);
        SceneEditRefresh::addCue(m_scene, m_cue);
        m_added = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddCueCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddCueCommand::undo"));
    if (m_scene && m_cue) {
        SceneEditRefresh::removeCue(m_scene, m_cue);
        // The dock may still show the cue just taken out, and this command can delete that cue
        // from now on, so the dock has to let go of it.
        ScenePropertiesDock::clearIfShown(ScenePropertiesDock::CueSelection, {m_cue});
        m_added = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
