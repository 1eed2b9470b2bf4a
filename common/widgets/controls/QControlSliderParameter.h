#pragma once

#include "QControlParameter.h"

class QLabel;
class QLineEdit;
class QSliderCustom;

// Slider row for an integer, real, boolean or point-count parameter: name
// label, slider and value text. Integers are edited in their own units, real
// values in hundredths. Every change is written straight into the parameter.
class QControlSliderParameter : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlSliderParameter(QWidget *parent = nullptr);
    ~QControlSliderParameter() override;

    void setLabel(const QString &text);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setDefaultValue(int value) { m_defaultValue = value; }
    int defaultValue() const { return m_defaultValue; }
    // Writes v (slider units) into the parameter when it differs, then shows
    // the parameter's value.
    void setValue(int value);
    int value() const;

    QLabel *label() const { return m_label; }
    QLineEdit *valueEdit() const { return m_edit; }
    QSliderCustom *slider() const { return m_slider; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void valueChanged(int val);
    void valueEditingFinished();

public slots:
    void onLineEditChanged();
    void onValueChanged(int value);
    void onMoved(int value);
    void onSliderReleased();
    void onSliderDoubleClick();

private:
    // Writes the value unless it equals the parameter's (per kind); true when
    // it wrote.
    bool writeValue(int value);
    // Shows the parameter's value in the text and on the slider.
    void refresh();
    // Puts the shown value back into the value text.
    void restoreText();

    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QSliderCustom *m_slider = nullptr;
    int m_defaultValue = 0;
};
