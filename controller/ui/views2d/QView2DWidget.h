#pragma once

#include "C2DFrameItemSettings.h"
#include "KvlIndexedList.h"
#include "QView2DSelectionTool.h"

#include <QColor>
#include <QHash>
#include <QCursor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <QSet>
#include <QTransform>
#include <QWidget>

#include <vector>

class CFixture;
class QMimeData;
class QStyle;
class QView2DItem;
class QView2DItemFixture;
class QView2DItemFixtureBeam;
class QView2DItemFrame;
class QView2DItemMapping;

// The canvas of the 2D plan. Holds the plan items, shows them through a zoom
// and pan transform over a cached background (grid, plan picture, frames),
// and turns mouse input into selections, moves, turns, new frames and new
// mappings according to its tool mode. It never changes the show's objects
// itself except the positions of newly placed fixtures (under the process
// lock); moves and edits are reported through signals and recorded by the
// plan editor.
class QView2DWidget : public QWidget
{
    Q_OBJECT
public:
    enum ToolsMode {
        ModeNavigate = 1,
        ModeBuilder = 2,
        ModeSelection = 3,
        ModeBrush = 4,
        ModePicker = 5,
        ModeMappings = 6,
        ModeMappingRect = 7,
        ModeMappingCircle = 8,
        ModeMappingPolygon = 9,
        ModeCanvas = 10,
        ModeFrameRect = 11,
        ModeFrameCircle = 12,
        ModeFramePolygon = 13,
        ModeLabel = 14,
        ModeImage = 15
    };
    Q_ENUM(ToolsMode)

    // Orderings of plan items (by selection number, patch, fixture index and
    // the six reading orders).
    enum ItemOrder {
        OrderNone = 0,
        OrderNumber = 1,
        OrderPatch = 2,
        OrderIndex = 3,
        OrderLeftToRight = 4,
        OrderTopToBottom = 5,
        OrderRowsDownLeftToRight = 6,
        OrderRowsUpLeftToRight = 7,
        OrderRowsDownRightToLeft = 8,
        OrderRowsUpRightToLeft = 9
    };

    explicit QView2DWidget(QWidget *parent = nullptr);
    ~QView2DWidget() override;

    // View.
    void setScale(double scale, const QPoint &anchor = QPoint(), bool relative = true);
    double scale() const { return scale_; }
    void zoomIn();
    void zoomOut();
    void translate(const QPointF &offset, bool relative);
    QPointF translation() const { return pan; }
    QTransform viewTransform() const { return zoomTransform * panTransform; }
    QPoint mapToScene(const QPoint &widgetPoint) const;
    // Where the last mouse button went down, in widget pixels.
    QPoint lastPressPosition() const { return lastPressPos; }
    QPoint snapToGrid(const QPointF &planPoint) const;
    QPoint snapPoint(const QPointF &planPoint) const { return snapToGrid(planPoint); }
    void fitToView();

    // Tool modes.
    void setToolsMode(int mode);
    int toolsMode() const { return toolMode; }
    int previousToolsMode() const { return previousMode; }
    void setModeLock(bool on) { modeLock = on; }
    void setSelectionStyle(int style) { selectionStyle = style; }
    int selectionShape() const { return selectionStyle; }
    void setToolCursors(const QCursor &pen, const QCursor &fill, const QCursor &first, const QCursor &second);
    void setTransformSubMode(int style) { selectionStyle = style; }

    // Items.
    void addFixtureItem(QView2DItemFixture *item);
    void placeFixtureItems(const QList<QView2DItemFixture *> &list);
    void addFrameItem(QView2DItemFrame *frame);
    void addMappingItem(QView2DItemMapping *mapping);
    void addFrame(const C2DFrameItemSettings &params);
    void clearItems();
    void clearItemsExceptFrames() { clearItems(); }
    // As clearItems, except that the fixture items of keep are not deleted:
    // they leave every list unselected, for addFixtureItem to take again.
    void clearItemsKeeping(const QSet<QView2DItem *> &keep);
    void clearFrames();
    void clearMappings();
    void removeMappingItems() { clearMappings(); }
    void removeFrame(QView2DItemFrame *frame);
    void removeFrameItem(QView2DItemFrame *frame) { removeFrame(frame); }
    void addSelectedFrame(QView2DItemFrame *frame);
    void removeSelectedFrame(QView2DItemFrame *frame);
    void addSelectedMapping(QView2DItemMapping *mapping);
    void removeSelectedMapping(QView2DItemMapping *mapping);
    void addSelectedBeam(QView2DItemFixtureBeam *beam);
    void removeSelectedBeam(QView2DItemFixtureBeam *beam);
    void clearSelection();

