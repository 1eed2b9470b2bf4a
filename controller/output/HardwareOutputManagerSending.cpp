// HardwareOutputManager: the engine's picture of the routing and what each
// tick sends (DMX, relays, DALI, LED pixels).

#include "HardwareOutputManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "CDaliAction.h"
#include "Frlk_DaliAction.h"
#include "Frlk_Variant.h"
#include "HardwareOutputFrameSource.h"
#include "IDaliRack.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "sDaliTarget.h"

#include <QDebug>
#include <QHash>
#include <QPair>
#include <QVector>

#include <exception>

// ------------------------------------------------------------ engine picture

void HardwareOutputManager::routingChanged()
{
    // Inside a batch only the flag is raised, so a run of route changes does not rebuild the
    // picture each time; outside one, the rebuild happens before this returns.
    snapshotDirty = true;
    if (batchDepth == 0)
        publishSnapshot();
}

std::shared_ptr<const HardwareOutputManager::FrameSnapshot> HardwareOutputManager::snapshot() const
{
    // The lock covers just the copying of the pointer. The caller's shared pointer keeps its
    // picture alive for the whole tick, even when a new one is swapped in meanwhile.
    std::lock_guard<std::mutex> lock(snapshotMutex);
    return currentSnapshot;
}

// Builds a complete new picture from the routing tables and only then swaps it in, so a reader
// gets either the old picture or the new one, not a half-filled one. The send methods walk this
// copy and leave the routing tables alone.
void HardwareOutputManager::publishSnapshot()
{
    snapshotDirty = false;
    auto s = std::make_shared<FrameSnapshot>();
    s->opened = openedDevices.toVector();

    for (const QList<Frlk_Device *> *list : {&openedDevices, &createdNetworkNodes}) {
        for (Frlk_Device *d : *list) {
            if (Frlk_DmxInOutInterface *dmx = dmxIoInterface(d))
                s->completions.append(dmx);
        }
    }

    for (auto it = outputTargets.cbegin(); it != outputTargets.cend(); ++it) {
        Frlk_DmxUniverse *u = it.key();
        const int k = it.value();
        // A negative target means the universe is routed nowhere. The upper limit also bounds the
        // resize below, as the list is indexed by target.
        if (!u || k < 0 || k >= MaxSentUniverses)
            continue;
        Frlk_Device *d = u->getDevice();
        // Network nodes count even when openedDevices does not hold them; other devices must be
        // open to get a place in the picture.
        const bool qualifies = openedDevices.contains(d) || detectedNetworkNodes.contains(d)
                               || createdNetworkNodes.contains(d);
        if (!qualifies)
            continue;
        if (u->getIoMode() == Frlk_DMXIO_NotSet)
            u->setIoMode(Frlk_DMXIO_Output);
        // A universe in input or RDM mode at this moment is left out of the picture until a later
        // rebuild finds it in output mode.
        if (u->getIoMode() != Frlk_DMXIO_Output)
            continue;
        // The list grows to the highest target in use. With targets 0 and 4 it ends up with five
        // slots, and the empty slots 1 to 3 are skipped by sendDmx. Several universes may share
        // one slot and then get the same data.
        if (s->dmxTargets.size() <= k)
            s->dmxTargets.resize(k + 1);
        if (!s->dmxTargets[k].contains(u))
            s->dmxTargets[k].append(u);
    }

    for (auto it = ledPixelTargets.cbegin(); it != ledPixelTargets.cend(); ++it) {
        const int i = it.value();
        if (!it.key() || i < 0 || i >= MaxSentUniverses)
            continue;
        // As for the DMX ports: the outputs of a device that is not open
        // (an inactive controller keeps its routes) are handed nothing.
        if (!openedDevices.contains(it.key()->getDevice()))
            continue;
        if (s->ledTargets.size() <= i)
            s->ledTargets.resize(i + 1);
        if (!s->ledTargets[i].contains(it.key()))
            s->ledTargets[i].append(it.key());
    }

    // Relays are collected for connected devices, open or not; sendRelayData checks on each tick
    // whether the device is open.
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        OutputConfigDevice *config = configDeviceFor(d, true);
        Frlk_IoPortInterface *ports = ioPortInterface(d);
        if (!config || !ports || ports->getPortCount() <= 0)
            continue;
        FrameSnapshot::Relay relay;
        relay.device = d;
        relay.ports = ports;
        // Two numberings run side by side: i counts all I/O ports of the device, r only its
        // relays, and the configuration refers to r. If ports 1 and 3 are the relays, they get r 0
        // and 1, so a configured relay with index 1 switches hardware port 3.
        int r = 0;
        for (int i = 0; i < ports->getPortCount(); ++i) {
            if (ports->getPortType(i) != Frlk_IOPT_Relay)
                continue;
            QString uuid;
            for (int j = 0; j < config->universeCount(); ++j) {
                const OutputConfigPort *p = config->universeAt(j);
                if (p->kind == OutputConfigPort::Relay && p->index == r) {
                    uuid = p->target;
                    break;
                }
            }
            // A relay without a configured port is kept with an empty target, which sendRelayData
            // passes over. The hardware port number i is stored because setOutputValue needs that
            // one.
            relay.relays.append(qMakePair(i, uuid));
            ++r;
        }
        s->relays.append(relay);
    }

    for (Frlk_Device *d : qAsConst(openedDevices)) {
        Frlk_DaliInterface *dali = d ? daliInterface(d) : nullptr;
        OutputConfigDevice *config = dali ? configDeviceFor(d, true) : nullptr;
        if (!config)
            continue;
        FrameSnapshot::Dali entry;
        entry.device = d;
        entry.dali = dali;
        // The numbers are taken over unchecked here; sendDaliData tests them against the device's
        // bus count before it uses them.
        for (int j = 0; j < config->universeCount(); ++j) {
            const OutputConfigPort *p = config->universeAt(j);
            if (p && p->kind == OutputConfigPort::Dali)
                entry.ports.append({p->index, p->targetNumber()});
        }
        s->dali.append(entry);
    }

    // Swapped under the process lock: once this returns, no tick uses the
    // previous picture (and the devices only it named).
    QTimerLocker lock(QStringLiteral("HardwareOutputManager::publishSnapshot"));
    // Held only for the swap and taken inside the process lock; the slow part, building the
    // picture, is done before either is taken.
    std::lock_guard<std::mutex> swap(snapshotMutex);
    currentSnapshot = std::move(s);
}

