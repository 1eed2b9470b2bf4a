#pragma once

#include <iosfwd>
#include <string>

// The library's three log streams. All are silent until the application
// points them somewhere (the controller's console does so); writes from any
// thread are serialised so lines never interleave.
class Frlk_Log
{
public:
    enum Level { Error, Warning, Info };

    static void setStream(Level level, std::ostream *stream);
    static void resetToDefault();
    static void write(Level level, const std::string &line);
};
