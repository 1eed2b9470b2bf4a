#pragma once

#include "KVLTime.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTouchEvent;
class QWheelEvent;
class QtCustomScrollBar;
class QtTimeLineGenericManager;
class QtTimeLineTimeControl;

// The canvas every time-based editor stands on: the navigation bar on top,
// the time bar (ruler, cues, edit marker) below it, then the content that a
// subclass provides (rows of a timeline, feature lines). It draws the play
// cursor and the end marker, drags them (the end marker sets the target's
// duration live and hands the result to durationEdited on release),
// scrolls at the edges while something is dragged, and zooms with
// Ctrl+wheel around the time under the pointer. Everything the content
// does arrives through the content hooks.
//
// A concrete subclass calls initialise() at the end of its constructor
// (it creates the navigation bar, the time bar and the content through the
// virtual factories and connects the scroll timer).
//
// Manager colours: 2 header band, 12 background, 16 play cursor, 17 end
// marker, 18 pointer-time line, 21 shade past the end. Metrics: 1 header
// width, 17 marker width, 28 time bar height, 36 navigation bar height,
// 38 navigation band height, 48 auto-scroll margin.
class QtTimeLineGenericView : public QWidget
{
    Q_OBJECT

public:
    explicit QtTimeLineGenericView(QtTimeLineGenericManager *manager, QWidget *parent = nullptr);
    ~QtTimeLineGenericView() override;

    QtTimeLineGenericManager *manager() const { return m_manager; }
    QtCustomScrollBar *navBar() const { return m_navBar; }
    QtTimeLineTimeControl *timeControl() const { return m_timeControl; }
    QTimer *scrollTimer() { return &m_scrollTimer; }
    int scrollDirection() const { return m_scrollDirection; }

    // Refreshes the navigation bar (range = duration, window = visible
    // range), the time bar and the content, then repaints; nothing while
    // frozen.
    virtual void updateControl(bool rebuild);
    void setFrozen(bool frozen) { m_frozen = frozen; }
    bool isFrozen() const { return m_frozen; }

    // Edge auto-scroll for a drag at that event: within metric 48 of the
    // left edge the scroll timer runs every int(1000 / (metric 48 -
    // max(x, 1))) ms backwards, within it of the right edge every
    // int(1000 / (min(x, width) - (width - metric 48))) ms forwards; a
    // start also runs one step at once. Elsewhere the timer stops (false).
    bool autoScroll(QMouseEvent *event);
    void stopAutoScroll();

    // Areas of the view.
    QRectF contentRect() const;
    QRectF endMarkerRect() const;
    QRectF cursorRect() const;
    // What the play cursor covers at that time, down to the view's bottom.
    QRect playCursorStrip(const KVLTime &time) const;
    // x in the view of a time.
    double positionOf(const KVLTime &time) const;

    bool isCursorDragging() const { return m_cursorDragging; }
    bool isEndMarkerDragging() const { return m_endMarkerDragging; }
    bool isTimeBarPressed() const { return m_timeBarPressed; }
    bool isNavBarDragging() const { return m_navBarDragging; }
    bool isPressInContent() const { return m_pressInContent; }

signals:
    void cueSelected();
    void currentTimeChanged(int nTimeMs);
    void playSceneTriggered();
    void viewPressed();

public slots:
    virtual void onScrollTimeOut();
    void onTimerUpdate();
    void onForceRepaint();
    void onUpdateControl();

protected:
    void initialise();
    virtual QtCustomScrollBar *createNavBar();
    virtual QtTimeLineTimeControl *createTimeControl();
    virtual void createContent() {}
    virtual void updateContent(bool rebuild) { Q_UNUSED(rebuild) }

