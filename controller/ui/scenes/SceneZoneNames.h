#pragma once

#include <QString>

class CArea;

// Scene names are unique within a zone: a taken name gets the first free
// number in parentheses, "Name(2)", "Name(3)" and so on.
namespace SceneZoneNames {

// The base is the text without a trailing parenthesised part (a space
// before it stays). An empty text comes back unchanged; without a zone the
// text is free.
QString uniqueName(const QString &text, const CArea *zone);

} // namespace SceneZoneNames
