/*
 * Keeps six primary levels and a count of those in use. Level changes go through setChannel(),
 * which guards range and count, rebuilds the text and signals. This kind has no render, so only
 * the text follows the values.
 */
#include "DaliColorPrimaryN.h"

#include <QStringList>

DaliColorPrimaryN::DaliColorPrimaryN()
    : DaliColor(nullptr)
{
    updateRender();
    updateTextualValue();
}

DaliColor::DaliColorModes DaliColorPrimaryN::getColorMode() const
{
    return CM_PRIMARY_N;
}

int DaliColorPrimaryN::getChannel(int aChannel) const
{
    // -1 cannot be mistaken for a level, since levels start at 0.
    if (aChannel < 0 || aChannel >= ChannelTotal)
        return -1;
    return m_levels.at(aChannel);
}

void DaliColorPrimaryN::setChannel(int aChannel, int aValue)
{
    if (aChannel < 0 || aChannel >= ChannelTotal)
        return;
    if (aValue < 0 || aValue > LevelMax || aValue == m_levels.at(aChannel))
        return;
    // Zero is let through beyond the count, because setChannelCount() clears dropped channels this
    // way.
    if (aChannel >= m_channelCount && aValue != 0)
        return;
    m_levels[aChannel] = aValue;
    updateTextualValue();
    emit colorChanged();
}

void DaliColorPrimaryN::setChannelCount(int aCount)
{
    if (aCount == m_channelCount || aCount < 0 || aCount > ChannelTotal)
        return;
    // Stored before the clearing, so that the text rebuilt inside setChannel() already leaves out
    // the dropped channels.
    m_channelCount = aCount;
    for (int i = aCount; i < ChannelTotal; ++i)
        setChannel(i, 0);
    // Still needed when all dropped channels were 0 and setChannel() returned early.
    updateTextualValue();
    emit channelCountChanged();
}

void DaliColorPrimaryN::updateTextualValue()
{
    QStringList parts;
    // Upper-case hexadecimal without padding: two channels at 255 and 4096 read "FF, 1000".
    for (int i = 0; i < qMin(ChannelTotal, m_channelCount); ++i)
        parts.append(QString::number(m_levels.at(i), 16).toUpper());
    setTextualValue(parts.join(QStringLiteral(", ")));
}

bool DaliColorPrimaryN::isEqual(const DaliColor *other) const
{
    const auto *primary = qobject_cast<const DaliColorPrimaryN *>(other);
    return primary && primary->m_levels == m_levels;
}

DaliColorPrimaryN *DaliColorPrimaryN::clone() const
{
    auto *copy = new DaliColorPrimaryN();
    // A clone takes the count too, while copyValues() keeps the count of its target.
    copy->setChannelCount(m_channelCount);
    for (int i = 0; i < ChannelTotal; ++i)
        copy->setChannel(i, m_levels.at(i));
    return copy;
}

void DaliColorPrimaryN::copyValues(const DaliColor *other)
{
    const auto *primary = qobject_cast<const DaliColorPrimaryN *>(other);
    if (!primary)
        return;
    for (int i = 0; i < ChannelTotal; ++i)
        setChannel(i, primary->m_levels.at(i));
}
