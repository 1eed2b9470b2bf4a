/*
 * Flattens live rules into plain values. take() feeds the device's rules and then the further ones
 * to addRule(), which has conditionOf() and actionOf() resolve pages, scene entries and variables.
 * They share three members while this runs: m_device for indexes and scene numbers, m_ruleDevice
 * for the owner of automatic variables, and m_declared for the positions of names already met. So
 * m_device must be set before the first rule is added, and m_ruleDevice before a rule's elements
 * are read.
 */
#include "CSATriggerSnapshot.h"

#include "CDaliAction_NoPreset.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSADmxInTrigger.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSATriggerLookup.h"
#include "CSAVariable.h"
#include "ISAVariableList.h"


namespace {

bool generatedBy(const CSAControllerDevice *device, const CSAVariable *variable)
{
    // The cast only matches the list's element type; the pointer is compared, never written
    // through.
    return device && device->generatedVariables().contains(const_cast<CSAVariable *>(variable));
}

} // namespace

QString CSATriggerSnapshot::nameOfVariable(const QString &uuid) const
{
    const CSAVariable *v = CSATriggerLookup::variable(uuid);
    if (!v)
        return QString();
    // A variable deleted from the project lives on in its undo step: it is
    // none here, so the show never names a variable it does not declare.
    // The automatic ones belong to the controller that made them.
    if (ISAVariableList::current() && !ISAVariableList::contains(v) && !generatedBy(m_device, v)
        && !generatedBy(m_ruleDevice, v))
        return QString();
    // Also reached when no project list is current: membership cannot be tested then, so whatever
    // variable the registry found is named.
    return v->name();
}

CSATriggerSnapshot CSATriggerSnapshot::take(const CSAControllerDevice *device,
                                            const QList<const CSATrigger *> &furtherRules)
{
    CSATriggerSnapshot snapshot;
    snapshot.m_device = device;
    // Without a device the port values keep their defaults, and further rules get -1 for page
    // indexes and scene numbers.
    if (device) {
        snapshot.deviceName = device->name();
        snapshot.portCount = device->portCount();
        snapshot.portRefresh = device->portRefresh();
        const int count = device->triggerCount(false);
        snapshot.rules.reserve(count + furtherRules.size());
        for (int i = 0; i < count; ++i)
            snapshot.addRule(device->triggerAt(i), i);
    }
    // These rules resolve pages and scenes against the device passed in, while their automatic
    // variables may belong to their own device.
    for (const CSATrigger *rule : furtherRules)
        snapshot.addRule(rule, -1);
    // The working members are dropped before returning, so the result carries no pointer into the
    // model.
    snapshot.m_device = nullptr;
    snapshot.m_ruleDevice = nullptr;
    snapshot.m_declared.clear();
    return snapshot;
}

int CSATriggerSnapshot::declare(const sVariableDefinition &variable)
{
    // The first definition of a name wins; a later one with another expression is not stored.
    // Names A, B, A give positions 0, 1, 0.
    const auto found = m_declared.constFind(variable.name);
    if (found != m_declared.constEnd())
        return found.value();
    const int position = variables.size();
    m_declared.insert(variable.name, position);
    variables.append(variable);
    return position;
}

CSATriggerSnapshot::DmxIn CSATriggerSnapshot::dmxInOf(const CSADmxInTrigger &reference, bool declareIt)
{
    DmxIn d;
    d.valid = reference.isValid();
    if (!d.valid)
        return d;
    d.variableName = reference.dmxInVariableName();
    d.expression = reference.dmxInExpression();
    d.universe = reference.universeType() == 0 ? reference.universe() : -1;
    // Even when nothing is declared, the caller still gets the name and expression.
    if (declareIt && !ISAVariableList::containsName(d.variableName))
        declare(sVariableDefinition{d.variableName, d.expression, false, false});
    return d;
}

CSATriggerSnapshot::Condition CSATriggerSnapshot::conditionOf(const CSATriggerCondition *c, bool written)
{
    Condition s;
    s.type = c->type();
    s.negated = c->isNegated();
    s.timeText = c->timeText();
    // Copies the time object itself, since the condition keeps ownership of its own.
    s.time = *c->timeTrigger();
    s.port = c->port();
    s.zoneIndex = m_device && c->zone() ? m_device->indexOfPage(c->zone()) : -1;
    s.sceneReference = c->sceneReference();
    // A condition may still hold a scene from an earlier kind, so the target is resolved for scene
    // kinds only.
    if (CSATriggerCondition::isSceneType(s.type)) {
        if (const CSAConfigScene *entry = c->targetScene()) {
            s.sceneNumber = m_device ? m_device->sceneNumber(entry) : -1;
            s.sceneIndexInZone = entry->indexInZone();
        }
    }
    s.variableName = nameOfVariable(c->variableUuid());
    s.buttonIndex = c->buttonIndex();
    s.valueText = c->valueText();
    if (s.type == CSATriggerCondition::DmxInValue || s.type == CSATriggerCondition::DmxInChanged)
        s.dmxIn = dmxInOf(c->dmxIn(), written);
    return s;
}

