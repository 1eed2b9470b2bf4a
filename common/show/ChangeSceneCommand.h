#pragma once

#include <QList>

#include "CScene.h"
#include "QKvlUndoCommand.h"

// Changes the parameter records (enable flag, name, colour, fade times) of
// one or more scenes.
class ChangeSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // One new record per scene, in list order.
    ChangeSceneCommand(const QList<CScene *> &scenes, const QList<CScene::Params> &newParams,
                       QUndoCommand *parent = nullptr, QObject *view = nullptr);
    // The scene at that position of the current show's scene list.
    ChangeSceneCommand(int scenePosition, const CScene::Params &newParams,
                       QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<CScene *> &scenes() const { return m_scenes; }

    // Undo text of a change to these scenes: the scene's name, or
    // "multiple scenes".
    static QString textFor(const QList<CScene *> &scenes);

private:
    void init();
    void apply(const QList<CScene::Params> &params);

    QList<CScene *> m_scenes;
    QList<CScene::Params> m_newParams;
    QList<CScene::Params> m_oldParams;
};
