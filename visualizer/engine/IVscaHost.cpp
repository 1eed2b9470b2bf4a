/*
 * Keeps one process-wide host pointer and routes the free functions through it, each giving a
 * neutral result while the pointer is null. DMX reads check their range first and then index the
 * host's frame on every call, so nothing is cached here. The virtual methods defined here are
 * defaults for a host that does not override them.
 */
#include "IVscaHost.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
IVscaHost *vscaHostInstalled = nullptr;
constexpr int VSCA_HOST_UNIVERSES = 40;
constexpr int VSCA_HOST_UNIVERSE_SIZE = 512;
} // namespace

// Clears the pointer only if it still names this host, so destroying a replaced host leaves its
// successor installed.
IVscaHost::~IVscaHost()
{
    if (vscaHostInstalled == this)
        vscaHostInstalled = nullptr;
}

int IVscaHost::askRetry(const QString &, const QString &)
{
    return Cancel;
}

void IVscaHost::quitApplication()
{
}

void IVscaHost::engineInitialised()
{
}

void IVscaHost::frameDrawn(int)
{
}

void IVscaHost::viewDoubleClicked(QWidget *)
{
}

int IVscaHost::renderQuality() const
{
    return 32;
}

bool IVscaHost::shadowsEnabled() const
{
    return false;
}

bool IVscaHost::antialiasingEnabled() const
{
    return true;
}

QSizeF IVscaHost::gridCell() const
{
    return QSizeF(100.0, 100.0);
}

float IVscaHost::gridSnapping() const
{
    return 25.0f;
}

float IVscaHost::meshSnapping() const
{
    return 25.0f;
}

void IVscaHost::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool IVscaHost::processEventsOfferingCancel()
{
    // Goes through the virtual call, so a host that overrides only processEvents is still served.
    processEvents();
    return false;
}

IVscaHost *IVscaHost::instance()
{
    return vscaHostInstalled;
}

void IVscaHost::install(IVscaHost *host)
{
    vscaHostInstalled = host;
}

quint8 vscaDmxValue(int universe, int channel)
{
    // Both bounds matter: channel 513 of universe 1 would otherwise read channel 1 of universe 2.
    if (universe < 1 || universe > VSCA_HOST_UNIVERSES || channel < 1 || channel > VSCA_HOST_UNIVERSE_SIZE)
        return 0;
    // Universe 2, channel 1 gives (2 - 1) * 512 + 1 - 1 = 512, the first byte after universe 1.
    return vscaDmxValueAt((universe - 1) * VSCA_HOST_UNIVERSE_SIZE + channel - 1);
}

quint8 vscaDmxValueAt(int absoluteChannel)
{
    if (absoluteChannel < 0 || absoluteChannel >= VSCA_HOST_UNIVERSES * VSCA_HOST_UNIVERSE_SIZE || !vscaHostInstalled)
        return 0;
    const quint8 *frame = vscaHostInstalled->dmxFrame();
    return frame ? frame[absoluteChannel] : 0;
}

bool vscaIsControlled()
{
    return vscaHostInstalled && vscaHostInstalled->isControlled();
}

void vscaSetModified(bool modified)
{
    if (vscaHostInstalled)
        vscaHostInstalled->setModified(modified);
}

void dispatchLog(int level, int category, const QString &text)
{
    if (text.isEmpty())
        return;
    if (vscaHostInstalled)
        vscaHostInstalled->log(level, category, text);
}

void vscaProcessEvents()
{
    if (vscaHostInstalled)
        vscaHostInstalled->processEvents();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool vscaProcessEventsOfferingCancel()
{
    if (vscaHostInstalled)
        return vscaHostInstalled->processEventsOfferingCancel();
    vscaProcessEvents();
    return false;
}
