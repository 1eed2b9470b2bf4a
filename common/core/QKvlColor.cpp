#include "QKvlColor.h"

#include <QDataStream>
#include <QPainter>
#include <QStringList>
#include <QtGlobal>
#include <qfloat16.h>

#include <algorithm>
#include <cmath>

namespace {

// Colours used to show the extra emitters (3-7) on the screen.
const QRgb EmitterDisplay[QKvlColor::ComponentCount] = {
    qRgb(255, 0, 0),     // red
    qRgb(0, 255, 0),     // green
    qRgb(0, 0, 255),     // blue
    qRgb(254, 255, 178), // warm white
    qRgb(223, 251, 253), // cold white
    qRgb(255, 255, 255), // white
    qRgb(255, 190, 0),   // amber
    qRgb(85, 12, 170),   // ultraviolet
    0                    // intensity: no display colour
};

// The display colours of the extra emitters as the mix adds them (each byte
// divided by 255 once, here).
struct QKvlColorEmitterRgbF
{
    float r, g, b;
};
constexpr QKvlColorEmitterRgbF QKvlColorEmitterMix[QKvlColor::ComponentCount] = {
    {255 / 255.0f, 0 / 255.0f, 0 / 255.0f},     {0 / 255.0f, 255 / 255.0f, 0 / 255.0f},
    {0 / 255.0f, 0 / 255.0f, 255 / 255.0f},     {254 / 255.0f, 255 / 255.0f, 178 / 255.0f},
    {223 / 255.0f, 251 / 255.0f, 253 / 255.0f}, {255 / 255.0f, 255 / 255.0f, 255 / 255.0f},
    {255 / 255.0f, 190 / 255.0f, 0 / 255.0f},   {85 / 255.0f, 12 / 255.0f, 170 / 255.0f},
    {0.0f, 0.0f, 0.0f}};

// Red, green and blue with each set extra emitter added in its display
// colour, every sum held to 1 (an unset emitter adds nothing and holds
// nothing). Inline: the output mixes a colour per beam and tick.
inline void QKvlColorMixEmitters(const float *components, const bool *set, float &r, float &g, float &b)
{
    float red = set[QKvlColor::Red] ? components[QKvlColor::Red] : 0.0f;
    float green = set[QKvlColor::Green] ? components[QKvlColor::Green] : 0.0f;
    float blue = set[QKvlColor::Blue] ? components[QKvlColor::Blue] : 0.0f;
    for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k) {
        const bool on = set[k];
        const float v = components[k];
        const QKvlColorEmitterRgbF &d = QKvlColorEmitterMix[k];
        red = on ? std::min(1.0f, red + v * d.r) : red;
        green = on ? std::min(1.0f, green + v * d.g) : green;
        blue = on ? std::min(1.0f, blue + v * d.b) : blue;
    }
    r = red;
    g = green;
    b = blue;
}

#if defined(__SSE2__)
// The display colours of the extra emitters as four lanes (red, green,
// blue, 0) for the mix below.
struct alignas(16) QKvlColorEmitterLanes
{
    float lanes[QKvlColor::ComponentCount][4];
};
constexpr QKvlColorEmitterLanes QKvlColorMakeEmitterLanes()
{
    QKvlColorEmitterLanes out{};
    for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
        out.lanes[k][0] = QKvlColorEmitterMix[k].r;
        out.lanes[k][1] = QKvlColorEmitterMix[k].g;
        out.lanes[k][2] = QKvlColorEmitterMix[k].b;
    }
    return out;
}
constexpr QKvlColorEmitterLanes QKvlColorEmitterMixLanes = QKvlColorMakeEmitterLanes();

// QKvlColorMixEmitters with red, green and blue in three lanes: each set
// emitter is added to the three at once, with the same single-precision
// products, sums and holds to 1 (minps gives 1 for a NaN sum, as std::min
// with 1 first does).
inline void QKvlColorMixEmittersLanes(const float *components, const bool *set, float &r, float &g, float &b)
{
    __m128 rgb = _mm_setr_ps(set[QKvlColor::Red] ? components[QKvlColor::Red] : 0.0f,
                             set[QKvlColor::Green] ? components[QKvlColor::Green] : 0.0f,
                             set[QKvlColor::Blue] ? components[QKvlColor::Blue] : 0.0f, 0.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k) {
        if (!set[k])
            continue;
        const __m128 d = _mm_load_ps(QKvlColorEmitterMixLanes.lanes[k]);
        rgb = _mm_min_ps(_mm_add_ps(rgb, _mm_mul_ps(_mm_set1_ps(components[k]), d)), one);
    }
    alignas(16) float out[4];
    _mm_store_ps(out, rgb);
    r = out[0];
    g = out[1];
    b = out[2];
}
#endif

