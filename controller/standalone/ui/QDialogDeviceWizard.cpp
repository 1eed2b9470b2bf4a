/*
 * Lists the project's stand-alone devices together with detected hardware on two tabs, and lets
 * the user connect, disconnect, import, match, attach or remove them. updateDeviceItems() is the
 * centre: it has rebuildDeviceList() fill m_shown with project devices and with temporary devices
 * made for unmatched hardware, then binds them to the item widgets. The items answer with signals
 * to the onRequest slots, which take a WizardOperation, change the project and refresh the list.
 * m_owned holds the temporary devices, which the wizard must delete unless an import or an attach
 * takes them over.
 */
#include "QDialogDeviceWizard.h"

#include "AddConfigDeviceCommand.h"
#include "AddSubDeviceCommand.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "DeviceWizardHardware.h"
#include "EditConfigDeviceCommand.h"
#include "HardwareOutputHost.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "OutputConfigDevice.h"
#include "QButtonCheckBox.h"
#include "QDialogAddVPNDevice.h"
#include "QDialogMessage.h"
#include "DeviceDialogRows.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QKvlUndoCommand.h"
#include "QThreadDeviceFirmwareUpdate.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetDeviceWizardItem.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "RemoveConfigDeviceCommand.h"
#include "RemoveSubDeviceCommand.h"
#include "WidgetKit.h"

#include "Frlk_ArtNetInterface.h"
#include "Frlk_ConfigurableSacnInterface.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_Ferrolink.h"
#include "Frlk_IdentityInterface.h"
#include "sStandAloneModelInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>

namespace {

// Guards the instance pointer, not the device lists. The constructor holds it for its whole body
// and the mutex is not recursive, so nothing called from there may call instance().
QMutex &wizardMutex()
{
    static QMutex mutex;
    return mutex;
}

QDialogDeviceWizard *&wizardInstance()
{
    static QDialogDeviceWizard *wizard = nullptr;
    return wizard;
}

// Gives "address/netmask", the form in which devices keep their address, or an empty string for a
// null interface.
QString addressOf(Frlk_EthernetInterface *e)
{
    return e ? QStringLiteral("%1/%2").arg(QString::fromStdString(e->getIpAddress().toString()),
                                           QString::fromStdString(e->getNetmask().toString()))
             : QString();
}

// Pushes an edit of the wizard with the main window's views that show
// devices told of its every run (the device tree, the outputs list of the
// trigger tab, the page and scene views, the properties panel, the
// simulator): each follows an attach, a detach, a removal and their undo at
// once, and none keeps showing a device the edit took out of the project.
void pushWizardCommand(QKvlUndoCommand *command)
{
    // Connected before the push, so that the views also hear the first run of the command.
    if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow()))
        window->connectDeviceViews(command);
    pushUndoCommand(command);
}

// The controller models that can lead network nodes; updateDeviceItems() offers only these as
// targets on the Nodes tab.
bool acceptsNodes(const CSADevice *d)
{
    const int t = d->deviceType();
    return t == sStandAloneModelInfo::TouchCore || t == sStandAloneModelInfo::TouchCore8
           || t == sStandAloneModelInfo::TouchCoreRack || t == sStandAloneModelInfo::TouchCoreMini;
}

// One change of the configuration made by the wizard (connect, import,
// attach, remove): refused, with a message, while the output manager runs
// another device operation (a show written, tested or read); holds the
// manager's busy guard meanwhile. The output goes on either way.
class WizardOperation
{
public:
    // Operations do not nest: a second one made while the first lives finds the manager busy and
    // is refused. That is why the slots create one, while connectDevice(), disconnectDevice() and
    // importHardware() do not.
    WizardOperation()
    {
        HardwareOutputManager *m = HardwareOutputManager::instance();
        if (m && m->isBusy()) {
            QDialogMessage::information(QtKvlWord::tr(QStringLiteral("Device import")),
                                        QtKvlWord::tr(QStringLiteral("The devices cannot be imported now"))
                                            + QStringLiteral(".\n")
                                            + QtKvlWord::tr(QStringLiteral("Another device operation is running; try "
                                                                           "again when it has ended"))
                                            + QLatin1Char('.'));
            // The member stays null here, so the destructor does not release the busy flag that
            // another operation holds. allowed() tells this case from a missing manager, which
            // refuses nothing.
            return;
        }
        manager = m;
        if (manager)
            manager->setBusy(true);
    }
    ~WizardOperation()
    {
        if (manager)
            manager->setBusy(false);
    }
    WizardOperation(const WizardOperation &) = delete;
    WizardOperation &operator=(const WizardOperation &) = delete;
    // False when refused.
    bool allowed() const { return manager != nullptr || !HardwareOutputManager::instance(); }

private:
    HardwareOutputManager *manager = nullptr;
};

} // namespace