// ---------------------------------------------------------- per-frame output

bool HardwareOutputManager::isMarkedForReopen(Frlk_Device *d) const
{
    if (!d)
        return false;
    std::lock_guard<std::mutex> lock(reopenMutex);
    return devicesToReopen.contains(d);
}

void HardwareOutputManager::markForReopen(Frlk_Device *d, bool on)
{
    if (!d)
        return;
    // The list is shared with isMarkedForReopen under the same mutex. Marking twice must be
    // harmless, since sendDmx marks a failing device again tick after tick.
    std::lock_guard<std::mutex> lock(reopenMutex);
    if (on) {
        if (!devicesToReopen.contains(d))
            devicesToReopen.append(d);
    } else {
        devicesToReopen.removeAll(d);
    }
}

// One DMX tick: it first updates the failure count of each opened device, then hands each source
// universe to the universes routed to it, and ends with the frame completions and, if a network
// node was involved, the sync packet.
void HardwareOutputManager::sendDmx()
{
    // Sent whatever the manager is busy with: a write, a test, a read or an
    // import runs beside the output, never instead of it.
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    try {
        for (Frlk_Device *d : s->opened) {
            if (!d)
                break;
            // A reference into the table, created as 0 on first sight of the device. The count
            // lasts across ticks and goes back to 0 once the device is seen open.
            int &count = failureCounters[d];
            switch (d->getDeviceState()) {
            case Frlk_DS_Open:
                count = 0;
                break;
            case Frlk_DS_Closed:
            case Frlk_DS_NotInitialised:
            case Frlk_DS_Error:
            case Frlk_DS_Error_Disconnected:
                ++count;
                // Failing ticks 1 to 5 are only counted and 6 to 9 mark the device for reopening.
                // The tenth calls reopenOnEngine and starts the count again from 0.
                if (count <= 5)
                    break;
                if (count >= 10) {
                    reopenOnEngine(d);
                    failureCounters[d] = 0;
                    if (!d->isOpen())
                        break;
                }
                markForReopen(d, true);
                break;
            // A busy device is marked at once, and its failure count stays as it was.
            case Frlk_DS_ClosedAndBusy:
                markForReopen(d, true);
                break;
            default:
                break;
            }
        }

        // The tick's network packets leave together at the end of the batch,
        // in the order they were handed over, the sync packet last.
        // A node that cannot be reached is told once when sending starts to
        // fail, and once when it works again: not a line per tick.
        struct OutputBatchScope {
            // As a scope object it ends the batch even when an exception jumps to the catch below.
            // It is destroyed at the end of the try block, after the sync packet has been handed
            // over, so that packet still belongs to the batch.
            HardwareOutputManager *manager;
            explicit OutputBatchScope(HardwareOutputManager *m) : manager(m) { libFrw().beginOutputBatch(); }
            ~OutputBatchScope() { manager->noteNetworkSend(libFrw().endOutputBatch()); }
        } batch(this);
        bool toNetworkNode = false;
        // Without a frame source no universe is sent, but the frame completions further down still
        // run.
        const int universes = frameSource ? qMin(frameSource->dmxUniverseCount(), MaxSentUniverses) : 0;
        for (int k = 0; k < universes && k < s->dmxTargets.size(); ++k) {
            const QVector<Frlk_DmxUniverse *> &targets = s->dmxTargets.at(k);
            if (targets.isEmpty())
                continue;
            int length = 0;
            const quint8 *bytes = frameSource->dmxUniverse(k, length);
            Frlk_SecuredBuffer &buffer = sendBuffer;
            // Missing data or a negative length gives an empty buffer, and a length above MaxSize
            // is cut to it. The buffer is a member reused for each universe, so it must be
            // refilled before its targets are served.
            buffer.setData(bytes, bytes ? uint32_t(qBound(0, length, int(Frlk_SecuredBuffer::MaxSize))) : 0);
            for (Frlk_DmxUniverse *u : targets) {
                Frlk_Device *d = u->getDevice();
                // From the fifth failing tick nothing is sent to the device. When the tenth resets
                // the count, sending is tried again for that tick and the next four. A device
                // without a counter, such as a node outside the opened list, reads as 0 and is
                // served.
                if (failureCounters.value(d, 0) >= 5)
                    continue;
                // A universe the RDM window talks on (its mode switched
                // after the routing) waits without a failure per tick.
                if (u->getIoMode() != Frlk_DMXIO_Output)
                    continue;
                const Frlk_BusType bus = d->getBusType();
                // Noted before the output call, so the sync packet goes out even if that output
                // fails. A tick that serves only local hardware sends no sync packet.
                if (bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn || d->getDeviceTypeId() == Frlk_DT_NetworkNode)
                    toNetworkNode = true;
                if (!u->output(buffer)) {
                    qDebug() << "DmxOut failed";
                    qDebug() << (QStringLiteral("Open again failed ") + outputManagerLastError());
                }
            }
        }

        // Runs after all universes have been handed over, and also for devices that had no
        // universe to send in this tick.
        for (Frlk_DmxInOutInterface *dmx : s->completions)
            dmx->frameCompletion(1000);
        if (toNetworkNode)
            libFrw().sendDmxSyncPacket();
    } catch (const std::exception &) {
        // The exception ends this tick's remaining work but does not reach the caller; the next
        // tick starts afresh.
        qWarning() << "Exception TROVAPRO2::sendDmx()";
    }
}

