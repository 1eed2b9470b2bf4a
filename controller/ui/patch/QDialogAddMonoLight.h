/*
 * Declares a dialog that adds a shape choice to QDialogAddLight and overrides accept to supply the
 * profile.
 */
#pragma once

#include "QDialogAddLight.h"

class QKvlComboBox;

// Adds single-channel dimmers.
class QDialogAddMonoLight : public QDialogAddLight
{
    Q_OBJECT
public:
    explicit QDialogAddMonoLight(QWidget *parent = nullptr);
    QKvlComboBox *shapeCombo() const { return m_shapeCombo; }

public slots:
    void accept() override;

private:
    QKvlComboBox *m_shapeCombo = nullptr;
};
