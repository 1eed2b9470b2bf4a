/*
 * Hands the widget kit a new settings object per call, owned by the caller, and finds the main
 * window and its central widget, or null without them.
 */
#include "QTrovaPro2WidgetHost.h"

#include "QGlobalIni.h"
#include "QKvlApplication.h"
#include "QTrovaPro2MainWindow.h"

std::unique_ptr<QSettings> QTrovaPro2WidgetHost::settings() const
{
    return std::make_unique<QGlobalIni>();
}

QWidget *QTrovaPro2WidgetHost::mainWindow() const
{
    if (!QKvlApplication::instance())
        return nullptr;
    return qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
}

QWidget *QTrovaPro2WidgetHost::mainView() const
{
    if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(mainWindow()))
        return window->centralWidget();
    return nullptr;
}