// Builds the widgets, connects them and fills the list. The list comes last because
// updateDeviceItems() uses the buttons, the tab bar, the item layout and the progress page.
QDialogDeviceWizard::QDialogDeviceWizard(QWidget *parent) : QDialogBorderless(parent, QDialogButtonBox::Close)
{
    // The output goes on while the wizard is open; only its changes of the
    // configuration wait for another device operation (WizardOperation).
    QMutexLocker lock(&wizardMutex());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setModal(true);
    setObjectName(QStringLiteral("QFeatureWidget"));
    m_timer = new QTimer(this);
    m_timer->setInterval(40);

    auto *content = new QWidget(this);
    auto *main = new QVBoxLayout(content);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    auto *toolBar = new QWidget(content);
    toolBar->setObjectName(QStringLiteral("StandardToolBar_NoTop"));
    auto *toolLayout = new QHBoxLayout(toolBar);
    toolLayout->setContentsMargins(deviceDialogScaled(10), 0, deviceDialogScaled(10), 0);
    toolLayout->setSpacing(deviceDialogScaled(5));
    toolLayout->setAlignment(Qt::AlignVCenter);
    auto button = [toolBar](const char *text) {
        auto *b = new QPushButton(QtKvlWord::tr(QString::fromLatin1(text)), toolBar);
        b->setObjectName(QStringLiteral("StandardButton"));
        return b;
    };
    m_refresh = button("Refresh");
    m_update = button("Update Firmware");
    m_connectAll = button("Connect all");
    m_disconnectAll = button("Disconnect all");
    m_addManual = button("Add device manually");
    toolLayout->addWidget(m_refresh);
    toolLayout->addWidget(m_update);
    toolLayout->addWidget(m_connectAll);
    toolLayout->addWidget(m_disconnectAll);
    toolLayout->addStretch();
    toolLayout->addWidget(m_addManual);
    main->addWidget(toolBar);

    m_tabBar = new QTabBar(content);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->addTab(QtKvlWord::tr(QStringLiteral("Controllers")));
    m_tabBar->addTab(QtKvlWord::tr(QStringLiteral("Nodes")));
    main->addWidget(m_tabBar);

    m_scroll = new QScrollArea(content);
    m_scroll->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setMinimumHeight(deviceDialogScaled(100));
    auto *column = new QWidget(m_scroll);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_itemLayout = new QVBoxLayout(column);
    m_itemLayout->setContentsMargins(deviceDialogScaled(8), deviceDialogScaled(8), deviceDialogScaled(8), deviceDialogScaled(8));
    m_itemLayout->setSpacing(deviceDialogScaled(8));
    m_itemLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_scroll->setWidget(column);
    main->addWidget(m_scroll, 1);

    m_progress = new QWidget(content);
    auto *progressLayout = new QVBoxLayout(m_progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(0);
    m_progressLabel = new QLabel(m_progress);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressBar = new QProgressBar(m_progress);
    m_progressBar->setFixedHeight(deviceDialogScaled(30));
    m_progressBar->setFixedWidth(deviceDialogScaled(280));
    // An empty range makes Qt show a moving busy bar, as no percentage is known.
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    progressLayout->addStretch();
    progressLayout->addWidget(m_progressLabel, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    progressLayout->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    main->addWidget(m_progress, 1);

    auto *bottom = new QWidget(content);
    bottom->setObjectName(QStringLiteral("DockToolBar_double"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(deviceDialogScaled(8), deviceDialogScaled(5), deviceDialogScaled(8), deviceDialogScaled(5));
    bottomLayout->setSpacing(deviceDialogScaled(8));
    m_doNotDetect = new QButtonCheckBox(bottom, QtKvlWord::tr(QStringLiteral("Do not detect automatically again")));
    m_autoConnect =
        new QButtonCheckBox(bottom, QtKvlWord::tr(QStringLiteral("Automatically connect to project devices")));
    bottomLayout->addWidget(m_doNotDetect, 0, Qt::AlignLeft | Qt::AlignVCenter);
    bottomLayout->addWidget(m_autoConnect, 0, Qt::AlignLeft | Qt::AlignVCenter);
    bottomLayout->addStretch();
    main->addWidget(bottom);
    setContentWidget(content);

    connect(m_addManual, &QPushButton::clicked, this, &QDialogDeviceWizard::onAddVPNDeviceClicked);
    connect(m_connectAll, &QPushButton::clicked, this, &QDialogDeviceWizard::onConnectAllClicked);
    connect(m_disconnectAll, &QPushButton::clicked, this, &QDialogDeviceWizard::onDisconnectAllClicked);
    connect(m_refresh, &QPushButton::clicked, this, &QDialogDeviceWizard::onRefreshClicked);
    connect(m_update, &QPushButton::clicked, this, &QDialogDeviceWizard::onUpdateClicked);
    // Connected only after the whole page exists: the first tab added becomes current and signals
    // it, and onTabChanged() would then have run without the scroll area and the item layout.
    connect(m_tabBar, &QTabBar::currentChanged, this, &QDialogDeviceWizard::onTabChanged);
    connect(m_doNotDetect, &QButtonCheckBox::toggled, this, &QDialogDeviceWizard::askImportChecked);
    connect(m_autoConnect, &QButtonCheckBox::toggled, this, &QDialogDeviceWizard::autoOpenChecked);

    polishButtons();
    // Starts on the list page with the progress page hidden and the timer stopped.
    showProgress(false, QString());
    // At least wide enough for the tool bar and the check boxes whole.
    setMinimumSize(qMax(deviceDialogScaled(560), qMax(toolBar->sizeHint().width(), bottom->sizeHint().width())),
                   deviceDialogScaled(315));
    setResizable(true);
    setTitle(QtKvlWord::tr(QStringLiteral("Device import")));
    wizardInstance() = this;
    updateDeviceItems();
}

QDialogDeviceWizard *QDialogDeviceWizard::create(QWidget *parent)
{
    return kvlNewDeletedOnClose<QDialogDeviceWizard>(parent);
}

QDialogDeviceWizard::~QDialogDeviceWizard()
{
    {
        QMutexLocker lock(&wizardMutex());
        // Only the registered wizard clears the pointer; if a later one has replaced it, that
        // entry stays.
        if (wizardInstance() == this)
            wizardInstance() = nullptr;
    }
    // The items are child widgets and are destroyed after this body, so they must let go of the
    // devices before these are deleted.
    for (QWidgetDeviceWizardItem *item : m_items)
        item->setDevice(nullptr);
    // Only temporary devices are deleted here; those of the project belong to the configuration.
    qDeleteAll(m_owned);
    m_owned.clear();
}

QDialogDeviceWizard *QDialogDeviceWizard::instance()
{
    QMutexLocker lock(&wizardMutex());
    return wizardInstance();
}

// The signal is blocked so that setting the box from code does not go out through askImportChecked
// like a click. setAutoConnectChecked() does the same for its box.
void QDialogDeviceWizard::setDoNotDetectChecked(bool checked)
{
    const QSignalBlocker block(m_doNotDetect);
    m_doNotDetect->setChecked(checked);
}

void QDialogDeviceWizard::setAutoConnectChecked(bool checked)
{
    const QSignalBlocker block(m_autoConnect);
    m_autoConnect->setChecked(checked);
}

// isHidden() reports the state set by showProgress() even while the dialog itself is not on
// screen, where isVisible() would be false for both pages.
bool QDialogDeviceWizard::isShowingProgress() const
{
    return !m_progress->isHidden();
}

// Swaps the device list and the progress page, of which one shows at a time. When busy is false
// the text is ignored.
void QDialogDeviceWizard::showProgress(bool busy, const QString &text)
{
    if (busy)
        m_progressLabel->setText(text);
    m_scroll->setVisible(!busy);
    m_progress->setVisible(busy);
    if (busy) {
        // The unique connection keeps repeated busy calls from connecting the slot twice.
        connect(m_timer, &QTimer::timeout, this, &QDialogDeviceWizard::onProgressBarUpdateTimerTimeOut,
                Qt::UniqueConnection);
        m_timer->start();
    } else {
        m_timer->stop();
        disconnect(m_timer, &QTimer::timeout, this, &QDialogDeviceWizard::onProgressBarUpdateTimerTimeOut);
    }
    update();
}

// Runs every 40 ms while progress shows. As it handles pending events itself, other slots may run
// nested inside it.
void QDialogDeviceWizard::onProgressBarUpdateTimerTimeOut()
{
    QApplication::processEvents();
}

// Switches the buttons without regard to the tab or the devices; updateDeviceItems() sets each one
// by its own rule afterwards.
void QDialogDeviceWizard::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {m_addManual, m_connectAll, m_disconnectAll, m_refresh, m_update})
        b->setEnabled(enabled);
}

void QDialogDeviceWizard::setItemsEnabled(bool enabled)
{
    for (QWidgetDeviceWizardItem *item : m_items)
        item->setEnabled(enabled);
}

// Makes one device for a group of hardware entries that are the same physical device on different
// buses. Type, serial, name and universe count come from the first entry that supplies them, the
// address from the last. The new device enters m_shown and m_owned. The result is null, and the
// hardware gets no row, when the model is unknown or no device can be made.
CSADevice *QDialogDeviceWizard::temporaryDeviceFor(const QList<Frlk_Device *> &group)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance();
    if (!manager || !sa)
        return nullptr;
    int type = -1;
    QString serial, name, address;
    int universes = -1;
    // One mark per bus that can identify the device: 0 for USB, put in front, and 1 for the
    // network, put at the end. The first mark becomes the id type, so USB wins whatever the order
    // of the group: network then USB gives 0, 1 and id type 0. No mark gives -1.
    QList<int> marks;
    for (Frlk_Device *d : group) {
        if (type == -1)
            type = manager->deviceModel(d);
        if (serial.isEmpty() && manager->identityInterface(d))
            serial = QString::number(manager->serialNumber(d));
        if (name.isEmpty())
            name = QString::fromStdString(d->getName().toUtf8());
        const int bus = d->getBusType();
        if (universes < 0) {
            // The general count is only a start: an Art-Net or sACN interface, where present,
            // reports its own number and replaces it.
            universes = manager->dmxUniverseCount(d);
            if (bus == Frlk_BT_Artnet) {
                if (Frlk_ArtNetInterface *a = manager->artNetInterface(d, true))
                    universes = a->getPortCount();
            } else if (bus == Frlk_BT_Sacn) {
                if (Frlk_ConfigurableSacnInterface *s = manager->configurableSacnInterface(d, true))
                    universes = int(s->getUniverseCount());
            }
        }
        if (bus == Frlk_BT_KvlNet || bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn) {
            const QString a = addressOf(manager->ethernetInterface(d, bus != Frlk_BT_KvlNet));
            if (!a.isEmpty())
                address = a;
            marks << 1;
        } else if (bus == Frlk_BT_KvlUsb) {
            marks.prepend(0);
        }
    }
    if (type == -1)
        return nullptr;
    int idType = marks.isEmpty() ? -1 : marks.first();
    CSADevice *device = nullptr;
    if (sStandAloneModelInfo::isIpNode(type)) {
        // The node is created without universes, which are then added one by one, universe j
        // targeting j. An unknown count of -1 adds none.
        CSASubDevice *node = sa->newSubDevice(type, 0);
        for (int j = 0; node && j < qMax(0, universes); ++j) {
            node->insertUniverse(new CSADeviceUniverse(j, 1, type == sStandAloneModelInfo::ArtNetNode ? 1 : 2, j), -1);
        }
        device = node;
    } else if (type == sStandAloneModelInfo::NetworkNode) {
        // A network node is identified over the network as soon as one entry offers it, even if
        // USB came first in the marks.
        if (marks.contains(1))
            idType = 1;
        device = sa->newSubDevice(sStandAloneModelInfo::NetworkNode, universes);
    } else {
        device = sa->newControllerDevice(type, universes, 1);
    }
    if (!device)
        return nullptr;
    device->setCurrentIdType(idType);
    device->setSerial(serial);
    device->setAddress(address);
    if (!name.isEmpty())
        device->setName(name);
    m_shown << device;
    m_owned << device;
    return device;
}

// Collects the project's devices and the hardware that belongs to them, then makes a temporary
// device for what is left. Pointers to earlier temporary devices are invalid after this call.
// Without a configuration or manager the lists stay empty.
void QDialogDeviceWizard::rebuildDeviceList()
{
    // The items must release their devices first, because the loop below deletes the temporary
    // ones.
    for (QWidgetDeviceWizardItem *item : m_items)
        item->setDevice(nullptr);
    while (!m_owned.isEmpty()) {
        CSADevice *d = m_owned.takeLast();
        m_shown.removeAll(d);
        delete d;
    }
    m_shown.clear();
    m_matched.clear();
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    CSAConfig *config = shownConfig();
    if (!config || !manager)
        return;
    for (int i = 0; i < config->deviceCount(); ++i) {
        auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i));
        if (!controller)
            continue;
        // Followers are listed before their controller. Touch followers are left out, being
        // neither controllers nor nodes to show.
        for (int f = 0; f < controller->followerCount(); ++f) {
            auto *follower = dynamic_cast<CSADevice *>(controller->followerAt(f));
            if (!follower || follower->role() == CSADeviceInterface::TouchRole)
                continue;
            m_matched << DeviceWizardHardware::devicesForConfig(follower);
            m_shown << follower;
        }
        m_matched << DeviceWizardHardware::devicesForConfig(controller);
        m_shown << controller;
    }
    QList<Frlk_Device *> unmatched;
    for (Frlk_Device *d : manager->connectedDeviceList()) {
        // What can neither hold a show nor follow a controller is no
        // stand-alone device to import.
        if (!m_matched.contains(d) && !unmatched.contains(d) && DeviceWizardHardware::isImportable(d)) {
            unmatched << d;
            m_matched << d;
        }
    }
    QList<Frlk_Device *> known = manager->detectedNetworkNodeList() + manager->createdNetworkNodeList();
    for (Frlk_Device *d : known) {
        // The combined list can hold a node twice, as detected and as created. Adding it to
        // m_matched at once makes the second entry fail this test, so it gets one row.
        if (!m_matched.contains(d) && !manager->configDeviceFor(d, true)) {
            unmatched << d;
            m_matched << d;
        }
    }
    while (!unmatched.isEmpty()) {
        Frlk_Device *d = unmatched.takeFirst();
        QList<Frlk_Device *> group{d};
        // A device reachable over two buses appears as two hardware entries, and pairing them
        // gives one row: A on USB, A on the network and B make two rows. A partner joins the group
        // only if it is itself unmatched, so hardware of a project device is not taken in.
        if (Frlk_Device *partner = manager->counterpartDevice(d)) {
            if (unmatched.removeAll(partner) > 0)
                group << partner;
        }
        temporaryDeviceFor(group);
    }
}

