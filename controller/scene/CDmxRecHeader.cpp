/*
 * Cuts the header into typed values by walking a table of field sizes, with a position that moves
 * past each field read.
 */
#include "CDmxRecHeader.h"

#include <QDateTime>
#include <QtEndian>

CDmxRecHeader::CDmxRecHeader()
{
    // The map iterates by ascending key, which is what makes the key order the order in the file;
    // the sizes add up to 306.
    sizes = {{0, 1}, {1, 1}, {2, 255}, {3, 4}, {4, 1}, {5, 8}, {6, 4}, {7, 32}};
}

int CDmxRecHeader::headerSize() const
{
    int total = 0;
    for (int size : sizes)
        total += size;
    return total;
}

void CDmxRecHeader::setData(const QByteArray &bytes)
{
    data = bytes;
    position = 0;
}

QMap<int, QVariant> CDmxRecHeader::read()
{
    QMap<int, QVariant> values;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        const int size = it.value();
        // Stops at the first field that does not fit, since the place of the later ones depends on
        // it.
        if (position < 0 || position + size > data.size())
            break;
        const auto *p = reinterpret_cast<const uchar *>(data.constData() + position);
        switch (it.key()) {
        case 0:
        case 1:
            values.insert(it.key(), int(p[0]));
            break;
        case 2: {
            QByteArray name(data.constData() + position, size);
            name.replace('\0', QByteArray());
            values.insert(2, QString::fromUtf8(name));
            break;
        }
        case 3:
        case 6:
            values.insert(it.key(), qFromLittleEndian<quint32>(p));
            break;
        case 4:
            // Sign-extended: 0xC8 arrives as -56, and CDmxRecFile::read masks it back to 200.
            values.insert(4, int(qint8(p[0])));
            break;
        case 5:
            values.insert(5, QDateTime::fromMSecsSinceEpoch(qFromLittleEndian<qint64>(p), Qt::UTC));
            break;
        default:
            values.insert(it.key(), QByteArray(data.constData() + position, size));
            break;
        }
        position += size;
    }
    return values;
}
