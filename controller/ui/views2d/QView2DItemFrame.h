#pragma once

#include <QMetaType>
#include "QView2DItem.h"

#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QTextOption>

class C2DFrameItem;

// Renders an SVG file into a pixmap at the application's pixel ratio, tinted
// with colour when it is valid; an empty size takes the picture's own.
QPixmap renderSvgPixmap(const QString &path, const QColor &colour, const QSize &size);

// One frame of the show on the plan (kind 4): a rectangle with rounded
// corners, a circle, a custom outline, a text label or a picture. Copies what
// it draws from its frame; the plan editor records moves, turns and outline
// edits with its undo commands and refreshes the item (updateFromModel).
// Selected frames offer corner handles (resize) and zones outside the corners
// (turn, in 45 degree steps with Shift); custom outlines' points can be
// dragged, added and removed.
class QView2DItemFrame : public QView2DItem
{
public:
    QView2DItemFrame(C2DFrameItem *frame, QView2DWidget *widget);
    ~QView2DItemFrame() override;

    int type() const override { return KindFrame; }
    void setSelected(bool on) override;
    void setPosition(const QPoint &p) override;
    void moveBy(double dx, double dy) override;
    void setSize(int w, int h) override;
    void setRotation(double degrees) override;
    bool dragHandle(const QPoint &planPoint, int handle) override;
    int handleAt(const QPoint &planPoint) override;
    void scaleChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void draw(QPainter *painter) override;
    QPainterPath shape() const override { return hitOutline; }

    void updateFromModel();
    void refresh() { updateFromModel(); }
    void updateOutlines();
    void updateHitOutline();
    void setBaseOutline(const QPainterPath &path);
    QTransform frameTransform() const;
    void fitLabelToText();
    struct TextGrid
    {
        QString joined;
        int longest = 0;
        int lines = 0;
    };
    static TextGrid verticalTextGrid(const QString &text);
    QPainterPath outlinePath(bool scaled) const { return scaled ? scaledOutline : baseOutline; }
    QSize boxSize() const { return polygon.boundingRect().toAlignedRect().size(); }
    // The frame's size in the show as of the item's last refresh: what an
    // outline edit changes from (the edit itself writes the new size).
    QSize refreshedSize() const { return sizeAtRefresh; }

    int layer() const { return layer_; }
    bool isPressed() const { return pressed; }
    bool isHovered() const { return hovered; }
    void setHovered(bool on) { hovered = on; }
    int frameKind() const;
    quint16 transformFlagsValue() const;
    C2DFrameItem *frame() const { return model; }
    double imageRatio() const { return imageAspect; }
    QString displayText() const { return text; }

    // Custom outline points (plan points throughout).
    int pointAt(const QPoint &p) const;
    int vertexAt(const QPoint &p) const { return pointAt(p); }
    struct EdgePoint
    {
        QPoint point;
        int first = -1;
        int second = -1;
    };
    EdgePoint nearestEdgePoint(const QPoint &p) const;
    EdgePoint segmentAt(const QPoint &p) const { return nearestEdgePoint(p); }
    void insertPoint(const QPoint &p);
    void insertVertex(const QPoint &p) { insertPoint(p); }
    void removePoint(const QPoint &p);
    void removeVertex(const QPoint &p) { removePoint(p); }
    void movePoint(const QPoint &p);
    void applyOutline(const QPainterPath &planOutline);
    void resizeByHandle(const QPoint &p, int handle);
    // Clockwise angle from straight up of a plan point about the box centre.
    double pointerAngle(const QPoint &p) const;
    // The turn of a drag with Shift: whole multiples of 45 toward zero.
    static double snappedTurn(double degrees);

    // The font a label's text is drawn with, as taken from its frame.
    const QFont &textFont() const { return font; }

private:
    QVector<QPointF> outlinePoints() const;
    QPainterPath pathFromPoints(const QVector<QPointF> &points) const;
    void setHandleCursor(int handle);
    QList<QPointF> screenCorners() const;

    C2DFrameItem *model;
    QPainterPath hitOutline;
    QPainterPath scaledOutline;
    QSize frameSize;
    QSize sizeAtRefresh;
    int layer_ = 1;
    QString imagePath;
    QSizeF imageSize;
    double imageAspect = 1.0;
    QPainterPath baseOutline;
    float cornerRadius = 0;
    float borderWidth = 0;
    QString labelText;
    QFont font;
    QTextOption textOption;
    QColor textColor;
    quint8 handleRadius = 5;
    quint8 handleHitRadius = 10;
    QPoint pressPoint;
    bool pressed = false;
    int activeHandle = 0;
    double angleAtPress = 0;
    double pointerAngleAtPress = 0;
    bool hovered = false;
    int draggedPoint = -1;
};

Q_DECLARE_METATYPE(QView2DItemFrame *)
