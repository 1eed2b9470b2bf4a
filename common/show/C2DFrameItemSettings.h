#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

// Settings of one drawn element of the 2D plan (rectangle, circle, custom
// polygon, label or picture). A plain copyable record: copying it copies
// every field and registers nothing with the resource manager; the frame
// item does that when it takes settings over.
class C2DFrameItemSettings
{
public:
    // Transform flags as the 2D plan uses them.
    enum TransformFlag : quint16 { Movable = 1, Rotatable = 2, Resizable = 4, MoveLocked = 8 };
    // Font flags.
    enum FontFlag : quint8 { VerticalText = 1, Underline = 4, StrikeOut = 8 };

    C2DFrameItemSettings();

    qint32 layer;
    qint32 kind;
    QString name;
    QString displayedName;
    QString mediaPath;
    QColor borderColor;
    QColor backColor;
    float cornerRoundness;
    float borderThickness;
    QString text;
    QString fontFamily;
    qint32 fontSize;
    QString fontStyle;
    quint8 fontFlags;
    QColor textColor;
    // Plan position; kept fractional so that moves by fractions of a unit
    // are not lost.
    QPointF position;
    QSize size;
    float angle;
    quint16 transformFlags;
};
