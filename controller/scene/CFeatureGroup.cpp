/*
 * Builds, copies, saves and loads the automation lines that drive a fixture profile's channels, or
 * the three generic lines when there is no profile. A line's place in the owned list serves as its
 * channel index, from which its number, name and colour interpolation follow. The shown list holds
 * borrowed pointers to owned lines. The profile has to be set before lines are numbered, since the
 * interpolate flag comes from the channel type.
 */
#include "CFeatureGroup.h"

#include "CBlockRackWithFeature.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QString featureGroupTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

CTimeLineBlock *featureGroupBlockOf(const CBlockRackWithFeature *rack)
{
    return rack ? rack->block() : nullptr;
}

} // namespace

CFeatureGroup::CFeatureGroup(CFXLFixture *profile)
    : m_index(-1)
    , m_rack(nullptr)
    , m_profile(nullptr)
{
    setProfile(profile);
}

CFeatureGroup::CFeatureGroup(CFXLFixture *profile, CBlockRackWithFeature *rack)
    : m_index(-1)
    , m_rack(rack)
    , m_profile(nullptr)
{
    setProfile(profile);
    CTimeLineBlock *block = featureGroupBlockOf(rack);
    if (profile) {
        const int n = profile->getNumberOfChannels();
        m_lines.reserve(n);
        for (int i = 0; i < n; ++i) {
            auto *line = new CTimeLineAutomationArchi(block, 3);
            numberLine(line, i);
            line->setFolded(true);
            m_lines.append(line);
        }
    } else {
        // The kind doubles as the line number here, and lineName() relies on the same order: 0
        // colour, 1 pan/tilt, 2 dimmer.
        for (int kind = 0; kind < 3; ++kind) {
            auto *line = new CTimeLineAutomationArchi(block, kind);
            line->setLineNumber(kind);
            line->setFolded(true);
            m_lines.append(line);
        }
    }
    m_shownLines = m_lines;
}

// The identity base starts afresh instead of being copied, and the index stays -1 until setIndex()
// is called.
CFeatureGroup::CFeatureGroup(const CFeatureGroup &other, CBlockRackWithFeature *rack)
    : QKvlUuidManager()
    , m_index(-1)
    , m_rack(rack)
    , m_profile(other.m_profile)
    , m_name(other.m_name)
{
    CTimeLineBlock *block = featureGroupBlockOf(rack);
    m_lines.reserve(other.m_lines.size());
    for (int i = 0; i < other.m_lines.size(); ++i) {
        auto *line = new CTimeLineAutomationArchi(*other.m_lines.at(i), block);
        line->setFolded(true);
        // A channel the profile does not have counts as type -1, which is no colour; in a generic
        // group the flag is left as the line's copy has it.
        if (m_profile)
            line->setInterpolate(isColourChannelType(m_profile->getChannel(i) ? m_profile->getChannel(i)->type : -1));
        m_lines.append(line);
        if (other.m_shownLines.contains(other.m_lines.at(i)))
            m_shownLines.append(line);
    }
}

CFeatureGroup::CFeatureGroup(CBlockRackWithFeature *rack)
    : m_index(-1)
    , m_rack(rack)
    , m_profile(nullptr)
{
}

CFeatureGroup::~CFeatureGroup()
{
    // Both lists point to the same lines, so they are deleted through the owning one alone.
    m_shownLines.clear();
    qDeleteAll(m_lines);
}

void CFeatureGroup::setProfile(CFXLFixture *profile)
{
    m_profile = profile;
    m_name = profile ? profile->getFileKey() : genericName();
}

void CFeatureGroup::numberLine(CTimeLineAutomationArchi *line, int index) const
{
    line->setLineNumber(index);
    if (m_profile) {
        const CFXLChannel *channel = m_profile->getChannel(index);
        line->setInterpolate(channel && isColourChannelType(channel->type));
    }
}

void CFeatureGroup::appendLine(CTimeLineAutomationArchi *line)
{
    // A line listed twice would be deleted twice by the destructor.
    if (line && !m_lines.contains(line)) {
        m_lines.append(line);
        m_shownLines.append(line);
    }
}

QString CFeatureGroup::lineName(int index) const
{
    if (m_profile) {
        const CFXLChannel *channel = m_profile->getChannel(index);
        return channel ? channel->name : QString();
    }
    switch (index) {
    case 0:
        return featureGroupTr("Color");
    case 1:
        return featureGroupTr("Pan/Tilt");
    case 2:
        return featureGroupTr("Dimmer");
    default:
        return featureGroupTr("Unknown");
    }
}

void CFeatureGroup::setShownLines(const QVector<CTimeLineAutomationArchi *> &lines)
{
    m_shownLines.clear();
    // Walking the owned lines restores their order and drops strangers and repeats: for lines A,
    // B, C, a request of C, X, A shows A, C.
    for (CTimeLineAutomationArchi *line : qAsConst(m_lines)) {
        if (lines.contains(line))
            m_shownLines.append(line);
    }
}

bool CFeatureGroup::isColourChannelType(int t)
{
    return (t >= 1 && t <= 4) || t == 6 || t == 7 || t == 9 || (t >= 12 && t <= 14) || t == 16 || t == 20
        || (t >= 25 && t <= 31) || t == 34 || (t >= 43 && t <= 53);
}

bool CFeatureGroup::write(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("FEATUREGROUP"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("NB"), QString::number(m_lines.size()));
    writer.writeAttribute(QStringLiteral("FAMILY"), m_profile ? m_profile->getUuid() : QString());
    bool ok = true;
    // The write stands before the && so that a failed line does not keep later ones from being
    // written.
    for (const CTimeLineAutomationArchi *line : m_lines)
        ok = line->writeXml(writer) && ok;
    writer.writeEndElement();
    return ok && !writer.hasError();
}

bool CFeatureGroup::read(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const QString uuid = a.value(QLatin1String("KVLUID")).toString();
    if (!uuid.isEmpty())
        setUuid(uuid);
    const QString family = a.value(QLatin1String("FAMILY")).toString();
    // The profile must be findable before the group is read: an identity not found makes the group
    // generic, and numberLine() then leaves the interpolate flags alone.
    setProfile(family.isEmpty() ? nullptr : dynamic_cast<CFXLFixture *>(QKvlUuidManager::findObject(family)));
    const qint64 expected = a.value(QLatin1String("NB")).toLongLong();
    CTimeLineBlock *block = featureGroupBlockOf(m_rack);
    bool ok = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError()) {
            ok = false;
            break;
        }
        if (reader.isEndElement() && reader.name() == QLatin1String("FEATUREGROUP"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() != QLatin1String("KVLTLSUBLINE")) {
            reader.skipCurrentElement();
            continue;
        }
        // Lines past the limit are skipped whole and make the read fail, which bounds what a file
        // can allocate here.
        if (m_lines.size() >= MaxLines) {
            reader.skipCurrentElement();
            ok = false;
            continue;
        }
        auto *line = new CTimeLineAutomationArchi(block, 3);
        ok = line->readXml(reader) && ok;
        // Numbered after reading, so the place in the list wins over any number the element set;
        // the size before the append is that place.
        numberLine(line, m_lines.size());
        m_lines.append(line);
        m_shownLines.append(line);
    }
    // A missing "NB" reads as 0, so a group that has lines but no count fails here.
    if (m_lines.size() != expected) {
        qDebug() << "Wrong number of sublines";
        ok = false;
    }
    return ok;
}

CFeatureGroupSource::~CFeatureGroupSource() = default;
