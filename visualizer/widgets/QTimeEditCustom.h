#pragma once

#include <QWidget>

class QLineEdit;
class QSpinBoxTime;

// A compact seconds-and-hundredths editor: a read-only text ("01s96") and
// two arrow pairs, the hundredths stepping by one 40 ms tick and carrying
// into the seconds. Owners read time() when they need it.
class QTimeEditCustom : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeEditCustom(QWidget *parent = nullptr);

    void setTime(int milliseconds);
    int time() const { return m_seconds * 1000 + m_hundredths * 10; }

    QLineEdit *textField() const { return m_text; }
    QSpinBoxTime *secondsArrows() const { return m_secondsArrows; }
    QSpinBoxTime *hundredthsArrows() const { return m_hundredthsArrows; }

public slots:
    void setSeconds(int value);
    void setMSeconds(int value);
    void setFocus();

private:
    void showText();

    int m_seconds = 0;
    int m_hundredths = 0;
    QLineEdit *m_text = nullptr;
    QSpinBoxTime *m_secondsArrows = nullptr;
    QSpinBoxTime *m_hundredthsArrows = nullptr;
};
