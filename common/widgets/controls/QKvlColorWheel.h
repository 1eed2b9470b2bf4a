#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPoint>
#include <QRadialGradient>
#include <QWidget>

// Square hue/saturation picker of the touch pages: a disc of every hue around
// the centre, white at the centre and full colour at the rim, at full
// brightness, with a round cursor on the picked colour. The disc is drawn once
// into a cached image and redrawn only when its size, background or the
// screen's pixel ratio change.
class QKvlColorWheel : public QWidget
{
    Q_OBJECT
public:
    explicit QKvlColorWheel(QWidget *parent = nullptr);

    void setColor(const QColor &background);
    QColor backgroundColor() const { return m_background; }
    void setCursorOutlineColor(const QColor &color) { m_cursorOutline = color; }
    void setCurrentColor(const QColor &color);
    QColor currentColor() const { return m_current; }
    void setScaleFactor(float factor);
    float scaleFactor() const { return m_scaleFactor; }
    void setRingWidth(float width) { m_ringWidthUnscaled = width; }
    int baseSize() const;
    void setDisplayMode(int mode) { m_displayMode = mode; }
    int displayMode() const { return m_displayMode; }
    void updateCursorFromColor();

    // The colour at a widget position; inside tells whether the point lies on
    // the disc (or the rectangle).
    QColor colorAt(const QPoint &p, bool *inside = nullptr) const;
    QPoint positionFromColor(const QColor &color) const;

    QPoint cursorPosition() const { return m_cursorPos; }
    int discRadius() const { return m_radius; }
    double margin() const { return m_margin; }
    double cursorRadius() const { return m_cursorRadius; }
    bool isHovered() const { return m_hovered; }
    const QImage &wheelImage() const { return m_image; }

signals:
    void colorChanged(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void regenerateImage();
    void updateDiscGeometry();
    void pickAt(const QPoint &p);
    void updateHover(const QPoint &p);

    bool m_hovered = false;
    QImage m_image;
    QConicalGradient m_hueGradient;
    QRadialGradient m_saturationGradient;
    QLinearGradient m_rectHueGradient;
    QLinearGradient m_rectSaturationGradient;
    QColor m_current = Qt::white;
    QPoint m_cursorPos;
    QPoint m_discOrigin;
    int m_radius = 0;
    double m_margin = 0.0;
    double m_cursorRadius = 0.0;
    double m_cursorHitRadius = 0.0;
    double m_cursorPenWidth = 0.0;
    double m_ringWidthUnscaled = 16.0;
    double m_ringWidth = 0.0;
    bool m_pressed = false;
    int m_displayMode = 1;
    QColor m_background;
    QColor m_cursorOutline;
    float m_scaleFactor = 1.0f;
};
