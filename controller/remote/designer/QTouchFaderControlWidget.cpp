/*
 * Puts a QKvlSlider into a touch control widget and keeps slider and control in step. Moving the
 * slider stores the new fraction in the control and then reports it with stateEdited, while
 * updateValue carries the control's value back with the slider's signals blocked. On a resize the
 * orientation is settled first and the slider layout second, because the layout fixes the side
 * that lies across the slider.
 */
#include "QTouchFaderControlWidget.h"

#include "CTouchControl.h"
#include "QKvlSlider.h"
#include "QKvlStyle.h"
#include "QTouchStyle.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

QTouchFaderControlWidget::QTouchFaderControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page), m_slider(new QKvlSlider(this))
{
    setObjectName(QStringLiteral("QTouchFaderControlWidget"));
    m_slider->setObjectName(QStringLiteral("TouchControlSlider"));
    m_slider->setFloatRange(0.0f, 1.0f, 10000);
    connect(m_slider, qOverload<float>(&QKvlSlider::valueChanged), this, &QTouchFaderControlWidget::onValueChanging);
    connect(m_slider, &QKvlSlider::valueHasChanged, this, &QTouchFaderControlWidget::onValueChanged);
    connect(m_slider, &QKvlSlider::sliderPressed, this, &QTouchFaderControlWidget::onPressed);
    layoutBox()->addWidget(m_slider);
    // In a constructor these calls run this class's own versions; a subclass that overrides
    // updateSliderLayout has to call its version itself.
    QTouchFaderControlWidget::updateFromControl();
    updateOrientation();
    QTouchFaderControlWidget::updateSliderLayout();
}

void QTouchFaderControlWidget::textMetrics(int &maxLines, int &units) const
{
    const QSize grid = shownGridSize();
    // A control wider than tall gets one line, a square or taller one gets two.
    maxLines = grid.width() > grid.height() ? 1 : 2;
    units = 10;
}

void QTouchFaderControlWidget::onValueChanging(float value)
{
    if (!control())
        return;
    control()->setStateFraction(value);
    control()->stateEdited(0.0f);
}

void QTouchFaderControlWidget::onPressed()
{
    if (control())
        control()->stateEdited(0.0f);
}

void QTouchFaderControlWidget::onValueChanged()
{
}

void QTouchFaderControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    if (!control() || !m_slider)
        return;
    QTouchStyle *style = QTouchStyle::instance();
    m_slider->setHandleColors(style->color(8), style->color(7), style->color(10), style->color(0), style->color(0));
    m_slider->setGripColors(style->color(11), style->color(7), style->color(2));
    m_slider->setGrooveColors(style->color(0), QColor());
    const QColor accent = control()->color();
    if (accent.isValid()) {
        m_slider->setFillColors(accent);
        // Replaces the grip colours set from the style a few lines above, so the order of the two
        // calls matters.
        m_slider->setGripColors(accent, accent, accent);
    }
    const bool editing = isEditing();
    m_slider->setEnabled(!editing);
    // With this attribute mouse events pass through the slider to the control widget below, where
    // the page's event filter can use them for selecting, moving and resizing.
    m_slider->setAttribute(Qt::WA_TransparentForMouseEvents, editing);
    updateValue();
}

void QTouchFaderControlWidget::updateValue()
{
    if (!control() || !m_slider)
        return;
    const QSignalBlocker blocker(m_slider);
    m_slider->setFloatValue(control()->value());
}

void QTouchFaderControlWidget::updateOrientation()
{
    const QSize grid = shownGridSize();
    // A square control counts as vertical: 2 by 2 is vertical, 3 by 2 horizontal.
    m_slider->setOrientation(grid.height() < grid.width() ? Qt::Horizontal : Qt::Vertical);
}

void QTouchFaderControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    updateOrientation();
    updateSliderLayout();
}

void QTouchFaderControlWidget::updateSliderLayout()
{
    const float z = pageZoom();
    updateLayout(z);
    updateCaptionToolTip();
    // Lengths are multiplied by the page zoom before they are scaled for the style.
    auto sc = [z](float v) { return double(QKvlStyle::scaledValue(v * z, false)); };
    m_slider->setGrooveGeometry(sc(6), 0.0, 0.0);
    m_slider->setHandleGeometry(sc(42), sc(3), sc(3), 0.0, 0.0, true);
    m_slider->setGripGeometry(sc(11), sc(4), sc(3));
    const int cross = int(QKvlStyle::scaledValue(22.0f * z));
    if (m_slider->orientation() == Qt::Horizontal) {
        // An earlier vertical layout may have fixed the width. Both limits are opened again here,
        // or the slider would stay narrow after turning horizontal; the other branch does the same
        // for the height.
        m_slider->setMinimumWidth(0);
        m_slider->setMaximumWidth(QWIDGETSIZE_MAX);
        m_slider->setFixedHeight(cross);
    } else {
        m_slider->setMinimumHeight(0);
        m_slider->setMaximumHeight(QWIDGETSIZE_MAX);
        m_slider->setFixedWidth(cross);
    }
}
