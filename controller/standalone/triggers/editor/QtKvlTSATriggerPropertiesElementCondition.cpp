/*
 * Keeps one condition or triggering event of a rule in step with a row of widgets. A single
 * integer kind in m_data.type drives the row: selectKind() splits it into a category and a
 * sub-kind and builds the matching value widgets, updateValues() fills them from m_data, and
 * kindForCategory() turns combo choices back into a kind. Handlers write the user's choice into
 * m_data and normally end in changed(), which redraws the row from m_data and then emits edited().
 * m_eventMode decides which categories and sub-kinds are offered. Signals are blocked while
 * widgets are filled, so that a redraw does not look like a user's edit.
 */
#include "QtKvlTSATriggerPropertiesElementCondition.h"

#include "CScene.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "QClearableButton.h"
#include "QDmxInTriggerControl.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QPortTriggerGrid.h"
#include "QTSAModeButton.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTimeTriggerDialog.h"
#include "QtKvlWord.h"
#include "TriggerEditorSupport.h"
#include "sStandAloneModelInfo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using TriggerEditor::scaled;
using TriggerEditor::word;


// No condition is set yet at this point, so the closing updateElement() draws the empty row: no
// category selected, the sub combo hidden and no value widgets.
QtKvlTSATriggerPropertiesElementCondition::QtKvlTSATriggerPropertiesElementCondition(QWidget *panel)
    : QtKvlTSATriggerPropertiesElement(panel)
{
    m_elementKind = ConditionElement;
    connectButtons();
    fillCategories();
    updateElement();
}

void QtKvlTSATriggerPropertiesElementCondition::connectSignals()
{
    connect(m_greatCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtKvlTSATriggerPropertiesElementCondition::onGreatComboIndexChanged);
    connect(m_subCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtKvlTSATriggerPropertiesElementCondition::onSubComboIndexChanged);
    connect(m_modeButton, &QAbstractButton::clicked, this,
            &QtKvlTSATriggerPropertiesElementCondition::onTypeButtonClicked);
}

// Refills the category list, which also resets its selection and puts the mode button in condition
// mode. The selection and the button are settled by the next updateElement(), for instance the one
// setCondition() runs.
void QtKvlTSATriggerPropertiesElementCondition::setEventMode(bool on)
{
    m_eventMode = on;
    fillCategories();
}

// Loads a condition into the row, or empties the row when given null. In the null case m_data
// keeps its old content, which is why the methods that draw values test m_condition first and not
// m_data.
void QtKvlTSATriggerPropertiesElementCondition::setCondition(CSATriggerCondition *condition,
                                                             const sTriggerConditionData &data)
{
    m_condition = condition;
    if (condition) {
        m_data = data;
        setRule(condition->trigger());
    } else {
        setRule(nullptr);
    }
    // The list is refilled before updateElement(), because selectKind() looks the category up
    // among the entries present.
    fillCategories();
    updateElement();
}

// Builds the category list from what the device supports. Each entry carries its category number
// as item data, and since optional entries shift the positions, code must look categories up by
// data and not by index. With no device the port, DMX, button, beat and variable entries are left
// out.
void QtKvlTSATriggerPropertiesElementCondition::fillCategories()
{
    const QSignalBlocker block(m_greatCombo);
    m_greatCombo->clear();
    const CSAControllerDevice *device = panelDevice();
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const bool ports = device && manager && manager->hasInputPorts(device);
    const bool variables = device && manager && manager->supportsVariables(device);
    const bool buttons = device && manager && manager->hasButtons(device);
    const bool beat = device && manager && manager->hasAudioBeatInput(device);

    m_greatCombo->addItem(word("Time"), TimeCategory);
    if (ports)
        m_greatCombo->addItem(word("Port"), PortCategory);
    // DMX In has no capability test of its own; it is offered when the device supports variables.
    if (variables)
        m_greatCombo->addItem(word("DMX In"), DmxInCategory);
    if (buttons)
        m_greatCombo->addItem(word("Button"), ButtonCategory);
    m_greatCombo->addItem(word("Scene"), SceneCategory);
    // Playing in a zone is a lasting state, so it is offered to conditions only; the audio beat
    // further down is a momentary event and is offered to events only.
    if (!m_eventMode)
        m_greatCombo->addItem(word("Playing in zone"), PlayingCategory);
    m_greatCombo->addItem(word("Zone Stopped"), ZoneStoppedCategory);
    m_greatCombo->addItem(word("Blackout"), BlackoutCategory);
    if (m_eventMode && beat)
        m_greatCombo->addItem(word("Audio beat"), AudioBeatCategory);
    m_greatCombo->addItem(word("Show"), ShowCategory);
    if (variables)
        m_greatCombo->addItem(word("Variable"), VariableCategory);

    const QSignalBlocker blockTag(m_modeButton);
    // Condition mode is just a starting value here; updateElement() sets the mode that fits
    // m_eventMode.
    m_modeButton->setMode(QTSAModeButton::ConditionMode);
}

