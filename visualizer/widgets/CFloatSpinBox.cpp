/*
 * Shows and edits a number and turns the base box's signals into two of its own: valueChanging
 * while it moves and valueChanged once it is committed. Typing and dragging reach onValueChanged
 * through the base signal, and their end arrives as the label's editingFinished. Steps go through
 * stepBy, which mutes that path and sends both signals itself. m_reported holds the last value
 * known to listeners, so each path that changes the value must keep it current.
 */
#include "CFloatSpinBox.h"

#include "DoubleSpinBoxLabel.h"
#include "QKvlStyle.h"

#include <QLineEdit>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

CFloatSpinBox::CFloatSpinBox(QWidget *parent, float value, float minimum, float maximum)
    : QDoubleSpinBox(parent)
{
    m_label = new DoubleSpinBoxLabel(QString(), this);
    setLineEdit(m_label);
    // Decimals and range come before the value because the base box rounds and bounds what it is
    // given: 2.6 is stored as 3 here. The signals are connected last, so the starting value is not
    // reported.
    setDecimals(0);
    setSingleStep(1.0);
    setRange(double(minimum), double(maximum));
    QDoubleSpinBox::setValue(double(value));
    m_reported = QDoubleSpinBox::value();
    setMaximumSize(65, 19);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CFloatSpinBox::onValueChanged);
    connect(m_label, &QLineEdit::editingFinished, this, &CFloatSpinBox::onEditingFinished);
}

void CFloatSpinBox::setValue(float value, bool mixed)
{
    // Set before the value, so that a slot run by the change already sees the new mixed state.
    m_mixed = mixed;
    QDoubleSpinBox::setValue(double(value));
    update();
}

void CFloatSpinBox::setMixed(bool mixed)
{
    m_mixed = mixed;
    update();
}

void CFloatSpinBox::onValueChanged(double value)
{
    // The spin box also reports the value it already had (Return
    // re-reads the text): only a new value is a change.
    if (m_stepping || value == m_reported)
        return;
    m_reported = value;
    emit valueChanging(float(value), false);
}

void CFloatSpinBox::stepBy(int steps)
{
    // Keeps onValueChanged quiet during the base step; otherwise a listener would get the absolute
    // value as well as the amount below.
    m_stepping = true;
    QDoubleSpinBox::stepBy(steps);
    m_stepping = false;
    m_reported = QDoubleSpinBox::value();
    float value;
    bool difference;
    if (m_mixed) {
        // The amount comes from the step, not from the shown value: a single step of 1 and three
        // steps down report -3, true.
        value = float(singleStep()) * float(steps);
        difference = true;
    } else {
        value = float(QDoubleSpinBox::value());
        difference = false;
    }
    emit valueChanging(value, difference);
    emit valueChanged(value, difference);
}

bool CFloatSpinBox::typedNumber(const QString &input, double *value) const
{
    QString text = input;
    if (!prefix().isEmpty() && text.startsWith(prefix()))
        text.remove(0, prefix().size());
    if (!suffix().isEmpty() && text.endsWith(suffix()))
        text.chop(suffix().size());
    text = text.trimmed();
    // A typed number, not an exponent form or a long run of digits.
    if (text.isEmpty() || text.size() > 32 || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return false;
    bool ok = false;
    const double number = locale().toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

QValidator::State CFloatSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    double number = 0.0;
    // Only numbers outside the range are let through; other invalid text stays refused. With a
    // range of 0 to 100, "250" is Intermediate here and fixup later makes it 100.
    if (state == QValidator::Invalid && typedNumber(input, &number) && (number > maximum() || number < minimum()))
        return QValidator::Intermediate;
    return state;
}

void CFloatSpinBox::fixup(QString &input) const
{
    QDoubleSpinBox::fixup(input);
    double number = 0.0;
    if (typedNumber(input, &number) && (number > maximum() || number < minimum()))
        input = prefix() + textFromValue(qBound(minimum(), number, maximum())) + suffix();
}

void CFloatSpinBox::onEditingFinished()
{
    // Typed and dragged values are absolute, so difference is false even for a mixed box.
    emit valueChanged(float(QDoubleSpinBox::value()), false);
}

void CFloatSpinBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QDoubleSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void CFloatSpinBox::paintEvent(QPaintEvent *event)
{
    QDoubleSpinBox::paintEvent(event);
    if (!m_mixed)
        return;
    QPainter painter(this);
    QColor colour = palette().color(QPalette::Text);
    if (QKvlStyle *style = QKvlStyle::instance())
        colour = style->color(4);
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("*"));
}
