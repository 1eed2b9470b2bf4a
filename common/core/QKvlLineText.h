#pragma once

#include <QString>

// A name read from outside (a file, a peer) as one line of a message: its
// marks of writing direction left out, since one left open would turn the
// rest of the message around, and its line breaks and runs of spaces made
// one space.
class QKvlLineText
{
public:
    static QString fromName(const QString &name);

private:
    QKvlLineText() = delete;
};