// Lists the operations of a category. The number stored with each entry is an offset that
// kindForCategory() adds to the category's base, so it must not be renumbered alone. A category
// that adds nothing leaves the combo empty.
void QtKvlTSATriggerPropertiesElementCondition::fillSubKinds(int category)
{
    const QSignalBlocker block(m_subCombo);
    m_subCombo->clear();
    auto add = [this](const char *text, int data) { m_subCombo->addItem(word(text), data); };
    switch (category) {
    case PortCategory:
        if (m_eventMode) {
            // The odd offset comes from the kind numbering: port kinds start at 1, and 22 + 1
            // gives 23, which lies apart from the other port kinds 1 to 3.
            add("Changed", 22);
            add("Released", 0);
            add("Pressed", 1);
            add("Held", 2);
        }
        break;
    case DmxInCategory:
        add("Value", 0);
        if (m_eventMode)
            add("Changed", 1);
        break;
    case ButtonCategory:
        if (m_eventMode) {
            add("Released", 0);
            add("Pressed", 1);
            add("Held", 2);
        }
        break;
    case SceneCategory:
        if (m_eventMode) {
            add("Started", 0);
            add("Resumed", 1);
            add("Restarted", 2);
            add("Paused", 3);
            add("Stopped", 4);
            add("Ending", 5);
        } else {
            // Conditions get just the lasting states, with the same offsets as for events, hence
            // the gap: Paused is 3 in both lists and gives kind 7.
            add("Playing", 0);
            add("Paused", 3);
            add("Stopped", 4);
        }
        break;
    case ShowCategory:
        add("Loaded", 0);
        add("Unloaded", 1);
        break;
    case VariableCategory:
        add("Value", 0);
        if (m_eventMode)
            add("Changed", 1);
        break;
    default:
        break;
    }
}

// Adds the sub-kind offset to the base of its category: Scene with offset 4 (Stopped) gives 4 + 4
// = 8, Button with offset 2 (Held) gives 13 + 2 = 15. A negative argument means "take it from the
// combo". selectKind() is the inverse, so a base changed here must be changed there too.
int QtKvlTSATriggerPropertiesElementCondition::kindForCategory(int category, int subKind) const
{
    if (category < 0)
        category = m_greatCombo->currentData().isValid() ? m_greatCombo->currentData().toInt() : -1;
    // An empty sub combo counts as offset 0, the first kind of the category.
    if (subKind < 0)
        subKind = qMax(0, m_subCombo->currentData().isValid() ? m_subCombo->currentData().toInt() : 0);
    switch (category) {
    case TimeCategory:
        return CSATriggerCondition::Time;
    case PortCategory:
        return subKind + 1;
    case DmxInCategory:
        return subKind + 21;
    case ButtonCategory:
        return subKind + 13;
    case SceneCategory:
        return subKind + 4;
    case PlayingCategory:
        return CSATriggerCondition::ZonePlaying;
    case ZoneStoppedCategory:
        return CSATriggerCondition::ZoneStopped;
    case BlackoutCategory:
        return CSATriggerCondition::BlackoutOn;
    case AudioBeatCategory:
        return CSATriggerCondition::AudioBeat;
    case ShowCategory:
        return subKind + 19;
    case VariableCategory:
        return subKind + 16;
    default:
        return CSATriggerCondition::Time;
    }
}

