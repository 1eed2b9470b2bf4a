#pragma once

#include "QtTimeLineBlockArchi.h"

#include <QMetaObject>
#include <QObject>

class AudioFileObject;

// A media (audio or video) block: resizes and fades, no loop count. While
// its row is unfolded it draws the waveform of its audio file, once per pass
// of the file, in the sub-line band under the lane; the waveform is read in
// the background and the block is drawn again when it is there.
class QtTimeLineBlockMedia : public QtTimeLineBlockArchi
{
public:
    QtTimeLineBlockMedia(QtTimeLineManager *manager, QtTimeLine *row);
    ~QtTimeLineBlockMedia() override;
    int kind() const override;
    bool canEdit(int operation) const override;
    void initAppearance() override;
    bool updateFromModel() override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

    // The block's audio file, or null.
    AudioFileObject *audio() const;

private:
    void watchAudio();

    // Receives the audio file's word on the GUI thread; gone with the block.
    QObject m_watch;
    AudioFileObject *m_watched = nullptr;
    QMetaObject::Connection m_connection;
};
