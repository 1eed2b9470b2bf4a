#pragma once

#include "CDeviceTypeCapabilities.h"
#include "sStandAloneModelInfo.h"

#include <QVector>

// Builds the stand-alone manager's model table from the hardware output
// manager's capability table. The hardware side knows the ports, zones,
// engine and buttons of a model; what a model offers beyond that (settings,
// memory, clock, page layout) is this program's own table, listed in
// docs/standalone-models.md.
class StandAloneModelTable
{
public:
    // The model record of a device type id (0-26; outside: the defaults).
    static sStandAloneModelInfo fromCapabilities(int deviceType, const CDeviceTypeCapabilities &capabilities);
    // One record per entry, indexed as the capability table.
    static QVector<sStandAloneModelInfo> fromCapabilities(const QVector<CDeviceTypeCapabilities> &table);
};