// Splits a kind into category and offset, shows both in the combos and builds the value widgets.
// Kind 14, for example, gives the Button category and offset 1, Pressed. An offset of -1 means
// that the category has no sub-kind to show.
void QtKvlTSATriggerPropertiesElementCondition::selectKind(int kind)
{
    int category = -1;
    int sub = -1;
    // Port, button, variable and DMX sub-kinds are shown for events only. For a condition the
    // offset becomes -1, which hides the sub combo, whatever the kind was.
    auto eventSub = [this](int s) { return m_eventMode ? s : -1; };
    if (kind == 0) {
        category = TimeCategory;
    } else if ((kind >= 1 && kind <= 3) || kind == 23) {
        category = PortCategory;
        // Kind 23 gives 22, the offset fillSubKinds() stores for Changed; kinds 1 to 3 give 0 to
        // 2.
        sub = eventSub(kind - 1);
    } else if (kind >= 4 && kind <= 9) {
        category = SceneCategory;
        // Scene offsets skip eventSub(), because conditions also choose between scene states.
        sub = kind - 4;
    } else if (kind == 10) {
        category = PlayingCategory;
    } else if (kind == 11) {
        category = BlackoutCategory;
    } else if (kind == 12) {
        category = AudioBeatCategory;
    } else if (kind >= 13 && kind <= 15) {
        category = ButtonCategory;
        sub = eventSub(kind - 13);
    } else if (kind == 16 || kind == 17) {
        category = VariableCategory;
        sub = eventSub(kind - 16);
    } else if (kind == 18) {
        category = ZoneStoppedCategory;
    } else if (kind == 19 || kind == 20) {
        category = ShowCategory;
        sub = kind - 19;
    } else if (kind == 21 || kind == 22) {
        category = DmxInCategory;
        sub = eventSub(kind - 21);
    }

    {
        const QSignalBlocker block(m_greatCombo);
        const int position = category < 0 ? -1 : m_greatCombo->findData(category);
        if (position >= 0)
            m_greatCombo->setCurrentIndex(position);
    }
    // The sub combo must be refilled before the lookup below, since its entries depend on both the
    // category and the mode.
    fillSubKinds(category);
    if (sub >= 0 && m_condition) {
        const QSignalBlocker block(m_subCombo);
        const int position = m_subCombo->findData(sub);
        m_subCombo->setCurrentIndex(position >= 0 ? position : 0);
        m_subCombo->show();
    } else {
        m_subCombo->hide();
    }
    createValueWidgets();
}

// Creates the editors that the current kind needs and connects them, but puts no values in;
// updateValues() does that afterwards. Kinds without details, such as the blackout, the audio beat
// and the show kinds, end up with no editor.
void QtKvlTSATriggerPropertiesElementCondition::createValueWidgets()
{
    clearValueWidgets();
    if (!m_condition)
        return;
    const int kind = m_data.type;
    using Self = QtKvlTSATriggerPropertiesElementCondition;
    auto comboSignal = QOverload<int>::of(&QComboBox::currentIndexChanged);
    switch (kind) {
    case 0:
        addValueWidget(TimeWidget);
        connect(m_timeButton, &QClearableButton::clicked, this, &Self::onClockTriggerPressed);
        connect(m_timeButton, &QClearableButton::clickedClear, this, &Self::onClockTriggerClearPressed);
        break;
    case 1:
    case 2:
    case 3:
    case 23:
        addValueWidget(PortGridWidget);
        connect(m_portGrid, &QPortTriggerGrid::valueChanged, this, &Self::onPortValueChanged);
        connect(m_portGrid, &QPortTriggerGrid::maskChanged, this, &Self::onPortMaskChanged);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        // The order of the four combos is a contract with updateValues(): 0 chooses between scene
        // and variable, 1 is the variable, 2 the zone and 3 the scene.
        addValueWidget(ComboWidgets, 4);
        connect(m_valueCombos[0], comboSignal, this, &Self::onSceneIndexTypeIndexChanged);
        connect(m_valueCombos[1], comboSignal, this, &Self::onVariableIndexChanged);
        connect(m_valueCombos[2], comboSignal, this, &Self::onPageIndexChanged);
        connect(m_valueCombos[3], comboSignal, this, &Self::onSceneIndexChanged);
        break;
    case 10:
    case 18:
        addValueWidget(ComboWidgets, 1);
        connect(m_valueCombos[0], comboSignal, this, &Self::onPageIndexChanged);
        break;
    case 13:
    case 14:
    case 15:
        addValueWidget(ComboWidgets, 1);
        connect(m_valueCombos[0], comboSignal, this, &Self::onButtonIndexChanged);
        break;
    case 16:
        addValueWidget(ComboWidgets, 1);
        // Kind 16 compares a variable with a value and so needs the text field; kind 17 reacts to
        // a change and needs just the variable. DMX kinds 21 and 22 differ in the same way.
        addValueWidget(LineEditWidget);
        connect(m_valueCombos[0], comboSignal, this, &Self::onVariableIndexChanged);
        connect(m_lineEdit, &QLineEdit::editingFinished, this, &Self::onLineEditTextEditingFinished);
        break;
    case 17:
        addValueWidget(ComboWidgets, 1);
        connect(m_valueCombos[0], comboSignal, this, &Self::onVariableIndexChanged);
        break;
    case 21:
        addValueWidget(DmxInWidget);
        addValueWidget(LineEditWidget);
        connect(m_dmxInControl, &QDmxInTriggerControl::valueChanged, this, &Self::onDmxInValueChanged);
        connect(m_lineEdit, &QLineEdit::editingFinished, this, &Self::onLineEditTextEditingFinished);
        break;
    case 22:
        addValueWidget(DmxInWidget);
        connect(m_dmxInControl, &QDmxInTriggerControl::valueChanged, this, &Self::onDmxInValueChanged);
        break;
    default:
        break;
    }
}

