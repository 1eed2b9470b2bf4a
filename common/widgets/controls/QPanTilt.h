#pragma once

#include <QImage>

#include "QControlPopup.h"
#include "RangePoint.h"

// Square pad for the pan (horizontal) and tilt (vertical) of moving heads,
// with optional pan and tilt bars. Holds a range of two points that coincide
// unless range mode is on. Dragging moves the point; outside range mode a
// plain click in the pad puts it where the click was.
class QPanTilt : public QControlPopup
{
    Q_OBJECT
public:
    QPanTilt(QWidget *parent, int halfSize, bool showBars);
    ~QPanTilt() override;

    void setPosition(const QPoint &to, const QPoint &from = QPoint(-1, -1));
    RangePoint range() const { return m_range; }
    void setWheelEnabled(bool enabled) { m_wheelEnabled = enabled; }
    void setPanRange(int degrees);
    int panRange() const { return m_panRange; }
    void setColor(const QColor &color);
    QString toString() const;
    int precision() const { return m_precision; }
    bool isPrecisionShown() const { return m_showPrecision; }
    int zone() const { return m_zone; }
    QRect padRect() const { return m_padRect; }
    QRect panBarRect() const { return m_panBarRect; }
    QRect tiltBarRect() const { return m_tiltBarRect; }
    bool isXLocked() const { return m_xLocked; }
    bool isYLocked() const { return m_yLocked; }
    QColor gridColor() const { return m_gridColor; }

    QPoint positionFromPixel(const QPoint &pixel) const;
    QPoint pixelFromPosition(const QPoint &position) const;

    virtual void updateImage();
    virtual void updateHoverZone(const QPoint &pos);

signals:
    void positionChanging(const RangePoint &pos, uchar change = 0);
    void positionChanged(const RangePoint &pos);
    void precisionChanged(int precision);

public slots:
    void stopDrawingPrecision();
    void lockX(bool lock);
    void lockY(bool lock);
    void unlock(bool unused);
    void setPrecision(int precision, bool emitSignal = false);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void warpCursor();
    void showPrecisionLabel();

    int m_zone = 0;
    QPointF m_pressPos;
    // A left press in the pad that no drag step followed yet: its release
    // is a click, which moves the point there.
    bool m_clickPending = false;
    bool m_showBars = false;
    bool m_xLocked = false;
    bool m_yLocked = false;
    QImage m_image;
    QRect m_textRect;
    QRect m_precisionTextRect;
    QRect m_tiltBarRect;
    QRect m_panBarRect;
    QRect m_padRect;
    int m_panRange = 360;
    bool m_showPrecision = false;
    bool m_wheelEnabled = true;
    int m_precision = 25;
    RangePoint m_range;
    QColor m_gridColor = QColor(88, 88, 88, 80);
    QColor m_emphasisColor = QColor(88, 88, 88, 200);
    QColor m_outlineColor = QColor(88, 88, 88, 190);

    static bool s_warping;
};
