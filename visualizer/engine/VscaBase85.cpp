/*
 * Turns bytes into groups of five base-85 digits and back, and builds the geometry conversions on
 * top. Integers and floats are first laid out as little-endian 32-bit words, while the block coder
 * reads each four bytes as one big-endian number; both orders are part of the text format. So an
 * int of 1 becomes the bytes 01 00 00 00 and the text "0rr91", whereas a length group of 1,
 * written directly, is "00001". The fromBase85 functions go the opposite way through base85Words,
 * which insists on the exact number of words.
 */
#include "VscaBase85.h"

#include <QtEndian>

#include <cstring>

namespace {
const char BASE85_ALPHABET[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?_,;()[]{}@%$#";

// Digit of a character, -1 outside the alphabet ("&", "<", ">" are Z85's).
int base85Digit(char c)
{
    static int table[256];
    static bool ready = false;
    if (!ready) {
        for (int &v : table)
            v = -1;
        // Stops at 85 so that the string's terminating zero stays outside the alphabet. The
        // unsigned cast keeps characters above 127 from becoming negative indexes.
        for (int i = 0; i < 85; ++i)
            table[static_cast<unsigned char>(BASE85_ALPHABET[i])] = i;
        // Z85's own three characters share the digits of "_", "," and ";", so both spellings
        // decode alike.
        table[static_cast<unsigned char>('&')] = 72;
        table[static_cast<unsigned char>('<')] = 73;
        table[static_cast<unsigned char>('>')] = 74;
        ready = true;
    }
    return table[static_cast<unsigned char>(c)];
}

QByteArray base85Floats(std::initializer_list<double> values)
{
    QByteArray bytes;
    for (double v : values) {
        // Coordinates shrink from double to float, so a value such as 0.1 comes back only to float
        // precision.
        const float f = float(v);
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        char le[4];
        qToLittleEndian(bits, le);
        bytes.append(le, 4);
    }
    return encodeBase85(bytes, false);
}

QByteArray base85Ints(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values) {
        char le[4];
        qToLittleEndian(v, le);
        bytes.append(le, 4);
    }
    // No length group is needed, as the block is whole 4-byte words and gets no padding.
    return encodeBase85(bytes, false);
}

// The 32-bit little-endian words of a text that holds exactly count of them.
bool base85Words(const QByteArray &text, int count, quint32 *words)
{
    QByteArray bytes;
    if (!decodeBase85(text, false, &bytes) || bytes.size() != count * 4)
        return false;
    for (int i = 0; i < count; ++i)
        words[i] = qFromLittleEndian<quint32>(bytes.constData() + i * 4);
    return true;
}

float base85Float(quint32 bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
} // namespace

void encodeBase85Word(quint32 value, QByteArray &text)
{
    char digits[5];
    // Filled from the end, so the most significant digit comes first: 85 gives "00010". Five
    // digits are enough for any 32-bit value, since 85 to the fifth power is 4437053125.
    for (int i = 4; i >= 0; --i) {
        digits[i] = BASE85_ALPHABET[value % 85];
        value /= 85;
    }
    text.append(digits, 5);
}

// The value, cursor and remaining count change only when the whole group is valid, so a failed
// call leaves the caller's position where it was.
bool decodeBase85Word(quint32 *value, const char *&cursor, int &remaining)
{
    if (remaining < 5 || !value)
        return false;
    quint32 v = 0;
    for (int i = 0; i < 5; ++i) {
        const int d = base85Digit(cursor[i]);
        if (d < 0)
            return false;
        v = v * 85u + quint32(d);
    }
    *value = v;
    cursor += 5;
    remaining -= 5;
    return true;
}

QByteArray encodeBase85(const QByteArray &bytes, bool withLength)
{
    if (bytes.isEmpty() && !withLength)
        return QByteArray();
    QByteArray text;
    // Rounds up to whole groups: 5 bytes with a length need (5 + 4 + 3) / 4 = 3 groups, or 15
    // characters.
    text.reserve((bytes.size() + 4 * int(withLength) + 3) / 4 * 5);
    if (withLength)
        encodeBase85Word(quint32(bytes.size()), text);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    for (int i = 0; i < size; i += 4) {
        quint32 v = 0;
        // Missing bytes of the last group count as zero. Without a length group these zeros stay
        // in the decoded block, so 5 bytes come back as 8.
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | (i + k < size ? b[i + k] : 0u);
        encodeBase85Word(v, text);
    }
    return text;
}

bool decodeBase85(const QByteArray &text, bool withLength, QByteArray *out)
{
    if (out)
        out->clear();
    if (!out || text.isEmpty() || text.size() % 5 != 0)
        return false;
    const char *cursor = text.constData();
    int remaining = text.size();
    quint32 stored = 0;
    if (withLength && !decodeBase85Word(&stored, cursor, remaining))
        return false;
    QByteArray block;
    block.reserve(remaining / 5 * 4);
    while (remaining > 0) {
        quint32 v = 0;
        if (!decodeBase85Word(&v, cursor, remaining))
            return false;
        char be[4];
        qToBigEndian(v, be);
        block.append(be, 4);
    }
    if (withLength) {
        // The stored length, rounded up to a multiple of 4, must equal the decoded size: a length
        // of 5 needs 8 bytes, which are then cut to 5. Working in 64 bits keeps the + 3 from
        // wrapping for lengths near the 32-bit limit.
        if (quint64(block.size()) != (quint64(stored) + 3) / 4 * 4)
            return false;
        block.truncate(int(stored));
    }
    *out = block;
    return true;
}

QByteArray pointToBase85(const QPoint &v)
{
    return base85Ints({v.x(), v.y()});
}

QByteArray pointFToBase85(const QPointF &v)
{
    return base85Floats({v.x(), v.y()});
}

QByteArray sizeToBase85(const QSize &v)
{
    return base85Ints({v.width(), v.height()});
}

QByteArray sizeFToBase85(const QSizeF &v)
{
    return base85Floats({v.width(), v.height()});
}

QByteArray rectToBase85(const QRect &v)
{
    // Stores width and height, not the right and bottom edges; rectFromBase85 relies on this
    // order.
    return base85Ints({v.left(), v.top(), v.width(), v.height()});
}

QByteArray rectFToBase85(const QRectF &v)
{
    return base85Floats({v.left(), v.top(), v.width(), v.height()});
}

bool pointFromBase85(QPoint *value, const QByteArray &text, const QPoint &fallback)
{
    if (!value)
        return false;
    quint32 w[2];
    const bool ok = base85Words(text, 2, w);
    *value = ok ? QPoint(qint32(w[0]), qint32(w[1])) : fallback;
    return ok;
}

bool pointFFromBase85(QPointF *value, const QByteArray &text, const QPointF &fallback)
{
    if (!value)
        return false;
    quint32 w[2];
    const bool ok = base85Words(text, 2, w);
    *value = ok ? QPointF(double(base85Float(w[0])), double(base85Float(w[1]))) : fallback;
    return ok;
}

bool sizeFromBase85(QSize *value, const QByteArray &text, const QSize &fallback)
{
    if (!value)
        return false;
    quint32 w[2];
    const bool ok = base85Words(text, 2, w);
    *value = ok ? QSize(qint32(w[0]), qint32(w[1])) : fallback;
    return ok;
}

bool sizeFFromBase85(QSizeF *value, const QByteArray &text, const QSizeF &fallback)
{
    if (!value)
        return false;
    quint32 w[2];
    const bool ok = base85Words(text, 2, w);
    *value = ok ? QSizeF(double(base85Float(w[0])), double(base85Float(w[1]))) : fallback;
    return ok;
}

bool rectFromBase85(QRect *value, const QByteArray &text, const QRect &fallback)
{
    if (!value)
        return false;
    quint32 w[4];
    const bool ok = base85Words(text, 4, w);
    if (ok) {
        // Position before size: setLeft and setTop keep the opposite edge and so change the width
        // and height, which the later calls then set to the stored values.
        QRect r;
        r.setLeft(qint32(w[0]));
        r.setTop(qint32(w[1]));
        r.setWidth(qint32(w[2]));
        r.setHeight(qint32(w[3]));
        *value = r;
    } else {
        *value = fallback;
    }
    return ok;
}

bool rectFFromBase85(QRectF *value, const QByteArray &text, const QRectF &fallback)
{
    if (!value)
        return false;
    quint32 w[4];
    const bool ok = base85Words(text, 4, w);
    if (ok) {
        // QRectF also keeps its far edges when left and top move, so the size has to be set last
        // here too.
        QRectF r;
        r.setLeft(double(base85Float(w[0])));
        r.setTop(double(base85Float(w[1])));
        r.setWidth(double(base85Float(w[2])));
        r.setHeight(double(base85Float(w[3])));
        *value = r;
    } else {
        *value = fallback;
    }
    return ok;
}
