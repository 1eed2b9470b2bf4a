#include "Frlk_ThreadStart.h"

#include <atomic>

namespace {
std::atomic<Frlk_ThreadStart::Hook> g_frlkThreadStartHook{nullptr};
} // namespace

void Frlk_ThreadStart::setHook(Hook hook)
{
    g_frlkThreadStartHook.store(hook);
}

Frlk_ThreadStart::Hook Frlk_ThreadStart::hook()
{
    return g_frlkThreadStartHook.load();
}

void Frlk_ThreadStart::threadStarted()
{
    if (const Hook h = g_frlkThreadStartHook.load())
        h();
}
