// Creation of conditions by type number, for the show reader.
#include "Frlk_TsaCondition.h"

#include "Frlk_TsaConditionIsPortActivated.h"
#include "Frlk_TsaConditionIsGivenDeviceButtonPressed.h"
#include "Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours.h"
#include "Frlk_TsaConditionIsTimeEveryDayBetween2Hours.h"
#include "Frlk_TsaConditionIsTimeGivenDayBetween2Hours.h"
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
#include "Frlk_TsaConditionOnGivenDeviceBeat.h"
#include "Frlk_TsaConditionOnGivenDeviceButtonRiseDown.h"
#include "Frlk_TsaConditionOnGivenDeviceButtonRiseUp.h"
#include "Frlk_TsaConditionOnGivenDeviceButtonStayed.h"
#include "Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour.h"
#include "Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly.h"
#include "Frlk_TsaConditionOnTimeEveryDayAtGivenHour.h"
#include "Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly.h"
#include "Frlk_TsaConditionOnTimeGivenDayAtGivenHour.h"
#include "Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly.h"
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

// Names by type number minus one: entry 0 belongs to type 1, entry 35 to type 36. The order must
// follow the Type constants in the condition headers. Nothing ties the two together at compile
// time, so an entry moved or inserted in the middle would give wrong names without any error.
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
    "OnGivenDeviceBeat",
    "OnGivenDeviceButtonRiseDown",
    "OnGivenDeviceButtonRiseUp",
    "OnGivenDeviceButtonStayed",
    "IsGivenDeviceButtonPressed",
    "OnVariableChanged",
    "IsVariableValue",
    "OnTsaStateShowLoad",
    "OnTsaStateShowUnload",
    "OnTimeEveryDayBetween2HoursRepeatedly",
    "OnTimeEveryDayAtGivenHour",
    "IsTimeEveryDayBetween2Hours",
    "OnTimeGivenDayBetween2HoursRepeatedly",
    "OnTimeGivenDayAtGivenHour",
    "IsTimeGivenDayBetween2Hours",
    "OnTimeBetween2DaysBetween2HoursRepeatedly",
    "OnTimeBetween2DaysAtGivenHour",
    "IsTimeBetween2DaysBetween2Hours",
};

} // namespace

