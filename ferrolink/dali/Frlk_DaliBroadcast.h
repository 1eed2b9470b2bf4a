#pragma once

#include "Frlk_DaliTarget.h"

// Every gear of a bus (broadcast address).
class Frlk_DaliBroadcast : public Frlk_DaliTarget
{
public:
    explicit Frlk_DaliBroadcast(const std::weak_ptr<Frlk_DaliUniverse> &universe);
    ~Frlk_DaliBroadcast() override;

    Frlk_DaliDestination getDestination() const override;
};
