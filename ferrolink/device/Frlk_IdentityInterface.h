#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>
#include <string>

// Serial number and product of a device (interface 13).
class Frlk_IdentityInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Identity;

    Frlk_IdentityInterface(Frlk_Device *device, uint32_t serialNumber, int productCode,
                           const std::string &productName);
    ~Frlk_IdentityInterface() override;

    virtual uint32_t getSerialNumber() const;
    // -1 when the device reports no specific product code.
    virtual int getProductCode() const;
    virtual std::string getProductName() const;

private:
    const uint32_t m_serial;
    const int m_productCode;
    const std::string m_productName;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Identity>
{
    using type = Frlk_IdentityInterface;
};
