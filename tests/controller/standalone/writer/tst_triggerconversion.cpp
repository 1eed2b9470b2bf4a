/*
 * Builds a table of trigger rules in snapshot form, converts each with the stand-alone show writer
 * and compares the result, dumped to text, with expected lines. The small builders at the top feed
 * one table function, which both the row-by-row test and the write-and-read-back test use. The
 * other tests cover rules that must be skipped, the notices kept for failures, variable
 * declarations, and DMX inputs that a device model cannot declare. The token manager is shared by
 * every writer and has to be loaded before the first conversion, while shows and writers are
 * created anew in each test.
 */
#include "ShowWriterTestSupport.h"

#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlVariableManager.h"

#include <QtTest>

#include <functional>
#include <vector>

namespace {

using Rule = CSATriggerSnapshot::Rule;
using Condition = CSATriggerSnapshot::Condition;
using Action = CSATriggerSnapshot::Action;
using TA = CSATriggerAction;
using TC = CSATriggerCondition;

// The type is the sole field set here, so kinds that need nothing more, such as a beat or a
// blackout, use this directly. The other builders start from it and fill in their own fields.
Condition element(int type)
{
    Condition c;
    c.type = type;
    return c;
}

// In the rows below, day mode 1 runs between two hours, 2 fires at one hour and 4 is relative to
// the sun. Date mode 4 is every day, 2 one day and 1 a span between two dates. The third time is
// the repeat interval. Both dates are filled in every time, so the every-day rows also prove that
// unused dates stay out of the result.
Condition timeElement(int dayMode, int dateMode, int h1, int m1, int h2 = 0, int m2 = 0, int h3 = 0, int m3 = 0,
                      int sun = 0)
{
    Condition c = element(TC::Time);
    c.time.setModes(dayMode, dateMode);
    c.time.setTime(h1, m1);
    c.time.setSecondTime(h2, m2);
    c.time.setThirdTime(h3, m3);
    c.time.setFirstDate(3, 14);
    c.time.setSecondDate(10, 2);
    c.time.setSunFlag(sun);
    return c;
}

// With all set, the given mask must not reach the result: value 2 with mask 0xFF is expected as
// mask=0,port=2. Without it both numbers are expected as given, as in mask=7,port=5.
Condition portElement(int type, uint16_t value, uint16_t mask, bool all = false)
{
    Condition c = element(type);
    if (all)
        c.port.selectAllPorts();
    c.port.setValueAndMask(value, mask);
    if (all)
        c.port.selectAllPorts();
    c.port.setValue(value);
    return c;
}

// A scene is addressed by its zone and its place in that zone, while the expected lines count
// through the whole test show: zone 0 place 1 is S1, zone 1 place 0 is S2 and zone 2 place 0 is
// S3. Zone kinds pass -1 as the position.
Condition sceneElement(int type, int zone, int position)
{
    Condition c = element(type);
    c.zoneIndex = zone;
    c.sceneIndexInZone = position;
    return c;
}

// An empty value means that the input itself is watched. Any other text asks for a comparison with
// that value, which needs a second variable named after it.
Condition dmxInElement(int type, const QString &value)
{
    Condition c = element(type);
    c.dmxIn.valid = true;
    c.dmxIn.variableName = "AUTOVAR_DMX_IN_0_9";
    c.dmxIn.expression = "hard_DmxIn(0,9)";
    c.valueText = value;
    return c;
}

// A zone or position of -1 means that none is given. What follows from that depends on the kind:
// modifiers then act globally, while zone navigation without a zone is dropped.
Action action(int type, int zone = -1, int position = -1)
{
    Action a;
    a.type = type;
    a.zoneIndex = zone;
    a.sceneIndexInZone = position;
    return a;
}

// Only the data that belongs to the source is filled in. For the Variable and DmxIn sources the
// plain value is still stored, and the expected lines show that it is ignored: SpeedIncrease with
// source Variable and value 5 yields $level.
Action modifier(int type, int source, int value, int zone = -1, int position = -1)
{
    Action a = action(type, zone, position);
    a.valueSource = source;
    a.value = value;
    if (source == TA::Variable)
        a.valueVariableName = "level";
    if (source == TA::DmxIn) {
        a.dmxIn.valid = true;
        a.dmxIn.variableName = "AUTOVAR_DMX_IN_1_4";
        a.dmxIn.expression = "hard_DmxIn(1,4)";
    }
    return a;
}

// The fixed name matters, because the tests look for "rule" in the dumped show and in the notices.
// A test that needs another name overwrites it afterwards.
Rule rule(const Condition &event, const QVector<Action> &actions, const QVector<Condition> &conditions = {})
{
    Rule r;
    r.name = "rule";
    r.event = event;
    r.conditions = conditions;
    r.actions = actions;
    return r;
}

// One row of the table. The lines start with T for the trigger, C for a condition and A for an
// action, in that order, with arguments in alphabetical order. A row with converted set to false
// still lists lines, because the parts that could be converted stay in the object.
struct Case
{
    const char *name;
    Rule rule;
    bool nativeTsa;
    bool converted;
    QStringList lines;
    QStringList variables;
};

// The line expected from the shared blackout action. It also appears in rows whose event is
// refused, which shows that a missing trigger does not stop the conversion of the actions.
const QString kBlackout = "A:BlackOutOn()";

// Builds the whole table afresh on each call and in a fixed order, so a row index taken from one
// call is valid for the next. A rule counts as not converted when its event or a condition is
// refused or when no action is left. Dropping one action among several leaves it converted.
std::vector<Case> cases()
{
    std::vector<Case> t;
    const QVector<Action> blackout{action(TA::BlackoutOn)};
    // The variables default to an empty list, and that is a check too: such a row fails if the
    // conversion declares any variable.
    auto add = [&](const char *name, const Rule &r, bool native, bool converted, const QStringList &lines,
                   const QStringList &variables = {}) { t.push_back({name, r, native, converted, lines, variables}); };

    // Time forms.
    add("every day repeated", rule(timeElement(1, 4, 8, 0, 20, 0, 0, 15), blackout,
                                   {timeElement(1, 4, 8, 0, 20, 0, 0, 15)}),
        true, true,
        {"T:OnTimeEveryDayBetween2HoursRepeatedly(endingHour=h(0:20:0:0),repeatHour=h(0:0:15:0),"
         "startingHour=h(0:8:0:0))",
         "C:IsTimeEveryDayBetween2Hours(endingHour=h(0:20:0:0),startingHour=h(0:8:0:0))", kBlackout});
    // A single hour has no end, so the condition form uses it as both start and end.
    add("every day at an hour", rule(timeElement(2, 4, 7, 45), blackout, {timeElement(2, 4, 7, 45)}), true, true,
        {"T:OnTimeEveryDayAtGivenHour(triggerHour=h(0:7:45:0))",
         "C:IsTimeEveryDayBetween2Hours(endingHour=h(0:7:45:0),startingHour=h(0:7:45:0))", kBlackout});
    // Sun-relative times are stored as a clock time around 12:00, and the distance from noon is
    // the offset. Here 10:30 lies 1 hour 30 minutes before 12:00, so the offset is 1:30, with the
    // sun flag choosing sunset.
    add("before sunset", rule(timeElement(4, 4, 10, 30, 0, 0, 0, 0, 1), blackout,
                              {timeElement(4, 4, 10, 30, 0, 0, 0, 0, 1)}),
        true, true,
        {"T:OnTimeEveryDayAtGivenHour(triggerHour=h(1:1:30:0))",
         "C:IsTimeEveryDayBetween2Hours(endingHour=h(3:0:0:0),startingHour=h(1:1:30:0))", kBlackout});
    // 13:15 is 1 hour 15 minutes past 12:00. For the sunrise case the whole offset is expected as
    // 75 minutes in the last field, not split into hours and minutes.
    add("after sunrise offset", rule(timeElement(4, 4, 13, 15), blackout, {timeElement(4, 4, 13, 15)}), true, true,
        {"T:OnTimeEveryDayAtGivenHour(triggerHour=h(3:0:0:75))",
         "C:IsTimeEveryDayBetween2Hours(endingHour=h(4:0:0:0),startingHour=h(3:0:0:75))", kBlackout});
    // 14:05 is 2 hours 5 minutes past 12:00, so the offset after sunset is 2:05, this time split
    // into hours and minutes.
    add("after sunset", rule(timeElement(4, 4, 14, 5, 0, 0, 0, 0, 1), blackout), true, true,
        {"T:OnTimeEveryDayAtGivenHour(triggerHour=h(2:2:5:0))", kBlackout});
    // Event and condition use different day modes on the same date: the event fires at 6:00 and
    // the condition holds from 6:00 to 7:00. The second date does not appear, as one day needs the
    // first one alone.
    add("one day", rule(timeElement(2, 2, 6, 0), blackout, {timeElement(1, 2, 6, 0, 7, 0, 0, 5)}), true, true,
        {"T:OnTimeGivenDayAtGivenHour(triggerDay=d(3/14),triggerHour=h(0:6:0:0))",
         "C:IsTimeGivenDayBetween2Hours(endingHour=h(0:7:0:0),startingHour=h(0:6:0:0),triggerDay=d(3/14))",
         kBlackout});
    add("one day repeated", rule(timeElement(1, 2, 6, 0, 7, 0, 0, 5), blackout), true, true,
        {"T:OnTimeGivenDayBetween2HoursRepeatedly(endingHour=h(0:7:0:0),repeatHour=h(0:0:5:0),"
         "startingHour=h(0:6:0:0),triggerDay=d(3/14))",
         kBlackout});
    // The first date becomes the starting day and the second the ending day. The condition carries
    // no repeat interval, since it describes a span and not a series of moments.
    add("between two dates", rule(timeElement(2, 1, 9, 0), blackout, {timeElement(1, 1, 9, 0, 10, 0)}), true, true,
        {"T:OnTimeBetween2DaysAtGivenHour(endingDay=d(10/2),startingDay=d(3/14),triggerHour=h(0:9:0:0))",
         "C:IsTimeBetween2DaysBetween2Hours(endingDay=d(10/2),endingHour=h(0:10:0:0),startingDay=d(3/14),"
         "startingHour=h(0:9:0:0))",
         kBlackout});
    add("between two dates repeated", rule(timeElement(1, 1, 9, 0, 10, 0, 0, 30), blackout), true, true,
        {"T:OnTimeBetween2DaysBetween2HoursRepeatedly(endingDay=d(10/2),endingHour=h(0:10:0:0),repeatHour=h(0:0:30:0),"
         "startingDay=d(3/14),startingHour=h(0:9:0:0))",
         kBlackout});
    // Date mode 3 has no matching trigger, so the rule is reported as not converted and the action
    // is the one line left.
    add("unknown date mode", rule(timeElement(2, 3, 9, 0), blackout), true, false, {kBlackout});

    // Ports.
    add("port released", rule(portElement(TC::PortReleased, 5, 7), blackout, {portElement(TC::PortReleased, 1, 3)}),
        true, true, {"T:OnPortRiseDown(mask=7,port=5)", "C:IsPortActivated(mask=3,port=1)", kBlackout});
    add("port pressed native", rule(portElement(TC::PortPressed, 5, 7), blackout), true, true,
        {"T:OnPortRiseUp(mask=7,port=5)", kBlackout});
    // Without the native engine a press is expected as a change to the value with mask 0. The row
    // above has the same rule with the engine on, where the rising edge and the mask are kept.
    add("port pressed not native", rule(portElement(TC::PortPressed, 5, 7), blackout), false, true,
        {"T:OnPortChangeToValue(mask=0,port=5)", kBlackout});
    add("port held all ports", rule(portElement(TC::PortHeld, 2, 0xFF, true), blackout,
                                    {portElement(TC::PortHeld, 2, 0xFF, true)}),
        true, true, {"T:OnPortStayed(mask=0,port=2)", "C:IsPortActivated(mask=0,port=2)", kBlackout});
    add("port changed", rule(portElement(TC::PortChanged, 9, 15), blackout), true, true,
        {"T:OnPortChangeToValue(mask=15,port=9)", kBlackout});

    // Scene and zone states.
    add("scene started", rule(sceneElement(TC::SceneStarted, 0, 1), blackout,
                              {sceneElement(TC::SceneStarted, 1, 0)}),
        true, true, {"T:OnTsaStateSceneStart(scene=S1)", "C:IsTsaStateScenePlaying(scene=S2)", kBlackout});
    add("scene resumed", rule(sceneElement(TC::SceneResumed, 2, 0), blackout), true, true,
        {"T:OnTsaStateSceneResume(scene=S3)", kBlackout});
    add("scene restarted", rule(sceneElement(TC::SceneRestarted, 0, 0), blackout), true, true,
        {"T:OnTsaStateSceneReplay(scene=S0)", kBlackout});
    // Negation counts for conditions alone. The negated pause gets an exclamation mark, whereas
    // the negated port event gives the same trigger as a plain one and is not treated as a
    // failure.
    Condition negatedPause = sceneElement(TC::ScenePaused, 0, 0);
    negatedPause.negated = true;
    Condition negatedHeld = portElement(TC::PortHeld, 1, 1);
    negatedHeld.negated = true;
    add("negations", rule(negatedHeld, blackout, {negatedPause}), true, true,
        {"T:OnPortStayed(mask=1,port=1)", "C:!IsTsaStateScenePaused(scene=S0)", kBlackout});
    // Stopping and ending are separate events, cancel and end. As a condition, the ending kind
    // asks whether the scene is stopped.
    add("scene stopped", rule(sceneElement(TC::SceneStopped, 0, 1), blackout,
                              {sceneElement(TC::SceneEnding, 0, 1)}),
        true, true, {"T:OnTsaStateSceneCancel(scene=S1)", "C:IsTsaStateSceneStopped(scene=S1)", kBlackout});
    add("scene ending", rule(sceneElement(TC::SceneEnding, 0, 0), blackout), true, true,
        {"T:OnTsaStateSceneEnd(scene=S0)", kBlackout});
    // With a variable as reference, the zone and position of -1 are not looked up. The variable's
    // name goes into sceneIndex, so no scene has to exist when the rule is converted.
    Condition byVariable = sceneElement(TC::SceneStarted, -1, -1);
    byVariable.sceneReference = TA::VariableIndex;
    byVariable.variableName = "chosen";
    add("scene by variable", rule(byVariable, blackout), true, true,
        {"T:OnTsaStateSceneStart(sceneIndex=$chosen)", kBlackout});
    // Zone 1 exists but has no second scene, and the next row names a zone that does not exist.
    // Both must lose the trigger instead of falling back to some other scene.
    add("scene beyond its zone", rule(sceneElement(TC::SceneStarted, 1, 1), blackout), true, false, {kBlackout});
    add("scene of a missing zone", rule(sceneElement(TC::SceneStarted, 5, 0), blackout), true, false, {kBlackout});
    // A playing zone can be tested but not waited for, so this type is refused as an event. The
    // next row uses it as a condition and is converted.
    add("zone playing event", rule(sceneElement(TC::ZonePlaying, 1, -1), blackout), true, false, {kBlackout});
    // The stopped state keeps the name OnTsaStateZoneStop in both roles, so in the dump only the
    // leading letter tells trigger and condition apart.
    add("zone conditions", rule(sceneElement(TC::ZoneStopped, 2, -1), blackout,
                                {sceneElement(TC::ZonePlaying, 1, -1), sceneElement(TC::ZoneStopped, 0, -1)}),
        true, true,
        {"T:OnTsaStateZoneStop(zone=Z2)", "C:IsTsaStateZonePlaying(zone=Z1)", "C:OnTsaStateZoneStop(zone=Z0)",
         kBlackout});
    add("blackout", rule(element(TC::BlackoutOn), blackout, {element(TC::BlackoutOn)}), true, true,
        {"T:OnTsaStateBlackoutChange(onBlackoutOff=0,onBlackoutOn=1)", "C:IsTsaStateBlackoutOn()", kBlackout});
    add("beat", rule(element(TC::AudioBeat), blackout), true, true, {"T:OnGivenDeviceBeat()", kBlackout});
    // A beat is a moment and not a state that can be tested. The refused condition is left out
    // while trigger and action stay, and the rule as a whole is reported as not converted. The
    // next row does the same for a loaded show.
    add("beat as condition", rule(element(TC::AudioBeat), blackout, {element(TC::AudioBeat)}), true, false,
        {"T:OnGivenDeviceBeat()", kBlackout});
    add("show loaded as condition", rule(element(TC::ShowLoaded), blackout, {element(TC::ShowLoaded)}), true, false,
        {"T:OnTsaStateShowLoad()", kBlackout});
    add("show unloaded", rule(element(TC::ShowUnloaded), blackout), true, true,
        {"T:OnTsaStateShowUnload()", kBlackout});

    // Buttons.
    Condition released = element(TC::ButtonReleased);
    released.buttonIndex = 3;
    Condition pressed = element(TC::ButtonPressed);
    pressed.buttonIndex = 0;
    Condition held = element(TC::ButtonHeld);
    held.buttonIndex = 7;
    add("button released", rule(released, blackout, {pressed}), true, true,
        {"T:OnGivenDeviceButtonRiseDown(buttons=[3])", "C:IsGivenDeviceButtonPressed(buttons=[0])", kBlackout});
    add("button pressed", rule(pressed, blackout), true, true, {"T:OnGivenDeviceButtonRiseUp(buttons=[0])", kBlackout});
    add("button held", rule(held, blackout), true, true, {"T:OnGivenDeviceButtonStayed(buttons=[7])", kBlackout});

    // Variables and DMX in.
    Condition value = element(TC::VariableValue);
    value.variableName = "counter";
    value.valueText = "4";
    Condition changed = element(TC::VariableChanged);
    changed.variableName = "counter";
    add("variables", rule(value, blackout, {changed}), true, true,
        {"T:OnVariableChanged(variable=\"counter\")", "C:IsVariableValue(variable=\"counter\")", kBlackout});
    // No variable name is set here, so there is nothing to watch and the event is refused.
    add("missing variable", rule(element(TC::VariableChanged), blackout), true, false, {kBlackout});
    // The comparison is put into one variable that contains the input's expression directly, and
    // the condition tests that variable. The plain input variable is not declared for a condition.
    add("dmx in value condition", rule(element(TC::BlackoutOn), blackout, {dmxInElement(TC::DmxInValue, "128")}),
        true, true,
        {"T:OnTsaStateBlackoutChange(onBlackoutOff=0,onBlackoutOn=1)",
         "C:IsVariableValue(variable=\"AUTOVAR_DMX_IN_0_9_EQUALS_128\")", kBlackout},
        {"AUTOVAR_DMX_IN_0_9_EQUALS_128=hard_DmxIn(0,9) eq 128"});
    // As an event two variables are expected. The first holds the input and the second compares
    // the first with 128, so the trigger fires on a change of the comparison and not on every
    // change of the input.
    add("dmx in value event", rule(dmxInElement(TC::DmxInValue, "128"), blackout), true, true,
        {"T:OnVariableChanged(variable=\"AUTOVAR_DMX_IN_0_9_EQUALS_128\")", kBlackout},
        {"AUTOVAR_DMX_IN_0_9=hard_DmxIn(0,9)", "AUTOVAR_DMX_IN_0_9_EQUALS_128=AUTOVAR_DMX_IN_0_9 eq 128"});
    // With no value there is nothing to compare, so the trigger watches the input variable and no
    // second variable is made.
    add("dmx in without value", rule(dmxInElement(TC::DmxInValue, ""), blackout), true, true,
        {"T:OnVariableChanged(variable=\"AUTOVAR_DMX_IN_0_9\")", kBlackout}, {"AUTOVAR_DMX_IN_0_9=hard_DmxIn(0,9)"});
    // Event and condition need the same input variable, and it must be declared once only.
    add("dmx in changed", rule(dmxInElement(TC::DmxInChanged, ""), blackout, {dmxInElement(TC::DmxInChanged, "")}),
        true, true,
        {"T:OnVariableChanged(variable=\"AUTOVAR_DMX_IN_0_9\")", "C:OnVariableChanged(variable=\"AUTOVAR_DMX_IN_0_9\")",
         kBlackout},
        {"AUTOVAR_DMX_IN_0_9=hard_DmxIn(0,9)"});
    // A type number outside the known kinds must be refused without disturbing the actions.
    add("unknown event", rule(element(99), blackout), true, false, {kBlackout});

    // Actions.
    const Condition beat = element(TC::AudioBeat);
    Action prioritised = action(TA::StartNextScene, 1);
    prioritised.priority = 44;
    // Seven actions go in and five come out: the next-scene action without a zone and the random
    // one for the missing zone 7 are dropped, and the rule still counts as converted. Priority is
    // 100 unless set, as the 44 shows.
    add("navigation", rule(beat, {prioritised, action(TA::StartPreviousScene, 0), action(TA::StartFirstScene, 2),
                                  action(TA::StartLastScene, 0), action(TA::StartRandomScene, 1),
                                  action(TA::StartNextScene, -1), action(TA::StartRandomScene, 7)}),
        true, true,
        {"T:OnGivenDeviceBeat()", "A:NextScene(priority=44,zone=Z1)", "A:PreviousScene(priority=100,zone=Z0)",
         "A:FirstScene(priority=100,zone=Z2)", "A:LastScene(priority=100,zone=Z0)",
         "A:StartRandomScene(priority=100,zone=Z1)"});
    // The position defaults are left at -1 here, so the scene can come from the variable alone.
    Action sceneVariable = action(TA::PauseScene);
    sceneVariable.sceneReference = TA::VariableIndex;
    sceneVariable.sceneVariableName = "chosen";
    // Start and restart become the same object and differ in alwaysRestart. Of the last two
    // actions, neither of which names an existing scene, one is expected without a scene argument
    // and the other not at all.
    add("scene actions", rule(beat, {action(TA::StartScene, 0, 1), action(TA::RestartScene, 1, 0),
                                     action(TA::ResumeScene, 2, 0), sceneVariable, action(TA::StopScene, 0, 0),
                                     action(TA::NextStep, 0, 1), action(TA::StartScene, 1, 3),
                                     action(TA::StartScene, -1, 0)}),
        true, true,
        {"T:OnGivenDeviceBeat()", "A:StartScene(alwaysRestart=0,priority=100,scene=S1)",
         "A:StartScene(alwaysRestart=1,priority=100,scene=S2)", "A:ResumeScene(priority=100,scene=S3)",
         "A:PauseScene(priority=100,sceneIndex=$chosen)", "A:StopScene(priority=100,scene=S0)",
         "A:NextStep(scene=S1)", "A:StartScene(alwaysRestart=0,priority=100)"});
    // Percentages are scaled to 255 and rounded down: 50 gives 127 and 10 gives 25. Neither zone
    // nor position means global, a zone alone targets the zone, and both together target a scene.
    // For a DMX input, speed reads the _TOPERCENT variable while hue reads the input variable. The
    // hue action for place 4 of zone 1 is dropped, as there is no such scene.
    add("modifiers", rule(beat, {modifier(TA::DimmerSet, TA::Value, 50), modifier(TA::DimmerIncrease, TA::Value, 10, 0),
                                 modifier(TA::SaturationSet, TA::Variable, 0, 0, 1),
                                 modifier(TA::HueDecrease, TA::DmxIn, 0, 1), modifier(TA::SpeedSet, TA::DmxIn, 0, 2, 0),
                                 modifier(TA::DmxDimmerVariations, TA::Value, 100),
                                 modifier(TA::HueSet, TA::Value, 20, 1, 4), modifier(TA::SpeedIncrease, TA::Variable, 5)}),
        true, true,
        {"T:OnGivenDeviceBeat()", "A:DimmerSetValue(targetGlobal=1,value=127)",
         "A:DimmerIncrease(targetZone=Z0,value=25)", "A:SaturationSetValue(targetScene=S1,value=$level)",
         "A:HueDecrease(targetZone=Z1,value=$AUTOVAR_DMX_IN_1_4)",
         "A:SpeedSetValue(targetScene=S3,value=$AUTOVAR_DMX_IN_1_4_TOPERCENT)",
         "A:DimmerSetValue(targetGlobal=1,value=255)", "A:SpeedIncrease(targetGlobal=1,value=$level)"},
        {"AUTOVAR_DMX_IN_1_4=hard_DmxIn(1,4)", "AUTOVAR_DMX_IN_1_4_TOPERCENT=(hard_DmxIn(1,4) * 255) / 255"});
    // Zone and position are unset, which would normally make this a global change. The variable
    // reference takes precedence and gives targetIndex instead.
    Action byIndex = modifier(TA::DimmerSet, TA::Value, 50);
    byIndex.sceneReference = TA::VariableIndex;
    byIndex.sceneVariableName = "chosen";
    Action colour = action(TA::ColorSet, 0);
    colour.colour = QColor(255, 128, 0);
    add("colour and reset", rule(beat, {byIndex, colour, action(TA::ResetModifiers, 1, 0), action(TA::ResetModifiers)}),
        true, true,
        {"T:OnGivenDeviceBeat()", "A:DimmerSetValue(targetIndex=$chosen,targetIndexMode=0,value=127)",
         "A:ColorSetValue(blue=0,green=128,red=255,targetZone=Z0)",
         "A:ResetSceneModifier(targetScene=S2)", "A:ResetSceneModifier(targetGlobal=1)"});
    // The accented letter checks that text beyond ASCII reaches the show undamaged.
    Action log = action(TA::Syslog);
    log.text = "héllo";
    Action evaluate = action(TA::EvaluateExpression);
    evaluate.valueVariableName = "counter";
    // The second EvaluateExpression names no variable and is dropped, so eight actions give seven
    // lines. The rule is still converted because others remain.
    add("blackout, log, expression, restart",
        rule(beat, {action(TA::BlackoutOn), action(TA::BlackoutOff), action(TA::BlackoutToggle), log, evaluate,
                    action(TA::EvaluateExpression), action(TA::SystemRestart), action(TA::StopAllScenes)}),
        true, true,
        {"T:OnGivenDeviceBeat()", "A:BlackOutOn()", "A:BlackOutOff()", "A:BlackOutToggle()",
         "A:DiagnosticSendLog(message=\"héllo\")", "A:EvaluateExpression(variable=\"counter\")", "A:RestartDevice()",
         "A:StopAllScenes(priority=100)"});
    Action udp = action(TA::SendUdp);
    udp.text = "go";
    udp.address = "10.0.0.7";
    // The port keeps its low 16 bits: 0x11F90 is 73616, and taking away 65536 leaves the expected
    // 8080.
    udp.value = 0x11F90;
    Action udpHex = action(TA::SendUdpHex);
    // Hex payloads are accepted with or without spaces: this text and the unspaced one for RS232
    // both end up as 0x0a0d.
    udpHex.text = "0A 0D";
    udpHex.address = "10.0.0.8";
    udpHex.value = 7000;
    Action rs = action(TA::SendRs232);
    rs.text = "on";
    rs.value = 1;
    Action rsHex = action(TA::SendRs232Hex);
    rsHex.text = "0A0D";
    rsHex.value = 2;
    Action badHex = action(TA::SendRs232Hex);
    badHex.text = "zz";
    // The payload "zz" is not hexadecimal and the last action has neither text nor address, so
    // both are dropped while the other four are written.
    add("udp and rs232", rule(beat, {udp, udpHex, rs, rsHex, badHex, action(TA::SendUdp)}), true, true,
        {"T:OnGivenDeviceBeat()", "A:SendUdp(ipAddress=\"10.0.0.7\",payload=\"go\",udpPort=8080)",
         "A:SendUdp(ipAddress=\"10.0.0.8\",payload=0x0a0d,udpPort=7000)", "A:SendRs232(payload=\"on\",rs232Port=1)",
         "A:SendRs232(payload=0x0a0d,rs232Port=2)"});
    // Stopping a zone is written as stopping whichever scene plays in it, read from an automatic
    // variable. Two actions on zone 2 share one declaration, and the action without a zone is
    // dropped.
    add("stop zone", rule(beat, {action(TA::StopZone, 2), action(TA::StopZone, 2), action(TA::StopZone, -1)}), true,
        true,
        {"T:OnGivenDeviceBeat()", "A:StopScene(priority=100,sceneIndex=$AUTOVAR_PLAYING_SCENE_IN_ZONE_2)",
         "A:StopScene(priority=100,sceneIndex=$AUTOVAR_PLAYING_SCENE_IN_ZONE_2)"},
        {"AUTOVAR_PLAYING_SCENE_IN_ZONE_2=show_GetActiveSceneInZone(2)"});
    // The sole action cannot be written, so no action is left and the rule fails although its
    // trigger is fine. The next row shows the same for several such kinds together.
    add("only an override", rule(beat, {action(TA::OverrideChannel)}), true, false, {"T:OnGivenDeviceBeat()"});
    add("unsupported actions", rule(beat, {action(TA::ClearChannelOverride), action(TA::ExtraColorSet),
                                           action(TA::DaliDimmerVariations), action(77)}),
        true, false, {"T:OnGivenDeviceBeat()"});
    return t;
}

} // namespace

