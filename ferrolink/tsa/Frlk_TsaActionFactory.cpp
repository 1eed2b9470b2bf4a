// Creation of actions by type number, for the show reader.
#include "Frlk_TsaAction.h"

#include "Frlk_DaliAction.h"
#include "Frlk_TsaActionBlackOutOff.h"
#include "Frlk_TsaActionBlackOutOn.h"
#include "Frlk_TsaActionBlackOutToggle.h"
#include "Frlk_TsaActionColorSetValue.h"
#include "Frlk_TsaActionDiagnosticSendLog.h"
#include "Frlk_TsaActionDimmerDecrease.h"
#include "Frlk_TsaActionDimmerIncrease.h"
#include "Frlk_TsaActionDimmerSetValue.h"
#include "Frlk_TsaActionEvaluateExpression.h"
#include "Frlk_TsaActionExtraColorDecrease.h"
#include "Frlk_TsaActionExtraColorIncrease.h"
#include "Frlk_TsaActionExtraColorSetValue.h"
#include "Frlk_TsaActionFirstScene.h"
#include "Frlk_TsaActionHueDecrease.h"
#include "Frlk_TsaActionHueIncrease.h"
#include "Frlk_TsaActionHueSetValue.h"
#include "Frlk_TsaActionLastScene.h"
#include "Frlk_TsaActionNextScene.h"
#include "Frlk_TsaActionNextStep.h"
#include "Frlk_TsaActionPauseScene.h"
#include "Frlk_TsaActionPreviousScene.h"
#include "Frlk_TsaActionResetSceneModifier.h"
#include "Frlk_TsaActionRestartDevice.h"
#include "Frlk_TsaActionResumeScene.h"
#include "Frlk_TsaActionSaturationDecrease.h"
#include "Frlk_TsaActionSaturationIncrease.h"
#include "Frlk_TsaActionSaturationSetValue.h"
#include "Frlk_TsaActionSendRs232.h"
#include "Frlk_TsaActionSendUdp.h"
#include "Frlk_TsaActionSpeedDecrease.h"
#include "Frlk_TsaActionSpeedIncrease.h"
#include "Frlk_TsaActionSpeedSetValue.h"
#include "Frlk_TsaActionStartRandomScene.h"
#include "Frlk_TsaActionStartScene.h"
#include "Frlk_TsaActionStopAllScenes.h"
#include "Frlk_TsaActionStopScene.h"

namespace {

// Names indexed by type number minus one: entry 0 is type 1 (NextScene) and entry 35 is type 36
// (RestartDevice). The order must match the Type constants of the action classes, because
// typeName() finds a name purely by position. Inserting, removing or moving an entry shifts other
// names without a compile error. The DALI action, type 37, has no entry; typeName() answers for it
// separately.
const char *const kTsaActionFactoryNames[] = {
    "NextScene",
    "PreviousScene",
    "FirstScene",
    "LastScene",
    "StartScene",
    "ResumeScene",
    "PauseScene",
    "StopScene",
    "StopAllScenes",
    "StartRandomScene",
    "NextStep",
    "DimmerIncrease",
    "DimmerDecrease",
    "DimmerSetValue",
    "SaturationIncrease",
    "SaturationDecrease",
    "SaturationSetValue",
    "HueIncrease",
    "HueDecrease",
    "HueSetValue",
    "SpeedIncrease",
    "SpeedDecrease",
    "SpeedSetValue",
    "ExtraColorIncrease",
    "ExtraColorDecrease",
    "ExtraColorSetValue",
    "ColorSetValue",
    "ResetSceneModifier",
    "BlackOutOn",
    "BlackOutOff",
    "BlackOutToggle",
    "DiagnosticSendLog",
    "EvaluateExpression",
    "SendUdp",
    "SendRs232",
    "RestartDevice",
};

} // namespace

