/*
 * Shows one action's working copy, m_data, in combos and editors, and writes the user's choices
 * back into that copy. The type in m_data leads: selectKind sets the category and sub-kind combos
 * from it, createValueWidgets makes the matching editors, and updateValues fills them, replacing
 * some values that do not fit the kind or device. Handlers that store a choice normally end in
 * changed(), which rebuilds the row and emits edited(); the slider, port and address handlers only
 * refill, so the editor in use survives. Signals are blocked while the row fills its controls, as
 * a fill would otherwise come back as a user's choice.
 */
#include "QtKvlTSATriggerPropertiesElementAction.h"

#include "CScene.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerLimits.h"
#include "QButtonColor.h"
#include "QClearableButton.h"
#include "QColorSlider.h"
#include "QDialogDaliSettings.h"
#include "QDialogUdpWizard.h"
#include "QDmxInTriggerControl.h"
#include "QImageButton.h"
#include "QKvlColor.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlTextEditor.h"
#include "QTSAModeButton.h"
#include "QtKvlGearwick.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerEditorSupport.h"

#include <QColorDialog>
#include <QHostAddress>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

using TriggerEditor::word;

namespace {

// Identifiers in the order of the names that updateValuePart puts into the combo: position 3 there
// is "Amber" and is stored as 45. A new entry needs this table, that list of names and the bound 5
// in extraColorAt and extraColorIndex changed together.
constexpr int ExtraColors[] = {31, 43, 44, 45, 46};

// Used both to show the priority box and to decide whether updatePriority fills it, so a kind
// added here gets both.
bool showsPriority(int kind)
{
    return (kind >= 0 && kind <= 7) || kind == 9 || kind == 10 || kind == 27 || kind == 41 || kind == 42;
}

// These kinds have a single value combo, the zone, at index 0. In the kinds with a scene choice
// the zone is combo 2.
bool isZoneOnly(int kind)
{
    return (kind >= 0 && kind <= 3) || kind == 9 || kind == 42;
}

// Kinds aimed at a scene within a zone. Their scene combo has no "All" entry, unlike that of the
// modifier kinds.
bool isSceneKind(int kind)
{
    return (kind >= 4 && kind <= 7) || kind == 10 || kind == 41;
}

// Includes 27, which has the zone and scene choice but no value, and 43, which lies outside the
// run but shares the editors of 11 to 22.
bool isModifierKind(int kind)
{
    return (kind >= 11 && kind <= 27) || kind == 43;
}

} // namespace

// Starts as a blank row, since no action is set yet. A combo selects its first entry when it is
// filled; updateElement afterwards sets the category back to no selection.
QtKvlTSATriggerPropertiesElementAction::QtKvlTSATriggerPropertiesElementAction(QWidget *panel)
    : QtKvlTSATriggerPropertiesElement(panel)
{
    m_elementKind = ActionElement;
    connectButtons();
    fillCategories();
    updateElement();
}

// Connects the controls that live as long as the row. The value editors are new objects after each
// rebuild, so createValueWidgets connects those.
void QtKvlTSATriggerPropertiesElementAction::connectSignals()
{
    using Self = QtKvlTSATriggerPropertiesElementAction;
    auto comboSignal = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_greatCombo, comboSignal, this, &Self::onGreatComboIndexChanged);
    connect(m_subCombo, comboSignal, this, &Self::onSubComboIndexChanged);
    // Stored when editing ends, not at each key: typing 150 must not store 1 and 15 on the way.
    connect(m_priorityEdit, &QLineEdit::editingFinished, this, &Self::onPriorityEditingFinished);
    connect(m_priorityCombo, comboSignal, this, &Self::onPriorityIndexChanged);
    connect(m_lockButton, &QAbstractButton::clicked, this, &Self::onPriorityLockButtonClicked);
    connect(m_wizardButton, &QAbstractButton::clicked, this, &Self::onWizardButtonClicked);
}

// The data is taken over only when the action pointer changes. A call with the same action keeps
// the working copy with its edits and just refreshes the lists and editors. A null action makes
// the row blank.
void QtKvlTSATriggerPropertiesElementAction::setAction(CSATriggerAction *action, const sTriggerActionData &data)
{
    if (action != m_action) {
        m_action = action;
        if (action) {
            setRule(action->trigger());
            m_data = data;
        } else {
            setRule(nullptr);
        }
    }
    fillCategories();
    updateElement();
}

// Where this holds, the zone combo starts with "All" and its index is one above the page index;
// index 0 stands for a null zone. updateSceneChoice fills by this rule and onPageIndexChanged
// reads by it, so both must agree.
bool QtKvlTSATriggerPropertiesElementAction::allowsAllZones(int kind)
{
    return kind == 7 || (kind >= 11 && kind <= 27) || kind == 43;
}

// Kind 7 is absent although it allows all zones: once a zone is chosen there, a scene of that zone
// has to be chosen too.
bool QtKvlTSATriggerPropertiesElementAction::allowsAllScenes(int kind)
{
    return (kind >= 11 && kind <= 27) || kind == 43;
}

