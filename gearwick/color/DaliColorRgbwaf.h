/*
 * Holds a DALI colour as a map of channel records keyed by index, beside a separate QColor for the
 * RGB editors. The named accessors are thin wrappers: the red property ends in level(Red) or
 * setLevel(Red, ...), so the same few functions serve all six channels. The hue, saturation,
 * brightness and HTML getters are views computed from m_rgb on demand, with nothing cached. Every
 * property except channelCount notifies through colorChanged, so a single emission makes QML read
 * levels, flags and RGB views again. DaliColorSelectorMainBackend keeps one instance as a working
 * colour and sets its channel count from the target's capabilities.
 */
#pragma once

#include <QMap>

#include "DaliColor.h"

// Six channel levels (red, green, blue, white, amber, free colour), each of
// which may be ignored (sent as MASK), plus the RGB colour that the RGB
// editors work on.
class DaliColorRgbwaf : public DaliColor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int red READ getRed WRITE setRed NOTIFY colorChanged)
    Q_PROPERTY(int green READ getGreen WRITE setGreen NOTIFY colorChanged)
    Q_PROPERTY(int blue READ getBlue WRITE setBlue NOTIFY colorChanged)
    Q_PROPERTY(int white READ getWhite WRITE setWhite NOTIFY colorChanged)
    Q_PROPERTY(int amber READ getAmber WRITE setAmber NOTIFY colorChanged)
    Q_PROPERTY(int freeColor READ getFreeColor WRITE setFreeColor NOTIFY colorChanged)
    Q_PROPERTY(bool redIgnored READ isRedIgnored WRITE setRedIgnored NOTIFY colorChanged)
    Q_PROPERTY(bool greenIgnored READ isGreenIgnored WRITE setGreenIgnored NOTIFY colorChanged)
    Q_PROPERTY(bool blueIgnored READ isBlueIgnored WRITE setBlueIgnored NOTIFY colorChanged)
    Q_PROPERTY(bool whiteIgnored READ isWhiteIgnored WRITE setWhiteIgnored NOTIFY colorChanged)
    Q_PROPERTY(bool amberIgnored READ isAmberIgnored WRITE setAmberIgnored NOTIFY colorChanged)
    Q_PROPERTY(bool freeColorIgnored READ isFreeColorIgnored WRITE setFreeColorIgnored NOTIFY colorChanged)
    Q_PROPERTY(int channelCount READ getChannelCount NOTIFY channelCountChanged)
    Q_PROPERTY(QColor rgbQColor READ getRgbQColor WRITE setRgbQColor NOTIFY colorChanged)
    Q_PROPERTY(int rgbHue READ getRgbHue WRITE setRgbHue NOTIFY colorChanged)
    Q_PROPERTY(int rgbHsvSaturation READ getRgbHsvSaturation WRITE setRgbHsvSaturation NOTIFY colorChanged)
    Q_PROPERTY(int rgbHsvBrightness READ getRgbHsvBrightness WRITE setRgbHsvBrightness NOTIFY colorChanged)
    Q_PROPERTY(int rgbHslSaturation READ getRgbHslSaturation WRITE setRgbHslSaturation NOTIFY colorChanged)
    Q_PROPERTY(int rgbHslLightness READ getRgbHslLightness WRITE setRgbHslLightness NOTIFY colorChanged)
    Q_PROPERTY(QString rgbHtmlCode READ getRgbHtmlCode WRITE setRgbHtmlCode NOTIFY colorChanged)

