/*
 * Applies a settings record to a scene and refreshes what depends on it. The scene and its old and
 * new records sit in three parallel lists, which one apply walks for redo and undo alike.
 */
#include "EditTLSceneCommand.h"

#include "CSceneArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

EditTLSceneCommand::EditTLSceneCommand(CSceneArchi *scene, const CSceneParams &params, QUndoCommand *parent,
                                       QObject *view)
    : QKvlUndoCommand(view, parent)
{
    // A null scene leaves the three lists empty, so that apply has nothing to walk and no pointer
    // to check.
    if (scene) {
        m_scenes.append(scene);
        m_oldParams.append(CSceneParams::read(scene));
        m_newParams.append(params);
    }
    setText(QStringLiteral("%1 : %2")
                .arg(QtKvlWord::tr(QStringLiteral("Edit scene"), 0, -1, false),
                     scene ? scene->getName() : QString()));
}

EditTLSceneCommand::~EditTLSceneCommand() = default;

void EditTLSceneCommand::apply(const QList<CSceneParams> &records)
{
    for (int i = 0; i < m_scenes.size(); ++i) {
        CSceneArchi *scene = m_scenes.at(i);
        SceneEditRefresh::keepPlace(scene);
        // Must be compared before applyTo: afterwards the scene would already have the record's
        // slots and the change would go unseen.
        const bool slotsChange = records.at(i).slotTicks != scene->slotTicks();
        records.at(i).applyTo(scene);
        // New slots move the blocks of a sequence: the timelines' cached key
        // times no longer hold then.
        scene->updateKeyTimes(slotsChange);
        // Follows applyTo and the key times, so that the end is worked out from the new settings.
        scene->computeEndTime();
        SceneEditRefresh::discardOutput(scene);
    }
}

void EditTLSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditTLSceneCommand::redo"));
    apply(m_newParams);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTLSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditTLSceneCommand::undo"));
    apply(m_oldParams);
    emit updateView();
    QKvlUndoCommand::undo();
}
