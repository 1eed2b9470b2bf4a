/*
 * Builds DALI group addresses, kind 2 on buses of 16, and turns them into text, all state living
 * in the base.
 */
#include "CDaliGroupAddr.h"

CDaliGroupAddr::CDaliGroupAddr()
    : CFixtureAddr(0, 1, ChannelsPerUniverse, 2)
{
}

CDaliGroupAddr::CDaliGroupAddr(quint16 addressNumber, quint8 universeNumber)
    : CFixtureAddr(addressNumber, universeNumber, ChannelsPerUniverse, 2)
{
}

CDaliGroupAddr::CDaliGroupAddr(const CFixtureAddr &other)
    : CFixtureAddr(other)
{
}

CDaliGroupAddr &CDaliGroupAddr::operator=(const CFixtureAddr &other)
{
    CFixtureAddr::operator=(other);
    return *this;
}

CDaliGroupAddr::~CDaliGroupAddr() = default;

const CDaliGroupAddr &CDaliGroupAddr::noAddress()
{
    static const CDaliGroupAddr value;
    return value;
}

QString CDaliGroupAddr::toString() const
{
    if (address == 0)
        return QStringLiteral("-");
    // Takes off the 1 that keeps 0 free for not patched: address 16 on universe 3 prints as
    // "3:15".
    return QStringLiteral("%1:%2").arg(universe).arg(int(address) - 1);
}
