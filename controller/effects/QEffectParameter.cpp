/*
 * Holds one named, typed value of an effect with its limits, and carries changes to the effect and
 * to and from XML. Each public constructor fixes the type, fills the fields of m_values that
 * belong to it and registers with the effect last. The value setters go through change, which
 * stops the running computation, stores the value and tells the effect. copyValueFrom and load
 * choose the setter by type, so copied and loaded values meet the same limits as values set
 * directly.
 */
#include "QEffectParameter.h"

#include "CEffect.h"

#include <QDebug>
#include <QReadLocker>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// Largest list a file may hand to a parameter, whatever the parameter allows.
const int QEffectParameterMaxListRead = 65535;

// If the limits are crossed, the minimum wins. With limits 5 and 80, 100 becomes 80 and 0 becomes
// 5.
int QEffectParameterClampInt(int v, int minimum, int maximum)
{
    return std::max(minimum, std::min(v, maximum));
}

// NaN has no order, so it is given a fixed result, the minimum. Infinities end at the nearer
// limit.
float QEffectParameterClampFloat(float v, float minimum, float maximum)
{
    if (std::isnan(v))
        return minimum;
    return std::max(minimum, std::min(v, maximum));
}

// Keeps six significant digits, so 0.123456789 is written as 0.123457 and a saved value may come
// back slightly changed. The decimal sign is a point in any locale.
QString QEffectParameterRealText(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

// Sets only what all types share. It does not register, because the value is not there yet; the
// constructors that delegate to it do so once their fields are filled.
QEffectParameter::QEffectParameter(TypeTag type, const QString &name, CEffect *effect, int id)
    : m_effect(effect)
    , m_type(type.type)
    , m_name(name)
    , m_id(id)
{
}

QEffectParameter::QEffectParameter(int value, int minimum, int maximum, const QString &name, CEffect *effect,
                                   int id)
    : QEffectParameter(TypeTag{TypeInteger}, name, effect, id)
{
    m_values.intMinimum = minimum;
    m_values.intMaximum = maximum;
    m_values.intDefault = value;
    m_values.intValue = QEffectParameterClampInt(value, minimum, maximum);
    // Comes last so that the effect is given a parameter whose value and limits are complete.
    registerWithEffect();
}

// The same integer parameter, but with the name first and the value after its limits.
QEffectParameter::QEffectParameter(const QString &name, int minimum, int maximum, int value, CEffect *effect,
                                   int id)
    : QEffectParameter(value, minimum, maximum, name, effect, id)
{
}

QEffectParameter::QEffectParameter(float value, float minimum, float maximum, const QString &name,
                                   CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypeReal}, name, effect, id)
{
    m_values.floatMinimum = minimum;
    m_values.floatMaximum = maximum;
    m_values.floatDefault = value;
    m_values.floatValue = QEffectParameterClampFloat(value, minimum, maximum);
    registerWithEffect();
}

QEffectParameter::QEffectParameter(bool value, const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypeBoolean}, name, effect, id)
{
    m_values.boolValue = value;
    registerWithEffect();
}

QEffectParameter::QEffectParameter(const QString &text, const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypeText}, name, effect, id)
{
    m_values.textValue = text;
    registerWithEffect();
}

QEffectParameter::QEffectParameter(const QList<QKvlColor> &colors, int minCount, int maxCount,
                                   const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypeColors}, name, effect, id)
{
    m_values.colorMinCount = minCount;
    m_values.colorMaxCount = maxCount;
    // The limits are stored first, since later setters use them. A starting list shorter than
    // minCount is refused, which leaves the parameter's list as it was.
    takeList(m_values.colorList, colors, minCount, maxCount);
    registerWithEffect();
}

QEffectParameter::QEffectParameter(const QList<QPointF> &points, int minCount, int maxCount,
                                   const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypePoints}, name, effect, id)
{
    m_values.pointMinCount = minCount;
    m_values.pointMaxCount = maxCount;
    takeList(m_values.pointList, points, minCount, maxCount);
    registerWithEffect();
}

QEffectParameter::QEffectParameter(const QStringList &options, const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypeChoice}, name, effect, id)
{
    // Choices may be empty and are cut after 255 entries.
    m_values.textOptionMinCount = 0;
    m_values.textOptionMaxCount = 255;
    QList<QString> list = options;
    takeList(m_values.textOptions, list, 0, 255);
    registerWithEffect();
}

QEffectParameter::QEffectParameter(const QList<QPixmap> &options, const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypePictureChoice}, name, effect, id)
{
    m_values.pictureMinCount = 0;
    m_values.pictureMaxCount = 255;
    takeList(m_values.pictureOptions, options, 0, 255);
    registerWithEffect();
}

