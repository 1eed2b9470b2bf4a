/*
 * Keeps recorded DMX frames as one 512-byte buffer per universe and moves them between full frame
 * lists, single channels and the XML element. m_config and m_buffers run in parallel: setConfig()
 * sizes both, and with an empty config a buffer's position is its universe. Callers of the channel
 * methods count universes and channels from 1, while the config counts from 0; bufferIndexOf()
 * does the conversion. After read() the two lists can differ in length, which is why lookups check
 * both.
 */
#include "CStepRecorded.h"

#include "CFixtureAddr.h"
#include "CShow.h"
#include "DmxFrameList.h"

#include <QDataStream>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Narrows to int without wrapping. A value out of range ends just outside the limits (-1 or
// LongestMsecs + 1), so normalise() can still tell that it needs clamping: 5000000 becomes 3599961
// here and 3599960 there.
KVLTime stepRecordedMsecs(qint64 msecs)
{
    return KVLTime(0, 0, int(qBound<qint64>(-1, msecs, CStepRecorded::LongestMsecs + 1)));
}

} // namespace

CStepRecorded::CStepRecorded()
    : CStep(nullptr)
    , m_buffers(CShow::maxUniverse, QByteArray(ChannelCount, '\0'))
{
}

CStepRecorded::CStepRecorded(const QList<int> &universes)
    : CStepRecorded()
{
    setConfig(universes);
}

CStepRecorded::CStepRecorded(const CStepRecorded &other)
    : CStep(other)
{
    setConfig(other.config());
    for (int i = 0; i < m_buffers.size() && i < other.m_buffers.size(); ++i)
        m_buffers[i] = other.m_buffers.at(i);
    fadeTime = other.fadeTime;
    waitTime = other.waitTime;
    normalise();
}

CStepRecorded::~CStepRecorded() = default;

KVLTime CStepRecorded::getDuration() const
{
    return getFadeTime() + getWaitTime();
}

void CStepRecorded::normalise()
{
    const KVLTime zero;
    const KVLTime longest(0, 0, LongestMsecs);
    for (KVLTime *time : {&fadeTime, &waitTime}) {
        if (*time < zero)
            *time = zero;
        else if (*time > longest)
            *time = longest;
    }
    // Tested after the clamping, so a negative time cannot cancel a positive one in the sum.
    // KVLTime(1) is one tick, not one millisecond.
    if (fadeTime.totalMsecs() + waitTime.totalMsecs() < 1)
        waitTime = KVLTime(1);
}

// Duplicates keep a buffer each, and 256 becomes 0 by the mask. An empty list leaves no buffers
// until setFrame() creates them.
void CStepRecorded::setConfig(const QList<int> &universes)
{
    m_config.clear();
    m_config.reserve(universes.size());
    for (int universe : universes)
        m_config.append(quint8(universe & 0xff));
    m_buffers = QVector<QByteArray>(m_config.size(), QByteArray(ChannelCount, '\0'));
}

QList<int> CStepRecorded::config() const
{
    QList<int> universes;
    universes.reserve(m_config.size());
    for (quint8 universe : m_config)
        universes.append(universe);
    return universes;
}

void CStepRecorded::setFrame(const DmxFrameList &frames)
{
    // Without a config every universe of the list is recorded, so the number of buffers follows
    // the list.
    if (m_config.isEmpty()) {
        m_buffers.resize(frames.count());
        for (int i = 0; i < frames.count(); ++i) {
            QByteArray buffer(ChannelCount, '\0');
            frames.copyRawData(i, buffer.data(), ChannelCount);
            m_buffers[i] = buffer;
        }
        return;
    }
    for (int i = 0; i < m_config.size() && i < m_buffers.size(); ++i) {
        const int universe = m_config.at(i);
        if (universe < frames.count())
            frames.copyRawData(universe, m_buffers[i].data(), ChannelCount);
    }
}

DmxFrameList CStepRecorded::frame() const
{
    DmxFrameList frames;
    for (int i = 0; i < m_buffers.size(); ++i) {
        // A buffer beyond the end of a non-empty config has no universe and gets -1, which leaves
        // it out of the result.
        const int universe = m_config.isEmpty() ? i : (i < m_config.size() ? int(m_config.at(i)) : -1);
        if (universe >= 0 && universe < frames.count())
            frames.setRawData(universe, m_buffers.at(i).constData(), m_buffers.at(i).size());
    }
    return frames;
}

int CStepRecorded::bufferIndexOf(int universe) const
{
    const int index = universe - 1;
    if (index < 0)
        return -1;
    if (m_config.isEmpty())
        return index < m_buffers.size() ? index : -1;
    // Without this test the cast below would wrap: universe 257 gives index 256, which would be
    // found as universe 0.
    if (index > 0xff)
        return -1;
    const int position = m_config.indexOf(quint8(index));
    // The config may name more universes than there are buffers when the stored data held fewer,
    // so the position is checked as well.
    return position >= 0 && position < m_buffers.size() ? position : -1;
}