// Rebuilds the device list and brings the page in line with it. It also ends a running progress
// display and sets the tool buttons, so every longer operation finishes by coming here.
void QDialogDeviceWizard::updateDeviceItems()
{
    rebuildDeviceList();
    showProgress(false, QString());
    if (m_tabBar->currentIndex() != m_currentTab) {
        // Unblocked, the change of tab would run onTabChanged(), which calls this method again.
        const QSignalBlocker block(m_tabBar);
        m_tabBar->setCurrentIndex(m_currentTab);
    }
    QList<CSADevice *> visible;
    QList<CSADevice *> targets;
    // Project and temporary controllers both count as targets; onRequestAttach() brings a
    // temporary one into the project first.
    for (CSADevice *d : m_shown) {
        if (d->role() == CSADeviceInterface::ControllerRole && acceptsNodes(d))
            targets << d;
    }
    const int kind = m_currentTab == 1 ? CSADeviceInterface::SubDeviceRole : CSADeviceInterface::ControllerRole;
    for (CSADevice *d : m_shown) {
        if (d->role() == kind)
            visible << d;
    }
    m_refresh->setEnabled(true);
    const bool controllers = m_currentTab == 0;
    m_addManual->setEnabled(controllers);
    m_connectAll->setEnabled(controllers);
    m_disconnectAll->setEnabled(controllers);
    // One matched device with newer firmware available is enough to enable the update button, and
    // only on the Controllers tab.
    bool updatable = false;
    if (HardwareOutputManager *manager = HardwareOutputManager::instance()) {
        for (Frlk_Device *d : m_matched)
            updatable = updatable || manager->isFirmwareUpdateAvailable(d);
    }
    m_update->setEnabled(controllers && updatable);

    // Item widgets are reused. The index moves on only after a device was bound; a surplus item is
    // taken out at the same index, which shortens m_items until the loop ends. With 5 items and 3
    // devices, items 0 to 2 are bound and takeAt(3) runs twice.
    for (int i = 0; i < qMax(m_items.size(), visible.size());) {
        if (i < visible.size()) {
            QWidgetDeviceWizardItem *item = i < m_items.size() ? m_items.at(i) : nullptr;
            if (!item) {
                item = new QWidgetDeviceWizardItem(this);
                connect(item, &QWidgetDeviceWizardItem::requestAttach, this, &QDialogDeviceWizard::onRequestAttach);
                connect(item, &QWidgetDeviceWizardItem::requestConnect, this, &QDialogDeviceWizard::onRequestConnect);
                connect(item, &QWidgetDeviceWizardItem::requestDisconnect, this,
                        &QDialogDeviceWizard::onRequestDisconnect);
                connect(item, &QWidgetDeviceWizardItem::requestImport, this, &QDialogDeviceWizard::onRequestImport);
                connect(item, &QWidgetDeviceWizardItem::requestMatch, this, &QDialogDeviceWizard::onRequestMatch);
                connect(item, &QWidgetDeviceWizardItem::requestRemove, this, &QDialogDeviceWizard::onRequestRemove);
                m_itemLayout->addWidget(item, 1);
                m_items << item;
            }
            CSADevice *device = visible.at(i);
            if (kind == CSADeviceInterface::SubDeviceRole) {
                item->setCandidates(targets);
            } else {
                QList<CSADevice *> candidates;
                // A controller can be matched with detected hardware of the same type, so only
                // temporary devices are offered, never the device itself.
                for (CSADevice *o : m_owned) {
                    if (o != device && o->deviceType() == device->deviceType())
                        candidates << o;
                }
                item->setCandidates(candidates);
            }
            item->setDevice(device);
            item->setEnabled(true);
            ++i;
        } else {
            QWidgetDeviceWizardItem *item = m_items.takeAt(i);
            m_itemLayout->removeWidget(item);
            item->hide();
            item->setDevice(nullptr);
            // Deleted later and not at once, because this refresh may run inside a signal sent by
            // that very item.
            item->deleteLater();
        }
    }
    update();
}

