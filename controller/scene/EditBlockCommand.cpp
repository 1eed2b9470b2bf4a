/*
 * Moves blocks between two recorded states, the old and the new entries, which build() prepares in
 * full when the command is made. redo() and undo() both go through move() with the two sides
 * exchanged, then bring the added timeline, the folded flags and the scene's computed state into
 * line. Feature groups are kept by identifier, and those outside the rack stay alive so that the
 * other direction can put them back. m_done tells which side is in the model, and so what the
 * destructor has to delete.
 */
#include "EditBlockCommand.h"

#include "CBlockRack.h"
#include "CBlockRackWithFeature.h"
#include "CFeatureGroup.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "QKvlUuidManager.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneArchi.h"
#include "CTimeLine.h"
#include "CTimeLineArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

namespace {

// Null for a null block as well as for a rack without feature groups, so callers need one test
// only.
CBlockRackWithFeature *editBlockFeatureRack(const CTimeLineBlockArchi *block)
{
    return block ? dynamic_cast<CBlockRackWithFeature *>(block->rack()) : nullptr;
}

// Null when the identifier is unknown or belongs to an object of another kind.
CFeatureGroup *editBlockGroup(const QString &uuid)
{
    return dynamic_cast<CFeatureGroup *>(QKvlUuidManager::findObject(uuid));
}

// Takes the groups of one list out of the rack, then puts those of the
// other in at the end, in list order. Identifiers the registry no longer
// knows are skipped.
void editBlockSwapGroups(CBlockRackWithFeature *rack, const QStringList &out, const QStringList &in)
{
    for (const QString &uuid : out) {
        if (CFeatureGroup *group = editBlockGroup(uuid))
            rack->removeFeatureGroup(group);
    }
    for (const QString &uuid : in) {
        if (CFeatureGroup *group = editBlockGroup(uuid))
            rack->insertFeatureGroup(group, -1);
    }
}

} // namespace

// A null block leaves the command empty: redo and undo then change no block.
EditBlockCommand::EditBlockCommand(CTimeLineBlockArchi *block, const CTimeLineBlockParams &oldParams,
                                   const CTimeLineBlockParams &newParams, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    if (block)
        build({block}, {oldParams}, {newParams});
    setText(QtKvlWord::tr(QStringLiteral("Edit block"), 0, -1, false));
}

EditBlockCommand::EditBlockCommand(const QList<CTimeLineBlockArchi *> &blocks,
                                   const QList<CTimeLineBlockParams> &oldParams,
                                   const QList<CTimeLineBlockParams> &newParams, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    build(blocks, oldParams, newParams);
    setText(QtKvlWord::tr(QStringLiteral("Edit blocks"), 0, -1, false));
}

EditBlockCommand::~EditBlockCommand()
{
    // Feature groups of the side that is out of the model are the command's.
    QList<CFeatureGroup *> unused;
    // With old groups {a, b} and new groups {b, c}, a done command deletes a and an undone one
    // deletes c. Group b is on both sides and survives because the rack still holds it.
    for (int i = 0; i < m_blocks.size(); ++i) {
        CBlockRackWithFeature *rack = editBlockFeatureRack(m_blocks.at(i));
        if (!rack || !m_newEntries.at(i).featureGroupsChanged)
            continue;
        const QStringList &ids = m_done ? m_oldEntries.at(i).featureGroupIds : m_newEntries.at(i).featureGroupIds;
        for (const QString &uuid : ids) {
            CFeatureGroup *group = editBlockGroup(uuid);
            if (group && !rack->profileGroups().contains(group) && group != rack->genericGroup()
                && !unused.contains(group))
                unused.append(group);
        }
    }
    // Deleted only after every block has been looked at, and each group once, even if several
    // lists name it.
    qDeleteAll(unused);
    if (m_done)
        return;
    // After an undo, or without any redo, the added timeline belongs to the command. The rack is
    // asked as well, so that a timeline it holds is not deleted.
    for (CTimeLineArchi *timeLine : qAsConst(m_newTimeLines)) {
        if (!m_sceneRack || m_sceneRack->indexOfTimeLine(timeLine) < 0)
            delete timeLine;
    }
}

