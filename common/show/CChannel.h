#pragma once

#include <QByteArray>
#include <QString>

class CFixture;
class QXmlStreamReader;

// A patched channel of a fixture, one per channel of the profile's current
// mode, owned by the fixture. Carries the per-channel output flags that the
// engine and the stand-alone show writer read.
class CChannel
{
public:
    CChannel();
    CChannel(const CChannel &other) = default;
    CChannel &operator=(const CChannel &other) = default;
    virtual ~CChannel();

    // Hooks for the programs' own channel kinds; nothing here.
    virtual void onValueChanged() {}
    virtual void onFlagsChanged() {}

    quint8 getValue() const { return value; }
    void setValue(quint8 v) { value = v; }
    int getOutMode() const { return outMode; }
    void setOutMode(int mode) { outMode = mode; }

    bool isFade() const { return fade; }
    bool isDimmer() const { return dimmer; }
    void setFade(bool on) { fade = on; }
    void setDimmer(bool on) { dimmer = on; }

    // 0x80 for fade plus 0x40 for dimmer; setFlags ignores the other bits.
    quint8 getFlags() const;
    void setFlags(quint8 flags);

    CFixture *getFixture() const { return fixture; }
    void setFixture(CFixture *owner) { fixture = owner; }
    // Position in the owning fixture's channel list, -1 without a fixture.
    int getIndex() const;

    // Older projects carry "CHANNEL" elements; nothing in them is used.
    bool read(QXmlStreamReader *reader);

    // The byte-list form of the fixture element's "FLAG" and "OUTMODE":
    // a zlib stream written with sync flushes and never finished, as
    // lower-case hex text. Empty bytes give empty text.
    static QString packBytes(const QByteArray &bytes);
    // The reverse; at most maxBytes are inflated. Malformed text gives the
    // bytes inflated before the fault (possibly none).
    static QByteArray unpackBytes(const QString &text, int maxBytes = 32768);

private:
    quint8 value;
    int outMode;
    bool fade;
    bool dimmer;
    CFixture *fixture;
};