// A position outside the table, such as -1 for no selection, gives 0, which is not one of the
// identifiers.
int QtKvlTSATriggerPropertiesElementAction::extraColorAt(int position)
{
    return position >= 0 && position < 5 ? ExtraColors[position] : 0;
}

// An unknown identifier gives 0, so the combo shows its first entry rather than none.
int QtKvlTSATriggerPropertiesElementAction::extraColorIndex(int identifier)
{
    for (int i = 0; i < 5; ++i)
        if (ExtraColors[i] == identifier)
            return i;
    return 0;
}

// Asks the panel's device, not the rule's: a blank row has no rule but still has to offer the
// categories that suit the device shown. It runs again on each setAction, because variable and
// Dali support depend on that device.
void QtKvlTSATriggerPropertiesElementAction::fillCategories()
{
    const CSAControllerDevice *device = panelDevice();
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const bool variables = device && manager && manager->supportsVariables(device);
    const bool dali = device && !device->daliUniverseNumbers(1).isEmpty();

    auto words = [](std::initializer_list<const char *> texts) {
        QStringList list;
        for (const char *t : texts)
            list << word(t);
        return list;
    };
    const QStringList modifier = words({"Increase", "Decrease", "Set value"});
    m_subKinds.clear();
    QStringList scene = words({"Start next scene", "Start previous scene", "Start first scene", "Start last scene",
                               "Start scene", "Resume scene", "Pause scene", "Stop scene", "Restart scene",
                               "Start random scene", "Stop zone", "Stop all scenes"});
    // The text is emptied, not removed, so "Stop all scenes" keeps index 11, which kindForCategory
    // expects. selectKind leaves empty texts out of the combo.
    if (!variables)
        scene[10].clear();
    // The position in this list has to be the category's number, since selectKind looks the texts
    // up with m_subKinds.value(category). Categories without a sub-kind therefore hold an empty
    // list, and one past the end gets an empty list as well.
    m_subKinds << scene << QStringList() << words({"Increase", "Decrease", "Set value", "Variations"}) << modifier
               << modifier << modifier << modifier << QStringList() << QStringList()
               << words({"On", "Off", "Toggle"}) << words({"Command", "Dimmer"}) << words({"Syslog", "Restart"})
               << QStringList{QStringLiteral("UDP"), QStringLiteral("UDP (HEX)"), QStringLiteral("RS232"),
                              QStringLiteral("RS232 (HEX)")};

    {
        const QSignalBlocker block(m_greatCombo);
        m_greatCombo->clear();
        // The category is kept as item data because the index is not fixed: "System" is at index
        // 11 with Dali and at index 10 without it. Read it with currentData and find it with
        // findData.
        m_greatCombo->addItem(word("Scene"), SceneCategory);
        m_greatCombo->addItem(word("Next step in a scene"), NextStepCategory);
        m_greatCombo->addItem(word("Dimmer"), DimmerCategory);
        m_greatCombo->addItem(word("Saturation"), SaturationCategory);
        m_greatCombo->addItem(word("Hue"), HueCategory);
        m_greatCombo->addItem(word("Speed"), SpeedCategory);
        m_greatCombo->addItem(word("Extra Color"), ExtraColorCategory);
        m_greatCombo->addItem(word("Color"), ColorCategory);
        m_greatCombo->addItem(word("Reset"), ResetCategory);
        m_greatCombo->addItem(word("Blackout"), BlackoutCategory);
        if (dali)
            m_greatCombo->addItem(word("Dali"), DaliCategory);
        m_greatCombo->addItem(word("System"), SystemCategory);
        m_greatCombo->addItem(word("Network"), NetworkCategory);
        if (variables)
            m_greatCombo->addItem(word("Variable"), VariableCategory);
    }
    const QSignalBlocker blockTag(m_modeButton);
    m_modeButton->setMode(QTSAModeButton::ActionMode);
}

// Maps a category and an index into its m_subKinds list to an action kind; selectKind goes the
// other way. A negative category means the one selected in the combo, and a negative s asks for
// the category's default kind. With nothing selected the result is 0.
int QtKvlTSATriggerPropertiesElementAction::kindForCategory(int category, int s) const
{
    if (category < 0)
        category = m_greatCombo->currentData().isValid() ? m_greatCombo->currentData().toInt() : -1;
    // Index 2 is "Set value" in the modifier lists, so that is their default. Saturation, for
    // example, then gives 14 + 2 = 16.
    const int modifierOp = s < 0 ? 2 : s;
    switch (category) {
    case SceneCategory:
        if (s < 0)
            return CSATriggerAction::StartScene;
        if (s == 8)
            return CSATriggerAction::RestartScene;
        if (s == 9)
            return CSATriggerAction::StartRandomScene;
        if (s == 10)
            return CSATriggerAction::StopZone;
        if (s == 11)
            return CSATriggerAction::StopAllScenes;
        // For the first eight scene texts the index is the kind itself. Indexes 8 to 11 do not
        // continue that run and are handled one by one above.
        return qBound(0, s, 7);
    case NextStepCategory:
        return CSATriggerAction::NextStep;
    case DimmerCategory:
        // The fourth dimmer entry needs its own case: 11 + 3 would be 14, the first saturation
        // kind.
        return s == 3 ? CSATriggerAction::DmxDimmerVariations : 11 + modifierOp;
    case SaturationCategory:
        return 14 + modifierOp;
    case HueCategory:
        return 17 + modifierOp;
    case SpeedCategory:
        return 20 + modifierOp;
    case ExtraColorCategory:
        return 23 + modifierOp;
    case ColorCategory:
        return CSATriggerAction::ColorSet;
    case ResetCategory:
        return CSATriggerAction::ResetModifiers;
    case BlackoutCategory:
        // Without a given index the sub-kind combo decides, and no selection there counts as the
        // first entry. "Toggle" at index 2 gives 28 + 2 = 30.
        return 28 + (s < 0 ? qMax(0, m_subCombo->currentIndex()) : s);
    case DaliCategory:
        return s <= 0 ? CSATriggerAction::DaliCommand : CSATriggerAction::DaliDimmerVariations;
    case SystemCategory:
        return s == 1 ? CSATriggerAction::SystemRestart : CSATriggerAction::Syslog;
    case NetworkCategory:
        // The four texts follow the kinds from 36 on, so "UDP (HEX)" at index 1 is 37. Bounding
        // the index keeps the result within 36 to 39.
        return s < 0 ? CSATriggerAction::SendUdpHex : 36 + qBound(0, s, 3);
    case VariableCategory:
        return CSATriggerAction::EvaluateExpression;
    default:
        return 0;
    }
}

