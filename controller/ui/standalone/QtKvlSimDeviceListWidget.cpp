/*
 * Lines up one card per controller of the current configuration and shows a text instead while
 * there is none. controllers() reads the configuration, and sync() compares that list with m_cards
 * by place, hands cards on, adds missing ones and removes what is left over. syncDevices() and
 * OnUpdateView() differ only in whether cards that already fit are set again. The signals of the
 * cards are passed on by the list, so its owner connects once.
 */
#include "QtKvlSimDeviceListWidget.h"

#include "CSAConfig.h"
#include "CSADeviceInterface.h"
#include "SimulatorMetrics.h"
#include "QTimerLocker.h"
#include "QtKvlSimDeviceItemWidget.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QtKvlSimDeviceListWidget::QtKvlSimDeviceListWidget(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignLeft);

    m_placeholder = new QWidget(this);
    auto *column = new QVBoxLayout(m_placeholder);
    column->setSpacing(simulatorUnits(5));
    m_placeholderLabel = new QLabel(m_placeholder);
    m_placeholderLabel->setText(
        QtKvlWord::tr(QStringLiteral("No device found"), 0, -1, false) + QStringLiteral(".\n\n")
        + QtKvlWord::tr(
            QStringLiteral("You need to add at least one device and add scenes to it in order to use this section"), 0,
            -1, false)
        + QStringLiteral("."));
    m_placeholderLabel->setFixedWidth(simulatorUnits(250));
    m_placeholderLabel->setWordWrap(true);
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_placeholderLabel, 0, Qt::AlignCenter);
    // The placeholder stays the last item of the layout: sync() inserts a card at index
    // m_cards.size(), which is just in front of it.
    m_layout->addWidget(m_placeholder, 1, Qt::AlignCenter);
}

QList<CSADeviceInterface *> QtKvlSimDeviceListWidget::controllers()
{
    QList<CSADeviceInterface *> found;
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // Without a manager or a configuration the result is empty, which makes sync() remove all
    // cards and show the placeholder.
    const CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    if (!config)
        return found;
    for (int i = 0; i < config->deviceCount(); ++i) {
        CSADeviceInterface *device = config->deviceAt(i);
        if (device && device->role() == CSADeviceInterface::ControllerRole)
            found.append(device);
    }
    return found;
}

void QtKvlSimDeviceListWidget::removeCard(int index)
{
    QtKvlSimDeviceItemWidget *card = m_cards.takeAt(index);
    // deleteLater() keeps the card until the event loop runs again, so it is taken out of the
    // layout and hidden first; otherwise it would stay in sight until then.
    m_layout->removeWidget(card);
    card->hide();
    card->deleteLater();
}

bool QtKvlSimDeviceListWidget::sync(bool refreshAll)
{
    const QList<CSADeviceInterface *> devices = controllers();
    bool unchanged = true;
    // Cards are matched by place. When B leaves A, B, C, the second card is handed C and the third
    // is removed below, so no card has to be moved.
    for (int k = 0; k < devices.size(); ++k) {
        CSADeviceInterface *device = devices.at(k);
        if (k < m_cards.size()) {
            if (refreshAll || m_cards.at(k)->device() != device) {
                // Compared before setDevice(), after which both sides would be equal. Setting the
                // same device again on a full refresh leaves the result true.
                unchanged = unchanged && m_cards.at(k)->device() == device;
                m_cards.at(k)->setDevice(device);
            }
            continue;
        }
        // A device shows on one card only.
        bool shown = false;
        for (const QtKvlSimDeviceItemWidget *card : qAsConst(m_cards))
            shown = shown || card->device() == device;
        if (shown)
            continue;
        auto *card = new QtKvlSimDeviceItemWidget(device, this);
        m_layout->insertWidget(m_cards.size(), card);
        m_cards.append(card);
        connect(card, &QtKvlSimDeviceItemWidget::sceneClicked, this, &QtKvlSimDeviceListWidget::sceneClicked);
        connect(card, &QtKvlSimDeviceItemWidget::sceneStateChanged, this,
                &QtKvlSimDeviceListWidget::sceneStateChanged);
        unchanged = false;
    }
    while (m_cards.size() > devices.size()) {
        removeCard(m_cards.size() - 1);
        unchanged = false;
    }
    m_placeholder->setVisible(m_cards.isEmpty());
    return unchanged;
}

bool QtKvlSimDeviceListWidget::syncDevices()
{
    return sync(false);
}

void QtKvlSimDeviceListWidget::OnUpdateView()
{
    QTimerLocker lock(QStringLiteral("QtKvlSimDeviceListWidget::OnUpdateView"));
    sync(true);
}

void QtKvlSimDeviceListWidget::clearDevices()
{
    while (!m_cards.isEmpty())
        removeCard(m_cards.size() - 1);
    m_placeholder->setVisible(true);
}
