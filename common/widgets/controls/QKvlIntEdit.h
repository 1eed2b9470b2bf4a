#pragma once

#include <QIntValidator>
#include <QLineEdit>
#include <QPoint>

// Integer field. It shows its value read-only until the user acts on it:
// dragging vertically changes the value by one per pixel (up increases),
// the wheel and the Up/Down keys step it by one (PageUp/PageDown by ten), a
// digit or minus key starts typing over the value, and a click without a
// drag opens the text for typing. Typing ends with Return, Tab or leaving
// the field. Every value the user gives is clamped into the range (or, with
// setKeepsOutOfRange, a typed one outside it is refused and the value
// stays), and stepping at a bound stays there (no overflow at the largest
// int). A typed entry not taken as it stood (outside the range, empty, not
// a number) is never changed without a word: entryCorrected tells why and
// what the field now holds. While locked the field ignores the mouse, the
// wheel and the keys; only the program sets its value.
//
// A new field has the range 0 to the largest int and the value 0.
class QKvlIntEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Integer validator that lets a number outside the bounds be typed (so
    // that the field can say what it does with it) and whose fixup gives
    // Return something to commit: a number clamped to the nearer bound, the
    // field's value for anything else.
    class QKvlIntValidator : public QIntValidator
    {
    public:
        QKvlIntValidator(int bottom, int top, QKvlIntEdit *edit);
        State validate(QString &input, int &pos) const override;
        void fixup(QString &input) const override;

    private:
        QKvlIntEdit *m_edit;
    };

    // Longest text that may be typed: a sign and ten digits.
    static constexpr int MaxTypedLength = 11;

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
    // Ends typing as Return does (a dialog's OK, which may come while the
    // field still holds the focus or never had it).
    void finishTyping() { commitTyping(); }

    // Pixels of vertical drag per unit (at least 1).
    void setDragPixelsPerStep(int pixels) { m_dragPixels = qMax(1, pixels); }

    // A typed number outside the range is refused (the value stays) rather
    // than taken as the nearer bound: for numbers where a bound is no
    // better guess than the value before (a network port).
    void setKeepsOutOfRange(bool keeps) { m_keepsOutOfRange = keeps; }
    bool keepsOutOfRange() const { return m_keepsOutOfRange; }

    // The value clamped into [minimum, maximum], computed without overflow.
    static int clampedValue(qint64 value, int minimum, int maximum);
    // Why a typed entry was not taken as typed, in words for the user:
    // empty, not a number, or outside minimum to maximum; used is the
    // number the field holds now, kept tells whether it is the value it had.
    static QString correctionReason(const QString &typed, int used, int minimum, int maximum, bool kept);

signals:
    void valueClicked();
    void valueChanging(int value);
    void valueChanged(int value);
    // The user's typed entry was not taken as typed; the reason names the
    // number the field holds now (see correctionReason).
    void entryCorrected(const QString &reason);
    // The user's typed entry was taken as typed.
    void entryTaken(int value);

protected:
    bool event(QEvent *event) override;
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
    bool m_keepsOutOfRange = false;
    // What the user typed since typing began (the text may be the
    // validator's fixup of it by the time typing ends).
    bool m_edited = false;
    QString m_typed;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_dragPixels = 1;
    int m_pressValue = 0;
    QPoint m_pressPos;
    int m_wheelRemainder = 0;
};
