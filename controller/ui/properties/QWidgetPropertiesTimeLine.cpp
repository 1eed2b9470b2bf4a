/*
 * Shows one timeline's parameters in a list of rows and turns edits of those rows into undo
 * commands. The constructor creates the editors, and updateProperties() then copies the stored
 * parameters into them while their signals are disconnected. An edit slot first confirms that the
 * timeline still exists, reads its parameters, changes that copy and pushes a command carrying it.
 * The device, inputs, plan and blending editors exist only when the scene accepts rack type 6, so
 * m_device and m_blending are tested before use. Switching to input mode is the widest edit, as it
 * can bundle several commands in one macro.
 */
#include "QWidgetPropertiesTimeLine.h"

#include "AddTimeLineCommand.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSceneArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EditTimeLineCommand.h"
#include "KvlUndoStack.h"
#include "OutputRouting.h"
#include "QInputsList.h"
#include "QKvlUuidManager.h"
#include "PropertiesShowLookup.h"
#include "QKvlComboBox.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManager.h"
#include "RemoveBlockCommand.h"
#include "TrovaPro2DmxRecording.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QString timeLinePanelTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

} // namespace

// The position of a text is the blending value itself: it is compared with and stored in
// params.blending, and the stored value selects the row. With this order 2 shows "Darken" and 21
// shows "Dimmer". Append new texts at the end, since an insertion in the middle would relabel
// timelines that already hold a higher value.
QStringList QWidgetPropertiesTimeLine::blendingNames()
{
    return {QStringLiteral("Normal"),        QStringLiteral("Dissolve"),      QStringLiteral("Darken"),
            QStringLiteral("Multiply"),      QStringLiteral("Darker Color"),  QStringLiteral("Lighten"),
            QStringLiteral("Screen"),        QStringLiteral("Lighter Color"), QStringLiteral("Soft Light"),
            QStringLiteral("Hard light"),    QStringLiteral("Vivid Light"),   QStringLiteral("Linear Light"),
            QStringLiteral("Pin Light"),     QStringLiteral("Hard Mix"),      QStringLiteral("Difference"),
            QStringLiteral("Subtract"),      QStringLiteral("Divide"),        QStringLiteral("Hue"),
            QStringLiteral("Saturation"),    QStringLiteral("Color"),         QStringLiteral("Luminosity"),
            QStringLiteral("Dimmer")};
}

