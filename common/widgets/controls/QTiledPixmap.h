/*
 * Declares a canvas that keeps its picture in tiles, so that no single pixmap has to cover the
 * whole area. Setting the size creates blank tiles; the pen and brush are kept in the object and
 * apply to the drawing calls that follow, not to earlier ones. The finished picture is copied out
 * with paintTo() or read tile by tile.
 */
#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QVector>

class QFont;
class QPainter;

// A drawing surface of any size held as a grid of pixmaps of at most
// 10000 x 10000 logical pixels. Drawing operations take canvas positions and
// reach every tile with that tile's offset.
class QTiledPixmap
{
public:
    QTiledPixmap(int width, int height);
    explicit QTiledPixmap(const QSize &size);

    void setSize(int width, int height);
    void setSize(const QSize &size);
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // The first row speaks for all, since each row is built with the same number of columns.
    int columnCount() const { return m_tiles.isEmpty() ? 0 : m_tiles.first().size(); }
    int rowCount() const { return m_tiles.size(); }
    // Takes the column first although the storage is indexed by row first. The reference lasts
    // only until the tiles are rebuilt.
    const QPixmap &tile(int column, int row) const { return m_tiles.at(row).at(column); }
    // Logical rectangle of a tile on the canvas.
    QRect tileRect(int column, int row) const;

    void setPen(const QPen &pen) { m_pen = pen; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    void fill(const QColor &color);

    void drawEllipse(qreal x, qreal y, qreal rx, qreal ry);
    void drawLine(qreal x1, qreal y1, qreal x2, qreal y2);
    void drawPixmap(const QRect &target, const QPixmap &pixmap, const QRect &source);
    void drawPixmap(const QRect &target, const QPixmap &pixmap);
    void drawPixmap(int x, int y, const QPixmap &pixmap);
    void drawPoint(qreal x, qreal y);
    void drawPolyline(const QPolygonF &polygon);
    void drawRect(const QRect &rect);
    void drawRect(int x, int y, int w, int h);
    void drawRoundedRect(qreal x, qreal y, qreal w, qreal h, qreal xRadius, qreal yRadius);
    void drawText(qreal x, qreal y, const QString &text, const QFont &font);

    void paintTo(QPainter *painter, int x, int y) const;

private:
    // One optional render hint per drawing call, on top of the antialiasing that is switched on
    // for all.
    enum Extra { NoExtra, SmoothPixmaps, TextAntialiasing };
    template <typename Draw> void drawOnTiles(Extra extra, Draw draw, const QFont *font = nullptr);
    void rebuild();

    QVector<QVector<QPixmap>> m_tiles;
    QColor m_fillColor = Qt::transparent;
    int m_maxTileWidth = 10000;
    int m_maxTileHeight = 10000;
    // Kept as requested, even when negative; only the tile building treats negative sides as 0.
    QSize m_size;
    QPen m_pen;
    // Shapes are outlined but not filled until a brush is set.
    QBrush m_brush = Qt::NoBrush;
};
