#pragma once

#include "CSceneParams.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CSceneArchi;

// Applies new settings to a scene (name, colour, fades, enable, locked,
// selection flag, slots); undo applies the settings the scene had when the
// command was made. Both refresh the scene's key times and end time and drop
// its precomputed steps.
class EditTLSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditTLSceneCommand(CSceneArchi *scene, const CSceneParams &params, QUndoCommand *parent = nullptr,
                       QObject *view = nullptr);
    ~EditTLSceneCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(const QList<CSceneParams> &records);

    QList<CSceneArchi *> m_scenes;
    QList<CSceneParams> m_oldParams;
    QList<CSceneParams> m_newParams;
};
