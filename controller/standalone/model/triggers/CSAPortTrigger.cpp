/*
 * Holds a pattern of input ports as two sixteen-bit words, value and mask, and converts it to and
 * from texts with one character per port. The port count bounds those texts and the mask that
 * portsMask() builds, while the stored words may carry bits beyond it. Setters that choose a mask
 * also set or clear mask-all, which comparison takes into account.
 */
#include "CSAPortTrigger.h"

#include "CSATriggerLimits.h"

CSAPortTrigger::CSAPortTrigger(uint16_t value) : m_value(value), m_mask(0x00ff) {}

CSAPortTrigger::CSAPortTrigger(uint16_t value, uint16_t mask) : m_value(value), m_mask(mask) {}

CSAPortTrigger::CSAPortTrigger(const QString &valueText, const QString &maskText, int portCount)
{
    fromText(valueText, maskText, portCount);
}

void CSAPortTrigger::fromText(const QString &valueText, const QString &maskText, int portCount)
{
    m_value = 0;
    m_mask = 0;
    m_portCount = portCount;
    m_maskAll = false;
    const int values = qMin(valueText.size(), int(CSATriggerLimits::MaxPorts));
    // Character i goes to bit i, so "101" gives 1 + 4 = 5. Stopping at MaxPorts keeps the shift
    // inside the sixteen-bit word.
    for (int i = 0; i < values; ++i) {
        if (valueText.at(i) == QLatin1Char('1'))
            m_value |= uint16_t(1u << i);
    }
    const int masks = qMin(maskText.size(), int(CSATriggerLimits::MaxPorts));
    for (int i = 0; i < masks; ++i) {
        if (maskText.at(i) == QLatin1Char('1'))
            m_mask |= uint16_t(1u << i);
    }
}

void CSAPortTrigger::setPortCount(int count)
{
    if (count != m_portCount) {
        m_value = 0;
        m_mask = 0;
    }
    m_portCount = count;
    m_maskAll = false;
}

void CSAPortTrigger::selectAllPorts()
{
    m_mask = 0xffff;
    m_maskAll = true;
}

uint16_t CSAPortTrigger::portsMask() const
{
    if (m_portCount <= 0)
        return 0;
    // Handled apart because shifting a 32-bit 1 by 32 or more is undefined; below the limit, a
    // count of 4 gives 16 - 1 = 0x000f.
    if (m_portCount >= CSATriggerLimits::MaxPorts)
        return 0xffff;
    return uint16_t((1u << m_portCount) - 1u);
}

void CSAPortTrigger::maskAllPorts()
{
    m_mask = portsMask();
    m_maskAll = false;
}

void CSAPortTrigger::setValueAndMask(uint16_t value, uint16_t mask)
{
    m_value = value;
    m_mask = mask;
    m_maskAll = false;
}

void CSAPortTrigger::setValueOfAllPorts(uint16_t value)
{
    maskAllPorts();
    m_value = value;
}

void CSAPortTrigger::valueAndMask(uint16_t &value, uint16_t &mask) const
{
    value = m_value;
    mask = m_mask;
}

QString CSAPortTrigger::bitsText(uint16_t bits, int count)
{
    QString text;
    if (count <= 0)
        return text;
    count = qMin(count, int(CSATriggerLimits::MaxPortTextLength));
    text.reserve(count);
    // The index is tested before the shift, so positions past the last port read '0'; bits 5 over
    // 4 ports give "1010".
    for (int i = 0; i < count; ++i)
        text.append(i < CSATriggerLimits::MaxPorts && (bits & (1u << i)) ? QLatin1Char('1') : QLatin1Char('0'));
    return text;
}

QString CSAPortTrigger::valueText() const
{
    return bitsText(m_value, m_portCount);
}

QString CSAPortTrigger::maskText() const
{
    return bitsText(m_mask, m_portCount);
}

QString CSAPortTrigger::patternText() const
{
    QString text = valueText();
    // Value 5 with mask 3 over 4 ports turns "1010" into "10--".
    for (int i = 0; i < text.size(); ++i) {
        if (i >= CSATriggerLimits::MaxPorts || !(m_mask & (1u << i)))
            text[i] = QLatin1Char('-');
    }
    return text;
}

bool CSAPortTrigger::operator==(const CSAPortTrigger &other) const
{
    return m_value == other.m_value && m_mask == other.m_mask && m_portCount == other.m_portCount
           && m_maskAll == other.m_maskAll;
}
