#pragma once

#include <QString>
#include <QStringList>

// A UDP datagram that drives a stand-alone controller, as a list of fields:
// each a group of two-digit hexadecimal bytes separated by single spaces, or
// a decimal number. The kinds per device family name their fields.
struct sUDPRemoteMessage
{
    sUDPRemoteMessage(int count, const QString &text);
    virtual ~sUDPRemoteMessage();

    // The translated name of a field; empty outside the list.
    virtual QString fieldName(int index) const = 0;
    // All fields joined with single spaces, in upper case.
    virtual QString toText() const;
    // One "<b>name:</b> bytes" row per non-empty field, joined with
    // "<br/>"; the message name follows the first field's row. Every text
    // is HTML-escaped.
    QString toHtml() const;

    QStringList fields;
    QString name;
};
