/*
 * Shows a float as read-only text that a vertical drag or the wheel changes, and that a double
 * click or a typed digit opens for editing. Changes are told by valueChanging as they happen and
 * by valueChanged when they are done; m_edited marks that the second is still owed, and
 * mouseReleaseEvent or onEditingFinished sends it. refresh clamps m_value and turns it into text,
 * and textNumber reads that text back, so a drag or wheel step starts from the number shown.
 */
#include "QKvlFloatEdit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace {
// The result fits an int up to n = 9; zero or less gives 1.
int floatEditPow10(int n)
{
    int r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}
} // namespace

QKvlFloatEdit::QKvlFloatValidator::QKvlFloatValidator(double bottom, double top, int decimals, QKvlFloatEdit *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
    , m_edit(parent)
{
    setLocale(QLocale(QLocale::English, QLocale::AnyCountry));
    setNotation(QDoubleValidator::StandardNotation);
}

// Commas are changed in the field's own text, so they show as points, while the suffix is taken
// only from a copy and stays visible.
QValidator::State QKvlFloatEdit::QKvlFloatValidator::validate(QString &input, int &pos) const
{
    if (input.contains(QLatin1Char(',')))
        input.replace(QLatin1Char(','), QLatin1Char('.'));
    QString copy = input;
    if (m_edit && !m_edit->suffix().isEmpty())
        copy.remove(m_edit->suffix(), Qt::CaseSensitive);
    return QDoubleValidator::validate(copy, pos);
}

// QLineEdit asks for this when editing ends on text the validator does not accept. A number
// outside the range becomes the nearer bound; text that is no number stays as it is.
void QKvlFloatEdit::QKvlFloatValidator::fixup(QString &input) const
{
    bool ok = false;
    const double v = input.toDouble(&ok);
    if (!ok)
        return;
    if (v < bottom())
        input = QString::number(bottom(), 'f', decimals());
    else if (v > top())
        input = QString::number(top(), 'f', decimals());
}

QKvlFloatEdit::QKvlFloatEdit(QWidget *parent, int decimals)
    : QLineEdit(parent)
    , m_decimals(decimals)
    , m_shortDecimals(decimals - 1)
    , m_shortDivisor(10)
    , m_scale(floatEditPow10(decimals))
    , m_minimum(-std::numeric_limits<float>::infinity())
    , m_maximum(std::numeric_limits<float>::infinity())
{
    setAlignment(Qt::AlignVCenter);
    setValidator(new QKvlFloatValidator(-std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::infinity(), decimals, this));
    connect(this, &QLineEdit::editingFinished, this, &QKvlFloatEdit::onEditingFinished);
    setReadOnly(true);
}

// Emits even when the value is the same, and after refresh, so listeners get the clamped value.
void QKvlFloatEdit::setValue(float v)
{
    m_value = v;
    refresh();
    emit valueChanged(m_value);
}

void QKvlFloatEdit::setRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    setValidator(new QKvlFloatValidator(minimum, maximum, m_decimals, this));
    setReadOnly(true);
}

void QKvlFloatEdit::setMinimum(float minimum)
{
    setRange(minimum, m_maximum);
}

void QKvlFloatEdit::setMaximum(float maximum)
{
    setRange(m_minimum, maximum);
}

// Takes the limits and decimals over from the validator, so that refresh clamps and formats by the
// rules typed text is checked against; null changes nothing.
void QKvlFloatEdit::setValidator(QKvlFloatValidator *validator)
{
    if (!validator)
        return;
    m_minimum = float(validator->bottom());
    m_maximum = float(validator->top());
    m_decimals = validator->decimals();
    m_shortDivisor = floatEditPow10(qMax(0, m_decimals - m_shortDecimals));
    m_scale = floatEditPow10(m_decimals);
    QLineEdit::setValidator(validator);
}

void QKvlFloatEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    m_shortDecimals = decimals - 1;
    m_shortDivisor = 10;
    m_scale = floatEditPow10(decimals);
    refresh();
}

void QKvlFloatEdit::setDecimals(int shortDecimals, int decimals)
{
    m_decimals = decimals;
    m_shortDecimals = shortDecimals;
    m_shortDivisor = floatEditPow10(qMax(0, decimals - shortDecimals));
    m_scale = floatEditPow10(decimals);
    refresh();
}

void QKvlFloatEdit::setDragSteps(float step, float fineStep)
{
    m_dragStep = step;
    m_fineDragStep = fineStep;
}

void QKvlFloatEdit::setWheelStep(float step)
{
    m_wheelStep = step;
}

void QKvlFloatEdit::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    refresh();
}

void QKvlFloatEdit::setShowAllDecimals(bool all)
{
    m_allDecimals = all;
    if (isReadOnly())
        refresh();
}

