#pragma once

// Maps an interface type number to its class, for Frlk_Device::getInterface<N>().
// Each interface header specialises it for its own number.
template <int Type>
struct Frlk_InterfaceOf;
