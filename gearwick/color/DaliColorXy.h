/*
 * Offers the same coordinate pair to QML as fractions and as 16-bit numbers, with a shared minimum
 * and maximum for both axes. Both forms notify through colorChanged, so a write to one refreshes
 * the other.
 */
#pragma once

#include "DaliColor.h"

// A CIE 1931 chromaticity. DALI sends x and y as 16-bit values (x * 65536).
class DaliColorXy : public DaliColor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double xDouble READ getXDouble WRITE setXDouble NOTIFY colorChanged)
    Q_PROPERTY(double yDouble READ getYDouble WRITE setYDouble NOTIFY colorChanged)
    Q_PROPERTY(double xBinary READ getXBinary WRITE writeXBinary NOTIFY colorChanged)
    Q_PROPERTY(double yBinary READ getYBinary WRITE writeYBinary NOTIFY colorChanged)
    Q_PROPERTY(double xMin READ getMin CONSTANT)
    Q_PROPERTY(double yMin READ getMin CONSTANT)
    Q_PROPERTY(double xMax READ getMax CONSTANT)
    Q_PROPERTY(double yMax READ getMax CONSTANT)

public:
    static constexpr double CoordinateMin = 0.0;
    // Just below 1, since x * 65536 must fit in 16 bits: 65534 / 65536 is about 0.999969 and
    // passes.
    static constexpr double CoordinateMax = 0.99997;

    DaliColorXy();

    DaliColorModes getColorMode() const override;
    bool isRenderAvailable() const override;
    void updateRender() override;
    void updateTextualValue() override;
    bool isEqual(const DaliColor *other) const override;
    DaliColorXy *clone() const override;
    void copyValues(const DaliColor *other) override;

    double getXDouble() const { return m_x; }
    double getYDouble() const { return m_y; }
    int getXBinary() const;
    int getYBinary() const;
    void setXDouble(double x);
    void setYDouble(double y);
    void setXBinary(int xBinary);
    void setYBinary(int yBinary);

    double getMin() const { return CoordinateMin; }
    double getMax() const { return CoordinateMax; }

private:
    // The binary properties are numbers in QML: out-of-range numbers are
    // refused before they become integers.
    void writeXBinary(double xBinary);
    void writeYBinary(double yBinary);
    // Used by both double setters; infinities and NaN fail it as well as numbers outside the
    // limits, which are themselves allowed.
    static bool acceptable(double value);

    // The constructor renders these defaults, so a setter called with 0.3 on a new object may
    // return early.
    double m_x = 0.3;
    double m_y = 0.3;
};
