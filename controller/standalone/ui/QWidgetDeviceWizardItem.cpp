/*
 * Shows one device as a hand-painted card with a split button and turns the chosen action into a
 * request signal. refresh() reads device, manager and hardware state into cached flags and texts,
 * buildActions() derives the button's entries from them, and updateRects() places the texts around
 * the button. paintEvent() draws from these cached values and asks no hardware. Each entry carries
 * an int value that onSplitButtonClicked() decodes by the device's role, so the numbering in the
 * two methods has to stay the same.
 */
#include "QWidgetDeviceWizardItem.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "DeviceWizardHardware.h"
#include "DeviceDialogRows.h"
#include "QKvlStyle.h"
#include "QSplitButton.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

#include "Frlk_Device.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace {

// The fallback colours keep the card paintable when no style instance exists.
QColor styleColor(int index, const QColor &fallback)
{
    return QKvlStyle::instance() ? QKvlStyle::instance()->color(index) : fallback;
}

} // namespace

QWidgetDeviceWizardItem::QWidgetDeviceWizardItem(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_layout = new QHBoxLayout(this);
    const int m = deviceDialogScaled(8);
    m_layout->setContentsMargins(m, m, m, m);
    m_layout->setSpacing(0);
    m_splitButton = new QSplitButton(this);
    m_splitButton->setFixedWidth(deviceDialogScaled(160));
    // The stretch pushes the button to the right edge. Icon, texts and tags are not widgets; they
    // are painted into the space it leaves free.
    m_layout->addStretch();
    m_layout->addWidget(m_splitButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_splitButton, qOverload<int>(&QSplitButton::clicked), this,
            &QWidgetDeviceWizardItem::onSplitButtonClicked);
    updateRects();
}

// Refreshes even for the same pointer, so this also serves to read a changed device again. The
// candidates have to be set before, as the entries are built from them here.
void QWidgetDeviceWizardItem::setDevice(CSADevice *device)
{
    m_device = device;
    refresh();
}

void QWidgetDeviceWizardItem::refresh()
{
    // All flags start at false because several branches below are skipped for some devices, and a
    // value from the previous device would otherwise remain.
    m_usbCapable = m_ipCapable = m_presentOnUsb = m_presentOnIp = m_connectedUsb = m_connectedIp = false;
    m_inProject = false;
    if (!m_device) {
        m_modelIcon = QIcon();
        m_nameText.clear();
        m_secondLine.clear();
        // Without a device no entries are built, which hides the button.
        buildActions();
        updateRects();
        update();
        return;
    }
    // A device with a leader counts as in the project when its leader does, so the project test
    // and the active test below go to the leader. Without one, the device stands for itself.
    auto *owner = dynamic_cast<CSADevice *>(m_device->leaderDevice());
    if (!owner)
        owner = m_device;
    m_inProject = owner->owner() != nullptr;
    if (QKvlStyle::instance())
        m_presenceIcon = QKvlStyle::instance()->icon(37, false);
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    m_modelIcon = manager ? manager->deviceIcon(m_device) : QIcon();
    m_nameText = m_device->name();
    m_secondLine = m_device->modelName() + QStringLiteral("|") + m_device->serial();
    if (QtKvlStandAloneManager *sa = QtKvlStandAloneManager::instance()) {
        m_usbCapable = sa->supportsConnectionKind(m_device, 0);
        m_ipCapable = sa->supportsConnectionKind(m_device, 1);
    }
    // Presence is looked up by serial, so a device without one is marked present on neither bus.
    // The kinds 0 and 1 match BusUsb and BusIp.
    if (!m_device->serial().isEmpty()) {
        const QList<int> kinds = DeviceWizardHardware::busKindsForSerial(m_device->serial());
        m_presentOnUsb = kinds.contains(0);
        m_presentOnIp = kinds.contains(1);
    }
    const int role = m_device->role();
    // A connection is shown just for a controller in the project or a sub-device that has a
    // leader, and only while the owner is active and the device's hardware is open. The id type
    // then picks the bus, so at most one of the two flags becomes true.
    if ((role == CSADeviceInterface::ControllerRole && m_inProject) ||
        (role == CSADeviceInterface::SubDeviceRole && m_device->leaderDevice())) {
        Frlk_Device *hardware = owner->isActive() ? DeviceWizardHardware::findDevice(m_device) : nullptr;
        if (hardware && hardware->isOpen()) {
            m_connectedUsb = m_device->currentIdType() == 0;
            m_connectedIp = m_device->currentIdType() == 1;
        }
    }
    // The button comes first: updateRects() depends on its width and on whether it is hidden, and
    // both are set in buildActions().
    buildActions();
    updateRects();
    update();
}

