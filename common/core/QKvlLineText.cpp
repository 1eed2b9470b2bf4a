#include "QKvlLineText.h"

#include <QRegularExpression>

QString QKvlLineText::fromName(const QString &name)
{
    static const QRegularExpression directionMarks(
        QStringLiteral("[\\x{061C}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    QString text = name;
    text.remove(directionMarks);
    return text.simplified();
}
