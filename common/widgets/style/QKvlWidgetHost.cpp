#include "QKvlWidgetHost.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QSettings>

#include "QKvlApplication.h"

namespace {
QKvlWidgetHost *g_kvlWidgetHost = nullptr;
} // namespace

QKvlWidgetHost::~QKvlWidgetHost() = default;

std::unique_ptr<QSettings> QKvlWidgetHost::settings() const
{
    return std::make_unique<QSettings>(QCoreApplication::applicationDirPath() + QStringLiteral("/_global.ini"),
                                       QSettings::IniFormat);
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
