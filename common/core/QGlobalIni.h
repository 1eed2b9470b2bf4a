#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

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
        // The settings the damaged lines held, as the program names them
        // ("section/key"; a key of [General] alone), in the file's order;
        // at most MaxNamedSettings.
        QStringList droppedSettings;
        // The file ends inside its last line (no line end after it, as the
        // program always writes one): cut off there, the line is left out
        // (a value cut short reads as another value).
        bool cutOff = false;
        // The copy was made at an earlier start (the file has not changed
        // since, as when it cannot be rewritten): it is not made again.
        bool copyExisted = false;
        // The settings path was a link to a file that does not exist (the
        // program would have made that file wherever the link points): the
        // link is moved aside to linkAside ("<file>.link-<date>-<time>", empty
        // when it could not be moved) and the settings are kept in the folder.
        QString linkTarget;
        QString linkAside;
    };
    static constexpr int MaxNamedSettings = 20;
    // Reads the file before the program uses it, whatever its size, in
    // pieces (a line longer than a settings line can be is damage, looked at
    // only at its start and its end). A file that cannot be read whole
    // (bytes of something else in it, a quote or a backslash left open that
    // would swallow the lines after it, a section name without its end, its
    // last line cut off) is copied aside first (with the file's own
    // permissions, never wider; once: a copy of the same bytes made before
    // is kept), then rewritten with the lines that
    // read as settings and the sections with keys that damaged lines start
    // (one that ends a damaged line, or the one a damaged line begins as the
    // reader reads it), so that one damaged place costs no other setting
    // (the INI reader would otherwise lose what follows it, and the
    // program's next write would store the loss). A missing or whole file is
    // left as it is.
    static Repair repairFile();
};
