#pragma once

#include "KVLTime.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

class QAction;
class QMenu;
class QObject;

// What every time-based editor canvas shares: the colour, metric and pixmap
// tables its canvas objects draw with, the visible time window and the
// conversions between times and pixels, the grid and tick snapping, the
// zoom, the transition list, the menu and action factories and the editing
// flags the widgets read. Lives on the GUI thread.
//
// Positions are measured from the left of the block area, which starts
// metric 1 (the header width) from the left of the view. A subclass fills
// its own tables by overriding initColors, initMetrics and initPixmaps and
// calls initialise() at the end of its constructor.
class QtTimeLineGenericManager
{
public:
    static constexpr int ColorCount = 63;
    static constexpr int MetricCount = 51;
    static constexpr int PixmapCount = 22;
    // The shortest visible window and the factor between zoom levels.
    static constexpr int MinimumSpanMsecs = 500;
    static constexpr double ZoomFactor = 1.25;

    QtTimeLineGenericManager();
    virtual ~QtTimeLineGenericManager();

    QtTimeLineGenericManager(const QtTimeLineGenericManager &) = delete;
    QtTimeLineGenericManager &operator=(const QtTimeLineGenericManager &) = delete;

    // --- target (overridden by the managers that edit a model) ---
    virtual KVLTime targetDuration() const { return m_totalDuration; }
    virtual void setTargetDuration(const KVLTime &duration);
    virtual KVLTime targetCurrentTime() const { return m_currentTime; }
    virtual void setTargetCurrentTime(const KVLTime &time) { m_currentTime = time; }
    // The length zoomToFit fits (the target's duration here).
    virtual KVLTime targetLength() const { return targetDuration(); }
    virtual bool hasTarget() const { return false; }
    virtual bool isTargetPlaying() const { return false; }
    // Parent of dialogs and view of undo commands: the registered editor
    // widget, else the view.
    virtual QWidget *targetWidget() const { return m_registered ? m_registered.data() : m_widget.data(); }
    // The editor widget that holds the view; updateWidget asks it to
    // refresh (nothing here).
    virtual void registerWidget(QWidget *widget) { m_registered = widget; }
    QWidget *registeredWidget() const { return m_registered.data(); }
    virtual void updateWidget(bool rebuild = false) { Q_UNUSED(rebuild) }

    // --- flags ---
    virtual bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    // Keys may edit while the target plays.
    virtual bool editableWhilePlaying() const { return true; }
    bool isSnapping() const { return m_snapping; }
    void setSnapping(bool on) { m_snapping = on; }
    bool roundsToTicks() const { return m_roundsToTicks; }
    void setRoundsToTicks(bool on) { m_roundsToTicks = on; }
    bool isZoomInverted() const { return m_zoomInverted; }
    void setZoomInverted(bool on) { m_zoomInverted = on; }
    bool isAlternateResizeCursor() const { return m_alternateResizeCursor; }
    void setAlternateResizeCursor(bool on) { m_alternateResizeCursor = on; }
    bool valuesInPercent() const { return m_valuesInPercent; }
    bool isPercentMode() const { return valuesInPercent(); }
    void setValuesInPercent(bool on) { m_valuesInPercent = on; }
    // While set, cached pictures are drawn again on every paint.
    bool isForceRepaint() const { return m_forceRepaint; }
    void setForceRepaint(bool on) { m_forceRepaint = on; }
    // Cursor request of the widgets: 0 default, 1 hidden, 2 to 5 pixmaps
    // 17 to 20, 6 open hand, 7 closed hand, 10 pixmap 16, 11 forbidden,
    // any other the horizontal resize arrows.
    int cursorKind() const { return m_cursorKind; }
    void setCursorKind(int kind) { m_cursorKind = kind; }
    // Marker under the pointer and the time bar's edit marker; -1 tick
    // (KVLTime(-1)) means none.
    KVLTime pointerTime() const { return m_pointerTime; }
    void setPointerTime(const KVLTime &time) { m_pointerTime = time; }
    KVLTime editMarkerTime() const { return m_editMarkerTime; }
    void setEditMarkerTime(const KVLTime &time) { m_editMarkerTime = time; }
    static KVLTime noTime() { return KVLTime(-1); }
    static bool isNoTime(const KVLTime &time) { return time.totalMsecs() < 0; }

    // --- tables ---
    QColor color(int index) const;
    virtual double metric(int index) const;
    QPixmap pixmap(int index) const;
    const QFont &font() const { return m_font; }

    // --- view and visible window ---
    void setWidget(QWidget *widget) { m_widget = widget; }
    QWidget *widget() const { return m_widget.data(); }
    // The view's size; the ruler graduations follow it.
    void setViewSize(const QSize &size);
    QSize viewSize() const { return m_viewSize; }
    KVLTime visibleStart() const { return m_visibleStart; }
    KVLTime visibleEnd() const { return m_visibleEnd; }
    virtual void setVisibleStart(const KVLTime &time);
    virtual void setVisibleEnd(const KVLTime &time);
    // Both ends at once (start first).
    void setVisibleRange(const KVLTime &start, const KVLTime &end);
    int visibleSpanMsecs() const { return m_visibleEnd.totalMsecs() - m_visibleStart.totalMsecs(); }
    // The length of the scrollable time range.
    KVLTime scrollLength() const { return m_scrollLength; }
    void setScrollLength(const KVLTime &length) { m_scrollLength = length; }

