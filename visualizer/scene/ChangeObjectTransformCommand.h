#pragma once

#include "QKvlUndoCommand.h"
#include "SObjectTransform.h"

#include <QList>
#include <QVector>

class CVscaObject;

// The one undoable edit that moves, turns, scales or resizes scene objects.
// Consecutive pushes over the same objects (same class and text, so the same
// merge id) merge into one undo step that restores the state before the
// first. The command keeps the objects' serial numbers: an object deleted
// since is skipped. Redo and undo hold the render lock; locked objects keep
// their transform; both send "GeometryChanged" with no node.
class ChangeObjectTransformCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeObjectTransformCommand(const QString &text, const QList<CVscaObject *> &objects,
                                 const QList<SObjectTransform> &transforms, QObject *view = nullptr,
                                 QUndoCommand *parent = nullptr);
    ChangeObjectTransformCommand(const QString &text, const QVector<CVscaObject *> &objects,
                                 const QList<SObjectTransform> &transforms, QObject *view = nullptr,
                                 QUndoCommand *parent = nullptr);
    ~ChangeObjectTransformCommand() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;

    // The transform an object has now (position, rotation, orientation,
    // scale and size).
    static SObjectTransform transformOf(const CVscaObject *object);

private:
    QList<quint64> serials;
    QList<SObjectTransform> oldTransforms;
    QList<SObjectTransform> newTransforms;
};
