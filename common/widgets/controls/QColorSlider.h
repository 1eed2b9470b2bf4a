/*
 * Declares the slider widget and the state it converts between: callers see floats and
 * whole-number bounds, while the stored numbers are scaled integers tied together by one factor.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QSliderCustom;

// A labelled slider for a value with a fixed number of decimals: the inner
// integer slider holds value x 10^decimals; two labels show the bounds.
class QColorSlider : public QWidget
{
    Q_OBJECT
public:
    explicit QColorSlider(int orientation = Qt::Horizontal, QWidget *parent = nullptr);
    ~QColorSlider() override;

    void setRange(int minimum, int maximum);
    void setValue(float value);
    float value() const;
    int minimum() const;
    int maximum() const;
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    void setSuffix(const QString &suffix);
    QString suffix() const { return m_suffix; }
    void setLabelsVisible(bool visible);
    void setGradientEnabled(bool enabled);
    void setGradientStartColor(const QColor &color);
    void setGradientEndColor(const QColor &color);
    int orientation() const { return m_orientation; }
    // Gives direct access to the inner slider, whose numbers are scaled: 250 there means 2.5 at
    // two decimals.
    QSliderCustom *slider() const { return m_slider; }
    QLabel *minimumLabel() const { return m_minLabel; }
    QLabel *maximumLabel() const { return m_maxLabel; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void valueChanged(float value);
    void sliderReleased();

private slots:
    void onSliderValueChanged(int value);

private:
    void refresh();
    void writeLabels();

    QSliderCustom *m_slider = nullptr;
    QLabel *m_minLabel = nullptr;
    QLabel *m_maxLabel = nullptr;
    QString m_suffix;
    int m_orientation = Qt::Horizontal;
    int m_minimum = 0;
    // Scaled like m_minimum and m_value, so the default of 10000 means 100 at two decimals.
    int m_maximum = 10000;
    int m_value = 0;
    int m_decimals = 2;
    // Ten to the power of m_decimals, or 1 for none. It is a double so that dividing the integer
    // fields by it keeps the fraction.
    double m_scale = 100.0;
};