// Maps a type number to a new heap object of the matching class. The object carries its type but
// none of the values read for it; those are set afterwards through its own setters. The caller
// owns the result until it passes it to Frlk_TsaConditionAction::addCondition, which is not called
// here.
Frlk_TsaCondition *Frlk_TsaCondition::create(int type, Frlk_TsaShow *show, Frlk_TsaConditionAction *owner)
{
    // The labels are the constants of the classes themselves, so two classes given the same number
    // would fail to compile here as duplicate cases. A new class needs a case here as well as a
    // name in the table above.
    switch (type) {
    case Frlk_TsaConditionOnPortRiseDown::Type: return new Frlk_TsaConditionOnPortRiseDown();
    case Frlk_TsaConditionOnPortRiseUp::Type: return new Frlk_TsaConditionOnPortRiseUp();
    case Frlk_TsaConditionOnPortChangeToValue::Type: return new Frlk_TsaConditionOnPortChangeToValue();
    case Frlk_TsaConditionOnPortStayed::Type: return new Frlk_TsaConditionOnPortStayed();
    case Frlk_TsaConditionIsPortActivated::Type: return new Frlk_TsaConditionIsPortActivated();
    // Scene and zone conditions are the ones that receive the show, which their base classes hand
    // on to Frlk_TsaCondition. The port, button, variable and time families pass a null show
    // instead.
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
        // The type number does not tell which change is meant, so both flags are stored as 0. As
        // created, the condition selects neither blackout on nor blackout off.
        return new Frlk_TsaConditionOnTsaStateBlackoutChange(false, false);
    case Frlk_TsaConditionIsTsaStateBlackoutOn::Type: return new Frlk_TsaConditionIsTsaStateBlackoutOn();
    case Frlk_TsaConditionOnGivenDeviceBeat::Type: return new Frlk_TsaConditionOnGivenDeviceBeat();
    case Frlk_TsaConditionOnGivenDeviceButtonRiseDown::Type:
        // A button condition starts with no button chosen here; indexes are appended later with
        // addTsaButtonIndex.
        return new Frlk_TsaConditionOnGivenDeviceButtonRiseDown();
    case Frlk_TsaConditionOnGivenDeviceButtonRiseUp::Type:
        return new Frlk_TsaConditionOnGivenDeviceButtonRiseUp();
    case Frlk_TsaConditionOnGivenDeviceButtonStayed::Type:
        return new Frlk_TsaConditionOnGivenDeviceButtonStayed();
    case Frlk_TsaConditionIsGivenDeviceButtonPressed::Type:
        return new Frlk_TsaConditionIsGivenDeviceButtonPressed();
    case Frlk_TsaConditionOnVariableChanged::Type: return new Frlk_TsaConditionOnVariableChanged();
    case Frlk_TsaConditionIsVariableValue::Type: return new Frlk_TsaConditionIsVariableValue();
    case Frlk_TsaConditionOnTsaStateShowLoad::Type: return new Frlk_TsaConditionOnTsaStateShowLoad();
    case Frlk_TsaConditionOnTsaStateShowUnload::Type: return new Frlk_TsaConditionOnTsaStateShowUnload();
    case Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly::Type:
        return new Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly();
    case Frlk_TsaConditionOnTimeEveryDayAtGivenHour::Type:
        return new Frlk_TsaConditionOnTimeEveryDayAtGivenHour();
    case Frlk_TsaConditionIsTimeEveryDayBetween2Hours::Type: return new Frlk_TsaConditionIsTimeEveryDayBetween2Hours();
    case Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly::Type:
        return new Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly();
    case Frlk_TsaConditionOnTimeGivenDayAtGivenHour::Type:
        // The owner is only handed to the constructor, which ignores it. Passing it does not add
        // the condition to the rule, so the caller still has to call addCondition, as for the
        // other types.
        return new Frlk_TsaConditionOnTimeGivenDayAtGivenHour(owner);
    case Frlk_TsaConditionIsTimeGivenDayBetween2Hours::Type:
        return new Frlk_TsaConditionIsTimeGivenDayBetween2Hours();
    case Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly::Type:
        return new Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly();
    case Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour::Type:
        return new Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour(owner);
    case Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours::Type:
        return new Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours();
    // An unknown number, such as 0 or 37, gives null rather than an exception. addCondition
    // refuses null and returns false, so a caller can pass the result straight on and test only
    // that return value.
    default: return nullptr;
    }
}

// Returns a string literal that the caller must not free. An unknown type gives an empty string,
// never null, so the result can be printed without a test.
const char *Frlk_TsaCondition::typeName(int type)
{
    // Type numbers start at 1, so 0 and negative values are refused before the subtraction below.
    // TypeCount must not exceed the 36 names in the table, or the last types would read past its
    // end.
    if (type < 1 || type > TypeCount)
        return "";
    // For example, type 29 reads entry 28, "OnTimeEveryDayAtGivenHour".
    return kTsaConditionFactoryNames[type - 1];
}

// True for conditions that name a moment or a repetition in time, which are types 28, 29, 31, 32,
// 34 and 35. The "IsTime" types 30, 33 and 36 also derive from Frlk_TsaConditionTime but test a
// period, so they give false. As they lie between the others, neither a number range nor the base
// class could replace this list.
bool Frlk_TsaCondition::isTimeTrigger() const
{
    switch (m_type) {
    case Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly::Type:
    case Frlk_TsaConditionOnTimeEveryDayAtGivenHour::Type:
    case Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly::Type:
    case Frlk_TsaConditionOnTimeGivenDayAtGivenHour::Type:
    case Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly::Type:
    // A new time trigger has to be added to this list by hand; otherwise it falls to the default
    // and counts as no trigger.
    case Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour::Type: return true;
    default: return false;
    }
}