// The Direction wrapper keeps this constructor apart from those taking a plain int or bool.
QEffectParameter::QEffectParameter(Direction value, const QString &name, CEffect *effect, int id)
    : QEffectParameter(TypeTag{TypeDirection}, name, effect, id)
{
    m_values.directionValue = value.value;
    registerWithEffect();
}

QEffectParameter::~QEffectParameter() = default;

void QEffectParameter::registerWithEffect()
{
    // A parameter without an effect is allowed; it then just holds its value and notifies nobody.
    if (m_effect)
        m_effect->addParameter(this);
}

// A list that is too short changes nothing, and one that is too long is cut. With limits 2 and 4,
// one item is ignored and six items leave the first four.
template <typename T>
void QEffectParameter::takeList(QList<T> &target, const QList<T> &list, int minCount, int maxCount)
{
    if (list.size() < minCount)
        return;
    // A negative maximum is raised to 0 because QList::mid takes a length of -1 to mean the whole
    // rest.
    target = list.mid(0, std::max(0, maxCount));
}

// The one route by which the setters store a value. The assignment is run before this returns, so
// the lambdas may capture their arguments by reference.
template <typename Assign>
void QEffectParameter::change(bool notify, Assign assign)
{
    // Without an effect or without notification the value is stored directly: the computation is
    // not stopped, the lock is not taken and parameterChanged is not called.
    if (!m_effect || !notify) {
        assign();
        return;
    }
    // The computation is stopped before the value changes. The read lock is then held until
    // parameterChanged returns, so a handler that tried to take the same lock for writing would
    // wait for ever.
    m_effect->abortComputation();
    QReadLocker locker(&m_effect->lock());
    assign();
    m_effect->parameterChanged(this);
}

// Gives the index exactly as stored, which may lie outside the options; types without options give
// 0.
int QEffectParameter::index() const
{
    if (m_type == TypeChoice)
        return m_values.textIndex;
    if (m_type == TypePictureChoice)
        return m_values.pictureIndex;
    return 0;
}

// The index to use for a lookup. With three options, a stored 7 gives 2 and -1 gives 0. An empty
// list also gives 0, so check that there are options before using it.
int QEffectParameter::boundedIndex() const
{
    int count = 0;
    if (m_type == TypeChoice)
        count = m_values.textOptions.size();
    else if (m_type == TypePictureChoice)
        count = m_values.pictureOptions.size();
    if (count == 0)
        return 0;
    return QEffectParameterClampInt(index(), 0, count - 1);
}

void QEffectParameter::setIntMaximum(int maximum)
{
    // A maximum below the minimum is ignored. Otherwise a value above the new limit is lowered,
    // such as 80 to 50 for a maximum of 50, and the effect is not told.
    if (maximum >= m_values.intMinimum)
        m_values.intMaximum = maximum;
    if (m_values.intValue > m_values.intMaximum)
        m_values.intValue = m_values.intMaximum;
}

void QEffectParameter::setIntValue(int value, bool notify)
{
    change(notify, [&] {
        m_values.intValue = QEffectParameterClampInt(value, m_values.intMinimum, m_values.intMaximum);
    });
}

void QEffectParameter::setFloatValue(float value, bool notify)
{
    change(notify, [&] {
        m_values.floatValue = QEffectParameterClampFloat(value, m_values.floatMinimum, m_values.floatMaximum);
    });
}

void QEffectParameter::setBoolValue(bool value, bool notify)
{
    change(notify, [&] { m_values.boolValue = value; });
}

void QEffectParameter::setStringValue(const QString &text, bool notify)
{
    change(notify, [&] { m_values.textValue = text; });
}

void QEffectParameter::setFontValue(const QString &font, bool notify)
{
    change(notify, [&] { m_values.fontValue = font; });
}

void QEffectParameter::setColorsValue(const QList<QKvlColor> &colors, bool notify)
{
    change(notify,
           [&] { takeList(m_values.colorList, colors, m_values.colorMinCount, m_values.colorMaxCount); });
}

void QEffectParameter::setPointsValue(const QList<QPointF> &points, bool notify)
{
    change(notify,
           [&] { takeList(m_values.pointList, points, m_values.pointMinCount, m_values.pointMaxCount); });
}

// The index is stored unchecked; boundedIndex limits it when read. For a type without options
// nothing is stored, though the effect is still notified if asked.
void QEffectParameter::setIndex(int index, bool notify)
{
    change(notify, [&] {
        if (m_type == TypeChoice)
            m_values.textIndex = index;
        else if (m_type == TypePictureChoice)
            m_values.pictureIndex = index;
    });
}

