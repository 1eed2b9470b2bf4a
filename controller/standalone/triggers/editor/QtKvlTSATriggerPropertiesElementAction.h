#pragma once

#include "QtKvlTSATriggerPropertiesElement.h"
#include "sTriggerActionData.h"

#include <QStringList>

class CSATriggerAction;
class QKvlColor;

// The row that edits one action of a rule ("DO"): a category (scene, next
// step, dimmer, saturation, hue, speed, extra colour, colour, reset,
// blackout, DALI, system, network, variable), the operation within it and
// its details: zone and scene (or a variable holding the scene index), a
// value (fixed, from a variable or a DMX input), a colour, a DALI command, a
// text, an address and port, and for scene actions a priority.
class QtKvlTSATriggerPropertiesElementAction : public QtKvlTSATriggerPropertiesElement
{
    Q_OBJECT
public:
    enum Category {
        SceneCategory = 0,
        NextStepCategory = 1,
        DimmerCategory = 2,
        SaturationCategory = 3,
        HueCategory = 4,
        SpeedCategory = 5,
        ExtraColorCategory = 6,
        ColorCategory = 7,
        ResetCategory = 8,
        BlackoutCategory = 9,
        DaliCategory = 10,
        SystemCategory = 11,
        NetworkCategory = 12,
        VariableCategory = 13
    };

    explicit QtKvlTSATriggerPropertiesElementAction(QWidget *panel);

    void setAction(CSATriggerAction *action, const sTriggerActionData &data);
    CSATriggerAction *action() const { return m_action; }
    const sTriggerActionData &actionData() const { return m_data; }
    int kindForCategory(int category, int operation) const;
    static bool allowsAllZones(int kind);
    static bool allowsAllScenes(int kind);
    // Extra colour identifiers by their position in the extra-colour combo.
    static int extraColorAt(int position);
    static int extraColorIndex(int identifier);
    bool isLocked() const { return m_locked; }
    bool isCustomPriority() const { return m_customPriority; }

    void updateElement() override;
    void updateValues() override;
    void connectSignals() override;
    virtual void createValueWidgets();

public slots:
    void onGreatComboIndexChanged(int index);
    void onSubComboIndexChanged(int index);
    void onChannelTypeIndexChanged(int index);
    void onColorButtonClicked(const QKvlColor &color);
    void onModifierValueChanged(float value);
    void onPageIndexChanged(int index);
    void onSceneIndexChanged(int index);
    void onLineEditTextEditingFinished();
    void onSceneIndexTypeIndexChanged(int index);
    void onSceneVariableIndexChanged(int index);
    void onValueIndexTypeIndexChanged(int index);
    void onValueVariableIndexChanged(int index);
    void onRequestAddressChanged();
    void onRequestPortChanged(int port);
    void onRequestStringEditingFinished();
    void onDaliTriggerPressed();
    void onDaliTriggerClearPressed();
    void onPriorityEditingFinished();
    void onPriorityIndexChanged(int index);
    void onDmxInValueChanged();
    void onPriorityLockButtonClicked();
    void onWizardButtonClicked();

private:
    void fillCategories();
    void selectKind(int kind);
    void changed();
    void connectSceneCombos();
    void updatePriority();
    void updateSceneChoice(bool variables);
    void updateValuePart(bool variables);

    CSATriggerAction *m_action = nullptr;
    QList<QStringList> m_subKinds;
    bool m_locked = true;
    bool m_customPriority = false;
    sTriggerActionData m_data;
};
