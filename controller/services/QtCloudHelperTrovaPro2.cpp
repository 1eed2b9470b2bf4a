#include "QtCloudHelperTrovaPro2.h"

#include "QGlobalIni.h"
#include "QtFXL.h"
#include "QtKvlWord.h"

#include <QCoreApplication>

QtCloudHelperTrovaPro2::QtCloudHelperTrovaPro2(QObject *parent)
    : QtCloudHelper(false, parent)
{
    setLibraryFolder(QtFXL::getLibraryPath());
    // Endpoints and key may be overridden in the program's settings.
    QGlobalIni settings;
    setServiceSettings(QtCloudServiceSettings::fromSettings(settings));
}

QString QtCloudHelperTrovaPro2::translate(const QString &text) const
{
    return QtKvlWord::tr(text, 0, -1, false);
}

void QtCloudHelperTrovaPro2::processEvents()
{
    QCoreApplication::processEvents();
}
