#pragma once

#include "CSADmxInTrigger.h"

#include <QMetaObject>
#include <QWidget>

class QKvlComboBox;
class QKvlIntEdit;
class QLabel;

// Small editor of the DMX input channel a trigger rule reads: the universe
// and the address, each a fixed number or a stand-alone variable (a new one
// can be made from the list). The owner reads value() after valueChanged()
// and hands its stored value back with setValue().
class QDmxInTriggerControl : public QWidget
{
    Q_OBJECT
public:
    explicit QDmxInTriggerControl(QWidget *parent = nullptr);

    // Does not emit valueChanged.
    void setValue(const CSADmxInTrigger &value);
    const CSADmxInTrigger &value() const { return m_value; }

    QKvlComboBox *addressKindBox() const { return m_addrKind; }
    QKvlComboBox *addressVariableBox() const { return m_addrVariable; }
    QKvlIntEdit *addressEdit() const { return m_addrValue; }
    QKvlComboBox *universeKindBox() const { return m_universeKind; }
    QKvlComboBox *universeVariableBox() const { return m_universeVariable; }
    QKvlIntEdit *universeEdit() const { return m_universeValue; }
    // True when a stored fixed number lay outside its range and is shown
    // held to it (the value itself keeps the number until the user edits).
    bool addressOutOfRange() const { return m_addrClamped; }
    bool universeOutOfRange() const { return m_universeClamped; }

signals:
    void valueChanged();

public slots:
    void onAddrTypeChanged(int index);
    void onUniverseTypeChanged(int index);
    void onAddrVariableChanged(int index);
    void onUniverseVariableChanged(int index);
    void onAddrValueChanged();
    void onUniverseValueChanged();

private:
    void refresh();
    void connectEditors();
    void disconnectEditors();
    void fillVariables(QKvlComboBox *box, const QString &uuid);
    void showNumber(QKvlIntEdit *edit, int number, int maximum, bool &clamped);
    // The chosen variable, or a new one from the dialog; false when the
    // dialog was cancelled.
    bool chooseVariable(int index, CSAVariable *&variable);

    CSADmxInTrigger m_value;
    QKvlComboBox *m_addrKind = nullptr;
    QKvlComboBox *m_addrVariable = nullptr;
    QKvlIntEdit *m_addrValue = nullptr;
    QKvlComboBox *m_universeKind = nullptr;
    QKvlComboBox *m_universeVariable = nullptr;
    QKvlIntEdit *m_universeValue = nullptr;
    bool m_addrClamped = false;
    bool m_universeClamped = false;
    QList<QMetaObject::Connection> m_connections;
};
