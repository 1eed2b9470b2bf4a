/*
 * Offers nine directions as a 3 by 3 grid of exclusive buttons, arrows around a centre one, and
 * ties the checked button to the parameter's value. refresh() carries the value to the buttons and
 * directionChanged() carries a click back; both block the group's signals, so the checks they make
 * are not taken for clicks. Without a parameter the last choice is kept in m_lastDirection and
 * shown instead.
 */
#include "QControlParameterDirection.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "IEffectParameter.h"
#include "QImageButton.h"
#include "QKvlStyle.h"

namespace {
// The id is the direction value itself, not the grid position: id 3 sits top left and id 4 above
// the centre. An arrow pointing right and turned 270 degrees clockwise points up.
struct DirectionButtonLayout
{
    int id;
    int row;
    int column;
    int glyph;
    float rotation;
};

// Glyph 12 is an arrow pointing right; rotations are clockwise.
const DirectionButtonLayout kDirectionButtons[9] = {
    {3, 0, 0, 12, 225.0f}, {4, 0, 1, 12, 270.0f}, {6, 0, 2, 12, 315.0f},
    {1, 1, 0, 12, 180.0f}, {0, 1, 1, 55, 0.0f},   {2, 1, 2, 12, 0.0f},
    {7, 2, 0, 12, 135.0f}, {5, 2, 1, 12, 90.0f},  {8, 2, 2, 12, 45.0f}};

int directionScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
} // namespace

QControlParameterDirection::QControlParameterDirection(QWidget *parent) : QControlParameter(parent)
{
    setObjectName(QStringLiteral("QControlParameterDirection"));
    m_label = new QLabel(this);
    // Read once here, so labelWidth must be set before the row is built.
    m_label->setFixedWidth(labelWidth);

    m_area = new QWidget(this);
    m_area->setFixedSize(directionScaled(30), directionScaled(30));
    auto *grid = new QGridLayout(m_area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        grid->setColumnMinimumWidth(i, directionScaled(10));
        grid->setRowMinimumHeight(i, directionScaled(10));
    }

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    const int iconSide = directionScaled(12);
    for (const DirectionButtonLayout &entry : kDirectionButtons) {
        auto *button = new QImageButton(entry.glyph, m_area, false);
        button->setCheckable(true);
        if (entry.rotation != 0.0f)
            button->setRotation(entry.rotation);
        button->setIconSize(QSize(iconSide, iconSide));
        m_group->addButton(button, entry.id);
        grid->addWidget(button, entry.row, entry.column);
    }
    const int side = directionScaled(10);
    const QList<QAbstractButton *> buttons = m_group->buttons();
    for (QAbstractButton *button : buttons) {
        button->setCheckable(true);
        button->setFixedSize(side, side);
    }

    const int vertical = directionScaled(5);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(directionScaled(8), vertical, directionScaled(8), vertical);
    layout->addWidget(m_label);
    layout->addWidget(m_area);
    layout->addStretch();
    // Qt's own QWIDGETSIZE_MAX, meaning no upper limit.
    setMaximumHeight(16777215);

    connect(m_group, &QButtonGroup::idToggled, this,
            &QControlParameterDirection::directionChanged);
}

QControlParameterDirection::~QControlParameterDirection() = default;

void QControlParameterDirection::setParameter(IEffectParameter *parameter)
{
    QControlParameter::setParameter(parameter);
    refresh();
}

void QControlParameterDirection::setLabel(const QString &text)
{
    m_label->setText(text);
    // The label's width is fixed, so the tooltip keeps a cut name readable in full.
    m_label->setToolTip(text);
}

QImageButton *QControlParameterDirection::button(int id) const
{
    // Null for an id outside 0 to 8.
    return qobject_cast<QImageButton *>(m_group->button(id));
}

void QControlParameterDirection::refresh()
{
    const int shown = m_parameter ? m_parameter->directionValue() : m_lastDirection;
    const QSignalBlocker blocker(m_group);
    for (const DirectionButtonLayout &entry : kDirectionButtons) {
        QAbstractButton *b = m_group->button(entry.id);
        b->setEnabled(true);
        // Checking one button unchecks the previous one through the exclusive group. A value
        // outside the table leaves the checks as they were.
        if (entry.id == shown)
            b->setChecked(true);
    }
}

void QControlParameterDirection::directionChanged(int id, bool bChecked)
{
    // A switch from 0 to 2 arrives as two toggles, 0 off and 2 on; only the second is a choice.
    if (!bChecked)
        return;
    // The setChecked() calls below would otherwise come back into this slot.
    const QSignalBlocker blocker(m_group);
    m_lastDirection = id;
    if (!m_parameter)
        return;
    const int current = m_parameter->directionValue();
    // An unchanged value is not written, so the parameter is not asked to notify.
    if (id == current) {
        if (QAbstractButton *b = m_group->button(id))
            b->setChecked(true);
        return;
    }
    if (QAbstractButton *b = m_group->button(current)) {
        // Exclusive groups refuse to uncheck their checked button directly.
        if (b->isChecked()) {
            m_group->setExclusive(false);
            b->setChecked(false);
            m_group->setExclusive(true);
        }
    }
    m_parameter->setDirectionValue(id, true);
}
