/*
 * Compares the patch sent by a controller with the fixtures in the project and brings the project
 * into line. The records are copied out of the link under the channel's lock, so the comparison
 * works on a snapshot. An import pairs fixtures with records, asks the user, deletes what is gone,
 * and then creates and re-addresses fixtures inside one undo macro before it applies positions.
 * Pairing rests on the controller's key or, without one, on the uuid, which is why new fixtures
 * are given the identity of their record. The project's loading flag keeps a second import from
 * starting while one is under way.
 */
#include "CVscaPatchImporter.h"

#include "AddFixtureObjectCommand.h"
#include "CCom3D2.h"
#include "CFXLFixture.h"
#include "CFilePath.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CUpdateLocker.h"
#include "ChangeDmxFixtureAddressCommand.h"
#include "CVscaFixture.h"
#include "CVscaPositionLayouts.h"
#include "CVscaProject.h"
#include "IProjectObserver.h"
#include "IVscaHost.h"
#include "KvlUndoStack.h"
#include "QTimerLocker.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QUuid>

#include <memory>

// Shared by all importers. Entries are indexed like the fixture and record lists of the last
// comparison; an import that returns before comparing leaves the earlier values in place.
QVector<int> CVscaPatchImporter::lastFixtureStatus;
QVector<int> CVscaPatchImporter::lastRecordStatus;

namespace {
QString patchImporterTr(const char *text)
{
    return QCoreApplication::translate("CVscaProject", text);
}

// Exclusive upper bound of an absolute channel, which counts from 0 across all universes.
constexpr int PATCHIMPORT_CHANNELS = com3d2::kUniverseSize * com3d2::kMaxUniverses;
} // namespace

CVscaPatchImporter::CVscaPatchImporter(CVscaProject *target)
    : project(target)
{
}

QString CVscaPatchImporter::recordUuid(const quint8 *uuid)
{
    // Reads exactly 16 bytes in network byte order and returns lower-case text: bytes 00 11 22 33
    // 44 55 ... start as "00112233-4455-". The result is compared as text with a fixture's uuid,
    // so the form without braces matters.
    const QUuid id = QUuid::fromRfc4122(QByteArray(reinterpret_cast<const char *>(uuid), 16));
    return id.toString(QUuid::WithoutBraces);
}

// A missing link, channel or record array gives an empty list, which a caller can't tell from a
// patch without fixtures.
QVector<com3d2::SFixtureRecord> CVscaPatchImporter::fixtureRecords()
{
    QVector<com3d2::SFixtureRecord> list;
    CCom3D2 *link = CCom3D2::instance();
    com3d2::CFixturesChannel *channel = link ? link->fixturesChannel() : nullptr;
    if (!channel || !channel->channel())
        return list;
    // Count and records are read under one lock, so they belong together. The count is clamped
    // before use, so a negative or too large value can't drive the loop outside the record limit.
    QMutexLocker guard(&channel->channel()->guard());
    const int count = qBound(0, channel->count(), com3d2::kMaxFixtureRecords);
    const com3d2::SFixtureRecord *records = channel->records();
    if (!records)
        return list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(records[i]);
    return list;
}

QVector<com3d2::SFixturePosRecord> CVscaPatchImporter::positionRecords()
{
    QVector<com3d2::SFixturePosRecord> list;
    CCom3D2 *link = CCom3D2::instance();
    com3d2::CFixturesPosChannel *channel = link ? link->fixturesPosChannel() : nullptr;
    if (!channel || !channel->channel())
        return list;
    // This lock is separate from the one in fixtureRecords(); the two lists may therefore come
    // from different moments and need not have the same length.
    QMutexLocker guard(&channel->channel()->guard());
    const int count = qBound(0, channel->count(), com3d2::kMaxFixtureRecords);
    const com3d2::SFixturePosRecord *records = channel->records();
    if (!records)
        return list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(records[i]);
    return list;
}

bool CVscaPatchImporter::matches(CVscaFixture *fixture, const com3d2::SFixtureRecord &record) const
{
    // Once a fixture has a controller identity, only the key counts: a record with an equal uuid
    // but another key, or key 0, does not match.
    if (fixture->controllerIdentity != 0)
        return record.key == fixture->controllerIdentity;
    return recordUuid(record.uuid) == fixture->getUuid();
}

