#pragma once

#include "QWidgetProperties.h"

#include <QList>

#include <functional>

class CFixture;
class CFixtureParams;
class QClearableButton;
class QDialog;
class QImageButton;
class QKvlComboBox;
class QLabel;
class QLineEdit;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;

// The fixture panel: name, zone, plan position, size and shape, profile
// path, address and count of the shown fixtures, edited for all of them at
// once (one undo step per edit). Where the fixtures differ a text shows "-"
// and a number field is empty; such a field changes nothing unless edited.
class QWidgetPropertiesFixture : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesFixture(const QList<CFixture *> &fixtures, QWidgetPropertiesView *dock);

    const QList<CFixture *> &shownObject() const { return m_fixtures; }

    QLineEdit *nameEdit() const { return m_name; }
    QKvlComboBox *zoneCombo() const { return m_zone; }
    QLineEdit *xEdit() const { return m_x; }
    QLineEdit *yEdit() const { return m_y; }
    QKvlComboBox *sizeCombo() const { return m_size; }
    QKvlComboBox *shapeCombo() const { return m_shape; }
    QLineEdit *profileEdit() const { return m_profile; }
    QWidgetPropertiesListItem *profileRow() const { return m_profileRow; }
    QClearableButton *addressButton() const { return m_address; }
    QLabel *countLabel() const { return m_count; }

    QString title() const override { return QStringLiteral("Fixture"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return m_fixtures.isEmpty(); }

    // The text the address row shows for an address number and a bus or
    // universe (-1: they differ); DALI addresses show the short address.
    static QString addressText(int address, int bus, bool dali);

    // How the swap asks for things: each dialog (strip, matrix, profile
    // finder) is run, 1 meaning accepted. Tests answer in place of the
    // user; an empty runner restores the dialogs.
    using DialogRunner = std::function<int(QDialog *)>;
    static void setDialogRunner(DialogRunner runner);

public slots:
    void onNameEdited();
    void onXPosEdited();
    void onYPosEdited();
    void onSizeIndexChanged(int index);
    void onShapeIndexChanged(int index);
    void onDMXEdited();
    void onAreaIndexChanged(int index);
    void onProfileSwapClicked();
    void onAngleEdited();

private:
    void connectEditors();
    void dropStaleFixtures();
    static bool isDali(const CFixture *fixture);
    static bool isRelay(const CFixture *fixture);
    // One parameter command for the fixtures whose record change() altered.
    template <class Change>
    void editParams(QWidget *editor, Change change, bool withOutputs);

    QWidgetPropertiesView *m_dock;
    QList<CFixture *> m_fixtures;
    QLineEdit *m_name = nullptr;
    QKvlComboBox *m_zone = nullptr;
    QLineEdit *m_x = nullptr;
    QLineEdit *m_y = nullptr;
    QKvlComboBox *m_size = nullptr;
    QKvlComboBox *m_shape = nullptr;
    QLineEdit *m_profile = nullptr;
    QImageButton *m_swap = nullptr;

public:
    QImageButton *swapButton() const { return m_swap; }

private:
    QWidgetPropertiesListItem *m_profileRow = nullptr;
    QClearableButton *m_address = nullptr;
    QLabel *m_count = nullptr;
};
