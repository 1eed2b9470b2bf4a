/*
 * Checks a canvas that is split into tiles of at most 10000 pixels a side yet is drawn on as one
 * surface. The tests draw in canvas coordinates, then read single tiles in tile coordinates, or
 * paint the whole canvas into an image, to see that nothing is lost or shifted at a border.
 */
#include <QtTest>

#include <QPainter>

#include "QTiledPixmap.h"

class tst_QTiledPixmap : public QObject
{
    Q_OBJECT
private slots:
    void tiling_data();
    void tiling();
    void lineCrossesTileBorder();
    void setSizeDiscardsDrawing();
    void paintToJoinsTiles();
};

void tst_QTiledPixmap::tiling_data()
{
    // Thin canvases keep the pixmaps small; widths and heights are tiled alike.
    QTest::addColumn<QSize>("size");
    // The lists hold the expected tile sizes in order. 25000 gives 10000, 10000 and a rest of
    // 5000, while an exact 20000 must not gain a third column of width 0.
    QTest::addColumn<QList<int>>("columnWidths");
    QTest::addColumn<QList<int>>("rowHeights");
    QTest::newRow("25000 wide") << QSize(25000, 8) << QList<int>{10000, 10000, 5000} << QList<int>{8};
    QTest::newRow("20000 wide no empty column") << QSize(20000, 2) << QList<int>{10000, 10000} << QList<int>{2};
    QTest::newRow("20000 high") << QSize(3, 20000) << QList<int>{3} << QList<int>{10000, 10000};
    // One zero side empties both directions: no rows are expected either, although the height is
    // 50.
    QTest::newRow("zero width") << QSize(0, 50) << QList<int>{} << QList<int>{};
}

void tst_QTiledPixmap::tiling()
{
    QFETCH(QSize, size);
    QFETCH(QList<int>, columnWidths);
    QFETCH(QList<int>, rowHeights);
    QTiledPixmap canvas(size);
    QCOMPARE(canvas.columnCount(), columnWidths.size());
    QCOMPARE(canvas.rowCount(), rowHeights.size());
    int x = 0;
    for (int j = 0; j < columnWidths.size(); ++j) {
        // tileRect takes the column first, then the row. Each tile must start where the one before
        // it ended, so x runs 0, 10000, 20000 for the widest row.
        QCOMPARE(canvas.tileRect(j, 0).x(), x);
        QCOMPARE(canvas.tileRect(j, 0).width(), columnWidths.at(j));
        x += columnWidths.at(j);
    }
    int y = 0;
    for (int i = 0; i < rowHeights.size(); ++i) {
        QCOMPARE(canvas.tileRect(0, i).y(), y);
        QCOMPARE(canvas.tileRect(0, i).height(), rowHeights.at(i));
        y += rowHeights.at(i);
    }
}

void tst_QTiledPixmap::lineCrossesTileBorder()
{
    QTiledPixmap canvas(20000, 10);
    canvas.setPen(QPen(Qt::red, 1));
    // At y = 5.5 a pen of width 1 covers pixel row 5 exactly, so the pixels read below have full
    // red and no blended edge.
    canvas.drawLine(9990, 5.5, 10010, 5.5);
    const QImage left = canvas.tile(0, 0).toImage();
    const QImage right = canvas.tile(1, 0).toImage();
    QCOMPARE(QColor(left.pixel(9995, 5)).red(), 255);
    QCOMPARE(QColor(left.pixel(9999, 5)).red(), 255);
    QCOMPARE(QColor(right.pixel(0, 5)).red(), 255);
    QCOMPARE(QColor(right.pixel(5, 5)).red(), 255);
    // Pixel 50 of the second tile is canvas x 10050, past the line's end at 10010, and must still
    // be transparent.
    QCOMPARE(qAlpha(right.pixel(50, 5)), 0);
}

void tst_QTiledPixmap::setSizeDiscardsDrawing()
{
    QTiledPixmap canvas(100, 100);
    canvas.setBrush(Qt::blue);
    canvas.drawRect(0, 0, 50, 50);
    QVERIFY(qAlpha(canvas.tile(0, 0).toImage().pixel(10, 10)) > 0);
    // The size is the same as before on purpose: even then the drawing must be dropped.
    canvas.setSize(100, 100);
    QCOMPARE(qAlpha(canvas.tile(0, 0).toImage().pixel(10, 10)), 0);
}

void tst_QTiledPixmap::paintToJoinsTiles()
{
    QTiledPixmap canvas(10004, 4);
    canvas.fill(Qt::green);
    // Without a pen the rectangle fills just columns 10001 and 10002. An outline would reach
    // column 10003, which is expected to stay green.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::blue);
    canvas.drawRect(10001, 0, 2, 4);
    QImage out(10010, 4, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // The offset of 3 moves canvas x to image x + 3: blue lands on 10004 and 10005, and the canvas
    // ends at 10006. Pixel 10008 therefore stays untouched.
    canvas.paintTo(&painter, 3, 0);
    painter.end();
    QCOMPARE(QColor(out.pixel(5, 1)), QColor(Qt::green));
    QCOMPARE(QColor(out.pixel(10004, 1)), QColor(Qt::blue));
    QCOMPARE(QColor(out.pixel(10006, 1)), QColor(Qt::green));
    QCOMPARE(qAlpha(out.pixel(10008, 1)), 0);
}

QTEST_MAIN(tst_QTiledPixmap)
#include "tst_QTiledPixmap.moc"
