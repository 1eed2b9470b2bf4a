#pragma once

#include "CSADmxInTrigger.h"
#include "CSAPortTrigger.h"

#include <QString>

class CSAConfigScene;
class CSADevicePage;
class CTimeTrigger;

// The values of an event or a condition, as the editors copy, check and
// hand them back. The scene is carried as the resolved scene entry; the
// time points at the condition's own time object (not owned).
struct sTriggerConditionData
{
    int type = -1;
    int sceneReference = 0;
    bool negated = false;
    CTimeTrigger *time = nullptr;
    QString timeText;
    CSAPortTrigger port;
    CSADmxInTrigger dmxIn;
    CSADevicePage *zone = nullptr;
    CSAConfigScene *scene = nullptr;
    int buttonIndex = -1;
    QString variableUuid;
    QString valueText;

    // Whether the values hold what the kind needs; the message (translated)
    // of the last check that failed, else empty. With checkKind false only
    // the warnings asked for are looked at.
    QString validate(bool &ok, bool checkKind, bool checkSceneWarnings) const;

    // Why a DMX-in value text cannot be compared with the channel (one whole
    // number of 0 to 255, blanks around it allowed), translated; empty when
    // it can, and for an empty text (every change counts).
    static QString dmxInValueRefusal(const QString &valueText);
};