bool validIndex(int index)
{
    return index >= 0 && index < QKvlColor::ComponentCount;
}

// Fractions given to QColor must lie in 0..1 (else QColor becomes invalid);
// a NaN falls to 0.
qreal unit(double v)
{
    if (!(v > 0.0))
        return 0.0;
    return v > 1.0 ? 1.0 : v;
}

// A channel of the temperature and chromaticity conversions: truncated toward
// zero and held to 0..255; -inf and NaN (logarithm of 0 or less) give 0.
int channel255(double v)
{
    if (std::isnan(v) || v <= 0.0)
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<int>(v);
}

// A component read from outside (text or stream form) lies in 0..1: larger
// values, infinities and NaN would overflow the integer conversions and grow
// or shrink on every save and load.
float QKvlColorStoredComponent(float v)
{
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// Whole steps of a component in 0..full, truncated; out-of-range values of
// the unclamped operations are held to the range instead of overflowing.
int QKvlColorSteps(float v, float full)
{
    if (!(v > 0.0f))
        return 0;
    const float scaled = v * full;
    return scaled >= full ? static_cast<int>(full) : static_cast<int>(scaled);
}

} // namespace

QKvlColor::QKvlColor()
    : m_hue(0.0)
    , m_saturation(0.0)
    , m_temperature(0)
    , m_representation(RepresentationComponents)
{
    std::fill(m_components, m_components + ComponentCount, 0.0f);
    std::fill(m_set, m_set + ComponentCount, false);
}

QKvlColor::QKvlColor(const QColor &color)
    : QKvlColor()
{
    if (!color.isValid())
        return;
    writeComponent(Red, float(color.redF()));
    writeComponent(Green, float(color.greenF()));
    writeComponent(Blue, float(color.blueF()));
    writeComponent(Intensity, float(color.alphaF()));
    m_hue = color.hsvHueF();
    m_saturation = color.hsvSaturationF();
}

QKvlColor::QKvlColor(Qt::GlobalColor color)
    : QKvlColor(QColor(color))
{
    if (!QColor(color).isValid())
        return;
    writeComponent(Intensity, 1.0f);
    if (m_hue < 0.0)
        m_hue = 0.0;
}

QKvlColor::QKvlColor(float red, float green, float blue, float intensity)
    : QKvlColor()
{
    m_components[Red] = red;
    m_components[Green] = green;
    m_components[Blue] = blue;
    m_components[Intensity] = intensity;
    m_set[Red] = m_set[Green] = m_set[Blue] = m_set[Intensity] = true;
    const QColor c = QColor::fromRgbF(unit(red), unit(green), unit(blue));
    m_hue = c.hsvHueF();
    m_saturation = c.hsvSaturationF();
}

QKvlColor::QKvlColor(int kelvin)
    : QKvlColor()
{
    m_temperature = kelvin;
    const QRgb rgb = colorFromTemperature(kelvin);
    writeComponent(Red, qRed(rgb) / 255.0f);
    writeComponent(Green, qGreen(rgb) / 255.0f);
    writeComponent(Blue, qBlue(rgb) / 255.0f);
    refreshHueSaturation();
}

QKvlColor::QKvlColor(const QString &text)
    : QKvlColor()
{
    const QStringList fields = text.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (fields.size() > 17) {
        for (int i = 0; i < ComponentCount; ++i) {
            float v = fields.at(i).toFloat();
            if (!std::isfinite(v))
                v = 0.0f;
            if (v > 1.0f)
                v /= 255.0f; // older texts hold 0-255 values
            m_components[i] = QKvlColorStoredComponent(v);
            float flag = fields.at(ComponentCount + i).toFloat();
            m_set[i] = flag != 0.0f && !std::isnan(flag);
        }
    }
    const QColor display = mixToQColor(false);
    m_hue = display.hsvHueF();
    if (m_hue < 0.0)
        m_hue = 0.0;
    m_saturation = display.hsvSaturationF();
    m_temperature = 0;
    m_representation = RepresentationComponents;
}

