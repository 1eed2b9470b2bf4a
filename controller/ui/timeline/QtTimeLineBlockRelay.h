#pragma once

#include "QtTimeLineBlockArchi.h"

// A relay block: resizes, no fades.
class QtTimeLineBlockRelay : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockRelay(QtTimeLineManager *manager, QtTimeLine *row);
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;
};
