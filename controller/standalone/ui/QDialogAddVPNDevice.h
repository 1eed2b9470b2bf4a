#pragma once

#include "QDialogBorderless.h"

class QKvlIntEdit;
class QLineEdit;
class QtKvlIPControl;

// Asks for the IP address, port and password of a device the automatic
// detection cannot reach (a routed or virtual private network). It only
// collects the values; the caller registers the device.
class QDialogAddVPNDevice : public QDialogBorderless
{
    Q_OBJECT

public:
    static constexpr int DefaultPort = 2431;

    explicit QDialogAddVPNDevice(QWidget *parent = nullptr);
    ~QDialogAddVPNDevice() override;

    // The typed address as dotted text + "/255.255.255.0" (kept as the
    // last address handed out).
    QString address();
    int port() const { return m_port; }
    QString name() const { return m_name; }
    // Held in memory only, for the caller to hand on; never written out.
    QString password() const { return m_password; }

    void setAddress(const QString &address);
    void setPassword(const QString &password);
    void updateControls();

    QtKvlIPControl *ipField() const { return m_ipField; }
    QKvlIntEdit *portField() const { return m_portField; }
    QLineEdit *passwordField() const { return m_passwordField; }

public slots:
    void onPortIndexChanged(int value);
    void onPasswordEditingFinished();
    void accept() override;
    void reject() override;

private:
    // Whether the port last typed lies outside 1 to 65535: such a port is
    // refused, never taken as the nearer bound.
    bool typedPortOutOfRange() const;

    QKvlIntEdit *m_portField = nullptr;
    QtKvlIPControl *m_ipField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    int m_port = DefaultPort;
    // The port text as the user typed it; empty once the value was set
    // otherwise (dragged, stepped).
    QString m_typedPort;
    QString m_address;
    QString m_name;
    QString m_password;
};
