/*
 * Stores a level of 0..254 and shows it as a share of m_maximum, with updateEditor and
 * onEditorValueChanged converting in opposite directions.
 */
#include "QValueSliderPercent.h"

#include <QLineEdit>

#include "QSliderCustom.h"

QValueSliderPercent::QValueSliderPercent(QWidget *parent) : QValueSlider(parent)
{
    // The base constructor could not reach this class's updateEditor; this call does, and so gives
    // the slider its 0..254 range.
    setRange(0, 100);
    setUnit(QStringLiteral("%"));
}

QValueSliderPercent::~QValueSliderPercent() = default;

void QValueSliderPercent::updateEditor()
{
    const bool blocked = m_slider->blockSignals(true);
    m_slider->setRange(0, 254);
    m_slider->setValue(int(m_value));
    m_slider->setPageStep(1);
    m_slider->blockSignals(blocked);
    writeLabels();
    const bool editBlocked = m_edit->blockSignals(true);
    m_edit->setText(QString::number(double(m_value) / 254.0 * m_maximum, 'g', 4));
    m_edit->blockSignals(editBlocked);
}

void QValueSliderPercent::onEditorValueChanged()
{
    const double typed = m_edit->text().toDouble();
    // With a maximum of 100, 50 gives 127, and 39.37, the text shown for level 100, rounds back to
    // 100. Typing 120 gives 305, clamped below to 254.
    const int level = m_maximum != 0 ? qRound(typed / m_maximum * 254.0) : 0;
    setValue(float(qBound(m_slider->minimum(), level, m_slider->maximum())));
}