QKvlColor::~QKvlColor() = default;

void QKvlColor::refreshHueSaturation()
{
    const QColor display = mixToQColor(false);
    m_hue = display.hsvHueF();
    m_saturation = display.hsvSaturationF();
}

void QKvlColor::setRgbFromHsv(double hue, double saturation)
{
    // A hue below 0 is QColor's achromatic hue.
    const qreal h = hue < 0.0 ? -1.0 : unit(hue);
    const QColor c = QColor::fromHsvF(h, unit(saturation), 1.0);
    writeComponent(Red, float(c.redF()));
    writeComponent(Green, float(c.greenF()));
    writeComponent(Blue, float(c.blueF()));
}

int QKvlColor::getComponent255(int index) const
{
    if (!validIndex(index))
        return 0;
    if (index == Intensity && !m_set[Intensity])
        return 255;
    return QKvlColorSteps(m_components[index], 255.0f);
}

int QKvlColor::getComponent16(int index) const
{
    if (!validIndex(index))
        return 0;
    if (index == Intensity && !m_set[Intensity])
        return 65535;
    return QKvlColorSteps(m_components[index], 65535.0f);
}

void QKvlColor::setComponent16(int index, int value)
{
    if (!validIndex(index))
        return;
    writeComponent(index, float(value) / 65535.0f);
}

bool QKvlColor::setRgb(float red, float green, float blue)
{
    writeComponent(Red, red);
    writeComponent(Green, green);
    writeComponent(Blue, blue);
    return m_set[Blue];
}

void QKvlColor::setHueSaturation(double hue, double saturation)
{
    m_hue = hue;
    m_saturation = saturation;
    if (hue >= 0.0 && saturation >= 0.0)
        setRgbFromHsv(hue, saturation);
    m_representation = RepresentationHueSaturation;
}

bool QKvlColor::isBlack() const
{
    if (m_components[Intensity] == 0.0f)
        return true;
    for (int i = 0; i < Intensity; ++i) {
        if (m_components[i] != 0.0f)
            return false;
    }
    return true;
}

bool QKvlColor::operator==(const QKvlColor &other) const
{
    if (m_temperature != other.m_temperature || m_representation != other.m_representation)
        return false;
    for (int i = 0; i < ComponentCount; ++i) {
        if (m_set[i] != other.m_set[i] || m_components[i] != other.m_components[i])
            return false;
    }
    return true;
}

void QKvlColor::mixedRgb(float &r, float &g, float &b) const
{
    mixedRgbOf(m_components, m_set, r, g, b);
}

void QKvlColor::mixedRgbOf(const float *components, const bool *set, float &r, float &g, float &b)
{
    QKvlColorMixEmitters(components, set, r, g, b);
}

QColor QKvlColor::mixToQColor(bool premultiply) const
{
    if (m_representation == RepresentationTemperature)
        return QColor::fromRgb(colorFromTemperature(m_temperature));

    float r, g, b;
    mixedRgb(r, g, b);
    qreal alpha = m_set[Intensity] ? unit(m_components[Intensity]) : 1.0;
    if (premultiply) {
        // An unset intensity counts as 0 here, which shows as black.
        const float i = m_set[Intensity] ? m_components[Intensity] : 0.0f;
        r *= i;
        g *= i;
        b *= i;
        alpha = 1.0;
    }
    return QColor::fromRgbF(unit(r), unit(g), unit(b), alpha);
}

