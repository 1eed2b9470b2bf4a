/*
 * Stands in for the engine's effect parameters and paths, so that widget tests can run controls
 * against plain public fields. A test fills the fields directly, which counts nothing, and lets
 * the control read them through the getters. Setters called by the control store the value and end
 * in wrote(), which counts all writes and, apart from them, those that notify. KitFakeEffectPath
 * has no setters and derives its path from its steps on each call.
 */
#pragma once

// A parameter fake for the kit's parameter controls: plain values, clamped
// like the engine's parameters, counting every notifying write.

#include <QPainterPath>
#include <QtGlobal>

#include "IEffectParameter.h"
#include "IEffectPath.h"

class KitFakeEffectParameter : public IEffectParameter
{
public:
    explicit KitFakeEffectParameter(int kind = KindInteger) : kind(kind) {}

    int type() const override { return kind; }
    QString name() const override { return paramName; }
    int intValue() const override { return intVal; }
    float floatValue() const override { return floatVal; }
    bool boolValue() const override { return boolVal; }
    QString stringValue() const override { return text; }
    QString fontFamily() const override { return font; }
    QList<QKvlColor> colorsValue() const override { return colors; }
    QList<QPointF> pointsValue() const override { return points; }
    int minimum() const override { return minVal; }
    int maximum() const override { return maxVal; }
    QStringList choiceTexts() const override { return texts; }
    QList<QPixmap> choicePictures() const override { return pictures; }
    int choiceIndex() const override { return index; }
    int directionValue() const override { return direction; }
    QString mediaFilter() const override { return filter; }

    void setIntValue(int value, bool notify) override
    {
        // With the default limits of 0 and 100, 150 is stored as 100 and -5 as 0. The write counts
        // even if the stored value does not change.
        intVal = qBound(minVal, value, maxVal);
        wrote(notify);
    }
    void setFloatValue(float value, bool notify) override
    {
        floatVal = qBound(floatMin, value, floatMax);
        wrote(notify);
    }
    void setBoolValue(int value, bool notify) override
    {
        // Takes an int, and any value other than 0 is true.
        boolVal = value != 0;
        wrote(notify);
    }
    void setStringValue(const QString &value, bool notify) override
    {
        text = value;
        wrote(notify);
    }
    void setFontValue(const QString &family, bool notify) override
    {
        font = family;
        wrote(notify);
    }
    void setColorsValue(const QList<QKvlColor> &value, bool notify) override
    {
        colors = value;
        wrote(notify);
    }
    void setPointsValue(const QList<QPointF> &value, bool notify) override
    {
        points = value;
        wrote(notify);
    }
    void setPointCount(int n, bool notify) override
    {
        // Like the engine: the first point, then evenly spread ones.
        Q_ASSERT(!points.isEmpty());
        // For n = 4 this keeps the first point and adds 0.25, 0.5 and 0.75 on both axes. The cast
        // to double matters, since i / n in whole numbers would be 0. With n of 1 or less just the
        // first point is left.
        QList<QPointF> rebuilt{points.first()};
        for (int i = 1; i < n; ++i)
            rebuilt.append(QPointF(double(i) / n, double(i) / n));
        points = rebuilt;
        wrote(notify);
    }
    void setChoiceIndex(int value, bool notify) override
    {
        // Stored as given, with no check against the number of texts or pictures.
        index = value;
        wrote(notify);
    }
    void setDirectionValue(int id, bool notify) override
    {
        direction = id;
        // Counts as notifying whatever the caller passed, so a test sees notified rise here even
        // for false.
        wrote(true);
        Q_UNUSED(notify);
    }

    void wrote(bool notify)
    {
        ++writes;
        if (notify)
            ++notified;
    }

    int kind;
    QString paramName = QStringLiteral("Speed");
    int intVal = 0;
    int minVal = 0;
    int maxVal = 100;
    float floatVal = 0.0f;
    float floatMin = 0.0f;
    float floatMax = 1.0f;
    bool boolVal = false;
    QString text;
    QString font;
    QList<QKvlColor> colors;
    QList<QPointF> points;
    QStringList texts;
    QList<QPixmap> pictures;
    int index = 0;
    int direction = 0;
    QString filter;
    int writes = 0;
    int notified = 0;
};

// A position effect fake: given step positions and a straight path through them.
class KitFakeEffectPath : public IEffectPath
{
public:
    int stepCount() const override { return steps.size(); }
    // value() gives a default point, (0, 0), for a step outside the list, where operator[] would
    // not allow it.
    QPointF positionAtStep(int step) const override { return steps.value(step); }
    QPainterPath stepPath(int width, int height) const override
    {
        QPainterPath path;
        for (int i = 0; i < steps.size(); ++i) {
            // Steps are fractions of the area with y pointing up, while painting has y pointing
            // down, hence the subtraction. In an area of 200 by 100, (0.25, 0.75) becomes (50,
            // 25).
            const QPointF p(steps[i].x() * width, height - steps[i].y() * height);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        return path;
    }

    QList<QPointF> steps;
};
