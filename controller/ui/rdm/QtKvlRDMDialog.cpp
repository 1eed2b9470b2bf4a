#include "QtKvlRDMDialog.h"

#include "AddRDMFixtureCommand.h"
#include "CArea.h"
#include "CDmxAddr.h"
#include "CFXLFixture.h"
#include "CRdmFixture.h"
#include "CShowArchi.h"
#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_Ferrolink.h"
#include "Frlk_IdentityInterface.h"
#include "HardwareOutputHost.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QTimerLocker.h"
#include "QtCloudHelper.h"
#include "QtKvlRDMManager.h"
#include "QtKvlRDMView.h"
#include "QtKvlWord.h"
#include "RdmText.h"
#include "RdmProfileSource.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
QMutex g_rdmDialogLock;
QtKvlRDMDialog *g_rdmDialog = nullptr;

bool rdmHasRdmUniverse(HardwareOutputManager *output, Frlk_Device *device)
{
    Frlk_DmxInOutInterface *dmx = device ? output->dmxIoInterface(device) : nullptr;
    if (!dmx)
        return false;
    for (int i = 0; i < dmx->getUniverseCount(); ++i)
        if (Frlk_DmxUniverse *u = dmx->getUniverse(i))
            if (u->isIoModeSupported(Frlk_DMXIO_Rdm))
                return true;
    return false;
}

void rdmAppendOnce(QList<Frlk_Device *> &list, Frlk_Device *device)
{
    if (device && !list.contains(device))
        list.append(device);
}
} // namespace

QtKvlRDMDialog::QtKvlRDMDialog(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Close)
{
    QMutexLocker lock(&g_rdmDialogLock);
    setMinimumHeight(rdmScaled(450));
    HardwareOutputManager *output = HardwareOutputManager::instance();
    output->setBusy(true);
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        rdm->collectPatchedFixtures();
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar = new QWidget(content);
    toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(rdmScaled(5), rdmScaled(4), rdmScaled(5), rdmScaled(4));
    bar->setSpacing(rdmScaled(5));
    devices = new QKvlComboBox(toolBar);
    devices->setObjectName(QStringLiteral("RdmDeviceCombo"));
    devices->setFixedSize(rdmScaled(190), rdmScaled(23));
    devices->installEventFilter(this);
    importFixtures = new QPushButton(QLatin1Char(' ') + rdmTr("Import fixtures"), toolBar);
    importFixtures->setObjectName(QStringLiteral("StandardButton"));
    if (QKvlStyle *style = QKvlStyle::instance())
        importFixtures->setIcon(style->icon(34, false));
    importFixtures->setIconSize(QSize(rdmScaled(12), rdmScaled(12)));
    importFixtures->setToolTip(rdmTr("Import selected fixtures into the project") + QLatin1Char('.'));
    bar->addWidget(devices);
    bar->addStretch(1);
    bar->addWidget(importFixtures);
    layout->addWidget(toolBar);
    body = new QtKvlRDMView(content);
    layout->addWidget(body, 1);
    setContentWidget(content);

    polishButtons();
    setResizable(true);
    setTitle(rdmTr("RDM"));
    resize(rdmScaled(900), rdmScaled(560));

    // Devices come and go with every enumeration of the hardware output.
    connect(output, &HardwareOutputManager::endEnumeration, this, &QtKvlRDMDialog::refreshDevices,
            Qt::QueuedConnection);
    connect(devices, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtKvlRDMDialog::onDeviceIndexChanged);
    connect(importFixtures, &QPushButton::clicked, this, &QtKvlRDMDialog::onImportButtonClicked);
    connect(body, &QtKvlRDMView::fixtureChecked, this, &QtKvlRDMDialog::onFixtureChecked);
    connect(body, &QtKvlRDMView::fixtureProfileChanged, this, &QtKvlRDMDialog::onFixtureChecked);
    connect(body, &QtKvlRDMView::fixtureAddressChanged, this, &QtKvlRDMDialog::onFixtureChecked);
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        connect(rdm, &QtKvlRDMManager::fixturesEnumerationFinished, this, [this] {
            onFixtureChecked();
            QtKvlRDMManager *manager = QtKvlRDMManager::instance();
            // A pass that could not read every universe says why.
            if (manager && manager->lastError() != RdmEnumNoError)
                if (QKvlApplication *app = QKvlApplication::instance())
                    app->showInformation(this, rdmTr("RDM"),
                                         rdmTr("The RDM discovery did not reach every universe") + QStringLiteral(": ")
                                             + manager->lastErrorText());
        });

    // Responders are matched against the cloud library's list: fetch it
    // when the client has none yet.
    if (QtCloudHelper *cloud = QtCloudHelper::instance())
        if (!cloud->isCertifiedUpdateRunning() && cloud->certifiedProfiles().isEmpty())
            cloud->updateList(QtCloudHelper::CertifiedList, false);

    lock.unlock();
    refreshDevices();
    updateImportButton();
    lock.relock();
    g_rdmDialog = this;
}

