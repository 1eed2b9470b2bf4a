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

    // What repairFile() found and did.
    struct Repair
    {
        // Some of the file could not be read as settings.
        bool damaged = false;
        // The damaged lines (not a section, a comment or a key=value line
        // that reads back whole): left out, but for the start of a section
        // one holds, which is kept so that the keys after it stay in their
        // section.
        int droppedLines = 0;
        // Where the file as it was is kept ("<file>.damaged-<date>-<time>");
        // empty when it could not be copied (the file is then left as it
        // is).
        QString copyPath;
        // The file holds what could be read, and only that.
        bool rewritten = false;
    };
    // Reads the file before the program uses it. A file that cannot be read
    // whole (bytes of something else in it, a quote or a backslash left
    // open that would swallow the lines after it, a section name without
    // its end) is copied aside first, then rewritten with the lines that
    // read as settings and the sections with keys that damaged lines start
    // (one that ends a damaged line, or the one a damaged line begins as the
    // reader reads it), so that one damaged place costs no other setting
    // (the INI reader would otherwise lose what follows it, and the
    // program's next write would store the loss). A missing or whole file is
    // left as it is.
    static Repair repairFile();
};
