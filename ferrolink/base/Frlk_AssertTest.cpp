#include "Frlk_AssertTest.h"

#include "Frlk_Log.h"

#include <string>

bool Frlk_AssertTest(bool condition, const char *conditionText, const char *sourceName, int line)
{
    if (!condition) {
        Frlk_Log::write(Frlk_Log::Error, std::string("assertion failed: ") + (conditionText ? conditionText : "?")
                                             + " (" + (sourceName ? sourceName : "?") + ":" + std::to_string(line)
                                             + ")");
    }
    return condition;
}
