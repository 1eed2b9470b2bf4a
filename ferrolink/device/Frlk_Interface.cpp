#include "Frlk_Interface.h"

Frlk_Interface::Frlk_Interface(Frlk_Device *device, int interfaceType)
    : m_device(device), m_type(interfaceType)
{
}

Frlk_Interface::~Frlk_Interface() = default;
