#include "CMediaOpenCvReader.h"

#include <QDebug>
#include <QFile>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <cstring>

struct CMediaOpenCvReader::Capture
{
    cv::VideoCapture video;
};

namespace {

int CMediaOpenCvReaderProperty(const cv::VideoCapture &video, int property)
{
    try {
        const double v = video.get(property);
        if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0)
            return 0;
        return int(v);
    } catch (const cv::Exception &e) {
        qWarning() << "CMediaOpenCvReader:" << e.what();
        return 0;
    }
}

} // namespace

CMediaOpenCvReader::CMediaOpenCvReader()
    : m_capture(new Capture)
{
}

CMediaOpenCvReader::~CMediaOpenCvReader()
{
    release();
}

bool CMediaOpenCvReader::open(const QString &path)
{
    release();
    try {
        return m_capture->video.open(QFile::encodeName(path).toStdString());
    } catch (const cv::Exception &e) {
        qWarning() << "CMediaOpenCvReader:" << e.what();
        return false;
    }
}

bool CMediaOpenCvReader::isOpened() const
{
    try {
        return m_capture->video.isOpened();
    } catch (const cv::Exception &) {
        return false;
    }
}

void CMediaOpenCvReader::release()
{
    try {
        m_capture->video.release();
    } catch (const cv::Exception &e) {
        qWarning() << "CMediaOpenCvReader:" << e.what();
    }
}

int CMediaOpenCvReader::frameCount() const
{
    return CMediaOpenCvReaderProperty(m_capture->video, cv::CAP_PROP_FRAME_COUNT);
}

int CMediaOpenCvReader::frameWidth() const
{
    return CMediaOpenCvReaderProperty(m_capture->video, cv::CAP_PROP_FRAME_WIDTH);
}

int CMediaOpenCvReader::frameHeight() const
{
    return CMediaOpenCvReaderProperty(m_capture->video, cv::CAP_PROP_FRAME_HEIGHT);
}

int CMediaOpenCvReader::position() const
{
    return CMediaOpenCvReaderProperty(m_capture->video, cv::CAP_PROP_POS_FRAMES);
}

bool CMediaOpenCvReader::seek(int frame)
{
    try {
        return m_capture->video.set(cv::CAP_PROP_POS_FRAMES, double(frame));
    } catch (const cv::Exception &e) {
        qWarning() << "CMediaOpenCvReader:" << e.what();
        return false;
    }
}

bool CMediaOpenCvReader::read(QImage &frame)
{
    try {
        cv::Mat bgr;
        if (!m_capture->video.read(bgr) || bgr.empty() || bgr.type() != CV_8UC3)
            return false;
        cv::Mat rgb;
        cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
        QImage image(rgb.cols, rgb.rows, QImage::Format_RGB888);
        if (image.isNull())
            return false;
        for (int y = 0; y < rgb.rows; ++y)
            std::memcpy(image.scanLine(y), rgb.ptr(y), size_t(rgb.cols) * 3);
        frame = image;
        return true;
    } catch (const cv::Exception &e) {
        qWarning() << "CMediaOpenCvReader:" << e.what();
        return false;
    }
}

int trovaMediaVideoReaderInterfaceVersion()
{
    return CMediaVideoReader::InterfaceVersion;
}

CMediaVideoReader *trovaMediaVideoReaderCreate()
{
    try {
        return new CMediaOpenCvReader;
    } catch (...) {
        // Nothing thrown may cross the module's C boundary.
        return nullptr;
    }
}