QtKvlRDMDialog::~QtKvlRDMDialog()
{
    {
        QMutexLocker lock(&g_rdmDialogLock);
        if (g_rdmDialog == this)
            g_rdmDialog = nullptr;
    }
    if (HardwareOutputManager *output = HardwareOutputManager::instance())
        output->setBusy(false);
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        rdm->setDevice(nullptr);
}

QtKvlRDMDialog *QtKvlRDMDialog::instance()
{
    QMutexLocker lock(&g_rdmDialogLock);
    return g_rdmDialog;
}

bool QtKvlRDMDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel
        && (qobject_cast<QComboBox *>(watched) || dynamic_cast<QKvlIntEdit *>(watched)))
        return true;
    return QDialogBorderless::eventFilter(watched, event);
}

QString QtKvlRDMDialog::deviceText(Frlk_Device *device) const
{
    const QString name = QString::fromStdWString(device->getName().toStdWString());
    const QString bus = device->getBusType() == Frlk_BT_KvlUsb ? QStringLiteral("USB") : QStringLiteral("NET");
    QString serial;
    if (auto *identity = device->getInterface<Frlk_IdentityInterface>())
        serial = QString::number(identity->getSerialNumber());
    return QStringLiteral("[%2] %1 (%3)").arg(name, bus, serial);
}

void QtKvlRDMDialog::refreshDevices()
{
    HardwareOutputManager *output = HardwareOutputManager::instance();
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    {
        const QSignalBlocker block(devices);
        devices->clear();
        devices->addItem(QStringLiteral("-"));
        QList<Frlk_Device *> offered;
        if (HardwareOutputHost *host = output->host())
            for (OutputConfigDevice *c : host->configDevices())
                if (c->deviceKind() == OutputConfigDevice::Controller) {
                    Frlk_Device *d = output->findDevice(c);
                    if (rdmHasRdmUniverse(output, d))
                        rdmAppendOnce(offered, d);
                }
        for (int i = 0; i < output->connectedDeviceList().size(); ++i) {
            Frlk_Device *d = output->connectedDevice(i);
            if (d && output->deviceModel(d) >= 0 && output->deviceModel(d) < HardwareOutputManager::DeviceTypeCount
                && rdmHasRdmUniverse(output, d))
                rdmAppendOnce(offered, d);
        }
        for (Frlk_Device *d : offered) {
            devices->addItem(deviceText(d));
            const int item = devices->count() - 1;
            devices->setItemData(item, QString::fromStdString(d->getPathUid()), Qt::UserRole);
            devices->setItemData(item, int(d->getBusType()), Qt::UserRole + 1);
        }
        int current = 0;
        if (rdm && rdm->hardwareDevice()) {
            const int at = offered.indexOf(rdm->hardwareDevice());
            current = at >= 0 ? at + 1 : 0;
        }
        devices->setCurrentIndex(current);
    }
    body->refreshSelection();
}

