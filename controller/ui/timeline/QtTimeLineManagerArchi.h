#pragma once

#include "QtTimeLineManager.h"

class CSceneArchi;

// The controller's timeline manager: the style's colours and display-scaled
// metrics, editing only on an unlocked controller scene (and never by keys
// while it plays), copies of blocks with their content, and texts through
// the translation library. timeLineManager() creates it on first use.
class QtTimeLineManagerArchi : public QtTimeLineManager
{
public:
    QtTimeLineManagerArchi();
    ~QtTimeLineManagerArchi() override;

    // The target as a controller scene, or null.
    CSceneArchi *targetSceneArchi() const;
    // A scene is targeted, editing is switched on and the scene is not
    // locked.
    bool isEditable() const override;
    bool editableWhilePlaying() const override { return false; }
    // A copy of the block and its content on no timeline; null for a block
    // that is not a controller block.
    CTimeLineBlock *duplicateBlock(CTimeLineBlock *block) override;
    // The widget of the block's kind; a controller row.
    QtTimeLineBlock *createBlockWidget(CTimeLineBlock *block, QtTimeLine *row) override;
    QtTimeLine *createTimeLineRow(CTimeLine *timeLine, QtTimeLineList *owner) override;
    QString translate(const QString &text) const override;

    // Style colour index of each timeline colour the style gives.
    static const QList<QPair<int, int>> &styleColors();

protected:
    void initFont() override;
    void initColors() override;
    void initMetrics() override;
    void initPixmaps() override;
};
