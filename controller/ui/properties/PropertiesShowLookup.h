#pragma once

class CArea;
class CFixture;
class CSceneArchi;
class CShowArchi;
class CTimeLineArchi;
class CTimeLineBlock;
class CTimeLineCue;

// Whether an object a panel shows is still in the current show (a fixture in
// its patch, DALI gear included). Each test searches the show for the pointer
// and never reads the object itself, so a panel may ask about an object an
// undo has taken out (and perhaps deleted).
class PropertiesShowLookup
{
public:
    static CShowArchi *show();
    static bool containsArea(const CArea *area);
    static bool containsFixture(const CFixture *fixture);
    static bool containsScene(const CSceneArchi *scene);
    static bool containsTimeLine(const CTimeLineArchi *timeLine);
    static bool containsBlock(const CTimeLineBlock *block);
    static bool containsCue(const CTimeLineCue *cue);
    // The scene that holds the timeline in the show, or null.
    static CSceneArchi *sceneOfTimeLine(const CTimeLineArchi *timeLine);
};
