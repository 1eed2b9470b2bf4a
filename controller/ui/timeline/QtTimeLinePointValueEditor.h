#pragma once

#include <QDialog>

class QKvlFloatEdit;

// The small editor that opens over an envelope point to type its value in
// percent: Enter takes the value, Escape or a click elsewhere leaves it.
// Digits type a new value ("," or "." before the tenth); a vertical drag or
// the wheel moves the value shown, and Enter takes it.
class QtTimeLinePointValueEditor : public QDialog
{
    Q_OBJECT

public:
    // value, minimum and maximum as fractions (0 to 1 is 0 % to 100 %).
    QtTimeLinePointValueEditor(double value, double minimum, double maximum, QWidget *parent = nullptr);

    QKvlFloatEdit *field() const { return m_field; }
    // The typed value as a fraction, within the range.
    double value() const;

    // Opens the editor with its top-left at the global position; the new
    // value, or the old one when the edit is left.
    static double ask(double value, double minimum, double maximum, const QPoint &globalPos, QWidget *parent);

private:
    QKvlFloatEdit *m_field;
};
