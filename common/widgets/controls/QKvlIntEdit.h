#pragma once

#include <QIntValidator>
#include <QLineEdit>
#include <QPoint>

// Integer field. It shows its value read-only until the user acts on it:
// dragging vertically changes the value by one per pixel (up increases),
// the wheel and the Up/Down keys step it by one (PageUp/PageDown by ten), a
// digit or minus key starts typing over the value, and a click without a
// drag opens the text for typing. Every value the user gives is clamped into
// the range, and stepping at a bound stays there (no overflow at the largest
// int). While locked the field ignores the mouse, the wheel and the keys;
// only the program sets its value.
//
// A new field has the range 0 to the largest int and the value 0.
class QKvlIntEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Integer validator whose fixup clamps a number outside the bounds to
    // the nearer bound, so that Return and leaving the field commit it.
    class QKvlIntValidator : public QIntValidator
    {
    public:
        QKvlIntValidator(int bottom, int top, QObject *parent);
        void fixup(QString &input) const override;
    };

    explicit QKvlIntEdit(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Stores the value clamped into the range and shows it; emits
    // valueChanged when the stored value changed.
    void setValue(int value);
    // Installs a validator with these bounds (swapped when given in the
    // wrong order) and clamps the current value into them.
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum) { setRange(minimum, qMax(minimum, m_maximum)); }
    void setMaximum(int maximum) { setRange(qMin(m_minimum, maximum), maximum); }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // True while the user types into the field.
    bool isTyping() const { return !isReadOnly(); }

    // Pixels of vertical drag per unit (at least 1).
    void setDragPixelsPerStep(int pixels) { m_dragPixels = qMax(1, pixels); }

    // The value clamped into [minimum, maximum], computed without overflow.
    static int clampedValue(qint64 value, int minimum, int maximum);

signals:
    void valueClicked();
    void valueChanging(int value);
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void onTextEdited(const QString &text);
    void onEditingFinished();

private:
    void startTyping();
    void commitTyping();
    void stepBy(qint64 steps);
    void userSet(qint64 value);
    void refreshText();

    int m_minimum = 0;
    int m_maximum = 2147483647;
    int m_value = 0;
    bool m_locked = false;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_dragPixels = 1;
    int m_pressValue = 0;
    QPoint m_pressPos;
    int m_wheelRemainder = 0;
};
