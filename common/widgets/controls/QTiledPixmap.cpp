/*
 * Splits a large canvas into pixmap tiles and repeats each drawing call on all of them. rebuild()
 * makes the tiles whenever the size is set; each draw method then hands drawOnTiles() a small
 * function that shifts canvas coordinates by the tile's offset. tileRect() supplies that offset
 * and also places the tiles when paintTo() copies the canvas to a painter. An empty canvas has no
 * tiles, so drawing and painting do nothing.
 */
#include "QTiledPixmap.h"

#include <QGuiApplication>
#include <QPainter>

QTiledPixmap::QTiledPixmap(int width, int height)
    : m_size(width, height)
{
    rebuild();
}

QTiledPixmap::QTiledPixmap(const QSize &size)
    : m_size(size)
{
    rebuild();
}

void QTiledPixmap::setSize(int width, int height)
{
    setSize(QSize(width, height));
}

void QTiledPixmap::setSize(const QSize &size)
{
    m_size = size;
    rebuild();
}

// Starts again with blank tiles, so whatever was drawn before is lost.
void QTiledPixmap::rebuild()
{
    m_tiles.clear();
    const int w = qMax(0, m_size.width());
    const int h = qMax(0, m_size.height());
    if (w == 0 || h == 0)
        return;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Rounds up, so a partial tile gets its own column: a width of 25000 gives (25000 + 9999) /
    // 10000 = 3 columns.
    const int columns = (w + m_maxTileWidth - 1) / m_maxTileWidth;
    const int rows = (h + m_maxTileHeight - 1) / m_maxTileHeight;
    for (int i = 0; i < rows; ++i) {
        // The last row takes the remainder. When the height divides evenly the remainder is 0 and
        // the last tile keeps the full height.
        const int tileHeight = (i == rows - 1 && h % m_maxTileHeight) ? h % m_maxTileHeight : m_maxTileHeight;
        QVector<QPixmap> row;
        for (int j = 0; j < columns; ++j) {
            const int tileWidth = (j == columns - 1 && w % m_maxTileWidth) ? w % m_maxTileWidth : m_maxTileWidth;
            // The pixmap is allocated in device pixels; setting the ratio on it lets painters go
            // on working in logical units. At ratio 2, a tile 5000 wide holds 10000 pixels.
            QPixmap pixmap(int(tileWidth * ratio), int(tileHeight * ratio));
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(m_fillColor);
            row << pixmap;
        }
        m_tiles << row;
    }
}

// Adds up the tiles to the left and above. On a canvas 25000 wide, column 2 starts at x = 20000
// and is 5000 wide. Both indices must name an existing tile.
QRect QTiledPixmap::tileRect(int column, int row) const
{
    // Offsets are logical, the same units the painters on the tiles take,
    // whatever the device pixel ratio.
    int x = 0;
    for (int j = 0; j < column; ++j)
        x += qRound(m_tiles.at(row).at(j).width() / m_tiles.at(row).at(j).devicePixelRatio());
    int y = 0;
    for (int i = 0; i < row; ++i)
        y += qRound(m_tiles.at(i).first().height() / m_tiles.at(i).first().devicePixelRatio());
    const QPixmap &p = m_tiles.at(row).at(column);
    return QRect(x, y, qRound(p.width() / p.devicePixelRatio()), qRound(p.height() / p.devicePixelRatio()));
}

// Overwrites everything drawn so far. The colour is not remembered: tiles made by a later
// setSize() start from m_fillColor.
void QTiledPixmap::fill(const QColor &color)
{
    for (auto &row : m_tiles)
        for (QPixmap &p : row)
            p.fill(color);
}

// The template is defined here because only this file's methods instantiate it. draw gets the
// painter and the tile's top left corner on the canvas, and must subtract that corner from its
// coordinates.
template <typename Draw> void QTiledPixmap::drawOnTiles(Extra extra, Draw draw, const QFont *font)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        for (int j = 0; j < m_tiles.at(i).size(); ++j) {
            const QRect r = tileRect(j, i);
            // A new painter for each tile starts from default state, so hints, brush, pen and font
            // are set every time. It closes at the end of the pass, before the next tile's painter
            // opens.
            QPainter painter(&m_tiles[i][j]);
            painter.setRenderHint(QPainter::Antialiasing);
            if (extra == SmoothPixmaps)
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (extra == TextAntialiasing)
                painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setBrush(m_brush);
            painter.setPen(m_pen);
            if (font)
                painter.setFont(*font);
            // No test is made whether the shape touches this tile; Qt clips what lies outside. A
            // line from x = 9990 to 10010 runs from -10 to 10 on the second tile, and the two
            // halves meet.
            draw(painter, QPointF(r.topLeft()));
        }
    }
}

