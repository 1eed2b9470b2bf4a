// Helper program of the stand-alone project test: opens a saved project the
// way the controller does (its own model set-up, its own stand-alone
// manager, its own loader, nothing of the test's) and saves it again, so
// that what the stand-alone part keeps is judged by the bytes of another
// process.
//
// standaloneproject_child <project> <settings file> <output>; exit code 0
// when written.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include <cstdio>
#include <memory>

#include "CTrovaPro2Project.h"
#include "QGlobalIni.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2StartUp.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 4) {
        std::fprintf(stderr, "usage: standaloneproject_child <project> <settings file> <output>\n");
        return 2;
    }
    QGlobalIni::setFilePath(QString::fromLocal8Bit(argv[2]));
    TrovaPro2StartUp::installModel();
    QtKvlStandAloneManager standAlone;
    QString error;
    std::unique_ptr<CTrovaPro2Project> project(TrovaPro2::loadProject(QString::fromLocal8Bit(argv[1]), &error));
    if (!project) {
        std::fprintf(stderr, "standaloneproject_child: %s\n", qPrintable(error));
        return 3;
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly))
        return 4;
    QXmlStreamWriter writer(&out);
    const bool saved = project->saveProject(writer);
    out.close();
    project.reset();
    return saved ? 0 : 5;
}