// Has no option to stay silent and does no range check, so effects must accept any number, as
// CTextEffect::motionPerFrame does with its default case.
void QEffectParameter::setDirection(int direction)
{
    change(true, [&] { m_values.directionValue = direction; });
}

// Replaces the limits along with the values and does not clamp, so the caller must pass a
// consistent set.
void QEffectParameter::setValues(const QEffectParameterValues &values)
{
    change(true, [&] { m_values = values; });
}

// Type and name must agree; the id is not compared. This parameter's own limits stay in force, so
// 80 copied into one with a maximum of 50 becomes 50. Returns false, with nothing changed, if the
// two do not match.
bool QEffectParameter::copyValueFrom(const QEffectParameter *other)
{
    if (!other || other->m_type != m_type || other->m_name != m_name)
        return false;
    const QEffectParameterValues &v = other->m_values;
    switch (m_type) {
    case TypeInteger:
        setIntValue(v.intValue);
        break;
    case TypeReal:
        setFloatValue(v.floatValue);
        break;
    case TypeBoolean:
        setBoolValue(v.boolValue);
        break;
    case TypeText:
        // Text and font are two separate changes, so the effect may be notified twice.
        setStringValue(v.textValue);
        setFontValue(v.fontValue);
        break;
    case TypeColors:
        setColorsValue(v.colorList);
        break;
    case TypePoints:
        setPointsValue(v.pointList);
        break;
    case TypeChoice:
    case TypePictureChoice:
        setIndex(other->index());
        break;
    case TypeMediaFile:
        setStringValue(v.textValue);
        break;
    case TypeFont:
        setFontValue(v.fontValue);
        break;
    case TypeDirection:
        setDirection(v.directionValue);
        break;
    default:
        break;
    }
    return true;
}

// Replaces the points with n samples taken evenly along the effect's present path, keeping the
// first point. With n = 4 and 200 steps the others come from steps 50, 100 and 150. An n of 1 or
// less yields just the first point.
void QEffectParameter::resamplePoints(int n, bool notify)
{
    if (!m_effect)
        return;
    QList<QPointF> points;
    points.append(m_values.pointList.isEmpty() ? m_effect->valueAtStep(0).point : m_values.pointList.first());
    const int steps = m_effect->stepCount();
    for (int i = 1; i < n; ++i) {
        const int s = int(float(i) * float(steps) / float(n));
        points.append(m_effect->valueAtStep(s).point);
    }
    // The samples are gathered before this call, while the path still follows the old points. The
    // count limits apply here too, so too few samples leave the old list in place.
    change(notify,
           [&] { takeList(m_values.pointList, points, m_values.pointMinCount, m_values.pointMaxCount); });
}

void QEffectParameter::addFileFilter(const QString &name, const QString &patterns)
{
    m_values.fileFilters.insert(name, patterns);
}

// Joins the filters with ";;", the separator Qt's file dialogs expect, and drops the last one. No
// filters give an empty text.
QString QEffectParameter::fileFilterText() const
{
    QString text;
    for (auto it = m_values.fileFilters.constBegin(); it != m_values.fileFilters.constEnd(); ++it) {
        text += it.key() + QLatin1Char('(') + it.value();
        text += QLatin1String(");;");
    }
    if (text.endsWith(QLatin1String(";;")))
        text.chop(2);
    return text;
}

bool QEffectParameter::isDirectionAllowed(int) const
{
    return true;
}

