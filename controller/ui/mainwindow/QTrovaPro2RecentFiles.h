#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The list of recently opened and saved projects ("files/recentFileList" in
// the global settings): newest first, each path once, at most MaxFiles, and
// only files that still exist.
class QTrovaPro2RecentFiles
{
public:
    static constexpr int MaxFiles = 10;
    static constexpr const char *Key = "files/recentFileList";

    // The stored list without the files that no longer exist (the stored
    // list is left as it is).
    static QStringList read(const QSettings &settings);
    // Puts the path first, drops the missing files and what passes
    // MaxFiles, and writes the list back. Returns the new list.
    static QStringList add(QSettings &settings, const QString &path);
    // The list as add() makes it, without settings.
    static QStringList added(const QStringList &list, const QString &path);
};
