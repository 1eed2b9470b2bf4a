/*
 * Sets up a message of eight fields, gives three of them starting values of their own, and answers
 * each index with its translated label, or a null string outside 0 to 7.
 */
#include "sUDPRemoteMessage_TSA.h"

#include "QtKvlWord.h"

sUDPRemoteMessage_TSA::sUDPRemoteMessage_TSA()
    : sUDPRemoteMessage(8, QStringLiteral("00 00"))
{
    // The base constructor has to have made the entries by now, since these lines replace values
    // at fixed positions that must agree with the cases of fieldName.
    fields[2] = QStringLiteral("FF FF FF FF FF FF FF FF");
    fields[3] = QStringLiteral("01 00");
    fields[7] = QStringLiteral("00 00 00 00 00 00 00 00");
}

QString sUDPRemoteMessage_TSA::fieldName(int index) const
{
    switch (index) {
    case 0: return QtKvlWord::tr(QStringLiteral("Hardware UID"));
    case 1: return QtKvlWord::tr(QStringLiteral("OP Code"));
    case 2:
        return QtKvlWord::tr(QStringLiteral("Stamp")) + QStringLiteral(" (") + QtKvlWord::tr(QStringLiteral("Reserved"))
               + QLatin1Char(')');
    case 3: return QtKvlWord::tr(QStringLiteral("Version"));
    case 4: return QtKvlWord::tr(QStringLiteral("Packet size"));
    case 5: return QtKvlWord::tr(QStringLiteral("Command"));
    case 6: return QtKvlWord::tr(QStringLiteral("Param size"));
    case 7: return QtKvlWord::tr(QStringLiteral("Param"));
    default: return QString();
    }
}
