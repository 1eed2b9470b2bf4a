/*
 * Keeps the two output flags of a patched channel and converts byte lists to and from compressed
 * hex text. getFlags and setFlags mirror each other over the same two bits, and unpackBytes undoes
 * packBytes as long as the data fit into maxBytes. The byte functions are static and share no
 * state with the channel.
 */
#include "CChannel.h"

#include "CFixture.h"

#include <zlib.h>

CChannel::CChannel()
    : value(0)
    , outMode(0)
    , fade(false)
    , dimmer(false)
    , fixture(nullptr)
{
}

CChannel::~CChannel() = default;

quint8 CChannel::getFlags() const
{
    return quint8((fade ? 0x80 : 0) | (dimmer ? 0x40 : 0));
}

void CChannel::setFlags(quint8 flags)
{
    fade = (flags & 0x80) != 0;
    dimmer = (flags & 0x40) != 0;
}

int CChannel::getIndex() const
{
    return fixture ? fixture->indexOfChannel(const_cast<CChannel *>(this)) : -1;
}

bool CChannel::read(QXmlStreamReader *)
{
    return true;
}

QString CChannel::packBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return QString();
    QByteArray out;
    unsigned char chunk[4096];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    // Sync flushes only: the stream stays open, as the readers of the
    // format expect (no final block, no checksum trailer).
    do {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        if (deflate(&stream, Z_SYNC_FLUSH) == Z_STREAM_ERROR)
            break;
        // A full chunk may leave output waiting inside zlib, so the loop runs again until a pass
        // leaves room; 5000 packed bytes take two passes, 4096 and then 904.
        out.append(reinterpret_cast<const char *>(chunk), int(sizeof(chunk) - stream.avail_out));
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return QString::fromLatin1(out.toHex());
}

QByteArray CChannel::unpackBytes(const QString &text, int maxBytes)
{
    QByteArray result;
    if (text.isEmpty() || maxBytes <= 0)
        return result;
    // Hex digits only, whole pairs only.
    const QByteArray latin = text.toLatin1();
    // fromHex skips characters that are not hex digits, which would shift the pairs after them, so
    // such text is refused up front.
    for (char c : latin) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return result;
    }
    if (latin.size() % 2 != 0)
        return result;
    QByteArray packed = QByteArray::fromHex(latin);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return result;
    result.resize(maxBytes);
    stream.next_in = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef *>(result.data());
    stream.avail_out = uInt(maxBytes);
    const int rc = inflate(&stream, Z_SYNC_FLUSH);
    const int produced = maxBytes - int(stream.avail_out);
    inflateEnd(&stream);
    // An unfinished stream, as packBytes writes it, ends with Z_OK instead of Z_STREAM_END, so
    // both count as success.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
        result.clear();
        return result;
    }
    result.resize(produced);
    return result;
}
