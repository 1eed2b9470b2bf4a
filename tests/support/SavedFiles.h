#pragma once

// A saved file compared with another as a test compares what the user's
// disk holds: its bytes, and the first line where two saves differ, for the
// failure message.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace testsupport {

// The file's bytes (empty when it cannot be read).
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "line N" and both texts of the first line that differs, or an empty
// string when the texts are the same.
inline QString firstDifferentLine(const QByteArray &before, const QByteArray &after)
{
    const QList<QByteArray> left = before.split('\n');
    const QList<QByteArray> right = after.split('\n');
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return QStringLiteral("line %1:\n before: %2\n after:  %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(left.value(i).trimmed().left(400)),
                     QString::fromUtf8(right.value(i).trimmed().left(400)));
    }
    return QString();
}

} // namespace testsupport
