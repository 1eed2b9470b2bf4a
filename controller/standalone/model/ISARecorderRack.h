#pragma once

#include <QList>
#include <QString>

class CFixtureBeam;
class CTimeLine;

// The DMX-input rack a recording goes into, as the recorder sees it: the
// rack's type name (which names the temporary step file), the timeline that
// holds its block (whose input configuration maps device universes to show
// universes) and the beams of the zone of the scene that holds it.
class ISARecorderRack
{
public:
    virtual ~ISARecorderRack();

    virtual QString recorderTypeName() const = 0;
    // Null when the rack is not on a timeline.
    virtual const CTimeLine *recorderTimeLine() const = 0;
    virtual QList<CFixtureBeam *> recorderBeams() const = 0;
};
