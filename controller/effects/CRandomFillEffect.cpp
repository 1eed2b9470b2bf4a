/*
 * Paints randomly picked cells in the next palette colour over the current one, period by period.
 * m_cells holds the cells still to be painted and m_work the picture so far, and both carry over
 * from frame to frame, so frames have to be drawn in ascending order.
 */
#include "CRandomFillEffect.h"

#include "QEffectParameter.h"

#include <QPainter>
#include <QRandomGenerator>

#include <cstring>

CRandomFillEffect::CRandomFillEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_pointWidth = new QEffectParameter(1, 1, 10, QStringLiteral("Point Width"), this, 10);
    // Stays null for category 2, so each use checks the pointer and falls back to a height of 1.
    if (category() != 2)
        m_pointHeight = new QEffectParameter(1, 1, 10, QStringLiteral("Point Height"), this, 11);
}

CRandomFillEffect::~CRandomFillEffect()
{
    abortComputation();
}

void CRandomFillEffect::rebuildCells()
{
    m_cells.clear();
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    const bool square = isSquareCategory(category());
    const int cellWidth = m_pointWidth->intValue();
    const int cellHeight = square && m_pointHeight ? m_pointHeight->intValue() : 1;
    const int columns = cellWidth > 0 ? w / cellWidth : 0;
    // A 10 x 10 grid with 2 x 2 cells has 5 columns and 10 * 5 / 2 = 25 cells.
    const int count = cellHeight > 0 ? (columns * h) / cellHeight : 0;
    m_cells.reserve(count);
    for (int i = 0; i < count; ++i)
        m_cells.append(square ? QPoint(i % columns, i / columns) : QPoint(i, 0));
}

void CRandomFillEffect::parameterChanged(QEffectParameter *parameter)
{
    rebuildCells();
    m_period = 0;
    CEffectColor::parameterChanged(parameter);
}

void CRandomFillEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    const int colours = paletteParameter()->colorsValue().size();
    if (!image || n <= 0 || colours <= 0)
        return;
    // Frames per colour: 100 frames and 4 colours give 25.
    int e = n / colours;
    if (e < 2)
        e = 1;
    // Divides the remaining cells by the frames left in the period, which keeps the pace even:
    // with 100 cells and e = 5, frames 1 to 4 paint 100/4, 75/3, 50/2 and 25/1, 25 each.
    const int fill = m_cells.size() / (e - frame % e);
    m_period = frame / e;
    const QColor a = paletteColour(m_period % colours);
    const QColor b = paletteColour((m_period + 1) % colours);
    if (m_work.size() != image->size())
        m_work = QImage(image->size(), QImage::Format_RGBA64);
    // A period opens with its plain colour; with e = 1 every frame is such a fill.
    if (frame == 0 || frame % e == 0) {
        m_work.fill(a);
    } else if (frame <= e * colours) {
        const bool square = isSquareCategory(category());
        const int cellWidth = m_pointWidth->intValue();
        const int cellHeight = square && m_pointHeight ? m_pointHeight->intValue() : 1;
        QPainter painter(&m_work);
        for (int i = 0; i < fill && !m_cells.isEmpty(); ++i) {
            const int pick = int(QRandomGenerator::global()->bounded(quint32(m_cells.size())));
            const QPoint cell = m_cells.at(pick);
            painter.fillRect(QRect(cell.x() * cellWidth, cell.y() * cellHeight, cellWidth, cellHeight), b);
            // Removed once painted, so no cell is picked twice in a period.
            m_cells.removeAt(pick);
        }
        // Refilled as soon as it runs empty, ready for the next period.
        if (m_cells.isEmpty())
            rebuildCells();
    }
    // Copied into the table's own image, which stays in the table's memory.
    for (int y = 0; y < image->height(); ++y)
        std::memcpy(image->scanLine(y), m_work.constScanLine(y), size_t(image->bytesPerLine()));
    applyTransform(*image);
}
