/*
 * Starts the desktop program, runs its event loop and takes it down in a fixed order. The version
 * check runs as a static initialiser, before main creates the application object, optional crash
 * reporting, the software profile, a simulated device and the manager that loads the QML window.
 * Teardown is written out step by step instead of being left to destructors, so that the manager
 * goes before the device list and the library, and the application object goes last.
 */
#include "FrlkSim.h"
#include "Frlk_Ferrolink.h"
#include "GW_ApplicationManager.h"
#include "GW_CrashReporting.h"
#include "GW_MessageHandler.h"
#include "GW_SimulatedInterface.h"
#include "GW_VersionCheck.h"
#include "GearwickSoftwareProfile.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QIcon>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(Gearwick_ModulePlugin)
Q_IMPORT_QML_PLUGIN(DaliColorComponentsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickThemePlugin)
Q_IMPORT_QML_PLUGIN(GearwickControlsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickComponentsPlugin)

namespace {
// The library's version is checked before anything else runs.
const int gwLibraryVersionCheck = [] {
    // A non-zero code ends the process here with that code as exit status, before main is entered.
    const int code = GW_VersionCheck::run();
    if (code != 0)
        std::exit(code);
    return 0;
}();

// Closes crash reporting exactly once, on every way out of main.
struct GwCrashReportingGuard
{
    // Stays false when no DSN is configured, and close() then does nothing.
    bool active = false;
    ~GwCrashReportingGuard() { close(); }
    void close()
    {
        if (!active)
            return;
        // Cleared first, so the destructor finds nothing left to do after the explicit close() in
        // main.
        active = false;
        qDebug() << "[Sentry] Flush Sentry cache";
        GW_CrashReporting::close();
    }
};
} // namespace

int main(int argc, char *argv[])
{
    Q_UNUSED(gwLibraryVersionCheck)
    auto app = std::make_unique<QApplication>(argc, argv);
    // The icon path below is relative and is looked up from the program's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Qt builds AppDataLocation from the organization and application names, so they are set
    // before the crash database path is asked for.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvex AG"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quorvex.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Gearwick"));
    const QString icon = QStringLiteral("Gearwick_Module/images/GW-icon/GW-icon.svg");
    if (QFile::exists(icon))
        QApplication::setWindowIcon(QIcon(icon));

    GwCrashReportingGuard crashReporting;
    const std::string dsn = GW_CrashReporting::configuredDsn();
    if (!dsn.empty()) {
        GW_CrashReporting::Options *options = GW_CrashReporting::optionsNew();
        GW_CrashReporting::optionsSetDsn(options, dsn.c_str());
        GW_CrashReporting::optionsSetDatabasePath(
            options, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8().constData());
        const std::string release = GW_CrashReporting::releaseText();
        qDebug() << "[Sentry] Sentry version name :" << QString::fromStdString(release);
        GW_CrashReporting::optionsSetRelease(options, release.c_str());
        GW_CrashReporting::init(options);
        crashReporting.active = true;
    }

    auto profile = std::make_unique<GearwickSoftwareProfile>();
    // The library gets a raw pointer while main keeps ownership, so the profile is released only
    // after destroyInstance().
    libFrw().setSoftware(30, "Gearwick", profile.get());

    const QStringList arguments = QCoreApplication::arguments();
    qDebug() << arguments;
    // Entry 0 is the program itself. Unknown arguments are reported and do not stop the start.
    for (int i = 1; i < arguments.size(); ++i)
        qWarning() << "Unknown argument:" << arguments.at(i);

    // Without hardware the tool still has something to show: a simulated
    // DALI interface, listed by the first enumeration.
    const std::shared_ptr<ferrolink::sim::SimDevice> demo = GW_SimulatedInterface::plugDemo();

    auto manager = std::make_unique<GW_ApplicationManager>(app.get());
    manager->setupQmlContext();
    manager->loadMainWindow();
    // The handler is given the manager's console manager, so it is uninstalled before the manager
    // is destroyed.
    GW_MessageHandler::install(manager->consoleManager());

    const int exitCode = QApplication::exec();

    Frlk_Ferrolink::resetStreamsToDefault();
    GW_MessageHandler::uninstall();
    manager.reset();
    // What the models let go later goes now, before the library.
    QCoreApplication::sendPostedEvents();
    // Objects released with deleteLater() need this explicit call, because the event loop that
    // would delete them has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    libFrw().closeAndCleanDeviceList();
    ferrolink::sim::unplugAll();
    Frlk_Ferrolink::destroyInstance();
    profile.reset();
    crashReporting.close();
    app.reset();
    return exitCode;
}
