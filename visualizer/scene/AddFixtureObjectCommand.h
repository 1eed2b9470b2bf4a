#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFXLFixture;
class CVscaFixture;
class CVscaObject;

// "Add Fixture(s)": creates fixtures of one profile at consecutive DMX
// addresses, each with its fixture object, filed under the project's
// "Fixtures" group in a group per profile, and adds them to the patch.
// Undo takes them out of the project and the patch and keeps them; the
// command deletes them only while it holds them (after an undo).
class AddFixtureObjectCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddFixtureObjectCommand(CFXLFixture *profile, const CDmxAddr &firstAddress, int firstIndex, int count,
                            QObject *view = nullptr, QUndoCommand *parent = nullptr);
    ~AddFixtureObjectCommand() override;

    void redo() override;
    void undo() override;

    const QList<CVscaFixture *> &createdFixtures() const { return fixtures; }
    void setParentObject(CVscaObject *object) { parentObject = object; }

private:
    bool ownsObjects = false;
    CFXLFixture *profile;
    CVscaObject *parentObject = nullptr;
    int firstIndex;
    int count;
    CDmxAddr address;
    QList<CVscaFixture *> fixtures;
};
