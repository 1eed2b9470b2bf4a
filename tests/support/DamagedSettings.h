#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace testsupport {

// A settings file as a fault may leave it: count bytes of something else
// (the same for a seed) put in before the line "[section]". They hold
// control characters and begin with a key whose quote is left open, and no
// line end or quote follows, so that the INI reader runs on from there to the
// end of the file and loses every setting after them. The file unchanged when
// it has no such section.
inline QByteArray damagedBeforeSection(const QByteArray &file, const QByteArray &section, int count,
                                       quint32 seed = 133)
{
    const int at = file.indexOf("[" + section + "]");
    if (at < 0)
        return file;
    QRandomGenerator random(seed);
    QByteArray damage = "k=\"";
    while (damage.size() < count) {
        const char c = char(random.bounded(256));
        damage += (c == '"' || c == '\n' || c == '\r') ? '\x01' : c;
    }
    return file.left(at) + damage + '\n' + file.mid(at);
}

} // namespace testsupport
