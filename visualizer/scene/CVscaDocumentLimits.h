#pragma once

#include <QString>

// Bounds of a scene document being read, process-wide while one is read:
// how deep elements may nest and how many objects a document may create.
// Past a bound the reader is stopped with an error, so the document fails to
// load with a message instead of exhausting the stack or the memory. Every
// number a document gives passes number(): finite and within its range.
class CVscaDocumentLimits
{
public:
    static constexpr int maxDepth = 64;
    static constexpr int maxObjects = 100000;
    // Coordinates, sizes and angles of a document, in either direction.
    static constexpr double maxCoordinate = 1.0e6;

    // The number of the text within [minimum, maximum] (infinities and
    // overflows at the nearer end); the fallback when the text is empty, no
    // number or not a number (nan).
    static double number(const QString &text, double minimum, double maximum, double fallback);

    // Starts counting for a new document.
    static void reset();
    // Counts one more object; false past the bound.
    static bool countObject();
    // Enters one nesting level; false past the bound (leave() is still due).
    static bool enter();
    static void leave();
    static int depth();
};
