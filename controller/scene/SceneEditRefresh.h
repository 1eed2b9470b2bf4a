#pragma once

#include <QList>

class CRackForSceneWithTimeline;
class CSceneArchi;
class CTimeLine;
class CTimeLineArchi;
class CTimeLineBlockArchi;
class CFixtureBeamSelectionsShowArchi;
class CTimeLineCue;

// What the block, timeline, cue and scene commands run after they changed a
// scene: key times of a timeline and its scene, the scene's end time, and
// dropping the scene's precomputed step file so that it is computed again
// before the next write to a stand-alone device. Also the project-side
// operations these commands share (cues, muted and locked timelines).
class SceneEditRefresh
{
public:
    static CSceneArchi *sceneOf(const CTimeLine *timeLine);
    static CSceneArchi *sceneOf(const CRackForSceneWithTimeline *rack);

    // The timeline recomputes its key times; its scene (when it has one)
    // rebuilds its list from the timelines' cached key times and, with
    // endTime, recomputes its end time.
    static void keyTimes(CTimeLine *timeLine, bool endTime);
    // After timelines came or went: the scene's key-time list, automation
    // kinds and end time from the timelines it holds now.
    static void sceneContent(CSceneArchi *scene);
    // Every block of the scene stops or starts again counting the file it
    // shows in the media register: the scene taken out of the show and kept
    // for undo, or put back.
    static void setMediaCounted(CSceneArchi *scene, bool counted);
    // The same for the blocks of one timeline (taken out with them).
    static void setMediaCounted(CTimeLine *timeLine, bool counted);
    // The rack's timelines changed: the scene's content refresh as above,
    // then its step file is dropped.
    static void timeLinesChanged(CRackForSceneWithTimeline *rack);
    // The given timelines that the rack lists, each once, with their indices.
    static void collect(const CRackForSceneWithTimeline *rack, const QList<CTimeLineArchi *> &given,
                        QList<CTimeLineArchi *> &timeLines, QList<int> &indices);
    // Takes the timelines out of the rack (where listed), then inserts them
    // last first, each at the index: they end up in list order from there,
    // or (negative index) appended one by one in reverse list order.
    static void insertAt(CRackForSceneWithTimeline *rack, const QList<CTimeLineArchi *> &timeLines, int index);
    // Takes the timelines out of the rack, then inserts each at its former
    // index (the same position in indices), lowest index first, so that
    // every timeline lands where it stood before.
    static void putBack(CRackForSceneWithTimeline *rack, const QList<CTimeLineArchi *> &timeLines,
                        const QList<int> &indices);
    // The blocks that follow a named selection in the timeline scenes of its
    // area (a block once per occurrence) and those scenes (each once).
    static void followers(const CFixtureBeamSelectionsShowArchi *selection, QList<CTimeLineBlockArchi *> &blocks,
                          QList<CSceneArchi *> &scenes);
    // Before an edit that may change the scene's length: its play position
    // stays at its place in the pass (CSceneArchi::foldIntoPass); null does
    // nothing.
    static void keepPlace(CSceneArchi *scene);
    // Deletes the scene's step file when there is one; null does nothing.
    static void discardOutput(CSceneArchi *scene);

    // The cue goes to the end of the scene's cues; nothing when either is null.
    static void addCue(CSceneArchi *scene, CTimeLineCue *cue);
    // Takes the cue out of the scene's cues without deleting it.
    static void removeCue(CSceneArchi *scene, CTimeLineCue *cue);
    // Sets the flag, then the timeline's key times and its scene's key
    // times and end time follow.
    static void setTimeLineMuted(CTimeLine *timeLine, bool muted);
    static void setTimeLineLocked(CTimeLine *timeLine, bool locked);
};
