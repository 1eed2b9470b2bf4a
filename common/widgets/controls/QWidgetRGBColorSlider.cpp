/*
 * Shows one colour as three gradient sliders, three number fields and a swatch, and keeps them in
 * step. Changes of colour go through setColor, which stores the colour, refreshes the controls and
 * emits colorChanged. A moved slider reaches it through componentChanged, a typed value through
 * updateFromLineEdit and a picked colour through onColorButtonClicked. A component of 1 is shown
 * as m_maximum. editingFinished comes from the sliders and the check button, not from setColor.
 */
#include "QWidgetRGBColorSlider.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "QButtonColor.h"
#include "QColorSlider.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

namespace {
int rgbSliderScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}
} // namespace

QWidgetRGBColorSlider::QWidgetRGBColorSlider(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetRGBColorSlider"));
    const int spacing = rgbSliderScaled(5);

    m_check = new QImageButton(33, 34, this, true);
    m_check->setCheckable(true);
    m_check->setIconSize(QSize(rgbSliderScaled(12), rgbSliderScaled(12)));
    m_label = new QLabel(QStringLiteral("RGB"), this);
    m_label->setObjectName(QStringLiteral("QSliderLabelMain"));
    m_label->setFixedWidth(rgbSliderScaled(40));
    m_swatch = new QButtonColor(this);
    m_swatch->setColor(QKvlColor(Qt::black));
    m_swatch->setHighlighted(true);
    m_swatch->setFixedSize(rgbSliderScaled(16), rgbSliderScaled(16));
    m_swatch->setDialogEnabled(false);
    m_swatch->setPickerMode(false);
    for (int i = 0; i < 3; ++i) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(QStringLiteral("SliderValueEdit"));
        m_edits[i]->setAttribute(Qt::WA_MacShowFocusRect, false);
        m_edits[i]->setFixedSize(rgbSliderScaled(30), rgbSliderScaled(20));
        m_sliders[i] = new QColorSlider(Qt::Horizontal, this);
        m_sliders[i]->setRange(0, m_maximum);
        m_sliders[i]->setGradientEnabled(true);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing, 0, 0, 0);
    layout->setSpacing(0);
    auto *red = new QHBoxLayout;
    red->setSpacing(spacing);
    red->setAlignment(Qt::AlignLeft);
    red->setContentsMargins(0, 0, rgbSliderScaled(10), 0);
    red->addWidget(m_check);
    red->addWidget(m_label);
    red->addStretch();
    red->addWidget(m_swatch);
    red->addWidget(m_edits[0]);
    red->addWidget(m_sliders[0]);
    layout->addLayout(red);
    for (int i = 1; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(spacing);
        row->setAlignment(Qt::AlignRight);
        row->setContentsMargins(rgbSliderScaled(100), 0, rgbSliderScaled(10), 0);
        row->addWidget(m_edits[i]);
        row->addWidget(m_sliders[i]);
        layout->addLayout(row);
    }

    connect(m_swatch, &QAbstractButton::clicked, this, &QWidgetRGBColorSlider::onColorButtonClicked);
    for (int i = 0; i < 3; ++i) {
        connect(m_edits[i], &QLineEdit::editingFinished, this, &QWidgetRGBColorSlider::updateFromLineEdit);
        connect(m_sliders[i], &QColorSlider::sliderReleased, this, &QWidgetRGBColorSlider::onSliderReleased);
    }
    connect(m_sliders[0], &QColorSlider::valueChanged, this, &QWidgetRGBColorSlider::onRedValueChanged);
    connect(m_sliders[1], &QColorSlider::valueChanged, this, &QWidgetRGBColorSlider::onGreenValueChanged);
    connect(m_sliders[2], &QColorSlider::valueChanged, this, &QWidgetRGBColorSlider::onBlueValueChanged);
    connect(m_check, &QAbstractButton::toggled, this, &QWidgetRGBColorSlider::onCheckBoxClicked);

    setActive(false);
    setColor(QKvlColor(0.0f, 0.0f, 0.0f, 1.0f));
    setMinimumSize(rgbSliderScaled(250), rgbSliderScaled(90));
}

// The child widgets are deleted in ~QWidget, after this class's own part is gone. A field that
// loses focus then could still emit editingFinished, so the fields are disconnected first and
// updateFromLineEdit() cannot run on a half-destroyed object.
QWidgetRGBColorSlider::~QWidgetRGBColorSlider()
{
    for (QLineEdit *edit : m_edits)
        disconnect(edit, nullptr, this, nullptr);
}

