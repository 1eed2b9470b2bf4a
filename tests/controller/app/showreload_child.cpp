// Helper program of the reload test: opens a saved project the way the
// controller does (its own model set-up, its own loader, nothing of the
// test's), starts every scene, and writes the bytes of a number of engine
// ticks to a file, so that a registration the program lacks cannot hide
// behind what the test process set up while building the show.
//
// showreload_child <project> <ticks> <output>; exit code 0 when written.
// showreload_child --save <project> <output>: opens the project and saves it
// again to the output, as File > Save As does; exit code 0 when saved.
// showreload_child --program-save <project> <output>: the same with the
// LED-pixel profiles the program's output start makes, as a project saved
// from the program's window is written.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

#include "CLedPixelProfileManager.h"
#include "ShowReloadTestSupport.h"
#include "TrovaPro2StartUp.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 4) {
        std::fprintf(stderr, "usage: showreload_child <project> <ticks> <output>\n"
                             "       showreload_child --save|--program-save <project> <output>\n");
        return 2;
    }
    TrovaPro2StartUp::installModel();
    const QByteArray mode(argv[1]);
    if (mode == "--save" || mode == "--program-save") {
        std::unique_ptr<CLedPixelProfileManager> profiles;
        if (mode == "--program-save" && !CLedPixelProfileManager::instance())
            profiles.reset(new CLedPixelProfileManager);
        QString error;
        CTrovaPro2Project *project = TrovaPro2::loadProject(QString::fromLocal8Bit(argv[2]), &error);
        if (!project) {
            std::fprintf(stderr, "showreload_child: %s\n", qPrintable(error));
            return 3;
        }
        showreloadtest::EngineRun run;
        run.attach(project);
        const bool saved = project->saveProjectFile(QString::fromLocal8Bit(argv[3]));
        run.close();
        return saved ? 0 : 5;
    }
    QString error;
    CTrovaPro2Project *project = TrovaPro2::loadProject(QString::fromLocal8Bit(argv[1]), &error);
    if (!project) {
        std::fprintf(stderr, "showreload_child: %s\n", qPrintable(error));
        return 3;
    }
    showreloadtest::EngineRun run;
    run.attach(project);
    if (!showreloadtest::waitForEffects(project)) {
        std::fprintf(stderr, "showreload_child: an effect was not computed\n");
        return 4;
    }
    run.startAll();
    const QByteArray bytes = showreloadtest::engineBytes(project, QByteArray(argv[2]).toInt());
    QFile out(QString::fromLocal8Bit(argv[3]));
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    run.close();
    return written ? 0 : 5;
}
