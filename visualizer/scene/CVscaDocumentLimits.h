#pragma once

// Bounds of a scene document being read, process-wide while one is read:
// how deep elements may nest and how many objects a document may create.
// Past a bound the reader is stopped with an error, so the document fails to
// load with a message instead of exhausting the stack or the memory.
class CVscaDocumentLimits
{
public:
    static constexpr int maxDepth = 64;
    static constexpr int maxObjects = 100000;

    // Starts counting for a new document.
    static void reset();
    // Counts one more object; false past the bound.
    static bool countObject();
    // Enters one nesting level; false past the bound (leave() is still due).
    static bool enter();
    static void leave();
    static int depth();
};
