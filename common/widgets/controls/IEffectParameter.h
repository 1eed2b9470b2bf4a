#pragma once

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "QKvlColor.h"

// What the parameter controls of the kit need of one effect parameter. The
// effects engine lives above the kit, so the program hands the controls an
// object of this interface that forwards to its parameter.
//
// Notifying setters: with notify set on a parameter that belongs to an
// effect, the setter waits for the effect's running computation, assigns
// under the effect's lock and tells the effect (which recomputes); otherwise
// it only assigns.
class IEffectParameter
{
public:
    enum Kind {
        KindInteger = 0,
        KindReal = 1,
        KindBoolean = 2,
        KindText = 3,
        KindColors = 4,
        KindPoints = 5,
        KindTextChoice = 6,
        KindPictureChoice = 7,
        KindMedia = 8,
        KindDirection = 10
    };

    virtual ~IEffectParameter();

    virtual int type() const = 0;
    // Display name, untranslated.
    virtual QString name() const = 0;

    virtual int intValue() const = 0;
    virtual float floatValue() const = 0;
    virtual bool boolValue() const = 0;
    // Text value; the file path of a media parameter.
    virtual QString stringValue() const = 0;
    virtual QString fontFamily() const = 0;
    virtual QList<QKvlColor> colorsValue() const = 0;
    virtual QList<QPointF> pointsValue() const = 0;
    virtual int pointCount() const { return pointsValue().size(); }
    // Integer range; for a colour or point list the bounds of its length.
    virtual int minimum() const = 0;
    virtual int maximum() const = 0;
    virtual QStringList choiceTexts() const = 0;
    virtual QList<QPixmap> choicePictures() const = 0;
    // Chosen option of a choice, 0 for other kinds.
    virtual int choiceIndex() const = 0;
    // Direction id 0 to 8.
    virtual int directionValue() const = 0;
    // File dialog filter of a media parameter ("Name(*.a *.b);;Other(*.c)").
    virtual QString mediaFilter() const = 0;

    // Clamped to the integer range.
    virtual void setIntValue(int value, bool notify) = 0;
    // Clamped to the real range.
    virtual void setFloatValue(float value, bool notify) = 0;
    virtual void setBoolValue(int value, bool notify) = 0;
    virtual void setStringValue(const QString &text, bool notify) = 0;
    virtual void setFontValue(const QString &family, bool notify) = 0;
    virtual void setColorsValue(const QList<QKvlColor> &colors, bool notify) = 0;
    virtual void setPointsValue(const QList<QPointF> &points, bool notify) = 0;
    // Rebuilds the point list with n points along the effect's path; the
    // current list must not be empty.
    virtual void setPointCount(int n, bool notify) = 0;
    virtual void setChoiceIndex(int index, bool notify) = 0;
    virtual void setDirectionValue(int id, bool notify) = 0;
};
