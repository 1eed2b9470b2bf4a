/*
 * Keeps one rule's event, conditions and actions together, with their ownership, their back links
 * to the rule and their XML form. Elements enter through setEvent(), addCondition() and
 * addAction(), which set the back link, or through the loaders, which see to it before an element
 * reads its attributes. Loading walks the sections in whatever order they come, and each section
 * loader must leave the reader on its own end tag so the walk can go on. Removing a condition or
 * action hands it back to the caller, while the destructor deletes what is still held.
 */
#include "CSATrigger.h"

#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSATriggerLimits.h"
#include "CSATriggerLookup.h"
#include "CSAVariable.h"
#include "CSAAttributeCursor.h"
#include "CSAXml.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CSATrigger::CSATrigger(const QString &name, const QString &uidText)
    : m_uid(uidText), m_name(name), m_event(new CSATriggerCondition(CSATriggerCondition::Time))
{
    m_event->setTrigger(this);
}

CSATrigger::CSATrigger(const QString &name, int origin)
    : m_name(name), m_origin(origin), m_event(new CSATriggerCondition(CSATriggerCondition::Time))
{
    m_event->setTrigger(this);
}

// The elements are copied one by one, so both rules can be changed or deleted independently.
// setData() brings name, active and unfolded; the UUID, the device and the superseded mark keep
// their initial values.
CSATrigger::CSATrigger(const CSATrigger &other)
    : m_origin(other.m_origin), m_event(new CSATriggerCondition(*other.m_event))
{
    m_event->setTrigger(this);
    for (const CSATriggerCondition *c : other.m_conditions)
        addCondition(new CSATriggerCondition(*c));
    for (const CSATriggerAction *a : other.m_actions)
        addAction(new CSATriggerAction(*a));
    setData(other.data());
}

CSATrigger::~CSATrigger()
{
    delete m_event;
    qDeleteAll(m_conditions);
    qDeleteAll(m_actions);
}

void CSATrigger::setEvent(CSATriggerCondition *event)
{
    // Refusing the event already held matters: deleting it and then storing the same pointer would
    // leave the rule with a freed event.
    if (!event || event == m_event)
        return;
    delete m_event;
    m_event = event;
    m_event->setTrigger(this);
}

CSATriggerCondition *CSATrigger::conditionAt(int index) const
{
    return index >= 0 && index < m_conditions.size() ? m_conditions.at(index) : nullptr;
}

int CSATrigger::indexOfCondition(const CSATriggerCondition *condition) const
{
    return condition ? m_conditions.indexOf(const_cast<CSATriggerCondition *>(condition)) : -1;
}

void CSATrigger::addCondition(CSATriggerCondition *condition, int index)
{
    // A condition listed twice would be deleted twice by the destructor.
    if (!condition || m_conditions.contains(condition))
        return;
    condition->setTrigger(this);
    // An index equal to the size is a valid place at the end; with three conditions, -1 and 7 both
    // become 3.
    if (index < 0 || index > m_conditions.size())
        index = m_conditions.size();
    m_conditions.insert(index, condition);
}

void CSATrigger::removeCondition(CSATriggerCondition *condition)
{
    if (!condition)
        return;
    // The condition leaves the rule's ownership here, so the caller must delete it or add it
    // elsewhere.
    condition->setTrigger(nullptr);
    m_conditions.removeAll(condition);
}

void CSATrigger::removeConditionAt(int index)
{
    removeCondition(conditionAt(index));
}

CSATriggerAction *CSATrigger::actionAt(int index) const
{
    return index >= 0 && index < m_actions.size() ? m_actions.at(index) : nullptr;
}

int CSATrigger::indexOfAction(const CSATriggerAction *action) const
{
    return action ? m_actions.indexOf(const_cast<CSATriggerAction *>(action)) : -1;
}

void CSATrigger::addAction(CSATriggerAction *action, int index)
{
    // Same rules as for conditions; the position matters more here, because the device carries out
    // the actions in list order.
    if (!action || m_actions.contains(action))
        return;
    action->setTrigger(this);
    if (index < 0 || index > m_actions.size())
        index = m_actions.size();
    m_actions.insert(index, action);
}

void CSATrigger::removeAction(CSATriggerAction *action)
{
    if (!action)
        return;
    action->setTrigger(nullptr);
    m_actions.removeAll(action);
}

