#pragma once

#include <QString>

// A receiver of the visualizer's log lines. Every logger is in one
// process-wide list from its construction to its destruction (changed on the
// GUI thread only); dispatchLog (IVscaHost.h) hands each non-empty line to
// every registered logger, in registration order, on the calling thread.
// Levels: 0 debug, 1 info, 2 warning, 3 error, 4 fatal. Category 0 is the
// program's own line, 1 a line that came from Qt's message output.
class ILogger
{
public:
    ILogger();
    virtual ~ILogger();
    ILogger(const ILogger &) = delete;
    ILogger &operator=(const ILogger &) = delete;

    virtual void log(const QString &text, int level, int category) = 0;

    // Calls log() of every registered logger; an empty text reaches none.
    static void logToAll(int level, int category, const QString &text);
    static int registeredCount();
};

// Formats a line printf-style and logs it. The format is always a literal of
// the program: text that comes from outside (file names, messages of the
// controller, file contents) is passed only as an argument ("%s" with
// qUtf8Printable), so it can never act as a format.
void logMessage(int level, int category, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);

// The text without its colour and spacing tags: "{spc}", "{spacer}", "{tab}"
// and "{pad...}" (any letter case) become one tab, any other tag ("{white}",
// "{}") vanishes.
QString stripLogMarkup(const QString &text);
