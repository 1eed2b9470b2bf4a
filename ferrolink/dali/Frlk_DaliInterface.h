#pragma once

#include "Frlk_DaliAction.h"
#include "Frlk_DaliBusBackend.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_DaliUniverse.h"
#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The DALI buses of a device (interface 20), numbered from 0 as universes.
class Frlk_DaliInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Dali;
    // Most DALI buses one device carries.
    static constexpr int MaxUniverses = 16;

    // Where the commands of an accepted action go first (the device's
    // record of it); the action then goes out on its bus.
    using Sink = std::function<bool(const Frlk_DaliAction &action)>;

    // One universe per bus backend (at most MaxUniverses). `poster` hands
    // work to the library's notification thread (bus power changes).
    Frlk_DaliInterface(Frlk_Device *device, const std::string &name,
                       const std::vector<std::shared_ptr<Frlk_DaliBusBackend>> &buses, const Sink &sink,
                       const Frlk_DaliUniverse::Poster &poster = nullptr);
    ~Frlk_DaliInterface() override;

    const std::string &getName() const { return m_name; }
    virtual int getDaliUniverseCount() const { return int(m_universes.size()); }
    // Null (error 7) past the end. The universe outlives the interface
    // while someone holds it; its bus calls then fail with error 14.
    std::shared_ptr<Frlk_DaliUniverse> getDaliUniverse(int index) const;
    // Bus connectors of the device.
    int getPhysicalOutputsCount() const { return int(m_universes.size()); }
    // Control gear of every device type (0-8) can be driven.
    bool isFixtureTypeSupported(int fixtureType) const;

    // Sends the action's commands in order on its universe. Refused (false)
    // for a universe the interface does not have, an action with too many
    // commands and while the device is not open. Sent commands that fail
    // (bus not powered, bad value) make it answer false too.
    virtual bool sendDaliAction(const Frlk_DaliAction &action);

private:
    const std::string m_name;
    const Sink m_sink;
    std::vector<std::shared_ptr<Frlk_DaliUniverse>> m_universes;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Dali>
{
    using type = Frlk_DaliInterface;
};
