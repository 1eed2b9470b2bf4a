/*
 * Collects an IP address, a port and a password in a small form and hands them out through getters
 * after OK. The port and password are kept in m_port and m_password: the field signals write these
 * members, and updateControls() writes them back into the fields with signals blocked. The address
 * is read from its field when address() is called.
 */
#include "QDialogAddVPNDevice.h"

#include "DeviceDialogRows.h"
#include "QKvlFieldNote.h"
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
    m_portField->setRange(1, MaxPort);
    // A bound is no better guess at a port than the one before.
    m_portField->setKeepsOutOfRange(true);
    m_passwordField = new QLineEdit(content);
    m_passwordField->setEchoMode(QLineEdit::Password);

    const int labelWidth = 85;
    layout->addWidget(deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("IP Address")), m_ipField, labelWidth));
    layout->addWidget(deviceDialogSeparator(content));
    QWidget *portRow = deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Port")), m_portField, labelWidth);
    layout->addWidget(portRow);
    m_portNote = deviceDialogNote(content, portRow);
    m_portNote->follow(m_portField);
    layout->addWidget(m_portNote);
    layout->addWidget(deviceDialogSeparator(content));
    layout->addWidget(
        deviceDialogRow(content, QtKvlWord::tr(QStringLiteral("Password")), m_passwordField, labelWidth));
    layout->addWidget(deviceDialogSeparator(content));
    setContentWidget(content);

    connect(m_portField, &QKvlIntEdit::valueChanged, this, &QDialogAddVPNDevice::onPortIndexChanged);
    connect(m_passwordField, &QLineEdit::editingFinished, this, &QDialogAddVPNDevice::onPasswordEditingFinished);

    updateControls();
    m_address.clear();
}

QDialogAddVPNDevice::~QDialogAddVPNDevice() = default;

// Reads the field anew on each call and overwrites m_address with the result.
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

// Without the blockers, setValue() could come back through onPortIndexChanged(), which calls this
// method. A negative port shows as an empty field.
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

void QDialogAddVPNDevice::onPortIndexChanged(int value)
{
    m_port = value;
    updateControls();
}

// Qt emits editingFinished when Return is pressed or the field loses the focus, so m_password does
// not follow each key.
void QDialogAddVPNDevice::onPasswordEditingFinished()
{
    m_password = m_passwordField->text();
    updateControls();
}

void QDialogAddVPNDevice::accept()
{
    // A port refused as this OK ended the typing: the dialog stays open
    // with the reason under the field and the port it keeps.
    m_portField->finishTyping();
    // The check must follow finishTyping(), which may be what raises the note. With 20000 typed
    // over the default, OK keeps port 2431 and leaves the dialog open; as the note now counts as
    // seen, the next OK goes through.
    if (m_portNote->takeUnseen())
        return;
    QDialogBorderless::accept();
}

void QDialogAddVPNDevice::reject()
{
    QDialogBorderless::reject();
}
