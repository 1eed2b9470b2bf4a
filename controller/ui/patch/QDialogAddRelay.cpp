/*
 * Builds the plain QDialogAddLight form for relays and, on accept, sets a fixed shape and the
 * built-in relay profile before the base class takes over.
 */
#include "QDialogAddRelay.h"

#include "BuiltInProfiles.h"
#include "CShow.h"
#include "QKvlIntEdit.h"

#include <QLineEdit>
#include <QVBoxLayout>

QDialogAddRelay::QDialogAddRelay(QWidget *parent)
    : QDialogAddLight(parent)
{
    setTitle(tr("Add Relay"));
    addSettingRow(m_numberLabel, m_number);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    m_contentLayout->addStretch();
    m_number->setMaximum(15000);
    m_name->setText(tr("Relay"));
    installContent();
    // Once the rows are in the dialog: a count can be typed at once.
    m_number->setFocus();
}

void QDialogAddRelay::accept()
{
    shape = 2;
    CShow *show = CShow::currentShow();
    // Without a show the profile is null, and refuseWithoutProfile then returns before
    // QDialogAddLight's accept is reached.
    profile = show ? show->getFXLFixture(BuiltInProfiles::path("RELAY.fxl2"), 0) : nullptr;
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