// Fills three parallel lists, where index i is one entry's text, value and enabled state. For a
// controller, 0 and 1 connect, 2 disconnects, 3 + i matches candidate i, and -1 deletes or
// imports. For a sub-device, i attaches to candidate i, and -1 detaches or asks for a new
// controller.
void QWidgetDeviceWizardItem::buildActions()
{
    m_actionTexts.clear();
    m_actionValues.clear();
    m_actionEnabled.clear();
    auto add = [this](const QString &text, int value, bool enabled) {
        m_actionTexts << text;
        m_actionValues << value;
        m_actionEnabled << enabled;
    };
    const int role = m_device ? m_device->role() : -1;
    if (role == CSADeviceInterface::ControllerRole) {
        // This tests the device's own owner, not the leader's as m_inProject does.
        // onSplitButtonClicked() makes the same test to tell Delete from Import, since both use
        // -1.
        const bool configured = m_device->owner() != nullptr;
        if (m_usbCapable)
            add(QtKvlWord::tr(QStringLiteral("Connect via USB")), 0, m_presentOnUsb && !m_connectedUsb);
        if (m_ipCapable)
            add(QtKvlWord::tr(QStringLiteral("Connect via IP")), 1, m_presentOnIp && !m_connectedIp);
        if (m_connectedUsb || m_connectedIp)
            add(QtKvlWord::tr(QStringLiteral("Disconnect")), 2, true);
        // Matching is offered to a configured controller that has no serial yet. The second
        // candidate, i = 1, gets value 4, and the click handler takes 3 off again.
        if (configured && m_device->serial().isEmpty()) {
            for (int i = 0; i < m_candidates.size(); ++i) {
                const CSADevice *c = m_candidates.at(i);
                add(QtKvlWord::tr(QStringLiteral("Match with %1"))
                        .arg(QStringLiteral("%1 (%2)").arg(c->name(), c->serial())),
                    3 + i, true);
            }
        }
        if (configured)
            add(QtKvlWord::tr(QStringLiteral("Delete")), -1, true);
        else
            add(QtKvlWord::tr(QStringLiteral("Import without connecting")), -1, true);
    } else if (role == CSADeviceInterface::SubDeviceRole) {
        CSADeviceInterface *leader = m_device->leaderDevice();
        if (leader)
            add(QtKvlWord::tr(QStringLiteral("Detach from %1")).arg(leader->name()), -1, true);
        else if (m_candidates.isEmpty())
            add(QtKvlWord::tr(QStringLiteral("Attach to %1"))
                    .arg(QtKvlWord::tr(QStringLiteral("new controller")).toLower()),
                -1, true);
        // The current leader is left out, but the values keep the candidates' own indexes: with
        // candidates A, B, C and leader B, the entries carry 0 and 2. Renumbering them would
        // attach to the wrong controller.
        for (int i = 0; i < m_candidates.size(); ++i) {
            if (m_candidates.at(i) != leader)
                add(QtKvlWord::tr(QStringLiteral("Attach to %1")).arg(m_candidates.at(i)->name()), i, true);
        }
    }
    m_splitButton->setItems(m_actionTexts, m_actionValues);
    QString tip;
    for (int i = 0; i < m_actionTexts.size(); ++i) {
        m_splitButton->setItemEnabled(i, m_actionEnabled.at(i));
        // The tooltip names the first enabled entry and stays empty when none is enabled.
        if (tip.isEmpty() && m_actionEnabled.at(i))
            tip = m_actionTexts.at(i);
    }
    m_splitButton->setToolTip(tip);
    m_splitButton->setVisible(!m_actionTexts.isEmpty());
    m_splitButton->updateMenu();
    // Never narrower than the longest choice, so that no text is cut.
    m_splitButton->setFixedWidth(qMax(deviceDialogScaled(160), m_splitButton->sizeHint().width()));
}

// Decodes the value by role, in the numbering of buildActions(). The upper bounds guard the list
// access in case the candidates were replaced after the entries were built.
void QWidgetDeviceWizardItem::onSplitButtonClicked(int value)
{
    if (!m_device)
        return;
    const int role = m_device->role();
    if (role == CSADeviceInterface::ControllerRole) {
        if (value < 0) {
            if (m_device->owner())
                emit requestRemove(m_device);
            else
                emit requestImport(m_device);
        } else if (value == 0 || value == 1) {
            emit requestConnect(m_device, value);
        } else if (value == 2) {
            emit requestDisconnect(m_device);
        } else if (value - 3 < m_candidates.size()) {
            emit requestMatch(m_device, dynamic_cast<CSAControllerDevice *>(m_candidates.at(value - 3)));
        }
    } else if (role == CSADeviceInterface::SubDeviceRole) {
        if (value < 0)
            emit requestAttach(m_device, nullptr);
        else if (value < m_candidates.size())
            emit requestAttach(m_device, dynamic_cast<CSAControllerDevice *>(m_candidates.at(value)));
    }
}

