/*
 * Lets a tick skip recomputing when the last computed ticks show that the result would be the
 * same. computed() stores the inputs and output bytes and works out the verdict; keeps() only
 * reads that verdict and counts the hits, so kept ticks stay kept until the inputs change or
 * forget() drops the baseline.
 */
#include "TrovaPro2TickRest.h"

#include "UniverseBufferList.h"

namespace {
std::atomic<bool> g_tickRestEnabled{true};
std::atomic<quint64> g_keptTicks{0};

// The universes' and buses' bytes, one after the other, with their counts.
void tickRestOutput(std::vector<quint8> &into, const UniverseBufferList &dmx, int universes,
                    const UniverseBufferList &ledPixels, int buses)
{
    into.clear();
    const auto append = [&into](const UniverseBufferList &list, int n) {
        n = qBound(0, n, list.count());
        // The count goes in low byte first, so 300 gives 44 then 1. It marks where a list ends:
        // the same bytes split differently between universes and buses still compare unequal.
        into.push_back(quint8(n));
        into.push_back(quint8(n >> 8));
        for (int i = 0; i < n; ++i) {
            const quint8 *bytes = list.buffer(i);
            if (bytes)
                into.insert(into.end(), bytes, bytes + list.getChannels());
        }
    };
    append(dmx, universes);
    append(ledPixels, buses);
}
} // namespace

bool TrovaPro2TickRest::keeps(const Inputs &now)
{
    const bool kept = isEnabled() && now.steady && haveLast && settled && now == last;
    if (kept)
        g_keptTicks.fetch_add(1, std::memory_order_relaxed);
    return kept;
}

void TrovaPro2TickRest::computed(const Inputs &now, const UniverseBufferList &dmx, int universes,
                                 const UniverseBufferList &ledPixels, int buses)
{
    if (!now.steady) {
        forget();
        return;
    }
    tickRestOutput(output, dmx, universes, ledPixels, buses);
    // Must run before last and lastOutput are overwritten below; a first tick has no baseline and
    // does not settle.
    settled = haveLast && now == last && output == lastOutput;
    lastOutput.swap(output);
    last = now;
    haveLast = true;
}

void TrovaPro2TickRest::forget()
{
    haveLast = false;
    settled = false;
}

void TrovaPro2TickRest::setEnabled(bool on)
{
    g_tickRestEnabled.store(on, std::memory_order_relaxed);
}

bool TrovaPro2TickRest::isEnabled()
{
    return g_tickRestEnabled.load(std::memory_order_relaxed);
}

quint64 TrovaPro2TickRest::keptTicks()
{
    return g_keptTicks.load(std::memory_order_relaxed);
}
