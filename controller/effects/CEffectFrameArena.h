#pragma once

#include <QRgba64>
#include <QVector>

class QImage;

// Frame images of one computation in one block of memory. A table of 750
// frames of 100 x 100 pixels is 60 MB; made of one block that the kernel may
// back with huge pages, it costs a few dozen page faults instead of fifteen
// thousand. Each image releases its share when deleted; the block is freed
// with the last of its images, so images keep the ownership rules of
// CEffectFrameTable.
class CEffectFrameArena
{
public:
    // count images of width x height in QImage::Format_RGBA64, filled with
    // the colour; an empty list when the memory cannot be had.
    static QVector<QImage *> createImages(int count, int width, int height, QRgba64 fill);
};
