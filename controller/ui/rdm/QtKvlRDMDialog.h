#pragma once

#include "CDmxAddr.h"
#include "QDialogBorderless.h"

class Frlk_Device;
class QKvlComboBox;
class QPushButton;
class QWidget;
class QtKvlRDMView;
class CRdmFixture;

// The RDM window: the user picks a device, its RDM responders are
// discovered per universe, looked at and set in the panel, and imported
// into the patch in one undo step. While it exists the DMX output sends
// nothing (the output is busy). There is at most one.
class QtKvlRDMDialog : public QDialogBorderless
{
    Q_OBJECT

public:
    explicit QtKvlRDMDialog(QWidget *parent = nullptr);
    ~QtKvlRDMDialog() override;

    static QtKvlRDMDialog *instance();

    void refreshDevices();
    void updateImportButton();
    // The responders the import would add, in the manager's order.
    QList<CRdmFixture *> importCandidates() const;
    // Where a responder is patched: its start address on the show universe
    // its port is routed to.
    static CDmxAddr importAddress(CRdmFixture *fixture);

    QKvlComboBox *deviceCombo() const { return devices; }
    QPushButton *importButton() const { return importFixtures; }
    QtKvlRDMView *view() const { return body; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onDeviceIndexChanged(int index);
    void onFixtureChecked();
    void onImportButtonClicked(bool checked = false);

private:
    Frlk_Device *deviceOfItem(int index) const;
    QString deviceText(Frlk_Device *device) const;

    QWidget *toolBar;
    QKvlComboBox *devices;
    QPushButton *importFixtures;
    QtKvlRDMView *body;
};
