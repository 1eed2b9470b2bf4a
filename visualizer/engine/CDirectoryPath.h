#pragma once

#include "IComparable.h"

#include <QString>

// A folder: empty, or an absolute path with "/" separators ending in "/".
// Compared without regard to letter case.
class CDirectoryPath : public IComparable<CDirectoryPath>
{
public:
    CDirectoryPath() = default;
    // Resolved against the program folder.
    explicit CDirectoryPath(const QString &text);
    ~CDirectoryPath() override;

    int compare(const CDirectoryPath &other) const override;
    bool operator==(const CDirectoryPath &other) const { return compare(other) == 0; }

    // The text made absolute against the base (resolvePath with a trailing
    // "/"); an empty text empties the folder.
    void setPath(const QString &text, const CDirectoryPath &base);
    void setPath(const QString &text);
    const QString &path() const { return text; }
    bool isEmpty() const { return text.isEmpty(); }
    bool exists() const;
    // Creates the folder and its parents; false for an empty folder.
    bool mkpath() const;

    // The canonical program folder with a trailing "/", computed once.
    static const CDirectoryPath &applicationDirectory();

private:
    QString text;
};

// The absolute form of a path text: its canonical form when it exists, else
// the text joined to the base folder with "\" turned into "/"; with
// asFolder a "/" ends the result. An empty text gives an empty result.
QString resolvePath(const QString &text, const QString &base, bool asFolder);
