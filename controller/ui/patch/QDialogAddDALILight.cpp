/*
 * Lays out the rows for adding DALI gears and, on acceptance, looks up the one built-in DALI
 * profile that all of them use.
 */
#include "QDialogAddDALILight.h"

#include "BuiltInProfiles.h"
#include "CShow.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"

#include <QLineEdit>
#include <QVBoxLayout>

QDialogAddDALILight::QDialogAddDALILight(QWidget *parent)
    : QDialogAddLight(parent)
{
    setTitle(tr("Add DALI control"));
    m_typeCombo = new QKvlComboBox(this);
    addSettingRow(tr("Type"), m_typeCombo)->hide();
    addSettingRow(m_numberLabel, m_number);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    m_contentLayout->addStretch();
    m_typeCombo->addItem(tr("DT0"), 0);
    m_typeCombo->addItem(tr("DT6"), 6);
    m_typeCombo->addItem(tr("DT8"), 8);
    m_typeCombo->addItem(tr("Group"), -1);
    m_number->setMaximum(15000);
    // Replaces the number the base constructor proposed, which was counted over the non-DALI
    // fixtures.
    m_index->setValue(nextFixtureIndex(1));
    m_name->setText(tr("DALI Gear"));
    installContent();
    // Once the rows are in the dialog: a count can be typed at once.
    m_number->setFocus();
}

void QDialogAddDALILight::accept()
{
    // Here shape carries the position in the type list, not a drawing shape and not the entry's
    // data: DT6 would give 1, not 6.
    shape = m_typeCombo->currentIndex();
    CShow *show = CShow::currentShow();
    profile = show ? show->getFXLFixture(BuiltInProfiles::path("DALI.fxl2"), 0) : nullptr;
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
