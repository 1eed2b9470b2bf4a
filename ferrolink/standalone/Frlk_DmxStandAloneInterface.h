#pragma once

#include "Frlk_Interface.h"
#include "Frlk_ListenerList.h"
#include "Frlk_WString.h"

#include <cstdint>
#include <memory>

class Frlk_StandAloneBackend;

// Base of the stand-alone DMX interfaces: a device that plays a show by
// itself, computed (interface 5) or sampled (interface 6).
class Frlk_DmxStandAloneInterface : public Frlk_Interface
{
public:
    // Progress of a show write and of a memory test, with a message for the
    // user. Called on the thread that writes (or on the device's thread for
    // the test); a removed listener is never called again.
    class CallBackOnProgress
    {
    public:
        virtual ~CallBackOnProgress();
        virtual void onWriteProgress(const Frlk_WString &message) { (void)message; }
        virtual void onTestProgress(const Frlk_WString &message) { (void)message; }
    };

    Frlk_DmxStandAloneInterface(Frlk_Device *device, int interfaceType,
                                const std::shared_ptr<Frlk_StandAloneBackend> &backend);
    ~Frlk_DmxStandAloneInterface() override;

    // Channels the device plays by itself.
    uint32_t getChannelCount() const;

    // Progress of the device's own long operations (memory test, format,
    // firmware update), on the thread that runs them.
    bool addCallBackOnProgress(CallBackOnProgress *listener) { return m_listeners.add(listener); }
    bool removeCallBackOnProgress(CallBackOnProgress *listener) { return m_listeners.remove(listener); }

private:
    std::shared_ptr<Frlk_StandAloneBackend> m_backend;
    Frlk_ListenerList<CallBackOnProgress> m_listeners;
};
