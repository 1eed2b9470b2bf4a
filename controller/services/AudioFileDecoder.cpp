/*
 * Hands all decoding to a backend that the decoder module creates on the first open() of an
 * existing file, and keeps that backend for the files opened later. Before that, the calls
 * forwarded here answer false.
 */
#include "AudioFileDecoder.h"

#include "AudioFileDecoderModule.h"

#include <QFile>

AudioFileDecoder::AudioFileDecoder() = default;

AudioFileDecoder::~AudioFileDecoder() = default;

void AudioFileDecoder::close()
{
    if (m_backend)
        m_backend->close();
}

QString AudioFileDecoder::errorString() const
{
    // open() clears m_error, so text in it means the latest open() failed before the backend was
    // asked; the backend's own message would then belong to an earlier file.
    if (!m_error.isEmpty() || !m_backend)
        return m_error;
    return m_backend->errorString();
}

bool AudioFileDecoder::open(const QString &path)
{
    close();
    m_error.clear();
    // A file that is not there needs no decoder (nor the module).
    if (path.isEmpty() || !QFile::exists(path)) {
        m_error = QStringLiteral("Could not open file");
        return false;
    }
    // A failed creation leaves m_backend null, so the next open() asks the module again.
    if (!m_backend) {
        AudioFileDecoderModule *module = AudioFileDecoderModule::current();
        m_backend = module->createDecoder();
        if (!m_backend) {
            const QString why = module->errorString();
            m_error = why.isEmpty() ? QStringLiteral("Could not open file: the audio decoder is missing")
                                    : QStringLiteral("Could not open file: the audio decoder is missing (%1)").arg(why);
            return false;
        }
    }
    return m_backend->open(path);
}

bool AudioFileDecoder::setOutput(SampleType type, int channels)
{
    return m_backend && m_backend->setOutput(type, channels);
}

bool AudioFileDecoder::decodeNext(QByteArray &out)
{
    return m_backend && m_backend->decodeNext(out);
}

bool AudioFileDecoder::seek(qint64 ms)
{
    return m_backend && m_backend->seek(ms);
}
