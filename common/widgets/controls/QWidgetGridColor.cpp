/*
 * Builds a titled grid of checkable swatches and keeps three things in step: the buttons in the
 * group, their cells in the grid and, for custom colours, the m_customColors list. The fill
 * functions and addCustomColor all go through addSwatch, which puts a button in the group and in
 * the cell its index gives. A click stores the button's position in the group as the selection.
 * removeSelectedColor uses that position for both the group and the colour list, so the two must
 * keep the same order. Custom colours are read from the settings here but not written back.
 */
#include "QWidgetGridColor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

#include "QButtonColor.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"

namespace {
int gridColorScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}

// Red, green and blue from 0 to 255. The loops over both tables have the sizes written in as plain
// numbers, 16 and 7, so a new entry needs the loop in its fill function changed too.
const int kGridColorBasic[16][3] = {{0, 0, 0},       {255, 255, 255}, {255, 0, 0},     {0, 255, 0},
                                    {0, 0, 255},     {255, 255, 0},   {255, 0, 255},   {0, 255, 255},
                                    {114, 239, 255}, {114, 255, 141}, {255, 244, 114}, {255, 195, 114},
                                    {255, 114, 114}, {253, 127, 244}, {190, 114, 255}, {67, 161, 255}};
const int kGridColorKelvin[7] = {1500, 2000, 3000, 4000, 5000, 6000, 7000};
} // namespace

QWidgetGridColor::QWidgetGridColor(QWidget *parent) : QWidget(parent)
{
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("QLabelWidgetGrid"));
    m_title->setFixedHeight(gridColorScaled(20));
    m_title->setContentsMargins(gridColorScaled(4), 0, 0, 0);
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("QWidgetGridColor"));
    m_area->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_grid = new QGridLayout(m_area);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    // A button group is exclusive by default, so checking one swatch unchecks the one before.
    m_group = new QButtonGroup(m_area);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_area);
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &QWidgetGridColor::buttonGroupClicked);
}

QWidgetGridColor::~QWidgetGridColor() = default;

void QWidgetGridColor::setTitle(const QString &title)
{
    m_title->setText(title);
}

QButtonColor *QWidgetGridColor::addSwatch(const QKvlColor &color, int paintMode, int index, const QString &text)
{
    auto *swatch = new QButtonColor(m_area);
    swatch->setDialogEnabled(false);
    swatch->setCheckable(true);
    swatch->setFixedSize(gridColorScaled(20), gridColorScaled(20));
    swatch->setPaintMode(paintMode);
    swatch->setText(text);
    swatch->setColor(color, true);
    connect(swatch, &QButtonColor::buttonToggled, this, &QWidgetGridColor::gridButtonColorToggled);
    m_group->addButton(swatch);
    // With five columns, index 7 goes to row 1, column 2.
    m_grid->addWidget(swatch, index / m_columns, index % m_columns, Qt::AlignTop | Qt::AlignLeft);
    return swatch;
}

void QWidgetGridColor::resetStretches()
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, 0);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
}

void QWidgetGridColor::fillBasicColors()
{
    for (int i = 0; i < 16; ++i) {
        const QColor c(kGridColorBasic[i][0], kGridColorBasic[i][1], kGridColorBasic[i][2], 255);
        addSwatch(QKvlColor(c), 0, i);
    }
    resetStretches();
}

void QWidgetGridColor::fillTemperatureColors()
{
    for (int i = 0; i < 7; ++i) {
        const QColor c = QColor::fromRgba(QKvlColor::colorFromTemperature(kGridColorKelvin[i]));
        addSwatch(QKvlColor(c), 1, i, QStringLiteral("%1k").arg(i + 1));
    }
    resetStretches();
}

void QWidgetGridColor::fillCustomColors()
{
    m_customColors.clear();
    const QStringList texts =
        QKvlWidgetHost::instance()->settings()->value(QStringLiteral("colors")).toStringList();
    for (const QString &text : texts)
        m_customColors.append(QKvlColor(text));
    for (int i = 0; i < m_customColors.size(); ++i)
        addSwatch(m_customColors.at(i), 2, i);
    resetStretches();
}

void QWidgetGridColor::addCustomColor(const QKvlColor &color)
{
    m_customColors.append(color);
    // The colour is already in the list, so its index is the size less one: the sixth colour has
    // index 5 and starts row 1.
    addSwatch(color, 2, m_customColors.size() - 1);
    resetStretches();
    m_grid->update();
}

void QWidgetGridColor::removeSelectedColor()
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    if (buttons.isEmpty() || m_selectedIndex < 0 || m_selectedIndex >= buttons.size())
        return;
    auto *swatch = qobject_cast<QButtonColor *>(buttons.at(m_selectedIndex));
    if (!swatch)
        return;
    if (m_selectedIndex < m_customColors.size())
        m_customColors.removeAt(m_selectedIndex);
    // Out of the group first: relayout() places whatever the group still holds, so a swatch left
    // in it would get a cell again.
    m_group->removeButton(swatch);
    m_grid->removeWidget(swatch);
    swatch->hide();
    relayout();
    // The removed swatch was the selection: a second delete without a new
    // click must not take the swatch that moved into its place.
    m_selectedIndex = -1;
}

// Puts the group's buttons back into cells without gaps, in group order. The wrap after column 4
// must match m_columns, or swatches added later by addSwatch() would follow another pattern.
// Adding a widget that is already in the layout moves it.
void QWidgetGridColor::relayout()
{
    m_row = 0;
    m_column = 0;
    for (QAbstractButton *button : m_group->buttons()) {
        m_grid->addWidget(button, m_row, m_column, Qt::AlignTop | Qt::AlignLeft);
        if (m_column > 3) {
            ++m_row;
            m_column = 0;
        } else {
            ++m_column;
        }
    }
}

void QWidgetGridColor::buttonGroupClicked(QAbstractButton *buttonClicked)
{
    m_selectedIndex = m_group->buttons().indexOf(buttonClicked);
}