Frlk_Device *QtKvlRDMDialog::deviceOfItem(int index) const
{
    const QString path = devices->itemData(index, Qt::UserRole).toString();
    const int bus = devices->itemData(index, Qt::UserRole + 1).toInt();
    if (path.isEmpty())
        return nullptr;
    Frlk_Device *d = libFrw().getDeviceByPathUid(path.toStdString());
    return d && int(d->getBusType()) == bus ? d : nullptr;
}

void QtKvlRDMDialog::onDeviceIndexChanged(int index)
{
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    HardwareOutputManager *output = HardwareOutputManager::instance();
    QKvlApplication *app = QKvlApplication::instance();
    if (!rdm)
        return;
    body->resetSelection();
    if (index <= 0) {
        rdm->setDevice(nullptr);
        refreshDevices();
        updateImportButton();
        return;
    }
    Frlk_Device *device = deviceOfItem(index);
    if (!device)
        return;
    OutputConfigDevice *entry = output->configDeviceFor(device, true);
    if (!entry) {
        entry = output->configDeviceFor(device, false);
        if (!entry) {
            emit rdm->startLoading(rdmTr("Opening device") + QStringLiteral("..."));
            entry = output->addDeviceToConfiguration(device, true);
            output->updateOutputs(device);
            emit rdm->stopLoading();
            // The configuration's views were rebuilt: look the entry up again.
            entry = output->configDeviceFor(device, true);
        } else if (HardwareOutputHost *host = output->host()) {
            OutputConfigDevice::Settings s = entry->settings();
            s.idType = device->getBusType() == Frlk_BT_KvlUsb ? OutputConfigDevice::ByUsb
                                                                : OutputConfigDevice::ByNetwork;
            host->editDevice(entry, s);
            entry = output->configDeviceFor(device, true);
        }
    }
    if (!entry)
        return;
    if (entry->deviceKind() == OutputConfigDevice::Controller)
        rdm->setDevice(entry);
    Frlk_Device *hardware = rdm->hardwareDevice();
    if (!hardware)
        return;
    const QString name = QString::fromStdWString(hardware->getName().toStdWString());
    if (!hardware->isOpen()) {
        const QString text = rdmTr("The device %1 isn't active").arg(name) + QStringLiteral(".\n")
                             + rdmTr("Activate it") + QLatin1Char('?');
        if (app && app->askYesNo(this, rdmTr("RDM"), text)) {
            output->openDevice(hardware);
            if (entry->deviceKind() == OutputConfigDevice::Controller)
                rdm->setDevice(entry);
        }
    }
    hardware = rdm->hardwareDevice();
    if (hardware && hardware->isOpen()) {
        if (rdm->hasUniverses()) {
            refreshDevices();
            updateImportButton();
            emit rdm->startLoading();
            rdm->startEnumeration(true);
        } else if (app) {
            app->showInformation(this, rdmTr("RDM"),
                                 rdmTr("The device %1 doesn't seem to be RDM compatible").arg(name)
                                     + QLatin1Char('.'));
        }
        return;
    }
    if (app)
        app->showInformation(this, rdmTr("RDM"),
                             rdmTr("The device %1 is closed").arg(name) + QStringLiteral(".\n")
                                 + rdmTr("You need to open it to use the RDM feature") + QStringLiteral(". "));
}

CDmxAddr QtKvlRDMDialog::importAddress(CRdmFixture *fixture)
{
    // The show universe the device's port is routed to, as the tiles show
    // it and as canImport checks it.
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    const int universe = rdm ? rdm->showUniverseOf(fixture->universeNumber()) : fixture->universeNumber() + 1;
    return CDmxAddr(fixture->startAddress(), quint8(qBound(1, universe, 255)));
}

