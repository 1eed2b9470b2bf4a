#pragma once

#include "Frlk_Types.h"
#include "Frlk_WString.h"

#include <cstdint>
#include <string>

// What a hot-plug notification tells about the device concerned. A copy, so
// it stays readable after the device itself is gone.
class Frlk_DeviceDescription
{
public:
    Frlk_DeviceDescription() = default;
    Frlk_DeviceDescription(const std::string &pathUid, Frlk_BusType busType, Frlk_DeviceTypeId typeId,
                           uint32_t serialNumber, int productCode, const Frlk_WString &name);

    const std::string &getPathUid() const { return m_pathUid; }
    Frlk_BusType getBusType() const { return m_busType; }
    Frlk_DeviceTypeId getDeviceTypeId() const { return m_typeId; }
    uint32_t getSerialNumber() const { return m_serial; }
    int getProductCode() const { return m_productCode; }
    const Frlk_WString &getName() const { return m_name; }

private:
    std::string m_pathUid;
    Frlk_BusType m_busType = Frlk_BT_Unknown;
    Frlk_DeviceTypeId m_typeId = Frlk_DT_NotSet;
    uint32_t m_serial = 0;
    int m_productCode = -1;
    Frlk_WString m_name;
};
