#pragma once

#include "QKvlColor.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QStringList>

// Every typed value of an effect parameter, whatever its type, in one flat
// record: the undo commands store and restore a parameter with one copy.
struct QEffectParameterValues
{
    qint32 intValue = 0;
    qint32 intDefault = 0;
    qint32 intMinimum = 0;
    qint32 intMaximum = 0;
    float floatValue = 0.0f;
    float floatDefault = 0.0f;
    float floatMinimum = 0.0f;
    float floatMaximum = 0.0f;
    QList<QKvlColor> colorList;
    qint32 colorMinCount = 0;
    qint32 colorMaxCount = 65535;
    qint32 colorIndex = 0;
    QList<QPointF> pointList;
    qint32 pointMinCount = 0;
    qint32 pointMaxCount = 65535;
    qint32 pointIndex = 0;
    QStringList textOptions;
    qint32 textOptionMinCount = 0;
    qint32 textOptionMaxCount = 65535;
    qint32 textIndex = 0;
    QList<QPixmap> pictureOptions;
    qint32 pictureMinCount = 0;
    qint32 pictureMaxCount = 65535;
    qint32 pictureIndex = 0;
    bool boolValue = false;
    QString textValue;
    qint32 directionValue = 0;
    QMap<QString, QString> fileFilters;
    QString fontValue;

    // Every field equal; pictures by identity (a copied list compares
    // equal, a picture drawn again does not).
    bool operator==(const QEffectParameterValues &other) const;
    bool operator!=(const QEffectParameterValues &other) const { return !(*this == other); }
};
