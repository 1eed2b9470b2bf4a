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

protected:
    // "Make Dmx Sequence" (enabled for DMX input and recorded-DMX blocks: a
    // DMX sequence scene of the block's content), then the shared entries.
    void buildMenu(QMenu *menu) override;
    bool handleMenuAction(QContextMenuEvent *event, QAction *action) override;
};
