/*
 * Declares a row whose value is held apart from its display: m_value stays within 0..1, while the
 * field and the slider work in 0..m_scale. Listeners take editingFinished as the news that the
 * value or the on/off state may have changed, and then read value() and isActive().
 */
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QColorSlider;
class QImageButton;
class QLabel;
class QLineEdit;

// One colour channel row of the colour dialog: on/off toggle, channel name,
// swatch, value field and colour slider. The value is normalised to 0..1 and
// shown multiplied by the scale.
class QWidgetColorSlider : public QWidget
{
    Q_OBJECT
public:
    explicit QWidgetColorSlider(QWidget *parent = nullptr, const QColor &color = QColor(Qt::white));
    ~QWidgetColorSlider() override;

    void setActive(bool active);
    bool isActive() const;
    // Takes the normalised value, not the shown one; anything outside 0..1 is clamped.
    void setValue(double value);
    double value() const { return m_value; }
    void setScale(int scale, bool realDisplay);
    int scale() const { return m_scale; }
    void setName(const QString &name);
    QString name() const;
    void setSliderLength(int length);

    QImageButton *toggle() const { return m_toggle; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *swatchLabel() const { return m_swatchLabel; }
    QLabel *unitLabel() const { return m_unitLabel; }
    QLineEdit *valueEdit() const { return m_edit; }
    QColorSlider *colorSlider() const { return m_slider; }

signals:
    void valueChanged(int value);
    void editingFinished();

public slots:
    void onCheckBoxClicked(bool on);
    void onLineEditChanged();
    // Takes the slider's own value, in 0..scale, and not the normalised one.
    void onValueChanged(float value);
    void onSliderReleased();

private:
    void updateDisplay();

    QImageButton *m_toggle = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_swatchLabel = nullptr;
    QLabel *m_unitLabel = nullptr;
    QLineEdit *m_edit = nullptr;
    QColorSlider *m_slider = nullptr;
    QPixmap m_swatch;
    double m_value = 0.0;
    int m_scale = 100;
    // True shows up to four significant digits, false cuts the shown number to a whole one.
    bool m_realDisplay = true;
};
