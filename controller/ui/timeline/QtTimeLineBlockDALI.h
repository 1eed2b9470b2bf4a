#pragma once

#include "QtTimeLineBlockArchi.h"

// A DALI command block: moved only (no resize, no fades). A command lasts
// a tick or two: the block is as wide as its name in capitals and a text
// inset either side, whatever its duration.
class QtTimeLineBlockDALI : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockDALI(QtTimeLineManager *manager, QtTimeLine *row);
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;
    bool updateFromModel() override;
    // Only the whole block and its lane, both as wide as its texts.
    QRectF zoneRect(int zone, int loopIndex = -1) const override;

protected:
    // "Make Dali Sequence": a DALI sequence scene playing the block's command.
    void buildMenu(QMenu *menu) override;
    bool handleMenuAction(QContextMenuEvent *event, QAction *action) override;

private:
    double m_textWidth = 1.0;
};
