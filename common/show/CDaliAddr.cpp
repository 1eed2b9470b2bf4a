/*
 * Builds DALI gear addresses on the shared address base and prints them, with number 0 meaning not
 * patched.
 */
#include "CDaliAddr.h"

CDaliAddr::CDaliAddr()
    : CFixtureAddr(0, 1, ChannelsPerUniverse, 1)
{
}

CDaliAddr::CDaliAddr(quint16 addressNumber, quint8 universeNumber)
    : CFixtureAddr(addressNumber, universeNumber, ChannelsPerUniverse, 1)
{
}

CDaliAddr::CDaliAddr(const CFixtureAddr &other)
    : CFixtureAddr(other)
{
}

CDaliAddr &CDaliAddr::operator=(const CFixtureAddr &other)
{
    CFixtureAddr::operator=(other);
    return *this;
}

CDaliAddr::~CDaliAddr() = default;

const CDaliAddr &CDaliAddr::noAddress()
{
    static const CDaliAddr value;
    return value;
}

QString CDaliAddr::toString() const
{
    if (address == 0)
        return QStringLiteral("-");
    // Stored numbers start at 1 because 0 means not patched: address 5 on universe 2 prints as
    // "2:4".
    return QStringLiteral("%1:%2").arg(universe).arg(int(address) - 1);
}
