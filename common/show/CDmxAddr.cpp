/*
 * Builds DMX addresses, either from a number and universe or from one absolute channel, and
 * converts addresses of other kinds.
 */
#include "CDmxAddr.h"

CDmxAddr::CDmxAddr()
    : CFixtureAddr(0, 1, ChannelsPerUniverse, 0)
{
}

CDmxAddr::CDmxAddr(quint16 addressNumber, quint8 universeNumber)
    : CFixtureAddr(addressNumber, universeNumber, ChannelsPerUniverse, 0)
{
}

CDmxAddr::CDmxAddr(const CFixtureAddr &other)
    : CFixtureAddr(other)
{
}

CDmxAddr &CDmxAddr::operator=(const CFixtureAddr &other)
{
    CFixtureAddr::operator=(other);
    return *this;
}

CDmxAddr::~CDmxAddr() = default;

const CDmxAddr &CDmxAddr::noAddress()
{
    static const CDmxAddr value;
    return value;
}

CDmxAddr::CDmxAddr(unsigned int channel)
    : CFixtureAddr(0, 1, ChannelsPerUniverse, Dmx)
{
    if (channel == 0)
        return;
    // Counted from 0 for the division: channel 512 stays address 512 of universe 1, channel 513
    // becomes address 1 of universe 2.
    const unsigned int position = channel - 1;
    address = quint16(position % ChannelsPerUniverse + 1);
    universe = quint16(position / ChannelsPerUniverse + 1);
}

void CDmxAddr::assign(const CFixtureAddr &other)
{
    address = other.getAddress();
    universe = other.getUniverse();
    // The source's own universe size, such as 64, is not taken.
    channelsPerUniverse = ChannelsPerUniverse;
}
