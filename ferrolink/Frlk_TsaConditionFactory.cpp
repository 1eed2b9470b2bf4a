// Creation of conditions by type number, for the show reader.
#include "Frlk_TsaCondition.h"

#include "Frlk_TsaConditionIsPortActivated.h"
#include "Frlk_TsaConditionIsSpecificDeviceButtonPressed.h"
#include "Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours.h"
#include "Frlk_TsaConditionIsTimeEveryDayBetween2Hours.h"
#include "Frlk_TsaConditionIsTimeSpecificDayBetween2Hours.h"
#include "Frlk_TsaConditionIsTsaStateBlackoutOn.h"
#include "Frlk_TsaConditionIsTsaStateScenePaused.h"
#include "Frlk_TsaConditionIsTsaStateScenePlaying.h"
#include "Frlk_TsaConditionIsTsaStateSceneStopped.h"
#include "Frlk_TsaConditionIsTsaStateZonePlaying.h"
#include "Frlk_TsaConditionIsVariableValue.h"
#include "Frlk_TsaConditionOnPortChangeToValue.h"
#include "Frlk_TsaConditionOnPortRiseDown.h"
#include "Frlk_TsaConditionOnPortRiseUp.h"
#include "Frlk_TsaConditionOnPortStayed.h"
#include "Frlk_TsaConditionOnSpecificDeviceBeat.h"
#include "Frlk_TsaConditionOnSpecificDeviceButtonRiseDown.h"
#include "Frlk_TsaConditionOnSpecificDeviceButtonRiseUp.h"
#include "Frlk_TsaConditionOnSpecificDeviceButtonStayed.h"
#include "Frlk_TsaConditionOnTimeBetween2DaysAtSpecificHour.h"
#include "Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly.h"
#include "Frlk_TsaConditionOnTimeEveryDayAtSpecificHour.h"
#include "Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly.h"
#include "Frlk_TsaConditionOnTimeSpecificDayAtSpecificHour.h"
#include "Frlk_TsaConditionOnTimeSpecificDayBetween2HoursRepeatedly.h"
#include "Frlk_TsaConditionOnTsaStateBlackoutChange.h"
#include "Frlk_TsaConditionOnTsaStateSceneCancel.h"
#include "Frlk_TsaConditionOnTsaStateSceneEnd.h"
#include "Frlk_TsaConditionOnTsaStateScenePause.h"
#include "Frlk_TsaConditionOnTsaStateSceneReplay.h"
#include "Frlk_TsaConditionOnTsaStateSceneResume.h"
#include "Frlk_TsaConditionOnTsaStateSceneStart.h"
#include "Frlk_TsaConditionOnTsaStateShowLoad.h"
#include "Frlk_TsaConditionOnTsaStateShowUnload.h"
#include "Frlk_TsaConditionOnTsaStateZoneStop.h"
#include "Frlk_TsaConditionOnVariableChanged.h"

namespace {

const char *const kTsaConditionFactoryNames[] = {
    "OnPortRiseDown",
    "OnPortRiseUp",
    "OnPortChangeToValue",
    "OnPortStayed",
    "IsPortActivated",
    "OnTsaStateSceneStart",
    "OnTsaStateSceneResume",
    "OnTsaStateSceneReplay",
    "OnTsaStateScenePause",
    "OnTsaStateSceneCancel",
    "OnTsaStateSceneEnd",
    "IsTsaStateScenePlaying",
    "IsTsaStateScenePaused",
    "IsTsaStateSceneStopped",
    "IsTsaStateZonePlaying",
    "OnTsaStateZoneStop",
    "OnTsaStateBlackoutChange",
    "IsTsaStateBlackoutOn",
    "OnSpecificDeviceBeat",
    "OnSpecificDeviceButtonRiseDown",
    "OnSpecificDeviceButtonRiseUp",
    "OnSpecificDeviceButtonStayed",
    "IsSpecificDeviceButtonPressed",
    "OnVariableChanged",
    "IsVariableValue",
    "OnTsaStateShowLoad",
    "OnTsaStateShowUnload",
    "OnTimeEveryDayBetween2HoursRepeatedly",
    "OnTimeEveryDayAtSpecificHour",
    "IsTimeEveryDayBetween2Hours",
    "OnTimeSpecificDayBetween2HoursRepeatedly",
    "OnTimeSpecificDayAtSpecificHour",
    "IsTimeSpecificDayBetween2Hours",
    "OnTimeBetween2DaysBetween2HoursRepeatedly",
    "OnTimeBetween2DaysAtSpecificHour",
    "IsTimeBetween2DaysBetween2Hours",
};

} // namespace

