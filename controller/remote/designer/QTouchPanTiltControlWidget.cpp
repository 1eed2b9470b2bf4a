/*
 * Shows a touch control's XY value on a square grid and writes the user's moves back to the
 * control. Moves go from the grid's signal into the control; updates run the other way with
 * signals blocked. The grid's size follows the page zoom.
 */
#include "QTouchPanTiltControlWidget.h"

#include "CTouchControl.h"
#include "QKvlStyle.h"
#include "QPanTiltGrid.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

QTouchPanTiltControlWidget::QTouchPanTiltControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page), m_grid(new QPanTiltGrid(this))
{
    setObjectName(QStringLiteral("QTouchPanTiltControlWidget"));
    connect(m_grid, &QPanTiltGrid::positionChanging, this, &QTouchPanTiltControlWidget::onPositionChanging);
    connect(m_grid, &QPanTiltGrid::positionChanged, this, &QTouchPanTiltControlWidget::onPositionChanged);
    layoutBox()->addWidget(m_grid, 0, Qt::AlignHCenter);
    QTouchPanTiltControlWidget::updateFromControl();
    updateGridLayout();
}

bool QTouchPanTiltControlWidget::isTextVisible() const
{
    // At a height of 2 the text stays hidden; from 3 on the base class decides.
    return QTouchControlWidget::isTextVisible() && shownGridSize().height() > 2;
}

void QTouchPanTiltControlWidget::onPositionChanging(const QPointF &position)
{
    if (!control())
        return;
    control()->setStateXY(position);
    control()->stateEdited(0.0f);
}

void QTouchPanTiltControlWidget::onPositionChanged()
{
}

void QTouchPanTiltControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    if (!control() || !m_grid)
        return;
    // A disabled grid gets no mouse input, so editing the page cannot change the value.
    m_grid->setEnabled(!isEditing());
    updateValue();
}

void QTouchPanTiltControlWidget::updateValue()
{
    if (!control() || !m_grid)
        return;
    // Without this, setting the value could re-enter onPositionChanging and count as a user edit.
    const QSignalBlocker blocker(m_grid);
    m_grid->setValue(control()->xyValue());
}

void QTouchPanTiltControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    updateGridLayout();
}

void QTouchPanTiltControlWidget::updateGridLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    updateCaptionToolTip();
    m_grid->setHandleScale(z);
    // The product is truncated: a scaled 217 at zoom 0.5 gives 108.
    const int side = int(QKvlStyle::scaledValue(217.0f) * z);
    m_grid->setFixedSize(side, side);
}
