/*
 * Relays the backend's progress reports to the listeners of a stand-alone interface, from
 * construction until destruction.
 */
#include "Frlk_DmxStandAloneInterface.h"

#include "Frlk_StandAloneBackend.h"

Frlk_DmxStandAloneInterface::CallBackOnProgress::~CallBackOnProgress() = default;

Frlk_DmxStandAloneInterface::Frlk_DmxStandAloneInterface(Frlk_Device *device, int interfaceType,
                                                         const std::shared_ptr<Frlk_StandAloneBackend> &backend)
    : Frlk_Interface(device, interfaceType), m_backend(backend)
{
    // The sink captures this and is registered under this as its key, so the destructor can take
    // out exactly this one.
    m_backend->setProgressSink(this, [this](int operation, int percent, const std::wstring &message) {
        (void)percent;
        const Frlk_WString text(message);
        m_listeners.notify([&](CallBackOnProgress *l) {
            // Anything but a memory test, such as a format, arrives as write progress.
            if (operation == Frlk_StandAloneBackend::MemoryTest)
                l->onTestProgress(text);
            else
                l->onWriteProgress(text);
        });
    });
}

Frlk_DmxStandAloneInterface::~Frlk_DmxStandAloneInterface()
{
    // An empty sink replaces the capturing one while m_listeners still exists.
    m_backend->setProgressSink(this, Frlk_StandAloneBackend::ProgressSink());
}

uint32_t Frlk_DmxStandAloneInterface::getChannelCount() const
{
    return m_backend->standAloneChannelCount();
}
