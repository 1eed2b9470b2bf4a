#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CDaliFixture;
class CFXLFixture;

// Adds DALI gear (not yet on a bus) to the project's DALI fixtures. Owns
// the gear while it is out of the project (before the first redo and after
// each undo) and deletes it then when the command goes.
class AddDaliGearCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // The most gear one command creates.
    static constexpr int MaxCount = 4096;

    // count gear of the profile, indexed from firstIndex and named name
    // (followed by its number when there are several).
    AddDaliGearCommand(CFXLFixture *profile, quint32 firstIndex, int count, const QString &name,
                       QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddDaliGearCommand() override;

    void redo() override;
    void undo() override;

    const QList<CDaliFixture *> &gear() const { return m_gear; }
    bool ownsGear() const { return m_owns; }

private:
    QList<CDaliFixture *> m_gear;
    bool m_owns = true;
};
