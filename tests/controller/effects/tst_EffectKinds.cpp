/*
 * Takes each catalogue entry through creation, a change of duration, saving, and loading into a
 * second effect of the same kind. The rows are built from the catalogue itself, so new kinds are
 * picked up without a change here.
 */
#include <QtTest>

#include "CEffect.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

QByteArray tstKindsSave(const CEffect *effect)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    effect->save(writer);
    return xml;
}

} // namespace

// Every kind of the catalogue: made by its id, and its effect element read
// back into a fresh effect of the kind writes the same element again.
class tst_EffectKinds : public QObject
{
    Q_OBJECT

private slots:
    void everyKind_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("category");
        for (const CEffectDescriptor &d : effectCatalogue())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(d.kindId).arg(d.name))) << d.kindId << d.category;
    }

    void everyKind()
    {
        QFETCH(int, kindId);
        QFETCH(int, category);
        // Created suspended, so changing the duration doesn't start a computation.
        std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), kindId, true));
        QVERIFY(effect);
        QCOMPARE(effect->kindId(), kindId);
        QCOMPARE(effect->category(), category);
        QCOMPARE(effect->stepCount(), 125);
        // Differs from the initial 5000 ms, so the copy's 50 steps at the end (2000 / 40) prove
        // that the duration was read.
        effect->setDuration(2000);
        const QByteArray xml = tstKindsSave(effect.get());

        std::unique_ptr<CEffect> copy(createEffect(effectCatalogue(), kindId, true));
        QXmlStreamReader reader(xml);
        // load() expects the reader to stand on the effect's start element already.
        QVERIFY(reader.readNextStartElement());
        QVERIFY(copy->load(reader));
        QCOMPARE(tstKindsSave(copy.get()), xml);
        QCOMPARE(copy->stepCount(), 50);
    }
};

QTEST_MAIN(tst_EffectKinds)
#include "tst_EffectKinds.moc"