CSATriggerSnapshot::Action CSATriggerSnapshot::actionOf(const CSATriggerAction *a, bool written, bool active)
{
    Action s;
    s.type = a->type();
    s.priority = a->priority();
    s.zoneIndex = m_device && a->zone() ? m_device->indexOfPage(a->zone()) : -1;
    s.sceneReference = a->sceneReference();
    if (const CSAConfigScene *entry = a->targetScene()) {
        s.sceneNumber = m_device ? m_device->sceneNumber(entry) : -1;
        s.sceneIndexInZone = entry->indexInZone();
    }
    s.sceneVariableName = nameOfVariable(a->sceneVariableUuid());
    s.colour = a->colour();
    s.value = a->value();
    s.extraColour = a->extraColour();
    s.valueSource = a->valueSource();
    s.valueVariableName = nameOfVariable(a->valueVariableUuid());
    s.text = a->text();
    s.address = a->address();
    if (s.type == CSATriggerAction::DaliCommand || s.type == CSATriggerAction::DaliDimmerVariations) {
        const CDaliAction_NoPreset *dali = a->daliAction();
        s.daliCommands.reserve(dali->commandCount());
        for (int i = 0; i < dali->commandCount(); ++i) {
            const sDaliCommand *command = dali->commandAt(i);
            s.daliCommands.append(*command);
            // Appends one name per command, empty or not, to keep both lists parallel: if only the
            // second of three commands uses a variable, the names are empty, name, empty.
            s.daliVariableNames.append(command->valueType == 1 ? nameOfVariable(command->variable) : QString());
        }
        const sDaliCommand *first = dali->commandAt(0);
        // Stays -1 when there is no command or the first has no target, and the port search below
        // is then skipped.
        const int line = first && !first->targets.isEmpty() ? first->targets.first().busIndex() : -1;
        for (int i = 0; m_device && line >= 0 && i < m_device->universeCount(true); ++i) {
            const CSADeviceUniverse *port = m_device->universeAt(i);
            bool number = false;
            if (port && port->output() == CSADeviceUniverse::Dali && port->targetText().toInt(&number) == line
                && number)
                s.daliPorts.append(port->index());
        }
    }
    if (s.valueSource == CSATriggerAction::DmxIn)
        s.dmxIn = dmxInOf(a->dmxIn(), written);
    if (CSATriggerAction::isDimmerVariations(s.type)) {
        s.dimmerSuffix = a->dimmerVariationSuffix();
        // A superseded rule dims through the rules made in its place, which
        // use the same variables.
        if (active) {
            const QList<sVariableDefinition> set = a->deviceExpression(s.dimmerSuffix);
            // Only the first position is kept and the others are counted from it, so the order of
            // the set matters. With five variables already stored, a new set starts at 5 and
            // continues with 6. An empty set leaves -1.
            for (int i = 0; i < set.size(); ++i) {
                const int position = declare(set.at(i));
                if (i == 0)
                    s.dimmerVariables = position;
            }
        }
    }
    return s;
}

void CSATriggerSnapshot::addRule(const CSATrigger *rule, int position)
{
    if (!rule)
        return;
    m_ruleDevice = rule->device();
    Rule r;
    r.name = rule->name();
    r.uid = rule->uid();
    r.origin = rule->origin();
    r.active = rule->isActive();
    r.superseded = rule->isSuperseded();
    r.position = position;
    // Needs the active and superseded flags set above. A rule that is not written is still copied
    // in full, but its DMX inputs declare no variables.
    const bool written = r.isWritten();
    r.event = conditionOf(rule->event(), written);
    r.conditions.reserve(rule->conditionCount());
    for (int i = 0; i < rule->conditionCount(); ++i)
        r.conditions.append(conditionOf(rule->conditionAt(i), written));
    r.actions.reserve(rule->actionCount());
    for (int i = 0; i < rule->actionCount(); ++i)
        r.actions.append(actionOf(rule->actionAt(i), written, r.active));
    rules.append(std::move(r));
}
