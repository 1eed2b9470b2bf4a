#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class CVscaObject;

// "Add object": adds scene objects under a group (or at the top level): a 3D
// model loaded from a file on the first redo, a new group, or copies of 3D
// objects made when the command is built. The objects belong to the scene
// after redo and to the command after undo; a command destroyed while it holds
// them deletes them. Objects and the parent are kept by identity: one that was
// destroyed elsewhere is skipped, a parent that is gone leaves the objects at
// the top level.
class AddObjectCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddObjectCommand(const QString &modelFile, CVscaObject *parentObject, QObject *view = nullptr,
                     QUndoCommand *parent = nullptr);
    AddObjectCommand(CVscaObject *newGroup, CVscaObject *parentObject, QObject *view = nullptr,
                     QUndoCommand *parent = nullptr);
    AddObjectCommand(const QList<CVscaObject *> &sources, CVscaObject *parentObject, QObject *view = nullptr,
                     QUndoCommand *parent = nullptr);
    ~AddObjectCommand() override;

    void redo() override;
    void undo() override;

    // The added objects that still exist, in order.
    QList<CVscaObject *> addedObjects() const;

protected:
    // An empty command with that parent (the folder copy fills it).
    AddObjectCommand(CVscaObject *parentObject, const QString &text);
    void appendObject(CVscaObject *object);
    // The work of redo and undo under the locks.
    void putIntoScene();
    void takeOutOfScene();

    // Objects not in the scene (before the first redo and after undo).
    bool ownsObjects = true;
    QString modelFile;
    QList<quint64> objectIds;
    quint64 parentId = 0;
};
