/*
 * Converts key points to and from XML, including the references that tie a preset value to a
 * preset in a fixture profile. readXml handles the current element and readOldXml an older one
 * with its own type numbers; both set position and transition first and then the value, so these
 * two have already changed when a read returns false. Preset references are resolved through the
 * current show or the UUID registry, so the profiles have to be there before key points are read.
 * A reference that cannot be resolved gives a null preset and the number is still kept.
 */
#include "CTimeLineKeyPoint.h"

#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFixture.h"
#include "CFixtures.h"
#include "CShow.h"

#include <QEasingCurve>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// Missing, malformed, infinite and NaN input all become 0, so no such number gets into a curve
// through this helper.
float keyPointFloat(const QXmlStreamAttributes &a, const char *name)
{
    bool ok = false;
    const float v = a.value(QLatin1String(name)).toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

// Missing or unreadable text gives 0, which means linear for a transition and the default kind for
// a type.
int keyPointInt(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)).toInt();
}

QString keyPointNumber(float v)
{
    // Six significant digits are kept: 1234.5678 is written as 1234.57.
    return QString::number(double(v), 'g', 6);
}

// The preset named by a stored reference, or null.
CFXLPreset *keyPointResolvePreset(const QString &reference, int format)
{
    if (reference.isEmpty())
        return nullptr;
    // Format 1 is split at '-' and starts with an index into the show's profile cache: "3-0-2-5"
    // means profile 3, mode 0, channel 2, preset 5. Any other format is split at '|' and starts
    // with the profile's UUID. Empty parts are kept so that the later fields do not move up; an
    // empty number then fails its check below.
    const QStringList parts = reference.split(format == 1 ? QLatin1Char('-') : QLatin1Char('|'), Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return nullptr;
    CFXLFixture *profile = nullptr;
    if (format == 1) {
        bool ok = false;
        const int index = parts.at(0).toInt(&ok);
        CShow *show = CShow::currentShow();
        if (ok && show)
            profile = show->getProfileCache().value(index, nullptr);
    } else {
        // The registry can hold objects of other types, so the cast turns a UUID that belongs to
        // something else into null.
        profile = dynamic_cast<CFXLFixture *>(QKvlUuidManager::findObject(parts.at(0)));
    }
    if (!profile)
        return nullptr;
    bool modeOk = false, channelOk = false, presetOk = false;
    const int mode = parts.at(1).toInt(&modeOk);
    const int channel = parts.at(2).toInt(&channelOk);
    const int preset = parts.at(3).toInt(&presetOk);
    // The mode is narrowed to qint8 below, where a number such as 200 would turn into a negative
    // one; hence the limit of 127.
    if (!modeOk || !channelOk || !presetOk || mode < 0 || mode > 127)
        return nullptr;
    CFXLMode *m = profile->getMode(qint8(mode));
    CFXLChannel *c = m ? m->getChannel(channel) : nullptr;
    return c ? c->getPreset(preset) : nullptr;
}

// "%1|%2|%3|%4": profile identity, mode, channel index, preset index.
QString keyPointPresetReference(CFXLPreset *preset)
{
    CFXLChannel *channel = preset->getChannel();
    CFXLMode *mode = channel ? channel->getMode() : nullptr;
    CFXLFixture *own = mode ? mode->getFixture() : nullptr;
    // A preset that is not attached up to a profile has no reference; writeXml then leaves the
    // reference out.
    if (!channel || !mode || !own)
        return QString();
    // The preset's own profile is chosen as soon as a fixture of the show uses it. Otherwise the
    // last fixture profile that counts as the same stands in, and without one the own profile is
    // used after all.
    CFXLFixture *chosen = nullptr;
    if (CShow *show = CShow::currentShow()) {
        for (CFixture *fixture : *show->getFixtures()) {
            CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
            if (!profile)
                continue;
            if (profile == own) {
                chosen = own;
                break;
            }
            if (profile->isSameProfile(own))
                chosen = profile;
        }
    }
    if (!chosen)
        chosen = own;
    // Only the UUID comes from the chosen profile. The three indexes are counted in the preset's
    // own profile, so they fit only while equal profiles list modes, channels and presets in the
    // same order.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(chosen->getUuid())
        .arg(int(mode->index))
        .arg(mode->channels.indexOf(channel))
        .arg(channel->getPresets().indexOf(preset));
}

} // namespace

