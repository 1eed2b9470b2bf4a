#pragma once

#include "QKvlColor.h"

#include <QList>
#include <QString>

// A colour kind the quick profile builder offers for a channel: the profile
// channel type it stands for, its name, a short name (which makes up the
// built profile's name) and the colour it is shown and mixed in.
struct ProfileBuilderChannelKind
{
    QString name;
    QString shortName;
    QKvlColor color;
    int id = 0;

    // The offered kinds in the order of the builder's list: red, green and
    // blue, then the extra colour kinds. Built on first use (GUI thread).
    static const QList<ProfileBuilderChannelKind> &kinds();
    // The kind of a channel type; red for a type that is not offered.
    static ProfileBuilderChannelKind find(int id);
    // The colour preset type (a character code, 'A' for red) of a channel
    // type, 0 for a type without colour preset.
    static int presetType(int id);
    // The colour preset icon name of a channel type; empty when it has none.
    static QString presetIconName(int id);
};
