/*
 * Lets the user pick a device, command, zone, scene and value and shows the UDP message that
 * results. The handlers share one pattern: store the choice in a member, let composeMessage()
 * build the texts, then let refresh() rebuild the widgets from the members. The members are thus
 * the truth and the widgets only mirror them. refresh() cuts the signal connections while it
 * works, since its own changes would otherwise call the handlers again. The command kind decides
 * which rows show and which message is built.
 */
#include "QDialogUdpWizard.h"

#include "CArea.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CScene.h"
#include "QButtonColor.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QKvlUuidManager.h"
#include "QWidgetPropertiesList.h"
#include "QWidgetPropertiesListItem.h"
#include "QtKvlStandAloneManager.h"
#include "UdpMessageServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTextEdit>

namespace
{
// Highest command code offered; refresh() tries 0 up to and including this one.
constexpr int LastCommand = 12;
constexpr int MinExtraColor = 1;
constexpr int MaxExtraColor = 256;

// Gives null for a null page as well as for one without scenes, so callers need no check of their
// own.
CSAConfigScene *firstEntryOf(const CSADevicePage *page)
{
    return (page && page->sceneCount() > 0) ? page->sceneAt(0) : nullptr;
}
} // namespace

QDialogUdpWizard::QDialogUdpWizard(QWidget *parent, int command, QDialogButtonBox::StandardButtons buttons)
    : QDialogBorderless(parent, buttons)
    , m_command(command)
    , m_commandKind(udpMessageServices().kind(command))
{
    setTitle(tr("UDP Wizard"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("QFeatureWidget"));
    buildLayout();
    connectSignals();
    refresh();
}

// The delegated constructor has already built and refreshed the dialog before the device is
// stored. The scene entry, the message and the widgets therefore have to be brought up to date
// once more, in this order, as each step uses the one before.
QDialogUdpWizard::QDialogUdpWizard(QWidget *parent, int command, CSAControllerDevice *device,
                                   QDialogButtonBox::StandardButtons buttons)
    : QDialogUdpWizard(parent, command, buttons)
{
    m_device = device;
    takeFirstSceneEntry();
    composeMessage();
    refresh();
}

// Searches by the untranslated row name set in buildLayout(), so the result does not depend on the
// language. Gives null when no row has that name.
QWidgetPropertiesListItem *QDialogUdpWizard::row(const QString &name) const
{
    for (QWidgetPropertiesListItem *item : m_rows->items()) {
        if (item->property("rowName").toString() == name)
            return item;
    }
    return nullptr;
}

void QDialogUdpWizard::buildLayout()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_rows = new QWidgetPropertiesList;
    m_result = new QTextEdit;
    m_result->setReadOnly(true);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_result, 1);
    setContentLayout(layout);

    m_deviceList = new QKvlComboBox;
    // The first entry carries an empty UUID and stands for no device; refresh() counts on it being
    // at index 0. The list is filled only here, so devices created later do not appear in an open
    // dialog.
    m_deviceList->addItem(QStringLiteral("-"), QString());
    if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance()) {
        QList<CSAControllerDevice *> devices;
        manager->controllerDevices(devices, nullptr);
        for (CSAControllerDevice *d : qAsConst(devices))
            m_deviceList->addItem(d->name(), d->getUuid());
    }
    m_commandList = new QKvlComboBox;
    m_zoneList = new QKvlComboBox;
    m_sceneList = new QKvlComboBox;
    m_colorButton = new QButtonColor;
    m_colorButton->setCheckable(false);
    const int side = int(QKvlStyle::scaledValue(15));
    m_colorButton->setFixedSize(side, side);
    m_extraColorEdit = new QKvlIntEdit;
    m_valueEdit = new QKvlIntEdit;

    // The label is translated, while the property keeps the source text as a stable key for row().
    // QT_TR_NOOP in the calls below marks the texts for translation without translating them yet.
    auto add = [this](const char *name, QWidget *editor) {
        QWidgetPropertiesListItem *item = m_rows->addItem(tr(name), editor);
        item->setProperty("rowName", QString::fromLatin1(name));
        return item;
    };
    add(QT_TR_NOOP("Device"), m_deviceList);
    add(QT_TR_NOOP("Command"), m_commandList);
    m_zoneRow = add(QT_TR_NOOP("Zone"), m_zoneList);
    m_sceneRow = add(QT_TR_NOOP("Scene"), m_sceneList);
    m_colorRow = add(QT_TR_NOOP("Color"), m_colorButton);
    m_extraColorRow = add(QT_TR_NOOP("Extra Color"), m_extraColorEdit);
    m_valueRow = add(QT_TR_NOOP("Value"), m_valueEdit);
    setMinimumSize(int(QKvlStyle::scaledValue(560)), int(QKvlStyle::scaledValue(300)));
}