namespace {

// A fraction as a QColor stores it (16 bits per channel) and gives it back.
// The words n for which n * (1 / 65535) is not the correctly rounded
// n / 65535 (a few dozen of them), one bit per word: the output divides only
// those and multiplies the rest.
struct QKvlColorWordDivisionFix
{
    quint64 bits[65536 / 64];
};

constexpr double QKvlColorInverseWord = 1.0 / 65535.0;

constexpr QKvlColorWordDivisionFix QKvlColorMakeWordDivisionFix()
{
    QKvlColorWordDivisionFix fix{};
    for (int n = 0; n < 65536; ++n) {
        if (double(n) * QKvlColorInverseWord != double(n) / 65535.0)
            fix.bits[n >> 6] |= quint64(1) << (n & 63);
    }
    return fix;
}

constexpr QKvlColorWordDivisionFix QKvlColorWordDivision = QKvlColorMakeWordDivisionFix();

// v in 0..1.
double QKvlColorStoredFraction(qreal v)
{
    const int n = qRound(v * 65535.0);
    if (QKvlColorWordDivision.bits[n >> 6] & (quint64(1) << (n & 63)))
        return n / 65535.0;
    return double(n) * QKvlColorInverseWord;
}

} // namespace

void QKvlColor::mixToRgbF(double &red, double &green, double &blue) const
{
    if (m_representation == RepresentationTemperature) {
        const QRgb rgb = colorFromTemperature(m_temperature);
        red = (qRed(rgb) * 0x101) / 65535.0;
        green = (qGreen(rgb) * 0x101) / 65535.0;
        blue = (qBlue(rgb) * 0x101) / 65535.0;
        return;
    }
    mixComponentsToRgbF(m_components, m_set, red, green, blue);
}

void QKvlColor::mixComponentsToRgbF(const float components[ComponentCount], const bool set[ComponentCount],
                                    double &red, double &green, double &blue)
{
    float r, g, b;
#if defined(__SSE2__)
    // Set extra emitters that all hold 0 (of either sign) add a zero to each
    // sum, which keeps it (a -0 may become +0), and hold it to 1 (a NaN sum
    // becomes 1): the lanes' result is the sums held to 1 once, up to the
    // sign of a zero, which unit() below drops. Without a set extra emitter
    // the sums are red, green and blue as they are. Colour rows often set
    // every extra emitter at 0.
    __m128i setHigh;
    const __m128i setLow = flagMasks(set, setHigh);
    const __m128 low = _mm_loadu_ps(components);
    // Set extra emitters: 3 (the last low lane) and 4-7.
    const int extras = (_mm_movemask_ps(_mm_castsi128_ps(setLow)) & 0x8) | _mm_movemask_ps(_mm_castsi128_ps(setHigh));
    // Of them, those not 0 (NaN included).
    const __m128 zero = _mm_setzero_ps();
    const int adding =
        extras == 0 ? 0
                    : (_mm_movemask_ps(_mm_andnot_ps(_mm_cmpeq_ps(low, zero), _mm_castsi128_ps(setLow))) & 0x8)
                          | _mm_movemask_ps(_mm_andnot_ps(_mm_cmpeq_ps(_mm_loadu_ps(components + 4), zero),
                                                          _mm_castsi128_ps(setHigh)));
    if (adding == 0) {
        __m128 rgb = _mm_and_ps(low, _mm_castsi128_ps(setLow));
        if (extras != 0)
            rgb = _mm_min_ps(rgb, _mm_set1_ps(1.0f));
        alignas(16) float out[4];
        _mm_store_ps(out, rgb);
        r = out[0];
        g = out[1];
        b = out[2];
    } else {
        QKvlColorMixEmittersLanes(components, set, r, g, b);
    }
#else
    QKvlColorMixEmitters(components, set, r, g, b);
#endif
    red = QKvlColorStoredFraction(unit(r));
    green = QKvlColorStoredFraction(unit(g));
    blue = QKvlColorStoredFraction(unit(b));
}

QRgb QKvlColor::rgba(bool premultiply) const
{
    return mixToQColor(premultiply).rgba();
}

float QKvlColor::luminance() const
{
    float r, g, b;
    mixedRgb(r, g, b);
    float l = 0.3f * r + 0.59f * g + 0.11f * b;
    if (m_set[Intensity])
        l *= m_components[Intensity];
    return l;
}

