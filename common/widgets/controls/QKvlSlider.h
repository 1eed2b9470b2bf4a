#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPoint>
#include <QRectF>
#include <QSlider>

#include "QKvlStepRange.h"

// Custom-painted slider of the touch pages, for touch and mouse alike: a
// groove, an optional value fill, optional ticks and a rectangular handle
// with an optional grip, every length and colour given by the owner. It
// works on an integer range or on a float range divided into steps, reports
// float values with valueChanged(float) and the end of a change with
// valueHasChanged(). Shift gives a fine mode; in relative mode the pointer
// is held still while the handle moves.
class QKvlSlider : public QSlider
{
    Q_OBJECT
public:
    explicit QKvlSlider(QWidget *parent = nullptr);
    QKvlSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setFloatRange(float minimum, float maximum, int steps = -1);
    void setIntegerRange(int minimum, int maximum);
    void setFloatValue(float x);
    float floatValue() const;
    bool isFloatMode() const { return m_range.floatMode; }
    int stepCount() const { return m_range.steps; }
    void setResetValue(int value) { m_resetValue = value; }
    void setResetValue(float x);
    int resetValue() const { return m_resetValue; }

    void setBaseColors(const QColor &fill, const QColor &grip);
    void setFillColors(const QColor &normal, const QColor &hover = QColor(), const QColor &disabled = QColor());
    void setFillGeometry(double thickness, double radius);
    void setGrooveColors(const QColor &fill, const QColor &border);
    void setGrooveGeometry(double thickness, double radius, double borderWidth);
    void setGroove(double thickness, const QColor &fill, double radius);
    void setGrooveGradient(const QLinearGradient &gradient);
    void setHandleColors(const QColor &borderNormal, const QColor &borderHover, const QColor &borderDisabled,
                         const QColor &fillNormal, const QColor &fillHover);
    void setHandleGeometry(double length, double borderWidth, double radius, double endMargin, double sideMargin,
                           bool insetGroove);
    void setGripColors(const QColor &normal, const QColor &hover, const QColor &disabled);
    void setGripGeometry(double width, double length, double radius);
    void setTickCount(int count);
    void setTickStyle(const QColor &grooveTick, double penWidth, const QColor &sideTick, double from, double to);
    void setRelativeDrag(bool relative) { m_relativeDrag = relative; }
    bool relativeDrag() const { return m_relativeDrag; }
    // The tip beside the handle that shows the value while it is dragged
    // or hovered; on unless a control tells the value its own way.
    void setValueToolTipVisible(bool visible) { m_valueToolTipVisible = visible; }
    bool isValueToolTipVisible() const { return m_valueToolTipVisible; }

    double positionFromValue() const;
    int valueFromPosition(double position) const;
    double clampHandlePosition(double position) const;
    static double roundValue(double x, bool fine);

    QRectF handleRect() const { return m_handleRect; }
    QRectF grooveRect() const { return m_grooveRect; }
    QLinearGradient grooveGradient() const { return m_gradient; }
    QColor currentFillColor() const { return m_fillCurrent; }
    QColor currentGripColor() const { return m_gripCurrent; }
    QColor currentHandleBorderColor() const { return m_handleBorderCurrent; }
    QColor currentHandleFillColor() const { return m_handleFillCurrent; }
    QColor hoverFillColor() const { return m_fillHover; }
    QColor disabledFillColor() const { return m_fillDisabled; }
    bool isPressed() const { return m_pressed; }
    bool isFineMode() const { return m_fineMode; }
    // The text of the value tip for the current value and fine mode.
    QString valueToolTipText() const;

public slots:
    void setValue(int value);

signals:
    void valueChanged(float value);
    void valueHasChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual void moveHandle(double position);

private slots:
    void onValueChanged(int value);

private:
    double extent() const;
    double along(const QPointF &p) const;
    void updateHandleGeometry();
    void updateGrooveGeometry();
    void updateGradientStop();
    void dragHandleTo(double position);
    void showValueToolTip();
    void putPointerAtHandle();

    QColor m_fillNormal;
    QColor m_fillHover;
    QColor m_fillDisabled;
    QColor m_fillCurrent;
    double m_fillThickness = 0.0;
    double m_fillRadius = 0.0;
    QColor m_grooveFill;
    QColor m_grooveBorder;
    double m_grooveThickness = 0.0;
    double m_grooveBorderWidth = 0.0;
    double m_grooveRadius = 0.0;
    QRectF m_grooveRect;
    QLinearGradient m_gradient;
    bool m_insetGroove = false;
    double m_handleLength = 0.0;
    QRectF m_handleRect;
    double m_handleBorderWidth = 0.0;
    double m_handleRadius = 0.0;
    double m_endMargin = 0.0;
    double m_sideMargin = 0.0;
    QColor m_handleFillNormal;
    QColor m_handleFillHover;
    QColor m_handleFillCurrent;
    QColor m_handleBorderNormal;
    QColor m_handleBorderHover;
    QColor m_handleBorderDisabled;
    QColor m_handleBorderCurrent;
    double m_gripWidth = 0.0;
    double m_gripLength = 0.0;
    double m_gripRadius = 0.0;
    QColor m_gripNormal;
    QColor m_gripHover;
    QColor m_gripDisabled;
    QColor m_gripCurrent;
    int m_tickCount = 0;
    double m_tickPenWidth = 0.0;
    QColor m_grooveTickColor;
    QColor m_sideTickColor;
    double m_sideTickFrom = 0.0;
    double m_sideTickTo = 0.0;
    QKvlStepRange m_range{0.0f, 1.0f, 0, false};
    int m_resetValue = -1;
    bool m_pressed = false;
    bool m_fineMode = false;
    bool m_relativeDrag = false;
    bool m_valueToolTipVisible = true;
    bool m_pressOutside = false;
    double m_lastPos = 0.0;
    QPoint m_pressOffset;
    QPoint m_pressGlobal;
    double m_dragValue = 0.0;
};