    // Everything: drawContent, then drawLive over it.
    virtual void draw(QPainter *painter);
    // What does not move with the play time: bars, rows, cue lines.
    void drawContent(QPainter *painter);
    // The markers (play cursor, end), the pointer line and the overlay.
    void drawLive(QPainter *painter);
    // Whether nothing drawContent draws depends on the play time, so that
    // the view keeps it as a picture and a cursor move repaints only the
    // cursor's old and new strips from it. False here (the feature lines
    // show the value at the play time).
    virtual bool keepsContentLayer() const { return false; }
    virtual void drawNavBar(QPainter *painter);
    virtual void drawTimeBar(QPainter *painter);
    virtual void drawTimeLines(QPainter *painter) { Q_UNUSED(painter) }
    virtual void drawMarkers(QPainter *painter);
    virtual void drawOverlay(QPainter *painter) { Q_UNUSED(painter) }

    // Content hooks; each returns whether it used the event.
    virtual bool contentKeyPressEvent(QKeyEvent *event);
    virtual bool contentContextMenuEvent(QContextMenuEvent *event);
    virtual bool cueContextMenuEvent(QContextMenuEvent *event);
    virtual bool contentDoubleClickEvent(QMouseEvent *event);
    virtual bool contentMouseMoveEvent(QMouseEvent *event);
    virtual bool contentMousePressEvent(QMouseEvent *event);
    virtual bool contentMouseReleaseEvent(QMouseEvent *event);
    virtual bool contentToolTip(const QPoint &point, QString *text);
    virtual bool contentTouchEvent(QTouchEvent *event);
    // The wheel without exactly Ctrl (Ctrl zooms here): first the
    // content's own wheel, then, when it did not take it, scrolling.
    virtual bool contentWheelEvent(QWheelEvent *event);
    virtual bool scrollWheelEvent(QWheelEvent *event);

    // Moves the target's current time under the pointer (a cursor drag);
    // with autoScroll, the edge auto-scroll follows the pointer.
    virtual void cursorMoveEvent(QMouseEvent *event, bool autoScroll = true);
    // The end marker was dragged to that duration (the live duration is
    // already back to what it was). The base keeps the dragged duration.
    virtual void durationEdited(const KVLTime &duration);
    // A cue of the time bar was dragged to that time. Nothing here.
    virtual void cueEdited(int index, const KVLTime &time);

    // The manager's cursor request as the widget's cursor.
    void refreshCursor();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // The generic endings of a release (cursor drag, end-marker drag,
    // navigation-bar drag, time-bar press); true when one ran.
    bool finishGenericRelease(QMouseEvent *event);
    void chooseCueOnly();
    // The same drags ended as if they had not begun, for a press whose
    // release this view never got.
    void cancelGenericPress(QMouseEvent *event);
    // The end of every release: press state, auto-scroll, pointer time and
    // cursor request reset, then updateControl (false).
    void endRelease();

    QtTimeLineGenericManager *m_manager;
    QtCustomScrollBar *m_navBar = nullptr;
    QtTimeLineTimeControl *m_timeControl = nullptr;
    QTimer m_scrollTimer;
    std::unique_ptr<QMouseEvent> m_storedEvent;
    int m_scrollDirection = 0;
    QPoint m_pressPos;
    bool m_pressInContent = false;
    bool m_cursorDragging = false;
    // The cue whose label a press on the cursor's handle met: its release
    // chooses the cue, a drag moves the cursor (-1: none).
    int m_cursorCue = -1;
    bool m_endMarkerDragging = false;
    bool m_timeBarPressed = false;
    bool m_navBarDragging = false;
    bool m_repaintNeeded = false;

private:
    void layoutBars();
    void endMarkerMove(QMouseEvent *event);
    // Zooms by steps (positive: in) around the time at view x.
    void zoomAt(double x, int steps);
    // The navigation bar's window as the manager's visible window.
    void applyNavBar();
    double navRange() const;

    QSize m_layoutSize;
    KVLTime m_rememberedDuration;
    // The end marker moved the drag distance since its press.
    bool m_endMarkerMoved = false;
    KVLTime m_lastTime;
    KVLTime m_lastDuration;
    bool m_lastPlaying = false;
    // What drawContent drew (keepsContentLayer), and the strips the play
    // cursor asked to repaint since the last paint.
    QPixmap m_contentLayer;
    bool m_contentLayerValid = false;
    QRegion m_cursorRegion;
    int m_wheelRemainder = 0;
    double m_pinchRemainder = 0.0;
    bool m_frozen = false;
};
