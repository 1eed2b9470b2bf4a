#pragma once

// What the routing views and the LED-pixel editors change, as lines of
// text: every universe of every device of the current configuration, the
// driver profile of every LED-pixel bus of the project and the address of
// every LED-pixel fixture.

#include "CFixture.h"
#include "CLedPixelProfileManager.h"
#include "CSAConfig.h"
#include "CSADevice.h"
#include "CSADeviceUniverse.h"
#include "CTrovaPro2Project.h"
#include "QtKvlStandAloneManager.h"

#include <QStringList>

namespace outputtest {

inline void describeDevice(const CSADevice *device, QStringList &lines)
{
    if (!device)
        return;
    for (int i = 0; i < device->universeCount(true); ++i) {
        const CSADeviceUniverse *u = device->universeAt(i);
        CSADeviceUniverseSettings s;
        u->getSettings(s);
        lines << QStringLiteral("%1 #%2: type %3 kind %4 index %5 target %6 address %7")
                     .arg(device->name())
                     .arg(i)
                     .arg(s.type)
                     .arg(s.output)
                     .arg(s.index)
                     .arg(s.target, s.address);
    }
    for (int f = 0; f < device->followerCount(); ++f)
        describeDevice(dynamic_cast<const CSADevice *>(device->followerAt(f)), lines);
}

inline QStringList describe(CTrovaPro2Project *project)
{
    QStringList lines;
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    for (int d = 0; config && d < config->deviceCount(); ++d)
        describeDevice(dynamic_cast<const CSADevice *>(config->deviceAt(d)), lines);
    CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
    for (int bus = 0; profiles && project && bus < project->ledPixelBusCount(); ++bus)
        lines << QStringLiteral("bus %1: %2").arg(bus).arg(profiles->profileFor(bus).toString());
    for (CFixture *fixture : project ? project->getFixtures()->toList() : QList<CFixture *>()) {
        if (fixture->getKind() == 2)
            lines << QStringLiteral("%1 at %2").arg(fixture->getName(), fixture->getAddress()->toString());
    }
    return lines;
}

} // namespace outputtest
