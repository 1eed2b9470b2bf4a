/*
 * Describes a shape on the plan by an outline plus position, size and angle, which stay separate
 * and are combined only when a plan path or point is asked for. planTransform does that combining
 * for both directions, so getTransformedPath and mapToUnturned always agree. read and readOld take
 * the same shape data from two sets of attribute names and build the outline through
 * pointsFromText and buildOutline; write stores the outline untransformed, so loading does not
 * apply size or angle twice.
 */
#include "CMappingItem.h"

#include "CArea.h"

#include <QStringList>
#include <QTransform>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

QString mappingItemNumber(double v)
{
    // Six significant digits: 123.4567 becomes 123.457, and 1234567 becomes 1.23457e+06, so point
    // texts can contain exponents.
    return QString::number(v, 'g', 6);
}

int mappingItemInt(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)).toInt();
}

float mappingItemFloat(const QXmlStreamAttributes &a, const char *name)
{
    bool ok = false;
    const float v = a.value(QLatin1String(name)).toFloat(&ok);
    // toFloat accepts "nan" and "inf" as numbers, hence the second test; neither may reach the
    // transform.
    return ok && std::isfinite(v) ? v : 0.0f;
}

} // namespace

CMappingItem::CMappingItem()
    : CMappingItem(QPainterPath(), 0)
{
}

// The size is not taken from the path. Set it before mapping, as readOld does, since planTransform
// would scale a 100 wide outline by -1 / 100.
CMappingItem::CMappingItem(const QPainterPath &path, int itemKind)
    : position(0, 0)
    , size(-1, -1)
    , angle(0.0f)
    , selected(false)
    , outline(path)
    , area(nullptr)
    , kind(itemKind)
    , name(defaultName(itemKind))
    , locked(false)
{
}

CMappingItem::CMappingItem(const CMappingItem &other)
    : QKvlUuidManager()
    , position(other.position)
    , size(other.size)
    , angle(other.angle)
    , selected(other.selected)
    , outline(other.outline)
    , beams(other.beams)
    , area(other.area)
    , kind(other.kind)
    , name(other.name)
    , locked(other.locked)
{
}

CMappingItem::~CMappingItem() = default;

QString CMappingItem::defaultName(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Rectangle");
    case 1:
        return QStringLiteral("Circle");
    case 2:
        return QStringLiteral("Custom");
    default:
        return QString();
    }
}

QPainterPath CMappingItem::buildOutline(int kind, const QPoint &position, const QSize &size, const QPolygonF &points)
{
    // For an unknown kind, or kind 2 without points, only this start point remains; its bounds
    // have no extent, so planTransform scales by 1.
    QPainterPath path{QPointF(position)};
    const QRectF rect{QPointF(position), QSizeF(size)};
    switch (kind) {
    case 0:
        path.addRect(rect);
        break;
    case 1:
        path.addEllipse(rect);
        break;
    case 2:
        // The points are used as they stand; position and size come in only through planTransform.
        if (!points.isEmpty())
            path.addPolygon(points);
        break;
    default:
        break;
    }
    return path;
}

// All three pointers must be non-null. Bounds of 100 x 50 at (10, 10) with size 200 x 50 give
// scales 2 and 1; at angle 0 the scaled top-left is (20, 10), so position (10, 10) adds a shift of
// (-10, 0).
QTransform CMappingItem::planTransform(QRectF *bounds, double *sx, double *sy) const
{
    const QRectF b = outline.boundingRect();
    *bounds = b;
    *sx = b.width() > 0.0 ? size.width() / b.width() : 1.0;
    *sy = b.height() > 0.0 ? size.height() / b.height() : 1.0;
    const QPointF c = b.center();
    // Applied to a point: scale about the origin, then rotate about the
    // centre of the outline's bounds, then move the bounds' top-left onto
    // the position.
    QTransform rotate;
    rotate.translate(c.x(), c.y());
    rotate.rotate(angle);
    rotate.translate(-c.x(), -c.y());
    const QTransform transform = QTransform::fromScale(*sx, *sy) * rotate;
    const QPointF topLeft = transform.map(outline).boundingRect().topLeft();
    // The shift is a whole number, so the shape's edge can lie up to half a unit off the position:
    // a left edge at 20.4 with position 10 ends at 10.4.
    return transform
           * QTransform::fromTranslate(position.x() - qRound(topLeft.x()), position.y() - qRound(topLeft.y()));
}

QPainterPath CMappingItem::getTransformedPath() const
{
    QRectF b;
    double sx = 1.0;
    double sy = 1.0;
    return planTransform(&b, &sx, &sy).map(outline);
}

QPointF CMappingItem::mapToUnturned(const QPointF &planPoint) const
{
    QRectF b;
    double sx = 1.0;
    double sy = 1.0;
    bool invertible = false;
    const QTransform back = planTransform(&b, &sx, &sy).inverted(&invertible);
    // A width or height of 0 flattens the shape and cannot be undone; the plain offset from the
    // position stands in.
    if (!invertible)
        return planPoint - QPointF(position);
    const QPointF onOutline = back.map(planPoint);
    // Measured from the top-left of the unturned shape in units of its size. In the example at
    // planTransform, plan point (110, 20) goes back to (60, 20) on the outline and gives (100,
    // 10).
    return QPointF((onOutline.x() - b.left()) * sx, (onOutline.y() - b.top()) * sy);
}

