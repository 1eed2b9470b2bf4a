#pragma once

#include "QKvlUuidManager.h"

#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QTransform>

class CArea;
class CFixtureBeam;
class QXmlStreamReader;
class QXmlStreamWriter;

// The name and locked flag of a mapping item, edited together.
struct CMappingItemProperties
{
    QString name;
    bool locked = false;
};

// A 2D mapping outline of an area's plan: a rectangle (kind 0), an ellipse
// (1) or a free polygon (2) with a position, a size and a rotation. Mapping
// effects play over the beams of the area that lie inside its transformed
// outline; the project fills the beam list.
class CMappingItem : public QKvlUuidManager
{
public:
    CMappingItem();
    CMappingItem(const QPainterPath &outline, int kind);
    // A new identity; everything else copied.
    CMappingItem(const CMappingItem &other);
    CMappingItem &operator=(const CMappingItem &) = delete;
    ~CMappingItem() override;

    // The default name of a kind ("Rectangle", "Circle", "Custom"; empty
    // for any other kind).
    static QString defaultName(int kind);

    // The outline as it lies on the plan: scaled to the size, rotated by the
    // angle about its centre, its bounds starting at the position. An
    // outline without width (or height) is not scaled in that direction.
    QPainterPath getTransformedPath() const;
    // A plan point in the item's own frame before its turn: (0, 0) is the
    // top-left corner of the unturned item, (size) its bottom-right, so a
    // point of the transformed outline comes back to where it lay before
    // the rotation.
    QPointF mapToUnturned(const QPointF &planPoint) const;

    // "MAPPING" (the reader stands on it and is left there).
    bool read(QXmlStreamReader &reader);
    bool write(QXmlStreamWriter &writer) const;
    // The older "KVLTLMAPPING" element; the item is made from it.
    static CMappingItem *readOld(QXmlStreamReader &reader);

    // Builds the outline from kind, position, size and polygon points.
    static QPainterPath buildOutline(int kind, const QPoint &position, const QSize &size, const QPolygonF &points);
    // The "POINTS" text: "%1x%2" per point joined by "-". A minus sign
    // follows a separator, so negative coordinates read back; texts
    // written before read as they always did.
    static QString pointsToText(const QPolygonF &points);
    static QPolygonF pointsFromText(const QString &text);

    bool isSelected() const { return selected; }
    void setSelected(bool on) { selected = on; }
    const QPainterPath &getOutline() const { return outline; }
    void setOutline(const QPainterPath &path) { outline = path; }
    QList<CFixtureBeam *> &getBeams() { return beams; }
    const QList<CFixtureBeam *> &getBeams() const { return beams; }
    CArea *getArea() const { return area; }
    void setArea(CArea *value) { area = value; }
    int getKind() const { return kind; }
    void setKind(int value) { kind = value; }
    QPoint getPosition() const { return position; }
    void setPosition(const QPoint &value) { position = value; }
    QSize getSize() const { return size; }
    void setSize(const QSize &value) { size = value; }
    float getAngle() const { return angle; }
    void setAngle(float value) { angle = value; }
    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }
    bool isLocked() const { return locked; }
    void setLocked(bool on) { locked = on; }
    CMappingItemProperties getProperties() const { return {name, locked}; }
    void setProperties(const CMappingItemProperties &p)
    {
        name = p.name;
        locked = p.locked;
    }

    // The most points a stored polygon brings.
    static constexpr int MaxPoints = 100000;

    // Kept as plain fields for the plan's move command.
    QPoint position;
    QSize size;
    float angle;

private:
    // The outline's bounds, the scale to the size and the whole move from
    // the stored outline onto the plan, as getTransformedPath applies it.
    QTransform planTransform(QRectF *bounds, double *sx, double *sy) const;

    bool selected;
    QPainterPath outline;
    QList<CFixtureBeam *> beams;
    CArea *area;
    int kind;
    QString name;
    bool locked;
};
