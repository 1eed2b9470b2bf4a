#include "QKvlFileBuffer.h"

#include <QDebug>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// One chunk is one QByteArray, whose length is an int.
constexpr qint64 MaxChunkSize = qint64(1) << 30;

} // namespace

QKvlFileBuffer::QKvlFileBuffer(QObject *parent)
    : QBuffer(parent)
    , m_chunkSize(DefaultChunkSize)
    , m_pos(0)
    , m_usedSize(0)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

QKvlFileBuffer::~QKvlFileBuffer()
{
    setBufferSize(0);
}

bool QKvlFileBuffer::open(OpenMode mode)
{
    m_pos = 0;
    return QBuffer::open(mode);
}

void QKvlFileBuffer::close()
{
    m_pos = 0;
    QBuffer::close();
}

qint64 QKvlFileBuffer::pos() const
{
    return m_pos;
}

qint64 QKvlFileBuffer::size() const
{
    // Kept as a running total by setBufferSize, the only place that changes
    // it: summing the chunks here made every growing write cost as much as
    // the whole buffer.
    return m_usedSize;
}

bool QKvlFileBuffer::seek(qint64 p)
{
    const bool within = p >= 0 && p <= m_usedSize;
    setPosition(p);
    // Keep QIODevice's own position in step (not QBuffer::seek, which would
    // grow the unused QBuffer array).
    if (isOpen())
        QIODevice::seek(m_pos);
    return within;
}

void QKvlFileBuffer::setPosition(qint64 p)
{
    m_pos = p > m_usedSize ? m_usedSize : (p < 1 ? 0 : p);
}

bool QKvlFileBuffer::atEnd() const
{
    return m_pos == m_usedSize;
}

bool QKvlFileBuffer::reset()
{
    if (!isOpen())
        return false;
    return seek(0);
}

bool QKvlFileBuffer::canReadLine() const
{
    if (!isOpen() || !isReadable())
        return false;
    qint64 p = m_pos;
    while (p < m_usedSize) {
        const int c = int(p / m_chunkSize);
        if (c >= m_chunks.size())
            break;
        const QByteArray &chunk = m_chunks.at(c);
        const int o = int(p % m_chunkSize);
        if (o >= chunk.size())
            break;
        const int len = int(std::min<qint64>(chunk.size() - o, m_usedSize - p));
        if (std::memchr(chunk.constData() + o, '\n', size_t(len)))
            return true;
        p += len;
    }
    return false;
}

qint64 QKvlFileBuffer::chunkLength(int index) const
{
    if (index < 0 || index >= m_chunks.size())
        return -1;
    return m_chunks.at(index).size();
}

bool QKvlFileBuffer::setBufferSize(qint64 n)
{
    const qint64 wanted = n < 0 ? -1 : n / m_chunkSize + (n % m_chunkSize ? 1 : 0);
    if (wanted < 0 || wanted > std::numeric_limits<int>::max() / 2) {
        qDebug().noquote() << QStringLiteral("ERROR in QKvlFileBuffer: calling setBufferSize(%1)").arg(n);
        return false;
    }
    try {
        if (n == 0) {
            m_chunks.clear();
        } else if (n > size()) {
            // A short last chunk is completed first, so that every byte keeps
            // its place (chunk p / chunk size, offset p % chunk size).
            if (!m_chunks.isEmpty() && m_chunks.size() < wanted && m_chunks.last().size() < m_chunkSize)
                m_chunks.last().append(QByteArray(int(m_chunkSize - m_chunks.last().size()), '\0'));
            if (m_chunks.size() < wanted)
                m_chunks.reserve(int(wanted));
            while (m_chunks.size() < wanted)
                m_chunks.append(QByteArray(int(m_chunkSize), '\0'));
            const qint64 rest = n % m_chunkSize;
            QByteArray &last = m_chunks.last();
            if (rest != 0 && last.size() > rest)
                last.truncate(int(rest));
            else if (last.size() < (rest ? rest : m_chunkSize))
                last.append(QByteArray(int((rest ? rest : m_chunkSize) - last.size()), '\0'));
        } else if (n < size()) {
            // Shrinking: drop what lies beyond n.
            while (m_chunks.size() > wanted)
                m_chunks.removeLast();
            const qint64 rest = n % m_chunkSize;
            if (rest != 0)
                m_chunks.last().truncate(int(rest));
        }
    } catch (const std::bad_alloc &) {
        qDebug().noquote() << QStringLiteral("ERROR in QKvlFileBuffer: calling setBufferSize(%1)").arg(n);
        return false;
    }
    m_usedSize = n;
    if (m_pos > m_usedSize)
        m_pos = m_usedSize;
    return true;
}

