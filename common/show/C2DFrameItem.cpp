/*
 * Builds, registers, reads and writes one drawn element of the 2D plan. The constructors that take
 * settings over register one use of the media path with the resource manager, a path change moves
 * that use, and the destructor gives it up. Loading fills the settings from the attributes first
 * and derives the outline last, because the outline depends on kind, position and size. Saving
 * writes the same attributes back, with a polygon's points taken from the outline. The text
 * helpers work in pairs, so a change to what is written must stay within what the reader accepts.
 */
#include "C2DFrameItem.h"

#include "CRessourceManager.h"

#include <QFontDatabase>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

constexpr int MinFrameSide = 12;

// Six significant digits: 1234.567 becomes "1234.57" and 1234567 becomes "1.23457e+06". Polygon
// points pass through here too, which is why their reader has to understand exponents.
QString floatText(double value)
{
    return QString::number(value, 'g', 6);
}

// Whole plan coordinates stay plain integers in the file; fractions are kept.
QString coordinateText(double value)
{
    // The range test comes before the cast to an integer, so huge values take the general form
    // below. 120.0 gives "120" and 12.5 gives "12.5".
    if (std::floor(value) == value && std::fabs(value) < 2147483648.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 10);
}

// One component outside 0 to 255 makes the whole colour invalid; nothing is clamped, so a red of
// 256 gives an invalid colour, not a full red.
QColor colorFromComponents(int r, int g, int b, int a)
{
    auto inRange = [](int v) { return v >= 0 && v <= 255; };
    if (!inRange(r) || !inRange(g) || !inRange(b) || !inRange(a))
        return QColor();
    return QColor(r, g, b, a);
}

// The prefix plus one letter names each attribute, as in "BorderR" or "TextColorA". A missing or
// unreadable component counts as 0, so a colour with none of its four attributes reads as fully
// transparent black.
QColor readColor(const QXmlStreamAttributes &attributes, const QString &prefix)
{
    return colorFromComponents(attributes.value(prefix + QLatin1Char('R')).toInt(),
                               attributes.value(prefix + QLatin1Char('G')).toInt(),
                               attributes.value(prefix + QLatin1Char('B')).toInt(),
                               attributes.value(prefix + QLatin1Char('A')).toInt());
}

void writeColor(QXmlStreamWriter &writer, const QString &prefix, const QColor &color)
{
    writer.writeAttribute(prefix + QLatin1Char('R'), QString::number(color.red()));
    writer.writeAttribute(prefix + QLatin1Char('G'), QString::number(color.green()));
    writer.writeAttribute(prefix + QLatin1Char('B'), QString::number(color.blue()));
    writer.writeAttribute(prefix + QLatin1Char('A'), QString::number(color.alpha()));
}

QSize pictureSize(const QString &path)
{
    // Starts as -1 by -1, which Qt treats as invalid. It stays so when the file is not opened, and
    // that is what lets the lookup in memory below run.
    QSize size;
    // Only a regular file of a picture's size is read here: never a device,
    // a FIFO or a huge file that the path may name.
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile() && info.size() <= CRessourceManager::MaxPictureSize) {
        QImageReader reader(path);
        // Asks for the size from the header alone; the picture is decoded only when its format
        // cannot tell the size that way.
        size = reader.size();
        if (!size.isValid())
            size = reader.read().size();
    }
    if (!path.isEmpty()) {
        if (!size.isValid()) {
            // A picture that came with an archive may exist only in memory.
            if (QPixmap *pixmap = CRessourceManager::instance()->ressourcePixmap(CRessourceManager::Images, path))
                size = pixmap->size();
        }
    }
    // With no size found the result is 12 by 12. The minimum works on each side alone, so a
    // picture of 400 by 5 gives 400 by 12.
    if (!size.isValid())
        size = QSize(0, 0);
    return QSize(qMax(size.width(), MinFrameSide), qMax(size.height(), MinFrameSide));
}

} // namespace

C2DFrameItem::C2DFrameItem()
    : m_selected(false)
{
}

