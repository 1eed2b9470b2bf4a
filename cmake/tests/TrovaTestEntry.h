#pragma once

// Calls a test file's main() whichever of the two standard forms it has.
namespace TrovaTestEntry {
inline int call(int (*entry)(int, char **), int argc, char **argv)
{
    return entry(argc, argv);
}
inline int call(int (*entry)(), int, char **)
{
    return entry();
}
} // namespace TrovaTestEntry
