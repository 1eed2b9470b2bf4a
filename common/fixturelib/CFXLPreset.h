#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class CFXLChannel;
class QXmlStreamReader;
class QXmlStreamWriter;

// One named span of DMX values of a profile channel and what the fixture does
// there (a colour or gobo slot, a shutter state, a strobe, a dimmer level...).
// Presets belong to the DMX range lists of their channel, which deletes them.
class CFXLPreset
{
public:
    CFXLPreset();
    // Copies every field, the channel and target pointers included; the
    // copier then sets the new channel.
    explicit CFXLPreset(const CFXLPreset *source);
    virtual ~CFXLPreset();

    // Hooks for subclasses of other programs; they do nothing here.
    virtual void readExtra(QXmlStreamReader &xml);
    virtual void writeExtra(QXmlStreamWriter &xml);

    // Reads the "FXLPRESET" element the reader stands on; false for a
    // generated type, which is never read from a file.
    bool read(QXmlStreamReader &xml);
    // Writes the "FXLPRESET" element; false when the writer failed.
    bool write(QXmlStreamWriter &xml);

    // Whether a position inside the DMX span is a parameter of the preset.
    bool isVariable() const;
    bool isColorMixPreset() const;
    bool isPanTiltPreset() const;
    bool isDimmerPreset() const;

    quint8 getDmxDefault() const { return dmxDefault; }
    quint8 getLevelMax() const { return levelMax; }
    CFXLChannel *getChannel() const { return channel; }

    // Button picture: a painted swatch for colour slots, else an icon from the
    // built-in set or from the files beside the library. Cached for the process.
    const QImage &getIcon(int size);
    // Slot icon of a gobo or prism slot from its ".vscag" file, at icon size.
    const QImage &getVscagIcon();

    // The generated presets of colour-mixing, pan and tilt channels.
    static CFXLPreset *createColorPreset(const QString &name, const QColor &color, const QColor &color2);
    static CFXLPreset *createPanPreset();
    static CFXLPreset *createTiltPreset();

    // Types the channels generate themselves and that files never carry
    // (63 to 83 except 68, 75, 76 and 77).
    static bool isGeneratedType(int presetType);

    // The index written as "FXLPRESETTARGET": the resolved target channel's,
    // else the stored index when it still names a channel of the preset's mode.
    int targetIndexToWrite() const;

    int type;
    QString name;
    QString icon;
    int index;
    quint8 dmxStart;
    quint8 dmxEnd;
    quint8 dmxDefault;
    bool isDefault;
    bool showDimmer;
    QColor color;
    QColor color2;
    QColor color3;
    QColor color4;
    int targetIndex;
    int paramMin;
    int paramMax;
    quint8 levelMin;
    quint8 levelMax;
    bool effectType;
    bool random;
    bool priority;
    int prismType;
    bool rotary;
    bool shake;
    bool selfRotary;
    bool indexed;
    bool bounce;
    CFXLChannel *target;
    CFXLChannel *channel;
    QString id;

private:
    CFXLPreset &operator=(const CFXLPreset &) = delete;
    void readEffectSet(QXmlStreamReader &xml);
    void writeEffectSet(QXmlStreamWriter &xml);
    QString swatchKey() const;
    QImage paintSwatch() const;
};
