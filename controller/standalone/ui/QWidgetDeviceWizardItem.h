#pragma once

#include "CSADevice.h"

#include <QIcon>
#include <QList>
#include <QRect>
#include <QWidget>

class CSAControllerDevice;
class QHBoxLayout;
class QSplitButton;

// One card of the device wizard: a device's icon, name, model and serial,
// "USB" and "IP" tags with presence marks, and a split button with the
// actions that fit the device's state. Choosing an action emits one
// request; the wizard carries it out. The card never changes the project.
class QWidgetDeviceWizardItem : public QWidget
{
    Q_OBJECT

public:
    // Buses of a connect request.
    enum eBusType { BusUsb = 0, BusIp = 1 };

    explicit QWidgetDeviceWizardItem(QWidget *parent = nullptr);

    void setDevice(CSADevice *device);
    CSADevice *device() const { return m_device; }
    // Set before setDevice: the controllers a node card can be attached to,
    // or the detected devices a controller card can be matched with.
    void setCandidates(const QList<CSADevice *> &candidates) { m_candidates = candidates; }
    const QList<CSADevice *> &candidates() const { return m_candidates; }
    void refresh();

    QSplitButton *splitButton() const { return m_splitButton; }
    bool isUsbCapable() const { return m_usbCapable; }
    bool isIpCapable() const { return m_ipCapable; }
    bool isPresentOnUsb() const { return m_presentOnUsb; }
    bool isPresentOnIp() const { return m_presentOnIp; }
    bool isConnectedOverUsb() const { return m_connectedUsb; }
    bool isConnectedOverIp() const { return m_connectedIp; }
    bool isInProject() const { return m_inProject; }
    QString nameText() const { return m_nameText; }
    QString secondLine() const { return m_secondLine; }
    // The picture of the device's kind or model (the stand-alone manager's).
    QIcon modelIcon() const { return m_modelIcon; }
    QStringList actionTexts() const { return m_actionTexts; }
    QVector<int> actionValues() const { return m_actionValues; }
    QVector<bool> actionEnabled() const { return m_actionEnabled; }

signals:
    void requestAttach(CSADevice *device, CSAControllerDevice *controller);
    void requestConnect(CSADevice *device, int bus);
    void requestDisconnect(CSADevice *device);
    void requestImport(CSADevice *device);
    void requestMatch(CSADevice *device, CSAControllerDevice *controller);
    void requestRemove(CSADevice *device);

public slots:
    void onSplitButtonClicked(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildActions();
    void updateRects();

    CSADevice *m_device = nullptr;
    QList<CSADevice *> m_candidates;
    QHBoxLayout *m_layout = nullptr;
    QSplitButton *m_splitButton = nullptr;
    QIcon m_presenceIcon;
    QIcon m_modelIcon;
    QString m_nameText;
    QString m_secondLine;
    QRect m_iconRect, m_nameRect, m_secondRect, m_usbRect, m_ipRect;
    bool m_usbCapable = false;
    bool m_ipCapable = false;
    bool m_presentOnUsb = false;
    bool m_presentOnIp = false;
    bool m_connectedUsb = false;
    bool m_connectedIp = false;
    bool m_inProject = false;
    QStringList m_actionTexts;
    QVector<int> m_actionValues;
    QVector<bool> m_actionEnabled;
};
