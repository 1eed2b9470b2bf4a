/*
 * Gathers the model changes and follow-up refreshes that scene commands share, as static functions
 * without state of their own. Commands fold the play position before an edit, change the rack or
 * the blocks, then bring key times, automation kinds and end time up to date and drop the step
 * file. Collecting and putting back form a pair: the indices taken before a removal drive the
 * insertion on undo.
 */
#include "SceneEditRefresh.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneArchi.h"
#include "CTimeLine.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineCue.h"

#include <algorithm>
#include <utility>

CSceneArchi *SceneEditRefresh::sceneOf(const CTimeLine *timeLine)
{
    return timeLine ? sceneOf(timeLine->getRack()) : nullptr;
}

// Gives null for a null rack and also for a scene of another type, so callers need just one check.
CSceneArchi *SceneEditRefresh::sceneOf(const CRackForSceneWithTimeline *rack)
{
    return rack ? dynamic_cast<CSceneArchi *>(rack->scene()) : nullptr;
}

void SceneEditRefresh::keyTimes(CTimeLine *timeLine, bool endTime)
{
    if (!timeLine)
        return;
    // The timeline's own key times must be fresh before the scene rebuilds its list from them. A
    // timeline of another type skips this step, but its scene is still updated.
    if (auto *line = dynamic_cast<CTimeLineArchi *>(timeLine))
        line->keyTimes();
    if (CSceneArchi *scene = sceneOf(timeLine)) {
        scene->updateKeyTimes(false);
        if (endTime)
            scene->computeEndTime();
    }
}

void SceneEditRefresh::sceneContent(CSceneArchi *scene)
{
    if (!scene)
        return;
    // Reads the key times the timelines have cached; a timeline whose blocks changed has to
    // recompute its own first, as keyTimes does.
    scene->updateKeyTimes(false);
    scene->updateAutomationKinds();
    scene->computeEndTime();
}

void SceneEditRefresh::timeLinesChanged(CRackForSceneWithTimeline *rack)
{
    CSceneArchi *scene = sceneOf(rack);
    sceneContent(scene);
    discardOutput(scene);
}

void SceneEditRefresh::collect(const CRackForSceneWithTimeline *rack, const QList<CTimeLineArchi *> &given,
                               QList<CTimeLineArchi *> &timeLines, QList<int> &indices)
{
    if (!rack)
        return;
    for (CTimeLineArchi *timeLine : given) {
        // Indices are read while all timelines are still in the rack, so they describe the order
        // before the removal. A timeline given twice is taken once, which keeps the two lists
        // parallel.
        const int at = rack->indexOfTimeLine(timeLine);
        if (at >= 0 && !timeLines.contains(timeLine)) {
            timeLines.append(timeLine);
            indices.append(at);
        }
    }
}

void SceneEditRefresh::insertAt(CRackForSceneWithTimeline *rack, const QList<CTimeLineArchi *> &timeLines, int index)
{
    if (!rack)
        return;
    for (CTimeLineArchi *timeLine : timeLines)
        rack->removeTimeLine(timeLine);
    // Going backwards with a fixed index gives list order: A, B at index 1 of X, Y first makes X,
    // B, Y and then X, A, B, Y.
    for (int i = timeLines.size() - 1; i >= 0; --i) {
        // A fresh copy per round, so every insertion starts from the same index.
        int position = index;
        rack->insertTimeLine(timeLines.at(i), position);
    }
}

void SceneEditRefresh::putBack(CRackForSceneWithTimeline *rack, const QList<CTimeLineArchi *> &timeLines,
                               const QList<int> &indices)
{
    if (!rack)
        return;
    // Clears out timelines that are still listed, so that none ends up in the rack twice and the
    // indices count from the reduced list.
    for (CTimeLineArchi *timeLine : timeLines)
        rack->removeTimeLine(timeLine);
    QList<std::pair<int, CTimeLineArchi *>> order;
    for (int i = 0; i < timeLines.size() && i < indices.size(); ++i)
        order.append({indices.at(i), timeLines.at(i)});
    // Ascending order makes each former index valid again. With A, B, C and the removed C (2) and
    // A (0), A goes in at 0 before B, and then C fits at 2; C first would find just B there.
    std::stable_sort(order.begin(), order.end(), [](const std::pair<int, CTimeLineArchi *> &a,
                                                    const std::pair<int, CTimeLineArchi *> &b) {
        return a.first < b.first;
    });
    for (const auto &entry : qAsConst(order)) {
        int position = entry.first;
        rack->insertTimeLine(entry.second, position);
    }
}

void SceneEditRefresh::followers(const CFixtureBeamSelectionsShowArchi *selection,
                                 QList<CTimeLineBlockArchi *> &blocks, QList<CSceneArchi *> &scenes)
{
    CArea *area = selection ? selection->getArea() : nullptr;
    if (!area)
        return;
    for (CScene *generic : area->getScenes()) {
        auto *scene = dynamic_cast<CSceneArchi *>(generic);
        if (!scene)
            continue;
        bool follows = false;
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            for (CTimeLineBlock *item : scene->timeLine(i)->blocks()) {
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(item);
                // Matches by pointer, so a block with the same beams but another source does not
                // count as a follower.
                if (block && block->rack() && block->rack()->source() == selection) {
                    blocks.append(block);
                    follows = true;
                }
            }
        }
        if (follows && !scenes.contains(scene))
            scenes.append(scene);
    }
}

// Must run before the edit, as the fold depends on the length the scene has at that moment.
void SceneEditRefresh::keepPlace(CSceneArchi *scene)
{
    if (scene)
        scene->foldIntoPass();
}

void SceneEditRefresh::discardOutput(CSceneArchi *scene)
{
    if (scene)
        scene->removeOutputFile();
}

void SceneEditRefresh::addCue(CSceneArchi *scene, CTimeLineCue *cue)
{
    if (scene && cue)
        scene->insertCue(cue, -1);
}

void SceneEditRefresh::removeCue(CSceneArchi *scene, CTimeLineCue *cue)
{
    if (scene && cue)
        scene->removeCue(cue);
}

void SceneEditRefresh::setTimeLineMuted(CTimeLine *timeLine, bool muted)
{
    if (!timeLine)
        return;
    timeLine->setMuted(muted);
    // Muting refreshes the end time as well, whereas locking below sets its flag and recomputes
    // nothing.
    keyTimes(timeLine, true);
}

void SceneEditRefresh::setTimeLineLocked(CTimeLine *timeLine, bool locked)
{
    if (timeLine)
        timeLine->setLocked(locked);
}

void SceneEditRefresh::setMediaCounted(CSceneArchi *scene, bool counted)
{
    if (!scene)
        return;
    for (int i = 0; i < scene->timeLineCount(); ++i)
        setMediaCounted(scene->timeLine(i), counted);
}

void SceneEditRefresh::setMediaCounted(CTimeLine *timeLine, bool counted)
{
    // The null test sits in the loop condition, so a null timeline ends the loop at once. Blocks
    // of another type or without a rack are passed over.
    for (int k = 0; timeLine && k < timeLine->getNumberOfBlocks(); ++k) {
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(timeLine->getBlock(k));
        if (CBlockRack *rack = block ? block->rack() : nullptr)
            rack->setMediaCounted(counted);
    }
}