// Reports changes only: exchange stores the new state and returns the previous one. For the
// results sent, failed, failed, sent, it warns at the second, stays silent at the third and logs
// the recovery at the fourth.
void HardwareOutputManager::noteNetworkSend(bool sent)
{
    if (sent) {
        if (networkSendFailing.exchange(false))
            qInfo("Network output: the nodes are reached again");
        return;
    }
    if (networkSendFailing.exchange(true))
        return;
    // Read once, so the log line and the message to the user give the same text.
    const QString error = outputManagerLastError();
    qWarning().noquote() << QStringLiteral("Network output failed: %1").arg(error);
    emit showMessage(tr("Network output"),
                     tr("The Art-Net or sACN nodes cannot be reached (%1). Sending goes on: they receive "
                        "again as soon as they can be reached.")
                         .arg(error));
}

void HardwareOutputManager::sendRelayData()
{
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    for (const FrameSnapshot::Relay &relay : s->relays) {
        if (!relay.device || !relay.device->isOpen())
            continue;
        for (const auto &entry : relay.relays) {
            quint8 value = 0;
            // A relay with no target, or whose fixture has no value to give, is left in its
            // present state rather than switched off.
            if (entry.second.isEmpty() || !frameSource || !frameSource->relayFixtureValue(entry.second, value))
                continue;
            // Any value above 0 switches the relay on. A failure is logged and the remaining
            // relays are still set.
            if (!relay.ports->setOutputValue(Frlk_Variant(value != 0), entry.first))
                qDebug() << "RelayOut failed";
        }
    }
}

