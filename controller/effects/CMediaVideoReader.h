#pragma once

#include <QImage>
#include <QString>

// Reads the frames of a video file one at a time. The media effect uses it
// from its computation and from parameter changes, never from two threads
// at once.
//
// The reader of real files lives in a module loaded on first use
// (CMediaVideoReaderModule), so that the controller starts without the video
// libraries. Any change to this class changes InterfaceVersion, which the
// module reports and the loader checks.
class CMediaVideoReader
{
public:
    static constexpr int InterfaceVersion = 1;

    virtual ~CMediaVideoReader() = default;

    // Opens the file (closing any other first); false when it cannot be read.
    virtual bool open(const QString &path) = 0;
    virtual bool isOpened() const = 0;
    virtual void release() = 0;
    // What the file's header tells; 0 or less when unknown.
    virtual int frameCount() const = 0;
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    // Index of the frame the next read returns.
    virtual int position() const = 0;
    virtual bool seek(int frame) = 0;
    // The next frame in RGB order (QImage::Format_RGB888); false when it
    // cannot be decoded.
    virtual bool read(QImage &frame) = 0;
};
