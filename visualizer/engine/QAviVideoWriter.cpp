/*
 * Writes a movie through the gwavi functions, with m_gwavi as the shared state: it is non-null
 * exactly while a movie is open. open() reads the header of an optional sound file and creates the
 * movie, the addFrame overloads all end in the one taking raw bytes, and close() appends the sound
 * before finishing the file. Failures store their reason in m_error, which a later success does
 * not clear. The sound file set by setAudioFile is read twice, for its format in open() and for
 * its samples in close(), so it must stay in place until then.
 */
#include "QAviVideoWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QtEndian>

namespace {
quint32 aviWriterU32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 aviWriterU16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
} // namespace

QAviVideoWriter::QAviVideoWriter(const QString &fileName, const QSize &size, int framesPerSecond, const QString &fourcc)
    : m_fileName(fileName)
    , m_size(size)
    , m_fps(framesPerSecond)
{
    // An unknown code leaves m_fourcc empty, and open() then uses MJPG.
    if (!fourcc.isEmpty() && isKnownFourcc(fourcc))
        m_fourcc = fourcc;
}

QAviVideoWriter::~QAviVideoWriter()
{
    if (m_gwavi)
        close();
    // A close that failed drops the movie.
    cancel();
}

bool QAviVideoWriter::isKnownFourcc(const QString &fourcc)
{
    const QByteArray code = fourcc.toLatin1();
    return gwavi_check_fourcc(code.constData()) == 0;
}

void QAviVideoWriter::failed(const QString &why)
{
    m_error = why;
}

bool QAviVideoWriter::open()
{
    if (m_gwavi)
        return true;
    if (m_fps <= 0) {
        failed(tr("The frame rate must be above 0."));
        return false;
    }
    // A sound file with an unusable header does not stop the movie: it opens without a sound
    // track, and errorString() holds the reason.
    const bool withAudio = !m_audioFile.isEmpty() && readWavInfo();
    const QByteArray code = m_fourcc.toLatin1();
    QString why;
    // A default QSize is -1 by -1, which would become a huge number as unsigned; qMax turns it
    // into 0.
    m_gwavi = gwavi_open(m_fileName, unsigned(qMax(0, m_size.width())), unsigned(qMax(0, m_size.height())),
                         code.isEmpty() ? "MJPG" : code.constData(), unsigned(m_fps), withAudio ? &m_audio : nullptr,
                         &why);
    if (!m_gwavi) {
        failed(why);
        return false;
    }
    m_frames = 0;
    return true;
}

bool QAviVideoWriter::addFrame(const char *data, qint64 length)
{
    if (!m_gwavi)
        return false;
    const int result = gwavi_add_frame(m_gwavi, data, length);
    if (result != 0) {
        // The text has to be fetched before cancel(), which gives up m_gwavi.
        failed(gwavi_error(m_gwavi));
        // A frame past the size limit is refused; a failed write ends the
        // movie (nothing half-written is kept).
        if (result != GwaviRefused)
            cancel();
        return false;
    }
    ++m_frames;
    return true;
}

bool QAviVideoWriter::addFrame(const QImage &image, const char *format, int quality)
{
    if (!m_gwavi)
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // An encoding failure skips only this frame; the movie stays open for further ones.
    if (!writer.write(image)) {
        failed(tr("A frame could not be encoded: %1").arg(writer.errorString()));
        return false;
    }
    return addFrame(bytes.constData(), bytes.size());
}

bool QAviVideoWriter::addFrame(const QPixmap &pixmap, const char *format, int quality)
{
    return addFrame(pixmap.toImage(), format, quality);
}

