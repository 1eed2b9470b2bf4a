#include "Frlk_DaliBroadcast.h"

Frlk_DaliBroadcast::Frlk_DaliBroadcast(const std::weak_ptr<Frlk_DaliUniverse> &universe) : Frlk_DaliTarget(universe)
{
}

Frlk_DaliBroadcast::~Frlk_DaliBroadcast() = default;

Frlk_DaliDestination Frlk_DaliBroadcast::getDestination() const
{
    return Frlk_DaliDestination(Frlk_DaliDestination::Broadcast, 0);
}
