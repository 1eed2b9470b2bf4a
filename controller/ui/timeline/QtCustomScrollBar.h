#pragma once

#include <QPointF>
#include <QRectF>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QtTimeLineGenericManager;

// A scroll bar painted by its owner, not a widget: the owner gives it its
// rectangle, forwards key and mouse events (each handler returns whether it
// used the event) and paints it. The window (the visible part of the
// content) is given as start and end fractions of the range; with grips
// shown its two ends can be dragged apart or together (zoom), and dragging
// its body moves it. The owner reads the window back after an event the bar
// used.
//
// Zones: 1 the whole bar, 2 the window span, 3 the window body between the
// grips (inset by the handle inset), 4 the start grip, 5 the end grip. The
// window is never narrower than 2.5 grip sizes (when the bar is that long):
// a narrower window is drawn and hit that wide, centred on its place.
// Colours of the manager: 45 track, 46 handle (48 hovered), 49 grips (51
// hovered).
class QtCustomScrollBar
{
public:
    enum Zone { NoZone = 0, BarZone = 1, WindowZone = 2, BodyZone = 3, StartGripZone = 4, EndGripZone = 5 };
    enum Orientation { Horizontal = 1, Vertical = 2 };
    enum Style { PlainStyle = 0, RoundedStyle = 1 };

    explicit QtCustomScrollBar(QtTimeLineGenericManager *manager);
    virtual ~QtCustomScrollBar();

    QtCustomScrollBar(const QtCustomScrollBar &) = delete;
    QtCustomScrollBar &operator=(const QtCustomScrollBar &) = delete;

    QtTimeLineGenericManager *manager() const { return m_manager; }

    void setRect(const QRectF &rect) { m_rect = rect; }
    QRectF rect() const { return m_rect; }
    void setOrientation(int orientation) { m_orientation = orientation == Vertical ? Vertical : Horizontal; }
    int orientation() const { return m_orientation; }
    void setStyle(int style) { m_style = style; }
    int style() const { return m_style; }
    void setGripsShown(bool shown) { m_gripsShown = shown; }
    bool gripsShown() const { return m_gripsShown; }
    void setGripSize(double size) { m_gripSize = size > 0.0 ? size : 0.0; }
    double gripSize() const { return m_gripSize; }
    void setHandleInset(float inset) { m_handleInset = inset > 0.0f ? inset : 0.0f; }
    float handleInset() const { return m_handleInset; }

    // Length of the content, in the owner's unit.
    void setRange(double length) { m_range = length > 0.0 ? length : 0.0; }
    double range() const { return m_range; }
    // Fractions of the range, kept within 0 to 1 and in order.
    void setWindow(double start, double end);
    double windowStart() const { return m_start; }
    double windowEnd() const { return m_end; }
    // The window start in content units; setting it keeps the window's
    // span and stops at both ends.
    double value() const { return m_start * m_range; }
    void setValue(double value);
    bool isDragging() const { return m_dragging; }
    int hoverZone() const { return m_hoverZone; }
    int pressZone() const { return m_pressZone; }

    void draw(QPainter *painter);
    QRectF zoneRect(int zone) const;
    // The most precise zone under the point (5, 4, 3, 2, then 1), or 0.
    int zoneAt(const QPointF &point) const;

    virtual bool keyPress(QKeyEvent *event);
    virtual bool doubleClick(QMouseEvent *event);
    virtual bool mouseMove(QMouseEvent *event);
    virtual bool mousePress(QMouseEvent *event);
    virtual bool mouseRelease(QMouseEvent *event);

protected:
    // Length of the bar along its orientation.
    double length() const;
    double along(const QPointF &point) const;
    // The drawn window along the bar, from the bar's start: its start and
    // length in pixels.
    void drawnWindow(double *start, double *size) const;
    // A rectangle from the bar's start along the bar, full thickness.
    QRectF alongRect(double from, double size) const;

private:
    void moveWindow(double start);

    QtTimeLineGenericManager *m_manager;
    QRectF m_rect;
    int m_orientation = Horizontal;
    int m_style = PlainStyle;
    bool m_gripsShown = false;
    double m_gripSize = 0.0;
    float m_handleInset = 0.0f;
    double m_range = 0.0;
    double m_start = 0.0;
    double m_end = 1.0;
    bool m_dragging = false;
    int m_hoverZone = NoZone;
    int m_pressZone = NoZone;
    double m_pressAlong = 0.0;
    double m_pressStart = 0.0;
    double m_pressEnd = 0.0;
};
