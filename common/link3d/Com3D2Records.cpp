#include "Com3D2Records.h"

#include <QUuid>

#include <cstring>

namespace com3d2 {

void writeText(quint16 *field, int units, const QString &text)
{
    if (units <= 0)
        return;
    const int n = qMin(text.size(), units - 1);
    std::memcpy(field, text.utf16(), size_t(n) * sizeof(quint16));
    std::memset(field + n, 0, size_t(units - n) * sizeof(quint16));
}

QString readText(const quint16 *field, int units)
{
    int n = 0;
    while (n < units && field[n] != 0)
        ++n;
    return QString::fromUtf16(field, n);
}

void writeUuid(quint8 *field, const QString &uuid)
{
    const QByteArray bytes = QUuid(uuid).toRfc4122();
    std::memset(field, 0, 16);
    std::memcpy(field, bytes.constData(), size_t(qMin(16, bytes.size())));
}

} // namespace com3d2
