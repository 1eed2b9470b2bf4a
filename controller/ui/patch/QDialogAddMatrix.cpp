/*
 * Keeps the two sides of a pixel grid within a channel budget while they are edited, then asks the
 * show for a matrix profile of that size. A change in either size field stores one side and goes
 * through updateControls, which fits both sides to the budget and writes them back to the fields.
 * accept builds the profile from the fields and leaves the rest to QDialogAddLight.
 */
#include "QDialogAddMatrix.h"

#include "CFXLBeam.h"
#include "CFXLFixture.h"
#include "CShow.h"
#include "QGraphicsViewPosition.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QDialogAddMatrix::QDialogAddMatrix(int patchKind, QWidget *parent)
    : QDialogAddLightWithType(parent)
    , m_limit(patchKind == 0 ? 512 : 1536)
{
    setTitle(tr("Add Matrix"));
    auto *size = new QWidget(this);
    auto *sizeLayout = new QHBoxLayout(size);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    m_number2 = new QKvlIntEdit(this);
    auto *times = new QLabel(QStringLiteral("X"), size);
    times->setFixedWidth(int(QKvlStyle::scaledValue(10)));
    times->setAlignment(Qt::AlignCenter);
    sizeLayout->addWidget(m_number);
    sizeLayout->addWidget(times);
    sizeLayout->addWidget(m_number2);
    for (QKvlIntEdit *edit : {m_number, m_number2}) {
        edit->setRange(2, 10000);
        edit->setValue(2);
    }
    m_numberLabel = tr("Size");
    auto *sort = new QWidget(this);
    auto *sortLayout = new QVBoxLayout(sort);
    const int seven = int(QKvlStyle::scaledValue(7));
    sortLayout->setContentsMargins(0, seven, 0, seven);
    m_position = new QGraphicsViewPosition(sort, true);
    m_position->setContentsMargins(0, 0, 0, 0);
    sortLayout->addWidget(m_position);
    m_name->setText(tr("Matrix"));
    addSettingRow(tr("Type"), m_typeCombo);
    addSettingRow(m_numberLabel, size);
    addSettingRow(tr("Sort"), sort);
    addSettingRow(m_nameLabel, m_name);
    addSettingRow(m_indexLabel, m_index);
    addPatchRow();
    setTabOrder(m_number, m_number2);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QDialogAddLightWithType::OnTypeChanged);
    connect(m_number, &QKvlIntEdit::valueChanged, this, &QDialogAddMatrix::OnNumberXChanged);
    connect(m_number2, &QKvlIntEdit::valueChanged, this, &QDialogAddMatrix::OnNumberYChanged);
    buildTypeList();
    // The combo is filled with its signals blocked, because the connection made above would
    // otherwise call OnTypeChanged before installContent has run.
    const bool blocked = m_typeCombo->blockSignals(true);
    m_typeCombo->addItems(m_types);
    m_typeCombo->blockSignals(blocked);
    m_number->setMaximum(m_limit / 3);
    m_number2->setMaximum(m_limit / 3);
    installContent();
}

void QDialogAddMatrix::updateControls()
{
    QDialogAddLightWithType::updateControls();
    m_channelsPerPixel = channelsOfType(m_currentType < 4 ? m_currentType : m_typeCombo->currentIndex());
    const int pixels = m_limit / m_channelsPerPixel;
    // Rows are fitted first, so they give way before columns do. With 512 channels and 4 per pixel
    // there are 128 pixels: 20 x 8 gets min(8, 128 / 20 = 6) = 6 rows and keeps its 20 columns,
    // since 128 / 6 = 21. Columns are at least 1 on entry and rows at least 2 after this line, so
    // neither side divides by zero.
    m_rows = qMax(2, qMin(m_rows, pixels / m_columns));
    m_columns = qMax(2, qMin(m_columns, pixels / m_rows));
    // Unblocked, setValue would call OnNumberXChanged and so this method again. The maximum goes
    // first so that the old one cannot cut the new value.
    bool blocked = m_number->blockSignals(true);
    m_number->setMaximum(qMax(2, pixels / m_rows));
    m_number->setValue(m_columns);
    m_number->blockSignals(blocked);
    blocked = m_number2->blockSignals(true);
    m_number2->setMaximum(qMax(2, pixels / m_columns));
    m_number2->setValue(m_rows);
    m_number2->blockSignals(blocked);
}

void QDialogAddMatrix::OnNumberXChanged(int value)
{
    if (value <= 0)
        return;
    m_columns = value;
    updateControls();
}

void QDialogAddMatrix::OnNumberYChanged(int value)
{
    if (value <= 0)
        return;
    m_rows = value;
    updateControls();
}

void QDialogAddMatrix::setCurrentFixture(const QString &name, int index, CFXLFixture *fixture)
{
    m_name->setText(name);
    m_index->setValue(index);
    if (!fixture)
        return;
    const QList<CFXLBeam *> beams = fixture->getBeams();
    if (beams.isEmpty())
        return;
    int columns = 0;
    for (CFXLBeam *beam : beams) {
        // Adding 1 keeps the relative comparison usable for y = 0. If 4 of 12 beams share the
        // first beam's y, the matrix has 4 columns and 3 rows.
        if (qFuzzyCompare(beam->y + 1, beams.first()->y + 1))
            ++columns;
    }
    m_columns = qMax(1, columns);
    m_rows = int(beams.size()) / m_columns;
}

void QDialogAddMatrix::accept()
{
    CFXLFixture *base = getFixtureProfile(m_typeCombo->currentIndex());
    CShow *show = CShow::currentShow();
    const int order = m_position->currentItem() ? m_position->positionType() : 1;
    // Without a base fixture or a show the profile is null, and refuseWithoutProfile then ends the
    // accept early.
    profile = base && show
                  ? show->getMatrixProfile(base, unsigned(m_number->value()), unsigned(m_number2->value()),
                                           unsigned(qBound(1, order, 16)))
                  : nullptr;
    if (refuseWithoutProfile())
        return;
    QDialogAddLight::accept();
}
