/*
 * Stores which colour kinds a target supports and within which limits. Each setter ignores
 * unchanged or out-of-range values and otherwise emits the one shared signal. Equality looks only
 * at limits that matter, while copying carries every field and signals once.
 */
#include "DaliColorCapabilities.h"

DaliColorCapabilities::DaliColorCapabilities(QObject *parent)
    : QObject(parent)
{
}

void DaliColorCapabilities::setXyCapable(bool capable)
{
    if (capable == m_xyCapable)
        return;
    m_xyCapable = capable;
    emit capabilitiesChange();
}

void DaliColorCapabilities::setTcCapable(bool capable)
{
    if (capable == m_tcCapable)
        return;
    m_tcCapable = capable;
    emit capabilitiesChange();
}

void DaliColorCapabilities::setTcColdest(int mirek)
{
    // A mirek limit has to fit 16 bits, 0 to 65535. A value outside is dropped, not clamped, so
    // the previous limit stays.
    if (mirek == m_tcColdest || mirek < 0 || mirek > 65535)
        return;
    m_tcColdest = mirek;
    emit capabilitiesChange();
}

void DaliColorCapabilities::setTcWarmest(int mirek)
{
    if (mirek == m_tcWarmest || mirek < 0 || mirek > 65535)
        return;
    m_tcWarmest = mirek;
    emit capabilitiesChange();
}

void DaliColorCapabilities::setNumberOfprimaries(int count)
{
    // Zero means no primaries; six is the most a primary colour can hold.
    if (count == m_numberOfprimaries || count < 0 || count > 6)
        return;
    m_numberOfprimaries = count;
    emit capabilitiesChange();
}

void DaliColorCapabilities::setNumberOfRgbwafChannels(int count)
{
    if (count == m_numberOfRgbwafChannels || count < 0 || count > 6)
        return;
    m_numberOfRgbwafChannels = count;
    emit capabilitiesChange();
}

bool DaliColorCapabilities::operator==(const DaliColorCapabilities &other) const
{
    // These four fields count in every case.
    if (m_xyCapable != other.m_xyCapable || m_tcCapable != other.m_tcCapable
        || m_numberOfprimaries != other.m_numberOfprimaries
        || m_numberOfRgbwafChannels != other.m_numberOfRgbwafChannels)
        return false;
    // Both tcCapable flags are equal by now, so testing one is enough. Two targets without colour
    // temperature are equal even if one holds limits 0 to 65535 and the other 153 to 370.
    if (m_tcCapable && (m_tcColdest != other.m_tcColdest || m_tcWarmest != other.m_tcWarmest))
        return false;
    return true;
}

void DaliColorCapabilities::copyFrom(const DaliColorCapabilities *other)
{
    if (!other || other == this)
        return;
    // Every field is compared, so that the limits of a target without colour
    // temperature are carried too.
    if (*this == *other && m_tcColdest == other->m_tcColdest && m_tcWarmest == other->m_tcWarmest)
        return;
    // Assigned directly instead of through the setters: listeners get one signal, sent when all
    // six values are in place, and never see a half-copied state.
    m_xyCapable = other->m_xyCapable;
    m_tcCapable = other->m_tcCapable;
    m_tcColdest = other->m_tcColdest;
    m_tcWarmest = other->m_tcWarmest;
    m_numberOfprimaries = other->m_numberOfprimaries;
    m_numberOfRgbwafChannels = other->m_numberOfRgbwafChannels;
    emit capabilitiesChange();
}
