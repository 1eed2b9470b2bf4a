/*
 * Turns a universe and an address number into text, linear channel numbers and neighbouring
 * addresses. Both numbers count from 1, so each conversion takes one off the universe before
 * multiplying by the universe size.
 */
#include "CFixtureAddr.h"

CFixtureAddr::CFixtureAddr()
    : address(0)
    , universe(1)
    , channelsPerUniverse(512)
    , kind(Dmx)
{
}

CFixtureAddr::CFixtureAddr(quint16 addressNumber, quint16 universeNumber, int channels, int addressKind)
    : address(addressNumber)
    , universe(universeNumber)
    , channelsPerUniverse(channels)
    , kind(addressKind)
{
}

CFixtureAddr::~CFixtureAddr() = default;

QString CFixtureAddr::toString() const
{
    if (address == 0)
        return QStringLiteral("-");
    return QStringLiteral("%1:%2").arg(universe).arg(address);
}

int CFixtureAddr::getAbsoluteChannel() const
{
    // With 512 channels, 2:1 gives 1 + 512 - 1 = 512; address 0 in universe 1 gives -1.
    return int(address) + (int(universe) - 1) * channelsPerUniverse - 1;
}

int CFixtureAddr::getLinearAddress() const
{
    return (int(universe) - 1) * channelsPerUniverse + int(address);
}

CFixtureAddr CFixtureAddr::offsetBy(int n) const
{
    const int size = channelsPerUniverse > 0 ? channelsPerUniverse : 512;
    // Position counted from 0 over all universes; a result before the very
    // first channel stays on it rather than wrapping to a huge universe.
    qint64 position = qint64(universe - 1) * size + qint64(address) - 1 + n;
    if (position < 0)
        position = 0;
    CFixtureAddr result(*this);
    // From 1:510 with 512 channels, n = 5 gives position 514, hence address 3 of universe 2.
    result.address = quint16(position % size + 1);
    result.universe = quint16(position / size + 1);
    return result;
}

bool CFixtureAddr::operator==(const CFixtureAddr &other) const
{
    return address == other.address && universe == other.universe;
}

bool CFixtureAddr::operator<(const CFixtureAddr &other) const
{
    // 64 bits keep the product from overflowing with a large universe size.
    const qint64 c = channelsPerUniverse;
    return (qint64(universe) - 1) * c + address < (qint64(other.universe) - 1) * c + other.address;
}
