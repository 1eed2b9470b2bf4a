#pragma once

#include "Frlk_DmxStandAloneInterface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

// A device that computes its show by itself (interface 5).
class Frlk_DmxComputedStandAloneInterface : public Frlk_DmxStandAloneInterface
{
public:
    static constexpr int InterfaceType = Frlk_IT_DmxComputedStandAlone;
    // The folder of the device memory the device plays its show from.
    static constexpr const wchar_t *DefaultProjectDirectory = L"Show1";

    Frlk_DmxComputedStandAloneInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend)
        : Frlk_DmxStandAloneInterface(device, InterfaceType, backend)
    {
    }
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_DmxComputedStandAlone>
{
    using type = Frlk_DmxComputedStandAloneInterface;
};
