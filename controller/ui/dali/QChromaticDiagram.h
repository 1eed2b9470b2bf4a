#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QWidget>

// A square pad for picking a DALI xy colour point over the picture of the
// Planckian locus: x and y are 16-bit values (0 to 65535), x to the right
// and y upward. The handle follows the pointer when dragged; a drag
// anywhere else in the pad moves the value finely, by the precision (1 to
// 100 through the wheel) per pixel; the optional bars along the left and
// bottom edges move one axis. positionChanging() reports while the value
// moves, positionChanged() on every release.
class QChromaticDiagram : public QWidget
{
    Q_OBJECT
public:
    enum Zone { NoZone = 0, PadZone = 1, XBarZone = 2, YBarZone = 3, HandleZone = 4, XMarkerZone = 5, YMarkerZone = 6 };

    QChromaticDiagram(QWidget *parent, int radius, bool bars);
    ~QChromaticDiagram() override;

    QPoint position() const { return m_position; }
    void setPosition(const QPoint &position);
    int precision() const { return m_precision; }
    int hoverZone() const { return m_zone; }
    bool isWheelEnabled() const { return m_wheelEnabled; }
    void setWheelEnabled(bool enabled) { m_wheelEnabled = enabled; }
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &color);
    bool isPrecisionShown() const { return m_showPrecision; }
    QRect padRect() const { return m_pad; }
    QRect xBarRect() const { return m_xBar; }
    QRect yBarRect() const { return m_yBar; }
    const QImage &backgroundImage() const { return m_background; }
    // The picture of the locus drawn under the pad.
    static QImage locusImage();

    // Pixel and value mapping of the pad.
    QPoint valueAt(const QPointF &pixel) const;
    QPointF pixelOf(const QPoint &value) const;

    virtual void drawBackground();
    virtual void updateHover(const QPointF &pointer);

signals:
    void positionChanging(QPointF pos, uchar change);
    void positionChanged(QPointF pos);
    void precisionChanged(int p);

public slots:
    void setPrecision(int p, bool emitSignal = false);
    void stopDrawingPrecision();
    void lockX(bool lock);
    void lockY(bool lock);
    void unlock(bool);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void computeGeometry(int radius);
    // Puts the pointer back on the press point, where fine drags measure
    // from; the move this causes is ignored.
    void returnPointer();

    QPoint m_position{0, 0};
    int m_precision = 25;
    bool m_bars;
    bool m_lockX = false;
    bool m_lockY = false;
    bool m_wheelEnabled = true;
    bool m_showPrecision = false;
    bool m_pressed = false;
    bool m_ignoreReturn = false;
    QPointF m_press;
    int m_zone = NoZone;
    QRect m_yBar;
    QRect m_xBar;
    QRect m_pad;
    QRect m_caption;
    QRect m_textSize;
    QColor m_frameColor{88, 88, 88, 190};
    QImage m_background;
};
