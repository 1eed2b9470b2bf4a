/*
 * Lets a slider and a text field edit the same parameter, in slider units that are hundredths for
 * real values. Slider changes go through writeValue, which writes only a differing value, and then
 * through refresh, which shows what the parameter now holds. Typed text takes the same route,
 * except that real values are parsed with their decimals and written directly.
 * valueEditingFinished marks the end of an edit, while a drag writes continuously before it.
 */
#include "QControlSliderParameter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QtMath>

#include "IEffectParameter.h"
#include "QKvlStyle.h"
#include "QSliderCustom.h"
#include "QTimerLocker.h"

namespace {
int sliderParameterScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// A decimal number typed in the C or the user's notation.
bool sliderParameterReadDecimal(const QString &text, double &value)
{
    // The C notation is tried first, so 12.5 is read the same way in every locale; the user's
    // notation is only the fallback.
    bool ok = false;
    value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    // An infinite or NaN result counts as unreadable too.
    return ok && qIsFinite(value);
}
} // namespace

QControlSliderParameter::QControlSliderParameter(QWidget *parent) : QControlParameter(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(sliderParameterScaled(8), 0, sliderParameterScaled(8), 0);

    m_label = new QLabel(this);
    m_label->setFixedWidth(labelWidth);

    m_slider = new QSliderCustom(this);
    m_slider->setObjectName(QStringLiteral("CustomSlider"));
    m_slider->setOrientation(Qt::Horizontal);
    // Without tracking, valueChanged stays silent during a drag. The live values come through
    // sliderMoved and onMoved instead.
    m_slider->setTracking(false);
    m_slider->setTickInterval(1);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(1);
    m_slider->setSizePolicy(policy);
    m_slider->installEventFilter(this);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("SliderValueEdit"));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setFixedSize(sliderParameterScaled(30), sliderParameterScaled(20));
    m_edit->setText(QStringLiteral("%1").arg(m_slider->value(), 0, 10));

    layout->addWidget(m_label);
    layout->addWidget(m_slider);
    layout->addWidget(m_edit);

    connect(m_slider, &QSlider::valueChanged, this, &QControlSliderParameter::onValueChanged);
    connect(m_slider, &QSlider::sliderMoved, this, &QControlSliderParameter::onMoved);
    connect(m_slider, &QSlider::sliderReleased, this, &QControlSliderParameter::onSliderReleased);
    connect(m_slider, &QSliderCustom::sliderHandleDoubleClicked, this,
            &QControlSliderParameter::onSliderDoubleClick);
    connect(m_edit, &QLineEdit::editingFinished, this, &QControlSliderParameter::onLineEditChanged);
}

QControlSliderParameter::~QControlSliderParameter() = default;

void QControlSliderParameter::setLabel(const QString &text)
{
    m_label->setText(text);
    m_label->setToolTip(text);
}

void QControlSliderParameter::setMinimum(int minimum)
{
    // Raising the minimum can lift the slider's value. Blocked, that does not reach the parameter
    // as if the user had made an edit.
    const QSignalBlocker blocker(m_slider);
    m_slider->setMinimum(minimum);
}

void QControlSliderParameter::setMaximum(int maximum)
{
    m_slider->setMaximum(maximum);
    // A two-state range gives a short slider.
    m_slider->setMaximumWidth(sliderParameterScaled(maximum > 1 ? 65535 : 30));
}

int QControlSliderParameter::value() const
{
    return m_slider->value();
}

void QControlSliderParameter::setValue(int value)
{
    writeValue(value);
    refresh();
}

// The result lets callers announce a finished edit only when something changed. A missing
// parameter, an equal value and an unsupported kind all give false.
bool QControlSliderParameter::writeValue(int value)
{
    if (!m_parameter)
        return false;
    switch (m_parameter->type()) {
    case IEffectParameter::KindInteger:
        if (value == m_parameter->intValue())
            return false;
        m_parameter->setIntValue(value, true);
        return true;
    case IEffectParameter::KindReal: {
        // Slider 29 gives the same single-precision 0.29 each time, so the exact comparison
        // recognises an unchanged value. A typed 0.125 lies between two steps, and writing any
        // slider step replaces it.
        const float real = float(value) / 100.0f;
        if (real == m_parameter->floatValue())
            return false;
        m_parameter->setFloatValue(real, true);
        return true;
    }
    case IEffectParameter::KindBoolean:
        if (value == (m_parameter->boolValue() ? 1 : 0))
            return false;
        m_parameter->setBoolValue(value, true);
        return true;
    case IEffectParameter::KindPoints:
        // The list is rebuilt from its first point: an empty list has none.
        if (value == m_parameter->pointCount() || m_parameter->pointCount() <= 0)
            return false;
        m_parameter->setPointCount(value, true);
        return true;
    default:
        return false;
    }
}

