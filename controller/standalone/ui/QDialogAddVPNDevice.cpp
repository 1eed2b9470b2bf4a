#include "QDialogAddVPNDevice.h"

#include "DeviceDialogRows.h"
#include "HardwareOutputManager.h"
#include "QKvlIntEdit.h"
#include "QtKvlIPControl.h"
#include "QtKvlWord.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

QDialogAddVPNDevice::QDialogAddVPNDevice(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel),
      m_name(QtKvlWord::tr(QStringLiteral("VPN Device")))
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);

    m_ipField = new QtKvlIPControl(content);
    m_portField = new QKvlIntEdit(content);
    // Any UDP port a device may be reached on behind a router.
    m_portField->setRange(1, 65535);
    m_passwordField = new QLineEdit(content);
    m_passwordField->setEchoMode(QLineEdit::Password);

    const int labelWidth = 85;
    layout->addWidget(deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("IP Address")), m_ipField, labelWidth));
    layout->addWidget(deviceDialogSeparator(content));
    layout->addWidget(deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Port")), m_portField, labelWidth));
    layout->addWidget(deviceDialogSeparator(content));
    layout->addWidget(
        deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Password")), m_passwordField, labelWidth));
    layout->addWidget(deviceDialogSeparator(content));
    setContentWidget(content);

    connect(m_portField, &QKvlIntEdit::valueChanged, this, &QDialogAddVPNDevice::onPortIndexChanged);
    // The field's own handling of an edit runs first (it reports the value
    // as valueChanging), so the typed text is what stays.
    connect(m_portField, &QKvlIntEdit::valueChanging, this, [this] { m_typedPort.clear(); });
    connect(m_portField, &QLineEdit::textEdited, this, [this](const QString &text) { m_typedPort = text.trimmed(); });
    connect(m_passwordField, &QLineEdit::editingFinished, this, &QDialogAddVPNDevice::onPasswordEditingFinished);

    updateControls();
    m_address.clear();
}

QDialogAddVPNDevice::~QDialogAddVPNDevice() = default;

QString QDialogAddVPNDevice::address()
{
    m_address = m_ipField->address().toString() + QStringLiteral("/255.255.255.0");
    return m_address;
}

void QDialogAddVPNDevice::setAddress(const QString &address)
{
    m_address = address;
    updateControls();
}

void QDialogAddVPNDevice::setPassword(const QString &password)
{
    m_password = password;
    updateControls();
}

void QDialogAddVPNDevice::updateControls()
{
    {
        const QSignalBlocker block(m_portField);
        if (m_port < 0)
            m_portField->clear();
        else
            m_portField->setValue(m_port);
    }
    const QSignalBlocker block(m_passwordField);
    m_passwordField->setText(m_password);
}

bool QDialogAddVPNDevice::typedPortOutOfRange() const
{
    bool number = false;
    const qint64 typed = m_typedPort.toLongLong(&number);
    return number && (typed < m_portField->minimum() || typed > m_portField->maximum());
}

void QDialogAddVPNDevice::onPortIndexChanged(int value)
{
    // A typed port out of range comes as the nearer bound: the port stays.
    if (!typedPortOutOfRange())
        m_port = value;
    updateControls();
}

void QDialogAddVPNDevice::onPasswordEditingFinished()
{
    m_password = m_passwordField->text();
    updateControls();
}

void QDialogAddVPNDevice::accept()
{
    if (typedPortOutOfRange()) {
        // Told, and the dialog stays open with the port it had.
        const QString text = QtKvlWord::tr(QStringLiteral("Port %1 cannot be used: a port is a number from %2 to %3."))
                                 .arg(m_typedPort)
                                 .arg(m_portField->minimum())
                                 .arg(m_portField->maximum());
        m_typedPort.clear();
        updateControls();
        if (HardwareOutputManager *manager = HardwareOutputManager::instance())
            emit manager->showMessage(title(), text);
        return;
    }
    QDialogBorderless::accept();
}

void QDialogAddVPNDevice::reject()
{
    QDialogBorderless::reject();
}
