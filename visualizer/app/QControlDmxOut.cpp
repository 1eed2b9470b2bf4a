/*
 * Draws 512 DMX levels in two layers: a cached image with the grid and channel numbers, and bars
 * with values painted over it at every repaint. Both setLevels overloads fill the same 512-byte
 * buffer and request a repaint. A resize drops the cached image, and the next paint builds it
 * again.
 */
#include "QControlDmxOut.h"

#include "QKvlStyle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QControlDmxOut::QControlDmxOut(QWidget *parent)
    : QWidget(parent)
    , m_levels(512, '\0')
{
    // 32 cells of 22 pixels by 16 cells of 32 make 704 x 512; the extra pixel holds the closing
    // line at the right and bottom.
    setFixedSize(705, 513);
}

void QControlDmxOut::setLevels(const QByteArray &values)
{
    // Clearing first keeps old levels from staying behind a short array; bytes past 512 are
    // dropped.
    m_levels.fill('\0');
    std::copy_n(values.constData(), qMin(values.size(), 512), m_levels.data());
    update();
}

void QControlDmxOut::setLevels(const quint8 *frame, int universeIndex)
{
    // Without a frame the old levels stay. The frame's length is unknown here, so the caller must
    // keep the index inside it: index 1 reads bytes 512 to 1023.
    if (!frame || universeIndex < 0)
        return;
    std::copy_n(reinterpret_cast<const char *>(frame) + universeIndex * 512, 512, m_levels.data());
    update();
}

void QControlDmxOut::updateCellSize()
{
    m_cellWidth = quint8(qMin(255, width() / 32));
    m_cellHeight = quint8(qMin(255, height() / 16));
}

QRect QControlDmxOut::cellRect(int channel)
{
    updateCellSize();
    // Channel 34 gives i = 33, so column 1 and row 1: a cell at (22, 32) at the fixed size.
    const int i = channel - 1;
    return QRect(m_cellWidth * (i % 32), m_cellHeight * (i / 32), m_cellWidth, m_cellHeight);
}

void QControlDmxOut::buildBackground()
{
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2 the image has 1410 x 1026 pixels, while the painter still works in the
    // widget's 705 x 513.
    m_background = QImage(int(width() * ratio), int(height() * ratio), QImage::Format_ARGB32_Premultiplied);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(Qt::transparent);
    QPainter p(&m_background);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    const QColor foreground = palette().color(QPalette::WindowText);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    const int w = width() / 32;
    const int h = height() / 16;
    for (int n = 1; n <= 512; ++n) {
        const QRect cell(w * ((n - 1) % 32), h * ((n - 1) / 32), w, h);
        const QRect strip(cell.left(), cell.bottom() - 10, w, 10);
        p.fillRect(strip, QColor(81, 81, 81));
        p.drawText(strip, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(n));
    }
    QColor grid = foreground;
    grid.setAlpha(50);
    p.setPen(grid);
    p.drawRect(0, 0, width() - 1, height() - 1);
    for (int j = 1; j < 32; ++j)
        p.drawLine(j * w, 0, j * w, height());
    for (int j = 1; j < 16; ++j)
        p.drawLine(0, j * h, width(), j * h);
}

void QControlDmxOut::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    // The ratio can change without a resize, when the window moves to a screen of another scale.
    if (m_background.isNull() || !qFuzzyCompare(m_background.devicePixelRatioF(), devicePixelRatioF()))
        buildBackground();
    p.drawImage(0, 0, m_background);

    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    QKvlStyle *kvl = QKvlStyle::instance();
    p.setPen(kvl ? kvl->color(3) : QColor(80, 75, 99));
    QColor bar = kvl ? kvl->color(5) : QColor(Qt::lightGray);
    bar.setAlpha(150);
    updateCellSize();
    for (int i = 0; i < 512; ++i) {
        const int v = quint8(m_levels.at(i));
        const QRect cell = QRect(m_cellWidth * (i % 32), m_cellHeight * (i / 32), m_cellWidth, m_cellHeight)
                               .adjusted(1, 1, -1, -1);
        // The bar stands just above the number strip. In the first cell top is 1 and base 20: a
        // value of 255 reaches 1, 128 reaches 11, and 0 leaves a line one pixel high without a
        // number.
        const int base = cell.bottom() - 10;
        const int top = base + (cell.top() - base) * v / 255;
        p.fillRect(QRect(QPoint(cell.left(), top), QPoint(cell.right(), base)), bar);
        if (v != 0)
            p.drawText(QRect(cell.left(), cell.top(), cell.width(), base - cell.top()), Qt::AlignCenter,
                       QString::number(v));
    }
}

void QControlDmxOut::resizeEvent(QResizeEvent *)
{
    m_background = QImage();
}