// Allocates a new object of the class that matches the type number. The caller gets a raw pointer
// and has to take ownership; the virtual destructor allows deletion through the base pointer. The
// owner reaches only the classes whose constructor takes one. Others, such as NextScene or
// SendUdp, hand null to the base, so their getOwner() returns null whatever was passed here.
Frlk_TsaAction *Frlk_TsaAction::create(int type, Frlk_TsaConditionAction *owner)
{
    // The labels are the classes' own constants, so two classes with the same number would be
    // duplicate cases and fail to compile. A new action needs a case here, a name at the matching
    // place in the table and a higher TypeCount, which the capabilities use to list types. The
    // number after 36 is already taken by the DALI action.
    switch (type) {
    case Frlk_TsaActionNextScene::Type: return new Frlk_TsaActionNextScene();
    case Frlk_TsaActionPreviousScene::Type: return new Frlk_TsaActionPreviousScene();
    case Frlk_TsaActionFirstScene::Type: return new Frlk_TsaActionFirstScene();
    case Frlk_TsaActionLastScene::Type: return new Frlk_TsaActionLastScene();
    case Frlk_TsaActionStartScene::Type: return new Frlk_TsaActionStartScene(owner);
    case Frlk_TsaActionResumeScene::Type: return new Frlk_TsaActionResumeScene(owner);
    case Frlk_TsaActionPauseScene::Type: return new Frlk_TsaActionPauseScene(owner);
    case Frlk_TsaActionStopScene::Type: return new Frlk_TsaActionStopScene(owner);
    case Frlk_TsaActionStopAllScenes::Type: return new Frlk_TsaActionStopAllScenes(owner);
    case Frlk_TsaActionStartRandomScene::Type: return new Frlk_TsaActionStartRandomScene(owner);
    case Frlk_TsaActionNextStep::Type: return new Frlk_TsaActionNextStep(owner);
    case Frlk_TsaActionDimmerIncrease::Type: return new Frlk_TsaActionDimmerIncrease(owner);
    case Frlk_TsaActionDimmerDecrease::Type: return new Frlk_TsaActionDimmerDecrease(owner);
    case Frlk_TsaActionDimmerSetValue::Type: return new Frlk_TsaActionDimmerSetValue(owner);
    case Frlk_TsaActionSaturationIncrease::Type: return new Frlk_TsaActionSaturationIncrease(owner);
    case Frlk_TsaActionSaturationDecrease::Type: return new Frlk_TsaActionSaturationDecrease(owner);
    case Frlk_TsaActionSaturationSetValue::Type: return new Frlk_TsaActionSaturationSetValue(owner);
    case Frlk_TsaActionHueIncrease::Type: return new Frlk_TsaActionHueIncrease(owner);
    case Frlk_TsaActionHueDecrease::Type: return new Frlk_TsaActionHueDecrease(owner);
    case Frlk_TsaActionHueSetValue::Type: return new Frlk_TsaActionHueSetValue(owner);
    case Frlk_TsaActionSpeedIncrease::Type: return new Frlk_TsaActionSpeedIncrease(owner);
    case Frlk_TsaActionSpeedDecrease::Type: return new Frlk_TsaActionSpeedDecrease(owner);
    case Frlk_TsaActionSpeedSetValue::Type: return new Frlk_TsaActionSpeedSetValue(owner);
    case Frlk_TsaActionExtraColorIncrease::Type: return new Frlk_TsaActionExtraColorIncrease(owner);
    case Frlk_TsaActionExtraColorDecrease::Type: return new Frlk_TsaActionExtraColorDecrease(owner);
    case Frlk_TsaActionExtraColorSetValue::Type: return new Frlk_TsaActionExtraColorSetValue(owner);
    case Frlk_TsaActionColorSetValue::Type: return new Frlk_TsaActionColorSetValue(owner);
    case Frlk_TsaActionResetSceneModifier::Type: return new Frlk_TsaActionResetSceneModifier(owner);
    case Frlk_TsaActionBlackOutOn::Type: return new Frlk_TsaActionBlackOutOn();
    case Frlk_TsaActionBlackOutOff::Type: return new Frlk_TsaActionBlackOutOff();
    case Frlk_TsaActionBlackOutToggle::Type: return new Frlk_TsaActionBlackOutToggle();
    case Frlk_TsaActionDiagnosticSendLog::Type: return new Frlk_TsaActionDiagnosticSendLog();
    // The constructor demands a variable name, which a type number can't supply, so a
    // default-constructed string is stored as the "variable" parameter.
    case Frlk_TsaActionEvaluateExpression::Type: return new Frlk_TsaActionEvaluateExpression(Frlk_WString());
    case Frlk_TsaActionSendUdp::Type: return new Frlk_TsaActionSendUdp();
    case Frlk_TsaActionSendRs232::Type: return new Frlk_TsaActionSendRs232();
    case Frlk_TsaActionRestartDevice::Type: return new Frlk_TsaActionRestartDevice();
    case DaliActionType: return new Frlk_DaliAction();
    // Zero, negative numbers and numbers above 37 end here, so callers must check for null before
    // using the result.
    default: return nullptr;
    }
}

// The result points to a string literal and is never null; the caller must not free or change it.
const char *Frlk_TsaAction::typeName(int type)
{
    // Tested before the range check, which would reject 37 because the table ends at type 36.
    if (type == DaliActionType)
        return "DaliAction";
    // The upper bound comes from the table's own size, not from TypeCount, so a lookup can't run
    // past the array if the two differ. The cast to int keeps the comparison signed. Types 0 and
    // 38 both give the empty string.
    if (type < 1 || type > int(sizeof(kTsaActionFactoryNames) / sizeof(kTsaActionFactoryNames[0])))
        return "";
    // Types start at 1 and the array at 0: type 14 reads entry 13, DimmerSetValue.
    return kTsaActionFactoryNames[type - 1];
}
