/*
 * Reads the number through a borrowed pointer that is not deleted here; whoever sets it must pass
 * null before the library interface goes away.
 */
#include "GW_SerialNumberInterface.h"

#include "Frlk_IdentityInterface.h"

GW_SerialNumberInterface::GW_SerialNumberInterface(QObject *parent) : QObject(parent) {}

GW_SerialNumberInterface::~GW_SerialNumberInterface() = default;

uint GW_SerialNumberInterface::serialNumber() const
{
    return m_interface ? uint(m_interface->getSerialNumber()) : 0u;
}

void GW_SerialNumberInterface::setFrlkInterface(const Frlk_IdentityInterface *frlkInterface)
{
    m_interface = frlkInterface;
    emit interfaceChanged();
}
