/*
 * Lays out a nine-field message with start values and names each field by its index, so the
 * constructor and fieldName must keep the same order.
 */
#include "sUDPRemoteMessage_CSA.h"

#include "QtKvlWord.h"

sUDPRemoteMessage_CSA::sUDPRemoteMessage_CSA(bool shortForm)
    : sUDPRemoteMessage(9, QStringLiteral("00 00"))
    , shortForm(shortForm)
{
    // The start values also set the widths: one byte here, four in field 8 and two in the others,
    // 19 bytes in all.
    fields[3] = QStringLiteral("00");
    fields[7] = QStringLiteral("FF FF");
    fields[8] = QStringLiteral("00 00 00 00");
}

QString sUDPRemoteMessage_CSA::fieldName(int index) const
{
    switch (index) {
    case 0: return QtKvlWord::tr(QStringLiteral("Hardware UID"));
    case 1: return QtKvlWord::tr(QStringLiteral("OP Code"));
    case 2: return QtKvlWord::tr(QStringLiteral("Scene ID"));
    case 3: return QtKvlWord::tr(QStringLiteral("Zone ID"));
    case 4: return QtKvlWord::tr(QStringLiteral("Command"));
    case 5: return QtKvlWord::tr(shortForm ? QStringLiteral("Value") : QStringLiteral("Modifier value"));
    // In the short form fields 6 to 8 still get start values but have no name.
    case 6: return shortForm ? QString() : QtKvlWord::tr(QStringLiteral("Speed value"));
    case 7:
        return shortForm ? QString()
                         : QtKvlWord::tr(QStringLiteral("Stamp")) + QStringLiteral(" (")
                               + QtKvlWord::tr(QStringLiteral("Reserved")) + QLatin1Char(')');
    case 8: return shortForm ? QString() : QtKvlWord::tr(QStringLiteral("Color Value"));
    default: return QString();
    }
}
