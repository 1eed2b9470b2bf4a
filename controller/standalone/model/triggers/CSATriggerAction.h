#pragma once

#include "CSADmxInTrigger.h"
#include "sTriggerActionData.h"
#include "sVariableDefinition.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>

class CDaliAction_NoPreset;
class CSAConfigScene;
class CSADevicePage;
class CSATrigger;
class CSAVariable;
class QXmlStreamReader;
class QXmlStreamWriter;
struct sDaliCommand;

// One action of a rule: what the device does when the rule fires (scene and
// zone commands, modifiers, blackout, messages, DALI commands, expressions,
// network and serial packets, dimming by a held port). Its kind decides
// which fields count. Owned by its rule; owns its DALI action, which holds
// at least the one command that kinds 34 and 44 send.
class CSATriggerAction
{
public:
    // Kind codes as the project file stores them.
    enum eActionType {
        StartNextScene = 0,
        StartPreviousScene = 1,
        StartFirstScene = 2,
        StartLastScene = 3,
        StartScene = 4,
        ResumeScene = 5,
        PauseScene = 6,
        StopScene = 7,
        StopAllScenes = 8,
        StartRandomScene = 9,
        NextStep = 10,
        DimmerIncrease = 11,
        DimmerDecrease = 12,
        DimmerSet = 13,
        SaturationIncrease = 14,
        SaturationDecrease = 15,
        SaturationSet = 16,
        HueIncrease = 17,
        HueDecrease = 18,
        HueSet = 19,
        SpeedIncrease = 20,
        SpeedDecrease = 21,
        SpeedSet = 22,
        ExtraColorIncrease = 23,
        ExtraColorDecrease = 24,
        ExtraColorSet = 25,
        ColorSet = 26,
        ResetModifiers = 27,
        BlackoutOn = 28,
        BlackoutOff = 29,
        BlackoutToggle = 30,
        Syslog = 31,
        OverrideChannel = 32,
        ClearChannelOverride = 33,
        DaliCommand = 34,
        EvaluateExpression = 35,
        SendUdp = 36,
        SendUdpHex = 37,
        SendRs232 = 38,
        SendRs232Hex = 39,
        SystemRestart = 40,
        RestartScene = 41,
        StopZone = 42,
        DmxDimmerVariations = 43,
        DaliDimmerVariations = 44
    };
    // Where a modifier's value comes from.
    enum eValueType { Value = 0, Variable = 1, DmxIn = 2 };
    // How a scene is named: a fixed scene, or an index held by a variable.
    enum eSceneValueType { Scene = 0, VariableIndex = 1 };

    explicit CSATriggerAction(int type);
    // Through the source's snapshot: the scene kept only when it resolves in
    // the zone, the first DALI command copied; no rule.
    explicit CSATriggerAction(const CSATriggerAction &other);
    CSATriggerAction &operator=(const CSATriggerAction &) = delete;
    ~CSATriggerAction();

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    CSATrigger *trigger() const { return m_trigger; }
    CSATrigger *ownerTrigger() const { return m_trigger; }
    void setTrigger(CSATrigger *trigger) { m_trigger = trigger; }
    const QColor &colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    int extraColour() const { return m_extraColour; }
    void setExtraColour(int colour) { m_extraColour = colour; }
    CSADevicePage *zone() const { return m_zone; }
    CSADevicePage *page() const { return m_zone; }
    void setZone(CSADevicePage *zone) { m_zone = zone; }
    const QString &sceneUuid() const { return m_sceneUuid; }
    void setSceneUuid(const QString &uuid) { m_sceneUuid = uuid; }
    void setScene(const CSAConfigScene *entry);
    CSAConfigScene *targetScene() const;
    int valueSource() const { return m_valueSource; }
    void setValueSource(int source) { m_valueSource = source; }
    const QString &valueVariableUuid() const { return m_valueVariable; }
    void setValueVariableUuid(const QString &uuid) { m_valueVariable = uuid; }
    void setValueVariable(const CSAVariable *variable);
    CSAVariable *valueVariable() const;
    int sceneReference() const { return m_sceneReference; }
    void setSceneReference(int reference) { m_sceneReference = reference; }
    const QString &sceneVariableUuid() const { return m_sceneVariable; }
    void setSceneVariableUuid(const QString &uuid) { m_sceneVariable = uuid; }
    void setSceneVariable(const CSAVariable *variable);
    CSAVariable *sceneVariable() const;
    const CSADmxInTrigger &dmxIn() const { return m_dmxIn; }
    CSADmxInTrigger &dmxIn() { return m_dmxIn; }
    void setDmxIn(const CSADmxInTrigger &dmxIn) { m_dmxIn = dmxIn; }
    uint8_t priority() const { return m_priority; }
    void setPriority(uint8_t priority) { m_priority = priority; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    const QString &address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    CDaliAction_NoPreset *daliAction() const { return m_daliAction; }
    // The first DALI command (a default one when the DALI action has none).
    sDaliCommand daliCommand() const;
    void setDaliCommand(const sDaliCommand &command);

    sTriggerActionData data() const;
    void setData(const sTriggerActionData &data);

    // The text of the action; empty for an unknown kind.
    QString description() const;
    // The editor's category of a kind, with the entry within it in subIndex;
    // -1 (and -1) for kinds no editor offers.
    static int editorCategory(int type, int &subIndex);
    static bool isDimmerVariations(int type) { return type == DmxDimmerVariations || type == DaliDimmerVariations; }

    // The device variables and functions that dim by a held port, for kinds
    // 43 and 44 (twenty entries); empty for any other kind. The rule must be
    // on a device (its port refresh period is used; 100 without one).
    QList<sVariableDefinition> deviceExpression(const QString &suffix) const;
    // The suffix the device's variables of this action are named with:
    // kind 43 "ALL", "SCENE_" or "PAGE_" and an index; kind 44 the first
    // target's name of the first DALI command, upper case, every character
    // outside A-Z, 0-9 and "_" made "_".
    QString dimmerVariationSuffix() const;

    // One "KVLTLACTION" element, the reader on its start tag; it ends on
    // the end tag.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;

    // A value as the file writes it (unsigned decimal), read back: numbers
    // beyond the 32 bits are held to its bounds, a text that is no number
    // reads 0.
    static int valueFromText(const QString &text);
    // 0-255; a larger number is held to 255, a negative one to 0.
    static uint8_t priorityFromText(const QString &text);

private:
    bool loadDaliCommands(QXmlStreamReader &reader);

    QColor m_colour;
    int m_value = 0;
    int m_type;
    int m_extraColour = 31;
    CSADevicePage *m_zone = nullptr;
    QString m_sceneUuid;
    CSATrigger *m_trigger = nullptr;
    CDaliAction_NoPreset *m_daliAction;
    int m_valueSource = Value;
    QString m_valueVariable;
    int m_sceneReference = Scene;
    QString m_sceneVariable;
    CSADmxInTrigger m_dmxIn;
    uint8_t m_priority = 100;
    QString m_text;
    QString m_address;
};