// Expects the reader to stand on the parameter's start element. A different TYPE returns false and
// leaves the value alone. For lists the reader is moved on to the closing COLORS or POINTS tag;
// for other types it stays where it was.
bool QEffectParameter::load(QXmlStreamReader &reader)
{
    // Copied because reading on replaces the reader's attributes. val below refers to text held by
    // this copy.
    const QXmlStreamAttributes attributes = reader.attributes();
    const int fileType = attributes.value(QStringLiteral("TYPE")).toInt();
    if (fileType != m_type) {
        qDebug() << "QEffectParameter::load: parameter" << m_name << "of type" << m_type
                 << "skipped a value of type" << fileType;
        return false;
    }
    const QStringRef val = attributes.value(QStringLiteral("VAL"));
    switch (m_type) {
    case TypeInteger:
        // Text that is not a number reads as 0 and is then clamped, so with a minimum of 5 it
        // becomes 5.
        setIntValue(val.toInt());
        break;
    case TypeReal:
        setFloatValue(val.toFloat());
        break;
    case TypeBoolean:
        setBoolValue(val.toInt() != 0);
        break;
    case TypeText:
        setStringValue(val.toString());
        // FONT is optional, as save leaves it out when empty; without it the present font stays.
        if (attributes.hasAttribute(QStringLiteral("FONT")))
            setFontValue(attributes.value(QStringLiteral("FONT")).toString());
        break;
    case TypeColors: {
        QList<QKvlColor> colors;
        // Entries beyond the limit are still read but not kept, so the reader reaches the closing
        // tag: with a maximum of 8 and 20 colours in the file, the first 8 remain.
        const int limit = std::min(QEffectParameterMaxListRead, std::max(0, m_values.colorMaxCount));
        // Also ends on a read error or the end of the input. The colours read until then are still
        // handed to the setter, which refuses them if they are too few.
        while (!reader.atEnd() && !reader.hasError()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("COLOR")) {
                if (colors.size() < limit)
                    colors.append(QKvlColor(reader.attributes().value(QStringLiteral("VAL")).toString()));
            } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("COLORS")) {
                break;
            }
        }
        setColorsValue(colors);
        break;
    }
    case TypePoints: {
        QList<QPointF> points;
        const int limit = std::min(QEffectParameterMaxListRead, std::max(0, m_values.pointMaxCount));
        while (!reader.atEnd() && !reader.hasError()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("POINT")) {
                if (points.size() < limit) {
                    const QXmlStreamAttributes a = reader.attributes();
                    // An absent or unreadable coordinate becomes 0.
                    points.append(QPointF(a.value(QStringLiteral("X")).toDouble(),
                                          a.value(QStringLiteral("Y")).toDouble()));
                }
            } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("POINTS")) {
                break;
            }
        }
        setPointsValue(points);
        break;
    }
    case TypeChoice:
    case TypePictureChoice:
        // Stored without a check against the options, like any other index.
        setIndex(val.toInt());
        break;
    case TypeMediaFile:
        setStringValue(val.toString());
        break;
    case TypeFont:
        setFontValue(val.toString());
        break;
    case TypeDirection:
        setDirection(val.toInt());
        break;
    default:
        break;
    }
    return true;
}

// Writes one PARAM element in the form load reads. load compares TYPE but does not look at ID, so
// matching an element to its parameter is up to the caller. The result is always true; write
// errors have to be asked of the writer.
bool QEffectParameter::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("PARAM"));
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(m_type));
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    switch (m_type) {
    case TypeInteger:
        writer.writeAttribute(QStringLiteral("VAL"), QString::number(m_values.intValue));
        break;
    case TypeReal:
        writer.writeAttribute(QStringLiteral("VAL"), QEffectParameterRealText(double(m_values.floatValue)));
        break;
    case TypeBoolean:
        writer.writeAttribute(QStringLiteral("VAL"), m_values.boolValue ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case TypeText:
        writer.writeAttribute(QStringLiteral("VAL"), m_values.textValue);
        if (!m_values.fontValue.isEmpty())
            writer.writeAttribute(QStringLiteral("FONT"), m_values.fontValue);
        break;
    case TypeColors:
        writer.writeStartElement(QStringLiteral("COLORS"));
        // NB is extra information: load goes by the closing tag and does not read the count.
        writer.writeAttribute(QStringLiteral("NB"), QString::number(m_values.colorList.size()));
        for (const QKvlColor &c : m_values.colorList) {
            writer.writeStartElement(QStringLiteral("COLOR"));
            writer.writeAttribute(QStringLiteral("VAL"), c.toString());
            writer.writeEndElement();
        }
        writer.writeEndElement();
        break;
    case TypePoints:
        writer.writeStartElement(QStringLiteral("POINTS"));
        writer.writeAttribute(QStringLiteral("NB"), QString::number(m_values.pointList.size()));
        for (const QPointF &p : m_values.pointList) {
            writer.writeStartElement(QStringLiteral("POINT"));
            // Coordinates are rounded to six significant digits like other reals.
            writer.writeAttribute(QStringLiteral("X"), QEffectParameterRealText(p.x()));
            writer.writeAttribute(QStringLiteral("Y"), QEffectParameterRealText(p.y()));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        break;
    case TypeChoice:
        // The stored index is written, not the bounded one, so a value outside the present options
        // survives saving and loading.
        writer.writeAttribute(QStringLiteral("VAL"), QString::number(m_values.textIndex));
        break;
    case TypePictureChoice:
        writer.writeAttribute(QStringLiteral("VAL"), QString::number(m_values.pictureIndex));
        break;
    case TypeMediaFile:
        writer.writeAttribute(QStringLiteral("VAL"), m_values.textValue);
        break;
    case TypeFont:
        writer.writeAttribute(QStringLiteral("VAL"), m_values.fontValue);
        break;
    case TypeDirection:
        writer.writeAttribute(QStringLiteral("VAL"), QString::number(m_values.directionValue));
        break;
    default:
        break;
    }
    // Closes PARAM. The list cases have closed their own elements by now, otherwise this would end
    // the wrong one.
    writer.writeEndElement();
    return true;
}
