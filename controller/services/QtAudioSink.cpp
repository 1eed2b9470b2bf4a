#include "QtAudioSink.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>

QtAudioSink::QtAudioSink()
    : m_output(nullptr)
    , m_device(nullptr)
    , m_processedBaseUs(0)
    , m_writtenFrames(0)
{
}

QtAudioSink::~QtAudioSink()
{
    close();
}

bool QtAudioSink::hasOutputDevice()
{
    // Asked once: listing the devices loads the audio plugins, too slow for
    // every start of a media block on the engine thread.
    static const bool any = !QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty();
    return any;
}

bool QtAudioSink::open(int sampleRate, int channels)
{
    close();
    QAudioDeviceInfo info = QAudioDeviceInfo::defaultOutputDevice();
    if (!m_deviceId.isEmpty()) {
        const QString wanted = QString::fromUtf8(m_deviceId);
        for (const QAudioDeviceInfo &candidate : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput)) {
            if (candidate.deviceName() == wanted) {
                info = candidate;
                break;
            }
        }
    }
    if (info.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!info.isFormatSupported(format))
        return false;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_output = new QAudioOutput(info, format);
    m_output->setBufferSize(sampleRate * channels * 2 / 5);
    m_device = m_output->start();
    if (!m_device || m_output->error() != QAudio::NoError) {
        close();
        return false;
    }
    m_processedBaseUs = 0;
    m_writtenFrames = 0;
    return true;
}

void QtAudioSink::close()
{
    if (m_output) {
        m_output->stop();
        delete m_output;
    }
    m_output = nullptr;
    m_device = nullptr;
}

qint64 QtAudioSink::bytesWanted()
{
    if (!m_output || m_output->state() == QAudio::SuspendedState)
        return 0;
    return m_output->bytesFree();
}

qint64 QtAudioSink::write(const char *data, qint64 size)
{
    if (!m_device)
        return 0;
    const qint64 done = m_device->write(data, size - size % bytesPerFrame());
    if (done > 0)
        m_writtenFrames += done / bytesPerFrame();
    return qMax<qint64>(0, done);
}

qint64 QtAudioSink::playedFrames()
{
    if (!m_output)
        return 0;
    const qint64 us = m_output->processedUSecs() - m_processedBaseUs;
    return qBound<qint64>(0, us * m_sampleRate / 1000000, m_writtenFrames);
}

void QtAudioSink::reset()
{
    if (!m_output)
        return;
    m_output->reset();
    m_device = m_output->start();
    m_processedBaseUs = m_output->processedUSecs();
    m_writtenFrames = 0;
}

bool QtAudioSink::drained()
{
    if (!m_output)
        return true;
    return m_output->state() == QAudio::IdleState || m_output->bytesFree() >= m_output->bufferSize() ||
           playedFrames() >= m_writtenFrames;
}

void QtAudioSink::setPaused(bool paused)
{
    if (!m_output)
        return;
    if (paused)
        m_output->suspend();
    else
        m_output->resume();
}
