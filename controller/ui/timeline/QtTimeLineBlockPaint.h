/*
 * Declares a timeline block that supplies its own kind, edit permissions and appearance on the
 * shared base.
 */
#pragma once

#include "QtTimeLineBlockArchi.h"

// A paint block.
class QtTimeLineBlockPaint : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockPaint(QtTimeLineManager *manager, QtTimeLine *row);
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;
};
