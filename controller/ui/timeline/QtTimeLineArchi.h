#pragma once

#include "QtTimeLine.h"

// The controller's timeline row: titled with the timeline's name, tinted
// with its kind's colour; mute and lock are undo steps.
class QtTimeLineArchi : public QtTimeLine
{
public:
    QtTimeLineArchi(QtTimeLineManager *manager, CTimeLineArchi *timeLine, QtTimeLineList *owner);

    bool updateFromModel() override;
    void toggleLock() override;
    void toggleMute() override;
};
