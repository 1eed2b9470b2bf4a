/*
 * Expands a zlib stream into a buffer that doubles until the stream ends, breaks off or reaches
 * the output limit, then trims it to the bytes produced.
 */
#include "DmxRecInflate.h"

#include <zlib.h>

#include <cstring>

QByteArray inflateDmxRec(const QByteArray &compressed, bool *ok, qint64 maximumOutput)
{
    if (ok)
        *ok = false;
    QByteArray out;
    if (compressed.isEmpty())
        return out;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK)
        return out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    // 300 compressed bytes start with 1024 bytes of output, 5000 with 10000, and neither goes
    // above maximumOutput.
    qint64 capacity = qMin<qint64>(qMax<qint64>(qint64(compressed.size()) * 2, 1024), maximumOutput);
    out.resize(int(capacity));
    int result = Z_OK;
    while (true) {
        if (qint64(stream.total_out) >= capacity) {
            if (capacity >= maximumOutput)
                break;
            capacity = qMin<qint64>(capacity * 2, maximumOutput);
            out.resize(int(capacity));
        }
        // Resizing can move the buffer, so the write pointer is worked out again from total_out on
        // each round.
        stream.next_out = reinterpret_cast<Bytef *>(out.data()) + stream.total_out;
        stream.avail_out = uInt(capacity - qint64(stream.total_out));
        result = inflate(&stream, Z_SYNC_FLUSH);
        if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR))
            break;
        // There is room for output here, so no progress with no input left means the stream is cut
        // short.
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    out.resize(int(stream.total_out));
    if (ok)
        *ok = result == Z_STREAM_END;
    inflateEnd(&stream);
    return out;
}
