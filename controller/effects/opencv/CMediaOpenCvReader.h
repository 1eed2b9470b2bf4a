#pragma once

#include "CMediaVideoReader.h"

#include <QtGlobal>

#include <memory>

// Video frames through the OpenCV video capture, converted from BGR to RGB.
// Errors thrown by the library are caught and reported as failed reads.
// Built into the video reader module, which the media effect loads on first
// use; the module's entry points are declared at the end of this header.
class CMediaOpenCvReader : public CMediaVideoReader
{
public:
    CMediaOpenCvReader();
    ~CMediaOpenCvReader() override;

    bool open(const QString &path) override;
    bool isOpened() const override;
    void release() override;
    int frameCount() const override;
    int frameWidth() const override;
    int frameHeight() const override;
    int position() const override;
    bool seek(int frame) override;
    bool read(QImage &frame) override;

private:
    struct Capture;
    std::unique_ptr<Capture> m_capture;
};

// Entry points of the module, looked up by name by CMediaVideoReaderModule.
extern "C" {
// The CMediaVideoReader::InterfaceVersion the module was built with.
Q_DECL_EXPORT int trovaMediaVideoReaderInterfaceVersion();
// A new reader owned by the caller (deleted through its virtual destructor).
Q_DECL_EXPORT CMediaVideoReader *trovaMediaVideoReaderCreate();
}