QWidgetPropertiesTimeLine::QWidgetPropertiesTimeLine(CTimeLineArchi *timeLine, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_timeLine(timeLine)
{
    CSceneArchi *scene = PropertiesShowLookup::sceneOfTimeLine(timeLine);
    // Returning here leaves m_name null, which connectEditors(), disconnectEditors() and
    // updateProperties() take as the sign that no rows were built. With m_timeLine null, isEmpty()
    // reports true as well.
    if (!timeLine || !scene) {
        qDebug() << "QWidgetPropertiesTimeLine initialized with NULL timeLine !";
        m_timeLine = nullptr;
        return;
    }
    m_name = new QLineEdit(timeLine->getName(), this);
    addItem(timeLinePanelTr("Name"), m_name);
    m_mode = new QKvlComboBox(this);
    // The order is fixed: row 0 is output and row 1 is input, both in updateProperties() and in
    // the index test of onIOModeChanged().
    m_mode->addItems({timeLinePanelTr("Output"), timeLinePanelTr("Input")});
    m_modeRow = addItem(timeLinePanelTr("I/O Mode"), m_mode);
    m_modeRow->setInfo(timeLinePanelTr("Timeline's role in the scene") + QStringLiteral(".\n")
                       + timeLinePanelTr("In Output mode, timeline will output whatever effect or media it contains")
                       + QStringLiteral(". ") + timeLinePanelTr("In Input mode, timeline will be used to record raw DMX data")
                       + QStringLiteral(".\n")
                       + timeLinePanelTr("For more information, please refer to the user manual, available from the Help menu")
                       + QStringLiteral("."));
    // Without this rack type the panel has just the name and the mode, and the pointers of the
    // other rows stay null.
    if (scene->acceptsRackType(6)) {
        m_device = new QKvlComboBox(this);
        m_deviceRow = addItem(timeLinePanelTr("Recording Device"), m_device);
        m_inputs = new QInputsList(this);
        m_inputs->setUpdateTarget(dock);
        m_inputsRow = addUnlabelledItem(m_inputs);
        m_plan = new QLabel(this);
        m_plan->setObjectName(QStringLiteral("RecordingPlan"));
        m_plan->setWordWrap(true);
        m_plan->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_planRow = addUnlabelledItem(m_plan, 1);
        // As tall as its wrapped lines at the panel's width.
        m_planRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_blending = new QKvlComboBox(this);
        const QStringList names = blendingNames();
        for (int i = 0; i < names.size(); ++i)
            m_blending->addItem(QtKvlWord::tr(names.at(i)), i);
        m_blendingRow = addItem(timeLinePanelTr("Blending Type"), m_blending);
        m_blendingRow->setInfo(
            timeLinePanelTr("Mix colors from a top layer with the colors in a background layer following mathematical equations")
            + QStringLiteral("."));
    }
    // updateProperties() disconnects before it fills and reconnects at its end, so the connections
    // made here are replaced, not doubled.
    connectEditors();
    updateProperties();
}

// Another call adds a second set of connections, and each edit would then run its slot twice. Call
// it only on editors that are currently disconnected.
void QWidgetPropertiesTimeLine::connectEditors()
{
    if (!m_name)
        return;
    connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesTimeLine::onNameEdited);
    if (m_blending)
        connect(m_blending, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
                &QWidgetPropertiesTimeLine::onBlendingEdited);
    connect(m_mode, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
            &QWidgetPropertiesTimeLine::onIOModeChanged);
    if (m_device)
        connect(m_device, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
                &QWidgetPropertiesTimeLine::onDeviceIndexChanged);
}

void QWidgetPropertiesTimeLine::disconnectEditors()
{
    if (!m_name)
        return;
    // The entries for blending and device may be null, hence the test in the loop. Only
    // connections from an editor to this panel are cut; those to other receivers stay.
    for (QObject *editor : {static_cast<QObject *>(m_name), static_cast<QObject *>(m_blending),
                            static_cast<QObject *>(m_mode), static_cast<QObject *>(m_device)}) {
        if (editor)
            disconnect(editor, nullptr, this, nullptr);
    }
}

// The pointer may refer to a timeline that has since left the show. It is looked up before it is
// used, and once it is not found the panel drops it for good and counts as empty. Call this before
// touching m_timeLine.
bool QWidgetPropertiesTimeLine::checkTimeLine()
{
    if (m_timeLine && !PropertiesShowLookup::containsTimeLine(m_timeLine))
        m_timeLine = nullptr;
    return m_timeLine != nullptr;
}

