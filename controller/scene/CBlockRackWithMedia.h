#pragma once

#include "CBlockRack.h"

#include <QString>

class AudioFileObject;

// The media rack (code 6, "MEDIA"): one audio file that the scene's
// timeline rack plays while the block runs; the block takes the file's
// length as its content length (at least one tick).
//
// Content: the attribute "KVLTLMEDIAPATH" of the rack element itself. The
// path is registered with the project's resource manager (audio files)
// while the rack holds it; a file extracted from a project archive is played
// from its local copy.
class CBlockRackWithMedia : public CBlockRack
{
public:
    // With a path: the audio file of that path (setMediaPath()).
    explicit CBlockRackWithMedia(CTimeLineBlockArchi *block, const QString &mediaPath = QString());
    // The other's path, with a new audio file object that reads its
    // waveform in the background.
    CBlockRackWithMedia(const CBlockRackWithMedia &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithMedia() override;

    // CRack
    KVLTime durationTime() const override;
    // The audio file's length in milliseconds, at least 40.
    int duration() const override;
    QString displayName() const override { return QStringLiteral("MEDIA"); }
    // False when the element has no "KVLTLMEDIAPATH" (the path is kept).
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    int rackType() const override { return 6; }
    void setMediaCounted(bool counted) override;

    QString mediaPath() const { return m_mediaPath; }
    // Replaces the audio file object (none for an empty path) and, for a
    // non-empty path, gives the block the new content length.
    void setMediaPath(const QString &path);
    // Null without a path.
    AudioFileObject *audioObject() const { return m_audio; }

    static void registerRackKind();

private:
    void registerPath(const QString &path);
    void unregisterPath();
    AudioFileObject *makeAudioObject(bool waveform) const;

    QString m_mediaPath;
    AudioFileObject *m_audio;
    bool m_mediaCounted = true;
};