quint8 CStepRecorded::channelValue(int universe, int channel) const
{
    const int index = bufferIndexOf(universe);
    if (index < 0 || channel < 1 || channel > m_buffers.at(index).size())
        return 0;
    return quint8(m_buffers.at(index).at(channel - 1));
}

quint8 CStepRecorded::channelValue(const CFixtureAddr &address) const
{
    return channelValue(address.getUniverse(), address.getAddress());
}

void CStepRecorded::setChannelValue(int universe, int channel, quint8 value)
{
    const int index = bufferIndexOf(universe);
    if (index < 0 || channel < 1 || channel > m_buffers.at(index).size())
        return;
    m_buffers[index][channel - 1] = char(value);
}

bool CStepRecorded::write(QXmlStreamWriter *writer) const
{
    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        // One count byte: at most 255 buffers are stored, and the count says so.
        const int count = qMin(m_buffers.size(), 0xff);
        // The count comes first, so two buffers give 1 + 2 * 512 = 1025 bytes before Base64. A
        // buffer shorter than 512 bytes is filled up with zeros, as read() relies on a fixed
        // buffer length.
        stream << quint8(count);
        for (int i = 0; i < count; ++i) {
            const QByteArray &buffer = m_buffers.at(i);
            for (int c = 0; c < ChannelCount; ++c)
                stream << quint8(quint8(c < buffer.size() ? buffer.at(c) : 0) ^ DmxFrameList::StreamMask);
        }
    }
    QStringList configText;
    for (quint8 universe : m_config)
        configText.append(QString::number(universe));

    writer->writeStartElement(QStringLiteral("STEP"));
    writer->writeAttribute(QStringLiteral("WAITTIME"), QString::number(getWaitTime().totalMsecs()));
    writer->writeAttribute(QStringLiteral("FADETIME"), QString::number(getFadeTime().totalMsecs()));
    writer->writeAttribute(QStringLiteral("KVLTLCONFIG"), configText.join(QLatin1Char('.')));
    writer->writeAttribute(QStringLiteral("VERSION"), QStringLiteral("2"));
    writer->writeAttribute(QStringLiteral("DATA"), QString::fromLatin1(payload.toBase64()));
    writer->writeEndElement();
    return !writer->hasError();
}

bool CStepRecorded::read(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    const int version = attributes.value(QLatin1String("VERSION")).toInt();
    if (version <= 2) {
        // A missing VERSION reads as 0 and so counts as ticks: 25 ticks of 40 ms become 1000 ms.
        // For versions above 2 the times stay as they were.
        const qint64 factor = version < 2 ? KVLTime::TickMsecs : 1;
        const auto timeOf = [&](const char *name) {
            return stepRecordedMsecs(attributes.value(QLatin1String(name)).toLongLong() * factor);
        };
        setFadeTime(timeOf("FADETIME"));
        setWaitTime(timeOf("WAITTIME"));
    }

    m_config.clear();
    if (attributes.hasAttribute(QLatin1String("KVLTLCONFIG"))) {
        const QString text = attributes.value(QLatin1String("KVLTLCONFIG")).toString();
        if (!text.isEmpty()) {
            const QStringList parts = text.split(QLatin1Char('.'));
            // "0.2.5" gives the universes 0, 2 and 5; a part that is no number becomes 0, which
            // keeps the later parts in step with their buffers.
            for (const QString &part : parts)
                m_config.append(quint8(part.toUInt() & 0xff));
        }
    }

    // One count byte bounds the payload: at most 255 buffers of 512 bytes.
    const QByteArray payload = QByteArray::fromBase64(attributes.value(QLatin1String("DATA")).toLatin1());
    m_buffers.clear();
    if (!payload.isEmpty()) {
        const int count = quint8(payload.at(0));
        m_buffers.reserve(count);
        for (int i = 0; i < count; ++i) {
            QByteArray buffer(ChannelCount, '\0');
            // The count byte shifts everything by one: buffer 0 starts at 1, buffer 1 at 513.
            const int offset = 1 + i * ChannelCount;
            // A short payload leaves the channels it lacks at 0.
            for (int c = 0; c < ChannelCount && offset + c < payload.size(); ++c)
                buffer[c] = char(quint8(payload.at(offset + c)) ^ DmxFrameList::StreamMask);
            m_buffers.append(buffer);
        }
    }

    // Everything needed was in the attributes. On an end tag already, skipping would run on into
    // the parent element.
    if (!reader->isEndElement())
        reader->skipCurrentElement();
    return !reader->hasError();
}
