#pragma once

#include "CMediaVideoReader.h"

#include <memory>

// Video frames through the OpenCV video capture, converted from BGR to RGB.
// Errors thrown by the library are caught and reported as failed reads.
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
