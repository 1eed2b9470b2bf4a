#include "CAppSettings.h"
#include "CViscora2App.h"
#include "CVscaProject.h"
#include "ILogger.h"
#include "QKvlQuitSignals.h"
#include "QMainWindowBorderless.h"
#include "Vsca2_MainWindow.h"
#include "Vsca2_Style.h"
#include "VscaResources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication::addLibraryPath(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath()
                                     + QStringLiteral("/../common/Resourcesx64"));
    vscaInitResources();
    vscaInitAppResources();
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);

    CViscora2App app(argc, argv);
    // SIGTERM and SIGINT close the program as its window does, with code 0.
    QKvlQuitSignals::install(&app, [] { QCoreApplication::quit(); });
    QApplication::setApplicationDisplayName(QStringLiteral("VISCORA 2"));
    QApplication::setOrganizationName(QString());
    QApplication::setApplicationName(QStringLiteral("Viscora 2"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.3"));

    auto *style = new Vsca2_Style();
    Vsca2_Style::setInstance(style);
    QApplication::setStyle(style);

    if (!app.initialize())
        return -1;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/title")));

    app.installRenderer();
    auto *window = new Vsca2_MainWindow();
    QMainWindowBorderless frame(QApplication::applicationName(), 30);
    frame.setMainWidget(window);
    frame.setGeometry(100, 100, 1024, 768);
    frame.setMinimumSize(300, 200);
    CAppSettings *settings = CAppSettings::instance();
    if (!settings->windowGeometry().isEmpty())
        frame.restoreGeometry(settings->windowGeometry());

    const QStringList arguments = QCoreApplication::arguments();
    if (!(arguments.size() >= 2 && arguments.at(1) == QLatin1String("noSplash")))
        window->showSplash(false);
    window->setupUi();
    frame.show();
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/title")));
    window->applyAlwaysOnTop(settings->alwaysOnTop());
    app.startTickTimer();
    window->closeSplash();
    // Started once the window and its 3D views exist, so that the first
    // frames and the fixture list find the scene ready.
    app.startControllerLink();
    // Said once the window is up and the program runs: a home where the
    // settings cannot be kept starts the program all the same.
    const QString settingsProblem = CAppSettings::keepingProblem();
    if (!settingsProblem.isEmpty())
        QTimer::singleShot(0, &app, [settingsProblem] { logMessage(3, 0, "%s", qUtf8Printable(settingsProblem)); });
    if (settings->startWithLastShow())
        window->openLastProject();
    else
        CVscaProject::current()->createNew();

    // A termination signal, or a controller that closed during the start-up,
    // has ended the program already.
    const int result = (QKvlQuitSignals::received() || app.endedForController()) ? 0 : app.exec();
    CVscaProject::destroyCurrent();
    settings->storeWindowGeometry(&frame);
    return result;
}
