#include "UdpMessageServices.h"

UdpMessageServices &udpMessageServices()
{
    static UdpMessageServices services;
    return services;
}

bool UdpMessageServices::supported(const CSAControllerDevice *device, int code) const
{
    return device && isUdpCommandSupported && isUdpCommandSupported(device, code);
}

int UdpMessageServices::kind(int code) const
{
    return udpCommandKind ? udpCommandKind(code) : -1;
}

int UdpMessageServices::maximum(const CSAControllerDevice *device, int code) const
{
    return udpCommandMaximum ? udpCommandMaximum(device, code) : -1;
}

QString UdpMessageServices::name(int code) const
{
    return udpCommandName ? udpCommandName(code) : QString();
}