bool CVscaPatchImporter::askToImport()
{
    IVscaHost *host = IVscaHost::instance();
    // Without a host nobody can be asked, and the import is declined.
    if (!host)
        return false;
    if (host->alwaysImportPatch())
        return true;
    bool always = false;
    const int answer = host->askQuestion(QString(), patchImporterTr("The patch has changed. Would you like to import it? "),
                                         patchImporterTr("Always import the patch"), &always);
    // The choice is stored whatever the answer was. After "No" with the box ticked, this import is
    // dropped and the next one runs without asking.
    if (always)
        host->setAlwaysImportPatch(true);
    return answer == IVscaHost::Yes;
}

void CVscaPatchImporter::importPatch()
{
    CUpdateLocker locker;
    if (!vscaIsControlled() || project->loading)
        return;
    // The process lock is held while the patch is compared and while it is
    // changed, not while the user is asked: no dialog waits under it.
    std::unique_ptr<QTimerLocker> timerLock(new QTimerLocker(QStringLiteral("CVscaProject::ImportPatch ")));
    const QVector<com3d2::SFixtureRecord> records = fixtureRecords();
    const QList<CVscaFixture *> fixtures = project->patchedFixtureObjects();
    const int n = records.size();
    const int m = fixtures.size();
    if (n == 0 && m == 0)
        return;
    // Also covers the time in which the question is open: an import started from there returns at
    // the check above. Each way out from here on has to clear the flag.
    project->loading = true;
    // Everything starts as gone or new; the two passes below change what they can pair, and
    // whatever keeps its start value is deleted or created.
    QVector<int> fixtureStatus(m, Vanished);
    QVector<int> recordStatus(n, New);
    // Records that name no channel of the 40 universes are not importable.
    for (int j = 0; j < n; ++j) {
        // Marking such a record as matched keeps it from being paired and from being created.
        if (records.at(j).absoluteChannel < 0 || records.at(j).absoluteChannel >= PATCHIMPORT_CHANNELS)
            recordStatus[j] = Matched;
    }
    // First pass: a fixture and a record at the same channel with the same identity stay as they
    // are. It runs before the search over all channels so that a fixture still in its place claims
    // its record before another one with an equal identity can take it. Only the first record at
    // the channel is looked at.
    for (int i = 0; i < m; ++i) {
        const int a = fixtures.at(i)->getDmxAddress().getAbsoluteChannel();
        for (int j = 0; j < n; ++j) {
            if (records.at(j).absoluteChannel != a)
                continue;
            if (recordStatus.at(j) == New && matches(fixtures.at(i), records.at(j))) {
                fixtureStatus[i] = Kept;
                recordStatus[j] = Matched;
            }
            break;
        }
    }
    int moved = 0;
    // Second pass: fixtures left over look for their identity at any channel, which means that
    // they were re-addressed. A record is used once, so of two fixtures with the same identity the
    // first in the list gets it.
    for (int i = 0; i < m; ++i) {
        if (fixtureStatus.at(i) != Vanished)
            continue;
        for (int j = 0; j < n; ++j) {
            if (recordStatus.at(j) == New && matches(fixtures.at(i), records.at(j))) {
                fixtureStatus[i] = Moved;
                recordStatus[j] = Matched;
                ++moved;
                break;
            }
        }
    }
    lastFixtureStatus = fixtureStatus;
    lastRecordStatus = recordStatus;
    const bool changed = recordStatus.contains(New) || fixtureStatus.contains(Vanished) || fixtureStatus.contains(Moved);
    if (!changed) {
        project->loading = false;
        return;
    }
    timerLock.reset();
    const bool accepted = askToImport();
    if (!accepted) {
        project->loading = false;
        return;
    }
    timerLock.reset(new QTimerLocker(QStringLiteral("CVscaProject::ImportPatch ")));
    IVscaHost *host = IVscaHost::instance();
    if (host)
        host->beginBusy(patchImporterTr("Importing patch ..."));
    // Done before the deletion, so that no fixture about to be deleted is still selected.
    project->clearSelection();

    bool vanished = false;
    // The list still holds the pointers of deleted fixtures afterwards. Code further down may use
    // an entry only after checking that its status is not Vanished.
    for (int i = m - 1; i >= 0; --i) {
        if (fixtureStatus.at(i) != Vanished)
            continue;
        CVscaFixture *fixture = fixtures.at(i);
        CUpdateLocker removal;
        project->removeFixtureObject(fixture);
        fixture->setParent(nullptr);
        delete fixture;
        vanished = true;
    }
    // The edits made before may name the fixtures (and their profile
    // groups) that the controller took away: undoing one of them would
    // bring back or touch an object that is gone.
    if (vanished)
        clearUndoStack();

    // What the import adds, moves and lays out is one undo step: undoing it
    // gives back the scene as it was before, not the fixtures piled up
    // where each was added before the layout placed them.
    const bool adds = recordStatus.contains(New);
    // The macro is opened only if something will go into it, and the same condition closes it
    // below; the two have to stay alike. An import that only deletes leaves no undo step.
    if (adds || moved > 0)
        beginUndoMacro(patchImporterTr("Import patch"));

    QList<CVscaObject *> created;
    for (int j = 0; j < n; ++j) {
        if (recordStatus.at(j) != New)
            continue;
        if (CVscaFixture *fixture = createFixtureFromLinkRecord(records.at(j), j)) {
            // Gives the new fixture the identity that matches() tests. Without it, the next import
            // would not recognise the fixture, would delete it as vanished and create it again.
            if (records.at(j).key != 0)
                fixture->controllerIdentity = records.at(j).key;
            else
                fixture->setUuid(recordUuid(records.at(j).uuid));
            created.append(fixture);
        }
    }

    if (moved > 0) {
        // The address changes are created as children of this command and only the parent is
        // pushed.
        auto *group = new QKvlUndoCommand(nullptr, nullptr);
        for (int i = 0; i < m; ++i) {
            if (fixtureStatus.at(i) != Moved)
                continue;
            CVscaFixture *fixture = fixtures.at(i);
            for (int j = 0; j < n; ++j) {
                if (!matches(fixture, records.at(j)))
                    continue;
                const int channel = records.at(j).absoluteChannel;
                // The record's status isn't consulted in this loop, so the range has to be checked
                // again here.
                if (channel < 0 || channel >= PATCHIMPORT_CHANNELS)
                    continue;
                const CDmxAddr &at = fixture->getDmxAddress();
                // The command takes differences, and addresses and universes count from 1. Channel
                // 1034 is address 11 in universe 3 (1034 % 512 = 10, 1034 / 512 = 2); for a
                // fixture at address 1 of universe 1 the differences are 10 and 2.
                new ChangeDmxFixtureAddressCommand(QList<CFixture *>{fixture}, channel % 512 - at.getAddress() + 1,
                                                   channel / 512 - at.getUniverse() + 1, true, group);
            }
        }
        group->setText(QCoreApplication::translate("ChangeDmxFixtureAddressCommand", "Change Fixture(s) Address"));
        pushUndoCommand(group);
    }

    if (!created.isEmpty()) {
        if (host && host->selectImportedFixtures()) {
            for (CVscaObject *o : created)
                o->setSelected(true, true);
        }
        project->loading = false;
        // The line layout may take its centre from the selection frame, so the frame is updated
        // first.
        project->updateSelectionFrame();
        // Has to run before the layout: plan positions are set from here, and
        // applyImportedPositions() does nothing if one of the fixtures has none.
        applyControllerFixtureData();
        if (host && host->importPositions())
            CVscaPositionLayouts::applyImportedPositions(project, created, 5.0f, 5.0f);
        else
            CVscaPositionLayouts::layoutLine(project, created, QVector3D(50.0f, 0.0f, 0.0f), 1, true);
    } else {
        project->loading = false;
    }
    if (adds || moved > 0) {
        endUndoMacro();
        // No profile could be loaded: nothing to undo.
        if (created.isEmpty() && moved == 0)
            withdrawLastUndoStep();
    }
    IProjectObserver::notifyAll(project, IProjectObserver::Created);
    project->rebuildEngineLists();
    if (!project->loading)
        project->updateMatrices();
    if (host)
        host->endBusy();
}

