#include "QKvlWidgetHost.h"

#include "QGlobalIni.h"
#include "QKvlApplication.h"

#include <QMainWindow>
#include <QSettings>

namespace {
QKvlWidgetHost *g_kvlWidgetHost = nullptr;
} // namespace

QKvlWidgetHost::~QKvlWidgetHost() = default;

std::unique_ptr<QSettings> QKvlWidgetHost::settings() const
{
    // The program's global settings file in the user's configuration
    // folder, as the controller's own host gives: the program's folder may
    // not be writable, updates replace it, and every program there would
    // share one file.
    return std::make_unique<QGlobalIni>();
}

QWidget *QKvlWidgetHost::mainWindow() const
{
    return QKvlApplication::mainWindow();
}

QWidget *QKvlWidgetHost::mainView() const
{
    if (auto *window = qobject_cast<QMainWindow *>(mainWindow()))
        return window->centralWidget();
    return nullptr;
}

QDialogColorEditBase *QKvlWidgetHost::createColorDialog(QWidget *, QDialogButtonBox::StandardButtons, int, bool) const
{
    return nullptr;
}

QKvlWidgetHost *QKvlWidgetHost::instance()
{
    static QKvlWidgetHost defaultHost;
    return g_kvlWidgetHost ? g_kvlWidgetHost : &defaultHost;
}

void QKvlWidgetHost::setInstance(QKvlWidgetHost *host)
{
    g_kvlWidgetHost = host;
}
