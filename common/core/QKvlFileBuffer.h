#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>

// In-memory device for whole project and show texts, written through an XML
// writer before they are saved or scrambled and read back through an XML
// reader. Behaves like a QBuffer but keeps the bytes in chunks of a fixed
// size, so that a large project never needs one huge block of memory and no
// operation moves the whole content. The QBuffer's own byte array is unused.
class QKvlFileBuffer : public QBuffer
{
public:
    static constexpr qint64 DefaultChunkSize = 100000;

    // Also makes UTF-8 the process-wide codec for the locale (the project
    // texts are UTF-8 whatever the system locale is).
    explicit QKvlFileBuffer(QObject *parent = nullptr);
    ~QKvlFileBuffer() override;

    // Opening and closing reset the position but keep the data (opening with
    // Truncate does not empty the buffer).
    bool open(OpenMode mode) override;
    void close() override;
    qint64 pos() const override;
    qint64 size() const override;
    // Lands on 0..used size; returns whether p lay within those limits.
    bool seek(qint64 p) override;
    bool atEnd() const override;
    bool reset() override;
    bool canReadLine() const override;

    // Sizes the buffer to hold n bytes (new bytes are zero); false on failure.
    bool setBufferSize(qint64 n);
    // Chunk size of an empty buffer; below 1 gives the default.
    void setChunkSize(qint64 n);
    qint64 chunkSize() const { return m_chunkSize; }
    int chunkCount() const { return m_chunks.size(); }
    qint64 chunkLength(int index) const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 readLineData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    // Moves the position without touching QIODevice's own bookkeeping, which
    // advances by itself after readData and writeData.
    void setPosition(qint64 p);
    qint64 collect(char *data, qint64 count) const;

    QList<QByteArray> m_chunks;
    qint64 m_chunkSize;
    qint64 m_pos;
    qint64 m_usedSize;
};
