#pragma once

#include <QImage>
#include <QRect>

class QWidget;

namespace testsupport {

// The first mark a widget draws from its left, read off its picture as a
// user sees it: ink is a pixel far from the picture's most common colour
// (the background), the mark the first run of columns holding ink (an icon
// before the button's text, or the button's only picture), within the rows
// where those columns hold ink.
class DrawnMark
{
public:
    explicit DrawnMark(QWidget *widget);
    explicit DrawnMark(const QImage &picture);

    // The mark's rectangle in the picture (empty when nothing is drawn).
    QRect box() const { return m_box; }
    // Whether the middle of the mark is open: its centre nearer the
    // background than the mark's strongest ink (a cross cut out of a disc,
    // not a filled dot).
    bool isOpenInTheMiddle() const;
    QImage picture() const { return m_picture; }

private:
    void read();

    QImage m_picture;
    QRgb m_background = 0;
    QRect m_box;
};

} // namespace testsupport
