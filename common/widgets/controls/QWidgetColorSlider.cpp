/*
 * Runs one row that edits a value of 0..1 through a text field and a slider, both working in units
 * of 0..m_scale. The two input slots divide by m_scale and call setValue, which clamps, refreshes
 * both children through updateDisplay and emits editingFinished. The toggle decides whether the
 * row counts as active. updateDisplay and setActive block signals while they write to the
 * children, so a refresh is not taken for user input.
 */
#include "QWidgetColorSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "QButtonColor.h"
#include "QColorSlider.h"
#include "QImageButton.h"
#include "QKvlColor.h"
#include "QKvlStyle.h"

namespace {
int colorChannelScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}
} // namespace

QWidgetColorSlider::QWidgetColorSlider(QWidget *parent, const QColor &color) : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetColorSlider"));
    m_toggle = new QImageButton(33, 34, this, true);
    m_toggle->setCheckable(true);
    m_toggle->setChecked(true);
    m_toggle->setIconSize(QSize(colorChannelScaled(12), colorChannelScaled(12)));
    m_nameLabel = new QLabel(QStringLiteral("Name"), this);
    m_nameLabel->setObjectName(QStringLiteral("QSliderLabelMain"));
    m_swatchLabel = new QLabel(this);
    m_unitLabel = new QLabel(this);
    m_unitLabel->setObjectName(QStringLiteral("QSliderLabel"));
    m_unitLabel->hide();
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("SliderValueEdit"));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setFixedSize(colorChannelScaled(30), colorChannelScaled(20));
    m_slider = new QColorSlider(Qt::Horizontal, this);
    m_edit->setText(QStringLiteral("%1").arg(double(m_slider->value()), 0, 'g'));

    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(colorChannelScaled(5), colorChannelScaled(2), colorChannelScaled(10), 0);
    layout->setSpacing(colorChannelScaled(5));
    layout->addWidget(m_toggle);
    layout->addWidget(m_nameLabel);
    layout->addStretch();
    layout->addWidget(m_swatchLabel);
    layout->addWidget(m_edit);
    layout->addWidget(m_unitLabel);
    layout->addWidget(m_slider, 1, Qt::AlignVCenter);
    m_slider->setSuffix(m_unitLabel->text());
    m_slider->setRange(0, m_scale);
    // Placed before the connects, so the row starts switched off without emitting editingFinished.
    setActive(false);

    connect(m_edit, &QLineEdit::editingFinished, this, &QWidgetColorSlider::onLineEditChanged);
    connect(m_slider, &QColorSlider::valueChanged, this, &QWidgetColorSlider::onValueChanged);
    connect(m_slider, &QColorSlider::sliderReleased, this, &QWidgetColorSlider::onSliderReleased);
    connect(m_toggle, &QAbstractButton::toggled, this, &QWidgetColorSlider::onCheckBoxClicked);

    const int side = colorChannelScaled(16);
    m_swatch = QButtonColor::paintSwatch(QKvlColor(color), 0, QSize(side, side), QString(), false, false);
    m_swatchLabel->setPixmap(m_swatch);
}

// QLineEdit can emit editingFinished when it loses the focus during the teardown of the children;
// the link is cut first, so that onLineEditChanged does not run on a partly destroyed row.
QWidgetColorSlider::~QWidgetColorSlider()
{
    disconnect(m_edit, nullptr, this, nullptr);
}

// The slider is left enabled on purpose of the control flow: moving it in an inactive row reaches
// onValueChanged, which switches the row on again. The toggle's signal is blocked, so no
// editingFinished comes from here.
void QWidgetColorSlider::setActive(bool active)
{
    const bool blocked = m_toggle->blockSignals(true);
    m_toggle->setChecked(active);
    m_toggle->blockSignals(blocked);
    m_toggle->updateIcon(false);
    m_nameLabel->setEnabled(active);
    m_swatchLabel->setEnabled(active);
    m_unitLabel->setEnabled(active);
    m_edit->setEnabled(active);
}

bool QWidgetColorSlider::isActive() const
{
    return m_toggle->isChecked();
}

// Emits editingFinished for calls from code as well as for user input, and also when the value
// stays the same. A listener that calls setValue in reply would start a loop.
void QWidgetColorSlider::setValue(double value)
{
    m_value = qBound(0.0, value, 1.0);
    updateDisplay();
    emit editingFinished();
}

// Changes only how the value is shown: 0.5 reads 50 at scale 100 and 127.5 at scale 255. The scale
// must not be 0, because onLineEditChanged and onValueChanged divide by it.
void QWidgetColorSlider::setScale(int scale, bool realDisplay)
{
    const bool changed = scale != m_scale || realDisplay != m_realDisplay;
    m_scale = scale;
    m_realDisplay = realDisplay;
    if (changed)
        updateDisplay();
}

void QWidgetColorSlider::setName(const QString &name)
{
    m_nameLabel->setText(name);
}

QString QWidgetColorSlider::name() const
{
    return m_nameLabel->text();
}

void QWidgetColorSlider::setSliderLength(int length)
{
    if (m_slider->orientation() == Qt::Horizontal)
        m_slider->setFixedWidth(length);
    else
        m_slider->setFixedHeight(length);
}

void QWidgetColorSlider::onCheckBoxClicked(bool on)
{
    setActive(on);
    emit editingFinished();
}

void QWidgetColorSlider::onLineEditChanged()
{
    // At scale 100 the text 45 becomes 0.45; text that is no number reads as 0.
    setValue(m_edit->text().toDouble() / m_scale);
}

void QWidgetColorSlider::onValueChanged(float value)
{
    // Moving the slider switches the row on. This comes before setValue, so listeners to
    // editingFinished already find isActive() true.
    setActive(true);
    setValue(double(value) / m_scale);
}

// Each step of a drag has already emitted editingFinished through setValue; the release adds a
// final one.
void QWidgetColorSlider::onSliderReleased()
{
    emit editingFinished();
}

void QWidgetColorSlider::updateDisplay()
{
    const bool blocked = blockSignals(true);
    const bool editBlocked = m_edit->blockSignals(true);
    const bool sliderBlocked = m_slider->blockSignals(true);
    m_slider->setRange(0, m_scale);
    const double shown = m_scale * m_value;
    // qFuzzyCompare compares relatively and is of no use near 0, hence the 1.0 added to both
    // sides. A slider already at the value is not written to again.
    if (m_value >= 0.0 && !qFuzzyCompare(double(m_slider->value()) + 1.0, shown + 1.0))
        m_slider->setValue(float(shown));
    // For 127.5 the real display shows 127.5 and the whole-number display 127, while m_value keeps
    // its precision.
    if (m_realDisplay)
        m_edit->setText(QString::number(shown, 'g', 4));
    else
        m_edit->setText(QString::number(int(shown), 10));
    // Must come before the field is unblocked: losing the focus makes QLineEdit emit
    // editingFinished, which would re-enter setValue with the rounded text.
    m_edit->clearFocus();
    m_slider->blockSignals(sliderBlocked);
    m_edit->blockSignals(editBlocked);
    blockSignals(blocked);
}
