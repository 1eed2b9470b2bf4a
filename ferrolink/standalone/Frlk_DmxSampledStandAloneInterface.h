/*
 * Binds the sampled stand-alone interface id to its class in both directions: the constructor
 * hands the id to the shared base, and the Frlk_InterfaceOf specialization lets templates find the
 * class from the id.
 */
#pragma once

#include "Frlk_DmxStandAloneInterface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

// A device that plays recorded DMX frames by itself (interface 6).
class Frlk_DmxSampledStandAloneInterface : public Frlk_DmxStandAloneInterface
{
public:
    static constexpr int InterfaceType = Frlk_IT_DmxSampledStandAlone;

    Frlk_DmxSampledStandAloneInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend)
        : Frlk_DmxStandAloneInterface(device, InterfaceType, backend)
    {
    }
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_DmxSampledStandAlone>
{
    using type = Frlk_DmxSampledStandAloneInterface;
};
