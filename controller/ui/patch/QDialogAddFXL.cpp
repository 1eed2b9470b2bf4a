/*
 * Offers the modes of one library profile and returns the profile loaded in the chosen mode. The
 * path comes from the caller or from a file dialog opened during construction. The profile is
 * first loaded in mode 0 to list its modes, then requested again on acceptance with the selected
 * one.
 */
#include "QDialogAddFXL.h"

#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CShow.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QtFXL.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QVBoxLayout>

QDialogAddFXL::QDialogAddFXL(const QString &path, int mode, QWidget *parent)
    : QDialogAddLight(parent)
{
    setTitle(tr("Add FXL Fixture"));
    m_library = new QLineEdit(this);
    m_library->setReadOnly(true);
    m_modeCombo = new QKvlComboBox(this);
    m_shapeCombo = new QKvlComboBox(this);
    addSettingRow(tr("Library"), m_library);
    addSettingRow(tr("Mode"), m_modeCombo);
    addSettingRow(tr("Shape"), m_shapeCombo);
    addSettingRow(m_numberLabel, m_number);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    m_contentLayout->addStretch();
    fillShapes(m_shapeCombo);
    m_number->setMaximum(40000);
    m_name->setText(tr("Fixture"));
    installContent();

    m_path = QDir::toNativeSeparators(path);
    // Cancelling the file dialog leaves the path empty; loadProfile then fills nothing, and accept
    // ends as a rejection because the library field is blank.
    if (m_path.isEmpty())
        m_path = QDir::toNativeSeparators(QFileDialog::getOpenFileName(
            this, tr("open fxl2 file"), QtFXL::getLibraryPath(), tr("Library Files (*.fxl2)")));
    loadProfile(mode);
}

void QDialogAddFXL::loadProfile(int mode)
{
    CShow *show = CShow::currentShow();
    if (m_path.isEmpty() || !show)
        return;
    profile = show->getFXLFixture(QDir::fromNativeSeparators(m_path), 0);
    if (!profile)
        return;
    m_library->setText(profile->getFileKey());
    const int count = profile->modes.size();
    for (int i = 0; i < count; ++i) {
        const CFXLMode *entry = profile->getMode(qint8(i));
        if (!entry)
            continue;
        const int n = entry->getNumberOfChannels();
        // The label counts from 1 while the item data keeps the mode's own index, which accept
        // reads back. A first mode with 5 channels is shown as "1 (5 channels)".
        m_modeCombo->addItem(QStringLiteral("%1 (%2 %3)")
                                 .arg(i + 1)
                                 .arg(n)
                                 .arg(n > 1 ? tr("channels") : tr("channel")),
                             int(entry->index));
        // Null modes are skipped, so the row just added is found by the combo's count, not by i.
        // If no mode matches, the first row stays selected.
        if (entry->index == mode)
            m_modeCombo->setCurrentIndex(m_modeCombo->count() - 1);
    }
}

void QDialogAddFXL::accept()
{
    if (m_library->text().isEmpty()) {
        reject();
        return;
    }
    CShow *show = CShow::currentShow();
    const int mode = m_modeCombo->currentData(Qt::UserRole).toInt();
    // Bounding comes before the narrowing cast, so a larger index becomes 127 instead of wrapping
    // round.
    profile = show ? show->getFXLFixture(QDir::fromNativeSeparators(m_path), quint8(qBound(0, mode, 127))) : nullptr;
    shape = m_shapeCombo->currentIndex();
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
