#include "QTrovaPro2WidgetHost.h"

#include "QKvlApplication.h"
#include "QTrovaPro2MainWindow.h"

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
