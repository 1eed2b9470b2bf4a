#pragma once

// What the source files of HardwareOutputManager share (life cycle, settings
// and credentials, per-frame sending, routing, devices, matching): small
// helpers, the engine's frame snapshot and the routing batch. Included only
// by those files.

#include "HardwareOutputManager.h"

#include "Frlk_DaliInterface.h"
#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_HostAddress.h"
#include "Frlk_IoPortInterface.h"
#include "Frlk_LedPixelOutput.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <memory>

namespace {

// Holds the manager busy for its scope (one guard of the counted flag).
class OutputManagerBusy
{
public:
    explicit OutputManagerBusy(HardwareOutputManager *m) : manager(m) { manager->setBusy(true); }
    ~OutputManagerBusy() { manager->setBusy(false); }
    OutputManagerBusy(const OutputManagerBusy &) = delete;
    OutputManagerBusy &operator=(const OutputManagerBusy &) = delete;

private:
    HardwareOutputManager *manager;
};

inline QString outputManagerName(Frlk_Device *d)
{
    return d ? QString::fromStdString(d->getName().toUtf8()) : QString();
}

inline QString outputManagerLastError()
{
    return QString::fromStdString(libFrw().getLastErrorDescription());
}

inline bool outputManagerParseIp(const QString &text, Frlk_HostAddress &address)
{
    return Frlk_HostAddress::parse(text.trimmed().toStdString(), address);
}

inline QString outputManagerIpOf(Frlk_EthernetInterface *e)
{
    return e ? QString::fromStdString(e->getIpAddress().toString()) : QString();
}

inline QString outputManagerMaskOf(Frlk_EthernetInterface *e)
{
    return e ? QString::fromStdString(e->getNetmask().toString()) : QString();
}

template <class T>
inline T *outputManagerInterface(Frlk_Device *d, bool force)
{
    if (!d)
        return nullptr;
    if (!force && !d->isInterfaceSupported(T::InterfaceType))
        return nullptr;
    return d->getInterface<T>();
}

inline void outputManagerAppendOnce(QList<Frlk_Device *> &list, Frlk_Device *d)
{
    if (d && !list.contains(d))
        list.append(d);
}

// A network port's address text: its own, else its target device's.
inline QString outputManagerPortAddress(const OutputConfigPort &p)
{
    if (p.address.isEmpty() && p.targetDevice)
        return p.targetDevice->address();
    return p.address;
}

} // namespace

// What one tick sends, built on the GUI thread and read whole by the engine.
struct HardwareOutputManager::FrameSnapshot
{
    struct Relay
    {
        Frlk_Device *device = nullptr;
        Frlk_IoPortInterface *ports = nullptr;
        // Port index of the interface and the UUID of its relay fixture.
        QVector<QPair<int, QString>> relays;
    };

    QVector<Frlk_Device *> opened;
    QVector<Frlk_DmxInOutInterface *> completions;
    QVector<QVector<Frlk_DmxUniverse *>> dmxTargets;
    QVector<QVector<std::shared_ptr<Frlk_LedPixelOutput>>> ledTargets;
    QVector<Relay> relays;

    struct DaliPort
    {
        // Port number on the device (the library action's universe) and
        // the show DALI bus it carries.
        int port = 0;
        int bus = -1;
    };
    struct Dali
    {
        Frlk_Device *device = nullptr;
        Frlk_DaliInterface *dali = nullptr;
        QVector<DaliPort> ports;
    };
    QVector<Dali> dali;
};

// Groups routing changes so that the engine's picture is rebuilt once.
class HardwareOutputManager::RoutingBatch
{
public:
    explicit RoutingBatch(HardwareOutputManager *m) : manager(m) { ++manager->batchDepth; }
    ~RoutingBatch()
    {
        if (--manager->batchDepth == 0 && manager->snapshotDirty)
            manager->publishSnapshot();
    }

private:
    HardwareOutputManager *manager;
};