void QWidgetPropertiesTimeLine::updateProperties()
{
    if (!m_name || !checkTimeLine())
        return;
    // Setting a combo box's index emits currentIndexChanged, which would start an edit slot in the
    // middle of the refresh and could push a command for a value the user never changed.
    disconnectEditors();
    m_name->setText(m_timeLine->getName());
    m_name->setEnabled(!m_timeLine->isLocked());
    CTimeLineArchi::Params params;
    m_timeLine->readParams(params);
    const bool input = params.generic.inputMode;
    m_mode->setCurrentIndex(input ? 1 : 0);
    if (m_device) {
        // The two modes use opposite rows: an input timeline shows device, inputs and plan, an
        // output timeline shows blending.
        if (input) {
            m_blendingRow->hide();
            m_device->clear();
            // The first row carries an empty identifier and stands for no device. It stays
            // selected when the stored device is not among the controllers listed below.
            m_device->addItem(QStringLiteral("-"), QString());
            m_device->setCurrentIndex(0);
            CSADevice *recorded = nullptr;
            QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
            const CSAConfig *config = manager ? manager->currentConfig() : nullptr;
            // A null configuration ends the loop at once, so the list then holds just the "-" row.
            for (int d = 0; config && d < config->deviceCount(); ++d) {
                auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d));
                if (!controller || controller->role() != CSADeviceInterface::ControllerRole)
                    continue;
                m_device->addItem(controller->displayName() + QStringLiteral(" [")
                                      + timeLinePanelTr(controller->isActive() ? "active" : "inactive")
                                      + QLatin1Char(']'),
                                  controller->getUuid());
                // The matching controller was appended a moment ago, so its row is the last one.
                // With "-" and one other controller before it, count() is 3 and row 2 is selected.
                if (controller->getUuid() == params.generic.device) {
                    m_device->setCurrentIndex(m_device->count() - 1);
                    recorded = controller;
                }
            }
            // The inputs list gets a timeline only together with a device, so both arguments are
            // null when no listed controller matches.
            m_inputs->setTimeline(recorded, recorded ? m_timeLine : nullptr);
            m_deviceRow->show();
            m_inputsRow->show();
            m_plan->setText(TrovaPro2DmxRecording::plan(m_timeLine));
            m_planRow->setVisible(!m_plan->text().isEmpty());
        } else {
            m_deviceRow->hide();
            m_inputsRow->hide();
            m_planRow->hide();
            m_blendingRow->show();
            m_blending->setCurrentIndex(params.blending);
            m_blending->setEnabled(!m_timeLine->isLocked());
        }
    }
    connectEditors();
}

void QWidgetPropertiesTimeLine::onNameEdited()
{
    if (!checkTimeLine())
        return;
    // Losing focus makes a QLineEdit emit editingFinished again. The blocker keeps clearFocus()
    // below from re-entering this slot.
    QSignalBlocker blocker(m_name);
    const QString name = simplifiedName(m_name->text());
    // An empty or unchanged name pushes nothing, and the final updateProperties() puts the stored
    // name back into the field.
    if (!name.isEmpty() && name != m_timeLine->getName()) {
        CTimeLineArchi::Params params;
        m_timeLine->readParams(params);
        params.generic.name = name;
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        auto *command = new EditTimeLineCommand(m_timeLine, params, nullptr, window ? window->timeLineWidget() : nullptr);
        connectUpdateView(command, m_dock);
        pushUndoCommand(command);
    }
    if (m_name->hasFocus())
        m_name->clearFocus();
    updateProperties();
}

void QWidgetPropertiesTimeLine::onBlendingEdited(int index)
{
    if (!checkTimeLine())
        return;
    QSignalBlocker blocker(m_blending);
    CTimeLineArchi::Params params;
    m_timeLine->readParams(params);
    // An index of -1, meaning no current row, is not a blending value and must not reach the
    // parameters.
    if (index >= 0 && index != params.blending) {
        params.blending = index;
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        auto *command = new EditTimeLineCommand(m_timeLine, params, nullptr, window ? window->timeLineWidget() : nullptr);
        connectUpdateView(command, m_dock);
        pushUndoCommand(command);
    }
    updateProperties();
}

void QWidgetPropertiesTimeLine::onDeviceIndexChanged(int index)
{
    if (!checkTimeLine() || !m_device)
        return;
    CTimeLineArchi::Params params;
    m_timeLine->readParams(params);
    // The row "-" yields an empty text, which is stored as the device and so removes the earlier
    // choice.
    const QString device = m_device->itemData(index).toString();
    if (device == params.generic.device)
        return;
    // The mapping goes with the device, so both change in one command and one undo restores the
    // pair. The cast yields null when the object found is not a controller.
    params.generic.device = device;
    params.generic.config = OutputRouting::initialMapping(
        dynamic_cast<CSAControllerDevice *>(QKvlUuidManager::findObject(device)));
    pushUndoCommand(new EditTimeLineCommand(m_timeLine, params, nullptr, m_dock));
}

