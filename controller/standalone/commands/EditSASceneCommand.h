#pragma once

#include "QKvlUndoCommand.h"
#include "CSAConfigScene.h"

#include <QString>

// New settings of a scene entry.
class EditSASceneCommand : public QKvlUndoCommand
{
public:
    EditSASceneCommand(CSAConfigScene *entry, const CSAConfigSceneSettings &settings, QUndoCommand *parent = nullptr,
                       QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CSAConfigScene *m_entry;
    CSAConfigSceneSettings m_old;
    CSAConfigSceneSettings m_new;
};
