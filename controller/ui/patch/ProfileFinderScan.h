#pragma once

#include <QString>
#include <QVector>

// The profile library folder as the profile finder lists it, read into a
// plain tree away from the GUI thread: brands (top-level folders), nested
// folders and ".fxl2" profiles. The program's own folders ("_user",
// "_cloud", "_temp") are not brands, icon folders are skipped at any depth,
// symbolic links are not followed, and the depth and the number of entries
// are bounded so that a strange folder cannot hold the finder up.
class ProfileFinderScan
{
public:
    static constexpr int MaxDepth = 12;
    static constexpr int MaxEntries = 100000;

    struct Node
    {
        QString text;       // folder: base name in upper case; profile: file name, lower case, no ".fxl2"
        QString kind;       // "brand", "folder" or "fixture"
        QString searchText; // brands and profiles
        QString path;       // profiles: path relative to the library folder
        QVector<Node> children;
    };

    // The entries of the library folder (top level).
    static QVector<Node> scan(const QString &libraryFolder);
    // The search text of a name: its parts between blanks, commas, hyphens
    // and underscores, joined, in upper case.
    static QString searchText(const QString &name);
    // True when the scan met more than MaxEntries entries and stopped.
    bool truncated() const { return m_truncated; }

private:
    explicit ProfileFinderScan(const QString &libraryFolder);
    void scanFolder(const QString &folder, QVector<Node> &into, int depth);

    QString m_library;
    int m_entries = 0;
    bool m_truncated = false;
};