// Stores the connections so that disconnectSignals() can remove exactly these. The number fields
// are connected with both valueChanging and valueChanged, so the message follows either signal.
void QDialogUdpWizard::connectSignals()
{
    using Combo = void (QComboBox::*)(int);
    // The typed pointer picks the int overload of currentIndexChanged.
    const Combo changed = &QComboBox::currentIndexChanged;
    using ColorSignal = void (QButtonColor::*)(QKvlColor);
    m_connections << connect(m_deviceList, changed, this, &QDialogUdpWizard::onDeviceCurrentIndexChanged)
                  << connect(m_commandList, changed, this, &QDialogUdpWizard::onCommandCurrentIndexChanged)
                  << connect(m_zoneList, changed, this, &QDialogUdpWizard::onPageCurrentIndexChanged)
                  << connect(m_sceneList, changed, this, &QDialogUdpWizard::onSceneCurrentIndexChanged)
                  << connect(m_valueEdit, &QKvlIntEdit::valueChanging, this, &QDialogUdpWizard::onValueChanged)
                  << connect(m_valueEdit, &QKvlIntEdit::valueChanged, this, &QDialogUdpWizard::onValueChanged)
                  << connect(m_extraColorEdit, &QKvlIntEdit::valueChanging, this,
                             &QDialogUdpWizard::onExtraColorChanged)
                  << connect(m_extraColorEdit, &QKvlIntEdit::valueChanged, this,
                             &QDialogUdpWizard::onExtraColorChanged)
                  << connect(m_colorButton, static_cast<ColorSignal>(&QButtonColor::colorChanged), this,
                             &QDialogUdpWizard::onColorButtonChanged);
}

void QDialogUdpWizard::disconnectSignals()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}

// Takes the first scene of the first page that has one. With an empty page 0 and two scenes on
// page 1, the entry is the first scene of page 1. It ends as null without a device or when no page
// has scenes.
void QDialogUdpWizard::takeFirstSceneEntry()
{
    m_sceneEntry = nullptr;
    if (!m_device)
        return;
    for (int i = 0; i < m_device->pageCount() && !m_sceneEntry; ++i)
        m_sceneEntry = firstEntryOf(m_device->pageAt(i));
}

float QDialogUdpWizard::fraction() const
{
    const int maximum = udpMessageServices().maximum(m_device, m_command);
    // Turns the value into a share of the command's maximum: 50 of 200 gives 0.25. A maximum of 0
    // or less gives 0 and avoids the division.
    return maximum > 0 ? float(m_value) / float(maximum) : 0.0f;
}

// Builds two texts from the same inputs, differing only in the last argument: the detailed one and
// the one shown as the result. Both are emptied first, so without a device nothing old remains.
// Kind 3 uses the colour, kind 5 the extra colour with the value, and the other kinds the value
// alone.
void QDialogUdpWizard::composeMessage()
{
    m_detailedMessage.clear();
    m_message.clear();
    if (!m_device)
        return;
    const UdpMessageServices &services = udpMessageServices();
    if (m_commandKind == 3) {
        m_detailedMessage = services.udpColorMessage(m_device, m_sceneEntry, m_command, m_color, true);
        m_message = services.udpColorMessage(m_device, m_sceneEntry, m_command, m_color, false);
    } else if (m_commandKind == 5) {
        m_detailedMessage =
            services.udpExtraColorMessage(m_device, m_sceneEntry, m_command, m_extraColor, fraction(), true);
        m_message =
            services.udpExtraColorMessage(m_device, m_sceneEntry, m_command, m_extraColor, fraction(), false);
    } else {
        m_detailedMessage = services.udpValueMessage(m_device, m_sceneEntry, m_command, fraction(), true);
        m_message = services.udpValueMessage(m_device, m_sceneEntry, m_command, fraction(), false);
    }
}