    const QList<QView2DItem *> &items() const { return allItems; }
    const QList<QView2DItemFixture *> &fixtureItems() const { return fixtures; }
    const QList<QView2DItemFixtureBeam *> &beamItems() const { return beams; }
    const QList<QView2DItemMapping *> &mappingItems() const { return mappings; }
    const QList<QView2DItemFrame *> &frameItems() const { return frames; }
    const QList<QView2DItemFixtureBeam *> &selectedBeams() const { return selBeams.items(); }
    const QList<QView2DItemMapping *> &selectedMappings() const { return selMappings; }
    const QList<QView2DItemFrame *> &selectedFrames() const { return selFrames; }
    QView2DSelectionTool &selectionTool() { return selection; }
    QView2DSelectionTool &selectionHandles() { return selection; }
    QRect selectionRect() const;

    QView2DItem *itemAt(const QPoint &scenePoint) const;
    QList<QView2DItem *> itemsAt(const QPoint &scenePoint) const;
    QList<QView2DItem *> itemsInPath(const QPainterPath &path, int order) const;
    QRect itemsBoundingRect(const QList<int> &kinds, bool withPicture) const;
    QRect itemsRect() const { return itemsBoundingRect({1, 2, 3, 4}, false); }
    bool isInViewport(const QView2DItem *item) const;
    bool isVisibleInView(const QView2DItem *item) const { return isInViewport(item); }
    QList<QView2DItemFixtureBeam *> orderedBeamItems(int order);
    QList<QView2DItemFixture *> sortedFixtureItems(int order);
    QList<QView2DItemFixtureBeam *> selectableBeamItems(int order);
    void moveItemsBy(const QList<QView2DItem *> &list, const QPoint &offset);
    void emitFramePathModified(QView2DItemFrame *frame);
    // Whether a comes before b in the ordering.
    static bool lessThan(int order, const QView2DItem *a, const QView2DItem *b);

    // Arrangement.
    void align(int flag);
    void distribute(int direction);
    void lineUpHorizontally();
    void lineUpVertically();
    void arrangeInCircle();
    void arrangeInGrid(int columns, int rows);
    void applyPositions(const QList<QView2DItem *> &list, const QList<QPair<QPoint, double>> &targets);
    void moveItems(const QList<QView2DItem *> &list, const QList<QPair<QPoint, double>> &targets)
    {
        applyPositions(list, targets);
    }
    QPoint selectionCentrePoint() const { return selectionCentre; }
    void setSelectionCentre(const QPoint &centre) { selectionCentre = centre; }

    // Look.
    void setGridStyle(int style);
    void setGridShape(int style) { setGridStyle(style); }
    int gridStyle() const { return gridStyle_; }
    void setGridSnap(bool on) { snap = on; }
    bool gridSnap() const { return snap; }
    int gridSize() const { return gridSize_; }
    void setPlaying(bool on);
    bool isPlaying() const { return playing; }
    void setFrameEditing(bool on);
    void setMappingsVisible(bool on) { showMappings = on; }
    bool mappingsVisible() const { return showMappings; }
    void setPlanPicture(const QImage &image, int scalePercent, bool aboveGrid);
    void setFullPaint(bool on) { fullPaint = on; }
    bool isFullPaint() const { return fullPaint; }
    void markBackgroundDirty() { backgroundDirty = true; }
    // The style's background and the background picture are copied from
    // their composition kept between paints (the default), or drawn anew at
    // every paint (what the copies are compared with).
    static void setBackgroundCopiesUsed(bool used);

    // The frame tools that need no drawing: 14 a label, 15 a picture.
    void placeFrame(int mode);