// Sets both kind combos for the given kind and rebuilds the value editors. createValueWidgets
// reads m_data.type and not this parameter, so the caller has to store the kind there first.
void QtKvlTSATriggerPropertiesElementAction::selectKind(int kind)
{
    int operation = -1;
    const int category = CSATriggerAction::editorCategory(kind, operation);
    {
        const QSignalBlocker block(m_greatCombo);
        m_greatCombo->setCurrentIndex(category < 0 ? -1 : m_greatCombo->findData(category));
    }
    {
        const QSignalBlocker block(m_subCombo);
        m_subCombo->clear();
        const QStringList list = m_subKinds.value(category);
        // Each entry carries its index in the full list as data, since skipped empty texts shift
        // the combo positions. kindForCategory needs the index in the full list.
        for (int i = 0; i < list.size(); ++i)
            if (!list.at(i).isEmpty())
                m_subCombo->addItem(list.at(i), i);
        // When the list lacks the operation, findData gives -1 and the combo shows no selection
        // instead of a wrong one.
        m_subCombo->setCurrentIndex(m_subCombo->findData(operation));
    }
    m_subCombo->setVisible(operation >= 0 && m_action && m_subCombo->count() > 0);
    createValueWidgets();
}

// Fixes the roles of the first four combos: 0 scene or variable, 1 the variable, 2 the zone, 3 the
// scene. updateSceneChoice relies on the same order, so the two have to change together.
void QtKvlTSATriggerPropertiesElementAction::connectSceneCombos()
{
    using Self = QtKvlTSATriggerPropertiesElementAction;
    auto comboSignal = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_valueCombos[0], comboSignal, this, &Self::onSceneIndexTypeIndexChanged);
    connect(m_valueCombos[1], comboSignal, this, &Self::onSceneVariableIndexChanged);
    connect(m_valueCombos[2], comboSignal, this, &Self::onPageIndexChanged);
    connect(m_valueCombos[3], comboSignal, this, &Self::onSceneIndexChanged);
}

