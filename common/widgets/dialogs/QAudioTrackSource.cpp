/*
 * Keeps the installed source as a plain pointer, without owning it.
 */
#include "QAudioTrackSource.h"

namespace {
QAudioTrackSource *audioTrackSourceInstalled = nullptr;
} // namespace

QAudioTrackSource::~QAudioTrackSource()
{
    // A source that was replaced earlier must not remove its successor.
    if (audioTrackSourceInstalled == this)
        audioTrackSourceInstalled = nullptr;
}

QAudioTrackSource *QAudioTrackSource::instance()
{
    return audioTrackSourceInstalled;
}

void QAudioTrackSource::setInstance(QAudioTrackSource *source)
{
    audioTrackSourceInstalled = source;
}