void QKvlFloatEdit::refresh()
{
    m_value = qMax(m_minimum, qMin(m_value, m_maximum));
    QString text;
    if (m_decimals != 0) {
        // With 2 decimals and 1 short decimal, 0.50 gives n = 50, divisible by 10, and shows as
        // 0.5; 0.55 gives 55 and keeps both places. Rounding n first takes out float noise.
        const qint64 n = qint64(std::llround(double(m_value) * m_scale));
        const int count = (n % m_shortDivisor == 0 && !m_allDecimals) ? m_shortDecimals : m_decimals;
        text = QString::number(m_value, 'f', count);
    } else {
        text = QString::number(m_value, 'g', 6);
    }
    setText(text + m_suffix);
}

float QKvlFloatEdit::textNumber() const
{
    QString t = text();
    if (!m_suffix.isEmpty())
        t.remove(m_suffix);
    // Text that is no number gives 0.
    return t.toFloat();
}

void QKvlFloatEdit::mousePressEvent(QMouseEvent *event)
{
    // While the field is open for typing, a press only places the text cursor.
    if (event->button() == Qt::LeftButton && isReadOnly()) {
        m_reference = event->globalPos();
        m_value = textNumber();
        m_dragging = true;
        setCursor(Qt::BlankCursor);
        grabMouse(Qt::BlankCursor);
    }
    QLineEdit::mousePressEvent(event);
}

void QKvlFloatEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && isReadOnly()) {
        const int dy = event->globalPos().y() - m_reference.y();
        // Also catches the move event caused by putting the pointer back.
        if (dy == 0)
            return;
        const bool fine = event->modifiers() & Qt::ShiftModifier;
        m_allDecimals = fine;
        m_value -= float(dy) * (fine ? m_fineDragStep : m_dragStep);
        // Coarse drags end on multiples of the step, the next one in the drag's direction: with a
        // step of 0.5, a pixel up from 1.2 gives 1.7, then 1.5, and a pixel down gives 0.7, then
        // 1.0.
        if (!fine) {
            const double e = double(m_value) / double(m_dragStep);
            // Tolerate float noise so that a value already on the grid stays.
            const double nearest = std::round(e);
            if (std::fabs(e - nearest) > 1e-4) {
                const double down = std::floor(e);
                m_value = float((dy > 0 ? down + 1.0 : down) * double(m_dragStep));
            } else {
                m_value = float(nearest * double(m_dragStep));
            }
        }
        refresh();
        emit valueChanging(m_value);
        m_edited = true;
        // A touch cannot be moved back, so its position becomes the new reference.
        if (event->source() != Qt::MouseEventNotSynthesized) {
            m_reference = event->globalPos();
        } else {
            QScreen *screen = QGuiApplication::screenAt(m_reference);
            if (screen)
                QCursor::setPos(screen, m_reference);
            else
                QCursor::setPos(m_reference);
        }
        return;
    }
    if (isReadOnly()) {
        setCursor(Qt::SizeVerCursor);
        return;
    }
    setCursor(Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

void QKvlFloatEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    releaseMouse();
    if (isReadOnly())
        setCursor(Qt::SizeVerCursor);
    if (m_edited) {
        m_edited = false;
        emit valueChanged(m_value);
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QKvlFloatEdit::mouseDoubleClickEvent(QMouseEvent *)
{
    setReadOnly(false);
    selectAll();
    setCursor(Qt::IBeamCursor);
}

void QKvlFloatEdit::wheelEvent(QWheelEvent *event)
{
    // Left to the parent, so scrolling a page over the field does not change it.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const float v = textNumber();
    m_value = event->angleDelta().y() > 0 ? v + m_wheelStep : v - m_wheelStep;
    refresh();
    emit valueChanging(m_value);
    // valueChanged follows with the next mouse release or end of editing.
    m_edited = true;
    event->accept();
}

void QKvlFloatEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const bool digit = t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char('.'));
    if (digit) {
        // The first digit replaces the whole number. Writing has to be allowed before the base
        // handler runs, or that same key would be lost.
        if (isReadOnly() && !m_edited)
            selectAll();
        m_edited = true;
        setReadOnly(false);
    } else if (event->key() == Qt::Key_Shift && isReadOnly()) {
        m_allDecimals = true;
        refresh();
    }
    QLineEdit::keyPressEvent(event);
}

void QKvlFloatEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift && isReadOnly()) {
        m_allDecimals = false;
        refresh();
    }
    QWidget::keyReleaseEvent(event);
}

void QKvlFloatEdit::focusOutEvent(QFocusEvent *event)
{
    setReadOnly(true);
    // The base handler can emit editingFinished, which takes typed text over through
    // onEditingFinished.
    QLineEdit::focusOutEvent(event);
    releaseMouse();
    m_dragging = false;
}

void QKvlFloatEdit::onEditingFinished()
{
    // Enter and the focus loss after it can both arrive here; clearing m_edited makes the second
    // one take nothing.
    if (m_edited) {
        QString t = text();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!m_suffix.isEmpty())
            t.remove(m_suffix);
        const float v = t.toFloat();
        m_value = v;
        emit valueChanging(v);
        m_edited = false;
        emit valueChanged(v);
        refresh();
    }
    setReadOnly(true);
}