    // Reads an effect tile's drag payload. False, refusing the drop, unless
    // "EffectID" and "EffectType" read as whole numbers, the id names an
    // effect kind of the catalogue or (negative) a block kind whose rack type
    // lies in 1 to 11, and "EffectBeamDropDisabled" is not set.
    static bool readEffectDrop(const QMimeData *data, int *id, int *category);

    // Copies the current picture and colour of every beam that the plan
    // shows (the beams are drawn on this thread: no lock). Called on the
    // per-tick refresh. Returns where the plan shows beams whose look
    // changed (widget coordinates): their rectangles, or past a few dozen
    // the tiles of the widget they touch.
    QRegion refreshLiveColours();
    // What the next per-tick refresh (takeNotedLiveLooks) takes: the beams
    // of the fixtures named (those whose values changed since the plan's
    // last refresh), or every beam. A refresh with nothing noted since the
    // last takes every beam, as refreshLiveColours does.
    void noteLiveLooks(const std::vector<CFixture *> &changed);
    void noteAllLiveLooks();
    // Takes the looks of the beams noted since the last call (none: every
    // beam) and returns where the plan shows those whose look changed, as
    // refreshLiveColours does; a beam's look is compared only when it was
    // noted.
    QRegion takeNotedLiveLooks();
    // Calls every item's advance (the plan editor's per-tick refresh).
    virtual void advance();

    // The F key, seen through an application-wide key filter: a beam pressed
    // while it is held lights up.
    static bool isLightKeyDown();

    // The grey used when a painter paints onto the background picture.
    QColor playingBackgroundColor() const { return colourPlayingBackground; }
    void renderBackground();
    void updateBackground() { renderBackground(); }
    void paintFrames(QPainter *painter, bool selectedOnes, int layer);
    void drawFrames(QPainter *painter, bool selectedOnes, int layer) { paintFrames(painter, selectedOnes, layer); }
    QPainterPath framePathInProgress() const { return framePath; }
    QPainterPath mappingPathInProgress() const { return mappingPath; }
    QPainterPath rubberBand() const { return bandPath; }
    // True while selectionChanged() is emitted for a click or a band made
    // with Ctrl held: the user adds to (or takes from) what was selected.
    bool isExtendingSelection() const { return extendingSelection; }

signals:
    void selectionRefocus();
    void selectionChanged();
    void positionChanged();
    void dropEffect(QView2DItemMapping *mapping, int idEffect);
    void dropEffect(QView2DItemMapping *mapping, int idEffect, int typeEffect);
    void mappingAdded(QPainterPath &path, QPoint &pt);
    void frameAdded(QPainterPath &path, const C2DFrameItemSettings &params);
    void frameCancelled(QView2DWidget::ToolsMode currentToolMode, QView2DWidget::ToolsMode newToolModeAfterCancel);
    void framePathModified(QView2DItemFrame *frame);
    void labelAdded(QPainterPath &path, QPoint &pt);
    void scaledChanged(double scale);
    void translatedChanged(QPointF &val);
    void beamLightOn(QView2DItemFixtureBeam *beam);
    void beamLightOff(QView2DItemFixtureBeam *beam);
    void presetChangedWithPenTools(QList<QView2DItem *> lItems, uchar type);
    void presetChangedWithPaintTools(QList<QView2DItem *> lItems, uchar type);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void emitTranslated();
    void rebuildPanTransform();
    // Whether a paint draws frames of the lowest layer, under the background.
    bool framesUnderBackground() const;
    void updateSelectionCentre();
    void placeTarget(QView2DItem *item, const QPointF &target);
    QList<QView2DItem *> arrangedItems() const;
    bool selectItemFromClick(QView2DItem *item, QMouseEvent *event, bool *refocus);
    void emitSelectionChanged(bool extending);
    // Whether a tile's drop at the point makes a block; when not, why (for
    // the user) in why.
    bool dragAccepts(const QPoint &widgetPoint, const QMimeData *data, QString *why = nullptr);
    // Says why a drag is refused where the pointer is (an empty text hides
    // what was said).
    void showDropRefusal(const QPoint &widgetPoint, const QString &why);
    QPoint pullBackToIntLimits(const QPoint &candidate, const QPainterPath &path) const;
    static C2DFrameItemSettings defaultFrameParams(int layer);

