// Helper program of the routing demo test: opens a saved project the way
// the controller does (its own model set-up, stand-alone manager, LED-pixel
// profile manager and loader) and prints what the routing views and the
// LED-pixel editors edit, so that what the file keeps is judged by another
// process.
//
// outputui_child <project> <LED-pixel bus count>; prints the description
// (OutputUiDescription) on standard output; exit code 0 when read.
#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

#include "CLedPixelProfileManager.h"
#include "CTrovaPro2Project.h"
#include "OutputUiDescription.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2StartUp.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 2) {
        std::fprintf(stderr, "usage: outputui_child <project>\n");
        return 2;
    }
    TrovaPro2StartUp::installModel();
    QtKvlStandAloneManager standAlone;
    CLedPixelProfileManager profiles;
    QString error;
    std::unique_ptr<CTrovaPro2Project> project(TrovaPro2::loadProject(QString::fromLocal8Bit(argv[1]), &error));
    if (!project) {
        std::fprintf(stderr, "outputui_child: %s\n", qPrintable(error));
        return 3;
    }
    std::fputs(qPrintable(outputtest::describe(project.get()).join(QLatin1Char('\n'))), stdout);
    project.reset();
    return 0;
}
