#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <mutex>
#include <string>

// sACN side of a device (interface 31).
class Frlk_SacnInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Sacn;

    Frlk_SacnInterface(Frlk_Device *device, const std::string &name);
    ~Frlk_SacnInterface() override;

    // Display name of the node in this program (the device's name).
    std::string getName() const;
    bool setName(const std::string &name);

private:
    mutable std::mutex m_mutex;
    std::string m_name;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Sacn>
{
    using type = Frlk_SacnInterface;
};
