/*
 * Finds the leftmost drawn mark in a picture by comparing its pixels with the most frequent
 * colour. Both constructors run read() once, which settles the background and the box;
 * isOpenInTheMiddle() then only samples the stored picture. A null or single-coloured picture
 * leaves the box empty.
 */
#include "DrawnMark.h"

#include <QHash>
#include <QWidget>

#include <cstdlib>

namespace testsupport {

namespace {

int drawnMarkDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Far enough from the background to be seen as drawn.
constexpr int kInk = 60;

} // namespace

DrawnMark::DrawnMark(QWidget *widget) : m_picture(widget ? widget->grab().toImage() : QImage())
{
    read();
}

DrawnMark::DrawnMark(const QImage &picture) : m_picture(picture)
{
    read();
}

void DrawnMark::read()
{
    if (m_picture.isNull())
        return;
    m_picture = m_picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < m_picture.height(); ++y) {
        for (int x = 0; x < m_picture.width(); ++x)
            ++counts[m_picture.pixel(x, y)];
    }
    int most = 0;
    // On a tie the colour the hash yields first stays, so the choice between equals is not fixed.
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > most) {
            most = it.value();
            m_background = it.key();
        }
    }
    const auto inkIn = [this](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (drawnMarkDistance(m_picture.pixel(x, y), m_background) > kInk)
                return true;
        }
        return false;
    };
    const int last = m_picture.height() - 1;
    int left = 0;
    while (left < m_picture.width() && !inkIn(left, 0, last))
        ++left;
    if (left == m_picture.width())
        return;
    int right = left;
    // The first column without ink ends the mark: ink in columns 3 to 10 and 14 to 20 gives left 3
    // and right 10.
    while (right + 1 < m_picture.width() && inkIn(right + 1, 0, last))
        ++right;
    int top = 0;
    int bottom = last;
    const auto rowInk = [&](int y) {
        for (int x = left; x <= right; ++x) {
            if (drawnMarkDistance(m_picture.pixel(x, y), m_background) > kInk)
                return true;
        }
        return false;
    };
    // Blank rows are trimmed from the outside only; those between inked rows stay in the box.
    while (top < bottom && !rowInk(top))
        ++top;
    while (bottom > top && !rowInk(bottom))
        --bottom;
    m_box = QRect(QPoint(left, top), QPoint(right, bottom));
}

bool DrawnMark::isOpenInTheMiddle() const
{
    if (m_box.isEmpty())
        return false;
    QRgb strongest = m_background;
    for (int y = m_box.top(); y <= m_box.bottom(); ++y) {
        for (int x = m_box.left(); x <= m_box.right(); ++x) {
            const QRgb pixel = m_picture.pixel(x, y);
            if (drawnMarkDistance(pixel, m_background) > drawnMarkDistance(strongest, m_background))
                strongest = pixel;
        }
    }
    const QRgb centre = m_picture.pixel(m_box.center());
    // On white with black ink, a centre of grey 200 is 165 from the background and 600 from the
    // ink, hence open; equal distances count as not open.
    return drawnMarkDistance(centre, m_background) < drawnMarkDistance(centre, strongest);
}

} // namespace testsupport
