/*
 * Lets the user pick a known network node or type an address, type and universe count, then builds
 * a sub-device and pushes the undo command that adds it to the controller. The widgets are a
 * picture of m_type, m_universeCount and m_nodeSelected: the slots write these members, and
 * updateControls() redraws the fields from them with signals blocked. accept() checks the fields
 * and gathers them into m_result, which must be filled before createSubDevice() reads it. The last
 * address is held in a static string, so it outlives the dialog and is common to its instances.
 */
#include "QDialogAddSubDevice.h"

#include "AddSubDeviceCommand.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "DeviceDialogRows.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "OutputConfigDevice.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QKvlFieldNote.h"
#include "QKvlIntEdit.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "sStandAloneModelInfo.h"

#include "Frlk_ArtNetInterface.h"
#include "Frlk_ConfigurableSacnInterface.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_Ferrolink.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_ManualSacnInterface.h"

#include <QHostAddress>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Returned by reference because setAddress(), address() and resetLastAddress() write through it.
// The function-local static is created on first use.
QString &sharedLastAddress()
{
    static QString address;
    return address;
}

// Gives an empty string when the device has no Ethernet interface.
QString ipOf(HardwareOutputManager *manager, Frlk_Device *d)
{
    Frlk_EthernetInterface *e = manager->ethernetInterface(d, true);
    return e ? QString::fromStdString(e->getIpAddress().toString()) : QString();
}

} // namespace

QDialogAddSubDevice::QDialogAddSubDevice(QWidget *parent, CSAControllerDevice *controller)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), m_controller(controller)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);

    auto *mainWidget = new QWidget(this);
    auto *mainLayout = new QVBoxLayout(mainWidget);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->setAlignment(Qt::AlignTop);
    auto *content = new QWidget(mainWidget);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(content);
    mainLayout->addStretch();

    m_nodeBox = new QKvlComboBox(content);
    m_typeBox = new QKvlComboBox(content);
    m_ipField = new QtKvlIPControl(content);
    m_universeField = new QKvlIntEdit(content);
    m_universeField->setRange(1, 256);
    m_nodeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The item data is the device type: onTypeIndexChanged() reads it back and updateControls()
    // finds the row by it. The rows are added before the signal is connected, since the first row
    // becomes current at once and would otherwise replace the default m_type through setType().
    m_typeBox->addItem(deviceModelNameAlt(26), 26);
    m_typeBox->addItem(QStringLiteral("Art-Net"), 21);
    m_typeBox->addItem(QStringLiteral("sACN"), 22);

    const int labelWidth = 125;
    contentLayout->addWidget(deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Device")), m_nodeBox, labelWidth));
    contentLayout->addWidget(deviceDialogSeparator(content));
    contentLayout->addWidget(deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Type")), m_typeBox, labelWidth));
    contentLayout->addWidget(
        deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("IP Address")), m_ipField, labelWidth));
    QWidget *universeRow = deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Number of universes")),
                                           m_universeField, labelWidth);
    contentLayout->addWidget(universeRow);
    m_universeNote = deviceDialogNote(content, universeRow);
    // Ties the note to the field; accept() later asks it whether a correction has still to be
    // shown to the user.
    m_universeNote->follow(m_universeField);
    contentLayout->addWidget(m_universeNote);
    setContentWidget(mainWidget);

    connect(m_universeField, &QKvlIntEdit::valueChanged, this, &QDialogAddSubDevice::onTargetIndexChanged);
    connect(m_typeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogAddSubDevice::onTypeIndexChanged);
    connect(m_nodeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDialogAddSubDevice::onNodeIndexChanged);

    // The first fill from the member defaults. It runs after the connections, so the signal
    // blockers in updateControls() are what keep the slots quiet here.
    updateControls(true);
    setAddress(sharedLastAddress(), false);
    setResizable(true);
    setMinimumSize(deviceDialogScaled(350), deviceDialogScaled(300));
}

QString QDialogAddSubDevice::lastAddress()
{
    return sharedLastAddress();
}

