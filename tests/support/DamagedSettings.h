#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace testsupport {

// What may come into a settings file from somewhere else.
enum class OtherBytes {
    // Control characters among text.
    Control,
    // NULs and bytes that are no UTF-8 (a lone continuation byte, a lead
    // byte without its continuation, bytes never in UTF-8) among text.
    NulsAndInvalidUtf8,
};

// count bytes of that kind (the same for a seed), all on one line: no line
// end among them, nor a bracket. Every third is one of the kind's own.
inline QByteArray otherBytes(int count, OtherBytes kind, quint32 seed = 133)
{
    QRandomGenerator random(seed);
    const QByteArray odd = kind == OtherBytes::Control ? QByteArray("\x01\x02\x07\x1b\x7f")
                                                       : QByteArray("\0\x80\xc3\xff\xfe\xe2\x82", 7);
    QByteArray bytes;
    while (bytes.size() < count) {
        if (bytes.size() % 3 == 0) {
            bytes += odd.at((bytes.size() / 3) % odd.size());
            continue;
        }
        const char c = char(0x20 + random.bounded(0x5F));
        bytes += (c == '[' || c == ']') ? '.' : c;
    }
    return bytes;
}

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