void QDialogDeviceWizard::onTabChanged(int index)
{
    m_currentTab = index;
    updateDeviceItems();
}

// The current configuration, or the first one when none is current; null without a stand-alone
// manager.
CSAConfig *QDialogDeviceWizard::shownConfig()
{
    QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance();
    if (!sa)
        return nullptr;
    return sa->currentConfig() ? sa->currentConfig() : sa->configAt(0);
}

// Has the output manager add the hardware behind a temporary device to the project and returns the
// project device that came of it. On success the temporary device leaves m_owned and the caller
// must delete it; on a null result it is still owned by the wizard.
CSADevice *QDialogDeviceWizard::importHardware(CSADevice *temporary, bool active)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance();
    Frlk_Device *hardware = DeviceWizardHardware::findDevice(temporary);
    if (!manager || !sa || !hardware)
        return nullptr;
    const OutputConfigDevice *view = manager->addDeviceToConfiguration(hardware, active);
    CSAConfig *config = shownConfig();
    CSADevice *result = nullptr;
    // The manager returns a view, not the device, so the device is found by comparing its uuid
    // with the source of the view.
    for (int i = 0; view && config && i < config->deviceCount() && !result; ++i) {
        auto *d = dynamic_cast<CSADevice *>(config->deviceAt(i));
        if (d && d->getUuid() == view->source())
            result = d;
    }
    if (!result)
        return nullptr;
    m_owned.removeAll(temporary);
    // The project device takes the place of the temporary one, so m_shown keeps no pointer to what
    // the caller is about to delete.
    const int at = m_shown.indexOf(temporary);
    if (at >= 0)
        m_shown[at] = result;
    manager->updateOutputs(hardware);
    return result;
}

