#pragma once

#include <QString>
#include <functional>

class CTimeLine;
class CTimeLineBlock;
class QObject;

// What the audio track dialog needs of the timeline and audio side: a new
// audio block for a file, and word once the block's audio file knows its
// length. The program installs its own source at start-up; without one the
// dialog cannot make a block.
class QAudioTrackSource
{
public:
    virtual ~QAudioTrackSource();

    // A new block of the "Audio" rack kind on the timeline that opens the
    // file; null when none can be made. The caller owns it.
    virtual CTimeLineBlock *createAudioBlock(CTimeLine *timeLine, const QString &path) = 0;
    // Arranges for onKnown(length in ms) to run on context's thread once the
    // block's audio file has announced its length (at once, queued, when it
    // is known already); the arrangement ends with context or with the
    // block's audio file. False when the block has no audio file.
    virtual bool watchDuration(CTimeLineBlock *block, QObject *context, std::function<void(int)> onKnown) = 0;

    // The installed source, or null.
    static QAudioTrackSource *instance();
    // Installs a source (not owned); null removes it.
    static void setInstance(QAudioTrackSource *source);
};
