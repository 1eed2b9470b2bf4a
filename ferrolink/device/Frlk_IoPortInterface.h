#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"
#include "Frlk_Variant.h"

#include <mutex>
#include <vector>

// Inputs, outputs and relays of a device (interface 4).
class Frlk_IoPortInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_IoPort;

    Frlk_IoPortInterface(Frlk_Device *device, const std::vector<Frlk_IoPortType> &ports);
    ~Frlk_IoPortInterface() override;

    int getPortCount() const { return static_cast<int>(m_types.size()); }
    virtual Frlk_IoPortType getPortType(int port) const;
    // Sets an output or relay port (the value is read as a bool). Refused for
    // input ports, unknown ports and while the device is not open.
    virtual bool setOutputValue(const Frlk_Variant &value, int port);
    // Last value set on that port (invalid when never set).
    Frlk_Variant getOutputValue(int port) const;

private:
    const std::vector<Frlk_IoPortType> m_types;
    mutable std::mutex m_mutex;
    std::vector<Frlk_Variant> m_values;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_IoPort>
{
    using type = Frlk_IoPortInterface;
};
