#pragma once

#include <QColor>
#include <QDial>
#include <QPainterPath>
#include <QPoint>

#include "QKvlDragPointer.h"

// Small endless rotary wheel: the value is the symbol's angle in degrees,
// 0 to 360, wrapping. Vertical drags turn it while the pointer stays where it
// was pressed; Shift turns it a hundred times finer.
class QInfiniteWheel : public QDial
{
public:
    explicit QInfiniteWheel(QWidget *parent = nullptr);

    void setSize(int side);
    void setNormalColor(const QColor &color);
    void setHoverColor(const QColor &color);
    void setDiscColor(const QColor &color) { m_discColor = color; }
    void setColorState(int state);
    QColor currentColor() const { return m_currentColor; }
    bool isPressed() const { return m_drag.isPressed(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildSymbol();

    QColor m_normalColor;
    QColor m_hoverColor;
    QColor m_thirdColor;
    QColor m_currentColor;
    QColor m_discColor;
    QKvlDragPointer m_drag;
    QPainterPath m_symbol;
    double m_fine = 0.0;
    double m_unit = 0.0;
};