void QDialogAddSubDevice::resetLastAddress()
{
    sharedLastAddress().clear();
}

// For a network node the universe count comes from the model table, and updateControls() then
// locks the count field. Other types keep the count that was already set.
void QDialogAddSubDevice::setType(int type)
{
    m_type = type;
    if (type == sStandAloneModelInfo::NetworkNode) {
        QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance();
        const sStandAloneModelInfo *model = sa ? sa->modelInfo(sStandAloneModelInfo::NetworkNode) : nullptr;
        if (model)
            m_universeCount = model->dmxUniverses;
    }
    updateControls(false);
}

// Clamps to the range of the field, so 0 becomes 1 and 300 becomes 256. A node picked from the
// list goes through here too, whatever count it reports.
void QDialogAddSubDevice::setUniverseCount(int count)
{
    m_universeCount = qBound(1, count, 256);
    updateControls(false);
}

// Remembers the text as the last address even when it is empty. An empty text leaves the IP field
// as it stands unless clearWhenEmpty is set.
void QDialogAddSubDevice::setAddress(const QString &text, bool clearWhenEmpty)
{
    sharedLastAddress() = text;
    if (!text.isEmpty())
        m_ipField->setAddress(QHostAddress(text));
    else if (clearWhenEmpty)
        m_ipField->setAddress(QHostAddress());
    updateControls(false);
}

// Reading has a side effect: the text in the field becomes the last address, which the next dialog
// starts with.
QString QDialogAddSubDevice::address()
{
    sharedLastAddress() = m_ipField->address().toString();
    return sharedLastAddress();
}

// Redraws every field from the members and rebuilds the node list. Each block holds a signal
// blocker for its own widget; without it, setting a value would run the matching slot, which calls
// this method again.
void QDialogAddSubDevice::updateControls(bool reloadAddress)
{
    {
        const QSignalBlocker block(m_universeField);
        // setUniverseCount() cannot produce a negative count, but setType() copies the model's
        // value as it is; a negative one shows as an empty field.
        if (m_universeCount < 0)
            m_universeField->clear();
        else
            m_universeField->setValue(m_universeCount);
        // A picked node brings its own count and the network node type takes it from its model, so
        // the count can be typed only for the other types under "Custom".
        m_universeField->setEnabled(!m_nodeSelected && m_type != sStandAloneModelInfo::NetworkNode);
    }
    {
        const QSignalBlocker block(m_typeBox);
        // findData() gives -1 for a type that has no row, and the box then shows no selection.
        m_typeBox->setCurrentIndex(m_typeBox->findData(m_type));
        m_typeBox->setEnabled(!m_nodeSelected);
    }
    {
        const QSignalBlocker block(m_nodeBox);
        // The selection is noted before clear() drops the rows, so that it can be restored once
        // the list is built again.
        const int index = m_nodeBox->currentIndex();
        const QString text = m_nodeBox->currentText();
        m_nodeBox->clear();
        m_nodeBox->addItem(QtKvlWord::tr(QStringLiteral("Custom")));
        if (HardwareOutputManager *manager = HardwareOutputManager::instance()) {
            // Detected nodes come first, then created ones that are not among them, so a node in
            // both lists gets one row.
            QList<Frlk_Device *> known = manager->detectedNetworkNodeList();
            for (Frlk_Device *d : manager->createdNetworkNodeList()) {
                if (!known.contains(d))
                    known << d;
            }
            // One row a node, naming its protocol: an Art-Net and an sACN
            // node may share an address (and a name).
            for (Frlk_Device *d : qAsConst(known)) {
                // Each protocol is asked for only when the ones before it are missing: Art-Net,
                // then configurable sACN, then manual sACN. A device without an Ethernet
                // interface, or with none of the three, gets no row.
                Frlk_ArtNetInterface *artNet = manager->artNetInterface(d, true);
                Frlk_ConfigurableSacnInterface *sacn = artNet ? nullptr : manager->configurableSacnInterface(d, true);
                Frlk_ManualSacnInterface *sent = artNet || sacn ? nullptr : manager->manualSacnInterface(d);
                if (!manager->ethernetInterface(d, true) || (!artNet && !sacn && !sent))
                    continue;
                const QString ip = ipOf(manager, d);
                const int count = artNet ? artNet->getPortCount()
                                  : sacn ? sacn->getUniverseCount()
                                         : sent->getUniverseCount();
                // An Art-Net interface decides the model first. Of the remaining devices, one the
                // manager reports as a network node keeps that model and the others count as sACN
                // nodes.
                const int model = artNet ? sStandAloneModelInfo::ArtNetNode
                                  : manager->deviceModel(d) == sStandAloneModelInfo::NetworkNode
                                      ? sStandAloneModelInfo::NetworkNode
                                      : sStandAloneModelInfo::SacnNode;
                const QString protocol = model == sStandAloneModelInfo::ArtNetNode ? QStringLiteral("Art-Net")
                                         : model == sStandAloneModelInfo::SacnNode
                                             ? QStringLiteral("sACN")
                                             : deviceModelNameAlt(model);
                const QString name = QString::fromStdString(d->getName().toUtf8());
                // The item data is read back by position in onNodeIndexChanged() and accept(): 0
                // address, 1 path uid, 2 universe count, 3 model. Keep the order in step there.
                // The three-string arg() replaces in one pass, so a device name that contains "%2"
                // stays as it is.
                m_nodeBox->addItem(QStringLiteral("%1 (%2, %3)").arg(name, ip, protocol),
                                   QStringList{ip, QString::fromStdString(d->getPathUid()), QString::number(count),
                                               QString::number(model)});
            }
        }
        // Position and text must both match, as the list may have changed in between. If row 2 was
        // selected and the node in row 1 has gone, row 2 now holds another text or nothing, and
        // the box falls back to "Custom".
        if (index > 0 && index < m_nodeBox->count() && m_nodeBox->itemText(index) == text)
            m_nodeBox->setCurrentIndex(index);
        else
            m_nodeBox->setCurrentIndex(0);
    }
    m_ipField->setEnabled(!m_nodeSelected);
    // setAddress() calls this method again, but with false, so the recursion ends after one round.
    if (reloadAddress)
        setAddress(sharedLastAddress(), false);
}

