/*
 * Turns one line of text into a colour object and a rendered colour back into text, so that the
 * test tables can hold plain strings on both sides. The first word picks the class and the
 * following words go through that class's own setters, so a refused value leaves the default in
 * place. The shared pointer deletes the object when its last holder goes.
 */
#pragma once

// Colour objects of every kind, made from a short description, for the
// colour tests' tables.

#include <QColor>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "DaliColor.h"
#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"

using ColorTestPtr = QSharedPointer<DaliColor>;
Q_DECLARE_METATYPE(ColorTestPtr)

// "mask", "nocolor", "cct <kelvin>", "mirek <mirek>", "xy <x> <y>",
// "rgbwaf <six levels, - for ignored> [count]", "primary <six levels> [count]".
inline ColorTestPtr colorTestMake(const QString &description)
{
    // A missing word reads as an empty string and so as 0: "cct" alone writes 0 K.
    const QStringList words = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString kind = words.value(0);
    if (kind == QLatin1String("mask"))
        return ColorTestPtr(new DaliColorMask());
    if (kind == QLatin1String("nocolor"))
        return ColorTestPtr(new DaliColorNoColor());
    if (kind == QLatin1String("cct")) {
        auto *color = new DaliColorCct();
        color->setKelvinValue(words.value(1).toInt());
        return ColorTestPtr(color);
    }
    if (kind == QLatin1String("mirek")) {
        auto *color = new DaliColorCct();
        color->setMirekValue(words.value(1).toInt());
        return ColorTestPtr(color);
    }
    if (kind == QLatin1String("xy")) {
        auto *color = new DaliColorXy();
        color->setXDouble(words.value(1).toDouble());
        color->setYDouble(words.value(2).toDouble());
        return ColorTestPtr(color);
    }
    if (kind == QLatin1String("rgbwaf")) {
        auto *color = new DaliColorRgbwaf();
        // Kind, six levels and a count make eight words. The count goes in first, because a
        // primary channel beyond it takes no value.
        if (words.size() > 7)
            color->setChannelCount(words.value(7).toInt());
        for (int i = 0; i < 6; ++i) {
            const QString level = words.value(i + 1);
            if (level == QLatin1String("-"))
                color->setIgnored(i, true);
            else
                color->setLevel(i, level.toInt());
        }
        return ColorTestPtr(color);
    }
    if (kind == QLatin1String("primary")) {
        auto *color = new DaliColorPrimaryN();
        if (words.size() > 7)
            color->setChannelCount(words.value(7).toInt());
        for (int i = 0; i < 6; ++i)
            color->setChannel(i, words.value(i + 1).toInt());
        return ColorTestPtr(color);
    }
    // qFatal() ends the program, so a misspelt table row cannot pass as a null colour.
    qFatal("colorTestMake: unknown description %s", qPrintable(description));
    return ColorTestPtr();
}

inline QString colorTestRgb(const QColor &color)
{
    // Without this an invalid colour would read "0,0,0", the same as black.
    if (!color.isValid())
        return QStringLiteral("invalid");
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}