void QKvlFileBuffer::setChunkSize(qint64 n)
{
    if (n < 1)
        m_chunkSize = DefaultChunkSize;
    else
        m_chunkSize = std::min(n, MaxChunkSize);
}

qint64 QKvlFileBuffer::collect(char *data, qint64 count) const
{
    qint64 collected = 0;
    qint64 p = m_pos;
    int c = int(p / m_chunkSize);
    int o = int(p % m_chunkSize);
    while (collected < count && c < m_chunks.size()) {
        const QByteArray &chunk = m_chunks.at(c);
        if (o < chunk.size()) {
            const qint64 len = std::min<qint64>(chunk.size() - o, count - collected);
            std::memcpy(data + collected, chunk.constData() + o, size_t(len));
            collected += len;
        }
        ++c;
        o = 0;
    }
    return collected;
}

qint64 QKvlFileBuffer::readData(char *data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    const qint64 k = std::max<qint64>(0, std::min(maxSize, m_usedSize - m_pos));
    qint64 collected = 0;
    try {
        collected = collect(data, k);
    } catch (const std::bad_alloc &) {
        qDebug().noquote()
            << QStringLiteral("ERROR in QKvlFileBuffer: calling readData(data, %1) at %2").arg(collected).arg(m_pos);
        return -1;
    }
    if (collected < maxSize)
        std::memset(data + collected, 0, size_t(maxSize - collected));
    if (collected > 0)
        setPosition(m_pos + collected);
    return collected;
}

qint64 QKvlFileBuffer::readLineData(char *data, qint64 maxSize)
{
    // Up to and including the next newline, at most maxSize bytes.
    qint64 read = 0;
    while (read < maxSize && m_pos < m_usedSize) {
        const int c = int(m_pos / m_chunkSize);
        if (c >= m_chunks.size())
            break;
        const QByteArray &chunk = m_chunks.at(c);
        const int o = int(m_pos % m_chunkSize);
        if (o >= chunk.size())
            break;
        const qint64 avail = std::min<qint64>({qint64(chunk.size() - o), m_usedSize - m_pos, maxSize - read});
        const char *start = chunk.constData() + o;
        const void *nl = std::memchr(start, '\n', size_t(avail));
        const qint64 len = nl ? (static_cast<const char *>(nl) - start) + 1 : avail;
        std::memcpy(data + read, start, size_t(len));
        read += len;
        setPosition(m_pos + len);
        if (nl)
            break;
    }
    return read;
}

qint64 QKvlFileBuffer::writeData(const char *data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    if (m_usedSize < m_pos + maxSize && !setBufferSize(m_pos + maxSize))
        return -1;
    qint64 written = 0;
    try {
        while (written < maxSize) {
            const int c = int(m_pos / m_chunkSize);
            const int o = int(m_pos % m_chunkSize);
            const int piece = int(std::min(maxSize - written, m_chunkSize - o));
            QByteArray &chunk = m_chunks[c];
            if (chunk.size() < o)
                chunk.append(QByteArray(o - chunk.size(), '\0'));
            if (o + piece <= chunk.size()) {
                chunk.replace(o, piece, data + written, piece);
            } else {
                chunk.truncate(o);
                chunk.append(data + written, piece);
            }
            written += piece;
            setPosition(m_pos + piece);
        }
    } catch (const std::bad_alloc &) {
        qDebug().noquote() << QStringLiteral("ERROR in QKvlFileBuffer: calling writeData(data, %1) at %2")
                                  .arg(maxSize - written)
                                  .arg(m_pos);
        return -1;
    }
    return maxSize;
}
