#pragma once

#include <QList>

class CDaliGroup;
class CSceneArchi;
class CShowArchi;
class CTimeLineBlockArchi;

// The places of a show that send to a DALI group: the DALI blocks of every
// area's timeline scenes whose targets name the group.
class DaliGroupUsers
{
public:
    // Every DALI block that names the group, once per group target naming
    // it, and the scenes holding them (each once), in area and timeline
    // order.
    static void collect(const CShowArchi *show, const CDaliGroup *group, QList<CTimeLineBlockArchi *> &blocks,
                        QList<CSceneArchi *> &scenes);
    // Each scene drops its precomputed output file.
    static void discardOutput(const QList<CSceneArchi *> &scenes);
};
