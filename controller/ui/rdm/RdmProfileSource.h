#pragma once

#include <QString>

// Where the profile of a responder comes from. Its key names an entry of
// the cloud profile library, or a profile file of the local library that
// the user chose in the profile finder (absolute, or relative to the
// library folder).
class RdmProfileSource
{
public:
    // The name to show for the key; empty when it names nothing known.
    static QString displayName(const QString &key);
    // The local file of the key's profile: the file itself, or the cloud
    // entry downloaded (the GUI keeps serving events meanwhile). Empty when
    // there is none.
    static QString fetchPath(const QString &key);
};
