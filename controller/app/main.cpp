#include <QCommandLineParser>
#include <QDebug>
#include <QTimer>

#include "CBlockRackKinds.h"
#include "CRessourceManager.h"
#include "QCrashDumpHandler.h"
#include "QKvlTimer.h"
#include "QTrovaPro2MainWindow.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"
#include "TrovaPro2.h"
#include "TrovaPro2FXLBuilder.h"
#include "TrovaPro2KvlCoreBuilder.h"

int main(int argc, char *argv[])
{
    TrovaPro2::setCoreLimits();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    TrovaPro2 app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption quitOption(QStringLiteral("quit-after"),
                                  QStringLiteral("Close after <ms> milliseconds (start-up checks)."),
                                  QStringLiteral("ms"));
    parser.addOption(quitOption);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Project files to open."));
    parser.process(app);

    QCrashDumpHandler *crash = QCrashDumpHandler::instance();
    crash->setDumpPath(QStringLiteral("crashes"));
    crash->setSoftName(QStringLiteral("TrovaPro2"));
    crash->setProductName(QCoreApplication::applicationName());
    crash->setOem(QStringLiteral("BELMORA"));
    crash->setVersion(QCoreApplication::applicationVersion());
    crash->setBuildId(QString::fromLatin1(TrovaPro2::kBuildId));

    QTrovaPro2MainWindow *mainWindow = new QTrovaPro2MainWindow;
    app.setMainWindow(mainWindow);
    CRessourceManager::instance()->setTempFolderName(QStringLiteral("TrovaPro2/projects/"));

    qInfo("Initializing builders");
    QtFXL::instance()->setBuilder(new TrovaPro2FXLBuilder);
    QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    QtKvlCore::instance()->connectSignals();
    // Every block rack kind must be known before a project is read.
    CBlockRackKinds::registerAll();
    // The plain profile builder takes over; the first one stays alive, as the
    // library does not hand back a replaced builder.
    QtFXL::instance()->setBuilder(new QtFXLBuilder);

    mainWindow->setGeometry(100, 100, 1024, 768);
    mainWindow->setMinimumSize(900, 700);
    mainWindow->showMaximized();

    app.handleArguments(parser.positionalArguments());
    QKvlTimer timer(&TrovaPro2::processTask, 0);

    if (parser.isSet(quitOption)) {
        const int ms = parser.value(quitOption).toInt();
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    }

    const int result = app.exec();

    TrovaPro2::shutDown(timer, mainWindow);
    // Last line of a clean run (the start-up check looks for it).
    qInfo("TrovaPro2: %llu engine ticks", static_cast<unsigned long long>(TrovaPro2::tickCount()));
    return result;
}