// Makes a controller active over the given bus, where 0 is USB and other values mean the network.
// A project device is changed by an undo command and returned. A temporary one is imported and
// deleted, so callers must go on with the returned pointer; null means the import failed and the
// temporary device remains. Null or a device that is no controller comes back unchanged.
CSADevice *QDialogDeviceWizard::connectDevice(CSADevice *device, int bus)
{
    if (!device || device->role() != CSADeviceInterface::ControllerRole)
        return device;
    if (device->owner()) {
        CSADeviceSettings settings;
        device->getSettings(settings);
        settings.active = true;
        settings.currentIdType = bus == 0 ? 0 : 1;
        if (bus != 0) {
            // findDevice() is asked with the id type switched to the network, so that the address
            // is read from that interface. The old value is put back at once, since the lasting
            // change has to come from the command to be undoable. If no address is found, the one
            // in the settings stays.
            const int previous = device->currentIdType();
            device->setCurrentIdType(1);
            Frlk_Device *hardware = DeviceWizardHardware::findDevice(device);
            device->setCurrentIdType(previous);
            HardwareOutputManager *manager = HardwareOutputManager::instance();
            const QString address = manager && hardware ? addressOf(manager->ethernetInterface(hardware)) : QString();
            if (!address.isEmpty())
                settings.address = address;
        }
        pushWizardCommand(new EditConfigDeviceCommand(device, settings));
        return device;
    }
    // Read before the import, while the temporary device still exists; its first follower moves to
    // the new device below.
    CSADeviceInterface *follower = device->followerCount() > 0 ? device->followerAt(0) : nullptr;
    device->setCurrentIdType(bus == 0 ? 0 : 1);
    CSADevice *result = importHardware(device, true);
    if (!result)
        return nullptr;
    if (follower) {
        // The follower is released first, so that it no longer hangs on the device that is deleted
        // next.
        device->removeFollower(follower);
        result->addFollower(follower, -1);
    }
    delete device;
    return result;
}