// Redraws the whole row from m_data. The blockers last to the end of the method, and the ones
// nested in selectKind() restore the blocked state they found, so the combos stay silent
// throughout.
void QtKvlTSATriggerPropertiesElementCondition::updateElement()
{
    const QSignalBlocker blockGreat(m_greatCombo);
    const QSignalBlocker blockSub(m_subCombo);
    if (!m_condition) {
        // With index -1 the row shows no category. Choosing one in this state asks for a new
        // condition, see onGreatComboIndexChanged().
        m_greatCombo->setCurrentIndex(-1);
        m_priorityBox->hide();
        m_wizardButton->hide();
    }
    // An event row never shows plus and minus; a condition row follows the two visibility flags.
    m_plusButton->setVisible(!m_eventMode && m_plusVisible);
    m_minusButton->setVisible(!m_eventMode && m_minusVisible);
    {
        const QSignalBlocker blockTag(m_modeButton);
        m_modeButton->setMode(m_eventMode ? QTSAModeButton::EventMode : QTSAModeButton::ConditionMode);
        if (m_condition && !m_eventMode)
            m_modeButton->setChecked(!m_data.negated);
    }
    if (m_condition) {
        // selectKind() has to come first: it clears and rebuilds the value widgets that
        // updateValues() then fills.
        selectKind(m_data.type);
        updateValues();
    } else {
        clearValueWidgets();
        m_subCombo->hide();
    }
}