// Rebuilds the lists and rows from the members. The connections are cut first and made again as
// the last step; a return added in between would leave the dialog deaf to input.
void QDialogUdpWizard::refresh()
{
    disconnectSignals();
    m_commandList->clear();
    m_zoneList->clear();
    m_sceneList->clear();
    m_result->clear();
    const UdpMessageServices &services = udpMessageServices();
    if (!m_device) {
        m_deviceList->setCurrentIndex(0);
        for (QWidgetPropertiesListItem *item : {m_zoneRow, m_sceneRow, m_colorRow, m_extraColorRow, m_valueRow})
            item->hide();
    } else {
        const int deviceIndex = m_deviceList->findData(m_device->getUuid(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A device missing from the list gives -1, which becomes 0 and shows the "-" entry.
        m_deviceList->setCurrentIndex(qMax(0, deviceIndex));
        for (int code = 0; code <= LastCommand; ++code) {
            const int kind = services.kind(code);
            if (services.supported(m_device, code) && kind >= 0 && kind <= 5)
                m_commandList->addItem(services.name(code), code);
        }
        // Looks up the code, not the position, because unsupported commands are left out: with
        // codes 0, 2 and 5 listed, command 5 is at index 2.
        int current = m_commandList->findData(m_command);
        if (current < 0 && m_commandList->count() > 0) {
            // The stored command is not one this device takes: follow the list.
            current = 0;
            m_command = m_commandList->itemData(0).toInt();
            m_commandKind = services.kind(m_command);
            composeMessage();
        }
        m_commandList->setCurrentIndex(current);

        auto *model = qobject_cast<QStandardItemModel *>(m_zoneList->model());
        for (int i = 0; i < m_device->pageCount(); ++i) {
            CSADevicePage *page = m_device->pageAt(i);
            const QString zone = page && page->zone() ? page->zone()->getName() : QStringLiteral("-");
            m_zoneList->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(zone), i);
            // A page without scenes stays in the list but cannot be chosen. Leaving it out would
            // shift the rows, and onPageCurrentIndexChanged() uses the row as the page index.
            if (model && (!page || page->sceneCount() == 0))
                model->item(i)->setEnabled(false);
        }
        CSADevicePage *entryPage = m_sceneEntry ? m_sceneEntry->page() : nullptr;
        // The scene list is filled only from the page of the current entry, and only if that page
        // belongs to this device. For kind 2 it stays empty, as its zone and scene rows are
        // hidden.
        if (m_commandKind != 2 && entryPage && entryPage->device() == m_device) {
            m_zoneList->setCurrentIndex(m_device->indexOfPage(entryPage));
            for (int i = 0; i < entryPage->sceneCount(); ++i) {
                CSAConfigScene *entry = entryPage->sceneAt(i);
                m_sceneList->addItem(entry && entry->scene() ? entry->scene()->getName() : QString(),
                                     entry ? entry->getUuid() : QString());
            }
            m_sceneList->setCurrentIndex(m_sceneList->findData(m_sceneEntry->getUuid()));
        } else {
            // A combo box selects its first item by itself when filled, so the selection has to be
            // cleared explicitly.
            m_zoneList->setCurrentIndex(-1);
        }
        m_zoneRow->setVisible(m_commandKind != 2);
        m_sceneRow->setVisible(m_commandKind != 2);
        m_colorRow->setVisible(m_commandKind == 3);
        m_valueRow->setVisible(m_commandKind == 1 || m_commandKind == 5);
        m_extraColorRow->setVisible(m_commandKind == 5);
        if (m_commandKind == 1 || m_commandKind == 5) {
            const int maximum = qMax(0, services.maximum(m_device, m_command));
            m_valueEdit->setRange(0, maximum);
            // The value may stem from a command with a larger range: 300 becomes 255 if the new
            // maximum is 255. The message is composed again below because it was built before this
            // limit was applied.
            m_value = qBound(0, m_value, maximum);
            m_valueEdit->setValue(m_value);
            if (m_valueRow->label())
                m_valueRow->label()->setText(QStringLiteral("%1 (MAX %2)").arg(tr("Value")).arg(maximum));
            m_extraColorEdit->setRange(MinExtraColor, MaxExtraColor);
            m_extraColor = qBound(MinExtraColor, m_extraColor, MaxExtraColor);
            m_extraColorEdit->setValue(m_extraColor);
            composeMessage();
        }
        // An empty message leaves the result field blank, as it was cleared at the start.
        if (!m_message.isEmpty()) {
            m_result->setHtml(m_detailedMessage + QStringLiteral("<br/>") + QStringLiteral("<br/>")
                              + QStringLiteral("<b>") + tr("Result") + QStringLiteral(": ") + QStringLiteral("</b>")
                              + m_message);
        }
    }
    // A list with a single entry offers no choice and is locked.
    m_commandList->setEnabled(m_commandList->count() > 1);
    m_zoneList->setEnabled(m_zoneList->count() > 1);
    m_sceneList->setEnabled(m_sceneList->count() > 1);
    connectSignals();
}

void QDialogUdpWizard::onDeviceCurrentIndexChanged(int index)
{
    const QString uuid = m_deviceList->itemData(index).toString();
    // The "-" entry leads to null, and so does a UUID whose object is not a controller device. The
    // old scene entry belongs to the previous device, so a new one is taken before composing.
    m_device = uuid.isEmpty() ? nullptr : dynamic_cast<CSAControllerDevice *>(QKvlUuidManager::findObject(uuid));
    takeFirstSceneEntry();
    composeMessage();
    refresh();
}

void QDialogUdpWizard::onCommandCurrentIndexChanged(int index)
{
    // An index of -1 means no selection and has no command code to read.
    if (index < 0)
        return;
    m_command = m_commandList->itemData(index).toInt();
    m_commandKind = udpMessageServices().kind(m_command);
    composeMessage();
    refresh();
}

void QDialogUdpWizard::onPageCurrentIndexChanged(int index)
{
    // Changing the zone always moves to that page's first scene.
    m_sceneEntry = m_device ? firstEntryOf(m_device->pageAt(index)) : nullptr;
    composeMessage();
    refresh();
}

void QDialogUdpWizard::onSceneCurrentIndexChanged(int index)
{
    const QString uuid = m_sceneList->itemData(index).toString();
    // Scenes are found by the UUID stored with the row; a row without one clears the entry.
    m_sceneEntry = uuid.isEmpty() ? nullptr : dynamic_cast<CSAConfigScene *>(QKvlUuidManager::findObject(uuid));
    composeMessage();
    refresh();
}

void QDialogUdpWizard::onValueChanged(int value)
{
    // Stored as given; refresh() limits it to the command's range.
    m_value = value;
    composeMessage();
    refresh();
}

void QDialogUdpWizard::onExtraColorChanged(int value)
{
    m_extraColor = value;
    composeMessage();
    refresh();
}

void QDialogUdpWizard::onColorButtonChanged(QKvlColor color)
{
    const QColor qcolor = color.mixToQColor();
    // An invalid colour is ignored and the previous one stays in the message.
    if (qcolor.isValid())
        m_color = qcolor;
    composeMessage();
    refresh();
}

void QDialogUdpWizard::accept()
{
    QDialog::accept();
}

void QDialogUdpWizard::reject()
{
    QDialog::reject();
}