C2DFrameItem::C2DFrameItem(const QPainterPath &outline, int kind, const C2DFrameItemSettings &settings)
    : m_selected(false)
    , m_outline(outline)
    , m_settings(settings)
{
    // Copying the settings registered nothing, so the use that the destructor later gives up is
    // taken here.
    CRessourceManager::instance()->addRessource(CRessourceManager::Images, m_settings.mediaPath);
    m_settings.kind = kind;

    // For the five known kinds the displayed name is overwritten with the name, and only a label
    // keeps its text. Any other number leaves the settings as they were given, apart from the
    // kind.
    switch (kind) {
    case Rectangle:
    case Circle:
    case Custom:
    case Image:
        if (m_settings.name.isEmpty())
            m_settings.name = defaultName(kind);
        m_settings.displayedName = m_settings.name;
        m_settings.text.clear();
        break;
    case Label:
        // A label is put on layer 2 whatever the settings say; the other kinds keep the layer they
        // came with.
        m_settings.layer = 2;
        if (m_settings.name.isEmpty())
            m_settings.name = defaultName(kind);
        m_settings.displayedName = m_settings.name;
        applyLabelLook();
        break;
    default:
        break;
    }

    if (kind == Custom || kind == Label) {
        // Polygons and labels are neither rotated nor resized on the plan.
        m_settings.transformFlags &= quint16(0x1FF);
        // Clears bits 2 and 4 and leaves the rest: the default flags 7 become 1, Movable alone,
        // and 15 becomes 9, so MoveLocked survives.
        m_settings.transformFlags &= quint16(~(C2DFrameItemSettings::Rotatable | C2DFrameItemSettings::Resizable));
    }

    if (kind == Image) {
        // The picture decides the size, so a size passed in the settings is lost. The path must
        // already be in the settings at this point.
        m_settings.size = pictureSize(m_settings.mediaPath);
        m_settings.backColor = QColor(0, 0, 0, 255);
        m_settings.borderColor = QColor(Qt::transparent);
        m_settings.cornerRoundness = 0.0f;
        m_settings.borderThickness = 0.0f;
    }
}

// The base is default-constructed, not copied, so the two items do not share an identity. The
// counted flag is not copied either: it starts as true, so the duplicate of an item whose picture
// is only held still counts as a use of its own.
C2DFrameItem::C2DFrameItem(const C2DFrameItem &other)
    : QKvlUuidManager()
    , m_selected(other.m_selected)
    , m_outline(other.m_outline)
    , m_settings(other.m_settings)
{
    CRessourceManager::instance()->addRessource(CRessourceManager::Images, m_settings.mediaPath);
    if (m_settings.kind == Label) {
        m_settings.layer = 2;
        applyLabelLook();
    } else {
        m_settings.text.clear();
    }
}

C2DFrameItem::~C2DFrameItem()
{
    // An item gives up its claim in the form it currently has, counted or held. Mixing the two
    // would upset the register's balance for other users of the same picture.
    if (m_mediaCounted)
        CRessourceManager::instance()->removeRessource(CRessourceManager::Images, m_settings.mediaPath);
    else
        CRessourceManager::instance()->releaseHeld(CRessourceManager::Images, m_settings.mediaPath);
}

void C2DFrameItem::setMediaCounted(bool counted)
{
    // Only a real change reaches the register, so a repeated call with the same value cannot hold
    // or resume the use twice.
    if (counted == m_mediaCounted)
        return;
    m_mediaCounted = counted;
    CRessourceManager *manager = CRessourceManager::instance();
    // Held, not dropped: the undo gives the use back from what is held.
    if (counted)
        manager->resumeRessource(CRessourceManager::Images, m_settings.mediaPath);
    else
        manager->holdRessource(CRessourceManager::Images, m_settings.mediaPath);
}

void C2DFrameItem::applyLabelLook()
{
    m_settings.borderColor = QColor(Qt::transparent);
    m_settings.backColor = QColor(Qt::transparent);
    m_settings.cornerRoundness = 0.0f;
    m_settings.borderThickness = 0.0f;
}

QString C2DFrameItem::defaultName(int kind)
{
    switch (kind) {
    case Rectangle: return QStringLiteral("Rectangle");
    case Circle: return QStringLiteral("Circle");
    case Custom: return QStringLiteral("Custom");
    case Label: return QStringLiteral("Label");
    case Image: return QStringLiteral("Image");
    default: return QString();
    }
}

