/*
 * Puts a QKvlDial into a touch control widget and keeps dial and control in step. A turn of the
 * dial runs through onValueChanging into the control's state fraction and is then reported with
 * stateEdited. A change of the control comes back through updateFromControl or updateValue with
 * the dial's signals blocked, so it is not reported as an edit again. The dial's size follows the
 * shown grid height and the page zoom, and is worked out anew on each resize.
 */
#include "QTouchDialControlWidget.h"

#include "CTouchControl.h"
#include "QKvlDial.h"
#include "QKvlStyle.h"
#include "QTouchStyle.h"
#include "QTouchPageWidget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

QTouchDialControlWidget::QTouchDialControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page), m_dial(new QKvlDial(this))
{
    setObjectName(QStringLiteral("QTouchDialControlWidget"));
    m_dial->setObjectName(QStringLiteral("TouchControlDial"));
    connect(m_dial, qOverload<double>(&QKvlDial::valueChanged), this, &QTouchDialControlWidget::onValueChanging);
    connect(m_dial, &QKvlDial::valueHasChanged, this, &QTouchDialControlWidget::onValueChanged);
    connect(m_dial, &QKvlDial::sliderPressed, this, &QTouchDialControlWidget::onPressed);
    layoutBox()->addWidget(m_dial, 0, Qt::AlignHCenter);
    QTouchDialControlWidget::updateFromControl();
    updateDialLayout();
}

bool QTouchDialControlWidget::isTextVisible() const
{
    // The base class can hide the caption, and a control only one row high hides it as well.
    return QTouchControlWidget::isTextVisible() && shownGridSize().height() > 1;
}

void QTouchDialControlWidget::onValueChanging(double value)
{
    if (!control())
        return;
    control()->setStateFraction(float(value));
    control()->stateEdited(0.0f);
}

void QTouchDialControlWidget::onPressed()
{
    // A press counts as an edit even when the value stays where it is.
    if (control())
        control()->stateEdited(0.0f);
}

void QTouchDialControlWidget::onValueChanged()
{
}

// Every change of the control's colour reaches the dial, also from one
// valid colour to another.
void QTouchDialControlWidget::applyColor()
{
    const QColor color = control()->color();
    // m_colorSet lets the first call through: m_colorApplied starts out invalid and would
    // otherwise equal the colour of a control that has none.
    if (m_colorSet && color == m_colorApplied)
        return;
    if (color.isValid())
        m_dial->setAccentColor(color);
    else
        m_dial->resetColors();
    m_colorApplied = color;
    m_colorSet = true;
}

void QTouchDialControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    if (!control() || !m_dial)
        return;
    applyColor();
    m_dial->setEnabled(!isEditing());
    updateValue();
}

void QTouchDialControlWidget::updateValue()
{
    if (!control() || !m_dial)
        return;
    // Unblocked, setFloatValue could come back through onValueChanging as if the user had turned
    // the dial.
    const QSignalBlocker blocker(m_dial);
    m_dial->setFloatValue(control()->value());
}

void QTouchDialControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    updateDialLayout();
}

void QTouchDialControlWidget::updateDialLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    m_dial->setSize(int(QKvlStyle::scaledValue(50.0f) * float(shownGridSize().height()) * z));
    updateCaptionToolTip();
}

void QTouchDialControlWidget::paintEvent(QPaintEvent *event)
{
    QTouchControlWidget::paintEvent(event);
    QPainter painter(this);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QTouchStyle::instance()->color(0));
    // The dial's geometry is in this widget's coordinates, so the disc lies exactly behind the
    // dial, which is painted later as a child.
    painter.drawEllipse(m_dial->geometry());
}

bool QTouchDialControlWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (m_dial->geometry().contains(help->pos())) {
            QToolTip::hideText();
            event->accept();
            return true;
        }
    }
    return QTouchControlWidget::event(event);
}
