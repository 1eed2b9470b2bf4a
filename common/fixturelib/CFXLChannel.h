#pragma once

#include "CFXLPresetArray.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVector>

class CFXLChannelPicture;
class CFXLMode;
class CFXLPreset;
class QXmlStreamReader;
class QXmlStreamWriter;

// One DMX channel of a profile mode: its type, 16-bit pairing, colour range,
// the beams it drives and its presets grouped by DMX range.
class CFXLChannel
{
public:
    // Which DMX range of presets applies for a value of the second preset channel.
    struct RangeRecord
    {
        quint8 index = 0;
        quint8 low = 0;
        quint8 high = 0;
    };

    CFXLChannel();
    // Deep copy of the presets; icon, picture and default preset are not copied.
    explicit CFXLChannel(const CFXLChannel *source);
    virtual ~CFXLChannel();

    bool isMsb() const { return msb; }
    bool isLsb() const { return lsb; }
    bool is16Bit() const { return msb || lsb; }
    int getPartnerIndex() const { return partnerIndex; }
    CFXLMode *getMode() const { return mode; }
    void setMode(CFXLMode *owner) { mode = owner; }

    int getNumberOfBeamIndexes() const { return beamIndexes.size(); }
    int getNumberOfRanges() const { return presets.size(); }
    int getNumberOfPresetsInRange(int range) const;
    int getNumberOfPresets() const;
    // Preset at a flat position over all DMX ranges laid end to end; null beyond.
    CFXLPreset *getPreset(int position) const;
    CFXLPreset *getPresetInRange(int range, int position) const;
    // One range's presets, or all of them for a negative range.
    QList<CFXLPreset *> getPresets(int range = -1) const;
    int getRangeOfPreset(const CFXLPreset *preset) const;
    CFXLPreset *getPresetForValue(int value) const;
    CFXLPreset *getPresetForValues(int value, int secondValue) const;
    bool drivesSeveralBeams() const;

    static bool isFadingType(int channelType);
    // Channel types 25 to 31 and 43 to 53.
    static bool isColorMixingType(int channelType);

    // Reads the "FXLCHANNEL" element the reader stands on; false when a
    // preset list's count did not match.
    bool read(QXmlStreamReader &xml);
    void write(QXmlStreamWriter &xml) const;

    // Gives a channel left without presets its standard preset (colour-mixing,
    // pan, tilt or the full-range one) and names pan and tilt channels.
    void makeGeneratedPresets();
    // Appends a DMX range (the channel takes ownership of the presets).
    void appendRange(const QList<CFXLPreset *> &range);

    int type;
    QString name;
    int index;
    int typeIndex;
    bool msb;
    bool lsb;
    bool hasSecondPresetChannel;
    bool isSecondPresetChannel;
    int partnerIndex;
    int secondPresetIndex;
    int rangeCount;
    QColor minColor;
    QColor maxColor;
    QVector<int> beamIndexes;
    QList<RangeRecord> ranges;
    CFXLChannel *partner;
    CFXLChannel *secondPresetPartner;
    QString icon;
    CFXLPresetArray presets;
    CFXLChannelPicture *picture;
    CFXLMode *mode;
    CFXLPreset *defaultPreset;

private:
    CFXLChannel(const CFXLChannel &) = delete;
    CFXLChannel &operator=(const CFXLChannel &) = delete;
    void readRanges(QXmlStreamReader &xml);
    void readBeamIndexes(QXmlStreamReader &xml);
    bool readPresetList(QXmlStreamReader &xml);
    void readColorRange(QXmlStreamReader &xml);
    void updateDefaultPreset();
    bool isGeneratedFullRange(const CFXLPreset *preset) const;
};
