/*
 * Keeps six channels, each with a level, an ignored flag and a presence flag, beside an RGB colour
 * that mirrors the first three. Edits of a single channel go through setLevel() or setIgnored(),
 * and edits in colour terms (RGB, HSV, HSL or a text code) all end in applyRgb(). Both ways finish
 * in refresh(), which rebuilds render and text before it signals. The render mixes white and amber
 * into the screen colour, and the text is either a colour code or a list of levels.
 */
#include "DaliColorRgbwaf.h"

#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <utility>

DaliColorRgbwaf::DaliColorRgbwaf()
    : DaliColor(nullptr)
{
    // All six entries exist from here on, so contains() serves as the index check elsewhere and
    // looking up a valid index never adds one.
    for (int i = 0; i < ChannelTotal; ++i) {
        Channel channel;
        channel.index = i;
        m_channels.insert(i, channel);
    }
    updateRender();
    updateTextualValue();
}

DaliColor::DaliColorModes DaliColorRgbwaf::getColorMode() const
{
    return CM_RGBWAF;
}

bool DaliColorRgbwaf::isRenderAvailable() const
{
    return true;
}

// The signal comes last, so that listeners reading render or text get the new values.
void DaliColorRgbwaf::refresh()
{
    updateRender();
    updateTextualValue();
    emit colorChanged();
}

void DaliColorRgbwaf::setLevel(int index, int level)
{
    if (!m_channels.contains(index) || level < 0 || level > LevelMax)
        return;
    // A reference, so the change below lands in the stored channel.
    Channel &channel = m_channels[index];
    if (channel.level == level)
        return;
    channel.level = level;
    // Only the first three channels feed the mirrored colour. Setting it this way also puts it in
    // RGB form, which drops any hue kept from an earlier HSV edit.
    if (index <= Blue)
        m_rgb.setRgb(m_channels.value(Red).level, m_channels.value(Green).level, m_channels.value(Blue).level, 255);
    refresh();
}

// The level is kept while a channel is ignored and counts again once the flag is cleared.
void DaliColorRgbwaf::setIgnored(int index, bool ignored)
{
    if (!m_channels.contains(index))
        return;
    Channel &channel = m_channels[index];
    if (channel.ignored == ignored)
        return;
    channel.ignored = ignored;
    refresh();
}

void DaliColorRgbwaf::setChannelCount(int count)
{
    if (count == m_channelCount || count < 0 || count > ChannelTotal)
        return;
    m_channelCount = count;
    // A count of 4 leaves indices 0 to 3 present. Levels beyond it are kept, not cleared.
    for (auto it = m_channels.begin(); it != m_channels.end(); ++it)
        it->present = it->index < count;
    emit channelCountChanged();
}

void DaliColorRgbwaf::applyRgb(const QColor &rgb)
{
    // A colour given in HSV terms is kept in that form, so that a grey one
    // still holds the hue and saturation it was given: the next HSV edit
    // starts from them instead of from the grey's undefined hue.
    m_rgb = rgb.spec() == QColor::Hsv ? rgb : rgb.toRgb();
    m_rgb.setAlpha(255);
    // Choosing a colour describes it by red, green and blue alone, so the other three channels go
    // to 0. The getters convert as needed when the colour is held in HSV form.
    const int levels[ChannelTotal] = {m_rgb.red(), m_rgb.green(), m_rgb.blue(), 0, 0, 0};
    for (int i = 0; i < ChannelTotal; ++i) {
        // Written directly instead of through setLevel(), which would refresh for each channel and
        // overwrite the mirrored colour in RGB form.
        m_channels[i].level = levels[i];
        m_channels[i].ignored = false;
    }
    refresh();
}

void DaliColorRgbwaf::setRgbQColor(const QColor &aColor)
{
    // An invalid colour would read as black: it is refused, nothing changes.
    if (!aColor.isValid())
        return;
    applyRgb(aColor);
}

void DaliColorRgbwaf::setRgbRed(int aRed)
{
    if (aRed < 0 || aRed > 255)
        return;
    // The other two parts come from the stored levels and are bounded, because QColor turns
    // invalid if a part is outside 0 to 255. As with every edit through applyRgb(), white, amber
    // and the free colour are reset.
    applyRgb(QColor(aRed, qBound(0, level(Green), 255), qBound(0, level(Blue), 255)));
}

void DaliColorRgbwaf::setRgbGreen(int aGreen)
{
    if (aGreen < 0 || aGreen > 255)
        return;
    applyRgb(QColor(qBound(0, level(Red), 255), aGreen, qBound(0, level(Blue), 255)));
}

void DaliColorRgbwaf::setRgbBlue(int aBlue)
{
    if (aBlue < 0 || aBlue > 255)
        return;
    applyRgb(QColor(qBound(0, level(Red), 255), qBound(0, level(Green), 255), aBlue));
}

void DaliColorRgbwaf::setRgbHue(int hue)
{
    // -1 is how QColor expresses a colour without hue, so it is accepted here.
    if (hue < -1 || hue > 359)
        return;
    applyRgb(QColor::fromHsv(hue, m_rgb.hsvSaturation(), m_rgb.value(), 255));
}

void DaliColorRgbwaf::setRgbHsvSaturation(int saturation)
{
    if (saturation < 0 || saturation > 255)
        return;
    // With hue 120, going to saturation 0 gives a grey that still holds 120; raising the
    // saturation again brings back green.
    applyRgb(QColor::fromHsv(m_rgb.hsvHue(), saturation, m_rgb.value(), 255));
}