// Works in two steps: the rack targets are first grouped by DALI bus, then each configured port
// picks up the group of its bus. The resulting actions are queued together, not sent from here.
void HardwareOutputManager::sendDaliData()
{
    QtKvlGearwick *gearwick = daliCommandManager();
    if (!gearwick || !frameSource)
        return;
    const QVector<const IDaliRack *> racks = frameSource->daliRacks();
    if (racks.isEmpty())
        return;
    // Each target's bus, worked out once for every port: (rack, target
    // index) by bus, in rack and target order.
    QHash<int, QVector<QPair<const IDaliRack *, int>>> byBus;
    for (const IDaliRack *rack : racks) {
        const CDaliAction *action = rack ? rack->daliAction() : nullptr;
        if (!action || action->commandCount() == 0)
            continue;
        const QList<sDaliTarget> &targets = rack->daliTargets();
        // The index is stored rather than the target itself, because the log lines below need the
        // index as well.
        for (int t = 0; t < targets.size(); ++t) {
            const int bus = targets.at(t).busIndex();
            if (bus >= 0)
                byBus[bus].append(qMakePair(rack, t));
        }
    }
    if (byBus.isEmpty())
        return;
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    QList<sDaliQueuedAction> entries;
    for (const FrameSnapshot::Dali &device : s->dali) {
        if (!device.device || device.device->getDeviceState() != Frlk_DS_Open)
            continue;
        const int buses = device.dali->getDaliUniverseCount();
        for (const FrameSnapshot::DaliPort &port : device.ports) {
            // The device must really have this DALI universe, and its number may not exceed 255;
            // other ports are skipped without a message.
            if (port.bus < 0 || port.port < 0 || port.port >= buses || port.port > 255)
                continue;
            const auto found = byBus.constFind(port.bus);
            if (found == byBus.constEnd())
                continue;
            // Each port on a bus gets an action for each target of that bus: two ports set to bus
            // 2 and three targets on it make six entries.
            for (const QPair<const IDaliRack *, int> &use : found.value()) {
                sDaliQueuedAction entry;
                entry.dali = device.dali;
                entry.action = gearwick->buildAction(use.first, use.first->daliTargets().at(use.second), true,
                                                     port.port);
                // The lines name the target this action goes to; they
                // reach the DALI log once it has been sent.
                gearwick->logCommands(use.first->daliAction(), use.second, &entry.log);
                entries.append(entry);
            }
        }
    }
    // The queue owns what was built.
    gearwick->releaseBuilt(false);
    // A tick that built no action leaves the queue untouched.
    if (!entries.isEmpty())
        gearwick->enqueue(entries);
}

bool HardwareOutputManager::waitForDaliQueue(int timeoutMs) const
{
    QtKvlGearwick *gearwick = daliCommandManager();
    // Without a command manager there is no queue to wait for, so this counts as idle and returns
    // true.
    return !gearwick || gearwick->waitIdle(timeoutMs);
}

// The LED counterpart of sendDmx, without failure counting, batching or reopening: a failed output
// is logged and tried again on the next tick.
void HardwareOutputManager::sendLedPixelData()
{
    const std::shared_ptr<const FrameSnapshot> s = snapshot();
    const int universes = frameSource ? qMin(frameSource->ledPixelUniverseCount(), MaxSentUniverses) : 0;
    try {
        for (int i = 0; i < universes; ++i) {
            int length = 0;
            const quint8 *bytes = frameSource->ledPixelUniverse(i, length);
            Frlk_SecuredBuffer &buffer = ledSendBuffer;
            buffer.setData(bytes, bytes ? uint32_t(qBound(0, length, int(Frlk_LedPixelTypesAndConstants::MaxChannelCount))) : 0);
            // The target list reaches only to the highest routed index, so it can be shorter than
            // the number of source universes.
            if (i >= s->ledTargets.size())
                continue;
            // The picture shares ownership of the outputs, so they stay alive while this tick uses
            // them, even if the routing drops them.
            for (const std::shared_ptr<Frlk_LedPixelOutput> &o : s->ledTargets.at(i)) {
                if (o && !o->sendPixels(buffer)) {
                    qDebug() << "LedPixelOut failed";
                    qDebug() << (QStringLiteral("Open again failed ") + outputManagerLastError());
                }
            }
        }
    } catch (const std::exception &) {
        qWarning() << "Exception TROVAPRO2::sendLedPixelData()";
    }
}
