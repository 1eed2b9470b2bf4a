#include "ISAOutputRefresh.h"

#include <atomic>

namespace {
std::atomic<ISAOutputRefresh *> g_outputRefresh{nullptr};
} // namespace

ISAOutputRefresh::~ISAOutputRefresh()
{
    clearCurrent(this);
}

ISAOutputRefresh *ISAOutputRefresh::current()
{
    return g_outputRefresh.load();
}

void ISAOutputRefresh::setCurrent(ISAOutputRefresh *refresh)
{
    g_outputRefresh.store(refresh);
}

void ISAOutputRefresh::clearCurrent(ISAOutputRefresh *refresh)
{
    ISAOutputRefresh *expected = refresh;
    g_outputRefresh.compare_exchange_strong(expected, nullptr);
}

void ISAOutputRefresh::refreshDevice(const CSADevice *device)
{
    ISAOutputRefresh *r = current();
    if (r && device && r->hasHardware(device))
        r->updateOutputs(device);
}

void ISAOutputRefresh::refreshAll()
{
    if (ISAOutputRefresh *r = current())
        r->updateOutputs(nullptr);
}

void ISAOutputRefresh::refreshConfiguration()
{
    if (ISAOutputRefresh *r = current())
        r->configurationChanged();
}
