/*
 * Declares the RGB slider set: a colour goes in through setColor() and comes out through color()
 * and two signals, one sent on each setColor() and one for slider and check button actions.
 */
#pragma once

#include <QWidget>

#include "QKvlColor.h"

class QButtonColor;
class QColorSlider;
class QImageButton;
class QLabel;
class QLineEdit;

// The red, green and blue rows of the colour dialog's slider set: three
// gradient sliders, three value fields, a swatch and an on/off check button.
class QWidgetRGBColorSlider : public QWidget
{
    Q_OBJECT
public:
    explicit QWidgetRGBColorSlider(QWidget *parent = nullptr);
    ~QWidgetRGBColorSlider() override;

    void setColor(const QKvlColor &color);
    QKvlColor color() const;
    void setActive(bool active);
    bool isActive() const;
    // Sets the number shown for a full component and whether the fields show decimals; maximum
    // must be above 0.
    void setScale(int maximum, bool decimals);
    int maximum() const { return m_maximum; }
    void setSliderLength(int length);

    // The component must be 0, 1 or 2, for red, green and blue; the same holds for valueEdit().
    QColorSlider *slider(int component) const { return m_sliders[component]; }
    QLineEdit *valueEdit(int component) const { return m_edits[component]; }
    QImageButton *checkButton() const { return m_check; }
    QButtonColor *swatch() const { return m_swatch; }
    QLabel *label() const { return m_label; }

signals:
    void colorChanged(QKvlColor color);
    void editingFinished();

public slots:
    void updateFromLineEdit();
    void onRedValueChanged(float value);
    void onGreenValueChanged(float value);
    void onBlueValueChanged(float value);
    void onColorButtonClicked();
    void onCheckBoxClicked(bool on);
    void onSliderReleased();

private:
    void componentChanged(int component, float value);

    // The colour as passed to setColor(), alpha included and components not clamped; m_components
    // holds the clamped copies.
    QKvlColor m_color;
    float m_components[3] = {0.0f, 0.0f, 0.0f};
    int m_maximum = 100;
    bool m_decimals = true;
    QImageButton *m_check = nullptr;
    QLabel *m_label = nullptr;
    QButtonColor *m_swatch = nullptr;
    QLineEdit *m_edits[3] = {nullptr, nullptr, nullptr};
    QColorSlider *m_sliders[3] = {nullptr, nullptr, nullptr};
};
