/*
 * Edits how a stand-alone page starts, or its lock, depending on the controller model. The
 * constructor builds all four rows, and updateProperties decides which of them show. A slot checks
 * that the page still exists, compares the editor with the current value, changes one field in a
 * copy of the settings, pushes a command with that copy and reloads the panel. Reloading runs with
 * the editors disconnected, since refilling a combo box emits index changes. The startup
 * simulation flag lives in the controller, the other settings in the page.
 */
#include "QWidgetPropertiesConfigPage.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CScene.h"
#include "EditConfigDeviceCommand.h"
#include "EditConfigDevicePageCommand.h"
#include "KvlUndoStack.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "StandAlonePanelKit.h"
#include "StandAlonePanelLookup.h"
#include "sStandAloneModelInfo.h"

#include <QDebug>
#include <QSignalBlocker>

QWidgetPropertiesConfigPage::QWidgetPropertiesConfigPage(CSADevicePage *page, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_page(page)
{
    // A page that is null or not in the show leaves the panel without rows. The editors are
    // created together, so a null m_startType tells the other methods that none exist.
    if (!page || !StandAlonePanelLookup::containsPage(page)) {
        qDebug() << "QWidgetPropertiesConfigPage initialized with NULL page !";
        m_page = nullptr;
        return;
    }
    m_startType = new QKvlComboBox(this);
    m_startTypeRow = addItem(StandAlonePanelKit::tr("Starting scene"), m_startType);
    m_startTypeRow->setInfo(StandAlonePanelKit::tr("Device behavior on startup") + QStringLiteral(".\n")
                            + StandAlonePanelKit::tr("Defines a preferred startup state for the zone") + QStringLiteral(".\n")
                            + StandAlonePanelKit::manualHint());
    m_startScene = new QKvlComboBox(this);
    m_startSceneRow = addItem(StandAlonePanelKit::tr("Scene"), m_startScene);
    m_simulate = StandAlonePanelKit::checkButton(this);
    m_simulateRow = addItem(StandAlonePanelKit::tr("Process triggers on startup"), m_simulate);
    m_simulateRow->setInfo(
        StandAlonePanelKit::tr("When the device powers on into standalone mode, the device simulates time triggers at each minute "
               "between the last time we were in Standalone mode ( 24h max) and current time")
        + QStringLiteral(".\n") + StandAlonePanelKit::manualHint());
    m_lock = StandAlonePanelKit::checkButton(this);
    m_lockRow = addItem(StandAlonePanelKit::tr("Locked"), m_lock);
    connectEditors();
    updateProperties();
}

void QWidgetPropertiesConfigPage::connectEditors()
{
    if (!m_startType)
        return;
    connect(m_startType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesConfigPage::onStartSceneTypeChanged);
    // Both combo signals also fire when code clears, fills or selects, not just on a user's
    // choice.
    connect(m_startScene, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesConfigPage::onStartSceneChanged);
    connect(m_simulate, &QImageButton::clicked, this, &QWidgetPropertiesConfigPage::onSimulateTimeTriggerEdited);
    connect(m_lock, &QImageButton::clicked, this, &QWidgetPropertiesConfigPage::onLockEdited);
}

// Names each connection singly, so it must mirror connectEditors. A pair missing here would be
// connected once more at every updateProperties.
void QWidgetPropertiesConfigPage::disconnectEditors()
{
    if (!m_startType)
        return;
    disconnect(m_startType, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &QWidgetPropertiesConfigPage::onStartSceneTypeChanged);
    disconnect(m_startScene, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &QWidgetPropertiesConfigPage::onStartSceneChanged);
    disconnect(m_simulate, &QImageButton::clicked, this, &QWidgetPropertiesConfigPage::onSimulateTimeTriggerEdited);
    disconnect(m_lock, &QImageButton::clicked, this, &QWidgetPropertiesConfigPage::onLockEdited);
}

bool QWidgetPropertiesConfigPage::checkPage()
{
    // An undo took the page (or its controller) out: the panel empties.
    if (m_page && !StandAlonePanelLookup::containsPage(m_page))
        m_page = nullptr;
    // The pointer is not set again, so a page that a redo brings back needs a new panel.
    return m_page != nullptr;
}

// Looked up on each call instead of cached, because an undo can take the controller out. Callers
// allow for null.
CSAControllerDevice *QWidgetPropertiesConfigPage::controller() const
{
    return StandAlonePanelLookup::controllerOfPage(m_page);
}

// A missing manager, controller or model entry counts as not native, which selects the layout with
// the lock row.
bool QWidgetPropertiesConfigPage::isNativeKind() const
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAControllerDevice *device = controller();
    const sStandAloneModelInfo *model = manager && device ? manager->modelInfo(device->deviceType()) : nullptr;
    return model && model->engineKind == 2;
}

// Gives the commands the main window as their view, but only while it has a device view; otherwise
// null.
QObject *QWidgetPropertiesConfigPage::commandView() const
{
    QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
    return window && window->deviceView() ? window : nullptr;
}

