/*
 * Keeps a colour temperature as a pair of mirek and kelvin. Setting one side stores it exactly and
 * derives the other by integer division, while copies take over both values untouched. Render and
 * text are rebuilt from kelvin before its signal goes out, and either value's signal is passed on
 * as colorChanged().
 */
#include "DaliColorCct.h"

#include <QtGlobal>
#include <cmath>

DaliColorCct::DaliColorCct()
    : DaliColor(nullptr)
{
    // A change that touches both values therefore emits colorChanged() twice.
    connect(this, &DaliColorCct::mirekValueChanged, this, &DaliColor::colorChanged);
    connect(this, &DaliColorCct::kelvinValueChanged, this, &DaliColor::colorChanged);
    updateRender();
    updateTextualValue();
}

DaliColor::DaliColorModes DaliColorCct::getColorMode() const
{
    return CM_CCT;
}

bool DaliColorCct::isRenderAvailable() const
{
    return true;
}

// The division truncates: 6000 K gives 166. The smallest accepted kelvin, 15, would give 66666 and
// is held at 65535. Zero is answered first to avoid dividing by it.
int DaliColorCct::kelvinToMirek(int kelvin)
{
    if (kelvin == 0)
        return 0;
    const int mirek = 1000000 / kelvin;
    if (mirek < 0)
        return 0;
    if (mirek > MirekMax)
        return MirekMax;
    return mirek;
}

int DaliColorCct::mirekToKelvin(int mirek)
{
    // Mirek 0 is within the accepted range but has no reciprocal, so it stands for the highest
    // kelvin value.
    if (mirek == 0)
        return KelvinMax;
    return 1000000 / mirek;
}

void DaliColorCct::setKelvinValue(int kelvin)
{
    if (kelvin == m_kelvin || kelvin < KelvinMin || kelvin > KelvinMax)
        return;
    m_kelvin = kelvin;
    updateRender();
    updateTextualValue();
    emit kelvinValueChanged();
    const int mirek = kelvinToMirek(kelvin);
    // Neighbouring kelvin values can share a mirek: going from 6000 to 6010 leaves 166, and only
    // the kelvin signal is sent.
    if (mirek != m_mirek) {
        m_mirek = mirek;
        emit mirekValueChanged();
    }
}

void DaliColorCct::setMirekValue(int mirek)
{
    if (mirek == m_mirek || mirek < MirekMin || mirek > MirekMax)
        return;
    m_mirek = mirek;
    emit mirekValueChanged();
    const int kelvin = mirekToKelvin(mirek);
    // Different mirek values can share a kelvin: 0 and 1 both give 1000000, so render and text
    // stay as they are.
    if (kelvin != m_kelvin) {
        m_kelvin = kelvin;
        updateRender();
        updateTextualValue();
        emit kelvinValueChanged();
    }
}

// Derives nothing, because the round trip loses digits: 6100 K gives 163 mirek, but 163 mirek
// gives 6134 K. Both fields are stored before any signal, so listeners see the complete pair.
void DaliColorCct::setExactValues(int mirek, int kelvin)
{
    if (mirek < MirekMin || mirek > MirekMax || kelvin < KelvinMin || kelvin > KelvinMax)
        return;
    const bool mirekChanged = mirek != m_mirek;
    const bool kelvinChanged = kelvin != m_kelvin;
    m_mirek = mirek;
    m_kelvin = kelvin;
    if (kelvinChanged) {
        updateRender();
        updateTextualValue();
        emit kelvinValueChanged();
    }
    if (mirekChanged)
        emit mirekValueChanged();
}

// Approximates the colour of a glowing body with fitted curves that meet near 6600 K. At 6000 K
// this gives red 255, green 246 and blue 236.
void DaliColorCct::updateRender()
{
    const double k = m_kelvin;
    double red;
    double green;
    double blue;
    if (k < 6600) {
        red = 255;
        green = 99.4708025861 * std::log(k / 100.0) - 161.1195681661;
    } else {
        red = 329.698727446 * std::pow((k - 6000) / 100.0, -0.1332047592);
        green = 288.1221695283 * std::pow((k - 6000) / 100.0, -0.0755148492);
    }
    // The blue curve is already below zero at 1900 K, and its logarithm has no value at or below
    // 1000 K, so the dark end is fixed at 0.
    if (k < 1900)
        blue = 0;
    else if (k < 6600)
        blue = 138.5177312231 * std::log((k - 1000) / 100.0) - 305.0447927307;
    else
        blue = 255;
    // The curves leave the 0 to 255 range at places, such as red just at 6600 K with about 259;
    // the fraction is cut off.
    const auto component = [](double value) { return int(qBound(0.0, value, 255.0)); };
    setRender(QColor(component(red), component(green), component(blue), 255));
}

void DaliColorCct::updateTextualValue()
{
    setTextualValue(QStringLiteral("%1K").arg(m_kelvin));
}

bool DaliColorCct::isEqual(const DaliColor *other) const
{
    const auto *cct = qobject_cast<const DaliColorCct *>(other);
    return cct && cct->m_mirek == m_mirek && cct->m_kelvin == m_kelvin;
}

DaliColorCct *DaliColorCct::clone() const
{
    auto *copy = new DaliColorCct();
    // The public setters would recompute one of the two values.
    copy->setExactValues(m_mirek, m_kelvin);
    return copy;
}

void DaliColorCct::copyValues(const DaliColor *other)
{
    if (const auto *cct = qobject_cast<const DaliColorCct *>(other))
        setExactValues(cct->m_mirek, cct->m_kelvin);
}
