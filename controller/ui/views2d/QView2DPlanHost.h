#pragma once

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPoint>

#include <functional>
#include <vector>

class C2DFrameItem;
class C2DFrameItemSettings;
class CFixture;
class CMappingItem;
class CShow;
class QView2DItemFixture;
class QView2DWidget;

// A small stand-in for the plan editor: builds the plan widget's items from
// the show (fixtures, DALI gear, relays, LED strips, frames), places fixtures
// that have no plan position yet, records moves and turns of fixtures and
// frames with their undo commands, and turns new frame and mapping outlines
// into show objects. Items are rebuilt by rebuild(): a rebuild of the same
// show keeps the plain fixture items drawn as their fixtures still are
// (beams, places, sizes, outlines, turn), unselected; every other item
// (frames, mappings, strips, DALI gear, relays) is made again.
class QView2DPlanHost : public QObject
{
public:
    explicit QView2DPlanHost(QView2DWidget *widget, QObject *parent = nullptr);
    ~QView2DPlanHost() override;

    // Tells relay fixtures apart (the relay kind lives with the program).
    void setRelayTest(std::function<bool(CFixture *)> test) { isRelay = std::move(test); }
    void rebuild(CShow *show);
    const QList<CMappingItem *> &mappings() const { return ownMappings; }
    // The plan's per-tick refresh (connect it queued to the main window's
    // periodic update): the beams are drawn from the live frame the engine
    // published (without the process lock), the canvas takes their looks,
    // advances its items and repaints.
    void periodicUpdate();

    // The object whose slots the move commands call after their redo and
    // undo: OnUpdateViewFixtureMoved(), OnUpdateViewFrameMoved(),
    // OnUpdateViewFrameScaled(), OnUpdateViewFrameRotated() and
    // OnUpdateViewMappingMoved() (the plan editor). None: the items stay
    // where they were dragged.
    void setMoveReceiver(QObject *receiver) { moveReceiver = receiver; }
    // The canvas items take their model's place again (after a move, its
    // undo or its redo): fixtures with their angle and strip points, frames
    // with their size and angle, mappings with their size and angle.
    void syncFixtureItems();
    void syncFrameItems();
    void syncMappingItems();

private:
    // True when a rebuild may keep the item shown for the fixture.
    bool keepsItem(const QView2DItemFixture *item, CFixture *fixture) const;
    void recordPositions();
    void addFrame(QPainterPath &path, const C2DFrameItemSettings &params);
    void addMapping(QPainterPath &path, QPoint &position);

    QView2DWidget *widget;
    CShow *show = nullptr;
    std::function<bool(CFixture *)> isRelay;
    QList<CMappingItem *> ownMappings;
    // The live frame taken last; the frame (and its patch stamp) the
    // beams were last drawn from, 0 after a rebuild; the records drawn.
    quint64 lastFrame = 0;
    quint64 drawnFrame = 0;
    quint64 drawnPatch = 0;
    std::vector<int> renderedRecords;
    // The records whose beams move on with time (drawn at every refresh).
    std::vector<int> movingRecords;
    QObject *moveReceiver = nullptr;
};
