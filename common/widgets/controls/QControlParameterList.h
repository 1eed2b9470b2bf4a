#pragma once

#include "QControlParameter.h"

class QKvlComboBox;
class QLabel;

// Choice row for a parameter that chooses among texts or pictures.
class QControlParameterList : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlParameterList(QWidget *parent = nullptr);
    ~QControlParameterList() override;

    // Stores the parameter and fills the label and the combo box from it.
    void setParameter(IEffectParameter *parameter) override;
    void setLabel(const QString &text);
    void addItem(const QIcon &icon, const QString &text);

    QLabel *label() const { return m_label; }
    QKvlComboBox *comboBox() const { return m_combo; }

public slots:
    void OnCurrentIndexChanged(int value);

private:
    QLabel *m_label = nullptr;
    QKvlComboBox *m_combo = nullptr;
};
