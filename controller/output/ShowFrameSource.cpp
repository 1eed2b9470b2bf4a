/*
 * Reads output values straight from the show's buffers for the hardware output. The count methods
 * set the range that the buffer methods accept, and relay values are found by UUID and then read
 * from the same DMX buffers. Without a show the counts are 0 and the lookups fail.
 */
#include "ShowFrameSource.h"

#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "QKvlUuidManager.h"

#include <algorithm>

HardwareOutputFrameSource::~HardwareOutputFrameSource() = default;

// The default is no racks; ShowFrameSource keeps it.
QVector<const IDaliRack *> HardwareOutputFrameSource::daliRacks() const
{
    return {};
}

ShowFrameSource::ShowFrameSource(CShowWithScene *s, int ledPixelBusCount) : show(s), ledBuses(ledPixelBusCount)
{
}

int ShowFrameSource::dmxUniverseCount() const
{
    if (!show)
        return 0;
    // The smaller count wins, so each index below it has a buffer: 4 universes with 2 buffers give
    // 2.
    return std::min(CShow::getNumberOfUniverses(), show->getDmxOutputs().count());
}

const quint8 *ShowFrameSource::dmxUniverse(int index, int &length) const
{
    // Set first, so a refused index leaves length 0 beside the null pointer.
    length = 0;
    if (!show || index < 0 || index >= dmxUniverseCount())
        return nullptr;
    UniverseBufferList &list = show->getDmxOutputs();
    length = list.getChannels();
    return list.buffer(index);
}

int ShowFrameSource::ledPixelUniverseCount() const
{
    if (!show)
        return 0;
    // A negative bus count is treated as 0.
    return std::max(0, std::min(ledBuses, show->getLedPixelOutputs().count()));
}

const quint8 *ShowFrameSource::ledPixelUniverse(int index, int &length) const
{
    length = 0;
    if (!show || index < 0 || index >= ledPixelUniverseCount())
        return nullptr;
    UniverseBufferList &list = show->getLedPixelOutputs();
    length = list.getChannels();
    return list.buffer(index);
}

bool ShowFrameSource::relayFixtureValue(const QString &uuid, quint8 &value) const
{
    // A failed lookup also leaves 0 here; only the return value tells it from a relay whose
    // channel is at 0.
    value = 0;
    if (!show || uuid.isEmpty())
        return false;
    auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid));
    if (!fixture || !fixture->getAddress())
        return false;
    const CFixtureAddr *a = fixture->getAddress();
    // The value comes from the DMX buffers, so an address of another kind has nothing to read
    // there.
    if (a->getKind() != CFixtureAddr::Dmx || !a->isPatched())
        return false;
    value = show->getDmxOutputs().getValue(a->getUniverse(), a->getAddress());
    return true;
}