void QDialogAddSubDevice::onTypeIndexChanged(int index)
{
    setType(m_typeBox->itemData(index).toInt());
}

void QDialogAddSubDevice::onTargetIndexChanged(int value)
{
    setUniverseCount(value);
}

// Row 0 is "Custom" and unlocks the fields. Picking a node had stored its address as the last one,
// so going back to "Custom" leaves that address in the field as a start for typing.
void QDialogAddSubDevice::onNodeIndexChanged(int index)
{
    if (index <= 0) {
        m_nodeSelected = false;
        updateControls(true);
        return;
    }
    // A copy of the entry is needed: setAddress() rebuilds the node box, and with it the item
    // data, before the count is read.
    const QStringList entry = m_nodeBox->itemData(index).toStringList();
    // Set before the two setters below, because the updateControls() they call locks the fields by
    // this flag. The type is written directly, so that the count comes from the entry and not from
    // the model table as in setType().
    m_nodeSelected = true;
    m_type = entry.value(3).toInt();
    setAddress(entry.value(0), false);
    setUniverseCount(entry.value(2).toInt());
}

// Compares the address as text, without a mask, and looks only at followers that are sub-devices.
// Without a controller the answer is false.
bool QDialogAddSubDevice::hasNodeAt(const QString &address) const
{
    for (int i = 0; m_controller && i < m_controller->followerCount(); ++i) {
        auto *node = dynamic_cast<CSASubDevice *>(m_controller->followerAt(i));
        if (node && node->hostAddress().toString() == address)
            return true;
    }
    return false;
}