// Drops the old editors and makes and connects those for m_data.type; kinds without a branch get
// none. The editors stay empty until updateValues runs, and as they are connected already, that
// filling has to happen with signals blocked.
void QtKvlTSATriggerPropertiesElementAction::createValueWidgets()
{
    clearValueWidgets();
    if (!m_action)
        return;
    using Self = QtKvlTSATriggerPropertiesElementAction;
    auto comboSignal = QOverload<int>::of(&QComboBox::currentIndexChanged);
    const int kind = m_data.type;
    m_priorityBox->setVisible(showsPriority(kind));
    if (isZoneOnly(kind)) {
        addValueWidget(ComboWidgets, 1);
        connect(m_valueCombos[0], comboSignal, this, &Self::onPageIndexChanged);
    } else if (isSceneKind(kind) || kind == 27) {
        addValueWidget(ComboWidgets, 4);
        connectSceneCombos();
    } else if ((kind >= 11 && kind <= 22) || kind == 43) {
        // Combo 4 picks the source of the value and combo 5 the variable. Variable combo, slider
        // and DMX-in control are all made here, and updateValuePart shows just the one that fits
        // the source.
        addValueWidget(ComboWidgets, 6);
        connectSceneCombos();
        connect(m_valueCombos[4], comboSignal, this, &Self::onValueIndexTypeIndexChanged);
        connect(m_valueCombos[5], comboSignal, this, &Self::onValueVariableIndexChanged);
        addValueWidget(ColorSliderWidget);
        addValueWidget(DmxInWidget);
        connect(m_colorSlider, &QColorSlider::valueChanged, this, &Self::onModifierValueChanged);
        connect(m_dmxInControl, &QDmxInTriggerControl::valueChanged, this, &Self::onDmxInValueChanged);
    } else if (kind >= 23 && kind <= 25) {
        // Here combo 4 is the extra colour, not the value source, and there is no combo 5.
        // updateValuePart tells the two layouts apart by the kind.
        addValueWidget(ComboWidgets, 5);
        connectSceneCombos();
        connect(m_valueCombos[4], comboSignal, this, &Self::onChannelTypeIndexChanged);
        addValueWidget(ColorSliderWidget);
        connect(m_colorSlider, &QColorSlider::valueChanged, this, &Self::onModifierValueChanged);
    } else if (kind == 26) {
        addValueWidget(ComboWidgets, 4);
        connectSceneCombos();
        addValueWidget(ColorButtonWidget);
        connect(m_colorButton, &QButtonColor::buttonToggled, this, &Self::onColorButtonClicked);
    } else if (kind == 31) {
        addValueWidget(LineEditWidget);
        connect(m_lineEdit, &QLineEdit::editingFinished, this, &Self::onLineEditTextEditingFinished);
    } else if (kind == 34 || kind == 44) {
        addValueWidget(DaliWidget);
        connect(m_daliButton, &QClearableButton::clicked, this, &Self::onDaliTriggerPressed);
        connect(m_daliButton, &QClearableButton::clickedClear, this, &Self::onDaliTriggerClearPressed);
        // Kind 44 needs a Dali target and a value, so it gets the slider below the button; kind 34
        // is the button alone.
        if (kind == 44) {
            addValueWidget(ColorSliderWidget);
            connect(m_colorSlider, &QColorSlider::valueChanged, this, &Self::onModifierValueChanged);
        }
    } else if (kind == 35) {
        addValueWidget(ComboWidgets, 1);
        connect(m_valueCombos[0], comboSignal, this, &Self::onValueVariableIndexChanged);
    } else if (kind >= 36 && kind <= 39) {
        // Only 36 and 37 have an address. For 38 and 39 m_requestAddress stays null, hence the
        // test before connecting it.
        addValueWidget(kind <= 37 ? RequestWithAddressWidget : RequestWidget);
        if (m_requestAddress)
            connect(m_requestAddress, &QtKvlIPControl::validAddressChanged, this, &Self::onRequestAddressChanged);
        connect(m_requestPort, &QKvlIntEdit::valueChanged, this, &Self::onRequestPortChanged);
        connect(m_requestText, &QKvlTextEditor::editingFinished, this, &Self::onRequestStringEditingFinished);
        m_wizardButton->setVisible(kind == 37);
    }
}

// Rebuilds the row from m_data, or shows it blank without an action. Since selectKind drops and
// recreates the value editors, text that has not been stored in m_data is lost here.
void QtKvlTSATriggerPropertiesElementAction::updateElement()
{
    // A QSignalBlocker restores the state it found, so the blockers in selectKind and
    // updatePriority can nest inside these without unblocking a control too early.
    const QSignalBlocker b1(m_greatCombo);
    const QSignalBlocker b2(m_subCombo);
    const QSignalBlocker b3(m_priorityEdit);
    const QSignalBlocker b4(m_priorityCombo);
    const QSignalBlocker b5(m_lockButton);
    const QSignalBlocker b6(m_modeButton);
    if (!m_action) {
        m_greatCombo->setCurrentIndex(-1);
        m_priorityBox->hide();
        m_wizardButton->hide();
    }
    m_plusButton->setVisible(m_plusVisible);
    m_minusButton->setVisible(m_minusVisible);
    if (m_action) {
        selectKind(m_data.type);
        updateValues();
    } else {
        clearValueWidgets();
        m_subCombo->hide();
    }
}

// Fills the priority controls and enables them according to the lock button. The lock only affects
// these controls and is no part of the action's data.
void QtKvlTSATriggerPropertiesElementAction::updatePriority()
{
    m_locked = m_lockButton->isChecked();
    m_priorityCombo->setEnabled(!m_locked);
    m_priorityEdit->setEnabled(!m_locked);
    {
        const QSignalBlocker block(m_priorityEdit);
        m_priorityEdit->setValue(m_data.priority);
    }
    const int p = m_data.priority;
    // A value that is no preset, say 150, forces the custom state. The flag is not cleared here: a
    // user who picks "Custom" while the priority is 100 would otherwise be thrown back to "Medium"
    // at once. Picking a preset clears it.
    if (p != 1 && p != 100 && p != 200)
        m_customPriority = true;
    const QSignalBlocker block(m_priorityCombo);
    if (m_customPriority)
        m_priorityCombo->setCurrentIndex(3);
    else
        m_priorityCombo->setCurrentIndex(p == 1 ? 0 : p == 100 ? 1 : 2);
    m_priorityEdit->setVisible(m_customPriority);
    // Room for the three digits of the highest priority, in the font the
    // style gave the field.
    m_priorityEdit->ensurePolished();
    m_priorityEdit->setMinimumWidth(TriggerEditor::fieldWidthFor(m_priorityEdit, QStringLiteral("255")));
}