QList<CRdmFixture *> QtKvlRDMDialog::importCandidates() const
{
    QList<CRdmFixture *> candidates;
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    CShow *show = currentShow();
    if (!rdm || !show)
        return candidates;
    QTimerLocker guard(QStringLiteral("QtKvlRDMDialog::importCandidates"));
    for (CRdmFixture *f : rdm->fixtures(-1)) {
        if (!f->hasProfile() || !f->importChecked() || f->isNewFixture() != 1 || f->startAddress() < 1)
            continue;
        const CDmxAddr at = importAddress(f);
        if (show->IsAddressFree(&at, qMax<int>(1, f->footprint())))
            candidates.append(f);
    }
    return candidates;
}

void QtKvlRDMDialog::updateImportButton()
{
    importFixtures->setEnabled(!importCandidates().isEmpty());
    importFixtures->update();
}

void QtKvlRDMDialog::onFixtureChecked()
{
    updateImportButton();
}

void QtKvlRDMDialog::onImportButtonClicked(bool)
{
    const QList<CRdmFixture *> candidates = importCandidates();
    CShow *show = currentShow();
    QKvlApplication *app = QKvlApplication::instance();
    if (candidates.isEmpty() || !show || !app)
        return;
    // Each responder's profile, in the mode of its personality, before the
    // question: it counts what will be added and says which responder cannot
    // be, and why (profiles are downloaded here, the window serving events).
    struct Ready
    {
        CRdmFixture *fixture;
        CFXLFixture *profile;
        int mode;
    };
    QList<Ready> ready;
    QStringList refused;
    for (CRdmFixture *f : candidates) {
        const QString name = QStringLiteral("%1 (%2)").arg(f->label(), importAddress(f).toString());
        if (!f->personalitiesLoaded() && !f->loadPersonalities()) {
            refused << rdmTr("%1: its personalities could not be read").arg(name);
            continue;
        }
        const QString path = RdmProfileSource::fetchPath(f->profileKey());
        if (path.isEmpty()) {
            refused << rdmTr("%1: its profile could not be fetched").arg(name);
            continue;
        }
        const int mode = qMax(0, f->currentPersonality() - 1);
        CFXLFixture *profile = nullptr;
        {
            QTimerLocker guard(QStringLiteral("QtKvlRDMDialog::onImportButtonClicked"));
            profile = show->getFXLFixture(path, quint8(mode));
        }
        if (!profile) {
            refused << rdmTr("%1: its profile has no mode for its personality %2").arg(name).arg(mode + 1);
            continue;
        }
        ready.append({f, profile, mode});
    }
    const QString notes = refused.isEmpty()
        ? QString()
        : QStringLiteral("\n\n") + rdmTr("Not imported") + QStringLiteral(":\n") + refused.join(QStringLiteral(".\n"))
            + QLatin1Char('.');
    if (ready.isEmpty()) {
        app->showInformation(this, rdmTr("Import"),
                             rdmTr("No fixture can be imported into the project patch") + QLatin1Char('.') + notes);
        return;
    }
    const QString text = rdmTr("Import %1 fixtures into the project patch").arg(ready.size()) + QLatin1Char('?') + notes;
    if (!app->askYesNo(this, rdmTr("Import"), text))
        return;
    auto *command = new AddRDMFixtureCommand(nullptr, parentWidget());
    auto *archi = dynamic_cast<CShowArchi *>(show);
    CArea *zone = archi && archi->getNumberOfAreas() > 0 ? archi->getArea(0) : nullptr;
    for (const Ready &r : qAsConst(ready)) {
        // At its own address when its channels are free, in the patch and
        // among the fixtures of this import; every responder counted is
        // added, without an address where they are taken.
        CDmxAddr address = importAddress(r.fixture);
        bool free = false;
        {
            QTimerLocker guard(QStringLiteral("QtKvlRDMDialog::onImportButtonClicked"));
            free = show->IsAddressFree(&address, qMax(1, r.profile->getNumberOfChannels(qint8(r.mode))));
        }
        if (!free || !command->addFixture(r.profile, address, zone))
            command->addFixture(r.profile, CDmxAddr(), zone);
    }
    if (command->getFixtures().isEmpty())
        delete command;
    else
        pushUndoCommand(command);
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        rdm->collectPatchedFixtures();
    refreshDevices();
    updateImportButton();
}