void QDialogAddSubDevice::accept()
{
    // A number of universes corrected as this OK ended the typing: the
    // dialog stays open with the reason under the field and the number used.
    m_universeField->finishTyping();
    if (m_universeNote->takeUnseen())
        return;
    Result r;
    r.type = m_typeBox->currentData().toInt();
    r.universeCount = m_universeCount;
    // Stores the typed text as the last address too, even if one of the checks below then refuses
    // it.
    r.address = address();
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    const QHostAddress typed(r.address);
    // The shift leaves the first byte of the IPv4 address: 10.x.x.x gives 10 and passes, 0.x.x.x
    // gives 0 and is refused.
    if (typed.isNull() || (typed.toIPv4Address() >> 24) == 0) {
        // No node without an address (empty fields read 0; no device has
        // an address of the "this network" block 0.x.x.x): the dialog stays
        // open for one.
        if (manager)
            emit manager->showMessage(QtKvlWord::tr(QStringLiteral("Add sub-device")),
                                      QtKvlWord::tr(QStringLiteral("You must provide an IP address.")));
        return;
    }
    if (hasNodeAt(r.address)) {
        // Keep the dialog open so that another address can be typed.
        if (manager)
            emit manager->showMessage(QtKvlWord::tr(QStringLiteral("Add sub-device")),
                                      QtKvlWord::tr(QStringLiteral("The controller already has a node at %1."))
                                          .arg(r.address));
        return;
    }
    // Tells whether r.universes was filled from a picked node; if not, the loop for typed values
    // further down fills it.
    bool numbered = false;
    if (m_nodeSelected && manager) {
        const QStringList entry = m_nodeBox->currentData().toStringList();
        // The row holds the path uid and not a pointer, because the device may have gone since the
        // list was built. A null result leads to the plain numbering below.
        Frlk_Device *d = libFrw().getDeviceByPathUid(entry.value(1).toStdString());
        if (d) {
            r.name = QString::fromStdString(d->getName().toUtf8());
            Frlk_ArtNetInterface *artNet = manager->ethernetInterface(d, true) ? manager->artNetInterface(d, true) : nullptr;
            Frlk_ConfigurableSacnInterface *sacn = artNet ? nullptr : manager->configurableSacnInterface(d, true);
            if (artNet || sacn) {
                // -1 marks a universe without a number of its own; createSubDevice() replaces it
                // by its index. With a count of 4 and 2 ports the list ends as two port numbers,
                // -1, -1, and the last two become 2 and 3.
                for (int i = 0; i < r.universeCount; ++i)
                    r.universes << -1;
                const int available = artNet ? artNet->getPortCount() : sacn->getUniverseCount();
                // The smaller bound counts, as either side can be lower: setUniverseCount() cuts a
                // node's count to 256, and the node may now report fewer ports than when it was
                // listed. An Art-Net universe is stored one higher than the port reports it, so 0
                // becomes 1; an sACN number is stored unchanged.
                for (int i = 0; i < qMin(available, r.universeCount); ++i)
                    r.universes[i] = artNet ? artNet->getPortUniverse(i) + 1 : sacn->getUniverseNumber(i);
                numbered = true;
            }
        }
        if (!numbered) {
            // Used when the picked device is gone or offers neither of the two interfaces. Three
            // universes become 1, 2, 3 for Art-Net and 0, 1, 2 for the other types.
            for (int i = 0; i < r.universeCount; ++i)
                r.universes << (r.type == sStandAloneModelInfo::ArtNetNode ? i + 1 : i);
            numbered = true;
        }
    }
    if (!numbered) {
        // Typed: node universe i carries show universe i (Universe i + 1),
        // so that a new node sends at once, whatever its protocol.
        for (int i = 0; i < r.universeCount; ++i)
            r.universes << i;
    }
    m_result = r;
    createSubDevice();
    QDialogBorderless::accept();
}

void QDialogAddSubDevice::reject()
{
    QDialogBorderless::reject();
}