// Fills the first four combos and may correct m_data.zone and m_data.scene on the way. It uses the
// rule's device without a test and expects four combos with blocked signals; updateValues sees to
// all three.
void QtKvlTSATriggerPropertiesElementAction::updateSceneChoice(bool variables)
{
    CSAControllerDevice *device = ruleDevice();
    const int kind = m_data.type;
    QKvlComboBox *reference = m_valueCombos[0];
    QKvlComboBox *variable = m_valueCombos[1];
    QKvlComboBox *zone = m_valueCombos[2];
    QKvlComboBox *scene = m_valueCombos[3];
    reference->clear();
    if (variables) {
        reference->addItem(word("Scene"));
        reference->addItem(word("Variable scene index"));
        reference->setCurrentIndex(m_data.sceneReference);
        reference->show();
    } else {
        reference->hide();
    }
    // The variable choice counts only if the device supports variables. Otherwise the zone and
    // scene are shown, whatever reference is stored.
    if (variables && m_data.sceneReference == CSATriggerAction::VariableIndex) {
        fillVariableCombo(variable, m_data.sceneVariableUuid);
        variable->show();
        zone->hide();
        scene->hide();
        return;
    }
    zone->clear();
    scene->clear();
    variable->hide();
    zone->show();
    if (isSceneKind(kind)) {
        const bool all = allowsAllZones(kind);
        if (all)
            zone->addItem(word("All"));
        fillZones(zone, device);
        if (!m_data.zone && !all)
            m_data.zone = device->pageAt(0);
        int zoneIndex = device->indexOfPage(m_data.zone);
        // A stored zone that is not among the device's pages is replaced by the first page. The
        // scene is put right further down, when it is not found in the new zone.
        if (!all && zoneIndex < 0 && device->pageCount() > 0) {
            m_data.zone = device->pageAt(0);
            zoneIndex = 0;
        }
        if (m_data.zone && zoneIndex >= 0 && !m_data.scene)
            m_data.scene = m_data.zone->sceneAt(0);
        // "All" takes position 0 when it is offered. The third page, index 2, is then at position
        // 3, and an index of -1 lands on "All".
        const int zonePosition = zoneIndex + (all ? 1 : 0);
        const CSADevicePage *shown = zoneIndex >= 0 ? m_data.zone : device->pageAt(0);
        int scenePosition = -1;
        if (shown) {
            for (int i = 0; i < shown->sceneCount(); ++i) {
                const CSAConfigScene *entry = shown->sceneAt(i);
                scene->addItem(entry && entry->scene() ? entry->scene()->getName() : QString());
            }
            scenePosition = shown->indexOfEntry(m_data.scene);
            // A scene that does not belong to the zone, as after a change of zone, is replaced by
            // the zone's first scene. With "All" selected the stored scene is left alone, because
            // no single zone applies.
            if (scenePosition < 0 && shown->sceneCount() > 0 && (!all || zonePosition > 0)) {
                m_data.scene = shown->sceneAt(0);
                scenePosition = 0;
            }
        }
        zone->setCurrentIndex(zonePosition);
        // With all zones chosen there is no scene to pick, so the scene combo is hidden.
        if (all && zonePosition <= 0) {
            scene->hide();
        } else {
            scene->show();
            scene->setCurrentIndex(qMax(0, scenePosition));
        }
        return;
    }
    // Modifiers and reset: "All" zones and "All" scenes.
    zone->addItem(word("All"));
    fillZones(zone, device);
    // Here both lists begin with "All", so an index of -1 plus 1 selects it, and the first real
    // entry is at position 1. Scenes are listed only once a zone of this device is chosen.
    const int zoneIndex = device->indexOfPage(m_data.zone);
    if (m_data.zone && zoneIndex >= 0) {
        scene->addItem(word("All"));
        for (int i = 0; i < m_data.zone->sceneCount(); ++i) {
            const CSAConfigScene *entry = m_data.zone->sceneAt(i);
            scene->addItem(entry && entry->scene() ? entry->scene()->getName() : QString());
        }
    }
    zone->setCurrentIndex(zoneIndex + 1);
    const int sceneIndex = m_data.zone ? m_data.zone->indexOfEntry(m_data.scene) : -1;
    // An empty combo gets -1; otherwise a scene that is not found in the zone shows as "All".
    scene->setCurrentIndex(scene->count() > 0 ? sceneIndex + 1 : -1);
    scene->setVisible(kind == 27 || scene->count() > 0);
}

