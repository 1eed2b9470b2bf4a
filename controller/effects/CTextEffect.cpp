/*
 * Renders the text once into a 16-bit image and then moves that image across the grid, one
 * position per frame. The image holds palette indices in red rather than colours, with index 0 as
 * background. A parameter change goes through parameterChanged, which rebuilds m_textImage before
 * the base class reacts. drawFrame only reads that image, works out the wrapped scroll position
 * from the frame number and copies the visible part into the back image.
 */
#include "CTextEffect.h"

#include "QEffectParameter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRgba64>

#include <algorithm>
#include <cmath>

namespace {

// The image must have a 64-bit pixel format, because each line is written as QRgba64 values.
void CTextEffectFill(QImage &image, QRgba64 colour)
{
    for (int y = 0; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgba64 *>(image.scanLine(y)), image.width(), colour);
}

// Copies the source into the target with its top-left corner at (x, y),
// clipped to the target (both 16 bits a channel).
void CTextEffectBlit(QImage &target, const QImage &source, int x, int y)
{
    // The overlap is worked out once, so the row loop needs no checks. With x = -10 and a source
    // 40 wide, x0 is 0 and x1 is 30, and copying starts at source column 10.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(target.width(), x + source.width());
    const int y1 = std::min(target.height(), y + source.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int row = y0; row < y1; ++row) {
        const QRgba64 *from = reinterpret_cast<const QRgba64 *>(source.constScanLine(row - y)) + (x0 - x);
        std::copy_n(from, x1 - x0, reinterpret_cast<QRgba64 *>(target.scanLine(row)) + x0);
    }
}

} // namespace

CTextEffect::CTextEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    m_text = new QEffectParameter(QStringLiteral("Text"), QStringLiteral("Text"), this, TextParameterId);
    m_textSize = new QEffectParameter(8, 5, 80, QStringLiteral("Text Size"), this, TextSizeParameterId);
    m_antiAlias = new QEffectParameter(false, QStringLiteral("Activate Anti Alias"), this, AntiAliasParameterId);
    m_direction = new QEffectParameter(QEffectParameter::Direction{1}, QStringLiteral("Direction"), this,
                                       DirectionParameterId);
    m_vertical = new QEffectParameter(false, QStringLiteral("Write Vertically"), this, VerticalParameterId);
    // Both offsets range over one grid size either way, measured when the effect is constructed.
    m_verticalOffset = new QEffectParameter(0, -h, h, QStringLiteral("Vertical Offset"), this,
                                            VerticalOffsetParameterId);
    m_horizontalOffset = new QEffectParameter(0, -w, w, QStringLiteral("Horizontal  Offset"), this,
                                              HorizontalOffsetParameterId);
    // Black is the background at index 0 and white the first text colour. Passing false stores the
    // list without calling parameterChanged from inside the constructor.
    paletteParameter()->setColorsValue(QList<QKvlColor>{QKvlColor(Qt::black), QKvlColor(Qt::white)}, false);
    paletteParameter()->setColorMinCount(2);
}

CTextEffect::~CTextEffect()
{
    // Stopped here because m_textImage and this class's drawFrame are gone once the base
    // destructors run.
    abortComputation();
}

void CTextEffect::parameterChanged(QEffectParameter *parameter)
{
    // The text is rendered before the base class handles the change, so whatever that handling
    // starts already finds the new image.
    m_scrollX = 0.0f;
    m_scrollY = 0.0f;
    renderText();
    CEffectColor::parameterChanged(parameter);
}