CVscaFixture *CVscaPatchImporter::createFixtureFromLinkRecord(const com3d2::SFixtureRecord &record, int number)
{
    const QString path = com3d2::readText(record.profilePath, 512);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString fileName = slash >= 0 ? path.mid(slash + 1) : path;
    // A profile that failed is remembered by its file name without the folder, so a profile of the
    // same name in another folder is skipped as well.
    if (project->failedProfiles.contains(fileName))
        return nullptr;
    CFXLFixture *profile = nullptr;
    const CFilePath file = libraryProfilePath(path);
    // The range is checked before the cast to 8 bits, which would turn 256 into mode 0.
    if (!file.isEmpty() && record.modeNumber >= 0 && record.modeNumber < 128)
        profile = project->getFXLFixture(file.path(), quint8(record.modeNumber));
    if (!profile) {
        const QString text = patchImporterTr("Failed to load the library %1.").arg(fileName);
        if (IVscaHost *host = IVscaHost::instance())
            host->showWarning(patchImporterTr("Error"), text);
        dispatchLog(2, 0, text);
        project->failedProfiles.append(fileName);
        return nullptr;
    }
    const int channel = record.absoluteChannel;
    // From a channel counted from 0 to address and universe counted from 1: 511 is address 512 of
    // universe 1, and 512 is address 1 of universe 2. The channel must already be in range, as
    // importPatch() ensures for its records.
    const CDmxAddr at{quint16(channel % 512 + 1), quint8(channel / 512 + 1)};
    auto *command = new AddFixtureObjectCommand(profile, at, number, 1);
    // Taken before the command is handed to the undo stack; the command is not touched after that.
    const QList<CVscaFixture *> made = command->createdFixtures();
    pushUndoCommand(command);
    return made.isEmpty() ? nullptr : made.last();
}