// Only a controller in the project, which has an owner, can be set inactive; temporary devices are
// ignored.
void QDialogDeviceWizard::disconnectDevice(CSADevice *device)
{
    if (!device || device->role() != CSADeviceInterface::ControllerRole || !device->owner())
        return;
    CSADeviceSettings settings;
    device->getSettings(settings);
    settings.active = false;
    pushWizardCommand(new EditConfigDeviceCommand(device, settings));
}

// The operation guard lives until the slot returns and so covers the refresh too. connectDevice()
// may delete the device, which must not be used after the call.
void QDialogDeviceWizard::onRequestConnect(CSADevice *device, int bus)
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    setItemsEnabled(false);
    connectDevice(device, bus);
    setItemsEnabled(true);
    updateDeviceItems();
}

void QDialogDeviceWizard::onRequestDisconnect(CSADevice *device)
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    setItemsEnabled(false);
    disconnectDevice(device);
    setItemsEnabled(true);
    updateDeviceItems();
}

// Gives a project device the serial, address and id type of detected hardware, for instance after
// a unit was exchanged. The temporary device is not deleted here: it stays in m_owned until the
// refresh, which deletes it and looks up the hardware again with the new identity.
void QDialogDeviceWizard::onRequestMatch(CSADevice *device, CSAControllerDevice *detected)
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    setItemsEnabled(false);
    if (device && detected) {
        CSADeviceSettings settings;
        device->getSettings(settings);
        settings.serial = detected->serial();
        settings.address = detected->address();
        settings.currentIdType = detected->currentIdType();
        pushWizardCommand(new EditConfigDeviceCommand(device, settings));
    }
    setItemsEnabled(true);
    updateDeviceItems();
}

