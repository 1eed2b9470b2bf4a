#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRectF>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QtFeatureLine;
class QtFeatureManager;

// The value slider in the header of an expanded feature line: a painted
// object (not a widget) that shows the value of the feature at the current
// time and lets the user drag it, step it with the wheel or click its value
// text to open the value editor. Values are fractions 0..1; the text shows
// percent or the raw range of the preset active at the current time.
//
// Zones: 1 the slider, 2 the track, 3 the handle, 4 the value text.
class QtFeatureLineSlider
{
public:
    enum Zone { NoZone = 0, SliderZone = 1, TrackZone = 2, HandleZone = 3, TextZone = 4 };

    QtFeatureLineSlider(QtFeatureManager *manager, QtFeatureLine *line);
    virtual ~QtFeatureLineSlider() = default;
    QtFeatureLineSlider(const QtFeatureLineSlider &) = delete;
    QtFeatureLineSlider &operator=(const QtFeatureLineSlider &) = delete;

    void paint(QPainter *painter, double dx, double dy);
    QRectF rect(int zone) const;
    void setRect(const QRectF &rect);
    void setRange(int minimum, int maximum);
    void setValue(float value);
    float value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // True when the state changed.
    bool setShown(bool shown);
    bool isShown() const { return m_shown; }
    bool isPressed() const { return m_pressed; }
    int hoverZone() const { return m_hoverZone; }
    // The text the value zone shows.
    QString valueText() const;
    // The fraction under a view x.
    float valueAt(double x) const;

    virtual bool keyPressEvent(QKeyEvent *event);
    virtual bool mouseDoubleClickEvent(QMouseEvent *event);
    virtual bool mouseMoveEvent(QMouseEvent *event);
    virtual bool mousePressEvent(QMouseEvent *event);
    virtual bool mouseReleaseEvent(QMouseEvent *event);
    bool wheelEvent(QWheelEvent *event);

    // One wheel notch (15 degrees) changes the value by this much.
    static constexpr float WheelStep = 0.004f;

private:
    void commit(bool openDialog);

    QtFeatureManager *m_manager;
    QtFeatureLine *m_line;
    float m_value = 0.0f;
    float m_valueAtPress = -1.0f;
    int m_minimum = 0;
    int m_maximum = 100;
    QPixmap m_pixmap;
    bool m_dirty = true;
    QRectF m_rect;
    float m_textWidth;
    float m_trackThickness;
    float m_handleSize;
    float m_margin;
    QPoint m_pressPos;
    bool m_pressed = false;
    int m_hoverZone = NoZone;
    int m_pressState = NoZone;
    bool m_shown = true;
};
