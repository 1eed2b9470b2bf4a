#pragma once

#include <QList>

#include "QKvlUndoCommand.h"

class CScene;

// Gives one or more scenes a new attribute value; undo gives each its own
// old value back.
class ChangeSceneAttributeValueCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeSceneAttributeValueCommand(const QList<CScene *> &scenes, qint32 newValue,
                                     QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ChangeSceneAttributeValueCommand(CScene *scene, qint32 newValue,
                                     QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void init();

    QList<CScene *> m_scenes;
    qint32 m_newValue;
    QList<qint32> m_oldValues;
};
