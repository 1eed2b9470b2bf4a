#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QtGlobal>

class CVscaObject;

// "Delete object(s)": takes objects (with their children) out of the scene
// and puts them back under their former parents on undo, as the last child.
// The objects are never deleted by the command. Objects and parents are kept
// by identity; one destroyed elsewhere is skipped.
class DeleteObjectCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit DeleteObjectCommand(const QList<CVscaObject *> &objects, QObject *view = nullptr,
                                 QUndoCommand *parent = nullptr);
    ~DeleteObjectCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<quint64> objectIds;
    QList<quint64> parentIds;
};