QString QKvlColor::colorName() const
{
    switch (rgba(false)) {
    case 0xFFFFFFFFu: return QStringLiteral("white");
    case 0xFFFF0000u: return QStringLiteral("red");
    case 0xFFFF7F00u: return QStringLiteral("orange");
    case 0xFFFFFF00u: return QStringLiteral("yellow");
    case 0xFF00FF00u: return QStringLiteral("green");
    case 0xFF00FFFFu: return QStringLiteral("cyan");
    case 0xFF0000FFu: return QStringLiteral("blue");
    case 0xFF8B00FFu: return QStringLiteral("purple");
    case 0xFFFF00FFu: return QStringLiteral("pink");
    default: return QString();
    }
}

QString QKvlColor::toString() const
{
    QString text;
    text.reserve(96);
    for (int i = 0; i < ComponentCount; ++i) {
        // Written as it will be read back, so save and load keep the value.
        text += QString::number(double(QKvlColorStoredComponent(m_components[i])), 'g', 6);
        text += QLatin1Char('/');
    }
    for (int i = 0; i < ComponentCount; ++i) {
        if (i > 0)
            text += QLatin1Char('/');
        text += m_set[i] ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

QKvlColor QKvlColor::toGrey() const
{
    const QColor display = mixToQColor(false);
    const int grey = (display.red() * 11 + display.green() * 16 + display.blue() * 5) / 32;
    const float x = grey / 255.0f;
    QKvlColor result;
    result.writeComponent(Red, x);
    result.writeComponent(Green, x);
    result.writeComponent(Blue, x);
    result.writeComponent(White, x);
    result.writeComponent(Intensity, 1.0f);
    result.m_hue = -1.0;
    result.m_saturation = 0.0;
    result.m_representation = RepresentationComponents;
    return result;
}

QKvlColor QKvlColor::operator*(double factor) const
{
    QKvlColor result;
    for (int i = 0; i < Intensity; ++i)
        result.writeComponent(i, float(m_components[i] * factor));
    result.writeComponent(Intensity, float(intensityOr1() * factor));
    return result;
}

QKvlColor QKvlColor::operator+(const QKvlColor &other) const
{
    QKvlColor result;
    for (int i = 0; i < Intensity; ++i)
        result.writeComponent(i, m_components[i] + other.m_components[i]);
    result.writeComponent(Intensity, intensityOr1() + other.intensityOr1());
    return result;
}

QKvlColor QKvlColor::operator-(const QKvlColor &other) const
{
    QKvlColor result;
    for (int i = 0; i < Intensity; ++i)
        result.writeComponent(i, m_components[i] - other.m_components[i]);
    result.writeComponent(Intensity, intensityOr1() - other.intensityOr1());
    return result;
}

void QKvlColor::blend(const QKvlColor &other, int mode)
{
    const float la = luminance();
    const float lb = other.luminance();
    const float alpha = intensityOr1();

    // Soft, hard, vivid and linear light pull toward white or black depending
    // on the top layer's luminance.
    const float target = la >= 0.5f ? 1.0f : 0.0f;
    const float weight = la >= 0.5f ? la : 1.0f - la;

    // The HSL modes work on the whole background colour at once.
    QColor hslBackground;
    if (mode >= BlendHue && mode <= BlendLuminosity) {
        // Both layers as 8-bit colours, and the result taken back in 8 bits.
        const QColor top = QColor::fromRgba(mixToQColor(false).rgba()).toHsl();
        hslBackground = QColor(channel255(other.m_components[Red] * 255.0f),
                               channel255(other.m_components[Green] * 255.0f),
                               channel255(other.m_components[Blue] * 255.0f), 255)
                            .toHsl();
        const qreal topHue = top.hslHueF();
        const qreal topSat = top.hslSaturationF();
        if (mode == BlendHue || mode == BlendLuminosity) {
            const qreal hue = topHue >= 0.0 ? topHue : hslBackground.hslHueF();
            hslBackground.setHslF(hue, hslBackground.hslSaturationF(), hslBackground.lightnessF());
        }
        if ((mode == BlendSaturation || mode == BlendLuminosity) && topSat >= 0.0)
            hslBackground.setHslF(hslBackground.hslHueF(), topSat, hslBackground.lightnessF());
        if (mode == BlendColor && hslBackground.lightnessF() >= 0.0)
            hslBackground.setHslF(topHue, topSat, hslBackground.lightnessF());
    }

    for (int i = 0; i < Intensity; ++i) {
        if (!m_set[i])
            continue;
        const float a = m_components[i];
        const float b = other.m_components[i];
        float r = 0.0f;
        switch (mode) {
        case BlendDissolve: r = (a + b) * 0.5f; break;
        case BlendDarken: r = std::min(a, b); break;
        case BlendMultiply: r = a * b; break;
        case BlendDarkerColor: r = la > lb ? b : a; break;
        case BlendLighten: r = std::max(a, b); break;
        // Deliberately the product itself, not 1 minus it: shows rely on it.
        case BlendScreen: r = (1.0f - a) * (1.0f - b); break;
        case BlendLighterColor: r = lb > la ? b : a; break;
        case BlendSoftLight: r = b + (target - b) * weight / 3.0f; break;
        case BlendHardLight: r = b + (target - b) * weight; break;
        case BlendVividLight: r = b + (a - b) * weight; break;
        case BlendLinearLight: r = b + (target - b) * weight; break;
        case BlendPinLight:
            if (la >= 0.5f)
                r = lb > la ? b : a;
            else
                r = la > lb ? b : a;
            break;
        case BlendHardMix: r = (a + b >= 1.0f) ? 1.0f : 0.0f; break;
        case BlendDifference: r = std::fabs(a - b); break;
        case BlendSubtract: r = qBound(0.0f, b - a, 1.0f); break;
        case BlendDivide: r = a > 0.0f ? qBound(0.0f, b / a, 1.0f) : 1.0f; break;
        case BlendHue:
        case BlendSaturation:
        case BlendColor:
        case BlendLuminosity:
            if (i == Red)
                r = float(hslBackground.red()) / 255.0f;
            else if (i == Green)
                r = float(hslBackground.green()) / 255.0f;
            else if (i == Blue)
                r = float(hslBackground.blue()) / 255.0f;
            break;
        case BlendDimmer: r = b * la; break;
        default: r = 0.0f; break;
        }
        writeComponent(i, a + (r - a) * alpha);
    }
}

void QKvlColor::interpolate(const QKvlColor &other, double factor)
{
    for (int i = 0; i < ComponentCount; ++i) {
        if (!other.m_set[i])
            continue;
        const float start = m_set[i] ? m_components[i] : other.m_components[i];
        m_components[i] = float(start + (other.m_components[i] - start) * factor);
        m_set[i] = true;
    }
    m_representation = RepresentationComponents;
}

void QKvlColor::applyColor(const QKvlColor &other)
{
    if (other.m_representation == RepresentationHueSaturation) {
        if (m_representation == RepresentationComponents)
            refreshHueSaturation();
        if (other.m_hue >= 0.0)
            m_hue = other.m_hue;
        if (other.m_saturation >= 0.0)
            m_saturation = other.m_saturation;
        setRgbFromHsv(m_hue, m_saturation);
    } else if (!isValid()) {
        *this = other;
    } else if (other.isValid()) {
        mixWith(other);
    }
    m_representation = other.m_representation;
}

void QKvlColor::copySharedComponents(const QKvlColor &other)
{
    bool copied = false;
    for (int i = 0; i < ComponentCount; ++i) {
        if (m_set[i] && other.m_set[i]) {
            m_components[i] = other.m_components[i];
            copied = true;
        }
    }
    if (copied) {
        m_hue = other.m_hue;
        m_saturation = other.m_saturation;
    }
    m_representation = other.m_representation;
}

void QKvlColor::applyOffset(const QKvlColor &other)
{
    if (other.m_representation == RepresentationHueSaturation) {
        applyColor(other);
        return;
    }
    for (int i = 0; i < ComponentCount; ++i) {
        if (!other.m_set[i] || m_components[i] < 0.0f)
            continue;
        // Offsets are centred on 0.5; the result is neither clamped nor cleared.
        m_components[i] = m_components[i] + other.m_components[i] - 0.5f;
        m_set[i] = true;
    }
    m_representation = other.m_representation;
}

void QKvlColor::saturate(double x)
{
    QColor c(channel255(m_components[Red] * 255.0f), channel255(m_components[Green] * 255.0f),
             channel255(m_components[Blue] * 255.0f));
    const int s0 = c.hsvSaturation();
    const double s = x > 0.0 ? s0 + (255 - s0) * x : s0 + s0 * x;
    c.setHsv(c.hsvHue(), qBound(0, static_cast<int>(s), 255), c.value(), 255);
    writeComponent(Red, float(c.redF()));
    writeComponent(Green, float(c.greenF()));
    writeComponent(Blue, float(c.blueF()));
}

QRgb QKvlColor::colorFromTemperature(int kelvin)
{
    const double t = kelvin / 100.0;
    double red, green, blue;
    if (t <= 66.0) {
        red = 255.0;
        green = 99.4708025861 * std::log(std::floor(t)) - 161.1195681661;
        blue = t <= 19.0 ? 0.0 : 138.5177312231 * std::log(std::floor(t - 10.0)) - 305.0447927307;
    } else {
        const double u = std::floor(t - 60.0);
        red = 329.698727446 * std::pow(u, -0.1332047592);
        green = 288.1221695283 * std::pow(u, -0.0755148492);
        blue = 255.0;
    }
    return 0xFF000000u | (uint(channel255(red)) << 16) | (uint(channel255(green)) << 8) | uint(channel255(blue));
}

QRgb QKvlColor::colorFromChromaticity(float x, float y, float Y)
{
    // y = 0 lies outside the chromaticity diagram and would divide by zero.
    if (!(y > 0.0f) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(Y))
        return 0xFF000000u;
    const double X = double(Y) / y * x;
    const double Z = (1.0 - x - y) * Y / y;
    double r = 3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z;
    double g = -0.969266 * X + 1.8760108 * Y + 0.041556 * Z;
    double b = 0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z;
    r = std::max(r, 0.0);
    g = std::max(g, 0.0);
    b = std::max(b, 0.0);
    const double largest = std::max({r, g, b});
    if (largest > 1.0) {
        r /= largest;
        g /= largest;
        b /= largest;
    }
    return 0xFF000000u | (uint(channel255(std::floor(r * 255.0))) << 16)
           | (uint(channel255(std::floor(g * 255.0))) << 8) | uint(channel255(std::floor(b * 255.0)));
}

QColor QKvlColor::subtractiveMix(const QColor &c1, const QColor &c2)
{
    auto mix = [](qreal a, qreal b) { return 1.0 - std::min<qreal>(1.0, (1.0 - a) + (1.0 - b)); };
    return QColor::fromRgbF(unit(mix(c1.redF(), c2.redF())), unit(mix(c1.greenF(), c2.greenF())),
                            unit(mix(c1.blueF(), c2.blueF())), unit(mix(c1.alphaF(), c2.alphaF())));
}

QPixmap QKvlColor::palettePixmap(const QList<QKvlColor> &colors)
{
    QPixmap pixmap(100, 10);
    pixmap.fill(Qt::transparent);
    const int n = colors.size();
    if (n == 0)
        return pixmap;
    const int width = 100 / n;
    if (width == 0)
        return pixmap; // more colours than pixels: nothing fits
    QPainter painter(&pixmap);
    for (int i = 0; i < n; ++i)
        painter.fillRect(i * width, 0, width, 10, colors.at(i).mixToQColor(false));
    return pixmap;
}

QColor QKvlColor::emitterDisplayColor(int index)
{
    if (index < WarmWhite || index > UltraViolet)
        return QColor();
    return QColor::fromRgb(EmitterDisplay[index]);
}

QDataStream &operator<<(QDataStream &stream, const QKvlColor &color)
{
    for (int i = 0; i < QKvlColor::ComponentCount; ++i)
        stream << qfloat16(color.m_set[i] ? color.m_components[i] : -1.0f);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, QKvlColor &color)
{
    float values[QKvlColor::ComponentCount];
    for (float &value : values) {
        qfloat16 v;
        stream >> v;
        value = float(v);
    }
    // A short or damaged stream leaves the colour as it was.
    if (stream.status() != QDataStream::Ok)
        return stream;
    // A negative value (or NaN) reads as unset; anything else is held to 0..1.
    for (int i = 0; i < QKvlColor::ComponentCount; ++i)
        color.writeComponent(i, values[i] >= 0.0f ? QKvlColorStoredComponent(values[i]) : values[i]);
    return stream;
}
