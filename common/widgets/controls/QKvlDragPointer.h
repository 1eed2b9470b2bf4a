#pragma once

#include <QPoint>

class QWidget;

// The mouse pointer of a drag that holds it still while the value moves
// (the dial, the endless wheel, the slider's relative drag): where it was
// pressed, where the last move left it, and putting it back.
class QKvlDragPointer
{
public:
    // Puts the pointer at a global position, on the screen found there.
    static void warpTo(const QPoint &global);

    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    // A press at pos (widget coordinates): the pointer's global position is
    // kept and the cursor hidden over the widget.
    void press(QWidget *widget, const QPoint &pos);
    // The end of a press: the pointer back where it was pressed and the
    // cursor shown; false when no press was under way.
    bool release(QWidget *widget);
    // Puts the pointer back where it was pressed.
    void returnPointer() const { warpTo(m_pressGlobal); }
    // Puts the pointer back and measures the next move from there.
    void holdStill(const QWidget *widget);
    // How far the pointer went up since the last position.
    int risenTo(const QPoint &pos) const { return m_lastPos.y() - pos.y(); }
    void setLastPos(const QPoint &pos) { m_lastPos = pos; }

private:
    QPoint m_lastPos;
    QPoint m_pressGlobal;
    bool m_pressed = false;
};
