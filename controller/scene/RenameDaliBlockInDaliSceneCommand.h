/*
 * Declares an undo step that holds a block pointer and both names, so either direction is a single
 * assignment and needs no other state.
 */
#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CTimeLineBlockArchi;

// Renames a DALI block; owns nothing.
class RenameDaliBlockInDaliSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RenameDaliBlockInDaliSceneCommand(CTimeLineBlockArchi *block, const QString &newName,
                                      QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CTimeLineBlockArchi *m_block;
    QString m_oldName;
    QString m_newName;
};