void QControlSliderParameter::refresh()
{
    if (!m_parameter)
        return;
    const QTimerLocker locker(QStringLiteral("QControlSliderParameter::onValueChanged"));
    // Without the blocker, moving the slider here would call onValueChanged, which writes to the
    // parameter and calls refresh() again.
    const QSignalBlocker sliderBlocker(m_slider);
    const QSignalBlocker editBlocker(m_edit);
    switch (m_parameter->type()) {
    case IEffectParameter::KindInteger: {
        const int shown = m_parameter->intValue();
        m_edit->setText(QStringLiteral("%1").arg(shown, 0, 10));
        m_slider->setValue(shown);
        break;
    }
    case IEffectParameter::KindReal: {
        const double hundredths = double(m_parameter->floatValue() * 100.0f);
        // Six significant digits without trailing zeros: 0.5 shows as 50, 0.125 as 12.5, and the
        // 28.999998 of 0.29 as 29.
        m_edit->setText(QStringLiteral("%1").arg(hundredths, 0, 'g', 6));
        // Nearest step: 0.29 is 28.999998 hundredths in single precision.
        m_slider->setValue(qRound(hundredths));
        break;
    }
    default:
        break;
    }
}

// refresh() sets the text only for integer and real parameters. For the other kinds, and without a
// parameter, the text goes back to the slider's own value.
void QControlSliderParameter::restoreText()
{
    if (m_parameter
        && (m_parameter->type() == IEffectParameter::KindInteger
            || m_parameter->type() == IEffectParameter::KindReal)) {
        refresh();
        return;
    }
    const QSignalBlocker editBlocker(m_edit);
    m_edit->setText(QStringLiteral("%1").arg(m_slider->value(), 0, 10));
}

void QControlSliderParameter::onMoved(int)
{
    // During a drag value() still holds the old value because tracking is off; sliderPosition()
    // follows the handle.
    setValue(m_slider->sliderPosition());
}

void QControlSliderParameter::onValueChanged(int)
{
    // A click on the groove steps the slider without a press on its handle:
    // no release ends that edit, so the change itself does. (The value a drag
    // leaves was written while dragging and ends with the release.)
    const bool wrote = writeValue(m_slider->value());
    // This has to come after the write: for integer and real parameters it sets the slider from
    // the parameter, and a new slider value not yet written would be lost.
    refresh();
    if (wrote && !m_slider->isSliderDown())
        emit valueEditingFinished();
}

// The default is in slider units, so 50 puts 0.5 into a real parameter. When the default is
// already in place, nothing is written or emitted.
void QControlSliderParameter::onSliderDoubleClick()
{
    // The default put back is an edit of its own.
    const bool wrote = writeValue(m_defaultValue);
    refresh();
    if (wrote)
        emit valueEditingFinished();
}

// Each release ends an edit, even one that leaves the value where the drag began.
void QControlSliderParameter::onSliderReleased()
{
    emit valueEditingFinished();
}

// The field reports the end of editing on Return and on loss of focus. Readable text emits
// valueEditingFinished even when it equals the stored value; unreadable text emits nothing and is
// replaced by the shown value.
void QControlSliderParameter::onLineEditChanged()
{
    const QString text = m_edit->text().trimmed();
    if (m_parameter && m_parameter->type() == IEffectParameter::KindReal) {
        // Hundredths may be typed with decimals: 12.5 is 0.125.
        double hundredths = 0.0;
        if (!sliderParameterReadDecimal(text, hundredths)) {
            restoreText();
            return;
        }
        const float real = float(hundredths / 100.0);
        if (real != m_parameter->floatValue())
            m_parameter->setFloatValue(real, true);
        // Brings the text into its usual form: a typed 12.50 comes back as 12.5.
        refresh();
        emit valueEditingFinished();
        return;
    }
    bool ok = false;
    // Text with decimals and numbers outside the range of int fail here as well.
    const int typed = text.toInt(&ok, 10);
    if (!ok) {
        // Not a whole number: nothing is written, the shown value comes back.
        restoreText();
        return;
    }
    setValue(typed);
    emit valueEditingFinished();
}

bool QControlSliderParameter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::Wheel) {
        // The enclosing dialog scrolls; the value stays.
        event->ignore();
        return true;
    }
    return QControlParameter::eventFilter(watched, event);
}
