/*
 * Wraps an integer slider so that it shows and edits a decimal value, by holding the value and
 * both bounds multiplied by a power of ten. A new value, from a caller or from a drag by way of
 * onSliderValueChanged(), goes through setValue(), which rounds it, has refresh() copy the state
 * to the slider and labels, and then emits valueChanged. refresh() blocks the slider's own
 * signals, so the copy does not come back as a new edit.
 */
#include "QColorSlider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtMath>

#include "QKvlStyle.h"
#include "QSliderCustom.h"

QColorSlider::QColorSlider(int orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation)
{
    m_slider = new QSliderCustom(this);
    m_slider->setOrientation(Qt::Orientation(orientation));
    m_slider->setSingleStep(1);
    m_slider->setObjectName(QStringLiteral("CustomSlider"));
    m_slider->installEventFilter(this);
    m_minLabel = new QLabel(this);
    m_minLabel->setObjectName(QStringLiteral("QSliderLabel"));
    m_maxLabel = new QLabel(this);
    m_maxLabel->setObjectName(QStringLiteral("QSliderLabel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (orientation == Qt::Horizontal) {
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("QSliderLabel"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, int(QKvlStyle::scaledValue(5)), 0);
        rowLayout->addWidget(m_minLabel, 0, Qt::AlignLeft);
        rowLayout->addStretch();
        rowLayout->addWidget(m_maxLabel, 0, Qt::AlignRight);
        layout->addWidget(row);
        layout->addWidget(m_slider);
    } else {
        // A vertical slider has its maximum at the top, so the maximum label goes above it.
        layout->addWidget(m_maxLabel, 0, Qt::AlignHCenter);
        layout->addWidget(m_slider);
        layout->addWidget(m_minLabel, 0, Qt::AlignHCenter);
    }

    setDecimals(2);
    setRange(0, 100);
    setValue(0);
    connect(m_slider, &QSlider::sliderReleased, this, &QColorSlider::sliderReleased);
    connect(m_slider, &QSlider::valueChanged, this, &QColorSlider::onSliderValueChanged);
}

QColorSlider::~QColorSlider() = default;

void QColorSlider::setRange(int minimum, int maximum)
{
    m_minimum = int(minimum * m_scale);
    m_maximum = int(maximum * m_scale);
    refresh();
}

void QColorSlider::setValue(float value)
{
    // Rounds to the nearest step: with two decimals 1.237 becomes 124, and 1.24 is what listeners
    // get. The signal goes out on each call, even if the value is the same.
    m_value = qRound(double(value) * m_scale);
    refresh();
    emit valueChanged(float(m_value / m_scale));
}

float QColorSlider::value() const
{
    return float(m_value / m_scale);
}

int QColorSlider::minimum() const
{
    return int(m_minimum / m_scale);
}

int QColorSlider::maximum() const
{
    return int(m_maximum / m_scale);
}

void QColorSlider::setDecimals(int decimals)
{
    m_minimum = int(m_minimum / m_scale);
    m_maximum = int(m_maximum / m_scale);
    m_decimals = decimals;
    // Zero or fewer decimals give a scale of 1, that is whole numbers. The bounds are taken back
    // to whole units with the old scale first, then multiplied by the new one: 100 is 10000 at two
    // decimals and 1000 at one.
    m_scale = decimals <= 0 ? 1.0 : qPow(10.0, decimals);
    m_minimum = int(m_minimum * m_scale);
    m_maximum = int(m_maximum * m_scale);
}

void QColorSlider::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    writeLabels();
}

void QColorSlider::setLabelsVisible(bool visible)
{
    m_minLabel->setVisible(visible);
    m_maxLabel->setVisible(visible);
}

void QColorSlider::setGradientEnabled(bool enabled)
{
    m_slider->setGradient(enabled);
}

void QColorSlider::setGradientStartColor(const QColor &color)
{
    m_slider->setGradientStartColor(color);
}

void QColorSlider::setGradientEndColor(const QColor &color)
{
    m_slider->setGradientEndColor(color);
}

bool QColorSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::Wheel) {
        // Let the wheel scroll the surrounding panel instead of the value.
        event->ignore();
        // Returning true keeps the slider from seeing the event, while its ignored state lets Qt
        // offer it to the parent.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QColorSlider::onSliderValueChanged(int value)
{
    // The division is done in double. Step 1234 at scale 100 becomes 12.34, and the rounding in
    // setValue() brings back exactly 1234.
    setValue(float(value / m_scale));
}

void QColorSlider::refresh()
{
    const bool blocked = m_slider->blockSignals(true);
    m_slider->setValue(m_value);
    m_slider->setRange(m_minimum, m_maximum);
    // A page step is one whole unit, a single step the smallest decimal.
    m_slider->setPageStep(int(m_scale));
    writeLabels();
    m_slider->blockSignals(blocked);
}

void QColorSlider::writeLabels()
{
    m_minLabel->setText(QString::number(m_minimum / m_scale, 'g', 6) + m_suffix);
    m_maxLabel->setText(QString::number(m_maximum / m_scale, 'g', 6) + m_suffix);
}
