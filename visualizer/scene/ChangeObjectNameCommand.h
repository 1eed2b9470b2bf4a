#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CVscaObject;

// Renames objects (the properties editor's name field). Consecutive renames
// of the same objects merge, so a run of typing is one undo step that
// restores the names from before its first letter. Objects are kept by
// identity; one destroyed since is skipped.
class ChangeObjectNameCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeObjectNameCommand(const QList<CVscaObject *> &objects, const QString &name, QUndoCommand *parent = nullptr,
                            QObject *view = nullptr);
    ~ChangeObjectNameCommand() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    QList<quint64> objectIds;
    QString newName;
    QStringList oldNames;
};
