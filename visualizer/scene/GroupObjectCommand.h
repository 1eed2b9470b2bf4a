#pragma once

#include "QKvlUndoCommand.h"

#include <QList>
#include <QtGlobal>

class CVscaObject;

// "Group object(s)": puts objects under a new group (made by the caller and
// placed at the selection's centre), their positions made relative to it;
// undo puts them back under their former parents at their former positions
// and takes the group out. The command owns the group while it is out of the
// scene. Objects and parents are kept by identity; one destroyed elsewhere is
// skipped.
class GroupObjectCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    GroupObjectCommand(const QList<CVscaObject *> &objects, CVscaObject *group, CVscaObject *groupParent,
                       QObject *view = nullptr, QUndoCommand *parent = nullptr);
    ~GroupObjectCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<quint64> objectIds;
    QList<quint64> oldParentIds;
    quint64 groupParentId = 0;
    quint64 groupId = 0;
    bool ownsGroup = true;
};