CTimeLineKeyPoint::CTimeLineKeyPoint(float value, float position, int transition)
    : CTimeLineKeyValue(value)
    , m_position(position)
    , m_transition(transition)
{
}

CTimeLineKeyPoint::CTimeLineKeyPoint(CFXLPreset *preset, float value, float position, int transition)
    : CTimeLineKeyValue(value, preset)
    , m_position(position)
    , m_transition(transition)
{
    // Automatic is resolved only here; the other constructors and setTransition store the code as
    // given.
    if (m_transition == Automatic)
        m_transition = (!preset || preset->isVariable()) ? 0 : Hold;
}

CTimeLineKeyPoint::CTimeLineKeyPoint(const CTimeLineKeyValue &value, float position, int transition)
    : CTimeLineKeyValue(value)
    , m_position(position)
    , m_transition(transition)
{
}

int CTimeLineKeyPoint::sanitisedTransition(int transition)
{
    // A code without a shape of its own plays as linear (easedProgress) and
    // is written back as it was read.
    return transition;
}

bool CTimeLineKeyPoint::operator==(const CTimeLineKeyPoint &other) const
{
    // Positions are compared exactly, without a tolerance.
    return CTimeLineKeyValue::operator==(other) && m_position == other.m_position
           && m_transition == other.m_transition;
}

bool CTimeLineKeyPoint::readXml(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const float position = keyPointFloat(a, "KVLTLPOSITION");
    const int transition = keyPointInt(a, "KVLTLTRANSITION");
    const int kind = keyPointInt(a, "KVLTLTYPE");
    const bool msec = a.value(QLatin1String("MSEC")) == QLatin1String("TRUE");
    // Without the MSEC mark the stored position is in a unit of 40 ms: 25 becomes 1000. writeXml
    // always sets the mark, so a saved point is not scaled again on the next read.
    m_position = msec ? position : position * 40.0f;
    m_transition = sanitisedTransition(transition);

    switch (kind) {
    case Color:
        setColor(QKvlColor(a.value(QLatin1String("KVLTLCOLOR")).toString()));
        return true;
    case Point:
        setPoint(QPointF(keyPointFloat(a, "KVLTLX"), keyPointFloat(a, "KVLTLY")));
        return true;
    case PresetValue: {
        // Without a V attribute the reference is in format 1, the one split at '-'.
        const int format = a.hasAttribute(QLatin1String("V")) ? keyPointInt(a, "V") : 1;
        CFXLPreset *preset = keyPointResolvePreset(a.value(QLatin1String("KVLTLPRESET")).toString(), format);
        if (!a.hasAttribute(QLatin1String("KVLTLDATA")))
            return false;
        bool ok = false;
        const float v = a.value(QLatin1String("KVLTLDATA")).toFloat(&ok);
        // A negative number is refused here, while readOldXml takes it as a request for the
        // preset's default.
        if (!ok || !std::isfinite(v) || v < 0.0f)
            return false;
        setPresetValue(preset, v);
        return true;
    }
    default: {
        const QStringRef text = a.value(QLatin1String("KVLTLVALUE"));
        // The text is split at '|' and a part that is no finite number counts as 0, so the later
        // floats keep their places: "2|0.5||x" gives 2, 0.5, 0, 0. Empty text gives a single 0. At
        // most 1 + 10 * 4096 = 40961 floats are kept, which bounds the memory a file can claim.
        QVector<float> data;
        // A value carries at most a full colour list; the rest is dropped.
        const int most = 1 + 10 * MaxListEntries;
        int start = 0;
        while (data.size() < most) {
            const int bar = text.indexOf(QLatin1Char('|'), start);
            const QStringRef part = bar < 0 ? text.mid(start) : text.mid(start, bar - start);
            bool ok = false;
            float v = part.toFloat(&ok);
            data.append(ok && std::isfinite(v) ? v : 0.0f);
            if (bar < 0)
                break;
            start = bar + 1;
        }
        // The kind is stored as read, even one the enum does not know, so it can be written back
        // unchanged when there is more than one float.
        setRaw(data, kind);
        return true;
    }
    }
}

