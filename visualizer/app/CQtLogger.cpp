/*
 * Writes log lines to Qt's debug output with a level tag and, for errors, raises message boxes on
 * the GUI thread. Level 0 is debug, 2 warning, 3 error and 4 fatal; other levels count as info. A
 * fatal line on the GUI thread also quits the application.
 */
#include "CQtLogger.h"

#include "CViscora2App.h"
#include "Vsca2_MainWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QtDebug>

namespace {
bool qtLoggerBoxes = true;
} // namespace

void CQtLogger::setBoxesShown(bool shown)
{
    qtLoggerBoxes = shown;
}

void CQtLogger::log(const QString &text, int level, int category)
{
    // Qt's own messages stop here; writing them through qDebug() again could feed them back into
    // the logger.
    if (category == 1)
        return;
    const QString line = stripLogMarkup(text);
    const bool guiThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (level == 0) {
        qDebug().noquote() << QStringLiteral("[Debug] ") + line;
    } else if (level == 2 || ((level == 3 || level == 4) && (!guiThread || !qtLoggerBoxes))) {
        qDebug().noquote() << (level >= 3 ? QStringLiteral("[Error] ") : QStringLiteral("[Warning] ")) + line;
        // With boxes off a fatal line still quits, but one from another thread is only written.
        if (level == 4 && guiThread) {
            if (CViscora2App *app = CViscora2App::instance())
                app->quit(true, false);
        }
    } else if (level == 3) {
        // Kept in the log as well: the box is gone once answered.
        qDebug().noquote() << QStringLiteral("[Error] ") + line;
        QMessageBox::warning(CViscora2App::mainWindow(), QCoreApplication::applicationName(), line, QMessageBox::Ok);
    } else if (level == 4) {
        qDebug().noquote() << QStringLiteral("[Error] ") + line;
        QMessageBox::critical(CViscora2App::mainWindow(), QCoreApplication::applicationName(), line, QMessageBox::Ok);
        if (CViscora2App *app = CViscora2App::instance())
            app->quit(true, false);
    } else {
        qDebug().noquote() << QStringLiteral("[Info] ") + line;
    }
}
