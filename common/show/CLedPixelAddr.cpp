/*
 * Gives addresses the channel count of an LED-pixel universe, while a conversion from another
 * address takes over that address's own values.
 */
#include "CLedPixelAddr.h"

CLedPixelAddr::CLedPixelAddr()
    : CFixtureAddr(0, 1, ChannelsPerUniverse, 3)
{
}

CLedPixelAddr::CLedPixelAddr(quint16 addressNumber, quint8 universeNumber)
    : CFixtureAddr(addressNumber, universeNumber, ChannelsPerUniverse, 3)
{
}

CLedPixelAddr::CLedPixelAddr(const CFixtureAddr &other)
    : CFixtureAddr(other)
{
}

CLedPixelAddr &CLedPixelAddr::operator=(const CFixtureAddr &other)
{
    CFixtureAddr::operator=(other);
    return *this;
}

CLedPixelAddr::~CLedPixelAddr() = default;

const CLedPixelAddr &CLedPixelAddr::noAddress()
{
    // Built on the first call; later calls return the same object.
    static const CLedPixelAddr value;
    return value;
}