void CVscaPatchImporter::applyControllerPositions()
{
    if (!vscaIsControlled())
        return;
    const QVector<com3d2::SFixturePosRecord> records = positionRecords();
    const QList<CVscaFixture *> fixtures = project->patchedFixtureObjects();
    // Different lengths mean that the positions do not belong to the present patch, and nothing is
    // applied.
    if (records.size() != fixtures.size())
        return;
    for (const com3d2::SFixturePosRecord &record : records) {
        const QString uuid = recordUuid(record.uuid);
        for (CVscaFixture *f : fixtures) {
            // Here the record's key decides which identity is compared, not the fixture's as in
            // matches(): a record with key 0 can find, by uuid, a fixture that has a controller
            // identity.
            const bool match = record.key == 0 ? f->getUuid() == uuid : f->controllerIdentity == record.key;
            if (match) {
                f->applyControllerBeamOffsets(record);
                break;
            }
        }
    }
    project->matricesDirty = true;
}

void CVscaPatchImporter::applyControllerFixtureData()
{
    if (!vscaIsControlled())
        return;
    // Position records take precedence. If there are any, the patch records are not used, even
    // when applyControllerPositions() gives up because the counts differ.
    if (!positionRecords().isEmpty()) {
        applyControllerPositions();
        return;
    }
    const QList<CVscaFixture *> fixtures = project->patchedFixtureObjects();
    for (const com3d2::SFixtureRecord &record : fixtureRecords()) {
        const QString uuid = recordUuid(record.uuid);
        for (CVscaFixture *f : fixtures) {
            const bool match = record.key == 0 ? f->getUuid() == uuid : f->controllerIdentity == record.key;
            if (match) {
                f->setPlanPosition(record);
                break;
            }
        }
    }
    project->matricesDirty = true;
}

void CVscaPatchImporter::updateFixturesFXLData(CFXLFixture *profile)
{
    QTimerLocker timerLock(QStringLiteral("CVscaProject::UpdateFixturesFXLData "));
    CUpdateLocker locker;
    for (CVscaFixture *f : project->patchedFixtureObjects()) {
        if (f->getFXLFixture() != profile)
            continue;
        // Replacing the parts can change the fixture's size, so it is saved here and set again
        // once the new parts are registered.
        const QVector3D size = f->size();
        // The list is a copy: it still names the old parts after updateBeamGrid() has built new
        // ones, and they are deleted from it.
        const QList<CVscaObject *> parts = f->getChildren();
        for (CVscaObject *part : parts)
            project->removeObject(part, true);
        // The fixture itself stays listed: only its parts are replaced. Taking
        // it out would tell the views it was deleted, and nothing tells them
        // it came back (the scene tree lost its row).
        f->updateBeamGrid();
        // The old parts no longer hold the lights (moved to the new bulbs).
        for (CVscaObject *part : parts) {
            if (part->getType() != CVscaObject::Light)
                delete part;
        }
        // Registers the new parts (the fixture's own entries are kept).
        project->addObject(f);
        f->setSize(size);
    }
    project->rebuildEngineLists();
    project->matricesDirty = true;
}
