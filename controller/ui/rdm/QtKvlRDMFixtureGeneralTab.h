#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

class CRdmFixture;
class QButtonCheckBox;
class QClearableButton;
class QKvlComboBox;
class QKvlIntEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The General tab of the responder panel: what the device tells about
// itself; its label, start address and personality, written with "Save
// settings" and read back (a start address never past 513 minus the
// footprint of the personality, said under the field when it stands at that
// bound, as a personality typed past the responder's count is held to its
// last; a personality whose footprint shows only once written moves the
// address back so that its channels fit); the profile used by the import;
// and the pairing with a patched fixture whose name, address and mode "Apply
// profile settings" writes to the device.
class QtKvlRDMFixtureGeneralTab : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlRDMFixtureGeneralTab(QWidget *parent = nullptr);

    void setFixture(CRdmFixture *fixture);
    CRdmFixture *fixture() const { return shown; }
    void refresh();
    void fillFixtureCombo();
    QWidget *addRow(const QString &title, QWidget *value);

    // Pause between a write and each read-back (250 ms).
    static void setVerifyInterval(int ms);

    QLineEdit *labelEdit() const { return nameEdit; }
    QKvlIntEdit *addressEdit() const { return address; }
    // Under the address field: why it goes no higher, when it stands at
    // the highest start address for the footprint.
    QLabel *addressHintLabel() const { return addressHint; }
    QKvlIntEdit *personalityEdit() const { return personality; }
    // Under the personality field: why it goes no higher, when a number
    // past the responder's personalities was typed and held to the last.
    QLabel *personalityHintLabel() const { return personalityHint; }
    QClearableButton *profileButton() const { return profile; }
    QButtonCheckBox *attachCheckBox() const { return attach; }
    QKvlComboBox *fixtureCombo() const { return combo; }
    QPushButton *saveButton() const { return save; }
    QPushButton *applyButton() const { return apply; }
    // The value label of a row, by its title.
    QLabel *valueLabel(const QString &title) const;

signals:
    void fxlProfileChanged();
    void addressChanged();

public slots:
    void onAttachCheckBoxToggled(bool checked);
    void onCurrentFixtureIndexChanged(int index);
    void onSaveSettingsClicked(bool checked = false);
    void onApplyPairingClicked(bool checked = false);
    void onFXLButtonClicked(bool checked = false);
    void onFXLButtonClearClicked(bool checked = false);

private:
    void connectPairing(bool on);
    // The channel count of a personality (numbers from 1); 0 when unknown.
    int footprintOf(int personality) const;
    // Holds the address field to 513 minus the chosen personality's footprint.
    void boundAddress();
    // The footprint the field is held to (the chosen personality's, else the
    // current one's).
    int boundFootprint() const;
    void showAddressHint();
    // Once typing in the personality field ends: whether it was held.
    void takePersonalityTyped();
    void showPersonalityHint();
    // Whether the channels from start on fit into the 512; else says why.
    bool addressFits(int start, int footprint);
    // Tells the user that the channels do not fit from start, then outcome.
    void tellNoRoom(int start, int footprint, const QString &outcome);
    // Once a personality's footprint is known from the device: the start
    // address to write, the wanted one when the channels fit from there,
    // else the one kept when they fit from it, else the highest that fits
    // (the user told which).
    int addressForFootprint(int wanted, int kept, int footprint);
    void waitBeforeCheck();
    QLabel *infoLabel(const QString &title);

    CRdmFixture *shown = nullptr;
    QVBoxLayout *rows;
    QLineEdit *nameEdit;
    QLabel *nameLabel;
    QClearableButton *profile;
    QLabel *profileLabel;
    QKvlIntEdit *address;
    QLabel *addressLabel;
    QWidget *addressHintRow;
    QLabel *addressHint;
    QKvlIntEdit *personality;
    QLabel *personalityLabel;
    QWidget *personalityHintRow;
    QLabel *personalityHint;
    // The number being typed in the personality field (0: none).
    qint64 personalityTyped = 0;
    bool personalityCut = false;
    QButtonCheckBox *attach;
    QKvlComboBox *combo;
    QPushButton *apply;
    QPushButton *save;
    QList<QPair<QString, QLabel *>> labels;
};
