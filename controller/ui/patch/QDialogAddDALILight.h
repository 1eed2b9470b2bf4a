#pragma once

#include "QDialogAddLight.h"

class QKvlComboBox;

// Adds DALI gears (the device type row stays hidden: type position 0).
class QDialogAddDALILight : public QDialogAddLight
{
    Q_OBJECT
public:
    explicit QDialogAddDALILight(QWidget *parent = nullptr);

public slots:
    void accept() override;

private:
    QKvlComboBox *m_typeCombo = nullptr;
};