// Functions ending in _data supply the rows for the test of the same name. Each test makes its own
// writer, so notices from one test cannot show up in another.
class TestTriggerConversion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests. It fills the token manager that the writers
    // receive by pointer, so it has to finish before any conversion.
    void initTestCase() { m_tokens.loadExpressionTokens(); }

    // A row holds just the index into the table, because the struct is not a type known to Qt's
    // meta system and could not be fetched. The row names come from the table, so a failure names
    // its case.
    void everyKindIntoItsLibraryObject_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<Case> table = cases();
        for (size_t i = 0; i < table.size(); ++i)
            QTest::newRow(table[i].name) << int(i);
    }

    void everyKindIntoItsLibraryObject()
    {
        QFETCH(int, row);
        const Case c = cases()[size_t(row)];
        auto show = showWriterTestShow();
        QtKvlStandAloneShowWriter writer(&m_tokens);
        writer.setNativeTsa(c.nativeTsa);
        auto *tca = new Frlk_TsaTriggerConditionAction(show.get());
        // The null model means that no limits of a particular device are applied. The tests
        // further down pass a real one.
        QCOMPARE(writer.convertTriggerRule(c.rule, tca, nullptr), c.converted);
        // The object is added even when the conversion reported failure, so that the partly filled
        // rule can be dumped and compared as well.
        QVERIFY(show->addTca(tca));
        const QJsonObject dump = showWriterTestDump(*show);
        const QJsonArray rules = dump.value("rules").toArray();
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules[0].toObject().value("name").toString(), QString("rule"));
        // Joining the lines makes the comparison cover order and number as well as content, and a
        // mismatch prints the texts instead of just an index.
        QCOMPARE(showWriterTestRule(rules[0].toObject()).join('\n'), c.lines.join('\n'));
        QCOMPARE(showWriterTestVariables(dump).join('\n'), c.variables.join('\n'));
        // A refused rule must also tell the user why. The wording is checked in the tests on
        // notices below.
        if (!c.converted)
            QVERIFY(!writer.notices().isEmpty());
    }

    // The second row is active, so it can only be refused because of the superseded flag. That
    // keeps the two reasons apart.
    void ruleNotWrittenLeavesTheConditionActionAlone_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("superseded");
        QTest::newRow("inactive") << false << false;
        QTest::newRow("superseded by automatic rules") << true << true;
    }

    // The rule itself could be converted, as a beat with a blackout is in the table, so a refusal
    // comes from the flags. Name, trigger and actions must all stay untouched, which differs from
    // a failed conversion, where partial results remain.
    void ruleNotWrittenLeavesTheConditionActionAlone()
    {
        QFETCH(bool, active);
        QFETCH(bool, superseded);
        auto show = showWriterTestShow();
        QtKvlStandAloneShowWriter writer(&m_tokens);
        Rule r = rule(element(TC::AudioBeat), {action(TA::BlackoutOn)});
        r.active = active;
        r.superseded = superseded;
        Frlk_TsaTriggerConditionAction tca(show.get());
        QVERIFY(!writer.convertTriggerRule(r, &tca, nullptr));
        QVERIFY(tca.getName().empty());
        QVERIFY(!tca.getTrigger());
        QCOMPARE(tca.getActionsCount(), size_t(0));
        // A null target must give false for such a rule as well.
        QVERIFY(!writer.convertTriggerRule(r, nullptr, nullptr));
    }

    // Two faults are put into one rule, an event that cannot be a trigger and a payload that is
    // not hexadecimal, to show that the writer goes on after the first and reports them all.
    void failuresAreListedInNotices()
    {
        auto show = showWriterTestShow();
        QtKvlStandAloneShowWriter writer(&m_tokens);
        Action bad = action(TA::SendUdpHex);
        bad.text = "not hex";
        Rule r = rule(element(TC::ZonePlaying), {bad});
        r.name = "Lobby";
        Frlk_TsaTriggerConditionAction tca(show.get());
        QVERIFY(!writer.convertTriggerRule(r, &tca, nullptr));
        const QString all = writer.notices().join('\n');
        QVERIFY2(all.contains("\"Lobby\""), qPrintable(all));
        QVERIFY2(all.contains("not hex"), qPrintable(all));
        // The bad payload accounts for two notices, one for the text and one for the action lost
        // through it. As it was the only action, the missing action adds another to the one for
        // the event.
        QCOMPARE(writer.notices().size(), 4); // event, payload, action, no action
        writer.clearNotices();
        QVERIFY(writer.notices().isEmpty());
    }

    // Checks which variables reach the show, in what order and in which spelling. Configuration
    // variables come first and automatic ones follow, so on a shared name the configuration wins.
    void declaresVariablesForTheModel()
    {
        std::unique_ptr<Frlk_TsaCapabilities> capabilities(Frlk_GetTsaCapabilitiesForDevice(61, 51));
        QVERIFY(capabilities);
        auto show = showWriterTestShow();
        QtKvlStandAloneShowWriter writer(&m_tokens);

        // The expression is written with ==, and the show is expected to hold eq, so the text is
        // translated and not copied. The storage flag must survive as well.
        CSAVariable counter("counter", 0);
        counter.setValue("clock_Hour() == 8");
        counter.setStorage(true);
        CSAVariable cached("cached", 0);
        cached.setValue("counter + 1");
        cached.setCached(true);
        // The expression is cut off after the plus sign, so it cannot be parsed. The next variable
        // has a good expression but a name starting with a digit. Neither may appear in the show.
        CSAVariable broken("broken", 0);
        broken.setValue("(1 +");
        CSAVariable badName("2bad", 0);
        badName.setValue("1");
        // The second entry repeats the name counter with the value 5. It must not replace or
        // duplicate the configured variable, and the same goes for the counter listed twice in the
        // call below.
        const QList<sVariableDefinition> automatic{{"AUTOVAR_DMX_IN_0_9", "hard_DmxIn(0,9)", false, false},
                                                   {"counter", "5", false, false}};
        writer.addConfigurationVariables(show.get(), {&counter, &cached, &broken, &badName, &counter}, automatic,
                                         capabilities.get());
        QCOMPARE(showWriterTestVariables(showWriterTestDump(*show)).join('\n'),
                 QStringList({"counter=clock_Hour() eq 8 [storage]", "cached=counter + 1 [cache]",
                              "AUTOVAR_DMX_IN_0_9=hard_DmxIn(0,9)"})
                     .join('\n'));

        // A second declaration of a known name is refused.
        QVERIFY(!writer.addShowVariable(show.get(), "cached", "2", false, false, capabilities.get()));
        // A model without expressions declares nothing.
        std::unique_ptr<Frlk_TsaCapabilities> small(Frlk_GetTsaCapabilitiesForDevice(33, 24));
        auto other = showWriterTestShow();
        QVERIFY(!writer.addShowVariable(other.get(), "x", "1", false, false, small.get()));
        QVERIFY(showWriterTestVariables(showWriterTestDump(*other)).isEmpty());
    }

    // A DMX input the device cannot declare (its model has no DMX input, or
    // the name is no identifier) leaves no rule that watches a variable that
    // does not exist: the rule is refused, and the notice names the input.
    void undeclaredDmxInputRefusesTheRule_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("asCondition");
        // Each reason is combined with the ways in which a rule can use the input, since event and
        // condition, with and without a value, declare different variables.
        for (const QString why : {QStringLiteral("no DMX input"), QStringLiteral("no identifier")}) {
            const QByteArray w = why.toLatin1();
            QTest::newRow(w + ", value event") << why << int(TC::DmxInValue) << "128" << false;
            QTest::newRow(w + ", event without value") << why << int(TC::DmxInValue) << "" << false;
            QTest::newRow(w + ", value condition") << why << int(TC::DmxInValue) << "128" << true;
            QTest::newRow(w + ", condition without value") << why << int(TC::DmxInValue) << "" << true;
            QTest::newRow(w + ", changed event") << why << int(TC::DmxInChanged) << "" << false;
        }
    }

    void undeclaredDmxInputRefusesTheRule()
    {
        QFETCH(QString, why);
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(bool, asCondition);
        std::unique_ptr<Frlk_TsaCapabilities> model(Frlk_GetTsaCapabilitiesForDevice(61, 51));
        QVERIFY(model);
        // This is a copy, so clearing the entry for DMX input leaves the model itself unchanged.
        // The last part of the test needs the original.
        Frlk_TsaModelData::Values values = model->values();
        if (why == "no DMX input")
            values.universes[1] = 0;
        Frlk_TsaCapabilities capabilities(values);
        Condition input = dmxInElement(type, value);
        // The spaces make the name unusable as an identifier while the model still has its input,
        // so here the name alone causes the refusal.
        if (why == "no identifier")
            input.dmxIn.variableName = "AUTOVAR DMX IN";
        // As a condition the input sits behind a beat event that converts without trouble, so the
        // refusal must come from the condition.
        const Rule r = asCondition ? rule(element(TC::AudioBeat), {action(TA::BlackoutOn)}, {input})
                                   : rule(input, {action(TA::BlackoutOn)});
        auto show = showWriterTestShow();
        QtKvlStandAloneShowWriter writer(&m_tokens);
        writer.setNativeTsa(true);
        Frlk_TsaTriggerConditionAction tca(show.get());
        QVERIFY(!writer.convertTriggerRule(r, &tca, &capabilities));
        const QString all = writer.notices().join('\n');
        QVERIFY2(all.contains("\"rule\"") && all.contains(input.dmxIn.variableName)
                     && all.contains("cannot be declared"),
                 qPrintable(all));

        // With the input the model has, the same rule is written.
        if (why == "no DMX input") {
            Frlk_TsaTriggerConditionAction written(show.get());
            QtKvlStandAloneShowWriter able(&m_tokens);
            able.setNativeTsa(true);
            QVERIFY(able.convertTriggerRule(r, &written, model.get()));
            QVERIFY2(able.notices().isEmpty(), qPrintable(able.notices().join('\n')));
        }
    }

    void convertedShowReadsBack()
    {
        // The converted rules survive the device's own write and read.
        auto show = showWriterTestShow();
        // A single writer and show take all the cases, so later rules meet variables that earlier
        // ones have already declared, such as AUTOVAR_DMX_IN_0_9, and must still be converted. The
        // engine setting is switched for each case.
        QtKvlStandAloneShowWriter writer(&m_tokens);
        size_t converted = 0;
        for (const Case &c : cases()) {
            converted += c.converted ? 1 : 0;
            auto *tca = new Frlk_TsaTriggerConditionAction(show.get());
            writer.setNativeTsa(c.nativeTsa);
            // Once added, the object is left to the show. A refused one was never handed over and
            // has to be deleted here, so unlike in the row test no partial rule gets into this
            // show.
            if (writer.convertTriggerRule(c.rule, tca, nullptr))
                QVERIFY(show->addTca(tca));
            else
                delete tca;
        }
        const std::string dump = show->canonicalDump();
        // Checks that the results of the shared writer agree with the table, before the reading is
        // tested at all.
        QCOMPARE(show->getTcas().size(), converted);
        Frlk_TsaShowReader reader;
        std::unique_ptr<Frlk_TsaShow> back = reader.readBytes(Frlk_ByteArray(dump.data(), dump.size()), {});
        QVERIFY2(back, reader.getErrorDescription().c_str());
        // The dump of the show read back must equal the first one exactly, so any rule, argument
        // or variable lost or changed on the way is found.
        QCOMPARE(QString::fromStdString(back->canonicalDump()), QString::fromStdString(dump));
    }

private:
    // Declared as a member so that it outlives the writers, which are local to the tests and hold
    // a pointer to it.
    QtKvlVariableManager m_tokens;
};

// No GUI application is needed, since colours are plain values here. The moc file has to be
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTriggerConversion)
#include "tst_triggerconversion.moc"
