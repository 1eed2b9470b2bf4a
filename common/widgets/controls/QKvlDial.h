#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QDial>
#include <QLineF>
#include <QPair>
#include <QPoint>
#include <QRectF>

#include "QKvlDragPointer.h"
#include "QKvlStepRange.h"

// Small fixed-size rotary knob of the touch pages: a knob with a pointer
// line and an arc on a 300-degree scale (lower left, over the top, to the
// lower right). Vertical drags change the value while the pointer stays
// where it was pressed; Shift makes each pixel one step. Float values are
// carried as an integer range of steps (0..1 in 10000 steps by default).
class QKvlDial : public QDial
{
    Q_OBJECT
public:
    struct ColorGroup
    {
        QColor knob;
        QColor pointer;
        QColor outline;
        QColor arc;
    };

    explicit QKvlDial(QWidget *parent = nullptr);

    void setFloatRange(float minimum, float maximum, int steps = -1);
    void setIntegerRange(int minimum, int maximum);
    float floatValue() const;
    void setFloatValue(float x);
    bool isFloatMode() const { return m_range.floatMode; }
    int stepCount() const { return m_range.steps; }

    void setResetValue(int value) { m_resetValue = value; }
    void setResetValue(float x);
    int resetValue() const { return m_resetValue; }
    void applyResetValue();
    static int snapValue(int v, bool fine);

    void setAccentColor(const QColor &color);
    void setNormalColors(const QColor &knob, const QColor &pointer, const QColor &outline, const QColor &arc);
    void setNormalColors(const QColor colors[4]);
    void setHoverColors(const QColor &knob, const QColor &pointer, const QColor &outline, const QColor &arc);
    void setHoverColors(const QColor colors[4]);
    void setDisabledColors(const QColor &knob, const QColor &pointer, const QColor &outline, const QColor &arc);
    void setDisabledColors(const QColor colors[4]);
    void resetColors();
    void setColorGroup(int group);
    int colorGroup() const { return m_group; }
    const ColorGroup &currentColors() const { return m_groups[m_group]; }
    void setEnabled(bool enabled);

    void setSize(int side);
    void setArc(int span, int start);
    void setArcMode(int mode) { m_arcMode = mode; }
    void setArcGradient(const QConicalGradient &gradient);
    void setToolTipOffset(const QPoint &offset) { m_toolTipOffset = offset; }
    void showToolTipText(const QString &text);

    // What painting uses: the pointer line for the current value, and the
    // arc's start and sweep in degrees (counter-clockwise positive); the
    // flag is false when the arc mode draws nothing.
    QLineF pointerLine() const;
    bool arcAngles(int *start, int *sweep) const;
    double knobDiameter() const { return m_knobDiameter; }
    // The text of the value tip for the current value and fine mode.
    QString valueToolTipText() const;
    bool isPressed() const { return m_drag.isPressed(); }

signals:
    void valueChanged(double value);
    void valueHasChanged();

public slots:
    void onValueChanged(int value);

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
    void changeEvent(QEvent *event) override;

private:
    int pointerAngle() const;
    void updatePointerLine(int angle);
    void updateGeometryRects();
    void applyLengths(double factor);
    void showValueToolTip();

    int m_resetValue = -1;
    ColorGroup m_groups[3];
    int m_group = 0;
    int m_arcSpan = 300;
    int m_arcStart = 240;
    QRectF m_knobRect;
    QRectF m_arcRect;
    QLineF m_pointerLine;
    double m_knobDiameter = 0.0;
    double m_arcDiameter = 0.0;
    double m_arcPenWidth = 0.0;
    double m_outlinePenWidth = 0.0;
    double m_pointerStart = 0.0;
    double m_pointerLength = 0.0;
    double m_pointerPenWidth = 0.0;
    double m_pointerHalo = 0.0;
    QKvlDragPointer m_drag;
    bool m_gradientInUse = false;
    QConicalGradient m_gradient;
    int m_arcMode = 1;
    int m_cachedAngle = 0;
    QKvlStepRange m_range;
    bool m_fineMode = false;
    QPoint m_toolTipOffset;
};
