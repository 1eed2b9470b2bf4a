#pragma once

#include "KVLTime.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>

class QButtonGroup;
class QFocusEvent;
class QTimeEditorText;

// A time between a minimum and a maximum, typed ("75" seconds, "5.4",
// "1:02:48") or stepped with plus and minus buttons for minutes, seconds
// and one 40 ms tick, which repeat faster while held. Shown as 01m15s00
// (or 1h01m15 from one hour on).
class QTimeEditor : public QWidget
{
    Q_OBJECT

public:
    QTimeEditor(QWidget *parent, const KVLTime &minimum, const KVLTime &maximum);

    void setTime(const KVLTime &time);
    KVLTime time() const { return m_time; }
    KVLTime minimum() const { return m_minimum; }
    KVLTime maximum() const { return m_maximum; }
    void setMinimum(const KVLTime &time);
    void setMaximum(const KVLTime &time);
    void setButtonsVisible(bool visible);
    bool buttonsVisible() const { return !m_buttonsHidden; }
    void setAlignment(Qt::Alignment alignment);
    void focusText();

    QTimeEditorText *textField() const { return m_text; }
    QPushButton *stepButton(int id) const { return m_buttons[id]; }
    int repeatInterval() const { return m_repeat.interval(); }
    bool isRepeating() const { return m_repeat.isActive(); }

    // The time a typed text stands for; false when the text is none of the
    // three forms or names no valid time.
    static bool parseText(const QString &text, KVLTime *time);

signals:
    void timeChanged(const KVLTime &time);
    void validate();

public slots:
    void buttonGroupPressed(int id);
    void buttonGroupReleased(int id);
    void onTextChanged();
    void onValidate();
    void timerSpinButtons();
    void timeEditTextFocusOut(QFocusEvent *event);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showTime();
    void stepOnce(int id);
    void takeText();

    KVLTime m_time;
    KVLTime m_minimum;
    KVLTime m_maximum;
    QTimeEditorText *m_text = nullptr;
    QPushButton *m_buttons[6] = {};
    QButtonGroup *m_group = nullptr;
    QTimer m_repeat;
    int m_pressed = -1;
    quint8 m_counter = 0;
    bool m_buttonsHidden = false;
};
