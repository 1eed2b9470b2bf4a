#pragma once

#include "QDialogBorderless.h"
#include "QKvlColor.h"

#include <QColor>
#include <QMetaObject>

class CSAConfigScene;
class CSAControllerDevice;
class QButtonColor;
class QKvlComboBox;
class QKvlIntEdit;
class QTextEdit;
class QWidgetPropertiesList;
class QWidgetPropertiesListItem;

// Composes the UDP remote message a stand-alone controller accepts for a
// command on a zone and scene (with its value, colour or extra colour) and
// shows it field by field and as one line of hexadecimal bytes. Sends
// nothing itself.
class QDialogUdpWizard : public QDialogBorderless
{
    Q_OBJECT
public:
    // OK and Cancel by default; a look-up gives Close alone.
    QDialogUdpWizard(QWidget *parent, int command,
                     QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QDialogUdpWizard(QWidget *parent, int command, CSAControllerDevice *device,
                     QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    // Upper-case hexadecimal bytes separated by single blanks; empty when
    // the choice has no message.
    QString message() const { return m_message; }
    QString detailedMessage() const { return m_detailedMessage; }
    CSAControllerDevice *device() const { return m_device; }
    CSAConfigScene *sceneEntry() const { return m_sceneEntry; }
    int command() const { return m_command; }

    QKvlComboBox *deviceList() const { return m_deviceList; }
    QKvlComboBox *commandList() const { return m_commandList; }
    QKvlComboBox *zoneList() const { return m_zoneList; }
    QKvlComboBox *sceneList() const { return m_sceneList; }
    QButtonColor *colorButton() const { return m_colorButton; }
    QKvlIntEdit *extraColorEdit() const { return m_extraColorEdit; }
    QKvlIntEdit *valueEdit() const { return m_valueEdit; }
    QWidgetPropertiesListItem *row(const QString &name) const;
    QTextEdit *resultBox() const { return m_result; }

public slots:
    void onDeviceCurrentIndexChanged(int index);
    void onCommandCurrentIndexChanged(int index);
    void onPageCurrentIndexChanged(int index);
    void onSceneCurrentIndexChanged(int index);
    void onValueChanged(int value);
    void onExtraColorChanged(int value);
    void onColorButtonChanged(QKvlColor color);
    void accept() override;
    void reject() override;

private:
    void buildLayout();
    void connectSignals();
    void disconnectSignals();
    void composeMessage();
    void refresh();
    void takeFirstSceneEntry();
    float fraction() const;

    CSAControllerDevice *m_device = nullptr;
    CSAConfigScene *m_sceneEntry = nullptr;
    int m_command = 1;
    int m_commandKind = 0;
    int m_value = 0;
    int m_extraColor = 1;
    QColor m_color;
    QString m_detailedMessage;
    QString m_message;

    QWidgetPropertiesList *m_rows = nullptr;
    QKvlComboBox *m_deviceList = nullptr;
    QKvlComboBox *m_commandList = nullptr;
    QKvlComboBox *m_zoneList = nullptr;
    QKvlComboBox *m_sceneList = nullptr;
    QButtonColor *m_colorButton = nullptr;
    QKvlIntEdit *m_extraColorEdit = nullptr;
    QKvlIntEdit *m_valueEdit = nullptr;
    QWidgetPropertiesListItem *m_zoneRow = nullptr;
    QWidgetPropertiesListItem *m_sceneRow = nullptr;
    QWidgetPropertiesListItem *m_colorRow = nullptr;
    QWidgetPropertiesListItem *m_extraColorRow = nullptr;
    QWidgetPropertiesListItem *m_valueRow = nullptr;
    QTextEdit *m_result = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