// Fills the editors after the scene choice. The size tests on m_valueCombos guard the access to
// combos 4 and 5, which exist for some kinds only.
void QtKvlTSATriggerPropertiesElementAction::updateValuePart(bool variables)
{
    const int kind = m_data.type;
    if (kind >= 23 && kind <= 25 && m_valueCombos.size() >= 5) {
        QKvlComboBox *extra = m_valueCombos[4];
        extra->clear();
        for (const char *name : {"Neutral white", "Warm white", "Cold white", "Amber", "UV"})
            extra->addItem(word(name));
        extra->setCurrentIndex(extraColorIndex(m_data.extraColour));
        if (m_colorSlider) {
            const QSignalBlocker block(m_colorSlider);
            m_colorSlider->setValue(qBound(0, m_data.value, 100));
            m_colorSlider->show();
        }
    } else if (((kind >= 11 && kind <= 22) || kind == 43) && m_valueCombos.size() >= 6) {
        QKvlComboBox *source = m_valueCombos[4];
        QKvlComboBox *variable = m_valueCombos[5];
        source->clear();
        if (variables) {
            source->addItem(word("Value"));
            source->addItem(word("Variable value"));
            source->addItem(word("Dmx In value"));
            source->setCurrentIndex(m_data.valueSource);
            source->show();
        } else {
            source->hide();
        }
        // A device without variable support shows the plain value, whatever source is stored,
        // because the combo to choose another one is hidden.
        const int valueSource = variables ? m_data.valueSource : CSATriggerAction::Value;
        if (valueSource == CSATriggerAction::Variable) {
            fillVariableCombo(variable, m_data.valueVariableUuid);
            variable->show();
            m_colorSlider->hide();
            m_dmxInControl->hide();
        } else if (valueSource == CSATriggerAction::DmxIn) {
            {
                const QSignalBlocker block(m_dmxInControl);
                m_dmxInControl->setValue(m_data.dmxIn);
            }
            m_dmxInControl->show();
            variable->hide();
            m_colorSlider->hide();
        } else {
            const QSignalBlocker block(m_colorSlider);
            const bool variations = kind == CSATriggerAction::DmxDimmerVariations;
            // The range depends on the kind and has to be set before the value is bounded by it.
            // Changing from "Set value" at 60 to "Variations" turns the stored value into 25, and
            // 0 would become 1.
            m_colorSlider->setRange(variations ? 1 : 0, variations ? 25 : 100);
            m_data.value = qBound(m_colorSlider->minimum(), m_data.value, m_colorSlider->maximum());
            m_colorSlider->setValue(m_data.value);
            m_colorSlider->show();
            variable->hide();
            m_dmxInControl->hide();
        }
    } else if (kind == 26 && m_colorButton) {
        const QSignalBlocker block(m_colorButton);
        m_colorButton->setColor(QKvlColor(m_data.colour), false);
    }
}

// Fills the existing editors from m_data without making new ones, so it can run while the user is
// working in one of them. Without an action or a device it returns at once and leaves them as they
// are. It emits no edited(); callers do that when the data changed.
void QtKvlTSATriggerPropertiesElementAction::updateValues()
{
    CSAControllerDevice *device = ruleDevice();
    if (!m_action || !device)
        return;
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const bool variables = manager && manager->supportsVariables(device);
    const int kind = m_data.type;
    // Covers the filling of all value combos below, so the helpers need not block them one by one.
    // A return added between here and the matching call at the end would leave the combos mute.
    blockValueCombos(true);

    if (showsPriority(kind))
        updatePriority();

    if (isZoneOnly(kind) && !m_valueCombos.isEmpty()) {
        QKvlComboBox *zone = m_valueCombos[0];
        zone->clear();
        fillZones(zone, device);
        // A zone-only action without a zone takes the device's first page, so the copy agrees with
        // what the combo shows.
        if (!m_data.zone)
            m_data.zone = device->pageAt(0);
        zone->setCurrentIndex(qMax(0, device->indexOfPage(m_data.zone)));
    } else if ((isSceneKind(kind) || isModifierKind(kind)) && m_valueCombos.size() >= 4) {
        updateSceneChoice(variables);
    }
    updateValuePart(variables);

    if (kind == 31 && m_lineEdit) {
        const QSignalBlocker block(m_lineEdit);
        m_lineEdit->setText(m_data.text);
    } else if ((kind == 34 || kind == 44) && m_daliButton) {
        const QSignalBlocker block(m_daliButton);
        // An id of 0 means that no command is set; onDaliTriggerClearPressed writes exactly that.
        // The button then invites the user to create one instead of showing the command's text.
        if (m_data.daliCommand.id != 0) {
            QtKvlGearwick *gearwick = daliCommandManager();
            const QString text =
                gearwick ? gearwick->commandTextForTarget(&m_data.daliCommand, 0, kind == 44) : QString();
            m_daliButton->setTexts(text, text);
            m_daliButton->setFilled(true);
        } else {
            const QString text = kind == 44 ? word("Define Dali target") : word("Create Dali command");
            m_daliButton->setTexts(text, text);
            m_daliButton->setFilled(false);
        }
        if (kind == 44 && m_colorSlider) {
            const QSignalBlocker blockSlider(m_colorSlider);
            // The same limits as for dimmer variations: a stored 60 becomes 25 here and is written
            // back to the copy.
            m_colorSlider->setRange(1, 25);
            m_data.value = qBound(1, m_data.value, 25);
            m_colorSlider->setValue(m_data.value);
        }
    } else if (kind == 35 && !m_valueCombos.isEmpty()) {
        fillVariableCombo(m_valueCombos[0], m_data.valueVariableUuid);
    } else if (kind >= 36 && kind <= 39 && m_requestText) {
        if (m_requestAddress) {
            const QSignalBlocker block(m_requestAddress);
            m_requestAddress->setAddress(QHostAddress(m_data.address));
        }
        {
            const QSignalBlocker block(m_requestPort);
            // For the network kinds m_data.value holds the port, the same field that is a
            // percentage for the modifiers.
            m_requestPort->setValue(m_data.value);
        }
        const QSignalBlocker block(m_requestText);
        // Port and address changes pass through here too. Skipping an equal text leaves the text
        // editor untouched by them.
        if (m_requestText->toPlainText() != m_data.text)
            m_requestText->setPlainText(m_data.text);
    }
    blockValueCombos(false);
    update();
}

