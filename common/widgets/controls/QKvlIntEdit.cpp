/*
 * Holds one integer inside a range and switches between two modes told apart by the line edit's
 * read-only flag: read-only shows m_value, writable holds text being typed. The wheel and step
 * keys go through stepBy and userSet, while a drag writes m_value directly and reports the result
 * on release. Typing runs from startTyping through onTextEdited, which collects the raw text, to
 * commitTyping, which turns that text into a value. Return, Tab, focus loss and a step can all
 * reach commitTyping, and its read-only check keeps a second call from committing again.
 * valueChanging is the preview during an action, valueChanged the settled result.
 */
#include "QKvlIntEdit.h"

#include "QtKvlWord.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <utility>

#include <limits>

namespace {

QString intEditTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

} // namespace

QKvlIntEdit::QKvlIntValidator::QKvlIntValidator(int bottom, int top, QKvlIntEdit *edit)
    : QIntValidator(bottom, top, edit), m_edit(edit)
{
}

QValidator::State QKvlIntEdit::QKvlIntValidator::validate(QString &input, int &pos) const
{
    // The base class rejects some whole numbers outright, such as "-5" in a range of 0 to 100.
    // That one parses below, so it becomes Intermediate and may stand in the field until typing
    // ends.
    const State state = QIntValidator::validate(input, pos);
    if (state != Invalid)
        return state;
    // A whole number beyond the bounds may be typed; the field says what it
    // does with it when typing ends.
    const QString text = input.trimmed();
    if (text.isEmpty() || text.size() > MaxTypedLength)
        return Invalid;
    bool ok = false;
    text.toLongLong(&ok);
    return ok ? Intermediate : Invalid;
}

void QKvlIntEdit::QKvlIntValidator::fixup(QString &input) const
{
    bool ok = false;
    const qint64 v = input.trimmed().toLongLong(&ok);
    if (ok)
        input = QString::number(QKvlIntEdit::clampedValue(v, bottom(), top()));
    else if (m_edit)
        input = QString::number(m_edit->value());
}

// The read-only flag set here is the display mode that the event handlers test for, so a new field
// starts out showing its value rather than accepting text.
QKvlIntEdit::QKvlIntEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(MaxTypedLength);
    setValidator(new QKvlIntValidator(m_minimum, m_maximum, this));
    setReadOnly(true);
    refreshText();
    connect(this, &QLineEdit::textEdited, this, &QKvlIntEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &QKvlIntEdit::onEditingFinished);
}

int QKvlIntEdit::clampedValue(qint64 value, int minimum, int maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return int(value);
}

QString QKvlIntEdit::correctionReason(const QString &typed, int used, int minimum, int maximum, bool kept)
{
    const QString text = typed.trimmed();
    bool ok = false;
    text.toLongLong(&ok);
    // Tested before the parse result, because empty text fails to parse as well and would
    // otherwise be reported as not a whole number.
    if (text.isEmpty())
        return intEditTr("The field was left empty: %1 is kept.").arg(used);
    if (!ok)
        return intEditTr("\"%1\" is not a whole number: %2 is kept.").arg(text).arg(used);
    return (kept ? intEditTr("%1 is not a number from %2 to %3: %4 is kept.")
                 : intEditTr("%1 is not a number from %2 to %3: %4 is used."))
        .arg(text)
        .arg(minimum)
        .arg(maximum)
        .arg(used);
}

void QKvlIntEdit::setValue(int value)
{
    const int v = clampedValue(value, m_minimum, m_maximum);
    const bool changed = v != m_value;
    m_value = v;
    refreshText();
    if (changed)
        emit valueChanged(m_value);
}

