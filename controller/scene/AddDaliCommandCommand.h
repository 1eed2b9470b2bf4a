#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CDaliAction;
struct sDaliCommand;

// Puts a new command entry into a DALI action. The entry belongs to the
// command until the first redo and again after undo; it deletes it then.
class AddDaliCommandCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // index: negative appends.
    AddDaliCommandCommand(sDaliCommand *entry, CDaliAction *action, int index, QUndoCommand *parent = nullptr,
                          QObject *view = nullptr);
    ~AddDaliCommandCommand() override;

    void redo() override;
    void undo() override;

    bool ownsEntries() const { return m_owned; }

private:
    int m_index;
    CDaliAction *m_action;
    QList<sDaliCommand *> m_entries;
    bool m_owned = true;
};
