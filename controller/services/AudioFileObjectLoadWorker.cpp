#include "AudioFileObjectLoadWorker.h"

#include "QCrashDumpHandler.h"

#include "AudioFileObject.h"

AudioFileObjectLoadWorker::AudioFileObjectLoadWorker(AudioFileObject *object, bool waveform, bool tempo)
    : m_object(object)
    , m_waveform(waveform)
    , m_tempo(tempo)
{
    setAutoDelete(true);
}

void AudioFileObjectLoadWorker::run()
{
    // A pool thread: a crash while decoding still leaves a dump.
    QCrashDumpHandler::prepareThread();
    m_object->analyse(m_waveform, m_tempo);
    m_object->workerDone();
}