// Copies m_data into the value widgets. It can also write to m_data: a missing zone or scene is
// replaced by the first one available, so that the data agree with what the combos show. These
// defaults are set without emitting edited().
void QtKvlTSATriggerPropertiesElementCondition::updateValues()
{
    if (!m_condition)
        return;
    // Clearing and filling a combo changes its current index. Unblocked, that would run the
    // handlers, which would store the passing index in m_data and start another redraw.
    blockValueCombos(true);
    CSAControllerDevice *device = ruleDevice();
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const int kind = m_data.type;

    if (kind == 0 && m_timeButton) {
        m_timeButton->setFilled(!m_data.timeText.isEmpty());
        if (m_data.timeText.isEmpty()) {
            m_timeText->hide();
            m_timeSubtext->hide();
        } else {
            CTimeTrigger trigger;
            trigger.fromString(m_data.timeText);
            QString main;
            QString sub;
            if (manager)
                manager->timeTriggerText(trigger, main, sub, QDate());
            m_timeText->setText(main);
            m_timeText->setVisible(!main.isEmpty());
            m_timeSubtext->setText(sub);
            m_timeSubtext->setVisible(!sub.isEmpty());
        }
    } else if (m_portGrid) {
        const QSignalBlocker block(m_portGrid);
        m_portGrid->setValue(m_data.port.value());
        m_portGrid->setMask(m_data.port.mask());
    } else if (kind >= 4 && kind <= 9 && m_valueCombos.size() >= 4) {
        QKvlComboBox *reference = m_valueCombos[0];
        reference->clear();
        if (device && manager && manager->supportsVariables(device)) {
            reference->addItem(word("Scene"));
            reference->addItem(word("Variable scene index"));
            // sceneReference doubles as the combo position: 0 is a fixed scene, 1 a variable
            // holding the scene index.
            reference->setCurrentIndex(m_data.sceneReference);
            reference->show();
        } else {
            // Without variable support the choice is hidden, so the data go back to a fixed scene;
            // otherwise the branch below would show the variable combo.
            m_data.sceneReference = 0;
            reference->hide();
        }
        QKvlComboBox *variable = m_valueCombos[1];
        QKvlComboBox *zone = m_valueCombos[2];
        QKvlComboBox *scene = m_valueCombos[3];
        if (m_data.sceneReference == 1) {
            fillVariableCombo(variable, m_data.variableUuid);
            variable->show();
            zone->hide();
            scene->hide();
        } else {
            zone->clear();
            scene->clear();
            fillZones(zone, device);
            int zonePosition = device ? device->indexOfPage(m_data.zone) : -1;
            if (!m_data.zone && device) {
                zonePosition = 0;
                m_data.zone = device->pageAt(0);
            }
            // Scenes are listed only if the zone belongs to this device. A zone from elsewhere
            // leaves the scene list empty and m_data.zone untouched.
            const bool zoneKnown = device && m_data.zone && device->indexOfPage(m_data.zone) >= 0;
            int scenePosition = -1;
            if (zoneKnown) {
                const CSADevicePage *page = m_data.zone;
                // An entry without a scene still adds a line with an empty name. This keeps combo
                // positions equal to page positions, which onSceneIndexChanged() relies on when it
                // calls sceneAt(index).
                for (int i = 0; i < page->sceneCount(); ++i) {
                    const CSAConfigScene *entry = page->sceneAt(i);
                    scene->addItem(entry && entry->scene() ? entry->scene()->getName() : QString());
                }
                scenePosition = m_data.scene ? page->indexOfEntry(m_data.scene) : -1;
                if (!m_data.scene && page->sceneCount() > 0) {
                    scenePosition = 0;
                    m_data.scene = page->sceneAt(0);
                }
            }
            if (zonePosition >= 0)
                zone->setCurrentIndex(zonePosition);
            if (scenePosition >= 0)
                scene->setCurrentIndex(scenePosition);
            variable->hide();
            zone->show();
            scene->show();
        }
    } else if ((kind == 10 || kind == 18) && !m_valueCombos.isEmpty()) {
        QKvlComboBox *zone = m_valueCombos[0];
        zone->clear();
        fillZones(zone, device);
        int position = device ? device->indexOfPage(m_data.zone) : -1;
        if (!m_data.zone && device) {
            position = 0;
            m_data.zone = device->pageAt(0);
        }
        // A stored zone that the device does not have gives position -1, which clears the
        // selection.
        zone->setCurrentIndex(position);
    } else if (kind >= 13 && kind <= 15 && !m_valueCombos.isEmpty()) {
        QKvlComboBox *buttons = m_valueCombos[0];
        buttons->clear();
        // None takes position 0 and carries -1, so button i sits at position i + 1.
        buttons->addItem(word("None"), -1);
        const sStandAloneModelInfo *info = (device && manager) ? manager->modelInfo(device->deviceType()) : nullptr;
        if (info)
            for (int i = 0; i < info->buttonLabels.size(); ++i)
                buttons->addItem(info->buttonLabels.at(i), i);
        // Button index -1 selects None at 0 and index 2 selects position 3. An index beyond the
        // model's buttons is held to the last entry: with four labels, index 7 gives 8, bounded to
        // 4.
        buttons->setCurrentIndex(qBound(-1, m_data.buttonIndex + 1, buttons->count() - 1));
    } else if ((kind == 16 || kind == 17) && !m_valueCombos.isEmpty()) {
        fillVariableCombo(m_valueCombos[0], m_data.variableUuid);
        if (m_lineEdit) {
            const QSignalBlocker block(m_lineEdit);
            m_lineEdit->setText(m_data.valueText);
        }
    } else if ((kind == 21 || kind == 22) && m_dmxInControl) {
        {
            const QSignalBlocker block(m_dmxInControl);
            m_dmxInControl->setValue(m_data.dmxIn);
        }
        if (m_lineEdit) {
            const QSignalBlocker block(m_lineEdit);
            m_lineEdit->setText(m_data.valueText);
        }
    }
    blockValueCombos(false);
}

