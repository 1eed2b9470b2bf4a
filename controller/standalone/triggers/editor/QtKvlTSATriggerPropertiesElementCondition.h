#pragma once

#include "QtKvlTSATriggerPropertiesElement.h"
#include "sTriggerConditionData.h"

#include <cstdint>

class CSATriggerCondition;

// The row that edits the triggering event of a rule ("ON") or one of its
// conditions ("IF" / "IF NOT"): a category (time, port, DMX input, button,
// scene, zone, blackout, audio beat, show, variable), a state where the
// category has several, and the details in the value editors of the kind.
class QtKvlTSATriggerPropertiesElementCondition : public QtKvlTSATriggerPropertiesElement
{
    Q_OBJECT
public:
    // Category codes of the category combo.
    enum Category {
        TimeCategory = 0,
        PortCategory = 1,
        DmxInCategory = 2,
        ButtonCategory = 3,
        SceneCategory = 4,
        PlayingCategory = 5,
        ZoneStoppedCategory = 6,
        BlackoutCategory = 7,
        AudioBeatCategory = 8,
        ShowCategory = 9,
        VariableCategory = 10
    };

    explicit QtKvlTSATriggerPropertiesElementCondition(QWidget *panel);

    void setEventMode(bool on);
    bool eventMode() const { return m_eventMode; }
    void setCondition(CSATriggerCondition *condition, const sTriggerConditionData &data);
    CSATriggerCondition *condition() const { return m_condition; }
    const sTriggerConditionData &conditionData() const { return m_data; }
    int kindForCategory(int category, int subKind) const;

    void updateElement() override;
    void updateValues() override;
    void connectSignals() override;
    virtual void createValueWidgets();

public slots:
    void onGreatComboIndexChanged(int index);
    void onSubComboIndexChanged(int index);
    void onButtonIndexChanged(int index);
    void onClockTriggerClearPressed();
    void onClockTriggerPressed();
    void onTypeButtonClicked(bool checked);
    void onLineEditTextEditingFinished();
    void onPageIndexChanged(int index);
    void onPortValueChanged(uint16_t value);
    void onPortMaskChanged(uint16_t mask);
    void onDmxInValueChanged();
    void onSceneIndexChanged(int index);
    void onSceneIndexTypeIndexChanged(int index);
    void onVariableIndexChanged(int index);

private:
    void fillCategories();
    void fillSubKinds(int category);
    void selectKind(int kind);
    void changed();
    uint16_t portBits() const;

    CSATriggerCondition *m_condition = nullptr;
    bool m_eventMode = false;
    sTriggerConditionData m_data;
};
