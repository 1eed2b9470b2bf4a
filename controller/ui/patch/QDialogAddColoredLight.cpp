/*
 * Lays out the rows for adding colour fixtures and, on acceptance, turns the chosen type and shape
 * into result fields before the base class collects the rest.
 */
#include "QDialogAddColoredLight.h"

#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"

#include <QLineEdit>

QDialogAddColoredLight::QDialogAddColoredLight(QWidget *parent)
    : QDialogAddLightWithType(parent)
{
    setTitle(tr("Add Light"));
    m_shapeCombo = new QKvlComboBox(this);
    addSettingRow(tr("Type"), m_typeCombo);
    addSettingRow(tr("Shape"), m_shapeCombo);
    addSettingRow(m_numberLabel, m_number);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    fillShapes(m_shapeCombo);
    m_name->setText(tr("Colored Light"));
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QDialogAddLightWithType::OnTypeChanged);
    // The base constructor only built the list of names; this call puts them into the combo box,
    // which is empty until then.
    updateControls();
    installContent();
    // Once the rows are in the dialog: a count can be typed at once.
    m_number->setFocus();
}

void QDialogAddColoredLight::accept()
{
    // Null for an entry without a profile, which keeps the dialog open below.
    profile = getFixtureProfile(m_typeCombo->currentIndex());
    shape = m_shapeCombo->currentIndex();
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
