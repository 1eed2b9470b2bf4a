#pragma once

#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QString>

// Small helpers shared by the rule editor's widgets.
namespace TriggerEditor {

// A length through the style's scale factor.
inline int scaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// A fixed text through the translation call.
inline QString word(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

} // namespace TriggerEditor