void QWidgetPropertiesTimeLine::onIOModeChanged(int index)
{
    if (!checkTimeLine())
        return;
    CTimeLineArchi::Params params;
    m_timeLine->readParams(params);
    const bool input = index == 1;
    // Setting the mode the timeline already has adds no undo step.
    if (input == params.generic.inputMode)
        return;
    params.generic.inputMode = input;
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    QWidget *editor = window ? window->timeLineWidget() : nullptr;
    bool macro = false;
    if (input) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        const CSAConfig *config = manager ? manager->currentConfig() : nullptr;
        // Only a timeline without a device gets the configuration's first one. A device chosen
        // earlier is kept, also across a switch to output and back.
        if (params.generic.device.isEmpty() && config && config->deviceCount() > 0) {
            CSADeviceInterface *first = config->deviceAt(0);
            params.generic.device = first->getUuid();
            params.generic.config = OutputRouting::initialMapping(dynamic_cast<CSAControllerDevice *>(first));
        }
        if (m_timeLine->acceptsRackType(10)) {
            beginUndoMacro(timeLinePanelTr("Edit timeline"));
            macro = true;
        } else {
            const QString text = timeLinePanelTr("This timeline contains blocks of incompatible type with the recording feature")
                                 + QStringLiteral(".\n")
                                 + timeLinePanelTr("Do you wish to clear the timeline and proceed with the editing?");
            // The question is asked before the macro begins, so a refusal leaves no open macro.
            // The combo box already shows "Input" by then, and updateProperties() sets it back to
            // the stored mode.
            if (!timeLineManager()->question(timeLinePanelTr("Block editing"), text, QDialogButtonBox::Yes)) {
                updateProperties();
                return;
            }
            beginUndoMacro(timeLinePanelTr("Edit timeline"));
            macro = true;
            QList<CTimeLineBlockArchi *> blocks;
            for (CTimeLineBlock *block : m_timeLine->blocks()) {
                if (auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block))
                    blocks.append(archi);
            }
            auto *remove = new RemoveBlockCommand(blocks, nullptr, editor);
            connectUpdateView(remove, m_dock);
            // The command is muted during its push so that the dock is not refreshed while the
            // macro is half done. The views are updated once at the end of the slot instead.
            remove->blockSignals(true);
            pushUndoCommand(remove);
            remove->blockSignals(false);
        }
        CSceneArchi *scene = PropertiesShowLookup::sceneOfTimeLine(m_timeLine);
        CSceneRackWithTimelineArchi *rack = scene ? scene->timeLineRack() : nullptr;
        // Only the last timeline of the rack gets a follower. With three timelines, index 2
        // satisfies 2 >= 2 and one is added, while index 1 adds none.
        if (rack && rack->indexOfTimeLine(m_timeLine) >= rack->getNumberOfTimeLines() - 1) {
            // An output timeline follows the new input timeline.
            auto *added = new CTimeLineArchi(scene, QStringLiteral("Timeline"));
            auto *add = new AddTimeLineCommand({added}, rack, -1, nullptr, editor);
            add->blockSignals(true);
            pushUndoCommand(add);
            add->blockSignals(false);
        }
    }
    // The parameter change comes last, after incompatible blocks are gone, and undo therefore
    // takes it back first.
    auto *command = new EditTimeLineCommand(m_timeLine, params, nullptr, editor);
    connectUpdateView(command, m_dock);
    command->blockSignals(true);
    pushUndoCommand(command);
    command->blockSignals(false);
    // Switching to output pushes this single command without a macro, so the end must be
    // conditional.
    if (macro)
        endUndoMacro();
    if (auto *timeLines = qobject_cast<QtTimeLineArchiWidget *>(editor))
        timeLines->OnUpdateView();
    m_dock->OnUpdateView();
}
