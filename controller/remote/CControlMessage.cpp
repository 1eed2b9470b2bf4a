#include "CControlMessage.h"

namespace {

// MIDI data bytes run 0-127; amounts run 0-255 (127 gives 255).
constexpr double MidiToAmount = 2.008;

int registerMetaType()
{
    static const int id = qRegisterMetaType<CControlMessage>("CControlMessage");
    return id;
}

} // namespace

CControlMessage::CControlMessage()
    : m_value(0)
    , m_amount(0)
    , m_kind(KindNone)
    , m_group(0)
    , m_fifth(1)
{
    registerMetaType();
}

void CControlMessage::assign(const CControlMessage &other)
{
    m_value = other.m_value;
    m_amount = other.m_amount;
    m_kind = other.m_kind;
    m_group = other.m_group;
}

void CControlMessage::setKeyboard(int keyCode)
{
    m_value = keyCode;
    m_amount = 0;
    m_kind = KindKeyboard;
    m_group = 0;
}

void CControlMessage::setKeyboard(const QString &text, int number)
{
    if (text.isEmpty())
        return;
    m_value = text.at(0).unicode();
    m_amount = number;
    m_kind = KindKeyboard;
    m_group = 0;
}

void CControlMessage::setMidi(int status, int data1, int data2)
{
    m_value = int(quint32(status) * 65536u + quint32(data1) * 256u);
    m_amount = static_cast<int>(data2 * MidiToAmount);
    m_kind = KindMidi;
    m_group = 0;
}

void CControlMessage::setMidi(quint32 message)
{
    m_value = int(message & ~quint32(0xFF));
    m_amount = static_cast<int>((message & 0xFFu) * MidiToAmount);
    m_kind = KindMidi;
    m_group = 0;
}

void CControlMessage::setRemote(quint32 key)
{
    m_value = int(key & 0x00FFFFFFu);
    m_group = int(key >> 24);
    m_amount = 0;
    m_kind = KindRemote;
}

void CControlMessage::setRemote(int group, int value, int amount)
{
    m_group = group;
    m_value = value;
    m_amount = amount;
    m_kind = KindRemote;
}

void CControlMessage::setPort(int value)
{
    m_value = value;
    m_amount = 0;
    m_kind = KindPort;
    m_group = 0;
}

int CControlMessage::key() const
{
    return int(quint32(m_group) * 0x01000000u + quint32(m_value));
}

void CControlMessage::clear()
{
    m_value = 0;
    m_amount = 0;
    m_kind = KindNone;
    m_group = 0;
}

bool CControlMessage::operator==(const CControlMessage &other) const
{
    return m_group == other.m_group && key() == other.key();
}

QString CControlMessage::text() const
{
    if (m_kind != KindKeyboard)
        return QString();
    return QString(QChar(ushort(m_value)));
}
