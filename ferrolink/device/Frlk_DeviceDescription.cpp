#include "Frlk_DeviceDescription.h"

Frlk_DeviceDescription::Frlk_DeviceDescription(const std::string &pathUid, Frlk_BusType busType,
                                               Frlk_DeviceTypeId typeId, uint32_t serialNumber,
                                               int productCode, const Frlk_WString &name)
    : m_pathUid(pathUid), m_busType(busType), m_typeId(typeId), m_serial(serialNumber),
      m_productCode(productCode), m_name(name)
{
}