// Rebuilds first and announces second, so a listener that reads the row on edited() gets the
// values as corrected for the kind. It may run inside a signal of an editor that it drops; that
// works because clearValueWidgets defers the deletion.
void QtKvlTSATriggerPropertiesElementAction::changed()
{
    updateElement();
    emit edited();
}

void QtKvlTSATriggerPropertiesElementAction::onGreatComboIndexChanged(int)
{
    // A choice in the blank row asks for a new action. The signals do not carry the category, but
    // the combo still holds it, and kindForCategory reads it there when given a negative category.
    if (!m_action) {
        emit plusButtonClicked();
        emit edited();
        return;
    }
    {
        const QSignalBlocker b1(m_greatCombo);
        const QSignalBlocker b2(m_subCombo);
        const int category = m_greatCombo->currentData().toInt();
        // The sub-kind a category starts with: 4 is "Start scene", 2 is "Set value" and 1 is "UDP
        // (HEX)", each an index into that category's texts.
        int operation = 0;
        switch (category) {
        case SceneCategory:
            operation = 4;
            break;
        case DimmerCategory:
        case SaturationCategory:
        case SpeedCategory:
        case ExtraColorCategory:
            operation = 2;
            // The copy may still hold a port from a network action; 2430, for instance, becomes
            // 100.
            m_data.value = qBound(0, m_data.value, 100);
            break;
        case NetworkCategory:
            operation = 1;
            // The port field starts at 1, so 0 cannot serve as a port and a default is put in.
            if (m_data.value == 0)
                m_data.value = 2430;
            break;
        default:
            break;
        }
        m_data.type = kindForCategory(category, operation);
        selectKind(m_data.type);
    }
    changed();
}

// Uses the item's data, not its index. Without variable support "Stop all scenes" is at position
// 10 but carries 11.
void QtKvlTSATriggerPropertiesElementAction::onSubComboIndexChanged(int index)
{
    const QVariant data = m_subCombo->itemData(index);
    m_data.type = kindForCategory(m_greatCombo->currentData().toInt(), data.isValid() ? data.toInt() : 0);
    {
        const QSignalBlocker block(m_subCombo);
        selectKind(m_data.type);
    }
    changed();
}

