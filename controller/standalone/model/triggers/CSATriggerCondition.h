#pragma once

#include "CSADmxInTrigger.h"
#include "CSAPortTrigger.h"
#include "sTriggerConditionData.h"

#include <QString>

class CSAConfigScene;
class CSADevicePage;
class CSATrigger;
class CSAVariable;
class CTimeTrigger;
class QXmlStreamReader;
class QXmlStreamWriter;

// The triggering event of a rule or one of its further conditions: one
// record for both, told apart by the rule that holds it. What it tests
// depends on its kind (eConditionType); a kind leaves the fields it does
// not use as they are. Owned by its rule; owns its time object.
class CSATriggerCondition
{
public:
    // Kind codes as the project file stores them ("VERSION" "2").
    enum eConditionType {
        Time = 0,
        PortReleased = 1,
        PortPressed = 2,
        PortHeld = 3,
        SceneStarted = 4,
        SceneResumed = 5,
        SceneRestarted = 6,
        ScenePaused = 7,
        SceneStopped = 8,
        SceneEnding = 9,
        ZonePlaying = 10,
        BlackoutOn = 11,
        AudioBeat = 12,
        ButtonReleased = 13,
        ButtonPressed = 14,
        ButtonHeld = 15,
        VariableValue = 16,
        VariableChanged = 17,
        ZoneStopped = 18,
        ShowLoaded = 19,
        ShowUnloaded = 20,
        DmxInValue = 21,
        DmxInChanged = 22,
        PortChanged = 23
    };

    explicit CSATriggerCondition(int type);
    // Through the source's snapshot: the time parsed from its time text,
    // the scene kept only when it resolves in the zone; no rule.
    explicit CSATriggerCondition(const CSATriggerCondition &other);
    CSATriggerCondition &operator=(const CSATriggerCondition &) = delete;
    ~CSATriggerCondition();

    int type() const { return m_type; }
    // A port kind on a rule of a device takes the device's port count.
    void setType(int type);
    CSATrigger *trigger() const { return m_trigger; }
    void setTrigger(CSATrigger *trigger);
    bool isNegated() const { return m_negated; }
    void setNegated(bool on) { m_negated = on; }
    // Never null.
    CTimeTrigger *timeTrigger() const { return m_time; }
    const QString &timeText() const { return m_timeText; }
    // Stores the text and sets the time from it.
    void setTimeText(const QString &text);
    const CSAPortTrigger &port() const { return m_port; }
    CSAPortTrigger &port() { return m_port; }
    void setPort(const CSAPortTrigger &port) { m_port = port; }
    const CSADmxInTrigger &dmxIn() const { return m_dmxIn; }
    CSADmxInTrigger &dmxIn() { return m_dmxIn; }
    void setDmxIn(const CSADmxInTrigger &dmxIn) { m_dmxIn = dmxIn; }
    CSADevicePage *zone() const { return m_zone; }
    void setZone(CSADevicePage *zone) { m_zone = zone; }
    int sceneReference() const { return m_sceneReference; }
    void setSceneReference(int reference) { m_sceneReference = reference; }
    const QString &sceneUuid() const { return m_sceneUuid; }
    // The UUID of the show scene the entry plays; null clears it.
    void setScene(const CSAConfigScene *entry);
    // The first entry of the zone that plays the scene; null when none.
    CSAConfigScene *targetScene() const;
    int buttonIndex() const { return m_buttonIndex; }
    void setButtonIndex(int index) { m_buttonIndex = index; }
    const QString &valueText() const { return m_valueText; }
    void setValueText(const QString &text) { m_valueText = text; }
    const QString &variableUuid() const { return m_variableUuid; }
    void setVariableUuid(const QString &uuid) { m_variableUuid = uuid; }
    void setVariable(const CSAVariable *variable);
    // Null when the UUID is empty or names no variable.
    CSAVariable *variable() const;

    sTriggerConditionData data() const;
    void setData(const sTriggerConditionData &data);

    // The text of the condition; the rule's event has no "IF" prefix.
    QString description() const;
    // The name of a kind; empty outside 0-23.
    static QString kindText(int type);
    // The icon category of a kind (0 time ... 10 variable); -1 outside 0-23.
    static int iconCategory(int type);
    static bool isPortType(int type);
    static bool isSceneType(int type);

    // Older files' kind numbering to the current one; -1 for an unknown code.
    static int convertVersion1Type(int type);

    // One "KVLTLCONDITION" element, the reader on its start tag; it ends on
    // the end tag.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;

private:
    void takePortCountOfDevice();

    int m_type;
    bool m_negated = false;
    QString m_variableUuid;
    CTimeTrigger *m_time;
    QString m_timeText;
    CSADmxInTrigger m_dmxIn;
    CSAPortTrigger m_port;
    CSADevicePage *m_zone = nullptr;
    int m_sceneReference = 0;
    QString m_sceneUuid;
    CSATrigger *m_trigger = nullptr;
    int m_buttonIndex = -1;
    QString m_valueText;
};
