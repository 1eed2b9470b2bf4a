// The kinds whose frames are drawn side by side on the frame pool: the table
// they publish is the one the serial passes draw, bit for bit, with rotation
// and symmetry too, and a recomputation after an abort is whole.

#include <QtTest>

#include "ColourKindTestTools.h"
#include "EffectCatalogue.h"

#include <memory>

namespace CTT = ColourKindTestTools;

namespace {

// Every frame and layer image of the published table, as bytes.
QList<QByteArray> tstEffectFramesParallelTable(const CEffectColor &effect)
{
    QList<QByteArray> images;
    const CEffectFrameTable &table = effect.frontTable();
    for (int f = 0; f < table.frameCount(); ++f) {
        for (int l = 0; l < table.layerCount(); ++l) {
            const QImage *image = table.image(f, l);
            images << (image ? QByteArray(reinterpret_cast<const char *>(image->constBits()), int(image->sizeInBytes()))
                             : QByteArray());
        }
    }
    return images;
}

// The published table after a computation run in the given way.
QList<QByteArray> tstEffectFramesParallelCompute(CEffectColor &effect, bool parallel)
{
    CEffectColor::setFramesDrawnInParallel(parallel);
    // Suspended while the change is made: one computation, from frame 0.
    effect.setComputationSuspended(true);
    effect.parameterChanged(nullptr);
    effect.setComputationSuspended(false);
    effect.computation().waitForFinished();
    CEffectColor::setFramesDrawnInParallel(true);
    return effect.isComputed() ? tstEffectFramesParallelTable(effect) : QList<QByteArray>();
}

} // namespace

class tst_EffectFramesParallel : public QObject
{
    Q_OBJECT

private slots:
    void theSlowKindsDrawInParallel_data()
    {
        QTest::addColumn<int>("kindId");
        for (const int id : {42, 522, 23, 524, 32, 128, 628, 530})
            QTest::addRow("kind %d", id) << id;
    }
    void theSlowKindsDrawInParallel()
    {
        QFETCH(int, kindId);
        const std::unique_ptr<CEffectColor> effect = CTT::make(kindId, 10, 10);
        QVERIFY(effect);
        QVERIFY(effect->drawsFramesIndependently());
    }

    void parallelTableEqualsSerialTable_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("symmetry");
        int kinds = 0;
        for (const CEffectDescriptor &d : effectCatalogue()) {
            if (!d.creator || !(CEffectColor::isStripCategory(d.category) || CEffectColor::isSquareCategory(d.category)))
                continue;
            const std::unique_ptr<CEffectColor> effect = CTT::make(d.kindId, 10, 10);
            if (!effect || !effect->drawsFramesIndependently())
                continue;
            ++kinds;
            QTest::addRow("%d %s", d.kindId, qPrintable(d.name)) << d.kindId << 0 << 0;
            QTest::addRow("%d %s, rotated, mirrored", d.kindId, qPrintable(d.name)) << d.kindId << 30 << 1;
        }
        QVERIFY(kinds > 0);
    }
    void parallelTableEqualsSerialTable()
    {
        QFETCH(int, kindId);
        QFETCH(int, rotation);
        QFETCH(int, symmetry);
        const std::unique_ptr<CEffectColor> effect = CTT::make(kindId, 37, 24);
        QVERIFY(effect);
        if (QEffectParameter *p = effect->rotationParameter())
            p->setIntValue(rotation);
        effect->transformParameter()->setIndex(symmetry);
        const QList<QByteArray> serial = tstEffectFramesParallelCompute(*effect, false);
        QCOMPARE(serial.size(), 37 * effect->frontTable().layerCount());
        const QList<QByteArray> parallel = tstEffectFramesParallelCompute(*effect, true);
        QCOMPARE(parallel.size(), serial.size());
        for (int i = 0; i < serial.size(); ++i) {
            QVERIFY2(!serial.at(i).isEmpty(), qPrintable(QStringLiteral("image %1").arg(i)));
            QVERIFY2(parallel.at(i) == serial.at(i), qPrintable(QStringLiteral("image %1 differs").arg(i)));
        }
    }

    // A computation aborted part-way and started again without a parameter
    // change publishes the whole table, the same as one run to its end.
    void aRestartAfterAnAbortDrawsEveryFrame()
    {
        const std::unique_ptr<CEffectColor> effect = CTT::make(42, 200, 60);
        QVERIFY(effect);
        const QList<QByteArray> serial = tstEffectFramesParallelCompute(*effect, false);
        effect->setComputationSuspended(true);
        effect->parameterChanged(nullptr);
        effect->setComputationSuspended(false);
        effect->abortComputation();
        effect->setComputationSuspended(false);
        effect->computation().waitForFinished();
        QVERIFY(effect->isComputed());
        QCOMPARE(tstEffectFramesParallelTable(*effect), serial);
    }
};

QTEST_MAIN(tst_EffectFramesParallel)
#include "tst_EffectFramesParallel.moc"
