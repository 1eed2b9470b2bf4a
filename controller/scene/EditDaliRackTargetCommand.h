#pragma once

#include "QKvlUndoCommand.h"
#include "sDaliTarget.h"

#include <QList>

class CBlockRackWithDALI;

// Replaces the target list of a DALI rack. Holds value copies only.
class EditDaliRackTargetCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditDaliRackTargetCommand(CBlockRackWithDALI *rack, const QList<sDaliTarget> &newTargets,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CBlockRackWithDALI *m_rack;
    QList<sDaliTarget> m_newTargets;
    QList<sDaliTarget> m_oldTargets;
};