// Common end of an accepted edit. The redraw clears and rebuilds the value widgets, so a handler
// must read what it needs from them before calling this. Listeners of edited() find the row
// already up to date.
void QtKvlTSATriggerPropertiesElementCondition::changed()
{
    updateElement();
    emit edited();
}

// A choice made in an empty row has no condition to change, so it is passed on as a press of the
// plus button and m_data is left alone.
void QtKvlTSATriggerPropertiesElementCondition::onGreatComboIndexChanged(int)
{
    if (!m_condition) {
        emit plusButtonClicked();
        emit edited();
        return;
    }
    const int category = m_greatCombo->currentData().toInt();
    // A new category starts at its first kind, except Scene, which starts at offset 3, so kind 7
    // (Paused), an entry that both the event and the condition list contain.
    m_data.type = kindForCategory(category, category == SceneCategory ? 3 : 0);
    {
        const QSignalBlocker blockGreat(m_greatCombo);
        const QSignalBlocker blockSub(m_subCombo);
        selectKind(m_data.type);
    }
    changed();
}

// The stored offset is used and not the position: in a condition's scene list, Stopped is at
// position 2 but carries 4 and gives kind 8.
void QtKvlTSATriggerPropertiesElementCondition::onSubComboIndexChanged(int index)
{
    const QVariant data = m_subCombo->itemData(index);
    m_data.type = kindForCategory(m_greatCombo->currentData().toInt(), data.isValid() ? data.toInt() : 0);
    changed();
}

void QtKvlTSATriggerPropertiesElementCondition::onTypeButtonClicked(bool)
{
    {
        const QSignalBlocker block(m_modeButton);
        // A checked button stands for the plain condition, an unchecked one for its negation;
        // updateElement() applies the same inversion when drawing.
        m_data.negated = !m_modeButton->isChecked();
    }
    changed();
}

// Edits the clock time in a modal dialog that starts from the stored time, if there is one. The
// result is kept as text in m_data.timeText, which stays as it was when the dialog is cancelled.
void QtKvlTSATriggerPropertiesElementCondition::onClockTriggerPressed()
{
    if (m_timeButton)
        m_timeButton->blockSignals(true);
    auto *dialog = new QtKvlTimeTriggerDialog(nullptr, this);
    dialog->setMonthOptionsVisible(true);
    // The triggering event fires at a clock time; sunrise and sunset are
    // offered to conditions only.
    for (int option : {QtKvlTimeTriggerDialog::SunriseOption, QtKvlTimeTriggerDialog::SunsetOption})
        if (QAbstractButton *button = dialog->dayTimeButton(option))
            button->setVisible(!m_eventMode);
    CTimeTrigger trigger;
    if (!m_data.timeText.isEmpty()) {
        trigger.fromString(m_data.timeText);
        dialog->setTrigger(&trigger);
    }
    dialog->setUndoEnabled(false);
    dialog->setModal(true);
    dialog->setSizeGripEnabled(false);
    dialog->show();
    if (dialog->exec() == QDialog::Accepted) {
        // The choice is applied to the trigger read from the old text, and that trigger is then
        // written back as text.
        dialog->trigger().applyTo(trigger);
        m_data.timeText = trigger.toString();
    }
    dialog->deleteLater();
    if (m_timeButton)
        m_timeButton->blockSignals(false);
    changed();
}

