/*
 * Checks a table of frames by layers that takes over the images handed to it. Cells are filled
 * after a resize, then the table is shrunk, cleared or read out of range, and the byte total shows
 * which images are still held. Each test starts from its own empty table with one layer.
 */
#include <QtTest>

#include "CEffectFrameTable.h"

#include <QImage>

// The frame table of colour effects: frames of layer images, owned.
class tst_CEffectFrameTable : public QObject
{
    Q_OBJECT

private slots:
    void newTable()
    {
        CEffectFrameTable t;
        QCOMPARE(t.frameCount(), 0);
        QCOMPARE(t.layerCount(), 1);
        QCOMPARE(t.image(0, 0), nullptr);
    }

    void resizeKeepsAndDeletes()
    {
        CEffectFrameTable t;
        t.setLayerCount(2);
        t.resize(750);
        QCOMPARE(t.frameCount(), 750);
        QVERIFY(t.hasShape(750));
        QCOMPARE(t.image(749, 1), nullptr);
        for (int f = 0; f < 750; ++f)
            QVERIFY(t.setImage(f, 1, new QImage(4, 4, QImage::Format_RGBA64)));
        // RGBA64 takes 8 bytes a pixel, so 750 images of 4 by 4 come to 96000 bytes, and the 10
        // left after the shrink to 1280.
        QCOMPARE(t.imageBytes(), qint64(750) * 4 * 4 * 8);
        t.resize(10);
        QCOMPARE(t.frameCount(), 10);
        QCOMPARE(t.imageBytes(), qint64(10) * 4 * 4 * 8);
        QVERIFY(t.image(9, 1));
        // Fewer layers drop the images of the removed layers.
        t.setLayerCount(1);
        // The frame count is unchanged here; the byte total is read only after this resize has
        // followed the new layer count.
        t.resize(10);
        QCOMPARE(t.imageBytes(), qint64(0));
        QCOMPARE(t.image(9, 1), nullptr);
    }

    void clearThenResize()
    {
        CEffectFrameTable t;
        t.resize(3);
        t.setImage(2, 0, new QImage(2, 2, QImage::Format_RGBA64));
        t.clear();
        QCOMPARE(t.frameCount(), 0);
        t.resize(3);
        QCOMPARE(t.frameCount(), 3);
        QCOMPARE(t.image(2, 0), nullptr);
    }

    void indexesOutsideTheTable()
    {
        CEffectFrameTable t;
        t.resize(2);
        QCOMPARE(t.image(-1, 0), nullptr);
        QCOMPARE(t.image(2, 0), nullptr);
        QCOMPARE(t.image(0, 1), nullptr);
        QVERIFY(!t.setImage(5, 0, new QImage(1, 1, QImage::Format_RGBA64))); // deleted, not leaked
        QVERIFY(!t.setImage(0, -1, new QImage(1, 1, QImage::Format_RGBA64)));
        // Too large a layer count is cut to 255, not refused.
        t.setLayerCount(1000);
        QCOMPARE(t.layerCount(), 255);
    }
};

QTEST_GUILESS_MAIN(tst_CEffectFrameTable)
#include "tst_CEffectFrameTable.moc"
