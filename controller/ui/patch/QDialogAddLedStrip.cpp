/*
 * Adds a strip whose number of dots is limited by the channels available to it. Each change of
 * type recomputes that limit, and acceptance asks the show for a strip profile built from the
 * chosen type and the dot count.
 */
#include "QDialogAddLedStrip.h"

#include "CFXLFixture.h"
#include "CShow.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"

#include <QLineEdit>

QDialogAddLedStrip::QDialogAddLedStrip(int patchKind, QWidget *parent)
    : QDialogAddLightWithType(parent)
    , m_limit(patchKind == 0 ? 512 : 1536)
{
    setTitle(tr("Add Led Strip"));
    m_numberLabel = tr("Number of dots");
    addSettingRow(tr("Type"), m_typeCombo);
    addSettingRow(m_numberLabel, m_number);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    m_number->setMinimum(2);
    m_name->setText(tr("Led Strip"));
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QDialogAddLightWithType::OnTypeChanged);
    setCurrentType(0);
    installContent();
}

void QDialogAddLedStrip::updateControls()
{
    QDialogAddLightWithType::updateControls();
    // A custom position can lie outside the rebuilt list; the combo then shows row 0, so its index
    // is the one to measure.
    const int channels = channelsOfType(m_currentType < 4 ? m_currentType : m_typeCombo->currentIndex());
    // With 512 channels and 3 per dot this gives 170 dots, with 4 per dot 128. channelsOfType
    // returns at least 1, so the division is defined.
    const int maximum = qMax(2, m_limit / channels);
    const int value = qMin(maximum, m_number->value());
    m_number->setMaximum(maximum);
    m_number->setValue(value);
}

void QDialogAddLedStrip::setCurrentFixture(const QString &name, int index, CFXLFixture *fixture)
{
    m_name->setText(name);
    if (fixture)
        m_number->setValue(fixture->getNumberOfBeams());
    m_index->setValue(index);
}

void QDialogAddLedStrip::accept()
{
    CFXLFixture *base = getFixtureProfile(m_typeCombo->currentIndex());
    CShow *show = CShow::currentShow();
    profile = base && show ? show->getStripProfile(base, unsigned(m_number->value())) : nullptr;
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
