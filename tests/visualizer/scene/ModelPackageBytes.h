#pragma once

// A model package's bytes as a file from outside may hold them, whatever
// its entries' names (the package writer keeps only plain file names).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtEndian>

// The package's bytes: its content (magic, version, entry count, then each
// entry's name with its NUL and its data), compressed as a package is.
inline QByteArray modelPackageBytes(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QByteArray content = QByteArray::fromHex("D2030001");
    char word[4];
    qToLittleEndian<quint32>(quint32(entries.size()), word);
    content.append(word, 4);
    for (const QPair<QByteArray, QByteArray> &entry : entries) {
        qToLittleEndian<quint16>(quint16(entry.first.size() + 1), word);
        content.append(word, 2).append(entry.first).append('\0');
        qToLittleEndian<quint32>(quint32(entry.second.size()), word);
        content.append(word, 4).append(entry.second);
    }
    return qCompress(content, 9);
}