// Fills the two entry lists in step with m_blocks: index i means the same block in all three. No
// block is moved here; new feature groups and the extra timeline are created here once, so that
// each redo uses the same objects.
void EditBlockCommand::build(const QList<CTimeLineBlockArchi *> &blocks,
                             const QList<CTimeLineBlockParams> &oldParams,
                             const QList<CTimeLineBlockParams> &newParams)
{
    // The shortest list sets the count; blocks or records beyond it are ignored.
    const int n = qMin(blocks.size(), qMin(oldParams.size(), newParams.size()));
    for (int i = 0; i < n; ++i) {
        CTimeLineBlockArchi *block = blocks.at(i);
        // For a block given twice the first pair of records counts.
        if (!block || m_blocks.contains(block))
            continue;
        // The first accepted block decides the scene and its rack for the whole command, so all
        // blocks should come from one scene.
        if (m_blocks.isEmpty() && block->timeLine()) {
            m_sceneRack = block->timeLine()->getRack();
            m_scene = SceneEditRefresh::sceneOf(block->timeLine());
        }
        Entry oldEntry;
        oldEntry.params = oldParams.at(i);
        Entry newEntry;
        newEntry.params = newParams.at(i);
        // A record without timeline keeps the block where it is.
        if (!oldEntry.params.timeLine)
            oldEntry.params.timeLine = block->timeLine();
        if (!newEntry.params.timeLine)
            newEntry.params.timeLine = oldEntry.params.timeLine;
        // Slots past the scene's list get the next indices, as if the list
        // grew by the block's start and end.
        QList<qint32> slotTicks = m_scene ? m_scene->slotTicks() : QList<qint32>();
        CTimeLineBlockParams &p = newEntry.params;
        // With 3 slots in the scene, a start slot of 5 becomes 3 and an end slot of 7 becomes 4,
        // as the start has just lengthened the local list. A slot of -1 passes through unchanged.
        if (p.startSlot >= slotTicks.size()) {
            p.startSlot = slotTicks.size();
            slotTicks.append(p.startTime.toTicks());
        }
        if (p.endSlot >= slotTicks.size()) {
            p.endSlot = slotTicks.size();
            slotTicks.append((p.startTime + p.duration).toTicks());
        }
        if (CBlockRackWithFeature *rack = editBlockFeatureRack(block)) {
            // The beams of a live source take precedence over the selection stored in the record.
            const CFixtureBeamSelections &selection =
                p.source ? static_cast<const CFixtureBeamSelections &>(*p.source) : p.selection;
            const QList<CFXLFixture *> profiles = CBlockRackWithFeature::profilesOf(selection);
            // A profile of the beams without its group (a block made before
            // its beams had one) gets it, also when the beams stay the same.
            bool missing = false;
            for (CFXLFixture *profile : profiles)
                missing = missing || !rack->featureGroupForMode(profile);
            const bool changed = oldEntry.params.selection != selection;
            if (changed || missing) {
                oldEntry.featureGroupsChanged = true;
                newEntry.featureGroupsChanged = true;
                // The old side lists the groups the rack holds now, in their order, so that undo
                // can rebuild that order.
                for (CFeatureGroup *group : rack->profileGroups())
                    oldEntry.featureGroupIds.append(group->getUuid());
                newEntry.featureGroupIds = oldEntry.featureGroupIds;
                // Only changed beams drop groups. With groups g1 and g2 for profiles P1 and P2,
                // and beams now of P2 and P3, the new list becomes g2 and then a new group for P3.
                for (CFeatureGroup *group : rack->profileGroups()) {
                    if (changed && !profiles.contains(group->profile()))
                        newEntry.featureGroupIds.removeAll(group->getUuid());
                }
                for (CFXLFixture *profile : profiles) {
                    // Only the identifier is stored; redo finds the group through the registry,
                    // and the destructor deletes it if the rack does not hold it then.
                    if (!rack->featureGroupForMode(profile))
                        newEntry.featureGroupIds.append((new CFeatureGroup(profile, rack))->getUuid());
                }
            }
        }
        m_blocks.append(block);
        m_oldEntries.append(oldEntry);
        m_newEntries.append(newEntry);
    }
    if (!m_sceneRack || m_blocks.isEmpty())
        return;

    // The scene must keep an empty timeline at the end: find the highest
    // timeline that holds blocks once the edit is done.
    int highest = -1;
    // Edited blocks count at the timeline they go to, not at the one they are on now.
    for (const Entry &entry : qAsConst(m_newEntries))
        highest = qMax(highest, m_sceneRack->indexOfTimeLine(entry.params.timeLine));
    // Blocks outside the edit stay where they are, so a timeline with at least one of them counts
    // as occupied.
    for (int t = 0; t < m_sceneRack->getNumberOfTimeLines(); ++t) {
        for (CTimeLineBlock *generic : m_sceneRack->getTimeLine(t)->blocks()) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            if (!block || !m_blocks.contains(block)) {
                highest = qMax(highest, t);
                break;
            }
        }
    }
    // With 3 timelines and a block going to index 2, the last lane gets filled and one more is
    // prepared. If the highest used index is 1, the lane at 2 is still empty and nothing is added.
    if (highest >= 0 && highest == m_sceneRack->getNumberOfTimeLines() - 1)
        m_newTimeLines.append(new CTimeLineArchi(nullptr, QStringLiteral("Timeline")));
}

