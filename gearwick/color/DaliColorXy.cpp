/*
 * Stores a chromaticity as two doubles and derives the 16-bit values, the preview colour and the
 * text from them. Writes from QML in binary form pass from writeXBinary() through setXBinary() to
 * setXDouble(), and likewise for y, so the final range check and the colorChanged signal sit in
 * the double setters.
 */
#include "DaliColorXy.h"

#include <QtGlobal>
#include <cmath>

DaliColorXy::DaliColorXy()
    : DaliColor(nullptr)
{
    updateRender();
    updateTextualValue();
}

DaliColor::DaliColorModes DaliColorXy::getColorMode() const
{
    return CM_XY;
}

bool DaliColorXy::isRenderAvailable() const
{
    return true;
}

bool DaliColorXy::acceptable(double value)
{
    return std::isfinite(value) && value >= CoordinateMin && value <= CoordinateMax;
}

int DaliColorXy::getXBinary() const
{
    // The fraction is cut off, not rounded: 0.3 * 65536 = 19660.8 gives 19660. A coordinate set
    // from a 16-bit value comes back unchanged, because a division by 65536 is exact in a double.
    return int(m_x * 65536.0);
}

int DaliColorXy::getYBinary() const
{
    return int(m_y * 65536.0);
}

void DaliColorXy::setXDouble(double x)
{
    // A refused value leaves everything as it was and emits nothing. NaN compares unequal to m_x
    // and is stopped by acceptable().
    if (x == m_x || !acceptable(x))
        return;
    m_x = x;
    // Render and text are brought up to date before the signal, so that its listeners read values
    // that match.
    updateRender();
    updateTextualValue();
    emit colorChanged();
}

void DaliColorXy::setYDouble(double y)
{
    if (y == m_y || !acceptable(y))
        return;
    m_y = y;
    updateRender();
    updateTextualValue();
    emit colorChanged();
}

void DaliColorXy::setXBinary(int xBinary)
{
    if (xBinary < 0 || xBinary > 65535)
        return;
    setXDouble(xBinary / 65536.0);
}

void DaliColorXy::setYBinary(int yBinary)
{
    if (yBinary < 0 || yBinary > 65535)
        return;
    setYDouble(yBinary / 65536.0);
}

void DaliColorXy::writeXBinary(double xBinary)
{
    if (!std::isfinite(xBinary) || xBinary < 0.0 || xBinary >= 65536.0)
        return;
    setXBinary(int(xBinary));
}

void DaliColorXy::writeYBinary(double yBinary)
{
    if (!std::isfinite(yBinary) || yBinary < 0.0 || yBinary >= 65536.0)
        return;
    setYBinary(int(yBinary));
}

void DaliColorXy::updateRender()
{
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    // Converts xy to XYZ at full luminance (Y = 1). With y = 0 the division is impossible and XYZ
    // stays 0, which renders black.
    if (m_y > 0.0) {
        cx = m_x / m_y;
        cy = 1.0;
        cz = (1.0 - m_x - m_y) / m_y;
    }
    const double linear[3] = {
        3.2404542 * cx - 1.5371385 * cy - 0.4985314 * cz,
        -0.969266 * cx + 1.8760108 * cy + 0.041556 * cz,
        0.0556434 * cx - 0.2040259 * cy + 1.0572252 * cz,
    };
    int encoded[3];
    for (int i = 0; i < 3; ++i) {
        // Chromaticities outside the sRGB gamut give components below 0 or above 1; clamping also
        // keeps std::pow away from a negative base. For x = y = 0.3 the linear values are about
        // 1.04, 0.96 and 1.26, which end as 255, 251 and 255.
        const double c = qBound(0.0, linear[i], 1.0);
        double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
        v = qBound(0.0, v, 1.0);
        encoded[i] = int(std::lround(v * 255.0));
    }
    setRender(QColor(encoded[0], encoded[1], encoded[2], 255));
}

void DaliColorXy::updateTextualValue()
{
    setTextualValue(QStringLiteral("%1, %2").arg(QString::number(m_x, 'g', 3), QString::number(m_y, 'g', 3)));
}

bool DaliColorXy::isEqual(const DaliColor *other) const
{
    const auto *xy = qobject_cast<const DaliColorXy *>(other);
    return xy && xy->m_x == m_x && xy->m_y == m_y;
}

DaliColorXy *DaliColorXy::clone() const
{
    auto *copy = new DaliColorXy();
    copy->setXDouble(m_x);
    copy->setYDouble(m_y);
    return copy;
}

void DaliColorXy::copyValues(const DaliColor *other)
{
    if (const auto *xy = qobject_cast<const DaliColorXy *>(other)) {
        // Each setter emits on its own, so a listener to the first signal sees the new x with the
        // old y.
        setXDouble(xy->m_x);
        setYDouble(xy->m_y);
    }
}
