/*
 * Registers the compiled-in files exactly once, even with several threads asking, before path()
 * builds a resource path to them.
 */
#include "BuiltInProfiles.h"

#include <mutex>

static void builtInProfilesInit()
{
    Q_INIT_RESOURCE(builtinprofiles);
}

void BuiltInProfiles::ensureRegistered()
{
    static std::once_flag once;
    std::call_once(once, &builtInProfilesInit);
}

QString BuiltInProfiles::path(const char *file)
{
    ensureRegistered();
    return QLatin1String(":/FXLFiles/") + QLatin1String(file);
}