// An empty text means that no time is set; the redraw then hides both time labels and shows the
// button as not filled.
void QtKvlTSATriggerPropertiesElementCondition::onClockTriggerClearPressed()
{
    if (m_timeButton)
        m_timeButton->blockSignals(true);
    m_data.timeText.clear();
    if (m_timeButton)
        m_timeButton->blockSignals(false);
    changed();
}

// Mask with one bit for each port of the device, limited to 16: four ports give 0x0F, eight give
// 0xFF, none gives 0. Without a device eight ports are assumed.
uint16_t QtKvlTSATriggerPropertiesElementCondition::portBits() const
{
    const CSAControllerDevice *device = ruleDevice();
    const int count = qBound(0, device ? device->portCount() : 8, 16);
    return count >= 16 ? 0xFFFF : uint16_t((1u << count) - 1);
}

void QtKvlTSATriggerPropertiesElementCondition::onPortValueChanged(uint16_t value)
{
    // Bits beyond the device's ports are dropped: with eight ports 0x1FF is stored as 0xFF. The
    // mask is passed back unchanged, because value and mask are set together.
    m_data.port.setValueAndMask(value & portBits(), m_data.port.mask());
    changed();
}

void QtKvlTSATriggerPropertiesElementCondition::onPortMaskChanged(uint16_t mask)
{
    m_data.port.setValueAndMask(m_data.port.value(), mask & portBits());
    changed();
}

void QtKvlTSATriggerPropertiesElementCondition::onSceneIndexTypeIndexChanged(int index)
{
    blockValueCombos(true);
    m_data.sceneReference = index;
    blockValueCombos(false);
    changed();
}

// Serves the scene kinds as well as the variable kinds 16 and 17, which share variableUuid. The
// variable therefore carries over when the kind changes.
void QtKvlTSATriggerPropertiesElementCondition::onVariableIndexChanged(int index)
{
    blockValueCombos(true);
    chooseVariable(index, m_data.variableUuid);
    blockValueCombos(false);
    changed();
}

// The combo position is used directly as the page index. The handler serves both the scene kinds
// and the two zone kinds, 10 and 18.
void QtKvlTSATriggerPropertiesElementCondition::onPageIndexChanged(int index)
{
    blockValueCombos(true);
    if (CSAControllerDevice *device = ruleDevice())
        m_data.zone = device->pageAt(index);
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementCondition::onSceneIndexChanged(int index)
{
    blockValueCombos(true);
    CSAControllerDevice *device = ruleDevice();
    // A scene is looked up within its zone, so a missing zone is first set to the device's first
    // page, the same default updateValues() uses.
    if (!m_data.zone && device)
        m_data.zone = device->pageAt(0);
    if (m_data.zone)
        m_data.scene = m_data.zone->sceneAt(index);
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementCondition::onButtonIndexChanged(int index)
{
    blockValueCombos(true);
    if (m_rule && !m_valueCombos.isEmpty()) {
        // The button number comes from the item data, since None shifts the positions: position 3
        // carries button 2. An entry without data counts as None, -1.
        const QVariant data = m_valueCombos[0]->itemData(index);
        m_data.buttonIndex = data.isValid() ? data.toInt() : -1;
    }
    blockValueCombos(false);
    changed();
}

void QtKvlTSATriggerPropertiesElementCondition::onLineEditTextEditingFinished()
{
    if (!m_lineEdit)
        return;
    const QString text = m_lineEdit->text();
    if (m_data.type == CSATriggerCondition::DmxInValue) {
        // A value the channel cannot be compared with is refused and told
        // under the field; the text stays there to be mended, the value
        // before stays the rule's.
        const QString refusal = sTriggerConditionData::dmxInValueRefusal(text);
        // Called for accepted text too, with an empty refusal, so that the message of an earlier
        // attempt does not remain.
        setRefusal(refusal);
        // Returning before changed() is what keeps the typed text: a redraw would fill the field
        // again from m_data.valueText.
        if (!refusal.isEmpty())
            return;
    }
    m_data.valueText = text;
    changed();
}

// Serves both DMX kinds. For kind 21 the value to compare with is stored separately, by the text
// field's handler.
void QtKvlTSATriggerPropertiesElementCondition::onDmxInValueChanged()
{
    if (m_dmxInControl)
        m_data.dmxIn = m_dmxInControl->value();
    changed();
}
