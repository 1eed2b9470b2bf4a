/*
 * Builds a short form for single-channel lights and, on accept, sets the shape and the built-in
 * profile that QDialogAddLight's accept needs to find in place.
 */
#include "QDialogAddMonoLight.h"

#include "BuiltInProfiles.h"
#include "CShow.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"

#include <QLineEdit>
#include <QVBoxLayout>

QDialogAddMonoLight::QDialogAddMonoLight(QWidget *parent)
    : QDialogAddLight(parent)
{
    setTitle(tr("Add single-channel"));
    m_shapeCombo = new QKvlComboBox(this);
    addSettingRow(tr("Shape"), m_shapeCombo);
    addSettingRow(m_numberLabel, m_number);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    m_contentLayout->addStretch();
    fillShapes(m_shapeCombo);
    m_number->setMaximum(15000);
    m_name->setText(tr("Dimmer"));
    installContent();
    // Once the rows are in the dialog: a count can be typed at once.
    m_number->setFocus();
}

void QDialogAddMonoLight::accept()
{
    // The row number itself is stored as the shape, so its meaning depends on the order in which
    // fillShapes adds the entries.
    shape = m_shapeCombo->currentIndex();
    CShow *show = CShow::currentShow();
    profile = show ? show->getFXLFixture(BuiltInProfiles::path("SINGLE.fxl2"), 0) : nullptr;
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
