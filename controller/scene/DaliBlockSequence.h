#pragma once

#include <QList>

class CSceneArchi;
class CTimeLineBlockArchi;

// The ordered DALI blocks of a DALI sequence as its editing commands see
// them: every block of rack type 9 of the scene, in timeline then block
// order. Writing a sequence back makes it the block list of the scene's
// first timeline, every block starting at 0.
class DaliBlockSequence
{
public:
    static QList<CTimeLineBlockArchi *> read(const CSceneArchi *scene);
    // The blocks become the first timeline's list, in this order. A scene
    // without timeline gets one named "Timeline". DALI blocks leave every
    // other timeline, so that one timeline owns each of them; blocks of other
    // rack types on the first timeline stay after the sequence. Blocks that
    // were in the sequence and are not in the list are handed back to the
    // caller. Refreshes the key times and the end time.
    static void write(CSceneArchi *scene, const QList<CTimeLineBlockArchi *> &blocks);
};
