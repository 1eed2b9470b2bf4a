#pragma once

#include <QString>

// The generic profiles compiled into the program (":/FXLFiles/...").
namespace BuiltInProfiles {
// Makes the compiled-in files reachable; cheap after the first call.
void ensureRegistered();
QString path(const char *file);
} // namespace BuiltInProfiles
