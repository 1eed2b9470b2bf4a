/*
 * Shows a file whose two equally long blocks are exchanged as if each stood in its own place.
 * filePosition() maps a position and runLength() cuts a transfer at the block edges, so that each
 * piece is contiguous in the file. readData() copies from a window that fillWindow() loads, while
 * writeData() uses the same mapping directly. open() must come first, since it records the size
 * that bounds reads.
 */
#include "CScrambledArchiveDevice.h"

#include "CRessourceManager.h"

#include <QFileDevice>

#include <algorithm>

namespace {

constexpr qint64 ScrambledArchiveDeviceWindow = 256 * 1024;

} // namespace

CScrambledArchiveDevice::CScrambledArchiveDevice(QFileDevice *file, bool scrambled, QObject *parent)
    : QIODevice(parent)
    , m_file(file)
    , m_scrambled(scrambled)
{
}

CScrambledArchiveDevice::~CScrambledArchiveDevice() = default;

qint64 CScrambledArchiveDevice::filePosition(qint64 pos, bool scrambled)
{
    if (!scrambled)
        return pos;
    const qint64 a = CRessourceManager::ScrambleOffsetA;
    const qint64 b = CRessourceManager::ScrambleOffsetB;
    const qint64 len = CRessourceManager::ScrambleBlockLength;
    // The exchange is its own inverse, so one mapping serves reads and writes. With a = 100, b =
    // 500 and len = 50, position 120 maps to 520, 520 maps to 120, and 150 stays.
    if (pos >= a && pos < a + len)
        return b + (pos - a);
    if (pos >= b && pos < b + len)
        return a + (pos - b);
    return pos;
}

bool CScrambledArchiveDevice::open(OpenMode mode)
{
    if (!m_file || !m_file->isOpen())
        return false;
    // Only the read and write bits are kept, so flags such as Text are dropped; a mode with
    // neither bit fails the next test.
    const OpenMode access = mode & ReadWrite;
    if (access == ReadWrite || !(m_file->openMode() & access))
        return false;
    m_window.clear();
    m_windowStart = 0;
    m_size = m_file->size();
    // Unbuffered: the window below is the only buffer.
    return QIODevice::open(access | Unbuffered);
}

qint64 CScrambledArchiveDevice::size() const
{
    return m_size;
}

bool CScrambledArchiveDevice::seek(qint64 pos)
{
    if (pos < 0)
        return false;
    return QIODevice::seek(pos);
}

qint64 CScrambledArchiveDevice::runLength(qint64 pos, qint64 remaining) const
{
    // Pieces between the edges of the exchanged blocks map to one run of the
    // file each.
    if (!m_scrambled)
        return remaining;
    const qint64 a = CRessourceManager::ScrambleOffsetA;
    const qint64 b = CRessourceManager::ScrambleOffsetB;
    const qint64 len = CRessourceManager::ScrambleBlockLength;
    // An edge at pos itself is not counted, or the run would be zero and the callers' loops would
    // not advance. With edges 100, 150, 500 and 550, 100 bytes from 90 split into runs of 10, 50
    // and 40.
    for (qint64 edge : {a, a + len, b, b + len}) {
        if (edge > pos)
            remaining = std::min(remaining, edge - pos);
    }
    return remaining;
}

bool CScrambledArchiveDevice::fillWindow(qint64 pos)
{
    m_window.clear();
    m_windowStart = pos;
    const qint64 length = std::min(ScrambledArchiveDeviceWindow, m_size - pos);
    if (length <= 0)
        return true;
    m_window.resize(int(length));
    qint64 done = 0;
    while (done < length) {
        const qint64 at = pos + done;
        const qint64 run = runLength(at, length - done);
        const qint64 from = filePosition(at, m_scrambled);
        if (m_file->pos() != from && !m_file->seek(from))
            return false;
        const qint64 n = m_file->read(m_window.data() + done, run);
        if (n != run) {
            m_window.clear();
            return false;
        }
        done += run;
    }
    return true;
}

qint64 CScrambledArchiveDevice::readData(char *data, qint64 maxSize)
{
    // The zip reader takes a short read for the end of the file: a read
    // is served whole, across as many windows as it spans.
    const qint64 start = pos();
    if (start >= m_size || maxSize <= 0)
        return start >= m_size ? -1 : 0;
    qint64 done = 0;
    while (done < maxSize && start + done < m_size) {
        const qint64 at = start + done;
        // An empty window misses at every position. In a large enough file, 300000 bytes from 0
        // take 262144 from the first window, then 37856 from one that starts at 262144.
        if (at < m_windowStart || at >= m_windowStart + m_window.size()) {
            if (!fillWindow(at)) {
                setErrorString(m_file->errorString());
                return done > 0 ? done : -1;
            }
        }
        const qint64 offset = at - m_windowStart;
        const qint64 n = std::min(maxSize - done, qint64(m_window.size()) - offset);
        if (n <= 0)
            break;
        std::copy_n(m_window.constData() + offset, n, data + done);
        done += n;
    }
    return done > 0 ? done : -1;
}

qint64 CScrambledArchiveDevice::writeData(const char *data, qint64 maxSize)
{
    // Dropped before writing, so a later read cannot return bytes from before the change.
    m_window.clear();
    const qint64 start = pos();
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = start + done;
        const qint64 run = runLength(at, maxSize - done);
        const qint64 to = filePosition(at, m_scrambled);
        if (m_file->pos() != to && !m_file->seek(to)) {
            setErrorString(m_file->errorString());
            return done > 0 ? done : -1;
        }
        const qint64 n = m_file->write(data + done, run);
        if (n != run) {
            setErrorString(m_file->errorString());
            return done > 0 ? done : -1;
        }
        done += run;
    }
    // Overwriting must not shrink the size: at 1000 bytes, 20 written at 100 keep 1000, while 50
    // at 980 give 1030.
    m_size = std::max(m_size, start + done);
    return done;
}
