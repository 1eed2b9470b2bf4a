/*
 * Creates fixtures when the command is built, but files them in the project only when it runs. One
 * constructor lays out new fixtures at successive addresses, the other copies existing ones; both
 * fill the same list, which redo adds and undo takes out. Undo hands the fixtures back to the
 * command, so the next redo brings back the same objects rather than new ones.
 */
#include "AddFixtureObjectCommand.h"

#include "CFXLFixture.h"
#include "CFixtureBeam.h"
#include "CUpdateLocker.h"
#include "CVscaFixture.h"
#include "CVscaProject.h"
#include "IVscaHost.h"
#include "ShowCoreBuilder.h"

#include <QCoreApplication>

// A fixture that cannot be made uses up no address, index or place, so the others stay
// consecutive. A null profile gives an empty command.
AddFixtureObjectCommand::AddFixtureObjectCommand(CFXLFixture *fixtureProfile, const CDmxAddr &firstAddress,
                                                 int first, int n, QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , profile(fixtureProfile)
    , firstIndex(first)
    , count(n)
    , address(firstAddress)
{
    setText(QCoreApplication::translate("AddFixtureObjectCommand", "Add Fixture(s)"));
    int index = first;
    float x = -25.0f * float(n);
    int channel = firstAddress.getAddress();
    int universe = firstAddress.getUniverse();
    for (int i = 0; i < n && profile; ++i) {
        CFixture *made = showCoreBuilder()->createFixture(profile, 0);
        CVscaFixture *fixture = CVscaFixture::fromFixture(made);
        if (!fixture) {
            delete made;
            continue;
        }
        fixtures.append(fixture);
        const CDmxAddr at{quint16(channel), quint8(universe)};
        fixture->setAddress(&at);
        // The channel after this fixture, counted from 0 across universes of 512: 20 channels from
        // channel 500 of universe 1 give 499 + 20 = 519, so the next fixture starts at channel 8
        // of universe 2.
        const int a = (universe - 1) * 512 + channel - 1 + profile->getNumberOfChannels();
        channel = a % 512 + 1;
        universe = (a / 512 + 1) & 0xFF;
        const QString key = profile->getFileKey();
        fixture->name = index < 0 ? QStringLiteral("%1.*").arg(key) : QStringLiteral("%1.%2").arg(key).arg(index);
        fixture->setIndex(quint32(index));
        fixture->position = QVector3D(x, 400.0f, 0.0f);
        ++index;
        x += 50.0f;
    }
}

AddFixtureObjectCommand::AddFixtureObjectCommand(const QList<CVscaFixture *> &sources, CVscaObject *parentGroup,
                                                 QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , profile(nullptr)
    , parentObject(parentGroup)
    , firstIndex(0)
    , count(0)
    , copies(true)
{
    setText(QCoreApplication::translate("AddFixtureObjectCommand", "Add Fixture(s)"));
    // Held until the first redo.
    ownsObjects = true;
    for (CVscaFixture *source : sources) {
        if (!source || !source->getFXLFixture())
            continue;
        CFixture *made = showCoreBuilder()->createFixture(source->getFXLFixture(), 0);
        CVscaFixture *fixture = CVscaFixture::fromFixture(made);
        if (!fixture) {
            delete made;
            continue;
        }
        // Appended only once the copy exists, together with the fixture, so that both lists share
        // their indexes; redo relies on that.
        scales.append(source->scale);
        fixtures.append(fixture);
        if (source->getAddress())
            fixture->setAddress(source->getAddress());
        fixture->setIndex(source->getIndex());
        fixture->name = QStringLiteral("#") + source->name;
        fixture->position = source->position;
        fixture->rotation = source->rotation;
        fixture->updateTransform();
        fixture->rotationOffset = source->rotationOffset;
        fixture->setScale(source->scale);
        const QList<CFixtureBeam *> &from = source->getBeams();
        const QList<CFixtureBeam *> &to = fixture->getBeams();
        // Beams are paired by position, up to the shorter of the two lists.
        for (int i = 0; i < to.size() && i < from.size(); ++i)
            to.at(i)->setOffset(from.at(i)->getOffset());
    }
}

// Fixtures are deleted only while ownsObjects is set, since after a redo the project uses them.
// Groups in the two lists are out of the project: redo empties a slot when it files the group
// again.
AddFixtureObjectCommand::~AddFixtureObjectCommand()
{
    if (ownsObjects)
        qDeleteAll(fixtures);
    fixtures.clear();
    qDeleteAll(droppedGroups);
    droppedGroups.clear();
    qDeleteAll(retiredGroups);
    retiredGroups.clear();
}

void AddFixtureObjectCommand::redo()
{
    ownsObjects = false;
    CVscaProject *project = CVscaProject::current();
    for (int i = 0; i < fixtures.size(); ++i) {
        CVscaFixture *fixture = fixtures.at(i);
        if (parentObject)
            fixture->setParent(parentObject);
        while (ownGroups.size() <= i)
            ownGroups.append(nullptr);
        CVscaObject *group = i < droppedGroups.size() ? droppedGroups.at(i) : nullptr;
        // The held group goes back before its fixture, which then already has a parent when
        // addFixtureObject is called. Without a "Fixtures" group the slot stays filled and the
        // group remains with the command.
        if (group && !fixture->getParent() && project->fixturesGroup) {
            droppedGroups[i] = nullptr;
            group->setParent(project->fixturesGroup);
            project->addObject(group);
            fixture->setParent(group);
        }
        const bool filed = fixture->getParent() != nullptr;
        // Compared with the parent's index after the call: with 10 objects before it, a parent at
        // index 10 or above was added by the call, while one at index 4 was there already.
        const int known = project->objects.size();
        project->addFixtureObject(fixture);
        // The profile group this fixture opened, if any, is this command's.
        CVscaObject *parent = fixture->getParent();
        if (group && parent == group)
            ownGroups[i] = group;
        else if (!filed && parent && project->objects.indexOf(parent) >= known)
            ownGroups[i] = parent;
        else
            ownGroups[i] = nullptr;
        vscaProcessEvents();
    }
    // Filing a fixture sizes it after its profile: copies take their
    // sources' scales again.
    if (copies && scales.size() == fixtures.size()) {
        for (int i = 0; i < fixtures.size(); ++i)
            fixtures.at(i)->setScale(scales.at(i));
    }
    project->rebuildEngineLists();
    project->matricesDirty = true;
    QKvlUndoCommand::redo();
}

void AddFixtureObjectCommand::undo()
{
    ownsObjects = true;
    CVscaProject *project = CVscaProject::current();
    while (droppedGroups.size() < fixtures.size())
        droppedGroups.append(nullptr);
    for (int i = 0; i < fixtures.size(); ++i) {
        CVscaFixture *fixture = fixtures.at(i);
        {
            // Covers the removal of one fixture and is released before vscaProcessEvents runs.
            CUpdateLocker locker;
            CVscaObject *group = fixture->getParent();
            // A copy's group is the user's, not a profile group of its own.
            if ((!copies || !parentObject) && group && group->getType() == CVscaObject::Group && group->getChildren().size() == 1
                && group != project->fixturesGroup) {
                project->removeObject(group, true);
                fixture->setParent(nullptr);
                if (i < ownGroups.size() && ownGroups.at(i) == group) {
                    // A group that redo could not file again still fills the slot. It moves to
                    // retiredGroups, or the destructor would lose track of it.
                    if (droppedGroups.at(i))
                        retiredGroups.append(droppedGroups.at(i));
                    droppedGroups[i] = group;
                } else {
                    delete group;
                }
            } else {
                project->removeObject(fixture, true);
            }
            // The object outlives this call, whatever the name suggests: it is used right below
            // and again by the next redo.
            project->DeleteFixture(fixture);
        }
        fixture->setParent(nullptr);
        vscaProcessEvents();
    }
    project->rebuildEngineLists();
    project->purgeUnusedModels(false);
    project->matricesDirty = true;
    QKvlUndoCommand::undo();
}
