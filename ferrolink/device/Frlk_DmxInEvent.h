#pragma once

#include "Frlk_Listener.h"
#include "Frlk_ListenerList.h"

class Frlk_Device;
class Frlk_DmxUniverse;
class Frlk_SecuredBuffer;

// Source of DMX input events of one universe.
class Frlk_DmxInEvent
{
public:
    // Called on a library thread for every frame received on an input
    // universe (at most 512 values).
    class DmxInEventCallBack : public Frlk_Listener
    {
    public:
        virtual void onDmxIn(Frlk_Device *device, int universeIndex, Frlk_DmxUniverse *universe,
                             const Frlk_SecuredBuffer &frame) = 0;
    };

    virtual ~Frlk_DmxInEvent();

    bool addDmxInEventCallBack(DmxInEventCallBack *callBack);
    // Waits for a call in progress on another thread; safe from inside the
    // callback itself.
    bool removeDmxInEventCallBack(DmxInEventCallBack *callBack);

protected:
    void fireDmxIn(Frlk_Device *device, int universeIndex, Frlk_DmxUniverse *universe,
                   const Frlk_SecuredBuffer &frame);
    bool hasDmxInCallBacks() const { return !m_callBacks.isEmpty(); }

private:
    Frlk_ListenerList<DmxInEventCallBack> m_callBacks;
};