bool CTimeLineKeyPoint::readOldXml(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    m_position = keyPointFloat(a, "KVLTLPOSITION");
    m_transition = sanitisedTransition(keyPointInt(a, "KVLTLTRANSITION"));
    // These type numbers are not those of Kind: 2 is a point and 3 a preset value here, against 3
    // and 4 in readXml. The position above is taken without scaling.
    switch (keyPointInt(a, "KVLTLTYPE")) {
    case 1:
        setColor(QKvlColor(a.value(QLatin1String("KVLTLCOLOR")).toString()));
        return true;
    case 2:
        setPoint(QPointF(keyPointFloat(a, "KVLTLX"), keyPointFloat(a, "KVLTLY")));
        return true;
    case 3: {
        CFXLPreset *preset = keyPointResolvePreset(a.value(QLatin1String("KVLTLPRESET")).toString(), 1);
        if (!a.hasAttribute(QLatin1String("KVLTLDATA")))
            return false;
        float v = keyPointFloat(a, "KVLTLDATA");
        if (v < 0.0f) {
            // The preset's default as a fraction of its span; without a
            // preset (or with an empty span) the start of the span.
            v = 0.0f;
            if (preset && preset->dmxEnd > preset->dmxStart)
                v = float(int(preset->dmxDefault) - int(preset->dmxStart))
                    / float(int(preset->dmxEnd) - int(preset->dmxStart));
        }
        setPresetValue(preset, v);
        return true;
    }
    default:
        return false;
    }
}

bool CTimeLineKeyPoint::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLKEYPOINT"));
    writer.writeAttribute(QStringLiteral("MSEC"), QStringLiteral("TRUE"));
    writer.writeAttribute(QStringLiteral("KVLTLPOSITION"), keyPointNumber(m_position));
    writer.writeAttribute(QStringLiteral("KVLTLTRANSITION"), QString::number(m_transition));
    int kind = m_kind;
    // This test comes before the kind, so any value of one float is saved as a preset value. A
    // plain number 0.5 is written as KVLTLDATA 0.5000000000 with type 4 and is read back as a
    // preset value without a preset.
    if (m_data.size() == 1) {
        writer.writeAttribute(QStringLiteral("KVLTLDATA"), QString::number(double(m_data.first()), 'f', 10));
        if (m_preset) {
            const QString reference = keyPointPresetReference(m_preset);
            // V and the reference are written together or not at all, because the reader picks the
            // separator by V. Without them the number is still read, with a null preset.
            if (!reference.isEmpty()) {
                writer.writeAttribute(QStringLiteral("V"), QStringLiteral("2"));
                writer.writeAttribute(QStringLiteral("KVLTLPRESET"), reference);
            }
        }
        kind = PresetValue;
    } else if (m_kind == Color) {
        writer.writeAttribute(QStringLiteral("KVLTLCOLOR"), color().toString());
    } else if (m_kind == Point) {
        writer.writeAttribute(QStringLiteral("KVLTLX"), keyPointNumber(m_data.value(0)));
        writer.writeAttribute(QStringLiteral("KVLTLY"), keyPointNumber(m_data.value(1)));
    } else {
        QStringList parts;
        parts.reserve(m_data.size());
        for (float v : m_data)
            parts.append(keyPointNumber(v));
        // This is the form the default branch of readXml splits again; the count at the front of a
        // list is simply its first part.
        writer.writeAttribute(QStringLiteral("KVLTLVALUE"), parts.join(QLatin1Char('|')));
    }
    // The type is written last because the single-float branch may have replaced it.
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(kind));
    writer.writeEndElement();
    return true;
}