// The old path is still needed to give up its use, so the register is updated before the setting
// is overwritten. An unchanged path leaves the register alone.
void C2DFrameItem::setMediaPath(const QString &path, bool rebuild)
{
    if (path != m_settings.mediaPath && m_mediaCounted) {
        CRessourceManager *manager = CRessourceManager::instance();
        manager->removeRessource(CRessourceManager::Images, m_settings.mediaPath);
        manager->addRessource(CRessourceManager::Images, path);
    }
    m_settings.mediaPath = path;
    if (rebuild) {
        QPainterPath outline;
        outline.moveTo(m_settings.position);
        // Position and size must be up to date before a rebuild. For kinds other than Image the
        // new outline holds only its starting position.
        if (m_settings.kind == Image)
            outline.addRect(QRectF(m_settings.position, QSizeF(m_settings.size)));
        m_outline = outline;
    }
}

void C2DFrameItem::setSettings(const C2DFrameItemSettings &settings)
{
    // The test must precede the assignment below, which replaces the old path that has to be
    // unregistered.
    if (settings.mediaPath != m_settings.mediaPath && m_mediaCounted) {
        CRessourceManager *manager = CRessourceManager::instance();
        manager->removeRessource(CRessourceManager::Images, m_settings.mediaPath);
        manager->addRessource(CRessourceManager::Images, settings.mediaPath);
    }
    m_settings = settings;
}

// Each side is raised on its own: 5 by 40 becomes 12 by 40 for a rectangle, while a label stays 5
// by 40.
void C2DFrameItem::setSize(const QSize &size)
{
    if (m_settings.kind == Label)
        m_settings.size = size;
    else
        m_settings.size = QSize(qMax(size.width(), MinFrameSide), qMax(size.height(), MinFrameSide));
}

void C2DFrameItem::setUnderline(bool on)
{
    // Touches one bit only: clearing Underline (4) turns flags 13 into 9, so the vertical and
    // strike-out bits stay.
    if (on)
        m_settings.fontFlags |= C2DFrameItemSettings::Underline;
    else
        m_settings.fontFlags &= quint8(~C2DFrameItemSettings::Underline);
}

void C2DFrameItem::setStrikeOut(bool on)
{
    if (on)
        m_settings.fontFlags |= C2DFrameItemSettings::StrikeOut;
    else
        m_settings.fontFlags &= quint8(~C2DFrameItemSettings::StrikeOut);
}

// The stored family is left untouched when it is not installed; only the answer changes. Since
// save writes this answer, the file receives the substitute name.
QString C2DFrameItem::fontFamily() const
{
    const QFontDatabase database;
    if (database.families().contains(m_settings.fontFamily))
        return m_settings.fontFamily;
    return QStringLiteral("Open Sans");
}

QString C2DFrameItem::fontStyle() const
{
    const QFontDatabase database;
    // Looks up the styles of the family really in use, not of the stored one, so a style is never
    // matched against a family that was replaced.
    const QStringList styles = database.styles(fontFamily());
    if (styles.contains(m_settings.fontStyle))
        return m_settings.fontStyle;
    // A family the system does not list has no styles to fall back on.
    return styles.isEmpty() ? m_settings.fontStyle : styles.first();
}

// A field added to the settings has to be added here as well, or two items that differ only in it
// will compare equal. Layer and transform flags take part although they are not part of the shape.
bool C2DFrameItem::operator==(const C2DFrameItem &other) const
{
    const C2DFrameItemSettings &a = m_settings;
    const C2DFrameItemSettings &b = other.m_settings;
    return m_outline == other.m_outline && a.layer == b.layer && a.mediaPath == b.mediaPath
           && a.borderColor == b.borderColor && a.backColor == b.backColor
           && a.cornerRoundness == b.cornerRoundness && a.borderThickness == b.borderThickness
           && a.text == b.text && a.fontFamily == b.fontFamily && a.fontSize == b.fontSize
           && a.fontStyle == b.fontStyle && a.fontFlags == b.fontFlags && a.textColor == b.textColor
           && a.position == b.position && a.size == b.size && a.angle == b.angle
           && a.transformFlags == b.transformFlags;
}

// The points (10, 20) and (-5, 3.5) give "10x20--5x3.5": the first "-" of the pair separates, the
// second is the sign. An empty polygon gives an empty text.
QString C2DFrameItem::pointsToText(const QPolygonF &polygon)
{
    QStringList points;
    points.reserve(polygon.size());
    for (const QPointF &p : polygon)
        points << floatText(p.x()) + QLatin1Char('x') + floatText(p.y());
    return points.join(QLatin1Char('-'));
}

