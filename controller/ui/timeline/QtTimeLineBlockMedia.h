#pragma once

#include "QtTimeLineBlockArchi.h"

// A media (audio or video) block: resizes and fades, no loop count.
class QtTimeLineBlockMedia : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockMedia(QtTimeLineManager *manager, QtTimeLine *row);
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;
};