// x and y are the centre, rx and ry the radii.
void QTiledPixmap::drawEllipse(qreal x, qreal y, qreal rx, qreal ry)
{
    drawOnTiles(NoExtra, [&](QPainter &p, const QPointF &o) { p.drawEllipse(QPointF(x, y) - o, rx, ry); });
}

void QTiledPixmap::drawLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    drawOnTiles(NoExtra,
                [&](QPainter &p, const QPointF &o) { p.drawLine(QPointF(x1, y1) - o, QPointF(x2, y2) - o); });
}

// Tile offsets are whole numbers, so toPoint() loses nothing. The source rectangle stays as it is,
// as it refers to the pixmap and not to the canvas.
void QTiledPixmap::drawPixmap(const QRect &target, const QPixmap &pixmap, const QRect &source)
{
    drawOnTiles(NoExtra, [&](QPainter &p, const QPointF &o) {
        p.drawPixmap(target.translated(-o.toPoint()), pixmap, source);
    });
}

void QTiledPixmap::drawPixmap(const QRect &target, const QPixmap &pixmap)
{
    drawOnTiles(NoExtra,
                [&](QPainter &p, const QPointF &o) { p.drawPixmap(target.translated(-o.toPoint()), pixmap); });
}

void QTiledPixmap::drawPixmap(int x, int y, const QPixmap &pixmap)
{
    drawOnTiles(NoExtra, [&](QPainter &p, const QPointF &o) {
        p.drawPixmap(x - int(o.x()), y - int(o.y()), pixmap);
    });
}

void QTiledPixmap::drawPoint(qreal x, qreal y)
{
    drawOnTiles(NoExtra, [&](QPainter &p, const QPointF &o) { p.drawPoint(QPointF(x, y) - o); });
}

void QTiledPixmap::drawPolyline(const QPolygonF &polygon)
{
    drawOnTiles(SmoothPixmaps, [&](QPainter &p, const QPointF &o) { p.drawPolyline(polygon.translated(-o)); });
}

void QTiledPixmap::drawRect(const QRect &rect)
{
    drawOnTiles(NoExtra, [&](QPainter &p, const QPointF &o) { p.drawRect(rect.translated(-o.toPoint())); });
}

void QTiledPixmap::drawRect(int x, int y, int w, int h)
{
    drawRect(QRect(x, y, w, h));
}

void QTiledPixmap::drawRoundedRect(qreal x, qreal y, qreal w, qreal h, qreal xRadius, qreal yRadius)
{
    drawOnTiles(NoExtra, [&](QPainter &p, const QPointF &o) {
        // AbsoluteSize makes the radii lengths in canvas units rather than percentages of the
        // rectangle.
        p.drawRoundedRect(QRectF(x - o.x(), y - o.y(), w, h), xRadius, yRadius, Qt::AbsoluteSize);
    });
}

// y is the text's baseline, as in QPainter::drawText() with a point.
void QTiledPixmap::drawText(qreal x, qreal y, const QString &text, const QFont &font)
{
    drawOnTiles(TextAntialiasing, [&](QPainter &p, const QPointF &o) { p.drawText(QPointF(x, y) - o, text); },
                &font);
}

void QTiledPixmap::paintTo(QPainter *painter, int x, int y) const
{
    if (!painter)
        return;
    for (int i = 0; i < m_tiles.size(); ++i)
        for (int j = 0; j < m_tiles.at(i).size(); ++j) {
            const QRect r = tileRect(j, i);
            // The target has the tile's logical size, so tiles join without gaps whatever their
            // pixel ratio.
            painter->drawPixmap(QRect(x + r.x(), y + r.y(), r.width(), r.height()), m_tiles.at(i).at(j));
        }
}
