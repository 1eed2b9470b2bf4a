/*
 * Passes the wizard's questions on to the hooks of one shared set, which is built on first use and
 * lives until the process ends.
 */
#include "UdpMessageServices.h"

UdpMessageServices &udpMessageServices()
{
    static UdpMessageServices services;
    return services;
}

bool UdpMessageServices::supported(const CSAControllerDevice *device, int code) const
{
    // A null device is answered here, without calling the hook; maximum() passes its device on
    // unchecked.
    return device && isUdpCommandSupported(device, code);
}

int UdpMessageServices::kind(int code) const
{
    return udpCommandKind(code);
}

int UdpMessageServices::maximum(const CSAControllerDevice *device, int code) const
{
    return udpCommandMaximum(device, code);
}

QString UdpMessageServices::name(int code) const
{
    return udpCommandName(code);
}
