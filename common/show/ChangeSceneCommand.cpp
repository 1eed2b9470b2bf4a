/*
 * Swaps whole parameter records in and out of scenes. Each constructor collects scenes with their
 * new records, then init() reads the current records as the old ones; redo() and undo() pass one
 * of the two lists to apply(). The three lists run in parallel, and the scenes are plain pointers
 * that must stay valid as long as the command is used.
 */
#include "ChangeSceneCommand.h"

#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeSceneCommand::ChangeSceneCommand(const QList<CScene *> &scenes, const QList<CScene::Params> &newParams,
                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    // One record per scene: scenes without a record are left out.
    const int n = qMin(scenes.count(), newParams.count());
    // With 3 scenes and 2 records only the first two scenes can change; a null scene is dropped
    // along with its record, so later pairs stay matched.
    for (int i = 0; i < n; ++i) {
        if (!scenes.at(i))
            continue;
        m_scenes.append(scenes.at(i));
        m_newParams.append(newParams.at(i));
    }
    init();
}

ChangeSceneCommand::ChangeSceneCommand(int scenePosition, const CScene::Params &newParams, QUndoCommand *parent,
                                       QObject *view)
    : QKvlUndoCommand(view, parent)
{
    CShowWithScene *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    // Without a scene at this position the lists stay empty: redo() and undo() then change no
    // scene but still signal the view.
    if (CScene *scene = show ? show->GetScene(scenePosition) : nullptr) {
        m_scenes.append(scene);
        m_newParams.append(newParams);
    }
    init();
}

void ChangeSceneCommand::init()
{
    for (CScene *scene : qAsConst(m_scenes))
        m_oldParams.append(scene->getParams());

    setText(textFor(m_scenes));
}

QString ChangeSceneCommand::textFor(const QList<CScene *> &scenes)
{
    QString text = QtKvlWord::tr(QStringLiteral("Change parameters of "), 0, -1, false);
    if (scenes.count() == 1)
        text += scenes.first()->getName();
    else
        text += QtKvlWord::tr(QStringLiteral("multiple scenes"), 0, -1, false);
    return text;
}

void ChangeSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeSceneCommand::redo "));
    apply(m_newParams);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeSceneCommand::undo "));
    apply(m_oldParams);
    emit updateView();
    QKvlUndoCommand::undo();
}

void ChangeSceneCommand::apply(const QList<CScene::Params> &params)
{
    for (int i = 0; i < m_scenes.count(); ++i)
        m_scenes.at(i)->setParams(params.at(i));
}
