#include "Frlk_DmxInEvent.h"

#include "Frlk_SecuredBuffer.h"

Frlk_DmxInEvent::~Frlk_DmxInEvent() = default;

bool Frlk_DmxInEvent::addDmxInEventCallBack(DmxInEventCallBack *callBack)
{
    return m_callBacks.add(callBack);
}

bool Frlk_DmxInEvent::removeDmxInEventCallBack(DmxInEventCallBack *callBack)
{
    return m_callBacks.remove(callBack);
}

void Frlk_DmxInEvent::fireDmxIn(Frlk_Device *device, int universeIndex, Frlk_DmxUniverse *universe,
                                const Frlk_SecuredBuffer &frame)
{
    m_callBacks.notify([&](DmxInEventCallBack *cb) { cb->onDmxIn(device, universeIndex, universe, frame); });
}
