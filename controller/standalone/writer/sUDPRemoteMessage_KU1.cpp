/*
 * Sets up a message of three fields and answers each field's index with its translated label;
 * other indices get a null string.
 */
#include "sUDPRemoteMessage_KU1.h"

#include "QtKvlWord.h"

sUDPRemoteMessage_KU1::sUDPRemoteMessage_KU1()
    : sUDPRemoteMessage(3, QStringLiteral("00 00"))
{
}

QString sUDPRemoteMessage_KU1::fieldName(int index) const
{
    switch (index) {
    case 0: return QtKvlWord::tr(QStringLiteral("Hardware UID"));
    case 1: return QtKvlWord::tr(QStringLiteral("OP Code"));
    case 2: return QtKvlWord::tr(QStringLiteral("Scene ID"));
    default: return QString();
    }
}