void CTextEffect::renderText()
{
    QFont font(m_text->fontValue());
    if (!m_antiAlias->boolValue())
        font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSize(m_textSize->intValue());
    const QFontMetrics metrics(font);
    const QString text = m_text->stringValue();
    const bool vertical = m_vertical->boolValue();
    const int line = metrics.height();
    // The 5 extra pixels are a margin along the text. Three characters of line height 20 written
    // vertically give a height of 65.
    const int width = metrics.horizontalAdvance(text) + 5;
    const int height = vertical ? text.size() * line + 5 : line + 5;
    int imageWidth = std::min(std::max(width, 1), int(MaxTextImageSide));
    int imageHeight = std::min(std::max(height, 1), int(MaxTextImageSide));
    // A long text is cut along its own direction, so the image stays small.
    if (qint64(imageWidth) * imageHeight > MaxTextImagePixels) {
        // The side across the text gives way: a horizontal image of 16384 x 400 is reduced to a
        // height of 4194304 / 16384 = 256.
        if (vertical)
            imageWidth = int(std::max<qint64>(1, MaxTextImagePixels / imageHeight));
        else
            imageHeight = int(std::max<qint64>(1, MaxTextImagePixels / imageWidth));
    }
    m_textImage = QImage(imageWidth, imageHeight, QImage::Format_RGBA64);
    // A failed allocation leaves a null image, and drawFrame then shows the background alone.
    if (m_textImage.isNull())
        return;
    CTextEffectFill(m_textImage, QRgba64::fromRgba64(0, 65535, 0, 65535));

    // The background entry is not used for characters, and the minimum of 1 keeps the modulo below
    // valid for a palette of one colour or none.
    const int colours = std::max(1, paletteParameter()->colorsValue().size() - 1);
    // Each character is drawn as a coverage mask, then laid into the 16-bit
    // image as its palette value at full level, so the palette value never
    // passes through an 8-bit colour.
    int x = 0;
    int y = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Characters starting past the cut edge would leave no pixels, so the loop ends there.
        if ((!vertical && x >= m_textImage.width()) || (vertical && y >= m_textImage.height()))
            break;
        const QString character = text.mid(i, 1);
        const int advance = metrics.horizontalAdvance(character);
        // A character with no advance still gets a mask one pixel wide, since a QImage of width 0
        // is null.
        const int cw = std::max(1, advance);
        QImage mask(cw, line, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The inner block ends the painter before the mask's pixels are read.
            QPainter painter(&mask);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, 0, cw, line), Qt::AlignLeft | Qt::AlignTop, character);
        }
        // With a palette of three colours the characters take 1, 2, 1, 2; spaces count as
        // characters too.
        const int value = (i % colours) + 1;
        const int left = vertical ? m_textImage.width() / 2 - advance / 2 : x;
        for (int my = 0; my < line; ++my) {
            const int ty = y + my;
            if (ty < 0 || ty >= m_textImage.height())
                continue;
            const QRgb *from = reinterpret_cast<const QRgb *>(mask.constScanLine(my));
            QRgba64 *to = reinterpret_cast<QRgba64 *>(m_textImage.scanLine(ty));
            for (int mx = 0; mx < cw; ++mx) {
                const int tx = left + mx;
                const int coverage = qAlpha(from[mx]);
                if (coverage == 0 || tx < 0 || tx >= m_textImage.width())
                    continue;
                // Partial coverage moves the palette value toward the
                // background's as a painter would.
                const int red = (to[tx].red() * (255 - coverage) + value * coverage + 127) / 255;
                to[tx] = QRgba64::fromRgba64(quint16(red), 65535, 0, 65535);
            }
        }
        if (vertical)
            y += line;
        else
            x += advance;
    }
}

// One cycle covers the text plus the grid, so the text leaves completely and returns to its start.
// A text 40 wide on a grid 60 wide over 50 frames moves 2 pixels a frame. Values outside 0 to 7
// move right and down.
QPointF CTextEffect::motionPerFrame(int direction, QSize textSize, QSize grid, int frames)
{
    const float n = float(std::max(1, frames));
    const float r = float(textSize.width() + grid.width()) / n;
    const float t = float(textSize.height() + grid.height()) / n;
    switch (direction) {
    case 0:
        return QPointF(0, 0);
    case 1:
        return QPointF(-r, 0);
    case 2:
        return QPointF(r, 0);
    case 3:
        return QPointF(-r, -t);
    case 4:
        return QPointF(0, -t);
    case 5:
        return QPointF(0, t);
    case 6:
        return QPointF(r, -t);
    case 7:
        return QPointF(-r, t);
    default:
        return QPointF(r, t);
    }
}

void CTextEffect::drawFrame(int frame)
{
    if (frame >= computedFrameCount() || !takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    if (!image || image->isNull())
        return;
    CTextEffectFill(*image, QRgba64::fromRgba64(0, 65535, 0, 65535));
    const int w = image->width();
    const int h = image->height();
    const int tw = m_textImage.width();
    const int th = m_textImage.height();
    if (!m_textImage.isNull()) {
        const QPointF motion = motionPerFrame(m_direction->direction(), m_textImage.size(), image->size(),
                                              computedFrameCount());
        // The scroll is computed from the frame number, not added up from the frame before.
        float ox = float(frame) * float(motion.x());
        float oy = float(frame) * float(motion.y());
        const int a = w / 2 - tw / 2 + m_horizontalOffset->intValue();
        const int b = h / 2 - th / 2 + m_verticalOffset->intValue();
        // Text that has left one side re-enters from the other. With w = 60, tw = 40, a = 10 and 2
        // pixels a frame, frame 25 reaches 60, so ox drops from 50 to -50 and the text starts at
        // -40, just outside the left edge.
        if (float(a) + ox + float(tw) <= 0.0f)
            ox += float(tw + w);
        else if (float(a) + ox >= float(w))
            ox -= float(tw + w);
        if (float(b) + oy + float(th) <= 0.0f)
            oy += float(th + h);
        else if (float(b) + oy >= float(h))
            oy -= float(th + h);
        m_scrollX = ox;
        m_scrollY = oy;
        CTextEffectBlit(*image, m_textImage, int(float(a) + ox), int(float(b) + oy));
    }
    applyTransform(*image);
}