bool QAviVideoWriter::readWavInfo()
{
    // Cleared first, so that a failed read does not leave the position of an earlier file's
    // samples.
    m_dataOffset = 0;
    m_dataSize = 0;
    QFile file(m_audioFile);
    if (!file.open(QIODevice::ReadOnly)) {
        failed(tr("Cannot open the sound file %1.").arg(m_audioFile));
        return false;
    }
    char riff[12];
    if (file.read(riff, 12) != 12 || qstrncmp(riff, "RIFF", 4) != 0 || qstrncmp(riff + 8, "WAVE", 4) != 0) {
        failed(tr("The sound file %1 is not a WAVE file.").arg(m_audioFile));
        return false;
    }
    bool haveFormat = false;
    const qint64 fileSize = file.size();
    // Chunks until "data"; every size is checked against the file.
    while (file.pos() + 8 <= fileSize) {
        char head[8];
        if (file.read(head, 8) != 8)
            break;
        const qint64 size = aviWriterU32(head + 4);
        const qint64 start = file.pos();
        // The size comes from the file and may claim up to 4 GB; held in 64 bits, it is compared
        // with the bytes really left.
        if (size > fileSize - start)
            break;
        if (qstrncmp(head, "fmt ", 4) == 0) {
            char format[16];
            if (size < 16 || file.read(format, 16) != 16)
                break;
            // Format tag 1 means PCM in a WAVE file.
            if (aviWriterU16(format) != 1) {
                failed(tr("The sound file %1 is not a PCM file.").arg(m_audioFile));
                return false;
            }
            m_audio.channels = aviWriterU16(format + 2);
            // Rates above 0x7fffffff would turn negative in an int, so they are capped.
            m_audio.samplesPerSecond = int(qMin<quint32>(aviWriterU32(format + 4), 0x7fffffff));
            m_audioByteRate = int(qMin<quint32>(aviWriterU32(format + 8), 0x7fffffff));
            m_audio.bits = aviWriterU16(format + 14);
            haveFormat = true;
        } else if (qstrncmp(head, "data", 4) == 0) {
            if (!haveFormat)
                break;
            m_dataOffset = start;
            m_dataSize = size;
            return true;
        }
        // Chunks are padded to even sizes.
        if (!file.seek(start + size + (size & 1)))
            break;
    }
    failed(tr("The sound file %1 has no PCM format and data.").arg(m_audioFile));
    return false;
}

bool QAviVideoWriter::addAudioSamples(const QString &path)
{
    // readWavInfo() works on m_audioFile, so the path is swapped in for the call and put back
    // before any return. The format and data position in the members now describe this file.
    const QString previous = m_audioFile;
    m_audioFile = path;
    const bool ok = readWavInfo();
    m_audioFile = previous;
    if (!ok)
        return false;
    // Checked before the samples are loaded, since they are read into memory as one block.
    if (m_dataSize > GwaviMaxFileBytes) {
        failed(tr("The sound file %1 is too large for a movie.").arg(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_dataOffset)) {
        failed(tr("Cannot read the sound file %1.").arg(path));
        return false;
    }
    const QByteArray samples = file.read(m_dataSize);
    if (samples.size() != m_dataSize) {
        failed(tr("Cannot read the sound file %1.").arg(path));
        return false;
    }
    if (gwavi_add_audio(m_gwavi, samples.constData(), samples.size()) != 0) {
        failed(gwavi_error(m_gwavi));
        return false;
    }
    return true;
}

bool QAviVideoWriter::addAudioFile(const QString &path)
{
    if (!m_gwavi || path.isEmpty())
        return false;
    return addAudioSamples(path);
}

bool QAviVideoWriter::close()
{
    if (!m_gwavi) {
        failed(QStringLiteral("gwavi argument cannot be NULL"));
        return false;
    }
    // The result is not used: a sound file that fails here still lets the movie be finished.
    if (!m_audioFile.isEmpty())
        addAudioSamples(m_audioFile);
    // On failure m_gwavi stays set, so isOpen() remains true until cancel() or the destructor
    // drops the movie.
    if (gwavi_close(m_gwavi) != 0) {
        failed(gwavi_error(m_gwavi));
        return false;
    }
    m_gwavi = nullptr;
    return true;
}

void QAviVideoWriter::cancel()
{
    gwavi_cancel(m_gwavi);
    m_gwavi = nullptr;
}

// Returns false for the code already in use as well as for an unknown one. Only open() reads
// m_fourcc, so a change does not affect a movie already open.
bool QAviVideoWriter::setFourcc(const QString &fourcc)
{
    if (fourcc == m_fourcc || !isKnownFourcc(fourcc))
        return false;
    m_fourcc = fourcc;
    return true;
}

bool QAviVideoWriter::setSize(const QSize &size)
{
    if (size == m_size || !m_gwavi)
        return false;
    if (gwavi_change_size(m_gwavi, unsigned(qMax(0, size.width())), unsigned(qMax(0, size.height()))) != 0)
        return false;
    m_size = size;
    return true;
}

// Comes from the last header read, so it is meaningful only after open() or readWavInfo() has read
// the file.
int QAviVideoWriter::audioChannels() const
{
    return m_audioFile.isEmpty() ? 0 : m_audio.channels;
}

int QAviVideoWriter::audioBitsPerSample() const
{
    return m_audioFile.isEmpty() ? 0 : m_audio.bits;
}

int QAviVideoWriter::audioSampleRate() const
{
    return m_audioFile.isEmpty() ? 0 : m_audio.samplesPerSecond;
}
