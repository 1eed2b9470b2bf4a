#pragma once

#include "sTriggerData.h"

#include <QList>
#include <QString>

class CSAControllerDevice;
class CSATriggerAction;
class CSATriggerCondition;
class CSAVariable;
class QXmlStreamReader;
class QXmlStreamWriter;

// A trigger rule of a stand-alone controller: when its event fires and its
// further conditions hold, the device carries out its actions in order.
// The user's own rules (origin User) live in the device's list; the
// stand-alone manager derives read-only rules from scene entries' time
// triggers, end jumps and port triggers. A plain class: its UUID text is
// kept as read, never made by the program. Owned by its device's list;
// owns its event (never null), conditions and actions. GUI thread; edits go
// through the device's undo command under QTimerLocker.
class CSATrigger
{
public:
    enum eTriggerOrigin { User = 0, TimeTrigger = 1, Jump = 2, PortTrigger = 3 };

    // The device loader's rule, before load.
    CSATrigger(const QString &name, const QString &uidText);
    // A rule of the editor (origin User) or a derived one.
    CSATrigger(const QString &name, int origin);
    // A deep copy with an empty UUID, no device and not superseded.
    explicit CSATrigger(const CSATrigger &other);
    CSATrigger &operator=(const CSATrigger &) = delete;
    ~CSATrigger();

    const QString &uid() const { return m_uid; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isActive() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    bool isSuperseded() const { return m_superseded; }
    void setSuperseded(bool on) { m_superseded = on; }
    bool isUnfolded() const { return m_unfolded; }
    void setUnfolded(bool on) { m_unfolded = on; }
    int origin() const { return m_origin; }
    // A rule the user made, as opposed to one derived from scene entries.
    bool isUserRule() const { return m_origin == User; }
    CSAControllerDevice *device() const { return m_device; }
    void setDevice(CSAControllerDevice *device) { m_device = device; }

    CSATriggerCondition *event() const { return m_event; }
    // Replaces (and deletes) the event; null is refused.
    void setEvent(CSATriggerCondition *event);

    int conditionCount() const { return m_conditions.size(); }
    CSATriggerCondition *conditionAt(int index) const;
    int indexOfCondition(const CSATriggerCondition *condition) const;
    // Null or a listed condition: nothing. A negative index, or one past the
    // end, appends.
    void addCondition(CSATriggerCondition *condition, int index = -1);
    // Every occurrence, not deleted; the back link cleared.
    void removeCondition(CSATriggerCondition *condition);
    void removeConditionAt(int index);

    int actionCount() const { return m_actions.size(); }
    CSATriggerAction *actionAt(int index) const;
    int indexOfAction(const CSATriggerAction *action) const;
    void addAction(CSATriggerAction *action, int index = -1);
    void removeAction(CSATriggerAction *action);
    void removeActionAt(int index);

    sTriggerData data() const;
    void setData(const sTriggerData &data);

    // Whether the event, a condition or an action names the variable (DMX
    // inputs are not looked at).
    bool usesVariable(const CSAVariable *variable) const;

    // "KVLTLTRIGGER", the reader on its start tag; it ends on the end tag.
    // A damaged element loads what it can.
    bool load(QXmlStreamReader &reader);
    bool loadEvent(QXmlStreamReader &reader);
    bool loadConditions(QXmlStreamReader &reader);
    bool loadActions(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;
    bool saveEvent(QXmlStreamWriter &writer) const;
    bool saveConditions(QXmlStreamWriter &writer) const;
    bool saveActions(QXmlStreamWriter &writer) const;

private:
    QString m_uid;
    QString m_name;
    bool m_active = true;
    bool m_superseded = false;
    bool m_unfolded = false;
    int m_origin = User;
    CSATriggerCondition *m_event;
    QList<CSATriggerCondition *> m_conditions;
    QList<CSATriggerAction *> m_actions;
    CSAControllerDevice *m_device = nullptr;
};