// Builds the node from m_result, adjusts it to the hardware found at its address, adds the
// universes and pushes the command. Each early return comes before the push, so the project is
// unchanged when it returns false.
bool QDialogAddSubDevice::createSubDevice()
{
    QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance();
    if (!m_controller || !sa || hasNodeAt(m_result.address))
        return false;
    const QString addressText = m_result.address + QStringLiteral("/255.0.0.0");
    CSASubDevice *node = nullptr;
    // The network node gets its universe count from the manager's factory here, and the loop near
    // the end skips it. Nodes of the other types start without universes and receive them in that
    // loop.
    if (m_result.type == sStandAloneModelInfo::NetworkNode) {
        node = sa->newSubDevice(sStandAloneModelInfo::NetworkNode, m_result.universeCount);
    } else {
        node = new CSASubDevice(nullptr, QStringLiteral("%1 %2").arg(QtKvlWord::tr(QStringLiteral("New")),
                                                                     deviceModelName(m_result.type)),
                                QString());
    }
    if (!node)
        return false;
    node->setCurrentIdType(1);
    node->setAddress(addressText);
    node->setDeviceType(m_result.type);
    // A picked node keeps its own name and a typed one is named after its type and address. Types
    // that are not IP nodes keep the name they were created with, unless hardware is found below.
    if (sStandAloneModelInfo::isIpNode(m_result.type))
        node->setName(m_result.name.isEmpty() ? CSASubDevice::addressName(m_result.type, m_result.address)
                                              : m_result.name);
    if (HardwareOutputManager *manager = HardwareOutputManager::instance()) {
        // The node is not part of the configuration yet, so a temporary view carries its type,
        // address and name to the manager for the hardware search.
        OutputConfigDevice view(node->deviceType(), OutputConfigDevice::SubDevice);
        OutputConfigDevice::Settings s;
        s.idType = OutputConfigDevice::ByNetwork;
        s.address = addressText;
        s.name = node->name();
        view.applySettings(s);
        const QList<Frlk_Device *> found = manager->devicesForConfig(&view);
        if (!found.isEmpty()) {
            Frlk_Device *hardware = found.first();
            // No serial has been set on the node at this point, so only the type is asked to agree
            // with the hardware.
            bool checkSerial = false;
            bool checkType = true;
            if (!manager->matchesConfigDevice(&view, hardware, checkSerial, checkType)) {
                // Hardware of another kind than the typed type wins: the node is replaced by one
                // of the detected model. It is still owned here, hence the delete, and the new
                // object needs the address and id type again. If no replacement can be made, the
                // typed node is kept.
                if (CSASubDevice *replacement = sa->newSubDevice(manager->deviceModel(hardware), -1)) {
                    delete node;
                    node = replacement;
                    node->setAddress(addressText);
                    node->setCurrentIdType(1);
                }
            }
            // What the hardware reports replaces the serial and the name set above.
            if (Frlk_IdentityInterface *id = manager->identityInterface(hardware))
                node->setSerial(QString::number(id->getSerialNumber()));
            node->setName(QString::fromStdString(hardware->getName().toUtf8()));
        }
    }
    if (node->deviceType() != sStandAloneModelInfo::NetworkNode) {
        for (int i = 0; i < m_result.universes.size(); ++i) {
            // A universe without a number targets its own index: the list 5, -1 gives the targets
            // 5 and 1.
            const int target = m_result.universes.at(i) < 0 ? i : m_result.universes.at(i);
            auto *u = new CSADeviceUniverse(i, 1, m_result.type == sStandAloneModelInfo::ArtNetNode ? 1 : 2, target);
            u->setAddress(addressText);
            node->insertUniverse(u, -1);
        }
    }
    m_controller->setFolded(false);
    // Every view that shows devices (the device tree and the outputs list
    // among them) follows the node's arrival and its undo.
    auto *command = new AddSubDeviceCommand(node, m_controller, -1, nullptr, nullptr);
    // The views are connected before the push, because pushing a command runs it for the first
    // time and a later connection would miss the node's arrival.
    if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow()))
        window->connectDeviceViews(command);
    pushUndoCommand(command);
    return true;
}
