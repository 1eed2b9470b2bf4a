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

protected:
    // A relay block's menu has no entries of its own.
    void buildMenu(QMenu *menu) override { Q_UNUSED(menu) }
    bool handleMenuAction(QContextMenuEvent *event, QAction *action) override
    {
        Q_UNUSED(event)
        Q_UNUSED(action)
        return false;
    }
};