// Adds detected hardware to the project without making it active, unlike a connect. Membership in
// m_owned shows that the device is temporary. After a successful import it has left that list and
// is deleted here; after a failed one the refresh deletes it.
void QDialogDeviceWizard::onRequestImport(CSADevice *device)
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    if (device && m_owned.contains(device)) {
        if (importHardware(device, false))
            delete device;
    }
    updateDeviceItems();
}

void QDialogDeviceWizard::onRequestRemove(CSADevice *device)
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    setItemsEnabled(false);
    // A temporary device has no owner and cannot be removed from the project; it stays listed
    // while its hardware is present.
    if (device && device->owner())
        pushWizardCommand(new RemoveConfigDeviceCommand(device));
    setItemsEnabled(true);
    updateDeviceItems();
}

// Three cases: with a controller the node is attached to it; without one, a node that has no
// leader gets a new controller, and a node that has a leader is detached from it.
void QDialogDeviceWizard::onRequestAttach(CSADevice *device, CSAControllerDevice *controller)
{
    auto *node = dynamic_cast<CSASubDevice *>(device);
    QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance();
    if (!node || !sa)
        return;
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    setItemsEnabled(false);
    if (controller) {
        // The command takes the node over, so it must leave m_owned first, or the refresh at the
        // end would delete it while the project uses it.
        m_owned.removeAll(node);
        if (controller->owner()) {
            pushWizardCommand(new AddSubDeviceCommand(node, controller, -1));
        } else {
            beginUndoMacro(QtKvlWord::tr(QStringLiteral("Attach to device")));
            // The target is itself only detected, so it has to become a project device before a
            // node can be added. connectDevice() deletes the temporary controller on success,
            // hence the use of the returned pointer.
            auto *project = dynamic_cast<CSAControllerDevice *>(connectDevice(controller, controller->currentIdType()));
            if (project)
                pushWizardCommand(new AddSubDeviceCommand(node, project, -1));
            endUndoMacro();
            // The import failed and no command holds the node, so the wizard takes it back and
            // deletes it at the next rebuild.
            if (!project)
                m_owned << node;
        }
    } else if (!node->leaderDevice()) {
        m_owned.removeAll(node);
        // The macro joins the new controller and the attached node, so one undo takes both back.
        // The controller is added first because the second command needs it as the leader.
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Attach to device")));
        CSAControllerDevice *created = sa->newControllerDevice(12, -1, 1);
        pushWizardCommand(new AddConfigDeviceCommand(created, sa->currentConfig(), -1));
        pushWizardCommand(new AddSubDeviceCommand(node, created, -1));
        endUndoMacro();
    } else {
        pushWizardCommand(new RemoveSubDeviceCommand(node));
    }
    setItemsEnabled(true);
    updateDeviceItems();
}

void QDialogDeviceWizard::onConnectAllClicked()
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    // A copy is walked, because importHardware() replaces entries of m_shown during the loop. Each
    // device is visited once, so one deleted by connectDevice() is not touched again.
    const QList<CSADevice *> shown = m_shown;
    for (CSADevice *d : shown) {
        if (d->role() != CSADeviceInterface::ControllerRole || d->isActive())
            continue;
        Frlk_Device *hardware = DeviceWizardHardware::findDevice(d);
        // A temporary device whose own id type finds nothing may still be reached another way, so
        // the first hardware that fits is taken. A project device is left alone when its hardware
        // is not found.
        if (!hardware && !d->owner()) {
            const QList<Frlk_Device *> all = DeviceWizardHardware::devicesForConfig(d);
            hardware = all.value(0);
        }
        // The bus of the hardware that was found decides the connection: USB gives 0, any other
        // bus the network.
        if (hardware)
            connectDevice(d, hardware->getBusType() == Frlk_BT_KvlUsb ? 0 : 1);
    }
    updateDeviceItems();
}

void QDialogDeviceWizard::onDisconnectAllClicked()
{
    const WizardOperation operation;
    if (!operation.allowed())
        return;
    // All the edits go into one macro, so a single undo reconnects the devices. Temporary devices
    // and nodes are skipped.
    beginUndoMacro(QtKvlWord::tr(QStringLiteral("Disconnect all")));
    for (CSADevice *d : m_shown) {
        if (m_owned.contains(d) || d->role() != CSADeviceInterface::ControllerRole)
            continue;
        CSADeviceSettings settings;
        d->getSettings(settings);
        settings.active = false;
        pushWizardCommand(new EditConfigDeviceCommand(d, settings));
    }
    endUndoMacro();
    updateDeviceItems();
}

