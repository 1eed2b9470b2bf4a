#pragma once

#include "Frlk_DmxStandAloneInterface.h"
#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_ListenerList.h"
#include "Frlk_TsaCapabilities.h"
#include "Frlk_Types.h"
#include "Frlk_WString.h"

#include <memory>
#include <mutex>

class Frlk_StandAloneBackend;
class Frlk_TsaShow;

// The stand-alone show engine of a device (interface 27). It carries the
// device's own capabilities (its Frlk_TsaCapabilities part), writes shows
// into the device memory and reads them back, and runs the memory test.
class Frlk_TsaInterface : public Frlk_Interface, public Frlk_TsaCapabilities
{
public:
    static constexpr int InterfaceType = Frlk_IT_Tsa;
    using CallBackOnProgress = Frlk_DmxStandAloneInterface::CallBackOnProgress;

    Frlk_TsaInterface(Frlk_Device *device, const Frlk_TsaModelData::Values &model,
                      const std::shared_ptr<Frlk_StandAloneBackend> &backend);
    ~Frlk_TsaInterface() override;

    const Frlk_TsaCapabilities *getCapabilities() const { return this; }

    bool addCallBackOnProgress(CallBackOnProgress *listener) { return m_listeners.add(listener); }
    bool removeCallBackOnProgress(CallBackOnProgress *listener) { return m_listeners.remove(listener); }

    // Checks the show against this device's limits and replaces the folder
    // of the memory with it, all or nothing. Progress goes to the listeners
    // on the calling thread. The flag waits for the device to store it
    // (always done here).
    bool writeShow(Frlk_TsaShow *show, const Frlk_WString &folder, bool flush);
    // The show in that folder of the memory (null with the error set).
    std::unique_ptr<Frlk_TsaShow> readShow(const Frlk_WString &folder);

    bool startMemoryTest();
    bool isMemoryTestRunning() const;
    int getMemoryTestProgress() const;
    bool stopMemoryTest();

private:
    std::shared_ptr<Frlk_StandAloneBackend> m_backend;
    Frlk_ListenerList<CallBackOnProgress> m_listeners;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Tsa>
{
    using type = Frlk_TsaInterface;
};
