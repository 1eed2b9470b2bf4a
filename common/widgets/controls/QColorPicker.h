#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QWidget>

// Small pop-up with which a colour swatch changes its colour by dragging:
// vertical moves change the hue, horizontal moves go along a black - hue -
// white bar (the grey variant: a white-to-black strip). The pointer stays
// hidden and is put back after every step; Shift gives fine steps, Ctrl snaps.
class QColorPicker : public QWidget
{
    Q_OBJECT
public:
    QColorPicker(int id, const QColor &color, bool greyOnly, QWidget *parent = nullptr);

    void setArrowSide(int side) { m_arrowSide = side; }
    int arrowSide() const { return m_arrowSide; }
    void setFrameColors(const QColor &background, const QColor &border);
    QColor color() const { return m_color; }
    double tintShade() const { return m_tintShade; }
    QRect bodyRect() const { return m_bodyRect; }
    QRect handleRect() const { return m_handleRect; }
    QRect hueStripRect() const { return m_hueStripRect; }
    QRect valueStripRect() const { return m_valueStripRect; }
    QPoint anchorPos() const { return m_anchorPos; }

    // One drag step by d pixels with the given modifiers (the move handler's work).
    void dragBy(const QPoint &d, Qt::KeyboardModifiers modifiers);

signals:
    void colorChanging(int id, QColor color);
    void colorChanged(int id, QColor color);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_greyOnly;
    int m_pickerId;
    QColor m_color;
    QPoint m_anchorPos;
    QPoint m_lastPos;
    QRect m_bodyRect;
    QRect m_handleRect;
    QRect m_hueStripRect;
    QLinearGradient m_hueStripGradient;
    QRect m_valueStripRect;
    QLinearGradient m_valueStripGradient;
    QColor m_backgroundColor;
    QColor m_borderColor;
    double m_storedHue = 0;
    double m_tintShade = 0;
    double m_storedValue = 0;
    int m_arrowSide = 1;
};
