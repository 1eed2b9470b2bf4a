#pragma once

#include <QString>

namespace testsupport {

// What OwnNetwork and OwnDisk share to enter namespaces of the process's
// own: called from main() before any thread starts.
namespace ownnamespace {

// "what: the system's reason" for the last failed call.
QString errnoText(const char *what);
// As a user without the right to make the namespaces of flags (CLONE_NEW...):
// a user namespace of its own as well, in which the process is root and may.
bool enterAsUser(int flags);

} // namespace ownnamespace

} // namespace testsupport
