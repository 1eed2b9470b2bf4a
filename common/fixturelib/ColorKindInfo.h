#pragma once

#include <QString>

#include "QKvlColor.h"

// One of the extra colour-mixing channel kinds (white, amber, UV...): its
// id, translated name, short name and the colour it is shown in.
struct ColorKindInfo
{
    int id = 0;
    QString name;
    QString shortName;
    QKvlColor color;
};

// The record of a kind id (31, 43 to 46, 48 to 53); an id not in the table
// (0 included) gives a record with id 0, empty texts and a default colour.
// The names are translated when the table is first used (GUI thread).
ColorKindInfo colorKindInfo(int id);
