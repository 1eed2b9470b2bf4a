/*
 * Packs numbers, points, colours and colour lists into one float vector and unpacks them again.
 * Each setter replaces vector, preset and kind together, so a value never keeps a preset from an
 * earlier use; setPresetValue is the only setter that takes one. Raw data from a file is stored
 * unchecked, so the reading methods test the vector's length themselves before they touch it.
 */
#include "CTimeLineKeyValue.h"

#include <cmath>

CTimeLineKeyValue::CTimeLineKeyValue()
    : m_data({0.0f})
    , m_preset(nullptr)
    , m_kind(Default)
{
}

CTimeLineKeyValue::CTimeLineKeyValue(const QKvlColor &color)
    : m_preset(nullptr)
    , m_kind(Color)
{
    setColor(color);
}

CTimeLineKeyValue::CTimeLineKeyValue(const QList<QKvlColor> &colors)
    : m_preset(nullptr)
    , m_kind(ColorList)
{
    setColors(colors);
}

CTimeLineKeyValue::CTimeLineKeyValue(const QPointF &point)
    : m_preset(nullptr)
    , m_kind(Point)
{
    setPoint(point);
}

CTimeLineKeyValue::CTimeLineKeyValue(float value)
    : m_data({value})
    , m_preset(nullptr)
    , m_kind(Number)
{
}

CTimeLineKeyValue::CTimeLineKeyValue(float value, CFXLPreset *preset)
    : m_data({value})
    , m_preset(preset)
    , m_kind(PresetValue)
{
}

QVector<float> CTimeLineKeyValue::colorData(const QKvlColor &color)
{
    QVector<float> data(9);
    // The -1 keeps an unset component apart from one that is set to 0.
    for (int i = 0; i < 9; ++i)
        data[i] = color.isComponentSet(i) ? color.getComponent(i) : -1.0f;
    return data;
}

QKvlColor CTimeLineKeyValue::colorFromData(const float *data, int available)
{
    QKvlColor color;
    // Starting from a cleared colour leaves each component that is negative, not finite or beyond
    // the available floats unset.
    color.clear();
    for (int i = 0; i < 9 && i < available; ++i) {
        if (data[i] >= 0.0f && std::isfinite(data[i]))
            color.setComponent(i, data[i]);
    }
    return color;
}

void CTimeLineKeyValue::setColor(const QKvlColor &color)
{
    m_data = colorData(color);
    m_preset = nullptr;
    m_kind = Color;
}

void CTimeLineKeyValue::setColors(const QList<QKvlColor> &colors)
{
    // Colours past the limit are dropped, and the count written first is the reduced one. Two
    // colours make 1 + 2 * 10 = 21 floats: the count, then for each colour a -1 and nine
    // components.
    const int n = qMin(colors.size(), int(MaxListEntries));
    m_data.clear();
    m_data.reserve(1 + 10 * n);
    m_data.append(float(n));
    for (int i = 0; i < n; ++i) {
        m_data.append(-1.0f);
        m_data += colorData(colors.at(i));
    }
    m_preset = nullptr;
    m_kind = ColorList;
}

void CTimeLineKeyValue::setPoint(const QPointF &point)
{
    m_data = {float(point.x()), float(point.y())};
    m_preset = nullptr;
    m_kind = Point;
}

void CTimeLineKeyValue::setPresetValue(CFXLPreset *preset, float value)
{
    m_data = {value};
    m_preset = preset;
    m_kind = PresetValue;
}

void CTimeLineKeyValue::setRaw(const QVector<float> &data, int kind)
{
    m_data = data;
    m_preset = nullptr;
    m_kind = kind;
}

QKvlColor CTimeLineKeyValue::color() const
{
    return colorFromData(m_data.constData(), m_data.size());
}

int CTimeLineKeyValue::colorCount() const
{
    if (m_data.isEmpty())
        return 0;
    const float declared = m_data.first();
    // Written as a negation so that NaN, which fails every comparison, also ends here.
    if (!(declared >= 1.0f))
        return 0;
    const int available = (m_data.size() - 1) / 10;
    // A count of 5 with only 21 floats present gives (21 - 1) / 10 = 2. The minimum is taken in
    // double because a huge declared count would not fit an int.
    return int(qMin<double>(std::floor(double(declared)), double(available)));
}

QList<QKvlColor> CTimeLineKeyValue::colors() const
{
    QList<QKvlColor> result;
    if (m_kind == Color) {
        result.append(color());
    } else if (m_kind == ColorList) {
        const int n = colorCount();
        for (int i = 0; i < n; ++i)
            result.append(colorFromData(m_data.constData() + 1 + 10 * i + 1, 9));
    }
    return result;
}

QKvlColor CTimeLineKeyValue::colorAt(double x) const
{
    if (m_kind == Color)
        return color();
    const QList<QKvlColor> list = colors();
    if (list.isEmpty()) {
        QKvlColor none;
        none.clear();
        return none;
    }
    const int n = list.size();
    if (x <= 0.0)
        return list.first();
    if (x >= 1.0)
        return list.last();
    // With three colours, x = 0.75 gives t = 1.5, so k = 1, k2 = 2 and f = 0.5: halfway between
    // the second and third colours.
    const double t = (n - 1) * x;
    const int k = int(t);
    const int k2 = qMin(k + 1, n - 1);
    const double f = t - k;
    QKvlColor result = list.at(k);
    QKvlColor second = list.at(k2);
    // The share f goes into component 8 of the second colour, and this has to happen before
    // mixWith receives it.
    second.setComponent(8, float(second.getComponent(8) * f));
    result.mixWith(second);
    return result;
}

QPointF CTimeLineKeyValue::point() const
{
    // The kind is not checked; a coordinate that is not there counts as 0.
    if (m_data.size() >= 2)
        return QPointF(m_data.at(0), m_data.at(1));
    if (m_data.size() == 1)
        return QPointF(m_data.at(0), 0.0);
    return QPointF(0.0, 0.0);
}

bool CTimeLineKeyValue::operator==(const CTimeLineKeyValue &other) const
{
    // Presets are compared by address and floats exactly, so an equal preset at another address
    // makes the values differ.
    return m_kind == other.m_kind && m_preset == other.m_preset && m_data == other.m_data;
}
