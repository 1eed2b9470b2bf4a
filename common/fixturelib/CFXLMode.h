#pragma once

#include <QList>

class CFXLBeam;
class CFXLChannel;
class CFXLFixture;
class QXmlStreamReader;
class QXmlStreamWriter;

// One DMX personality of a profile: the ordered channels the fixture occupies.
// Owns its channels; the per-mode beam list only refers to the profile's beams.
class CFXLMode
{
public:
    CFXLMode();
    // Copies the channels through the builder and takes the source's owner
    // and index.
    explicit CFXLMode(const CFXLMode *source);
    virtual ~CFXLMode();

    void appendChannel(CFXLChannel *channel);
    void insertChannel(int position, CFXLChannel *channel);
    CFXLChannel *getChannel(int position) const
    {
        return position >= 0 && position < channels.size() ? channels.at(position) : nullptr;
    }
    int getNumberOfChannels() const { return channels.size(); }
    QList<CFXLBeam *> &getBeams() { return beams; }
    const QList<CFXLBeam *> &getBeams() const { return beams; }
    void setFixture(CFXLFixture *owner) { fixture = owner; }
    CFXLFixture *getFixture() const { return fixture; }

    // Reads the "FXLMODE" element the reader stands on; false when the
    // channel count differs from "FXLNBCHANNEL" or the reader failed.
    bool read(QXmlStreamReader &xml, bool quickLoad);
    void write(QXmlStreamWriter &xml) const;

    QList<CFXLChannel *> channels;
    QList<CFXLBeam *> beams;
    qint8 index;
    CFXLFixture *fixture;

private:
    CFXLMode(const CFXLMode &) = delete;
    CFXLMode &operator=(const CFXLMode &) = delete;
    void inheritFinePresets(QXmlStreamReader &xml);
};
