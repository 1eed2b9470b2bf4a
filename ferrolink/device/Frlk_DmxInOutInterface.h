#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class Frlk_DmxUniverse;

// The DMX ports of a device (interface 3).
class Frlk_DmxInOutInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_DmxInOut;

    explicit Frlk_DmxInOutInterface(Frlk_Device *device);
    ~Frlk_DmxInOutInterface() override;

    int getUniverseCount() const;
    // The universe at that index, null outside the count. Universes exist for
    // the device's whole life, open or not; force is accepted for callers
    // that insist and changes nothing.
    Frlk_DmxUniverse *getUniverse(int index, bool force = false) const;
    // Ends a frame: everything handed to the universes since the previous
    // call goes out, waiting at most timeoutMs for the device to take it.
    bool frameCompletion(uint32_t timeoutMs);

private:
    friend class Frlk_Device;
    friend class Frlk_VirtualArtNetInterface;
    friend class Frlk_ManualSacnInterface;
    friend class Frlk_ConfigurableSacnInterface;

    Frlk_DmxUniverse *appendUniverse(uint16_t networkUniverse, unsigned modeMask);
    // Index of the universe with that network number, appended when missing.
    int findOrAppendUniverse(uint16_t networkUniverse, unsigned modeMask);
    Frlk_DmxUniverse *findByNetworkUniverse(uint16_t networkUniverse, int *index) const;

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Frlk_DmxUniverse>> m_universes;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_DmxInOut>
{
    using type = Frlk_DmxInOutInterface;
};
