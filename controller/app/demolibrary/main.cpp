// Writes the demo project's profiles into the profile library folder named
// by its argument; the build runs it so that the library ships them.
#include "TrovaPro2DemoProject.h"

#include <QCoreApplication>
#include <QtDebug>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        qWarning("usage: TrovaDemoLibrary <library folder>");
        return 2;
    }
    QString error;
    if (!TrovaPro2DemoProject::writeLibraryProfiles(arguments.at(1), &error)) {
        qWarning().noquote() << error;
        return 1;
    }
    return 0;
}
