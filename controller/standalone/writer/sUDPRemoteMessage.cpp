/*
 * Renders the fields of a datagram as one line of text or as HTML rows, taking the row names from
 * the derived type's fieldName.
 */
#include "sUDPRemoteMessage.h"

sUDPRemoteMessage::sUDPRemoteMessage(int count, const QString &text)
{
    for (int i = 0; i < count; ++i)
        fields << text;
}

sUDPRemoteMessage::~sUDPRemoteMessage() = default;

QString sUDPRemoteMessage::toText() const
{
    return fields.join(QLatin1Char(' ')).toUpper();
}

QString sUDPRemoteMessage::toHtml() const
{
    QStringList rows;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).isEmpty())
            continue;
        QString row = QStringLiteral("<b>%1:</b> %2")
                          .arg(fieldName(i).toHtmlEscaped(), fields.at(i).toUpper().toHtmlEscaped());
        // Tied to index 0, so an empty first field drops the message name along with its row.
        if (i == 0 && !name.isEmpty())
            row += QStringLiteral(" (%1)").arg(name.toHtmlEscaped());
        rows << row;
    }
    return rows.join(QStringLiteral("<br/>"));
}