    // The per-beam state the per-tick refresh reads, in flat arrays: for
    // each fixture item (as in fixtures) the slots of its beams, and for
    // each beam (as in beams) its item. The fixtures' slots are found by
    // fixture (fixtureSlots). Made with the item lists.
    struct FixtureSlot
    {
        QView2DItemFixture *item = nullptr;
        int firstBeam = 0;
        int beamCount = 0;
    };
    std::vector<FixtureSlot> fixtureSlotList;
    std::vector<QView2DItemFixtureBeam *> beamSlotList;
    QHash<const CFixture *, int> fixtureSlots;
    // The beams noted for the next refresh (noteLiveLooks), with a mark per
    // beam slot so that none is taken twice.
    std::vector<int> notedBeams;
    std::vector<char> notedMarks;
    bool notedSome = false;
    bool notedAll = false;
    QRegion refreshBeams(const int *slotsToTake, int count);
    // The plan-space rectangle round everything a fixture item draws
    // (turned about its centre, pens round its beams); cheap, no path.
    QRectF paintBounds(const QView2DItemFixture *fixture) const;

    // Item lists; allItems owns them.
    QList<QView2DItem *> allItems;
    QList<QView2DItemFixture *> fixtures;
    QList<QView2DItemFixtureBeam *> beams;
    QList<QView2DItem *> paintables;
    QList<QView2DItemMapping *> mappings;
    QList<QView2DItemFrame *> frames;
    // In the order they were selected; indexed, so that selecting and
    // deselecting every beam of a large plan takes linear time.
    KvlIndexedList<QView2DItemFixtureBeam *> selBeams;
    QList<QView2DItemMapping *> selMappings;
    QList<QView2DItemFrame *> selFrames;
    QView2DSelectionTool selection;
    int lastSortOrder = 0;

    // The composed picture, and where paints that only showed it again
    // (the pacing) were asked to compose it anew.
    QPixmap lastPaint;
    QRegion staleRegion;
    QPixmap background;
    // The style's own background of the widget with the background picture
    // over it, as a paint composes them on a clear picture, and what it was
    // composed from.
    QPixmap composedBackground;
    qint64 composedFrom = 0;
    qint64 composedPalette = 0;
    int composedState = 0;
    const QStyle *composedStyle = nullptr;
    bool composedStale = true;
    static bool s_backgroundCopies;
    QImage planPicture;
    int planPictureScale = 100;
    bool planPictureAbove = false;
    bool fullPaint = true;
    bool backgroundDirty = true;

    QPointF pan;
    QTransform panTransform;
    QTransform zoomTransform;
    double scale_ = 1.0;

    int toolMode = ModeBuilder;
    int previousMode = ModeBuilder;
    bool modeLock = false;
    int selectionStyle = 0;
    int gridStyle_ = 2;
    int gridSize_ = 10;
    bool snap = false;
    float gridPenWidth = 1.0f;
    bool showMappings = true;
    bool framesLive = true;
    bool playing = false;

    QPainterPath bandPath;
    QPainterPath mappingPath;
    QPainterPath framePath;
    QPointF currentPoint;
    QPoint pressPoint;
    QPoint lastPressPos;
    bool leftPressed = false;
    bool moveAllowed = false;
    bool extendingSelection = false;
    QPoint selectionCentre;
    // The beam a press went to: it gets the release too (a lit beam owes its
    // light-off). Reset with the item lists.
    QView2DItem *pressedItem = nullptr;

    QCursor penCursor;
    QCursor fillCursor;
    QCursor firstToolCursor;
    QCursor secondToolCursor;

    QColor colourPlayingBackground = QColor(51, 51, 51);
    QColor colourGrid = Qt::gray;
    QColor colourItem = QColor(119, 119, 119);
    QColor colourItemSelected = QColor(0x2D, 0x8C, 0xEB);
    QColor colourMapping = Qt::darkGray;
    QColor colourMappingFill = QColor(184, 84, 230, 100);
    QColor colourBand = QColor(184, 230, 84);
    QColor colourBandFill = QColor(202, 225, 152, 100);
};

// Carried by the frame and mapping signals (and queued connections to them).
Q_DECLARE_METATYPE(QPainterPath)
Q_DECLARE_METATYPE(C2DFrameItemSettings)