void QWidgetRGBColorSlider::setColor(const QKvlColor &color)
{
    m_color = color;
    for (int i = 0; i < 3; ++i) {
        // The field text and the gradients use the value held to 0..1; the slider and m_color get
        // it as it came.
        const float raw = color.getComponent(i);
        const float k = qBound(0.0f, raw, 1.0f);
        m_components[i] = k;
        QString text;
        if (m_decimals) {
            // With a maximum of 100, 0.5 is shown as 50.00 while the ends are shown as plain 0 and
            // 100. Without decimals the product is cut, not rounded: 0.5 of 255 gives 127.
            text = (k == 0.0f || k == 1.0f) ? QString::number(double(m_maximum * k), 'g', 6)
                                             : QString::number(double(m_maximum * k), 'f', 2);
        } else {
            text = QString::number(int(m_maximum * k), 10);
        }
        const bool editBlocked = m_edits[i]->blockSignals(true);
        m_edits[i]->setText(text);
        m_edits[i]->blockSignals(editBlocked);
        // An unblocked setValue() could come back through valueChanged and componentChanged(),
        // which would turn the row on and emit editingFinished for a change the user did not make.
        // Restoring the earlier state keeps a block set by a caller.
        const bool sliderBlocked = m_sliders[i]->blockSignals(true);
        m_sliders[i]->setRange(0, m_maximum);
        m_sliders[i]->setValue(m_maximum * raw);
        m_sliders[i]->blockSignals(sliderBlocked);
    }
    const float r = m_components[0], g = m_components[1], b = m_components[2];
    // Each slider runs its own component from 0 to 1 with the other two held, so a change in one
    // alters the gradients of the others. For (1, 0.5, 0) the red slider goes from (0, 0.5, 0) to
    // (1, 0.5, 0).
    const QKvlColor starts[3] = {QKvlColor(0, g, b, 1), QKvlColor(r, 0, b, 1), QKvlColor(r, g, 0, 1)};
    const QKvlColor ends[3] = {QKvlColor(1, g, b, 1), QKvlColor(r, 1, b, 1), QKvlColor(r, g, 1, 1)};
    for (int i = 0; i < 3; ++i) {
        m_sliders[i]->setGradientStartColor(starts[i].toQColor());
        m_sliders[i]->setGradientEndColor(ends[i].toQColor());
        m_sliders[i]->update();
    }
    m_swatch->setColor(color, true);
    emit colorChanged(m_swatch->color());
}

QKvlColor QWidgetRGBColorSlider::color() const
{
    return m_swatch->color();
}

void QWidgetRGBColorSlider::setActive(bool active)
{
    // Blocked so that toggled does not lead to onCheckBoxClicked(), which calls this method and
    // emits editingFinished.
    const bool blocked = m_check->blockSignals(true);
    m_check->setChecked(active);
    m_check->blockSignals(blocked);
    m_check->updateIcon(false);
    m_swatch->setEnabled(active);
    m_label->setEnabled(active);
    // The sliders stay enabled: moving one turns the row on through componentChanged().
    for (QLineEdit *edit : m_edits)
        edit->setEnabled(active);
}

bool QWidgetRGBColorSlider::isActive() const
{
    return m_check->isChecked();
}

// The maximum must not be 0, since slider and typed values are divided by it. The colour stays the
// same, yet colorChanged goes out again.
void QWidgetRGBColorSlider::setScale(int maximum, bool decimals)
{
    m_maximum = maximum;
    m_decimals = decimals;
    setColor(m_color);
}

void QWidgetRGBColorSlider::setSliderLength(int length)
{
    for (QColorSlider *slider : m_sliders) {
        if (slider->orientation() == Qt::Horizontal)
            slider->setFixedWidth(length);
        else
            slider->setFixedHeight(length);
    }
}

// Starts from m_color, so the other components and the alpha are kept; 25 on a scale of 100
// becomes 0.25. editingFinished comes last, after setColor() has refreshed the controls.
void QWidgetRGBColorSlider::componentChanged(int component, float value)
{
    QKvlColor copy = m_color;
    copy.setComponent(component, value / float(m_maximum));
    setActive(true);
    setColor(copy);
    emit editingFinished();
}

void QWidgetRGBColorSlider::onRedValueChanged(float value)
{
    componentChanged(0, value);
}

void QWidgetRGBColorSlider::onGreenValueChanged(float value)
{
    componentChanged(1, value);
}

void QWidgetRGBColorSlider::onBlueValueChanged(float value)
{
    componentChanged(2, value);
}

void QWidgetRGBColorSlider::onCheckBoxClicked(bool on)
{
    setActive(on);
    emit editingFinished();
}

void QWidgetRGBColorSlider::onSliderReleased()
{
    emit editingFinished();
}

void QWidgetRGBColorSlider::onColorButtonClicked()
{
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(m_swatch->color().rgba()), this,
                                                 QtKvlWord::tr(QStringLiteral("Select a color..."), 0, -1, false),
                                                 QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour, and the current one stays.
    if (chosen.isValid())
        setColor(QKvlColor(chosen));
}

// Reads all three fields whichever was edited, so the other two are taken from their shown,
// shortened text. Text that is no number counts as 0. With a maximum of 255, 51 gives 0.2, and 300
// is held to 255, which gives 1.
void QWidgetRGBColorSlider::updateFromLineEdit()
{
    // Typed values are held to the shown range, so a component never leaves 0..1.
    float values[3];
    for (int i = 0; i < 3; ++i) {
        const float typed = m_edits[i]->text().toFloat();
        values[i] = qBound(0.0f, typed, float(m_maximum)) / float(m_maximum);
    }
    setColor(QKvlColor(values[0], values[1], values[2], 1.0f));
}
