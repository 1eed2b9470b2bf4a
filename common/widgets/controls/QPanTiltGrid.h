#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

// Resizable pan/tilt grid of the touch pages: one round handle at a position
// whose components run from 0 to 1 (x pan from the left, y tilt from the
// bottom). A click puts the handle under the pointer, a drag moves it with
// the pointer, Shift makes the drag a hundred times finer.
class QPanTiltGrid : public QWidget
{
    Q_OBJECT
public:
    explicit QPanTiltGrid(QWidget *parent = nullptr);

    QPointF value() const { return m_value; }
    void setValue(const QPointF &value);
    void setHandleScale(float scale) { m_handleScale = scale; }
    float handleScale() const { return m_handleScale; }
    void setColors(const QColor &line, const QColor &ring, const QColor &handle, const QColor &hover);

    QPointF valueToPixel(const QPointF &v) const;
    QPointF pixelToValue(const QPointF &p) const;
    QPointF deltaToValue(const QPointF &d) const;
    static QPointF clampToUnit(const QPointF &v);
    static QPointF quantize(const QPointF &v, bool fine);
    QString formatPercent(double v) const;

    QRectF gridRect() const { return m_gridRect; }
    QRectF handleHitArea() const;
    bool isHovered() const { return m_hovered != 0; }
    bool isDragging() const { return m_dragging; }
    bool isFineMode() const { return m_fineMode; }
    const QImage &backgroundImage() const { return m_image; }

signals:
    void positionChanging(const QPointF &pos);
    void positionChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double ringRadius() const;
    void updateHover(const QPoint &pos);
    void showValueTip();
    void syncCursorToHandle();
    void redrawBackground();
    void warpCursor(const QPoint &local);

    QPointF m_value;
    QRectF m_gridRect;
    QPointF m_lastPos;
    int m_hovered = 0;
    bool m_dragging = false;
    bool m_fineMode = false;
    float m_handleScale = 1.0f;
    QImage m_image;
    QColor m_lineColor;
    QColor m_ringColor;
    QColor m_hoverColor;
    QColor m_handleColor;
};