void QKvlIntEdit::setRange(int minimum, int maximum)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    m_minimum = minimum;
    m_maximum = maximum;
    const QValidator *old = validator();
    setValidator(new QKvlIntValidator(minimum, maximum, this));
    // The line edit does not own its validator, so the old one would stay until the field dies. It
    // is deleted only when it is a child of this field, and only after the new one is installed.
    if (old && old->parent() == this)
        delete old;
    // A value moved by the new bounds is stored without emitting valueChanged. Text being typed is
    // left alone and is judged against the new range when it is committed.
    const int v = clampedValue(m_value, m_minimum, m_maximum);
    if (v != m_value) {
        m_value = v;
        if (isReadOnly())
            refreshText();
    }
}

void QKvlIntEdit::setLocked(bool locked)
{
    m_locked = locked;
    if (locked) {
        m_pressed = false;
        m_dragging = false;
        // Locking drops an unfinished entry instead of committing it. The field is read-only
        // afterwards, so a later focus loss finds nothing to commit.
        if (!isReadOnly()) {
            setReadOnly(true);
            refreshText();
        }
    }
}

void QKvlIntEdit::refreshText()
{
    // setText does not emit textEdited, so showing the value is not mistaken for typing by
    // onTextEdited.
    setText(QString::number(m_value));
}

void QKvlIntEdit::userSet(qint64 value)
{
    const int v = clampedValue(value, m_minimum, m_maximum);
    const bool changed = v != m_value;
    m_value = v;
    refreshText();
    if (changed)
        emit valueChanged(m_value);
}

void QKvlIntEdit::stepBy(qint64 steps)
{
    // A wheel movement too small for a whole step arrives here as 0 and must not end typing.
    if (steps == 0)
        return;
    // The entry is committed first so that the step starts from the typed number: with 5 stored
    // and 12 typed, Up gives 13.
    if (!isReadOnly())
        commitTyping();
    // The sum is formed in 64 bits, so one step above 2147483647 is clamped back instead of
    // wrapping to a negative number.
    const int v = clampedValue(qint64(m_value) + steps, m_minimum, m_maximum);
    emit valueChanging(v);
    userSet(v);
}

void QKvlIntEdit::startTyping()
{
    if (m_locked)
        return;
    // Cleared so that opening the field and leaving it untouched reports neither entryTaken nor
    // entryCorrected. The selection made below lets the first typed character replace the old
    // number.
    m_edited = false;
    m_typed.clear();
    setReadOnly(false);
    selectAll();
    setFocus(Qt::MouseFocusReason);
}

// Takes the raw typed text if there was any, else the shown text. With a range of 1 to 100, 80
// stored and 700 typed, the field becomes 100, or stays at 80 when out-of-range entries are
// refused; both cases emit entryCorrected.
void QKvlIntEdit::commitTyping()
{
    if (isReadOnly())
        return;
    const bool edited = m_edited;
    const QString entry = (edited ? m_typed : text()).trimmed();
    m_edited = false;
    m_typed.clear();
    bool ok = false;
    const qint64 typed = entry.toLongLong(&ok);
    const bool inside = ok && typed >= m_minimum && typed <= m_maximum;
    // Display mode is restored before any signal goes out, so a slot that moves the focus or calls
    // finishTyping returns at the check above.
    setReadOnly(true);
    if (ok && (inside || !m_keepsOutOfRange))
        userSet(typed);
    else
        refreshText();
    if (!edited)
        return;
    if (inside)
        emit entryTaken(m_value);
    else
        emit entryCorrected(correctionReason(entry, m_value, m_minimum, m_maximum, !ok || m_keepsOutOfRange));
}

void QKvlIntEdit::onTextEdited(const QString &text)
{
    m_edited = true;
    m_typed = text;
    bool ok = false;
    const qint64 typed = text.trimmed().toLongLong(&ok);
    // Only a preview: m_value stays as it was until commitTyping, which is why Escape can restore
    // it.
    if (ok)
        emit valueChanging(clampedValue(typed, m_minimum, m_maximum));
}

void QKvlIntEdit::onEditingFinished()
{
    commitTyping();
}

void QKvlIntEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    if (isReadOnly() && event->button() == Qt::LeftButton) {
        // A press alone decides nothing. The release opens typing if the pointer stayed within the
        // drag distance, otherwise the press was a drag.
        m_pressed = true;
        m_dragging = false;
        m_pressPos = event->globalPos();
        m_pressValue = m_value;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void QKvlIntEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    if (m_pressed && isReadOnly()) {
        const QPoint delta = event->globalPos() - m_pressPos;
        if (!m_dragging && delta.manhattanLength() >= QApplication::startDragDistance())
            m_dragging = true;
        if (m_dragging) {
            // Steps are counted from the press point, not from the last move, so rounding does not
            // build up. Screen y grows downward, hence the sign: 30 pixels up at 4 pixels per step
            // gives 7, turning 10 into 17.
            const qint64 steps = -qint64(delta.y()) / m_dragPixels;
            const int v = clampedValue(qint64(m_pressValue) + steps, m_minimum, m_maximum);
            if (v != m_value) {
                m_value = v;
                refreshText();
                emit valueChanging(v);
            }
        }
        event->accept();
        return;
    }
    if (isReadOnly())
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

void QKvlIntEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    if (m_pressed && isReadOnly()) {
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            // The moves emitted only valueChanging. The settled value is announced once, and not
            // at all when the drag came back to where it began.
            if (m_value != m_pressValue)
                emit valueChanged(m_value);
        } else {
            emit valueClicked();
            startTyping();
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QKvlIntEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    if (isReadOnly()) {
        startTyping();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void QKvlIntEdit::wheelEvent(QWheelEvent *event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // Keep the remainder of small (touchpad) deltas: eight 15-degree
    // clicks of a fine wheel add up to one step.
    const qint64 total = qint64(m_wheelRemainder) + delta;
    // A standard wheel notch is 120 units. Three deltas of 50 give no step, no step, then one step
    // with 30 left over; the division truncates toward zero, so the other direction behaves alike.
    const qint64 steps = total / 120;
    m_wheelRemainder = int(total - steps * 120);
    stepBy(steps);
    event->accept();
}

void QKvlIntEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool stepKey =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const QString t = event->text();
    const bool typedChar =
        t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'));
    if (m_locked) {
        // These keys would change the value, so they are passed on to the parent. Others, such as
        // copy or cursor movement, still reach the read-only line edit.
        if (stepKey || typedChar || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            event->ignore();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (stepKey) {
        const qint64 step = (key == Qt::Key_PageUp || key == Qt::Key_PageDown) ? 10 : 1;
        stepBy((key == Qt::Key_Up || key == Qt::Key_PageUp) ? step : -step);
        event->accept();
        return;
    }
    if (!isReadOnly() && key == Qt::Key_Escape) {
        m_edited = false;
        m_typed.clear();
        setReadOnly(true);
        refreshText();
        event->accept();
        return;
    }
    if (isReadOnly() && (typedChar || key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        // Typing opens with everything selected, and the same key event then goes to the base
        // class below, so the character replaces the old number.
        startTyping();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            // Emptied by the user: what typing ends with is told.
            clear();
            // clear() does not emit textEdited, so the edit is recorded by hand. Leaving the field
            // now reports an empty entry and keeps the value.
            m_edited = true;
            m_typed.clear();
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool QKvlIntEdit::event(QEvent *event)
{
    // Tab ends typing as leaving the field does, also where the focus does
    // not move (an editor kept open in a table).
    if (event->type() == QEvent::KeyPress && !isReadOnly()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            commitTyping();
    }
    return QLineEdit::event(event);
}

void QKvlIntEdit::focusOutEvent(QFocusEvent *event)
{
    m_pressed = false;
    m_dragging = false;
    // Committed ahead of the base handler, so a slot on the editingFinished it may emit already
    // reads the new value.
    commitTyping();
    QLineEdit::focusOutEvent(event);
}
