/*
 * Keeps the list of live loggers and hands each line to them, and holds the helpers that format a
 * line and strip its tags.
 */
#include "ILogger.h"

#include "IVscaHost.h"

#include <QList>

#include <cstdarg>

namespace {
QList<ILogger *> &loggerRegistry()
{
    // Created on first use, so a logger that is itself a static object can register whatever the
    // initialization order.
    static QList<ILogger *> loggers;
    return loggers;
}
} // namespace

ILogger::ILogger()
{
    loggerRegistry().append(this);
}

ILogger::~ILogger()
{
    loggerRegistry().removeAll(this);
}

void ILogger::logToAll(int level, int category, const QString &text)
{
    if (text.isEmpty())
        return;
    // A logger may show a box whose event loop logs again: walk a copy.
    const QList<ILogger *> loggers = loggerRegistry();
    for (ILogger *logger : loggers) {
        // A logger destroyed by an earlier one's log() is still in the copy, and calling it would
        // use a dangling pointer. One added meanwhile misses this line.
        if (loggerRegistry().contains(logger))
            logger->log(text, level, category);
    }
}

int ILogger::registeredCount()
{
    return loggerRegistry().size();
}

void logMessage(int level, int category, const char *format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const QString text = QString::vasprintf(format, args);
    va_end(args);
    dispatchLog(level, category, text);
}

QString stripLogMarkup(const QString &text)
{
    // Tag names are collected in lower case: "a{Tab}b{white}c" gives a, a tab, then "bc". An
    // unclosed "{" drops the rest of the text.
    QString out;
    out.reserve(text.size());
    bool inTag = false;
    QString tag;
    for (const QChar c : text) {
        if (inTag) {
            if (c == QLatin1Char('}')) {
                inTag = false;
                if (tag == QLatin1String("spc") || tag == QLatin1String("spacer") || tag == QLatin1String("tab")
                    || tag.startsWith(QLatin1String("pad")))
                    out += QLatin1Char('\t');
            } else {
                tag += c.toLower();
            }
        } else if (c == QLatin1Char('{')) {
            inTag = true;
            tag.clear();
        } else {
            out += c;
        }
    }
    return out;
}
