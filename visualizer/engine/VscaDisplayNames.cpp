/*
 * Each function hands its own static table and entry count to one shared range check, so callers
 * get constant text that they must not free.
 */
#include "VscaDisplayNames.h"

namespace {
const char *displayNamePick(int value, const char *const *names, int count)
{
    return value >= 0 && value < count ? names[value] : "???";
}
} // namespace

const char *logLevelName(int level)
{
    static const char *const names[] = {"Debug", "Information", "Warning", "Error", "Fatal error"};
    // The count must match the table: a larger one would let the check pass an index beyond the
    // last name.
    return displayNamePick(level, names, 5);
}

const char *messageSourceName(int source)
{
    static const char *const names[] = {"Viscora 2", "Qt"};
    return displayNamePick(source, names, 2);
}

const char *fileKindName(int kind)
{
    static const char *const names[] = {"Image", "Fixture library", "3D model", "Viscora 2 project file", "Unknown"};
    return displayNamePick(kind, names, 5);
}

const char *viewDirectionName(int direction)
{
    static const char *const names[] = {"Back", "Bottom", "Front", "Left", "Right", "Top"};
    return displayNamePick(direction, names, 6);
}
