/*
 * Reads one touch control from XML, holds its values and writes it back so that content this class
 * does not interpret survives the round trip. load() keeps the attribute list and the child
 * elements beside the parsed values; save() walks that list, swaps in the current values and adds
 * the ones it lacks. The list therefore decides the attribute order, and a new control starts with
 * a built-in one.
 */
#include "CTouchControl.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <QPair>

#include <algorithm>

namespace {

// The attributes a control is written with when it was not read from a
// file, in their order; known values are filled in by save().
const char *const touchControlAttributeOrder[][2] = {
    {"KVLUID", ""},    {"NAME", ""},       {"DEFAULT_NAME", ""}, {"TYPE", ""},       {"KVLTARGET", ""},
    {"GRIDWIDTH", ""}, {"GRIDHEIGHT", ""}, {"GRIDPOSX", ""},     {"GRIDPOSY", ""},   {"GRID_ALIGN", "0"},
    {"ICONPATH", ""},  {"PRESETICON", "0"}, {"ZONE_INDEX", ""},  {"SCENE_INDEX", ""}, {"PAGE_ID", ""},
    {"TEXTALIGN", "0"}};

// Child elements one control may bring from a file.
constexpr int touchControlMaxChildren = 256;

// The fallback covers a missing attribute only. One that is present but not a number gives 0
// through toInt(), so KVLTARGET="x" reads as 0, not as -1.
int touchControlNumber(const QXmlStreamAttributes &a, const char *name, int fallback)
{
    return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toInt() : fallback;
}

} // namespace

// Takes in all names of the table so that save() finds an order to follow. NAME is not among the
// values save() fills in, so a new control writes it empty.
CTouchControl::CTouchControl(int type, CTouchPage *page) : m_page(page)
{
    m_settings.type = type;
    for (const auto &attribute : touchControlAttributeOrder)
        m_attributes.append(QString::fromLatin1(attribute[0]), QString::fromLatin1(attribute[1]));
}

// The copy belongs to no page until setPage() is called. Its attribute list still holds the
// source's KVLUID text, which save() replaces with the copy's own UUID.
CTouchControl::CTouchControl(const CTouchControl &source, bool newIdentity)
    : m_settings(source.m_settings), m_gridPos(source.m_gridPos), m_gridSize(source.m_gridSize), m_page(nullptr),
      m_attributes(source.m_attributes), m_children(source.m_children)
{
    if (!newIdentity)
        setUuid(source.getUuid());
}

CTouchControl::~CTouchControl() = default;

bool CTouchControl::load(QXmlStreamReader &reader)
{
    // Must come before the loop: the reader offers the attributes only while it stands on the
    // start element.
    m_attributes = reader.attributes();
    const QXmlStreamAttributes &a = m_attributes;
    const QString uid = a.value(QLatin1String("KVLUID")).toString();
    // Without a KVLUID the object keeps the UUID it already has.
    if (!uid.isEmpty())
        setUuid(uid);
    m_settings.type = touchControlNumber(a, "TYPE", 0);
    m_settings.target = touchControlNumber(a, "KVLTARGET", -1);
    m_settings.defaultName = a.value(QLatin1String("DEFAULT_NAME")).toString();
    m_settings.zoneIndex = touchControlNumber(a, "ZONE_INDEX", -1);
    m_settings.sceneIndex = touchControlNumber(a, "SCENE_INDEX", -1);
    m_settings.pageId = a.value(QLatin1String("PAGE_ID")).toString();
    m_settings.extraColorIndex = touchControlNumber(a, "EXTRA_COLOR_INDEX", 0);
    m_gridPos = QPoint(touchControlNumber(a, "GRIDPOSX", 0), touchControlNumber(a, "GRIDPOSY", 0));
    m_gridSize = QSize(touchControlNumber(a, "GRIDWIDTH", 1), touchControlNumber(a, "GRIDHEIGHT", 1));
    m_children.clear();
    bool ok = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || reader.isEndElement())
            break;
        if (reader.isStartElement()) {
            CXmlElementRecord child;
            // read() stands before ok so that it runs even after an earlier child failed; the
            // reader has to get past this child, or its end tag would be taken for the control's
            // own. For the same reason a child beyond the limit is read and then dropped.
            ok = child.read(reader) && ok;
            if (m_children.size() < touchControlMaxChildren)
                m_children.append(child);
        }
    }
    return ok && !reader.hasError();
}

bool CTouchControl::save(QXmlStreamWriter &writer) const
{
    // The known values where the element had them, in its order; those it
    // lacked follow.
    QList<QPair<QString, QString>> known = {
        {QStringLiteral("KVLUID"), getUuid()},
        {QStringLiteral("DEFAULT_NAME"), m_settings.defaultName},
        {QStringLiteral("TYPE"), QString::number(m_settings.type)},
        {QStringLiteral("KVLTARGET"), QString::number(m_settings.target)},
        {QStringLiteral("GRIDWIDTH"), QString::number(m_gridSize.width())},
        {QStringLiteral("GRIDHEIGHT"), QString::number(m_gridSize.height())},
        {QStringLiteral("GRIDPOSX"), QString::number(m_gridPos.x())},
        {QStringLiteral("GRIDPOSY"), QString::number(m_gridPos.y())},
        {QStringLiteral("ZONE_INDEX"), QString::number(m_settings.zoneIndex)},
        {QStringLiteral("SCENE_INDEX"), QString::number(m_settings.sceneIndex)},
        {QStringLiteral("PAGE_ID"), m_settings.pageId},
    };
    if (m_settings.extraColorIndex > 0)
        known.append({QStringLiteral("EXTRA_COLOR_INDEX"), QString::number(m_settings.extraColorIndex)});
    QXmlStreamAttributes out;
    for (const QXmlStreamAttribute &attribute : m_attributes) {
        const QString key = attribute.qualifiedName().toString();
        // A match is erased from the list once written, so what remains after the loop is exactly
        // what the element lacked. A control read without ZONE_INDEX, for example, gets
        // ZONE_INDEX="-1" at the end.
        auto it = std::find_if(known.begin(), known.end(), [&key](const QPair<QString, QString> &k) { return k.first == key; });
        if (it != known.end()) {
            out.append(key, it->second);
            known.erase(it);
        } else if (key == QLatin1String("EXTRA_COLOR_INDEX")) {
            // Written only while there is one.
        } else {
            out.append(attribute);
        }
    }
    for (const QPair<QString, QString> &k : qAsConst(known))
        out.append(k.first, k.second);
    writer.writeStartElement(QStringLiteral("TOUCHCONTROL"));
    writer.writeAttributes(out);
    for (const CXmlElementRecord &child : m_children)
        child.write(writer);
    writer.writeEndElement();
    return !writer.hasError();
}
