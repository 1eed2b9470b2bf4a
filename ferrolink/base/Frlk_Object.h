#pragma once

#include "Frlk_Error.h"

#include <string>

// Base of the library's objects. Keeps the last error of each thread, so a
// failure on one bus's worker is explained with its own error even while
// another thread fails, and the most recent error of the whole process, so a
// call that failed on one thread (opening a device on a worker) can be
// explained on another (the dialog on the GUI thread). An error stays until
// the next failure replaces it.
class Frlk_Object
{
public:
    virtual ~Frlk_Object();

    // Records an error. When log is true the error is also written to the
    // library's error stream with the source position.
    static void setErrorD(Frlk_ErrorCode code, const std::string &message, bool log,
                          const char *file, int line);

    // The calling thread's last error; a thread that has recorded none sees
    // the most recent error of the process.
    static Frlk_ErrorCode lastError();
    static std::string lastErrorDescription();
    // The most recent error of any thread.
    static Frlk_ErrorCode mostRecentError();
    static std::string mostRecentErrorDescription();
    static void resetLastError();
};

#define FRLK_SET_ERROR(code, message) \
    Frlk_Object::setErrorD((code), (message), true, __FILE__, __LINE__)
