#pragma once

#include "CSADmxInTrigger.h"
#include "sDaliCommand.h"

#include <QColor>
#include <QString>

#include <cstdint>

class CSAConfigScene;
class CSADevicePage;

// The values of an action, as the editors copy, check and hand them back.
// The scene is carried as the resolved scene entry; the DALI command is a
// copy of the action's first one.
struct sTriggerActionData
{
    QColor colour;
    int value = 0;
    int type = -1;
    CSADevicePage *zone = nullptr;
    CSAConfigScene *scene = nullptr;
    int extraColour = 31;
    QString text;
    QString address;
    sDaliCommand daliCommand;
    uint8_t priority = 100;
    int sceneReference = 0;
    QString sceneVariableUuid;
    int valueSource = 0;
    QString valueVariableUuid;
    CSADmxInTrigger dmxIn;

    // Whether the values hold what the kind needs; the message (translated)
    // of the last check that failed, else empty. The value source is
    // checked whether or not checkKind is set.
    QString validate(bool &ok, bool checkKind) const;
};