void DaliColorRgbwaf::setRgbHsvBrightness(int brightness)
{
    if (brightness < 0 || brightness > 255)
        return;
    applyRgb(QColor::fromHsv(m_rgb.hsvHue(), m_rgb.hsvSaturation(), brightness, 255));
}

void DaliColorRgbwaf::setRgbHslSaturation(int saturation)
{
    if (saturation < 0 || saturation > 255)
        return;
    // The result is in HSL form, which applyRgb() converts to RGB; only HSV colours are kept as
    // given.
    applyRgb(QColor::fromHsl(m_rgb.hslHue(), saturation, m_rgb.lightness(), 255));
}

void DaliColorRgbwaf::setRgbHslLightness(int lightness)
{
    if (lightness < 0 || lightness > 255)
        return;
    applyRgb(QColor::fromHsl(m_rgb.hslHue(), m_rgb.hslSaturation(), lightness, 255));
}

void DaliColorRgbwaf::setRgbHtmlCode(const QString &code)
{
    // A text that is no colour changes nothing (the user's levels stay).
    const QColor parsed = QColor::fromString(code);
    if (!parsed.isValid())
        return;
    // Colour names are accepted as well as "#" codes, and any transparency in the code is replaced
    // by full opacity.
    applyRgb(parsed);
}

void DaliColorRgbwaf::updateRender()
{
    // The free colour has no part in the render, so five channels are enough.
    int effective[5];
    for (int i = 0; i < 5; ++i) {
        const Channel channel = m_channels.value(i);
        // Channels beyond the count or ignored add no light. A level of 255 counts as 254, the top
        // of the scale used below.
        effective[i] = (channel.index >= m_channelCount || channel.ignored) ? 0 : qBound(0, channel.level, 254);
    }
    // White adds a third to each primary, amber two thirds of red and one of
    // green. Worked in thirds so that the truncation is exact.
    const int r = 3 * effective[Red] + effective[White] + 2 * effective[Amber];
    const int g = 3 * effective[Green] + effective[White] + effective[Amber];
    const int b = 3 * effective[Blue] + effective[White];
    // The divisor is at least 762, the sum for one primary at full level, so dim colours stay dim:
    // white alone at 254 gives 254 * 255 / 762 = 85 for each part. Larger sums are scaled by the
    // biggest one, which keeps the proportions: all five at 254 give 1524, 1270 and 1016, shown as
    // 255, 212 and 170.
    const int m = std::max({r, g, b, 3 * 254});
    setRender(QColor(r * 255 / m, g * 255 / m, b * 255 / m, 255));
}

void DaliColorRgbwaf::updateTextualValue()
{
    // The colour code is used only if it tells everything: red, green and blue present and not
    // ignored, and no other present channel ignored or above 0.
    bool rgbOnly = true;
    for (int i = Red; i <= Blue; ++i) {
        const Channel channel = m_channels.value(i);
        if (!channel.present || channel.ignored)
            rgbOnly = false;
    }
    for (int i = White; i <= FreeColor; ++i) {
        const Channel channel = m_channels.value(i);
        if (channel.present && (channel.ignored || channel.level != 0))
            rgbOnly = false;
    }
    if (rgbOnly) {
        // Comes from the mirrored colour, so full red reads "#FF0000".
        setTextualValue(m_rgb.name().toUpper());
        return;
    }
    QStringList parts;
    for (const Channel &channel : std::as_const(m_channels)) {
        if (!channel.present)
            continue;
        // A dash sets an ignored channel apart from one at level 0.
        if (channel.ignored)
            parts.append(QStringLiteral("-"));
        else
            parts.append(QString::number(qBound(0, channel.level, 254), 16).toUpper());
    }
    setTextualValue(parts.join(QStringLiteral(", ")));
}

bool DaliColorRgbwaf::isEqual(const DaliColor *other) const
{
    const auto *rgbwaf = qobject_cast<const DaliColorRgbwaf *>(other);
    if (!rgbwaf)
        return false;
    for (int i = 0; i < ChannelTotal; ++i) {
        const Channel mine = m_channels.value(i);
        const Channel theirs = rgbwaf->m_channels.value(i);
        // The ignored flags have to match for each channel, but the level beneath an ignored one
        // does not count. The channel count is not compared.
        if (mine.ignored != theirs.ignored)
            return false;
        if (!mine.ignored && mine.level != theirs.level)
            return false;
    }
    return true;
}

DaliColorRgbwaf *DaliColorRgbwaf::clone() const
{
    auto *copy = new DaliColorRgbwaf();
    // The new object has the same class and mode, so the check in copyFrom() passes and
    // copyValues() does the work.
    copy->copyFrom(this);
    return copy;
}

void DaliColorRgbwaf::copyValues(const DaliColor *other)
{
    const auto *rgbwaf = qobject_cast<const DaliColorRgbwaf *>(other);
    if (!rgbwaf)
        return;
    // Everything goes through the setters, so each value that differs is signalled on its own and
    // the mirrored colour follows the copied levels.
    setChannelCount(rgbwaf->m_channelCount);
    for (int i = 0; i < ChannelTotal; ++i)
        setLevel(i, rgbwaf->level(i));
    for (int i = 0; i < ChannelTotal; ++i)
        setIgnored(i, rgbwaf->isIgnored(i));
}
