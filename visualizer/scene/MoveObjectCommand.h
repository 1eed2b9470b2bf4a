#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QtGlobal>

class CVscaObject;

// "Deplace object(s)": puts objects under another group (drag and drop in
// the scene tree) and back under their former parents on undo; positions
// stay as they are. An object is never put under itself or its own
// descendant. Objects and groups are kept by identity; one destroyed
// elsewhere is skipped, and nothing moves once the target is gone.
class MoveObjectCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    MoveObjectCommand(const QList<CVscaObject *> &objects, CVscaObject *target, QObject *view = nullptr,
                      QUndoCommand *parent = nullptr);
    ~MoveObjectCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<quint64> objectIds;
    QList<quint64> oldParentIds;
    quint64 targetId = 0;
};