// When the detection starts, this returns with the progress page showing and the buttons disabled;
// a later updateDeviceItems() ends that state. When it cannot start, the refresh is done here,
// after the message.
void QDialogDeviceWizard::onRefreshClicked()
{
    showProgress(true, QtKvlWord::tr(QStringLiteral("Refreshing device list")) + QStringLiteral("...\n") +
                           QtKvlWord::tr(QStringLiteral("Please do not disconnect your device")) +
                           QStringLiteral("."));
    setButtonsEnabled(false);
    if (HardwareOutputManager *manager = HardwareOutputManager::instance()) {
        if (!manager->startEnumeration()) {
            emit manager->showMessage(QtKvlWord::tr(QStringLiteral("Refresh")),
                                      QtKvlWord::tr(QStringLiteral("The device detection could not be started: %1."))
                                          .arg(QString::fromStdString(libFrw().getLastErrorDescription())));
            updateDeviceItems();
        }
    }
}

void QDialogDeviceWizard::onUpdateClicked()
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    if (!manager)
        return;
    const QString question = QtKvlWord::tr(QStringLiteral("You are about to update your device's firmware")) +
                             QStringLiteral(".\n") +
                             QtKvlWord::tr(QStringLiteral("Please do not disconnect your device")) + QStringLiteral(".");
    HardwareOutputHost *host = manager->host();
    // Without a host there is nobody to ask, which counts as a refusal.
    if (!host || !host->question(QtKvlWord::tr(QStringLiteral("Firmware update")), question))
        return;
    showProgress(true, QtKvlWord::tr(QStringLiteral("Updating firmware")) + QStringLiteral("...\n") +
                           QtKvlWord::tr(QStringLiteral("This may take a few minutes")) + QStringLiteral(".\n") +
                           QtKvlWord::tr(QStringLiteral("Please do not disconnect your device")) +
                           QStringLiteral("."));
    setButtonsEnabled(false);
    auto *thread = new QThreadDeviceFirmwareUpdate;
    // Queued, so that the slot runs in the wizard's thread and not in the worker's, as it changes
    // widgets. Connected before start(), so the end cannot be missed.
    connect(thread, &QThreadDeviceFirmwareUpdate::updateFinished, this, &QDialogDeviceWizard::onFirmwareUpdateFinished,
            Qt::QueuedConnection);
    thread->start(QThread::InheritPriority);
}

// The refresh hides the progress page and enables the buttons again.
void QDialogDeviceWizard::onFirmwareUpdateFinished()
{
    updateDeviceItems();
}

// Registers a device by address and port. The password is saved only once the device has answered
// and only if one was typed. A new detection then starts, while a failure shows the library's last
// error.
void QDialogDeviceWizard::addManualDevice(const QString &addressText, int port, const QString &password)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    if (!manager)
        return;
    const QString title = QtKvlWord::tr(QStringLiteral("Add device manually"));
    // The dialog delivers "address/netmask"; the part before the slash is kept. Text that is no
    // address gives a null QHostAddress and is refused below, as are fields left at zero.
    const QHostAddress address(addressText.section(QLatin1Char('/'), 0, 0));
    if (address.isNull() || address.toString() == QLatin1String("0.0.0.0")) {
        emit manager->showMessage(title, QtKvlWord::tr(QStringLiteral("You must provide an IP address.")));
        return;
    }
    if (Frlk_Device *device = manager->addManualDevice(address.toString(), quint16(port), password)) {
        // Kept for the next opening in the protected store only.
        if (!password.isEmpty())
            manager->saveCredential(manager->deviceKey(device), password);
        manager->startEnumeration();
        return;
    }
    emit manager->showMessage(title, QtKvlWord::tr(QStringLiteral("Device not found at %1:%2\nLast error:%3"))
                                         .arg(address.toString())
                                         .arg(port)
                                         .arg(QString::fromStdString(libFrw().getLastErrorDescription())));
}

void QDialogDeviceWizard::onAddVPNDeviceClicked()
{
    auto *dialog = new QDialogAddVPNDevice(this);
    dialog->setTitle(QtKvlWord::tr(QStringLiteral("Add device manually")));
    // The values are read after exec() has returned, which works because the dialog lives until
    // deleteLater() takes effect. Cancel adds nothing.
    if (dialog->exec())
        addManualDevice(dialog->address(), dialog->port(), dialog->password());
    dialog->deleteLater();
}

// A QWidget subclass does not paint its style sheet background by itself; drawing PE_Widget
// through the style does it.
void QDialogDeviceWizard::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}
