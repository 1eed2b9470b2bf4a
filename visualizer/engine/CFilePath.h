#pragma once

#include "CDirectoryPath.h"

#include <QString>

// A file: empty, or an absolute path with "/" separators, with its folder,
// lower-case suffix and file name computed on request and cached. Compared
// without regard to letter case.
class CFilePath : public IComparable<CFilePath>
{
public:
    CFilePath() = default;
    // Resolved against the program folder.
    explicit CFilePath(const QString &text);
    ~CFilePath() override;

    int compare(const CFilePath &other) const override;
    bool operator==(const CFilePath &other) const { return compare(other) == 0; }

    // The text made absolute against the base (resolvePath, no trailing
    // "/"); clears the cached parts.
    void setPath(const QString &text, const CDirectoryPath &base);
    void setPath(const QString &text);
    const QString &path() const { return text; }
    bool isEmpty() const { return text.isEmpty(); }
    bool exists() const;

    // The folder part, resolved against the program folder; empty for a
    // path without "/".
    const CDirectoryPath &directory() const;
    // The part after the last "/", or the whole text.
    const QString &fileName() const;
    // The file name's part after its last ".", in lower case.
    const QString &suffix() const;
    bool suffixIsEmpty() const { return suffix().isEmpty(); }

private:
    QString text;
    mutable CDirectoryPath folder;
    mutable QString suffixText;
    mutable bool suffixDone = false;
    mutable QString name;
};

// Kinds of files whose last-used folder is remembered.
namespace FileKind {
enum Kind { Image = 0, FixtureProfile = 1, Model3D = 2, Project = 3, AnyFile = 4 };
}

// "_global.ini" in the program folder; empty without a program folder.
CFilePath globalIniPath();
// The profile file of a name from the controller's patch or a document:
// the name as an existing file, else below the profile library; ".fxl2" is
// added to a name without suffix. A name that resolves outside both the
// profile library and the program folder gives an empty path: it is treated
// as a missing profile, so that outside input cannot point the program at
// arbitrary files.
CFilePath libraryProfilePath(const QString &name);
// True when the path lies inside the folder (both absolute, "/" separators).
bool isPathInside(const QString &path, const QString &folder);
// The remembered folder of a kind of file; on first use the profile library
// for profiles and the user's home folder for the others.
CDirectoryPath &lastUsedFolder(int kind);
void setLastUsedFolder(int kind, const CDirectoryPath &folder);
// The existing file or folder at that path, found whatever the letter case
// of each of its parts (profiles name their model files in capitals), the
// built-in resources (":/...") included; empty when there is none.
QString findFileIgnoringCase(const QString &path);