void CSATrigger::removeActionAt(int index)
{
    removeAction(actionAt(index));
}

// Carries just the three plain settings; the event, the lists, the UUID, the origin and the
// superseded mark are not part of it, so setData() leaves them alone.
sTriggerData CSATrigger::data() const
{
    sTriggerData d;
    d.name = m_name;
    d.active = m_active;
    d.unfolded = m_unfolded;
    return d;
}

void CSATrigger::setData(const sTriggerData &data)
{
    m_name = data.name;
    m_active = data.active;
    m_unfolded = data.unfolded;
}

namespace {

bool conditionUses(const CSATriggerCondition *c, const QString &uuid)
{
    if (!c)
        return false;
    // For these two types the variable is the subject of the condition; a scene condition names
    // one only when its scene is given by a variable index.
    if (c->type() == CSATriggerCondition::VariableValue || c->type() == CSATriggerCondition::VariableChanged)
        return c->variableUuid() == uuid;
    if (CSATriggerCondition::isSceneType(c->type()) && c->sceneReference() == CSATriggerAction::VariableIndex)
        return c->variableUuid() == uuid;
    return false;
}

bool actionUses(const CSATriggerAction *a, const QString &uuid)
{
    if (a->type() == CSATriggerAction::EvaluateExpression || a->valueSource() == CSATriggerAction::Variable)
        return a->valueVariableUuid() == uuid;
    return a->sceneReference() == CSATriggerAction::VariableIndex && a->sceneVariableUuid() == uuid;
}

} // namespace

bool CSATrigger::usesVariable(const CSAVariable *variable) const
{
    if (!variable)
        return false;
    const QString &uuid = variable->getUuid();
    if (conditionUses(m_event, uuid))
        return true;
    for (const CSATriggerCondition *c : m_conditions) {
        if (conditionUses(c, uuid))
            return true;
    }
    for (const CSATriggerAction *a : m_actions) {
        if (actionUses(a, uuid))
            return true;
    }
    return false;
}

bool CSATrigger::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLTRIGGER"));
    writer.writeAttribute(QStringLiteral("KVLUID"), m_uid);
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    writer.writeAttribute(QStringLiteral("KVLTLACTIVE"), CSAXml::flag(m_active));
    writer.writeAttribute(QStringLiteral("KVLUNFOLD"), CSAXml::flag(m_unfolded));
    // The parts are written in this order and the first failure stops the rest. The start tag then
    // stays open, so after false the output holds an incomplete element.
    if (!saveEvent(writer) || !saveConditions(writer) || !saveActions(writer))
        return false;
    writer.writeEndElement();
    return !writer.hasError();
}

bool CSATrigger::saveEvent(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLEVENTS"));
    // The count is fixed because the event is never null; loadEvent() skips the content when it
    // reads 0.
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QStringLiteral("1"));
    if (!m_event->save(writer))
        return false;
    writer.writeEndElement();
    return true;
}

bool CSATrigger::saveConditions(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLCONDITIONS"));
    // loadRuleList() compares this count with the elements it gets, so it has to match the loop
    // below.
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_conditions.size()));
    for (const CSATriggerCondition *c : m_conditions) {
        if (!c->save(writer))
            return false;
    }
    writer.writeEndElement();
    return true;
}

bool CSATrigger::saveActions(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLACTIONS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_actions.size()));
    for (const CSATriggerAction *a : m_actions) {
        if (!a->save(writer))
            return false;
    }
    writer.writeEndElement();
    return true;
}

bool CSATrigger::load(QXmlStreamReader &reader)
{
    try {
        // Taken before the loop, since the reader's attributes change with the next start element.
        const QXmlStreamAttributes attributes = reader.attributes();
        CSAAttributeCursor a(attributes);
        m_name = CSATriggerLookup::text(a, "KVLTLNAME", this);
        m_uid = CSATriggerLookup::text(a, "KVLUID", this);
        // "KVLTLCOLOR" of older versions has no use any more.
        if (a.has("KVLTLACTIVE"))
            m_active = a.isTrue("KVLTLACTIVE");
        if (a.has("KVLUNFOLD"))
            m_unfolded = a.isTrue("KVLUNFOLD");
        bool result = true;
        while (reader.readNextStartElement()) {
            // The loader stands left of && so that it runs even after an earlier section failed.
            // Skipped, it would leave the reader on the section's start tag, and the next step
            // would walk into its children.
            if (reader.name() == QLatin1String("KVLTLEVENTS"))
                result = loadEvent(reader) && result;
            else if (reader.name() == QLatin1String("KVLTLCONDITIONS"))
                result = loadConditions(reader) && result;
            else if (reader.name() == QLatin1String("KVLTLACTIONS"))
                result = loadActions(reader) && result;
            else
                reader.skipCurrentElement();
        }
        return result && !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CSATrigger::load";
        return false;
    }
}

