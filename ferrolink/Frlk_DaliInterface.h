#pragma once

#include "Frlk_DaliAction.h"
#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <functional>

// The DALI buses of a device (interface 20), numbered from 0 as universes.
class Frlk_DaliInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Dali;
    // Most DALI buses one device carries.
    static constexpr int MaxUniverses = 16;

    // Where the commands of an accepted action go (the device's backend).
    using Sink = std::function<bool(const Frlk_DaliAction &action)>;

    // `universeCount` buses (at most MaxUniverses).
    Frlk_DaliInterface(Frlk_Device *device, int universeCount, const Sink &sink);
    ~Frlk_DaliInterface() override;

    virtual int getDaliUniverseCount() const { return m_universes; }
    // Sends the action's commands in order on its universe. Refused (false)
    // for a universe the interface does not have, an action with too many
    // commands and while the device is not open.
    virtual bool sendDaliAction(const Frlk_DaliAction &action);

private:
    const int m_universes;
    const Sink m_sink;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Dali>
{
    using type = Frlk_DaliInterface;
};
