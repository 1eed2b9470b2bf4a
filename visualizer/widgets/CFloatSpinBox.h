#pragma once

#include <QDoubleSpinBox>

class DoubleSpinBoxLabel;

// The value box of the panels: a double spin box whose text is a label that
// changes the value when dragged up or down and becomes editable when a digit
// is typed. A box that stands for several objects with different values is
// "mixed" (drawn with a "*"): its steps then report the step as an amount to
// add to each value (difference true) instead of an absolute value.
// valueChanging reports every move, valueChanged a committed change.
class CFloatSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    CFloatSpinBox(QWidget *parent, float value, float minimum, float maximum);

    // Loads a value: reports valueChanging (value, false) when the shown
    // value changes, never valueChanged.
    void setValue(float value, bool mixed);
    void setMixed(bool mixed);
    bool isMixed() const { return m_mixed; }
    DoubleSpinBoxLabel *label() const { return m_label; }

    void stepBy(int steps) override;
    // A number typed beyond the range is taken, and held at the nearest
    // limit when the typing ends (the base box would drop the key).
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void valueChanging(float value, bool difference);
    void valueChanged(float value, bool difference);

private slots:
    void onValueChanged(double value);
    void onEditingFinished();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The number of a text as typed (without prefix and suffix).
    bool typedNumber(const QString &input, double *value) const;

    DoubleSpinBoxLabel *m_label = nullptr;
    double m_reported = 0.0;
    bool m_mixed = false;
    bool m_stepping = false;
};