QString CMappingItem::pointsToText(const QPolygonF &points)
{
    QStringList parts;
    parts.reserve(points.size());
    for (const QPointF &p : points)
        parts.append(mappingItemNumber(p.x()) + QLatin1Char('x') + mappingItemNumber(p.y()));
    return parts.join(QLatin1Char('-'));
}

QPolygonF CMappingItem::pointsFromText(const QString &text)
{
    // A "-" right after a digit or a decimal point separates two points;
    // anywhere else (first, after "x", "-" or an exponent "e") it is a sign.
    QStringList pieces;
    QString piece;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const QChar previous = i > 0 ? text.at(i - 1) : QChar();
        // "10x20-30x-5" splits into 10x20 and 30x-5; in "1x2--3x4" the first "-" separates and the
        // second is the sign of -3.
        if (ch == QLatin1Char('-') && (previous.isDigit() || previous == QLatin1Char('.'))) {
            pieces.append(piece);
            piece.clear();
        } else {
            piece.append(ch);
        }
    }
    pieces.append(piece);
    QPolygonF points;
    for (const QString &p : qAsConst(pieces)) {
        if (points.size() >= MaxPoints)
            break;
        const QStringList xy = p.split(QLatin1Char('x'), Qt::KeepEmptyParts);
        // A piece without exactly one "x" is dropped, but a bad number only becomes 0, so "5x"
        // still counts as the point (5, 0).
        if (xy.size() != 2)
            continue;
        bool okX = false, okY = false;
        const double x = xy.at(0).toDouble(&okX);
        const double y = xy.at(1).toDouble(&okY);
        points.append(QPointF(okX && std::isfinite(x) ? x : 0.0, okY && std::isfinite(y) ? y : 0.0));
    }
    return points;
}

bool CMappingItem::read(QXmlStreamReader &reader)
{
    // Only attributes are used, so the reader stays on the element for the caller to move on; area
    // and beams keep their values.
    const QXmlStreamAttributes a = reader.attributes();
    name = a.value(QLatin1String("NAME")).toString();
    setUuid(a.value(QLatin1String("KVLUID")).toString());
    kind = mappingItemInt(a, "TYPE");
    position = QPoint(mappingItemInt(a, "X"), mappingItemInt(a, "Y"));
    size = QSize(mappingItemInt(a, "SX"), mappingItemInt(a, "SY"));
    angle = mappingItemFloat(a, "ANGLE");
    locked = mappingItemInt(a, "LOCKED") != 0;
    const QPolygonF points = kind == 2 ? pointsFromText(a.value(QLatin1String("POINTS")).toString()) : QPolygonF();
    // Needs kind, position and size from the lines above.
    outline = buildOutline(kind, position, size, points);
    return true;
}

CMappingItem *CMappingItem::readOld(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const int kind = mappingItemInt(a, "KVLTLTYPE");
    const QPoint position(mappingItemInt(a, "KVLTLX"), mappingItemInt(a, "KVLTLY"));
    const QSize size(mappingItemInt(a, "KVLTLWIDTH"), mappingItemInt(a, "KVLTLHEIGHT"));
    const QPolygonF points = kind == 2 ? pointsFromText(a.value(QLatin1String("KVLTLPOINTS")).toString()) : QPolygonF();
    // The caller owns the new item. Its default name is replaced below, by an empty one if the
    // attribute is missing.
    auto *item = new CMappingItem(buildOutline(kind, position, size, points), kind);
    item->name = a.value(QLatin1String("KVLTLNAME")).toString();
    item->setUuid(a.value(QLatin1String("KVLUID")).toString());
    item->position = position;
    item->size = size;
    bool ok = false;
    const double oldAngle = a.value(QLatin1String("KVLTLANGLE")).toDouble(&ok);
    // The fraction is cut off towards zero, so -12.7 becomes -12; the bounds apply before that.
    item->angle = ok && std::isfinite(oldAngle) ? float(std::trunc(qBound(-1.0e9, oldAngle, 1.0e9))) : 0.0f;
    return item;
}

bool CMappingItem::write(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("MAPPING"));
    writer.writeAttribute(QStringLiteral("NAME"), name);
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    if (area)
        writer.writeAttribute(QStringLiteral("AREA"), area->getName());
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(kind));
    writer.writeAttribute(QStringLiteral("X"), QString::number(position.x()));
    writer.writeAttribute(QStringLiteral("Y"), QString::number(position.y()));
    writer.writeAttribute(QStringLiteral("SX"), QString::number(size.width()));
    writer.writeAttribute(QStringLiteral("SY"), QString::number(size.height()));
    writer.writeAttribute(QStringLiteral("ANGLE"), mappingItemNumber(double(angle)));
    writer.writeAttribute(QStringLiteral("LOCKED"), locked ? QStringLiteral("1") : QStringLiteral("0"));
    if (kind == 2) {
        const QList<QPolygonF> polygons = outline.toSubpathPolygons();
        // An outline without any line yields no polygon, and the attribute is left out; read then
        // gets an empty point list.
        if (!polygons.isEmpty())
            writer.writeAttribute(QStringLiteral("POINTS"), pointsToText(polygons.first()));
    }
    writer.writeEndElement();
    return !writer.hasError();
}
