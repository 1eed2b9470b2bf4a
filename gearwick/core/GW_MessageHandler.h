#pragma once

#include <QString>
#include <QtGlobal>

class GW_ConsoleManager;

// Copies every info-level Qt message into the console (from any thread; the
// console carries it to its own thread) and passes every message on to the
// handler installed before.
class GW_MessageHandler
{
public:
    static void install(GW_ConsoleManager *console);
    static void uninstall();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
};
