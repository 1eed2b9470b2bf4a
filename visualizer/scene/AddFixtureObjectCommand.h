#pragma once

#include "CDmxAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>
#include <QVector3D>

class CFXLFixture;
class CFixtureBeam;
class CVscaFixture;
class CVscaObject;

// "Add Fixture(s)": creates fixtures of one profile at consecutive DMX
// addresses, each with its fixture object, filed under the project's
// "Fixtures" group in a group per profile, and adds them to the patch.
// Undo takes them out of the project and the patch and keeps them (with a
// profile group it emptied); the command deletes them only while it holds
// them (after an undo).
class AddFixtureObjectCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddFixtureObjectCommand(CFXLFixture *profile, const CDmxAddr &firstAddress, int firstIndex, int count,
                            QObject *view = nullptr, QUndoCommand *parent = nullptr);
    // Copies of existing fixtures (paste, group copies) under a parent group
    // or, without one, filed as new fixtures are: same profile, address,
    // index, transform, scale and beam offsets, named "#" + the source's
    // name. Sources whose copy cannot be made are left out.
    AddFixtureObjectCommand(const QList<CVscaFixture *> &sources, CVscaObject *parentObject, QObject *view = nullptr,
                            QUndoCommand *parent = nullptr);
    ~AddFixtureObjectCommand() override;

    void redo() override;
    void undo() override;

    const QList<CVscaFixture *> &createdFixtures() const { return fixtures; }
    void setParentObject(CVscaObject *object) { parentObject = object; }
    // The sources' scales, one per copy (empty for new fixtures).
    const QList<QVector3D> &recordedScales() const { return scales; }

private:
    bool ownsObjects = false;
    CFXLFixture *profile;
    CVscaObject *parentObject = nullptr;
    int firstIndex;
    int count;
    CDmxAddr address;
    QList<CVscaFixture *> fixtures;
    QList<QVector3D> scales;
    bool copies = false;
    // The profile groups that undo took out with their last fixture, one
    // slot per fixture: redo files the fixture in the same group again, so
    // that the edits of the group on the stack still find it. Held ones are
    // deleted with the command.
    QList<CVscaObject *> droppedGroups;
    // The profile groups that this command's redo opened, one slot per
    // fixture; only those are held by undo.
    QList<CVscaObject *> ownGroups;
    // Groups held but not filed again (no "Fixtures" group at the redo).
    QList<CVscaObject *> retiredGroups;
};
