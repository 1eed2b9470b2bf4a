/*
 * Looks up colour kinds by channel type in two separate tables. The offered list is built once
 * from three fixed primaries and the entries colorKindInfo knows, and serves kinds() and find().
 * The preset functions use the wider row table instead, so a type can have a preset without being
 * offered.
 */
#include "ProfileBuilderChannelKind.h"

#include "ColorKindInfo.h"

#include <QColor>

namespace {

// The icon points to a string literal, so it stays valid for the whole run and is not to be freed.
struct ProfileBuilderPresetRow
{
    int id;
    char type;
    const char *icon;
};

// Every channel type that gets a colour preset when a profile is built; the
// cyan, magenta, yellow and extra-colour kinds are not offered but a
// template channel of theirs keeps its preset.
const ProfileBuilderPresetRow profileBuilderPresetRows[] = {
    {25, 'A', "Red"},        {26, 'B', "Green"},     {27, 'C', "Blue"},       {28, 'E', "Cyan"},
    {29, 'F', "Magenta"},    {30, 'G', "Yellow"},    {31, 'N', "White"},      {43, 'O', "warmwhite"},
    {44, 'P', "coldwhite"},  {45, 'Q', "amber"},     {46, 'R', "uv"},         {47, 'S', "extraClr"},
    {48, 'T', "lime"},       {49, 'U', "blueGreen"}, {50, 'V', "lightBlue"},  {51, 'W', "purple"},
    {52, 'X', "pink"},       {53, 'Y', "mint"},
};

// Returns null for a type without a row; both preset functions turn that into their empty answer.
const ProfileBuilderPresetRow *profileBuilderPresetRow(int id)
{
    for (const ProfileBuilderPresetRow &row : profileBuilderPresetRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

QList<ProfileBuilderChannelKind> profileBuilderKindList()
{
    QList<ProfileBuilderChannelKind> list;
    const struct
    {
        int id;
        const char *name;
        const char *shortName;
        QColor color;
    } primaries[] = {
        {25, "Red", "R", QColor(255, 0, 0)},
        {26, "Green", "G", QColor(0, 255, 0)},
        {27, "Blue", "B", QColor(0, 0, 255)},
    };
    for (const auto &primary : primaries) {
        ProfileBuilderChannelKind kind;
        kind.id = primary.id;
        kind.name = QString::fromLatin1(primary.name);
        kind.shortName = QString::fromLatin1(primary.shortName);
        kind.color = QKvlColor(primary.color);
        list.append(kind);
    }
    for (int id : {31, 43, 44, 45, 46, 48, 49, 50, 51, 52, 53}) {
        const ColorKindInfo info = colorKindInfo(id);
        // An answer with a different id means the type is not known there; it is left out instead
        // of being listed under wrong data.
        if (info.id != id)
            continue;
        ProfileBuilderChannelKind kind;
        kind.id = id;
        kind.name = info.name;
        kind.shortName = info.shortName;
        kind.color = info.color;
        list.append(kind);
    }
    return list;
}

} // namespace

const QList<ProfileBuilderChannelKind> &ProfileBuilderChannelKind::kinds()
{
    // Built by the first call and kept until the program ends, so callers may hold the reference.
    static const QList<ProfileBuilderChannelKind> list = profileBuilderKindList();
    return list;
}

ProfileBuilderChannelKind ProfileBuilderChannelKind::find(int id)
{
    const QList<ProfileBuilderChannelKind> &list = kinds();
    for (const ProfileBuilderChannelKind &kind : list) {
        if (kind.id == id)
            return kind;
    }
    // first() is valid because the three primaries are added without condition, red in front. So
    // find(28) gives red, although presetType(28) gives the code of 'E', 69.
    return list.first();
}

int ProfileBuilderChannelKind::presetType(int id)
{
    const ProfileBuilderPresetRow *row = profileBuilderPresetRow(id);
    // The character code is returned, so type 25 gives 65; 0 cannot clash with a row, as each has
    // a letter.
    return row ? int(row->type) : 0;
}

QString ProfileBuilderChannelKind::presetIconName(int id)
{
    const ProfileBuilderPresetRow *row = profileBuilderPresetRow(id);
    return row ? QString::fromLatin1(row->icon) : QString();
}
