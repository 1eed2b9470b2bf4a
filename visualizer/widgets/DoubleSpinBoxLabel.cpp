/*
 * Serves as a spin box's line edit that can be dragged like a slider or typed into. Read-only
 * state selects the mode: mouse moves change the value while it is set and select text while it is
 * not. Both a finished drag and the spin box's own end of editing are passed on as this label's
 * editingFinished, which is the signal to listen to for a commit.
 */
#include "DoubleSpinBoxLabel.h"

#include <QCursor>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMouseEvent>

DoubleSpinBoxLabel::DoubleSpinBoxLabel(const QString &text, QDoubleSpinBox *spinBox)
    : QLineEdit(text, spinBox)
    , m_spinBox(spinBox)
{
    setReadOnly(true);
    connect(spinBox, &QDoubleSpinBox::editingFinished, this, &DoubleSpinBoxLabel::onEditingFinished);
}

void DoubleSpinBoxLabel::onEditingFinished()
{
    clearFocus();
    if (m_typing) {
        m_typing = false;
        setReadOnly(true);
    }
    emit editingFinished();
}

void DoubleSpinBoxLabel::focusOutEvent(QFocusEvent *event)
{
    setReadOnly(true);
    QLineEdit::focusOutEvent(event);
}

void DoubleSpinBoxLabel::keyPressEvent(QKeyEvent *event)
{
    // A value is typed from its first key: a digit, or the minus sign of a
    // box that holds negative values.
    const bool digit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    const bool sign = event->key() == Qt::Key_Minus && m_spinBox->minimum() < 0.0;
    if ((digit || sign) && !m_typing) {
        // The old text is selected so that this first key replaces it; m_typing keeps later digits
        // from doing the same. The field must be writable before the base class handles the key,
        // or the key would be lost.
        selectAll();
        m_typing = true;
        setReadOnly(false);
    }
    QLineEdit::keyPressEvent(event);
}

void DoubleSpinBoxLabel::mousePressEvent(QMouseEvent *event)
{
    if (isReadOnly() && event->button() == Qt::LeftButton) {
        setCursor(Qt::BlankCursor);
        // With the mouse grabbed, moves keep arriving when the pointer leaves the small field.
        grabMouse(Qt::BlankCursor);
    }
    QLineEdit::mousePressEvent(event);
}

void DoubleSpinBoxLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!isReadOnly()) {
        setCursor(Qt::IBeamCursor);
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(Qt::SizeVerCursor);
        return;
    }
    const QPoint now = event->globalPos();
    // The first move only sets the starting point and value, so the value does not jump.
    if (!m_dragging) {
        m_anchor = now;
        m_dragValue = m_spinBox->value();
        m_dragging = true;
        return;
    }
    const int dy = now.y() - m_anchor.y();
    if (dy == 0)
        return;
    const double perPixel = m_spinBox->singleStep() * ((event->modifiers() & Qt::ControlModifier) ? 0.01 : 0.1);
    // Screen y grows downwards, hence the minus: with a step of 1, five pixels up give dy = -5 and
    // add 0.5. The sum is kept here unrounded, so small moves add up even in a box without
    // decimals.
    m_dragValue -= dy * perPixel;
    m_moved = true;
    m_spinBox->setValue(m_dragValue);
    // A real mouse is put back at the anchor, and the move this causes has dy = 0 and ends above.
    // For synthesized events, such as touch, the anchor follows the pointer instead.
    if (event->source() == Qt::MouseEventNotSynthesized)
        QCursor::setPos(m_anchor);
    else
        m_anchor = now;
}

void DoubleSpinBoxLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (isReadOnly())
        setCursor(Qt::SizeVerCursor);
    releaseMouse();
    // The flags are cleared before the signal, so slots see the drag as over; a click without
    // movement commits nothing.
    const bool moved = m_moved;
    m_dragging = false;
    m_moved = false;
    m_typing = false;
    if (moved)
        emit editingFinished();
    QLineEdit::mouseReleaseEvent(event);
}
