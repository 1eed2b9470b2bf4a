#pragma once

#include "QtAutomationPoint.h"
#include "QtAutomationStyle.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>

class CFXLPreset;
class QAction;
class QActionGroup;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QtAutomationEditingCallBack;
class QtTimeLineGenericManager;

// The editor of one automation envelope: points ordered by position (a
// fraction of the width), each with a value (a fraction of the plot
// height), joined by transition curves. A plain object drawn and fed with
// events by its host (a timeline block or a feature line), which copies
// the model's key points into it and applies every edit the envelope
// reports through its callback. The envelope itself never touches the
// model.
//
// Local positions are pixels from the top-left corner of rect(). Drawing
// goes through a cached picture rendered again only while dirty, on the
// manager's full repaint or for a new pixel ratio.
class QtAutomation
{
public:
    enum EditKind {
        PointAdded = 0,
        PointsDeleted = 1,
        EditRequested = 2,
        ValuesNudged = 3,
        PointsMoved = 4,
        TransitionChanged = 5,
    };
    enum Area { AreaRect = 0, AreaMargins = 1, AreaPresetBand = 2, AreaPlot = 3 };
    // Rounds of the drag placement before the remaining corrections are
    // clamped.
    static constexpr int MaxPlacementPasses = 64;

    QtAutomation(QtTimeLineGenericManager *manager, QtAutomationEditingCallBack *callback, bool transitionsEnabled,
                 bool addOnDoubleClick);
    virtual ~QtAutomation();
    QtAutomation(const QtAutomation &) = delete;
    QtAutomation &operator=(const QtAutomation &) = delete;

    // --- drawing and events (host pixels) ---
    // Paints the envelope at the target's top-left corner; true when the
    // picture was rendered again. offset shifts every x (may be null).
    bool draw(QPainter *painter, const QRectF &target, float *offset = nullptr);
    bool mousePressEvent(QMouseEvent *event);
    bool mouseMoveEvent(QMouseEvent *event);
    bool mouseReleaseEvent(QMouseEvent *event);
    bool mouseDoubleClickEvent(QMouseEvent *event);
    bool keyPressEvent(QKeyEvent *event);
    virtual void contextMenuEvent(QContextMenuEvent *event);
    void clearHover();
    // Rubber band of the host, in local pixels.
    void selectInRect(const QRectF &rect);
    void addPointAtPress();
    void spreadSelectedPoints();
    // The code of the chosen Transition entry on the selected segments.
    void setSelectionTransition(int code);

    // --- settings ---
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect);
    const QtAutomationStyle &style() const { return m_style; }
    void setStyle(const QtAutomationStyle &style);
    void setMargins(float top, float bottom);
    void setValueRange(double minValue, double maxValue);
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    void setDefaultValue(double value);
    void setPresetBandHeight(float height) { m_presetBandHeight = height; }
    void setPresetBandVisible(bool visible);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    void setValuesShown(bool shown);
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setLinkEntryExit(bool available, bool on);
    bool isLinkAvailable() const { return m_linkAvailable; }
    bool isLinkOn() const { return m_linkOn; }
    void setDoubleClickDeletes(bool deletes) { m_doubleClickDeletes = deletes; }

    // --- points and selection (indexes outside the list are ignored) ---
    int pointCount() const { return m_points.size(); }
    QtAutomationPoint point(int index) const { return m_points.value(index); }
    // The value limited to the range; after every point at or before the
    // position. The new index.
    int insertPoint(double position, double value);
    // Removes the point and its index from the selection; listed indexes
    // above it move down by one so they still name the same points.
    void removePoint(int index);
    void clearPoints();
    void setPointPosition(int index, double position);
    void setPointValue(int index, double value);
    void setPointTransition(int index, qint32 code);
    void setPointKind(int index, qint32 kind);
    void setPointPreset(int index, CFXLPreset *preset);
    void setPointPixmap(int index, const QPixmap &pixmap);
    void setPointRawRange(int index, qint32 rawMin, qint32 rawMax);
    void setPointColors(int index, const QColor &normal, const QColor &selected, const QColor &extra);
    void setPointSelected(int index, bool selected);
    void clearSelection();
    const QList<int> &selection() const { return m_selection; }
    bool isDirty() const { return m_dirty; }
    int hoveredPoint() const { return m_hoveredPoint; }
    int hoveredSegment() const { return m_hoveredSegment; }
    int dragAnchor() const { return m_dragAnchor; }

    // --- geometry (local pixels, except areaRect: host pixels) ---
    QRectF areaRect(int area) const;
    QPointF pointPos(int index) const;
    QRectF markerRect(int index) const;
    QRectF presetRect(int index) const;
    // (position, value) of a local pixel.
    QPointF pixelToPoint(const QPointF &pixel) const;
    int pointAt(const QPointF &pixel, bool column = false) const;
    int segmentAt(const QPointF &pixel) const;
    double curveYAt(double x) const;
    // The text of the value tip of a point.
    QString valueText(int index) const;
    // The transition the context menu marks for a local position: that of
    // the point there, else of the end of the segment there, else 52.
    int currentTransitionAt(const QPointF &pixel) const;

protected:
    // Runs the context menu at a global position; the chosen action or
    // null. Tests choose an entry here.
    virtual QAction *execMenu(QMenu *menu, const QPoint &globalPos);
    // Builds the context menu for the press position (the caller runs and
    // deletes it).
    QMenu *buildContextMenu();

private:
    void markDirty() { m_dirty = true; }
    void renumber();
    void selectionRules(bool pressing, Qt::KeyboardModifiers modifiers);
    bool isSegmentSelected(int segment) const;
    double plotHeight() const;
    double offsetTop() const;
    double offsetTop2() const;
    void renderMarkers();
    void render(QPainter *painter, float offset);
    void drawOutline(QPainter *painter, int index, float offset);
    void drawInner(QPainter *painter, int index, float offset);
    void drawMarker(QPainter *painter, int index, float offset);
    void showValueTip();
    // Places the dragged points for the anchor's wished position and value;
    // false when nothing moved.
    bool placeDragged(double tp, double tv);

    QtTimeLineGenericManager *m_manager;
    QtAutomationEditingCallBack *m_callback;
    QRectF m_rect;
    QPixmap m_cache;
    QtAutomationStyle m_style;
    QList<QtAutomationPoint> m_points;
    QList<int> m_selection;
    QPointF m_pressPos;
    QPoint m_pressGlobal;
    QPointF m_grabOffset;
    QPointF m_fineOffset;
    qint32 m_dragAnchor = -1;
    qint32 m_hoveredPoint = -1;
    qint32 m_hoveredSegment = -1;
    bool m_addOnDoubleClick;
    bool m_transitionsEnabled;
    bool m_fineDrag = false;
    bool m_editable = false;
    bool m_linkAvailable = false;
    bool m_linkOn = false;
    bool m_doubleClickDeletes = true;
    float m_presetBandHeight = 0.0f;
    double m_minValue = 0.0;
    double m_maxValue = 1.0;
    double m_defaultValue = 0.0;
    float m_topMargin = 0.0f;
    float m_bottomMargin = 0.0f;
    bool m_pendingClick = false;
    bool m_moved = false;
    bool m_collapsed = false;
    bool m_presetBandVisible = false;
    bool m_valuesShown = true;
    bool m_dirty = true;
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_picked;
};
