#pragma once

#include "Frlk_DaliTarget.h"

#include <cstdint>

// One DALI group (0-15) of a bus. Membership is what the library read of
// each gear (cached); adding and removing gear go to the bus.
class Frlk_DaliGroup : public Frlk_DaliTarget
{
public:
    Frlk_DaliGroup(const std::weak_ptr<Frlk_DaliUniverse> &universe, uint8_t group);
    ~Frlk_DaliGroup() override;

    Frlk_DaliDestination getDestination() const override;
    uint8_t getGroupAddress() const { return m_group; }

    // Reads the group membership of every known gear from the bus.
    virtual bool refreshInformations();
    // Cached count of the gear in the group.
    virtual uint8_t getGearCount() const;
    // Gear by short address (0-63); refused for an address without gear.
    virtual bool addGear(int shortAddress);
    virtual bool removeGear(int shortAddress);
    // Cached.
    virtual bool containsGear(int shortAddress) const;

private:
    const uint8_t m_group;
};
