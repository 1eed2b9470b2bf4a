#pragma once

#include "Frlk_Error.h"

#include <string>

// Base of the library's objects. Holds the process-wide last error: a call
// that fails on one thread (opening a device on a worker) can be explained on
// another (the dialog on the GUI thread). The error stays until the next
// failure replaces it.
class Frlk_Object
{
public:
    virtual ~Frlk_Object();

    // Records an error. When log is true the error is also written to the
    // library's error stream with the source position.
    static void setErrorD(Frlk_ErrorCode code, const std::string &message, bool log,
                          const char *file, int line);

    static Frlk_ErrorCode lastError();
    static std::string lastErrorDescription();
    static void resetLastError();
};

#define FRLK_SET_ERROR(code, message) \
    Frlk_Object::setErrorD((code), (message), true, __FILE__, __LINE__)