void QWidgetPropertiesConfigPage::updateProperties()
{
    // Without rows or a page there is nothing to load, so only a repaint is requested.
    if (!m_startType || !checkPage()) {
        update();
        return;
    }
    disconnectEditors();
    CSAControllerDevice *device = controller();
    if (isNativeKind()) {
        const int type = m_page->startScene();
        m_startTypeRow->show();
        m_startType->clear();
        // The order of these items is the stored value: 0 for the last played scene, 1 for
        // blackout, 2 for a set scene. The change slot writes the combo index straight into the
        // settings, so reordering them would alter its meaning.
        m_startType->addItem(StandAlonePanelKit::tr("Last played scene"));
        m_startType->addItem(StandAlonePanelKit::tr("Blackout"));
        m_startType->addItem(StandAlonePanelKit::tr("Set scene"));
        // Keeps the index within the list: -1 selects item 0, and 5 selects item 2.
        m_startType->setCurrentIndex(type < m_startType->count() ? qMax(type, 0) : 2);
        if (type == 2) {
            m_startSceneRow->show();
            m_startScene->clear();
            for (int s = 0; s < m_page->sceneCount(); ++s) {
                CSAConfigScene *entry = m_page->sceneAt(s);
                // An entry without a scene still gets an empty line. Skipping it would shift the
                // later lines, and onStartSceneChanged uses the combo index as the page's scene
                // index.
                m_startScene->addItem(entry && entry->scene() ? entry->scene()->getName() : QString());
            }
            // A start entry that is not found falls back to the first line; a page without scenes
            // leaves the combo empty.
            if (m_page->sceneCount() > 0)
                m_startScene->setCurrentIndex(qMax(m_page->indexOfEntry(m_page->startEntry()), 0));
        } else {
            m_startSceneRow->hide();
        }
        // Replaying triggers is offered only together with "Last played scene"; the flag is loaded
        // even while the row is hidden.
        m_simulateRow->setVisible(type == 0);
        m_simulate->setChecked(device && device->simulateTimeTrigger());
        m_lockRow->hide();
    } else {
        m_startTypeRow->hide();
        m_startSceneRow->hide();
        m_simulateRow->hide();
        // Outside the native kind at most this row shows, and only for models with one zone per
        // page.
        m_lockRow->setVisible(device && sStandAloneModelInfo::hasZonePerPage(device->deviceType()));
        m_lock->setChecked(m_page->isLocked());
    }
    connectEditors();
    update();
}

// The command takes a full set of settings, so callers start from getSettings and change one part;
// a field left unfilled would overwrite the page's value.
void QWidgetPropertiesConfigPage::pushPage(const CSADevicePageSettings &settings, bool blockSignals,
                                          const QList<QObject *> &views)
{
    StandAlonePanelKit::push(new EditConfigDevicePageCommand(m_page, settings, nullptr, commandView()), views, blockSignals);
}

void QWidgetPropertiesConfigPage::onStartSceneTypeChanged(int index)
{
    if (!checkPage())
        return;
    // A combo box reports -1 when nothing is selected, which is not a start type.
    if (index >= 0 && index != m_page->startScene()) {
        CSADevicePageSettings settings;
        m_page->getSettings(settings);
        settings.startScene = index;
        // Choosing "Set scene" starts from the page's first scene, or from none if the page is
        // empty. The other two types leave the stored entry as it was.
        if (index == 2)
            settings.startEntry = m_page->sceneCount() > 0 ? m_page->sceneAt(0) : nullptr;
        pushPage(settings, false, {m_dock});
    }
    updateProperties();
}

void QWidgetPropertiesConfigPage::onStartSceneChanged(int index)
{
    if (!checkPage())
        return;
    CSAConfigScene *entry = m_page->sceneAt(index);
    // Reselecting the current start scene, or an index with no entry, pushes nothing.
    if (entry && entry != m_page->startEntry()) {
        CSADevicePageSettings settings;
        m_page->getSettings(settings);
        settings.startEntry = entry;
        pushPage(settings, true, {m_dock});
    }
    updateProperties();
}

void QWidgetPropertiesConfigPage::onSimulateTimeTriggerEdited()
{
    if (!checkPage())
        return;
    const QSignalBlocker blocker(m_simulate);
    const bool on = m_simulate->isChecked();
    CSAControllerDevice *device = controller();
    // With no controller to store the flag, reloading puts the check mark back.
    if (!device) {
        updateProperties();
        return;
    }
    // Only switching on asks for confirmation; switching off goes straight through.
    if (on && !device->simulateTimeTrigger()) {
        QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
        const QString text
            = StandAlonePanelKit::tr("You are activating the processing of passed time triggers on device startup.")
              + QStringLiteral("\n")
              + StandAlonePanelKit::tr("This allows your device to simulate time triggers as if they had happened before the device "
                       "started.")
              + QStringLiteral("\n\n")
              + StandAlonePanelKit::tr("Warning: this might not work properly if you have set a starting scene for this page.");
        // Anything but answer 0 counts as a refusal, and so does having no window to ask with. The
        // button has already toggled, so the reload resets it.
        if (!window || window->confirm(StandAlonePanelKit::tr("Device settings"), text) != 0) {
            updateProperties();
            return;
        }
    }
    // The confirmation may have run events: look again.
    if (!checkPage() || !(device = controller()))
        return;
    // Compared afresh, because the flag could have changed while the dialog was open.
    if (on != device->simulateTimeTrigger()) {
        CSAControllerDeviceSettings settings;
        device->getSettings(settings);
        settings.simulateTimeTrigger = on;
        StandAlonePanelKit::push(new EditConfigDeviceCommand(device, settings, nullptr, commandView()), {m_dock}, true);
    }
    updateProperties();
}

void QWidgetPropertiesConfigPage::onLockEdited()
{
    if (!checkPage())
        return;
    const bool on = m_lock->isChecked();
    if (on != m_page->isLocked()) {
        CSADevicePageSettings settings;
        m_page->getSettings(settings);
        settings.locked = on;
        QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
        // Unlike the other edits, this one gives the command no view of its own. The views go to
        // push instead: the panel's dock plus the stand-alone scene and page views, which are null
        // when there is no window.
        auto *command = new EditConfigDevicePageCommand(m_page, settings, nullptr, nullptr);
        StandAlonePanelKit::push(command,
                                 {m_dock, window ? window->standAloneSceneView() : nullptr,
                                  window ? window->standAlonePageView() : nullptr},
                                 true);
    }
    updateProperties();
}
