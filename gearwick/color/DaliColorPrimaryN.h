/*
 * Declares a colour made of primary levels, reachable by index or through six numbered properties.
 * The numbered accessors all lead to getChannel() and setChannel(), so the same checks hold on
 * every path. The levels share colorChanged(), while the channel count has its own signal.
 */
#pragma once

#include <QList>

#include "DaliColor.h"

// Levels of up to six primaries; channels at or beyond the channel count
// stay at 0.
class DaliColorPrimaryN : public DaliColor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int channel0 READ channel0 WRITE setChannel0 NOTIFY colorChanged)
    Q_PROPERTY(int channel1 READ channel1 WRITE setChannel1 NOTIFY colorChanged)
    Q_PROPERTY(int channel2 READ channel2 WRITE setChannel2 NOTIFY colorChanged)
    Q_PROPERTY(int channel3 READ channel3 WRITE setChannel3 NOTIFY colorChanged)
    Q_PROPERTY(int channel4 READ channel4 WRITE setChannel4 NOTIFY colorChanged)
    Q_PROPERTY(int channel5 READ channel5 WRITE setChannel5 NOTIFY colorChanged)
    Q_PROPERTY(int channelCount READ getChannelCount NOTIFY channelCountChanged)

public:
    // Size of the level list and upper limit of the channel count; the numbered properties below
    // match it by hand.
    static constexpr int ChannelTotal = 6;
    // A primary level is a 16-bit DALI value.
    static constexpr int LevelMax = 65535;

    DaliColorPrimaryN();

    DaliColorModes getColorMode() const override;
    void updateTextualValue() override;
    bool isEqual(const DaliColor *other) const override;
    DaliColorPrimaryN *clone() const override;
    void copyValues(const DaliColor *other) override;

    // Answers -1 for an index outside 0 to 5.
    Q_INVOKABLE int getChannel(int aChannel) const;
    // Silently ignores a bad index, a level outside the range, and a non-zero level at or beyond
    // the count.
    Q_INVOKABLE void setChannel(int aChannel, int aValue);
    // Lowering the count sets the dropped levels to 0; raising it again does not bring them back.
    Q_INVOKABLE void setChannelCount(int aCount);
    int getChannelCount() const { return m_channelCount; }

    int channel0() const { return getChannel(0); }
    int channel1() const { return getChannel(1); }
    int channel2() const { return getChannel(2); }
    int channel3() const { return getChannel(3); }
    int channel4() const { return getChannel(4); }
    int channel5() const { return getChannel(5); }
    void setChannel0(int value) { setChannel(0, value); }
    void setChannel1(int value) { setChannel(1, value); }
    void setChannel2(int value) { setChannel(2, value); }
    void setChannel3(int value) { setChannel(3, value); }
    void setChannel4(int value) { setChannel(4, value); }
    void setChannel5(int value) { setChannel(5, value); }

signals:
    void channelCountChanged();

private:
    // Always six entries, whatever the count, so an index below ChannelTotal can be read directly.
    // The round brackets matter: braces would make a list of the two numbers 6 and 0.
    QList<int> m_levels = QList<int>(ChannelTotal, 0);
    int m_channelCount = ChannelTotal;
};
