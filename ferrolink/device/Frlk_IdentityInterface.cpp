#include "Frlk_IdentityInterface.h"

Frlk_IdentityInterface::Frlk_IdentityInterface(Frlk_Device *device, uint32_t serialNumber, int productCode,
                                               const std::string &productName)
    : Frlk_Interface(device, InterfaceType), m_serial(serialNumber), m_productCode(productCode),
      m_productName(productName)
{
}

Frlk_IdentityInterface::~Frlk_IdentityInterface() = default;

uint32_t Frlk_IdentityInterface::getSerialNumber() const
{
    return m_serial;
}

int Frlk_IdentityInterface::getProductCode() const
{
    return m_productCode;
}

std::string Frlk_IdentityInterface::getProductName() const
{
    return m_productName;
}
