#pragma once

#include "QKvlColor.h"

#include <QList>
#include <QPointF>
#include <QVector>

class CFXLPreset;

// The value of a key point: a vector of floats laid out by its kind.
//   0 default (one float 0), 1 colour (nine components, -1 when unset),
//   2 number, 3 point (x, y), 4 preset value (one float, plus the preset),
//   5 colour list (n, then per colour -1 and nine components),
//   6 number list (n, then the numbers), 7 point list (n, then x, y pairs).
// Lists of kinds 6 and 7 are only carried through reading and writing.
class CTimeLineKeyValue
{
public:
    enum Kind { Default = 0, Color = 1, Number = 2, Point = 3, PresetValue = 4, ColorList = 5, NumberList = 6, PointList = 7 };

    CTimeLineKeyValue();
    explicit CTimeLineKeyValue(const QKvlColor &color);
    explicit CTimeLineKeyValue(const QList<QKvlColor> &colors);
    explicit CTimeLineKeyValue(const QPointF &point);
    explicit CTimeLineKeyValue(float value);
    CTimeLineKeyValue(float value, CFXLPreset *preset);

    float firstValue() const { return m_data.isEmpty() ? 0.0f : m_data.first(); }
    // Components 0 to 8 from the first nine floats (negative: unset).
    QKvlColor color() const;
    // The colour of a colour value, or the colour at x (0..1) along a list.
    QKvlColor colorAt(double x) const;
    // One colour for kind 1, the list of kind 5, else nothing.
    QList<QKvlColor> colors() const;
    QPointF point() const;
    CFXLPreset *preset() const { return m_preset; }
    int kind() const { return m_kind; }
    const QVector<float> &data() const { return m_data; }

    void setColor(const QKvlColor &color);
    void setColors(const QList<QKvlColor> &colors);
    void setPoint(const QPointF &point);
    void setPresetValue(CFXLPreset *preset, float value);
    // Keeps the preset held; the kind becomes 4.
    void setValue(float value) { setPresetValue(m_preset, value); }
    // Raw form as read from a file.
    void setRaw(const QVector<float> &data, int kind);

    // Number of colours a kind-5 value really holds (never more than its
    // floats can carry).
    int colorCount() const;

    bool operator==(const CTimeLineKeyValue &other) const;
    bool operator!=(const CTimeLineKeyValue &other) const { return !(*this == other); }

    // The most colours, numbers or points a list value may carry.
    static constexpr int MaxListEntries = 4096;

protected:
    static QVector<float> colorData(const QKvlColor &color);
    static QKvlColor colorFromData(const float *data, int available);

    QVector<float> m_data;
    CFXLPreset *m_preset;
    int m_kind;
};
