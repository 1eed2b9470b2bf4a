#pragma once

#include "CRackForSceneWithTimeline.h"

#include <QHash>
#include <QPointer>

class AudioFileObject;
class CSceneArchi;
class CTimeLine;

// The timeline rack of a controller scene: holds the scene's controller
// timelines and cues. Cloning it for another scene copies every timeline.
//
// It also plays the audio of media blocks: onTick(), called once per engine
// tick while the scene plays (and when it starts or stops), finds on every
// timeline the media block under the scene position and starts, seeks,
// stops and sets the volume of its audio file so that the sound follows the
// scene. Each timeline has at most one current audio file; a seek or a wrap
// of the scene (the resync flag), a block whose content starts again and a
// restart after a stop re-position the sound, nothing else does.
class CSceneRackWithTimelineArchi : public CRackForSceneWithTimeline
{
public:
    explicit CSceneRackWithTimelineArchi(CSceneWithRack *scene);
    // Stops every audio file it plays.
    ~CSceneRackWithTimelineArchi() override;

    CRackForScene *cloneForScene(CSceneWithRack *scene) const override;
    // The media driver.
    void onTick() override;

    // The audio file playing for the timeline, or null.
    AudioFileObject *currentMedia(const CTimeLine *timeLine) const;
    void setCurrentMedia(const CTimeLine *timeLine, AudioFileObject *media);

private:
    // Stops the timeline's current audio file and forgets it.
    void releaseTimeLine(const CTimeLine *timeLine);
    // Stops the audio of timelines that have left the rack.
    void releaseDetachedTimeLines();

    QHash<const CTimeLine *, QPointer<AudioFileObject>> m_currentMedia;
};