public:
    // The values are the keys of m_channels and also an order: a loop from 0 up to the channel
    // count takes the channels in this sequence, so a count of 3 means red, green and blue.
    // Renumbering would change which channels a smaller count covers.
    enum ChannelIndex { Red = 0, Green = 1, Blue = 2, White = 3, Amber = 4, FreeColor = 5 };
    static constexpr int ChannelTotal = 6;
    // Levels are bytes; 255 is the MASK level of a sent channel, so a level
    // takes part in render and text limited to 254.
    static constexpr int LevelMax = 255;
    // The highest level a channel applies on the gear.
    static constexpr int LevelApplied = 254;

    // A new record is level 0, taking part and present. Ignored and present are independent flags,
    // so a channel can keep its level while either of them is changed.
    struct Channel
    {
        int index = 0;
        int level = 0;
        bool ignored = false;
        bool present = true;
    };

    DaliColorRgbwaf();

    DaliColorModes getColorMode() const override;
    bool isRenderAvailable() const override;
    void updateRender() override;
    void updateTextualValue() override;
    bool isEqual(const DaliColor *other) const override;
    // The covariant return type spares callers that hold this class a cast; cloneNewColor() holds
    // a plain DaliColor and gets the type back with qobject_cast.
    DaliColorRgbwaf *clone() const override;
    void copyValues(const DaliColor *other) override;

    // QMap::value() returns a default record for an unknown index without inserting one. Such an
    // index therefore reads as level 0, not ignored and present, and the record's own index field
    // says 0, whatever was asked for.
    Channel channel(int index) const { return m_channels.value(index); }
    int level(int index) const { return m_channels.value(index).level; }
    bool isIgnored(int index) const { return m_channels.value(index).ignored; }
    bool isPresent(int index) const { return m_channels.value(index).present; }
    void setLevel(int index, int level);
    void setIgnored(int index, bool ignored);

    int getRed() const { return level(Red); }
    int getGreen() const { return level(Green); }
    int getBlue() const { return level(Blue); }
    int getWhite() const { return level(White); }
    int getAmber() const { return level(Amber); }
    int getFreeColor() const { return level(FreeColor); }
    void setRed(int level) { setLevel(Red, level); }
    void setGreen(int level) { setLevel(Green, level); }
    void setBlue(int level) { setLevel(Blue, level); }
    void setWhite(int level) { setLevel(White, level); }
    void setAmber(int level) { setLevel(Amber, level); }
    void setFreeColor(int level) { setLevel(FreeColor, level); }

    bool isRedIgnored() const { return isIgnored(Red); }
    bool isGreenIgnored() const { return isIgnored(Green); }
    bool isBlueIgnored() const { return isIgnored(Blue); }
    bool isWhiteIgnored() const { return isIgnored(White); }
    bool isAmberIgnored() const { return isIgnored(Amber); }
    bool isFreeColorIgnored() const { return isIgnored(FreeColor); }
    void setRedIgnored(bool ignored) { setIgnored(Red, ignored); }
    void setGreenIgnored(bool ignored) { setIgnored(Green, ignored); }
    void setBlueIgnored(bool ignored) { setIgnored(Blue, ignored); }
    void setWhiteIgnored(bool ignored) { setIgnored(White, ignored); }
    void setAmberIgnored(bool ignored) { setIgnored(Amber, ignored); }
    void setFreeColorIgnored(bool ignored) { setIgnored(FreeColor, ignored); }

    int getChannelCount() const { return m_channelCount; }
    // The selector passes the target's channel count here, which is 0 when the target has no
    // RGBWAF channels. It does so again after each colour it copies in, so repeated calls with the
    // same count are normal.
    void setChannelCount(int count);

    QColor getRgbQColor() const { return m_rgb; }
    // QColor gives -1 as the hue of a colour without one (black, white, greys), so the initial
    // black reads as -1 and not as 0, which is red.
    int getRgbHue() const { return m_rgb.hsvHue(); }
    int getRgbHsvSaturation() const { return m_rgb.hsvSaturation(); }
    int getRgbHsvBrightness() const { return m_rgb.value(); }
    int getRgbHslSaturation() const { return m_rgb.hslSaturation(); }
    int getRgbHslLightness() const { return m_rgb.lightness(); }
    // QColor::name() gives #rrggbb without alpha; QColor(255, 128, 0) becomes #FF8000.
    QString getRgbHtmlCode() const { return m_rgb.name().toUpper(); }

    Q_INVOKABLE void setRgbQColor(const QColor &aColor);
    // These take a component of the RGB colour; setRed() and its siblings go to the channel levels
    // through setLevel() instead.
    Q_INVOKABLE void setRgbRed(int aRed);
    Q_INVOKABLE void setRgbGreen(int aGreen);
    Q_INVOKABLE void setRgbBlue(int aBlue);
    void setRgbHue(int hue);
    void setRgbHsvSaturation(int saturation);
    void setRgbHsvBrightness(int brightness);
    void setRgbHslSaturation(int saturation);
    void setRgbHslLightness(int lightness);
    void setRgbHtmlCode(const QString &code);

signals:
    void channelCountChanged();

private:
    void refresh();
    void applyRgb(const QColor &rgb);

    QMap<int, Channel> m_channels;
    // The RGB getters read this value and not the red, green and blue records in m_channels.
    QColor m_rgb = QColor(0, 0, 0);
    int m_channelCount = ChannelTotal;
};
