#pragma once

#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QString>

// The translated text and the scaled size the RDM windows use.
inline QString rdmTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

inline int rdmScaled(int value)
{
    return int(QKvlStyle::scaledValue(value));
}