bool CSATrigger::loadEvent(QXmlStreamReader &reader)
{
    try {
        int remaining = CSAXml::number(reader.attributes(), "KVLTLNB");
        const bool counted = remaining != 0;
        while (reader.readNextStartElement()) {
            // Elements of another name, and those beyond the count, are skipped whole; a negative
            // count does not reach 0 and so lets every condition through.
            if (remaining == 0 || reader.name() != QLatin1String("KVLTLCONDITION")) {
                reader.skipCurrentElement();
                continue;
            }
            --remaining;
            auto *event = new CSATriggerCondition(CSATriggerCondition::Time);
            // The rule owns the event before it loads, so an exception while reading cannot leak
            // it. Should the count allow several, each replaces the one before and the last stays.
            setEvent(event);
            event->load(reader);
        }
        if (!counted)
            qDebug() << "Event empty";
        // With a count of 0 the event held before stays, so the result is still true.
        return m_event != nullptr;
    } catch (const std::exception &) {
        qWarning() << "CSATrigger::loadEvent";
        return false;
    }
}

namespace {

// Reads a "KVLTLCONDITIONS" or "KVLTLACTIONS" list: up to the count's
// elements (every one when the count is negative), at most the limit, each
// made by make, read and appended; the rest is skipped to the list's end.
// True when the count matches what the list holds.
template <typename Element, typename Make>
bool loadRuleList(QXmlStreamReader &reader, QList<Element *> &list, const char *elementName, int limit,
                  const char *what, const CSATrigger *rule, Make make)
{
    const int expected = CSAXml::number(reader.attributes(), "KVLTLNB");
    int remaining = expected;
    bool toldTooMany = false;
    while (reader.readNextStartElement()) {
        if (remaining == 0 || reader.name() != QLatin1String(elementName)) {
            reader.skipCurrentElement();
            continue;
        }
        // Counted before the limit is tested, so elements left out by the limit use up the count
        // too.
        --remaining;
        if (list.size() >= limit) {
            if (!toldTooMany)
                qWarning().noquote() << QStringLiteral("Trigger rules of \"%1\": \"%2\" has more than %3 %4; "
                                                       "the rest is left out")
                                            .arg(CSATriggerLookup::deviceName(rule), rule->name())
                                            .arg(limit)
                                            .arg(QLatin1String(what));
            toldTooMany = true;
            reader.skipCurrentElement();
            continue;
        }
        Element *element = make();
        element->load(reader);
        list.append(element);
    }
    // The whole list is compared, which presumes it was empty at the start. A count of 3 with two
    // elements present gives false, yet the two stay in the list.
    if (expected != list.size()) {
        qDebug().noquote() << QStringLiteral("Wrong number of %1").arg(QLatin1String(what));
        return false;
    }
    return true;
}

} // namespace

bool CSATrigger::loadConditions(QXmlStreamReader &reader)
{
    try {
        // The elements are appended directly rather than through addCondition(), so the maker has
        // to set the back link.
        return loadRuleList(reader, m_conditions, "KVLTLCONDITION", CSATriggerLimits::MaxConditions, "conditions",
                            this, [this]() {
                                auto *condition = new CSATriggerCondition(CSATriggerCondition::Time);
                                condition->setTrigger(this);
                                return condition;
                            });
    } catch (const std::exception &) {
        qWarning() << "CSATrigger::loadConditions";
        return false;
    }
}

bool CSATrigger::loadActions(QXmlStreamReader &reader)
{
    try {
        // The back link must be set before load(): the action reaches the device through it to
        // find its page.
        return loadRuleList(reader, m_actions, "KVLTLACTION", CSATriggerLimits::MaxActions, "actions", this, [this]() {
            auto *action = new CSATriggerAction(CSATriggerAction::StartNextScene);
            action->setTrigger(this);
            return action;
        });
    } catch (const std::exception &) {
        qWarning() << "CSATrigger::loadActions";
        return false;
    }
}
