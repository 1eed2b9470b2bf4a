#pragma once

#include <QRunnable>

class AudioFileObject;

// Runs an audio file object's background analysis on Qt's global thread
// pool. The object waits for it (or takes it back from the pool's queue)
// before it is destroyed.
class AudioFileObjectLoadWorker : public QRunnable
{
public:
    AudioFileObjectLoadWorker(AudioFileObject *object, bool waveform, bool tempo);
    void run() override;

private:
    AudioFileObject *m_object;
    bool m_waveform;
    bool m_tempo;
};