Frlk_TsaCondition *Frlk_TsaCondition::create(int type, Frlk_TsaShow *show, Frlk_TsaConditionAction *owner)
{
    switch (type) {
    case Frlk_TsaConditionOnPortRiseDown::Type: return new Frlk_TsaConditionOnPortRiseDown();
    case Frlk_TsaConditionOnPortRiseUp::Type: return new Frlk_TsaConditionOnPortRiseUp();
    case Frlk_TsaConditionOnPortChangeToValue::Type: return new Frlk_TsaConditionOnPortChangeToValue();
    case Frlk_TsaConditionOnPortStayed::Type: return new Frlk_TsaConditionOnPortStayed();
    case Frlk_TsaConditionIsPortActivated::Type: return new Frlk_TsaConditionIsPortActivated();
    case Frlk_TsaConditionOnTsaStateSceneStart::Type: return new Frlk_TsaConditionOnTsaStateSceneStart(show);
    case Frlk_TsaConditionOnTsaStateSceneResume::Type: return new Frlk_TsaConditionOnTsaStateSceneResume(show);
    case Frlk_TsaConditionOnTsaStateSceneReplay::Type: return new Frlk_TsaConditionOnTsaStateSceneReplay(show);
    case Frlk_TsaConditionOnTsaStateScenePause::Type: return new Frlk_TsaConditionOnTsaStateScenePause(show);
    case Frlk_TsaConditionOnTsaStateSceneCancel::Type: return new Frlk_TsaConditionOnTsaStateSceneCancel(show);
    case Frlk_TsaConditionOnTsaStateSceneEnd::Type: return new Frlk_TsaConditionOnTsaStateSceneEnd(show);
    case Frlk_TsaConditionIsTsaStateScenePlaying::Type: return new Frlk_TsaConditionIsTsaStateScenePlaying(show);
    case Frlk_TsaConditionIsTsaStateScenePaused::Type: return new Frlk_TsaConditionIsTsaStateScenePaused(show);
    case Frlk_TsaConditionIsTsaStateSceneStopped::Type: return new Frlk_TsaConditionIsTsaStateSceneStopped(show);
    case Frlk_TsaConditionIsTsaStateZonePlaying::Type: return new Frlk_TsaConditionIsTsaStateZonePlaying(show);
    case Frlk_TsaConditionOnTsaStateZoneStop::Type: return new Frlk_TsaConditionOnTsaStateZoneStop(show);
    case Frlk_TsaConditionOnTsaStateBlackoutChange::Type:
        return new Frlk_TsaConditionOnTsaStateBlackoutChange(false, false);
    case Frlk_TsaConditionIsTsaStateBlackoutOn::Type: return new Frlk_TsaConditionIsTsaStateBlackoutOn();
    case Frlk_TsaConditionOnSpecificDeviceBeat::Type: return new Frlk_TsaConditionOnSpecificDeviceBeat();
    case Frlk_TsaConditionOnSpecificDeviceButtonRiseDown::Type:
        return new Frlk_TsaConditionOnSpecificDeviceButtonRiseDown();
    case Frlk_TsaConditionOnSpecificDeviceButtonRiseUp::Type:
        return new Frlk_TsaConditionOnSpecificDeviceButtonRiseUp();
    case Frlk_TsaConditionOnSpecificDeviceButtonStayed::Type:
        return new Frlk_TsaConditionOnSpecificDeviceButtonStayed();
    case Frlk_TsaConditionIsSpecificDeviceButtonPressed::Type:
        return new Frlk_TsaConditionIsSpecificDeviceButtonPressed();
    case Frlk_TsaConditionOnVariableChanged::Type: return new Frlk_TsaConditionOnVariableChanged();
    case Frlk_TsaConditionIsVariableValue::Type: return new Frlk_TsaConditionIsVariableValue();
    case Frlk_TsaConditionOnTsaStateShowLoad::Type: return new Frlk_TsaConditionOnTsaStateShowLoad();
    case Frlk_TsaConditionOnTsaStateShowUnload::Type: return new Frlk_TsaConditionOnTsaStateShowUnload();
    case Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly::Type:
        return new Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly();
    case Frlk_TsaConditionOnTimeEveryDayAtSpecificHour::Type:
        return new Frlk_TsaConditionOnTimeEveryDayAtSpecificHour();
    case Frlk_TsaConditionIsTimeEveryDayBetween2Hours::Type: return new Frlk_TsaConditionIsTimeEveryDayBetween2Hours();
    case Frlk_TsaConditionOnTimeSpecificDayBetween2HoursRepeatedly::Type:
        return new Frlk_TsaConditionOnTimeSpecificDayBetween2HoursRepeatedly();
    case Frlk_TsaConditionOnTimeSpecificDayAtSpecificHour::Type:
        return new Frlk_TsaConditionOnTimeSpecificDayAtSpecificHour(owner);
    case Frlk_TsaConditionIsTimeSpecificDayBetween2Hours::Type:
        return new Frlk_TsaConditionIsTimeSpecificDayBetween2Hours();
    case Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly::Type:
        return new Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly();
    case Frlk_TsaConditionOnTimeBetween2DaysAtSpecificHour::Type:
        return new Frlk_TsaConditionOnTimeBetween2DaysAtSpecificHour(owner);
    case Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours::Type:
        return new Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours();
    default: return nullptr;
    }
}

const char *Frlk_TsaCondition::typeName(int type)
{
    if (type < 1 || type > TypeCount)
        return "";
    return kTsaConditionFactoryNames[type - 1];
}

bool Frlk_TsaCondition::isTimeTrigger() const
{
    switch (m_type) {
    case Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly::Type:
    case Frlk_TsaConditionOnTimeEveryDayAtSpecificHour::Type:
    case Frlk_TsaConditionOnTimeSpecificDayBetween2HoursRepeatedly::Type:
    case Frlk_TsaConditionOnTimeSpecificDayAtSpecificHour::Type:
    case Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly::Type:
    case Frlk_TsaConditionOnTimeBetween2DaysAtSpecificHour::Type: return true;
    default: return false;
    }
}
