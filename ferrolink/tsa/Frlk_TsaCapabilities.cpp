/*
 * Turns a controller's model data into lists of the start scenes, condition types and action types
 * it supports. The constructor fills the three lists once, from the mode and the time-trigger
 * limit, and the support queries only search them afterwards. The free function at the end looks
 * up a device's model data and builds the object from it.
 */
#include "Frlk_TsaCapabilities.h"

#include "Frlk_DaliAction.h"
#include "Frlk_TsaActionBlackOutOff.h"
#include "Frlk_TsaActionBlackOutOn.h"
#include "Frlk_TsaActionBlackOutToggle.h"
#include "Frlk_TsaActionFirstScene.h"
#include "Frlk_TsaActionLastScene.h"
#include "Frlk_TsaActionNextScene.h"
#include "Frlk_TsaActionPauseScene.h"
#include "Frlk_TsaActionPreviousScene.h"
#include "Frlk_TsaActionResumeScene.h"
#include "Frlk_TsaActionStartScene.h"
#include "Frlk_TsaActionStopAllScenes.h"
#include "Frlk_TsaActionStopScene.h"
#include "Frlk_TsaCondition.h"
#include "Frlk_TsaConditionIsPortActivated.h"
#include "Frlk_TsaConditionIsGivenDeviceButtonPressed.h"
#include "Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours.h"
#include "Frlk_TsaConditionOnGivenDeviceButtonRiseDown.h"
#include "Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly.h"
#include "Frlk_TsaConditionOnTsaStateShowLoad.h"
#include "Frlk_TsaSceneIndex.h"
#include "Frlk_TsaZone.h"

#include <algorithm>
#include <memory>

Frlk_TsaCapabilities::Frlk_TsaCapabilities(const Frlk_TsaModelData::Values &values)
    : Frlk_TsaModelData(values), m_maxShowBytes(uint64_t(64) << 20)
{
    const int mode = getMode();
    // Mode 0 ends up with blackout alone, mode 1 with last played and blackout, and mode 2 or
    // higher with four entries.
    if (mode >= 1)
        m_specialStarts.push_back(Frlk_TsaZone::StartLastPlayed);
    m_specialStarts.push_back(Frlk_TsaZone::StartBlackout);
    if (mode >= 2) {
        m_specialStarts.push_back(Frlk_TsaZone::StartSpecial2);
        m_specialStarts.push_back(Frlk_TsaZone::StartSpecial3);
    }
    if (mode >= 1) {
        for (int t = 1; t <= Frlk_TsaCondition::TypeCount; ++t)
            m_conditionTypes.push_back(t);
        for (int t = 1; t <= Frlk_TsaAction::TypeCount; ++t)
            m_actionTypes.push_back(t);
        // Added separately because TypeCount stops at 36, before the DALI action.
        m_actionTypes.push_back(Frlk_DaliAction::Type);
    } else {
        // The basic engine: ports, buttons and the show itself start, stop
        // and step scenes; time rules where the model has a clock.
        for (int t = 1; t <= Frlk_TsaConditionIsPortActivated::Type; ++t)
            m_conditionTypes.push_back(t);
        // The loop takes in every number between the two named types, so renumbering conditions
        // changes what a basic model supports.
        for (int t = Frlk_TsaConditionOnGivenDeviceButtonRiseDown::Type;
             t <= Frlk_TsaConditionIsGivenDeviceButtonPressed::Type; ++t)
            m_conditionTypes.push_back(t);
        m_conditionTypes.push_back(Frlk_TsaConditionOnTsaStateShowLoad::Type);
        if (getTimeTriggerLimit() > 0) {
            for (int t = Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly::Type;
                 t <= Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours::Type; ++t)
                m_conditionTypes.push_back(t);
        }
        // Covers types 1 to 9, so StartRandomScene (10) and NextStep (11) stay out. With the three
        // blackout types, 29 to 31, a basic model has 12 actions.
        for (int t = Frlk_TsaActionNextScene::Type; t <= Frlk_TsaActionStopAllScenes::Type; ++t)
            m_actionTypes.push_back(t);
        m_actionTypes.push_back(Frlk_TsaActionBlackOutOn::Type);
        m_actionTypes.push_back(Frlk_TsaActionBlackOutOff::Type);
        m_actionTypes.push_back(Frlk_TsaActionBlackOutToggle::Type);
    }
    // isConditionTypeSupported() does a binary search, which needs ascending order; the basic
    // branch appends its ranges without ensuring that.
    std::sort(m_conditionTypes.begin(), m_conditionTypes.end());
}

Frlk_TsaSceneIndex *Frlk_TsaCapabilities::getSceneIndex() const
{
    return new Frlk_TsaSceneIndex(getScenesPerZone());
}

bool Frlk_TsaCapabilities::isConditionTypeSupported(int type) const
{
    return std::binary_search(m_conditionTypes.begin(), m_conditionTypes.end(), type);
}

bool Frlk_TsaCapabilities::isActionTypeSupported(int type) const
{
    // A linear search, so the order of the action list doesn't matter here.
    return std::find(m_actionTypes.begin(), m_actionTypes.end(), type) != m_actionTypes.end();
}

Frlk_TsaCapabilities *Frlk_GetTsaCapabilitiesForDevice(int deviceTypeId, int productCode)
{
    // The looked-up data is held only while the new object is built from its values, and is
    // deleted on return.
    std::unique_ptr<Frlk_TsaModelData> data(Frlk_GetTsaModelDataForDevice(deviceTypeId, productCode));
    if (!data)
        return nullptr;
    return new Frlk_TsaCapabilities(data->values());
}
