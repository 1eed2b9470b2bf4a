#pragma once

#include <QSettings>
#include <QString>

// The program's one global settings file, "_global.ini" in the user's
// configuration folder (the AppConfigLocation of the program's names), an
// INI file opened fresh wherever a value is read or written.
//
// Its place is fixed once, by setLocation() or, when the program never sets
// it, by the organisation and application names at the first use. It does not
// follow later changes of those names (the controller renames itself for its
// windows once it has started), so every part of the program reads and
// writes the same file for the whole run.
class QGlobalIni : public QSettings
{
public:
    QGlobalIni();

    // Fixes the file at "_global.ini" in the configuration folder of these
    // names (a file of the former place, "<application>.ini", is taken
    // over when the new one does not exist yet).
    static void setLocation(const QString &organization, const QString &application);
    // Fixes the file at this path (tests, portable set-ups).
    static void setFilePath(const QString &path);
    // The file every QGlobalIni opens.
    static QString filePath();
};
