/*
 * Declares an undo step that stores both names, so that redo and undo each set one outright.
 */
#pragma once

#include <QString>

#include "QKvlUndoCommand.h"

class CFixtureBeamSelectionsShowArchi;

// Renames a named beam selection.
class RenameBeamSelectionCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RenameBeamSelectionCommand(CFixtureBeamSelectionsShowArchi *selection, const QString &newName,
                               QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CFixtureBeamSelectionsShowArchi *m_selection;
    QString m_newName;
    // Name at construction; stays empty when the selection is null.
    QString m_oldName;
};