// With "All" on offer, index 0 gives a null zone and index 3 gives page 2; otherwise index 3 is
// page 3. The scene is not touched here: for the scene kinds, updateSceneChoice replaces one that
// is not in the new zone.
void QtKvlTSATriggerPropertiesElementAction::onPageIndexChanged(int index)
{
    blockValueCombos(true);
    if (CSAControllerDevice *device = ruleDevice()) {
        const int position = allowsAllZones(m_data.type) ? index - 1 : index;
        m_data.zone = position < 0 ? nullptr : device->pageAt(position);
    }
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onSceneIndexChanged(int index)
{
    blockValueCombos(true);
    CSAControllerDevice *device = ruleDevice();
    // The scene list may have been shown without a stored zone; the first page then supplies the
    // scenes, as in updateSceneChoice.
    if (!m_data.zone && device)
        m_data.zone = device->pageAt(0);
    // For modifiers index 0 is "All" and stores a null scene, and index 2 is the zone's scene 1.
    // For scene kinds the index is used as it is.
    const int position = allowsAllScenes(m_data.type) ? index - 1 : index;
    if (m_data.zone)
        m_data.scene = position < 0 ? nullptr : m_data.zone->sceneAt(position);
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onSceneIndexTypeIndexChanged(int index)
{
    blockValueCombos(true);
    // The index is stored as the reference itself: 0 for a scene, 1 for a variable. No selection
    // counts as 0.
    m_data.sceneReference = qMax(0, index);
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onSceneVariableIndexChanged(int index)
{
    blockValueCombos(true);
    // The result can be ignored: when the user cancels the new-variable dialog the UUID is
    // unchanged, and changed() refills the combo with the earlier variable selected again.
    chooseVariable(index, m_data.sceneVariableUuid);
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onValueIndexTypeIndexChanged(int index)
{
    blockValueCombos(true);
    m_data.valueSource = qMax(0, index);
    blockValueCombos(false);
    changed();
}

// Serves both the value variable of a modifier and the single combo of kind 35, which store their
// variable in the same field.
void QtKvlTSATriggerPropertiesElementAction::onValueVariableIndexChanged(int index)
{
    blockValueCombos(true);
    chooseVariable(index, m_data.valueVariableUuid);
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onChannelTypeIndexChanged(int index)
{
    blockValueCombos(true);
    m_data.extraColour = extraColorAt(index);
    blockValueCombos(false);
    changed();
}

// Calls updateValues and not changed(), since a rebuild would drop the slider while the user is
// dragging it. The fraction is cut off, so 49.9 is stored as 49, and the refill puts the slider on
// that whole number.
void QtKvlTSATriggerPropertiesElementAction::onModifierValueChanged(float value)
{
    if (!m_action)
        return;
    m_data.value = int(std::trunc(value));
    updateValues();
    emit edited();
}

void QtKvlTSATriggerPropertiesElementAction::onColorButtonClicked(const QKvlColor &color)
{
    const QColor chosen = QColorDialog::getColor(color.toQColor(), this, word("Select a color..."));
    // A cancelled colour dialog returns an invalid colour, and the stored one is kept. The rebuild
    // then shows the stored colour on the button either way.
    if (chosen.isValid())
        m_data.colour = chosen;
    changed();
}

// changed() drops this line edit while its signal is still being handled. clearValueWidgets blocks
// it before hiding it, so the loss of focus does not call this method a second time.
void QtKvlTSATriggerPropertiesElementAction::onLineEditTextEditingFinished()
{
    if (m_lineEdit)
        m_data.text = m_lineEdit->text();
    changed();
}

// Refills without a rebuild, so the address control keeps the focus while the user goes on typing.
// The address is stored as text and parsed again by updateValues.
void QtKvlTSATriggerPropertiesElementAction::onRequestAddressChanged()
{
    if (!m_action || !m_requestAddress)
        return;
    m_data.address = m_requestAddress->address().toString();
    updateValues();
    emit edited();
}

// As with the address, no rebuild: new editors after each digit would take the port field away
// from the user.
void QtKvlTSATriggerPropertiesElementAction::onRequestPortChanged(int port)
{
    if (!m_action)
        return;
    m_data.value = port;
    updateValues();
    emit edited();
}

void QtKvlTSATriggerPropertiesElementAction::onRequestStringEditingFinished()
{
    if (!m_requestText)
        return;
    const QString text = m_requestText->toPlainText();
    // A text of exactly the maximum length is accepted. On refusal the method returns without
    // changed(), because the rebuild would remove both the typed text and the message before the
    // user could correct it.
    if (text.size() > CSATriggerLimits::MaxTextLength) {
        // Too long for the device: refused and shown, the stored text stays.
        setRefusal(word("The text is longer than %1 characters").arg(CSATriggerLimits::MaxTextLength));
        return;
    }
    setRefusal(QString());
    m_data.text = text;
    changed();
}

// The dialog is given a copy, so cancelling leaves the stored command as it was.
void QtKvlTSATriggerPropertiesElementAction::onDaliTriggerPressed()
{
    if (m_daliButton)
        m_daliButton->blockSignals(true);
    auto *dialog = new QDialogDaliSettings(this);
    const sDaliCommand copy = m_data.daliCommand;
    dialog->setCommand(&copy, true, m_data.type != CSATriggerAction::DaliDimmerVariations);
    dialog->setModal(true);
    dialog->setSizeGripEnabled(false);
    dialog->show();
    if (dialog->exec() == QDialog::Accepted) {
        sDaliCommand result = copy;
        m_data.daliCommand = dialog->editedCommand(result);
    }
    dialog->deleteLater();
    // Tested again because exec() runs an event loop, during which the row may have been rebuilt
    // and the button replaced or dropped.
    if (m_daliButton)
        m_daliButton->blockSignals(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onDaliTriggerClearPressed()
{
    if (m_daliButton)
        m_daliButton->blockSignals(true);
    // Only the id is reset, as that is what updateValues tests; the other fields of the command
    // keep their values.
    m_data.daliCommand.id = 0;
    if (m_daliButton)
        m_daliButton->blockSignals(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onDmxInValueChanged()
{
    if (m_dmxInControl)
        m_data.dmxIn = m_dmxInControl->value();
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onPriorityIndexChanged(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2:
        m_data.priority = uint8_t(index == 0 ? 1 : index == 1 ? 100 : 200);
        m_customPriority = false;
        break;
    case 3:
        m_customPriority = true;
        // Choosing "Custom" reveals the number field but changes no value, so the row is refreshed
        // without edited(). The new priority is announced when editing of the field ends.
        updateElement();
        return;
    default:
        return;
    }
    changed();
}

void QtKvlTSATriggerPropertiesElementAction::onPriorityEditingFinished()
{
    // Bounded before the conversion: 300 becomes 255, whereas a bare uint8_t would wrap it round
    // to 44. The lower bound keeps 0 out.
    m_data.priority = uint8_t(qBound(1, m_priorityEdit->value(), 255));
    changed();
}

// The lock changes what can be edited, not the action, so the controls are refreshed and nothing
// is announced.
void QtKvlTSATriggerPropertiesElementAction::onPriorityLockButtonClicked()
{
    updateValues();
}

// The wizard supplies both message and address, and they are taken over together when it is
// accepted. Without a target device the address becomes empty rather than keeping the one of an
// earlier message.
void QtKvlTSATriggerPropertiesElementAction::onWizardButtonClicked()
{
    const int kind = m_data.type;
    if (kind == CSATriggerAction::SendUdp || kind == CSATriggerAction::SendUdpHex) {
        auto *wizard = new QDialogUdpWizard(this, 1, panelDevice());
        if (wizard->exec() == QDialog::Accepted) {
            m_data.text = wizard->message();
            const CSAControllerDevice *target = wizard->device();
            m_data.address = target ? target->hostAddress().toString() : QString();
        }
        wizard->deleteLater();
    }
    changed();
}
