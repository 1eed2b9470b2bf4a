#pragma once

#include "QtTimeLineBlockArchi.h"

// A block of a feature, effect, DMX input or recorded-DMX rack: the kind is the model's own rack type, coloured after it.
class QtTimeLineBlockEffect : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockEffect(QtTimeLineManager *manager, QtTimeLine *row);
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;
};
