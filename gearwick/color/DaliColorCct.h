#pragma once

#include "DaliColor.h"

// A colour temperature, held both in mirek (as DALI sends it) and in kelvin
// (as the user enters it). Render and text follow the kelvin value.
class DaliColorCct : public DaliColor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int mirekValue READ getMirekValue WRITE setMirekValue NOTIFY mirekValueChanged)
    Q_PROPERTY(int mirekValueMin READ getMirekValueMin CONSTANT)
    Q_PROPERTY(int mirekValueMax READ getMirekValueMax CONSTANT)
    Q_PROPERTY(int kelvinValue READ getKelvinValue WRITE setKelvinValue NOTIFY kelvinValueChanged)
    Q_PROPERTY(int kelvinValueMin READ getKelvinValueMin CONSTANT)
    Q_PROPERTY(int kelvinValueMax READ getKelvinValueMax CONSTANT)

public:
    static constexpr int MirekMin = 0;
    static constexpr int MirekMax = 65535;
    static constexpr int KelvinMin = 15;
    static constexpr int KelvinMax = 1000000;

    DaliColorCct();

    DaliColorModes getColorMode() const override;
    bool isRenderAvailable() const override;
    void updateRender() override;
    void updateTextualValue() override;
    bool isEqual(const DaliColor *other) const override;
    DaliColorCct *clone() const override;
    void copyValues(const DaliColor *other) override;

    int getMirekValue() const { return m_mirek; }
    int getKelvinValue() const { return m_kelvin; }
    int getMirekValueMin() const { return MirekMin; }
    int getMirekValueMax() const { return MirekMax; }
    int getKelvinValueMin() const { return KelvinMin; }
    int getKelvinValueMax() const { return KelvinMax; }

    void setMirekValue(int mirek);
    void setKelvinValue(int kelvin);

    static int mirekToKelvin(int mirek);
    static int kelvinToMirek(int kelvin);

signals:
    void mirekValueChanged();
    void kelvinValueChanged();

private:
    // Takes both values as they are (a copy keeps the pair it copies).
    void setExactValues(int mirek, int kelvin);

    int m_mirek = 166;
    int m_kelvin = 6000;
};
