#include "Frlk_IoPortInterface.h"

#include "Frlk_Device.h"

Frlk_IoPortInterface::Frlk_IoPortInterface(Frlk_Device *device, const std::vector<Frlk_IoPortType> &ports)
    : Frlk_Interface(device, InterfaceType), m_types(ports), m_values(ports.size())
{
}

Frlk_IoPortInterface::~Frlk_IoPortInterface() = default;

Frlk_IoPortType Frlk_IoPortInterface::getPortType(int port) const
{
    if (port < 0 || port >= getPortCount())
        return Frlk_IOPT_Unknown;
    return m_types[size_t(port)];
}

bool Frlk_IoPortInterface::setOutputValue(const Frlk_Variant &value, int port)
{
    if (port < 0 || port >= getPortCount()) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No I/O port " + std::to_string(port));
        return false;
    }
    const Frlk_IoPortType type = m_types[size_t(port)];
    if (type != Frlk_IOPT_Output && type != Frlk_IOPT_Relay) {
        FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported, "I/O port " + std::to_string(port) + " is not an output");
        return false;
    }
    Frlk_Device *device = getDevice();
    if (!device->isUsable()) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen, "Device not open [" + device->getPathUid() + "]");
        return false;
    }
    const bool on = value.toBool();
    if (!device->writeIoPort(port, on))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[size_t(port)] = Frlk_Variant(on);
    return true;
}

Frlk_Variant Frlk_IoPortInterface::getOutputValue(int port) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (port < 0 || port >= getPortCount())
        return Frlk_Variant();
    return m_values[size_t(port)];
}