// The entries keep their timelines after build(), so redo and undo get the same order.
// m_foldedBefore relies on this, as it is matched by index.
QList<CTimeLine *> EditBlockCommand::touchedTimeLines() const
{
    QList<CTimeLine *> lines;
    for (const QList<Entry> *side : {&m_oldEntries, &m_newEntries}) {
        for (const Entry &entry : *side) {
            if (entry.params.timeLine && !lines.contains(entry.params.timeLine))
                lines.append(entry.params.timeLine);
        }
    }
    return lines;
}

// Works in passes over all blocks: take them off their timelines, apply the records, then add them
// to the target timelines. No block is added before every block has its new settings.
void EditBlockCommand::move(const QList<Entry> &from, const QList<Entry> &to, bool undoing)
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (CTimeLine *line = from.at(i).params.timeLine)
            line->removeBlock(m_blocks.at(i));
    }
    for (int i = 0; i < m_blocks.size(); ++i) {
        CTimeLineBlockArchi *block = m_blocks.at(i);
        const CTimeLineBlockParams &p = to.at(i).params;
        block->applyParams(p);
        if (undoing) {
            // The slots as the block had them (applying the record turned
            // an end slot of -1 into start + 1).
            block->restoreSlots(p.startSlot, p.endSlot);
            if (block->rack())
                block->rack()->update();
        }
    }
    for (int i = 0; i < m_blocks.size(); ++i) {
        CTimeLineBlockArchi *block = m_blocks.at(i);
        CTimeLine *line = to.at(i).params.timeLine;
        if (line)
            line->addBlock(block);
        if (block->rack())
            block->rack()->update();
        CBlockRackWithFeature *rack = editBlockFeatureRack(block);
        if (rack && to.at(i).featureGroupsChanged) {
            // Groups on both sides are taken out and put back too, which gives the rack the order
            // of the target list.
            editBlockSwapGroups(rack, from.at(i).featureGroupIds, to.at(i).featureGroupIds);
            rack->update();
        }
        block->invalidateAutomationCache();
        SceneEditRefresh::keyTimes(line, true);
    }
    // The timelines the blocks left no longer hold their times either.
    for (const Entry &entry : from)
        SceneEditRefresh::keyTimes(entry.params.timeLine, true);
}

// The folded flags are read before move() and again on each redo, since the user may fold a
// timeline between an undo and the next redo.
void EditBlockCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditBlockCommand::redo"));
    SceneEditRefresh::keepPlace(m_scene);
    const QList<CTimeLine *> touched = touchedTimeLines();
    m_foldedBefore.clear();
    for (CTimeLine *line : touched)
        m_foldedBefore.append(line->isFolded());
    move(m_oldEntries, m_newEntries, false);
    if (m_sceneRack) {
        for (CTimeLineArchi *timeLine : qAsConst(m_newTimeLines)) {
            int position = -1;
            m_sceneRack->insertTimeLine(timeLine, position);
        }
    }
    // Checked after the move, when the block counts are those of the finished edit.
    for (const Entry &entry : qAsConst(m_oldEntries)) {
        if (entry.params.timeLine && entry.params.timeLine->getNumberOfBlocks() == 0)
            entry.params.timeLine->setFolded(true);
    }
    SceneEditRefresh::sceneContent(m_scene);
    SceneEditRefresh::discardOutput(m_scene);
    // From here the added timeline belongs to the scene; an empty command never counts as done.
    m_done = !m_blocks.isEmpty();
    emit updateView();
    QKvlUndoCommand::redo();
}

// Blocks go back first, then the added timeline leaves the scene, and the folded flags are
// restored last.
void EditBlockCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditBlockCommand::undo"));
    SceneEditRefresh::keepPlace(m_scene);
    move(m_newEntries, m_oldEntries, true);
    if (m_sceneRack) {
        for (int i = m_newTimeLines.size() - 1; i >= 0; --i)
            m_sceneRack->removeTimeLine(m_newTimeLines.at(i));
    }
    // Every touched timeline folded or not as before the edit.
    const QList<CTimeLine *> touched = touchedTimeLines();
    // The second bound leaves the folded flags alone when no redo has recorded any.
    for (int i = 0; i < touched.size() && i < m_foldedBefore.size(); ++i)
        touched.at(i)->setFolded(m_foldedBefore.at(i));
    SceneEditRefresh::sceneContent(m_scene);
    SceneEditRefresh::discardOutput(m_scene);
    // Hands the added timeline and the new feature groups back to the destructor's care.
    m_done = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