namespace {

// Length of the number at pos: an optional sign, digits with an optional
// point and more digits (or a point and digits), and an optional exponent
// with its own sign; 0 when no number starts there.
int C2DFrameItemNumberLength(const QString &text, int pos)
{
    const int length = text.size();
    auto isDigit = [&](int i) { return i < length && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); };
    int i = pos;
    if (i < length && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    // Marks where the digits should begin, after the sign, so that a sign with no digits behind it
    // is not taken for a number.
    const int mantissa = i;
    while (isDigit(i))
        ++i;
    // Digits may end in a bare point, so "12." has length 3. Without leading digits a digit must
    // follow the point: ".5" has length 2, but "." has length 0.
    if (i > mantissa) {
        if (i < length && text.at(i) == QLatin1Char('.')) {
            ++i;
            while (isDigit(i))
                ++i;
        }
    } else {
        if (!(i < length && text.at(i) == QLatin1Char('.') && isDigit(i + 1)))
            return 0;
        ++i;
        while (isDigit(i))
            ++i;
    }
    if (i < length && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        // The exponent is tried with a second index and accepted only if a digit follows. "1e-5"
        // has length 4, while in "1ex" the number ends after the "1".
        int e = i + 1;
        if (e < length && (text.at(e) == QLatin1Char('-') || text.at(e) == QLatin1Char('+')))
            ++e;
        if (isDigit(e)) {
            while (isDigit(e))
                ++e;
            i = e;
        }
    }
    return i - pos;
}

} // namespace

QPolygonF C2DFrameItem::pointsFromText(const QString &text)
{
    // A point is two numbers joined by "x"; points are joined by "-". A "-"
    // right where a number starts is that number's sign, and an exponent
    // carries its own sign, so the split cannot be made at every "-". One
    // pass over the text, whatever its length.
    QPolygonF polygon;
    int pos = 0;
    const int length = text.size();
    while (pos < length) {
        // For "10x20--5x3.5" the first number is 2 long and an "x" follows at 2; the second ends
        // at 5 on a "-", giving (10, 20). Reading goes on at 6 with "-5", and the second point
        // ends exactly at the length, 12.
        const int xLength = C2DFrameItemNumberLength(text, pos);
        const int xEnd = pos + xLength;
        if (xLength > 0 && xEnd < length && text.at(xEnd) == QLatin1Char('x')) {
            const int yLength = C2DFrameItemNumberLength(text, xEnd + 1);
            const int end = xEnd + 1 + yLength;
            if (yLength > 0 && (end == length || text.at(end) == QLatin1Char('-'))) {
                polygon << QPointF(text.midRef(pos, xLength).toDouble(), text.midRef(xEnd + 1, yLength).toDouble());
                // Steps over the separator. After the last point this lands one past the length,
                // which ends the loop.
                pos = end + 1;
                continue;
            }
        }
        // Not a point: skip this piece up to the next separator.
        const int next = text.indexOf(QLatin1Char('-'), pos + 1);
        if (next < 0)
            break;
        // The search began one character after pos, so a leading sign is not mistaken for the
        // separator and the position always moves forward. "abc-1x2" therefore still yields (1,
        // 2).
        pos = next + 1;
    }
    return polygon;
}

// Derives the outline from kind, position and size, so those must be set first. Polygon points are
// used as they are, in plan coordinates and not relative to the position. A polygon without
// points, or an unknown kind, gets an outline with only its starting position.
void C2DFrameItem::rebuildOutline(const QPolygonF &points)
{
    QPainterPath outline;
    outline.moveTo(m_settings.position);
    const QRectF rect(m_settings.position, QSizeF(m_settings.size));
    switch (m_settings.kind) {
    case Rectangle:
    case Label:
    case Image:
        outline.addRect(rect);
        break;
    case Circle:
        outline.addEllipse(rect);
        break;
    case Custom:
        if (!points.isEmpty())
            outline.addPolygon(points);
        break;
    default:
        break;
    }
    m_outline = outline;
}

