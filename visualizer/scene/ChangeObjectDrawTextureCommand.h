#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QtGlobal>

class CVscaObject;

// Switches the drawing of objects' textures (the properties editor's check box): redo gives every
// object the value, undo each object its own former value. Objects are kept
// by identity; one destroyed since is skipped.
class ChangeObjectDrawTextureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeObjectDrawTextureCommand(const QList<CVscaObject *> &objects, bool value, QUndoCommand *parent = nullptr,
                                  QObject *view = nullptr);
    ~ChangeObjectDrawTextureCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(bool useOld);

    QList<quint64> objectIds;
    bool value;
    QList<bool> oldValues;
};
