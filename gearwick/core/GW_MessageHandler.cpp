/*
 * Copies Qt info messages to the console and passes messages of every type on to the previously
 * installed handler, if any.
 */
#include "GW_MessageHandler.h"

#include "GW_ConsoleManager.h"

#include <QPointer>

#include <atomic>

namespace {
std::atomic<GW_ConsoleManager *> gwMessageConsole{nullptr};
QtMessageHandler gwMessagePrevious = nullptr;
} // namespace

void GW_MessageHandler::install(GW_ConsoleManager *console)
{
    gwMessageConsole = console;
    gwMessagePrevious = qInstallMessageHandler(&GW_MessageHandler::handle);
}

void GW_MessageHandler::uninstall()
{
    // Cleared first, so messages arriving before the handler is swapped back skip the console.
    gwMessageConsole = nullptr;
    qInstallMessageHandler(gwMessagePrevious);
    gwMessagePrevious = nullptr;
}

void GW_MessageHandler::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Loaded once, so the test and the call use the same pointer.
    GW_ConsoleManager *console = gwMessageConsole.load();
    if (type == QtInfoMsg && console)
        console->log(qFormatLogMessage(type, context, message));
    if (gwMessagePrevious)
        gwMessagePrevious(type, context, message);
}
