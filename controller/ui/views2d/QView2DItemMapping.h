#pragma once

#include <QMetaType>
#include "QView2DItem.h"

#include <QImage>
#include <QPixmap>

class CMappingItem;

// A pixel-mapping shape of the current zone on the plan (kind 3): its box
// filled with a small preview of the effect that plays on it (clipped to the
// shape), a dashed outline and, while selected, four corner handles.
class QView2DItemMapping : public QView2DItem
{
public:
    QView2DItemMapping(CMappingItem *mapping, QView2DWidget *widget);
    ~QView2DItemMapping() override;

    int type() const override { return KindMapping; }
    void setSelected(bool on) override;
    void setPosition(const QPoint &p) override { pos_ = p; }
    void setSize(int w, int h) override;
    void setRotation(double degrees) override;
    bool dragHandle(const QPoint &planPoint, int handle) override;
    int handleAt(const QPoint &planPoint) override;
    void scaleChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void draw(QPainter *painter) override;
    QPainterPath shape() const override;
    // Its bounding rectangle holds the turned corners already.
    QRectF unturnedRect() const override { return box.translated(pos_); }

    void setPreviewImage(const QImage &image);
    QSize boxSize() const { return polygon.boundingRect().toAlignedRect().size(); }
    const QPixmap &previewPixmap() const { return preview; }
    CMappingItem *mapping() const { return model; }

private:
    void setHandleCursor(int handle);
    // Top-left corner of the mapping's shape over the box, turned.
    QPointF turnedShapeTopLeft(const QTransform &turn) const;

    CMappingItem *model;
    QPainterPath shapeOutline;
    QPainterPath previewOutline;
    QPixmap preview;
    // What the preview was last drawn from (setPreviewImage draws it again
    // only when that changes).
    bool previewShown = false;
    bool previewNull = true;
    qint64 previewKey = 0;
    QColor previewFill;
    QRectF box;
    QPolygonF turnedCorners;
    quint8 handleRadius = 5;
    QPoint lastPoint;
    bool pressed = false;
    int activeHandle = 0;
    // The item as a corner drag found it: every step of the drag starts
    // again from it, so that rounding to whole plan units does not add up
    // and the opposite corner stays where it was.
    struct Shape
    {
        QPoint pos;
        QRectF rect;
        QRectF box;
        QPolygonF polygon;
        QPolygonF turnedCorners;
        QPainterPath outline;
    };
    Shape dragStart;
    int maxSize = 2147483647;
    int minSize = 50;
};

Q_DECLARE_METATYPE(QView2DItemMapping *)
