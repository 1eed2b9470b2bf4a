#pragma once

#include "QAudioTrackSource.h"

#include <QString>
#include <QStringList>

class CTimeLineBlockArchi;

// The audio side of the timeline editor: media blocks for audio files, used
// by the audio track dialog (installed as its source) and by the view when
// an audio file or the media tile is dropped on a timeline.
//
// A file is taken when it is a readable file of this computer with a known
// audio suffix, at most MaxFileBytes long, and the audio layer reads a length
// from it (the audio layer bounds lengths to a day); otherwise no block is
// made and the reason is given.
class QtTimeLineAudioTrackSource : public QAudioTrackSource
{
public:
    static constexpr qint64 MaxFileBytes = qint64(4) * 1024 * 1024 * 1024;

    CTimeLineBlock *createAudioBlock(CTimeLine *timeLine, const QString &path) override;
    bool watchDuration(CTimeLineBlock *block, QObject *context, std::function<void(int)> onKnown) override;

    // A media block (on no timeline) playing the file, named after it and
    // as long as it; null with the reason in error.
    static CTimeLineBlockArchi *createMediaBlock(const QString &path, QString *error = nullptr);
    // Whether the path names a file of a known audio suffix.
    static bool isAudioFile(const QString &path);
    // "Audio files (*.mp3 *.MP3 ...)".
    static QString fileDialogFilter();
    // Installs the editor's source unless another one is installed.
    static void install();
};
