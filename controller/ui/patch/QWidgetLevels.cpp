/*
 * Pairs a levels grid with a universe field and a Values/Address choice. The field holds the shown
 * universe and the grid holds the display mode; updateControls() copies the first into the grid
 * and the second into the combo, so changes to either end there. Value edits in the grid pass
 * straight out as dmxValueChanged.
 */
#include "QWidgetLevels.h"

#include "PatchStyle.h"
#include "QControlLevelsGrid.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The row comes back without a parent layout; addLayout() in the constructor adopts it. The
// stretch pushes the field to the far edge.
QHBoxLayout *levelsRow(QWidget *parent, const QString &label, QWidget *field)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(PatchStyle::scaled(8), PatchStyle::scaled(6), PatchStyle::scaled(8), PatchStyle::scaled(6));
    row->addWidget(new QLabel(label, parent));
    row->addStretch();
    row->addWidget(field);
    return row;
}

QFrame *levelsLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

QWidgetLevels::QWidgetLevels(QWidget *parent, int kind, bool editable)
    : QWidget(parent)
    , m_kind(kind)
    , m_editable(editable)
{
    m_universeField = new QKvlIntEdit(this);
    m_universeField->setObjectName(QStringLiteral("UniverseField"));
    m_universeField->setRange(1, MaxUniverses);
    m_universeField->setValue(1);
    m_universeField->setFixedWidth(PatchStyle::scaled(100));
    m_displayCombo = new QKvlComboBox(this);
    m_displayCombo->setObjectName(QStringLiteral("DisplayCombo"));
    m_displayCombo->addItem(tr("Values"));
    m_displayCombo->addItem(tr("Address"));
    m_displayCombo->setFixedWidth(PatchStyle::scaled(100));
    m_grid = new QControlLevelsGrid(this, kind,
                                    editable ? QControlLevelsGrid::EditableStyle : QControlLevelsGrid::MonitorStyle);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(levelsRow(this, tr("Universe"), m_universeField));
    layout->addWidget(levelsLine(this));
    layout->addLayout(levelsRow(this, tr("Display"), m_displayCombo));
    layout->addWidget(levelsLine(this));
    layout->addWidget(m_grid);

    // Must come before updateControls() below, which reads the mode back from the grid and so
    // starts the combo on "Address".
    m_grid->setShowAddresses(true);
    connect(m_grid, &QControlLevelsGrid::valueChanged, this, &QWidgetLevels::dmxValueChanged);
    // Connected after the initial setValue(1), so construction emits no universeChanged. The grid
    // switches before the signal goes out, so a listener that answers with new values finds it on
    // the new universe.
    connect(m_universeField, &QKvlIntEdit::valueChanged, this, [this](int universe) {
        updateControls();
        emit universeChanged(universe);
    });
    connect(m_displayCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QWidgetLevels::onDispayChanged);
    updateControls();
}

QWidgetLevels::~QWidgetLevels() = default;

void QWidgetLevels::setValues(const QByteArray &bytes)
{
    m_grid->setValues(bytes);
}

void QWidgetLevels::setValuesFromUniverse(const quint8 *buffer)
{
    m_grid->setValuesFromUniverse(buffer);
}

void QWidgetLevels::setUniverse(int universe)
{
    m_universeField->setValue(universe);
    updateControls();
}

int QWidgetLevels::universe() const
{
    return m_universeField->value();
}

void QWidgetLevels::setUniverseCount(int count)
{
    // A count of 0 gives 1 and 250 gives 100, so the range is never empty.
    const int last = qBound(1, count, MaxUniverses);
    if (m_universeField->maximum() == last)
        return;
    m_universeField->setRange(1, last);
    // A smaller range can move the shown universe, so the grid takes its index from the field
    // again.
    updateControls();
}

void QWidgetLevels::updateControls()
{
    // The field counts from 1 and the grid from 0: universe 3 is index 2.
    m_grid->setUniverseIndex(universe() - 1);
    // Unblocked, a changed index would call onDispayChanged(), which comes back here.
    const QSignalBlocker blocker(m_displayCombo);
    m_displayCombo->setCurrentIndex(m_grid->showAddresses() ? 1 : 0);
}

void QWidgetLevels::onDispayChanged(int index)
{
    // Index 1 is "Address" through the order of the addItem() calls in the constructor.
    m_grid->setShowAddresses(index == 1);
    updateControls();
}
