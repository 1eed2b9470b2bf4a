#pragma once

#include "QDialogBorderless.h"

#include <QList>
#include <QString>

class CSAControllerDevice;
class CSASubDevice;
class QKvlComboBox;
class QKvlFieldNote;
class QKvlIntEdit;
class QtKvlIPControl;

// Adds a network DMX node (Art-Net, sACN or the maker's network node) to a
// stand-alone controller as a sub-device with its universes, through an
// undo command. The node is picked among the nodes the output manager knows
// or typed by address, type and number of universes ("Custom").
class QDialogAddSubDevice : public QDialogBorderless
{
    Q_OBJECT

public:
    struct Result
    {
        QString name;
        int type = 0;
        QString address;
        int universeCount = 0;
        QList<int> universes;
    };

    QDialogAddSubDevice(QWidget *parent, CSAControllerDevice *controller);

    void setType(int type);
    void setUniverseCount(int count);
    void setAddress(const QString &text, bool clearWhenEmpty);
    // The IP field's address text, kept as the last address.
    QString address();
    void updateControls(bool reloadAddress);
    // False (nothing added) when the controller already has a node at the
    // result's address.
    bool createSubDevice();

    const Result &result() const { return m_result; }
    int type() const { return m_type; }
    int universeCount() const { return m_universeCount; }
    QKvlComboBox *typeBox() const { return m_typeBox; }
    QKvlComboBox *nodeBox() const { return m_nodeBox; }
    QKvlIntEdit *universeField() const { return m_universeField; }
    // Why a typed number of universes was not taken as typed.
    QKvlFieldNote *universeNote() const { return m_universeNote; }
    QtKvlIPControl *ipField() const { return m_ipField; }
    static QString lastAddress();
    static void resetLastAddress();

public slots:
    void onTypeIndexChanged(int index);
    void onTargetIndexChanged(int value);
    void onNodeIndexChanged(int index);
    void accept() override;
    void reject() override;

private:
    bool hasNodeAt(const QString &address) const;

    QKvlComboBox *m_typeBox = nullptr;
    QKvlIntEdit *m_universeField = nullptr;
    QKvlFieldNote *m_universeNote = nullptr;
    QtKvlIPControl *m_ipField = nullptr;
    QKvlComboBox *m_nodeBox = nullptr;
    bool m_nodeSelected = false;
    int m_universeCount = 1;
    int m_type = 21;
    CSAControllerDevice *m_controller = nullptr;
    Result m_result;
};