// Every setting is replaced. An absent attribute reads as zero or empty and does not keep the
// constructor's default, so a missing "Layer" gives 0, not 1.
bool C2DFrameItem::load(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();

    setUuid(a.value(QLatin1String("KVLUID")).toString());
    m_settings.kind = a.value(QLatin1String("KVLTLTYPE")).toInt();
    m_settings.name = a.value(QLatin1String("NAME")).toString();
    m_settings.displayedName = a.value(QLatin1String("DisplayedName")).toString();
    m_settings.layer = a.value(QLatin1String("Layer")).toInt();
    // Goes through the setter so that the register follows the new path. No rebuild is asked for,
    // because position and size are not read yet.
    setMediaPath(a.value(QLatin1String("KVLTLMEDIAPATH")).toString(), false);

    m_settings.borderColor = readColor(a, QStringLiteral("Border"));
    m_settings.backColor = readColor(a, QStringLiteral("Back"));
    m_settings.textColor = readColor(a, QStringLiteral("TextColor"));

    m_settings.cornerRoundness = a.value(QLatin1String("CornerRoundness")).toFloat();
    m_settings.borderThickness = a.value(QLatin1String("BorderThickness")).toFloat();
    m_settings.text = a.value(QLatin1String("Text")).toString();
    m_settings.fontFamily = a.value(QLatin1String("FFamily")).toString();
    m_settings.fontSize = a.value(QLatin1String("FSize")).toInt();
    m_settings.fontStyle = a.value(QLatin1String("FStyle")).toString();
    m_settings.fontFlags = quint8(a.value(QLatin1String("FFlags")).toInt());
    m_settings.position = QPointF(a.value(QLatin1String("KVLTLX")).toDouble(),
                                  a.value(QLatin1String("KVLTLY")).toDouble());
    // Taken as stored, without the minimum that setSize applies.
    m_settings.size = QSize(a.value(QLatin1String("KVLTLWIDTH")).toInt(),
                            a.value(QLatin1String("KVLTLHEIGHT")).toInt());
    m_settings.angle = a.value(QLatin1String("KVLTLANGLE")).toFloat();
    m_settings.transformFlags = a.value(QLatin1String("TransfoFlags")).toUShort();

    QPolygonF points;
    if (m_settings.kind == Custom)
        points = pointsFromText(a.value(QLatin1String("KVLTLPOINTS")).toString());
    // Has to come last, when kind, position and size all hold the loaded values.
    rebuildOutline(points);
    return true;
}

bool C2DFrameItem::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLFRAME"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_settings.kind));
    writer.writeAttribute(QStringLiteral("NAME"), m_settings.name);
    writer.writeAttribute(QStringLiteral("DisplayedName"), m_settings.displayedName);
    writer.writeAttribute(QStringLiteral("Layer"), QString::number(m_settings.layer));
    writer.writeAttribute(QStringLiteral("KVLTLMEDIAPATH"), m_settings.mediaPath);
    writeColor(writer, QStringLiteral("Border"), m_settings.borderColor);
    writeColor(writer, QStringLiteral("Back"), m_settings.backColor);
    writer.writeAttribute(QStringLiteral("CornerRoundness"), floatText(m_settings.cornerRoundness));
    writer.writeAttribute(QStringLiteral("BorderThickness"), floatText(m_settings.borderThickness));
    writer.writeAttribute(QStringLiteral("Text"), m_settings.text);
    writer.writeAttribute(QStringLiteral("FFamily"), fontFamily());
    writer.writeAttribute(QStringLiteral("FSize"), QString::number(m_settings.fontSize));
    writer.writeAttribute(QStringLiteral("FStyle"), fontStyle());
    // Written as a signed byte: flags of 132 go out as -124, which the cast to quint8 in load
    // turns back into 132.
    writer.writeAttribute(QStringLiteral("FFlags"), QString::number(qint8(m_settings.fontFlags)));
    writeColor(writer, QStringLiteral("TextColor"), m_settings.textColor);
    writer.writeAttribute(QStringLiteral("KVLTLX"), coordinateText(m_settings.position.x()));
    writer.writeAttribute(QStringLiteral("KVLTLY"), coordinateText(m_settings.position.y()));
    writer.writeAttribute(QStringLiteral("KVLTLWIDTH"), QString::number(m_settings.size.width()));
    writer.writeAttribute(QStringLiteral("KVLTLHEIGHT"), QString::number(m_settings.size.height()));
    writer.writeAttribute(QStringLiteral("KVLTLANGLE"), floatText(m_settings.angle));
    writer.writeAttribute(QStringLiteral("TransfoFlags"), QString::number(m_settings.transformFlags));
    if (m_settings.kind == Custom) {
        // Only the first subpath is stored. Without one the attribute is left out, and load then
        // builds an outline with no polygon.
        const QList<QPolygonF> polygons = m_outline.toSubpathPolygons();
        if (!polygons.isEmpty() && !polygons.first().isEmpty())
            writer.writeAttribute(QStringLiteral("KVLTLPOINTS"), pointsToText(polygons.first()));
    }
    writer.writeEndElement();
    return true;
}
