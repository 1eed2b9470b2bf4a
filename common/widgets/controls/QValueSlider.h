/*
 * Declares a slider and text field that share one float value, with two virtual hooks for
 * subclasses that show the value in another unit. Such a subclass overrides updateEditor for value
 * to text and onEditorValueChanged for text to value; the two must stay inverse to each other.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QSliderCustom;

// A slider with a value field between its minimum and maximum labels, all
// carrying a unit text.
class QValueSlider : public QWidget
{
    Q_OBJECT
public:
    explicit QValueSlider(QWidget *parent = nullptr);
    ~QValueSlider() override;

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    virtual void setValue(const float &value);
    float value() const { return m_value; }
    // Called from setRange and setValue; an override must block the children's signals while it
    // writes to them.
    virtual void updateEditor();
    void setUnit(const QString &unit);
    QString unit() const { return m_unit; }
    QSliderCustom *slider() const { return m_slider; }
    QLineEdit *valueEdit() const { return m_edit; }
    QLabel *minimumLabel() const { return m_minLabel; }
    QLabel *maximumLabel() const { return m_maxLabel; }
    void setLabelsVisible(bool visible);
    void setGradient(bool gradient);
    void setGradientStartColor(const QColor &color);
    void setGradientEndColor(const QColor &color);

signals:
    void valueChanged(int value);
    void sliderReleased();

public slots:
    virtual void onEditorValueChanged();
    void onSliderValueChanged(int value);

protected:
    void writeLabels();

    QString m_unit;
    QLineEdit *m_edit = nullptr;
    QSliderCustom *m_slider = nullptr;
    QLabel *m_minLabel = nullptr;
    QLabel *m_maxLabel = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    // Kept as a float, so a typed fraction survives although the slider holds whole steps.
    float m_value = 0.0f;
};
