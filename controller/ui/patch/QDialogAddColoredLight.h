#pragma once

#include "QDialogAddLightWithType.h"

class QKvlComboBox;

// Adds colour fixtures of a generic or custom type.
class QDialogAddColoredLight : public QDialogAddLightWithType
{
    Q_OBJECT
public:
    explicit QDialogAddColoredLight(QWidget *parent = nullptr);
    QKvlComboBox *shapeCombo() const { return m_shapeCombo; }

public slots:
    void accept() override;

private:
    QKvlComboBox *m_shapeCombo = nullptr;
};