// Works from right to left: button, IP tag, USB tag, then the texts in what remains beside the
// icon. At scale 1, with width 600, a 160 button, margin 8 and tag widths 12 and 25, the button
// starts at 432, IP at 400 and USB at 355, which leaves the texts at most 316.
void QWidgetDeviceWizardItem::updateRects()
{
    const int m = deviceDialogScaled(10);
    const int iconSize = deviceDialogScaled(20);
    const QFontMetrics fm(font());
    const int h = height();
    // From the layout's rule rather than the button's geometry, which the
    // layout sets only after this card's resize.
    const int margin = m_layout->contentsMargins().right();
    // isHidden() and not isVisible(), which is also false while the card itself is not on screen
    // yet; the button's width would then be missing from the sum.
    const int buttonLeft = width() - margin - (m_splitButton->isHidden() ? 0 : m_splitButton->width());
    const int ipWidth = fm.horizontalAdvance(QStringLiteral("IP"));
    const int usbWidth = fm.horizontalAdvance(QStringLiteral("USB"));
    m_ipRect = QRect(buttonLeft - ipWidth - 2 * m, 0, ipWidth, h);
    m_usbRect = QRect(m_ipRect.left() - 2 * m - usbWidth, 0, usbWidth, h);
    m_iconRect = QRect(0, 0, iconSize + 2 * m, h);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics bm(bold);
    // Both lines are measured in bold because paintEvent() draws both in bold. The width is capped
    // at the USB tag, and a negative result on a very narrow card becomes 0 below.
    const int textWidth = qMin(qMax(m + bm.horizontalAdvance(m_nameText), m + bm.horizontalAdvance(m_secondLine)),
                               m_usbRect.left() - m_iconRect.right());
    // Two equal lines with a gap of half m: at height 50 and m = 10 each line is 22 high, and the
    // second starts at 27.
    const int lineHeight = (h - m / 2) / 2;
    m_nameRect = QRect(m_iconRect.right() + 1, 0, qMax(0, textWidth), lineHeight);
    m_secondRect = QRect(m_nameRect.left(), m_nameRect.bottom() + 1 + m / 2, m_nameRect.width(), lineHeight);
}

// The rectangles depend on the card's width and height, so they are computed again before the
// repaint.
void QWidgetDeviceWizardItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRects();
    update();
}

void QWidgetDeviceWizardItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    // A plain QWidget subclass has to draw this primitive itself for a style sheet background to
    // appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool connected = m_connectedUsb || m_connectedIp;
    const QColor accent = styleColor(3, QColor(0x2a, 0x9d, 0xf4));
    const QColor grey = styleColor(10, QColor(0x90, 0x90, 0x90));
    const QColor fill = m_inProject ? styleColor(51, QColor(0x3a, 0x3a, 0x3a)) : styleColor(49, QColor(0x30, 0x30, 0x30));
    const QColor outline = m_inProject && connected ? accent : styleColor(1, QColor(0x50, 0x50, 0x50));
    const qreal inset = QKvlStyle::scaledValue(1);
    const qreal radius = QKvlStyle::scaledValue(4);
    p.setPen(outline);
    // The fill shows project membership; the accent outline needs a connection as well.
    p.setBrush(fill);
    // Drawn slightly inside the card, so that the outline is not cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const int iconSize = deviceDialogScaled(20);
    if (!m_modelIcon.isNull()) {
        const QRect target(m_iconRect.center().x() - iconSize / 2, m_iconRect.center().y() - iconSize / 2, iconSize,
                           iconSize);
        m_modelIcon.paint(&p, target);
    }
    p.setPen(styleColor(8, Qt::white));
    p.drawText(m_nameRect, Qt::AlignLeft | Qt::AlignBottom, m_nameText);
    p.setPen(grey);
    p.drawText(m_secondRect, Qt::AlignLeft | Qt::AlignTop, m_secondLine);
    // Text and mark are independent: the text needs capability, the mark presence. The accent
    // colour on the text needs both presence and a connection. The mark sits left of the text; at
    // scale 1 its 12 pixels fit in the gap of 20 between the two tags.
    auto tag = [&](bool capable, bool present, bool on, const QRect &r, const QString &text) {
        if (capable) {
            p.setPen(present && on ? accent : grey);
            p.drawText(r, Qt::AlignCenter, text);
        }
        if (present) {
            const int s = deviceDialogScaled(12);
            const QRect mark(r.left() - deviceDialogScaled(12), r.center().y() - s / 2, s, s);
            if (!m_presenceIcon.isNull())
                m_presenceIcon.paint(&p, mark, Qt::AlignCenter, QIcon::Normal, on ? QIcon::On : QIcon::Off);
            else {
                // Drawn when no presence icon was loaded. The pen removed here does not affect the
                // next tag's text, which sets its own pen first.
                p.setPen(Qt::NoPen);
                p.setBrush(on ? accent : grey);
                p.drawEllipse(mark.adjusted(2, 2, -2, -2));
            }
        }
    };
    tag(m_usbCapable, m_presentOnUsb, m_connectedUsb, m_usbRect, QStringLiteral("USB"));
    tag(m_ipCapable, m_presentOnIp, m_connectedIp, m_ipRect, QStringLiteral("IP"));
}
