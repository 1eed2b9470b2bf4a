/*
 * Keeps one number, m_value, and shows it in a slider and a text field. Both inputs end in
 * setValue: a drag by way of onSliderValueChanged, typed text by way of onEditorValueChanged.
 * setValue stores the number, has updateEditor write it to both children with their signals
 * blocked, and then emits valueChanged. Without the blocking, the write-back would come in again
 * as new input.
 */
#include "QValueSlider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "QKvlStyle.h"
#include "QSliderCustom.h"

QValueSlider::QValueSlider(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("QSliderLabel"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, int(QKvlStyle::scaledValue(5)), 0);
    m_minLabel = new QLabel(header);
    m_minLabel->setObjectName(QStringLiteral("QSliderLabel"));
    m_minLabel->setFixedWidth(int(QKvlStyle::scaledValue(40)));
    m_minLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_edit = new QLineEdit(header);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setFixedSize(int(QKvlStyle::scaledValue(40)), int(QKvlStyle::scaledValue(20)));
    m_edit->setAlignment(Qt::AlignCenter);
    m_maxLabel = new QLabel(header);
    m_maxLabel->setObjectName(QStringLiteral("QSliderLabel"));
    m_maxLabel->setFixedWidth(int(QKvlStyle::scaledValue(40)));
    m_maxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_minLabel);
    row->addStretch();
    row->addWidget(m_edit);
    row->addStretch();
    row->addWidget(m_maxLabel);
    m_slider = new QSliderCustom(this);
    m_slider->setObjectName(QStringLiteral("CustomSlider"));
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setSingleStep(1);
    grid->addWidget(header, 0, 0);
    grid->addWidget(m_slider, 1, 0);

    // Done before the connects, so filling in the start values runs none of the slots. While this
    // constructor runs, the virtual updateEditor is this class's own version, even when a subclass
    // is being built.
    setRange(0, 100);
    QValueSlider::setValue(0.0f);
    connect(m_slider, &QSlider::sliderReleased, this, &QValueSlider::sliderReleased);
    connect(m_slider, &QSlider::valueChanged, this, &QValueSlider::onSliderValueChanged);
    connect(m_edit, &QLineEdit::editingFinished, this, &QValueSlider::onEditorValueChanged);
}

QValueSlider::~QValueSlider()
{
    // The field loses the focus while the children are destroyed: its
    // editingFinished must not reach this half-destroyed widget.
    disconnect(m_edit, nullptr, this, nullptr);
}

// Leaves m_value as it is and emits no valueChanged; only the display follows the new limits.
void QValueSlider::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    updateEditor();
}

void QValueSlider::setValue(const float &value)
{
    m_value = value;
    updateEditor();
    emit valueChanged(int(m_value));
}

void QValueSlider::updateEditor()
{
    const bool blocked = m_slider->blockSignals(true);
    m_slider->setValue(int(m_value));
    m_slider->setRange(m_minimum, m_maximum);
    m_slider->setPageStep(1);
    m_slider->blockSignals(blocked);
    writeLabels();
    const bool editBlocked = m_edit->blockSignals(true);
    // Six digits hide the float's rounding: 12.7f is about 12.6999998 as a double and still reads
    // 12.7.
    m_edit->setText(QString::number(double(m_value), 'g', 6));
    m_edit->blockSignals(editBlocked);
}

void QValueSlider::writeLabels()
{
    m_minLabel->setText(QString::number(m_minimum, 10) + m_unit);
    m_maxLabel->setText(QString::number(m_maximum, 10) + m_unit);
}

// The unit goes on the two labels and not into the field, whose text must stay a bare number for
// toFloat to read it.
void QValueSlider::setUnit(const QString &unit)
{
    m_unit = unit;
    writeLabels();
}

void QValueSlider::setLabelsVisible(bool visible)
{
    m_minLabel->setVisible(visible);
    m_maxLabel->setVisible(visible);
}

void QValueSlider::setGradient(bool gradient)
{
    m_slider->setGradient(gradient);
}

void QValueSlider::setGradientStartColor(const QColor &color)
{
    m_slider->setGradientStartColor(color);
}

void QValueSlider::setGradientEndColor(const QColor &color)
{
    m_slider->setGradientEndColor(color);
}

// Runs on Return and when the field loses the focus. Text that is no number reads as 0 and is then
// clamped: with a range of 10 to 50, both "abc" and "5" give 10, and setValue rewrites the field
// to match.
void QValueSlider::onEditorValueChanged()
{
    const float typed = m_edit->text().toFloat();
    const float v = qBound(float(m_slider->minimum()), typed, float(m_slider->maximum()));
    setValue(v);
}

void QValueSlider::onSliderValueChanged(int value)
{
    setValue(float(value));
}
