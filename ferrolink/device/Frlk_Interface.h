#pragma once

#include "Frlk_Object.h"

class Frlk_Device;

// Base of the interfaces a device offers (DMX, Ethernet, identity...).
// Interfaces belong to their device and live as long as it does.
class Frlk_Interface : public Frlk_Object
{
public:
    Frlk_Interface(Frlk_Device *device, int interfaceType);
    ~Frlk_Interface() override;

    Frlk_Interface(const Frlk_Interface &) = delete;
    Frlk_Interface &operator=(const Frlk_Interface &) = delete;

    int getInterfaceType() const { return m_type; }
    Frlk_Device *getDevice() const { return m_device; }

private:
    Frlk_Device *const m_device;
    const int m_type;
};
