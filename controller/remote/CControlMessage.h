#pragma once

#include <QMetaType>
#include <QString>

// One command of an outside control source: a key of the computer keyboard,
// a MIDI message, a command of the remote app or a port input value of a
// stand-alone device. Learned, stored and compared by its key (group in the
// high byte, value below), and passed through queued signals.
class CControlMessage
{
public:
    enum Kind {
        KindNone = 0,
        KindKeyboard = 1,
        KindMidi = 2,
        KindRemote = 3,
        KindPort = 4
    };

    // Also registers the meta-type "CControlMessage".
    CControlMessage();
    CControlMessage(const CControlMessage &other) = default;
    CControlMessage &operator=(const CControlMessage &other) = default;

    // Copies value, amount, kind and group; the fifth field stays.
    void assign(const CControlMessage &other);

    // A key of the keyboard by its key code.
    void setKeyboard(int keyCode);
    // The first character of the text with a keyboard number; an empty text
    // leaves the message unchanged.
    void setKeyboard(const QString &text, int number);
    // A MIDI message from its status byte and two data bytes; the second data
    // byte (0-127) becomes an amount of 0-255.
    void setMidi(int status, int data1, int data2);
    // A packed MIDI message: status in bits 16-23, data bytes below.
    void setMidi(quint32 message);
    // A remote-app command from its packed key (group in the high 8 bits).
    void setRemote(quint32 key);
    void setRemote(int group, int value, int amount);
    // A port input value of a stand-alone device.
    void setPort(int value);

    int getValue() const { return m_value; }
    int getAmount() const { return m_amount; }
    int getKind() const { return m_kind; }
    int getGroup() const { return m_group; }
    int getFifthField() const { return m_fifth; }
    void setFifthField(int value) { m_fifth = value; }

    // group * 2^24 + value, in 32-bit arithmetic.
    int key() const;
    bool isNull() const { return key() == 0; }
    // Clears value, amount, kind and group; the fifth field stays.
    void clear();

    // Same group and same key; kind and amount do not take part.
    bool operator==(const CControlMessage &other) const;
    bool operator!=(const CControlMessage &other) const { return !(*this == other); }

    // The character of a keyboard message; empty for the other kinds.
    QString text() const;

private:
    int m_value;
    int m_amount;
    int m_kind;
    int m_group;
    int m_fifth;
};

Q_DECLARE_METATYPE(CControlMessage)
