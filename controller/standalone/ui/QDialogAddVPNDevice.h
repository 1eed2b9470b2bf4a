#pragma once

#include "QDialogBorderless.h"

class QKvlFieldNote;
class QKvlIntEdit;
class QLineEdit;
class QtKvlIPControl;

// Asks for the IP address, port and password of a device the automatic
// detection cannot reach (a routed or virtual private network). It only
// collects the values; the caller registers the device. A typed port that
// is empty or outside 1 to MaxPort is refused (the port stays) with the
// reason under the field, and the OK that follows at once is refused too.
class QDialogAddVPNDevice : public QDialogBorderless
{
    Q_OBJECT

public:
    static constexpr int DefaultPort = 2431;
    static constexpr int MaxPort = 10000;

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
    QKvlFieldNote *portNote() const { return m_portNote; }

public slots:
    void onPortIndexChanged(int value);
    void onPasswordEditingFinished();
    void accept() override;
    void reject() override;

private:
    QKvlIntEdit *m_portField = nullptr;
    QKvlFieldNote *m_portNote = nullptr;
    QtKvlIPControl *m_ipField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    int m_port = DefaultPort;
    QString m_address;
    QString m_name;
    QString m_password;
};