    // Pixels per millisecond: (view width - metric 1) / visible span; 0
    // when the window is empty or the view is not wider than its header.
    double pixelsPerMsec() const;
    // relative: (time - visible start) x scale, a position in the block
    // area; otherwise time x scale, a length.
    double timeToPosition(const KVLTime &time, bool relative) const;
    // The inverse, without snapping, milliseconds cut to an integer. With
    // no scale the position maps to the visible start (relative) or 0.
    KVLTime positionToTime(double x, bool relative) const;
    // The global point limited to the view's global rectangle.
    QPoint clampToView(const QPoint &global) const;

    // --- snapping ---
    // The grid the block edges align to: the ruler's minor step here.
    virtual double gridStep() const { return m_zoomStep; }
    int gridOrigin() const { return m_gridOrigin; }
    void setGridOrigin(int msecs) { m_gridOrigin = msecs; }
    // The grid time nearest the time within the bounds (a negative bound
    // means none); the time itself when the step is not positive or no
    // grid time lies within the bounds (then clamped into them).
    KVLTime snapToGrid(const KVLTime &time, int lowerMsecs = -1, int upperMsecs = -1) const;
    static KVLTime snapToGrid(const KVLTime &time, double step, int origin, int lowerMsecs, int upperMsecs);
    // The nearest whole 40 ms tick: a remainder below 21 ms goes down,
    // counted from the tick at or below the time (so negative times too).
    static KVLTime roundToTick(const KVLTime &time);
    // positionToTime, then the grid when snapping is on, then whole ticks
    // when tick rounding is on.
    virtual KVLTime snappedTime(double x, bool relative) const;

    // --- zoom ---
    // Base: visible length max(5.5 s, 1.1 x targetLength), scroll length
    // twice that. reset: the window becomes [0, length]; otherwise a window
    // shorter than the length is widened to it (its start kept) and its end
    // never passes the scroll length.
    virtual void zoomToFit(bool reset);
    // zoomToFit (true), then the zoom level matching the new window.
    void resetZoom();
    // Level n shows MinimumSpanMsecs x ZoomFactor^n milliseconds.
    int zoomLevel() const { return m_zoomLevel; }
    static int levelForSpan(int spanMsecs);
    static int spanOfLevel(int level);
    // Moves the zoom level by steps (positive zooms in) keeping the anchor
    // time under the same pixel; the span stays between MinimumSpanMsecs
    // and the larger of the scroll length and the current span.
    void zoomBy(int steps, const KVLTime &anchor);
    // Moves the window by max(40 ms, 0.05 x |amount x zoom step|) in the
    // amount's direction, keeping its span, stopping at 0 and at the
    // target's end.
    void scrollBy(int amount);
    // Ruler graduations for the current window and width: the minor step
    // (the current zoom step) and the labelled step, in milliseconds.
    void updateScale();
    double zoomStep() const { return m_zoomStep; }
    int labelStep() const { return m_labelStep; }

    // --- transitions, menus, translation ---
    const QList<QPair<qint32, QIcon>> &availableTransitions() const { return m_transitions; }
    // Every code from 0 to 51, each with a null icon.
    virtual void resetTransitions();
    virtual QAction *createIconAction(const QIcon &icon, const QString &text, QObject *parent, bool flag);
    virtual QAction *createAction(const QString &text, QObject *parent, bool flag);
    virtual QMenu *createMenu(const QString &title, QWidget *parent);
    virtual QString translate(const QString &text) const { return text; }

protected:
    // Builds the font, then the colour, metric and pixmap tables through
    // the virtual initialisers, then the transitions.
    void initialise();
    virtual void initFont();
    virtual void initColors();
    virtual void initMetrics();
    virtual void initPixmaps();

    QVector<QColor> m_colors;
    QVector<double> m_metrics;
    QVector<QPixmap> m_pixmaps;
    QFont m_font;

private:
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_registered;
    QSize m_viewSize;
    KVLTime m_visibleStart;
    KVLTime m_visibleEnd;
    KVLTime m_scrollLength;
    KVLTime m_totalDuration;
    KVLTime m_currentTime;
    KVLTime m_pointerTime;
    KVLTime m_editMarkerTime;
    QList<QPair<qint32, QIcon>> m_transitions;
    double m_zoomStep = 1000.0;
    int m_labelStep = 5000;
    int m_zoomLevel = 0;
    int m_gridOrigin = 0;
    int m_cursorKind = 0;
    bool m_editable = true;
    bool m_snapping = true;
    bool m_roundsToTicks = false;
    bool m_zoomInverted = false;
    bool m_alternateResizeCursor = false;
    bool m_valuesInPercent = false;
    bool m_forceRepaint = false;
};
