#pragma once

#include "CFilePath.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One named file of a model package.
struct SPackageEntry
{
    QByteArray name;
    QByteArray data;
};

// A model package (".3d2"): a compressed container of flat named files
// (magic 978, version up to 256, a non-zero entry count, then per entry a
// 16-bit name length with the NUL, the UTF-8 name and NUL, a 32-bit data
// length and the data, little-endian). Reading checks every length against
// what the content holds and refuses a package whose declared size is beyond
// bounds; names longer than 65534 bytes are refused when added.
class CModelPackage
{
public:
    static constexpr quint16 magic = 978;
    static constexpr quint16 version = 256;
    // The largest uncompressed content accepted (and written).
    static constexpr qint64 maxContentSize = 512 * 1024 * 1024;

    explicit CModelPackage(const QString &packagePath);

    // A new package, or null with a message.
    static CModelPackage *fromFile(const QString &packagePath);
    static CModelPackage *fromData(const QString &packagePath, const QByteArray &bytes);

    bool addFile(const QString &filePath);
    bool addEntry(const QString &filePath, const QByteArray &bytes);
    // Writes the package; an existing file is replaced only by a complete one.
    bool save();

    int count() const { return entries.size(); }
    QString entryName(int index) const;
    const QByteArray &entryData(int index) const { return entries.at(index).data; }
    const CFilePath &path() const { return packagePath; }
    // The uncompressed content as save() writes it.
    QByteArray content() const;
    const QString &lastError() const { return error; }

    // The index of the first entry that is a model file (Collada, X, 3DS,
    // OBJ, DXF), or -1.
    int modelEntry() const;
    // Writes every entry into the folder (made when missing) under its own
    // name; a name that is not a plain file name is refused, and nothing is
    // written over a file of another name. False with a message.
    bool extractTo(const QString &folder);

private:
    void fail(const QString &message) const;
    static QString shownEntryName(const QString &name);

    CFilePath packagePath;
    QVector<SPackageEntry> entries;
    mutable QString error;
};
