/*
 * Lets the user choose grid dimensions for a number of items and turns the choice into an ordered
 * list of cells. Both constructors settle the starting grid and then call build, which fills the
 * two size combos and connects them. A pick in either combo recomputes the other side, so the grid
 * keeps room for m_count items. The cell list is not updated along the way: accept computes it
 * from the current sides and the order chosen in the view, so callers read positions() after OK.
 */
#include "QDialogAdvancedPositioning.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtMath>

#include "GridCellOrder.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "WidgetKit.h"

namespace {
int advancedPositioningScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}

// The other side of a grid that must hold count cells when one side is given.
int advancedPositioningOtherSide(unsigned count, int side)
{
    // Rounds to the nearest side, then adds one if that grid is too small, so the result is the
    // quotient rounded up. For 10 items and 3 rows, 3.33 gives 3, 9 cells are too few, and the
    // answer is 4. For 4 rows, 2.5 rounds to 3 and 12 cells suffice.
    const int c = qRound(float(count) / float(side));
    return qint64(side) * c >= qint64(count) ? c : c + 1;
}
} // namespace

QDialogAdvancedPositioning::QDialogAdvancedPositioning(unsigned count, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_count(count)
{
    // Start from the smallest square that holds everything: 10 items give 3, whose 9 cells fall
    // short, so the grid becomes 4 by 4.
    int b = qRound(std::sqrt(double(count)));
    if (qint64(b) * b < qint64(count))
        ++b;
    m_rows = m_columns = b;
    build();
}

// Takes the grid as given and uses its cell count as the capacity to keep. A 3 by 4 grid means 12
// items, so picking 5 rows later yields 3 columns.
QDialogAdvancedPositioning::QDialogAdvancedPositioning(int rows, int columns, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_count(unsigned(qMax(0, rows) * qMax(0, columns)))
    , m_rows(rows)
    , m_columns(columns)
{
    build();
}

// Entry i sits at index i - 1, a shift the slots undo by adding one. Sizes run up to m_count
// because a single row or column must be able to hold all items.
QKvlComboBox *QDialogAdvancedPositioning::makeSizeCombo(QWidget *parent, int current)
{
    auto *combo = new QKvlComboBox(parent);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (unsigned i = 1; i <= m_count; ++i)
        combo->addItem(QStringLiteral("%1").arg(i));
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(current - 1);
    return combo;
}

void QDialogAdvancedPositioning::build()
{
    const auto s = advancedPositioningScaled;
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setTitle(kvlTr("Advanced positioning"));

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(s(10), s(10), s(10), s(10));
    m_view = new QGraphicsViewPosition(this, true);

    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("WidgetGroupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);

    auto *titleBar = new QWidget(group);
    titleBar->setObjectName(QStringLiteral("WidgetGroupBoxTitle"));
    titleBar->setFixedHeight(s(25));
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(5, 0, 0, 0);
    titleLayout->addWidget(new QLabel(kvlTr("Size"), titleBar));
    titleLayout->addStretch();
    groupLayout->addWidget(titleBar);

    auto *body = new QWidget(group);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(s(10), s(10), s(10), s(10));
    bodyLayout->setSpacing(s(5));
    m_rowsCombo = makeSizeCombo(body, m_rows);
    m_columnsCombo = makeSizeCombo(body, m_columns);
    bodyLayout->addStretch();
    bodyLayout->addWidget(new QLabel(kvlTr("Rows"), body));
    bodyLayout->addWidget(m_rowsCombo);
    bodyLayout->addStretch();
    bodyLayout->addWidget(new QLabel(kvlTr("Columns"), body));
    bodyLayout->addWidget(m_columnsCombo);
    bodyLayout->addStretch();
    groupLayout->addWidget(body);
    groupLayout->addStretch();

    layout->addWidget(m_view, 0, Qt::AlignCenter);
    layout->addWidget(group);
    setContentLayout(layout);

    // The activated signal reports user picks only, so setting one combo from the other's slot
    // does not bounce back.
    connect(m_rowsCombo, QOverload<int>::of(&QComboBox::activated), this,
            &QDialogAdvancedPositioning::OnComboRowChanged);
    connect(m_columnsCombo, QOverload<int>::of(&QComboBox::activated), this,
            &QDialogAdvancedPositioning::OnComboColChanged);
}

void QDialogAdvancedPositioning::calculatePosition(ePositionType eType)
{
    // Negative sides are raised to zero first, since converting them to unsigned would give huge
    // grids.
    m_positions = gridCellOrder(unsigned(qMax(0, m_rows)), unsigned(qMax(0, m_columns)), unsigned(eType));
}

void QDialogAdvancedPositioning::OnComboRowChanged(int iNewRowValue)
{
    if (iNewRowValue < 0)
        return;
    const QSignalBlocker rowsBlocker(m_rowsCombo);
    const QSignalBlocker columnsBlocker(m_columnsCombo);
    // The side just picked stays as it is; only the other one adapts.
    m_rows = iNewRowValue + 1;
    m_columns = advancedPositioningOtherSide(m_count, m_rows);
    m_columnsCombo->setCurrentIndex(m_columns - 1);
}

void QDialogAdvancedPositioning::OnComboColChanged(int iNewColValue)
{
    if (iNewColValue < 0)
        return;
    const QSignalBlocker rowsBlocker(m_rowsCombo);
    const QSignalBlocker columnsBlocker(m_columnsCombo);
    m_columns = iNewColValue + 1;
    m_rows = advancedPositioningOtherSide(m_count, m_columns);
    m_rowsCombo->setCurrentIndex(m_rows - 1);
}

void QDialogAdvancedPositioning::accept()
{
    // Must run before the base call, which ends the dialog and lets the caller read the positions.
    calculatePosition(m_view ? m_view->positionType() : 1);
    QDialog::accept();
}
