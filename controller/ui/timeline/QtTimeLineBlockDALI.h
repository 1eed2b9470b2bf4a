#pragma once

#include "QtTimeLineBlockArchi.h"

// A DALI command block: moved only (no resize, no fades).
class QtTimeLineBlockDALI : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockDALI(QtTimeLineManager *manager, QtTimeLine *row);
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;

protected:
    // "Make Dali Sequence": a DALI sequence scene playing the block's command.
    void buildMenu(QMenu *menu) override;
    bool handleMenuAction(QContextMenuEvent *event, QAction *action) override;
};
