/*
 * Tests the effect base through a subclass that counts its background runs and can hold one open
 * until it is aborted, then checks one catalogue effect from creation to reload. Setters such as
 * setDuration() and setResolution() start a computation on another thread, so the tests call
 * finish() before they read counters or results. A held run releases a semaphore once it is inside
 * compute(), which gives the abort and delete tests a known moment to act. The last test compares
 * the saved XML before and after loading.
 */
#include <QtTest>

#include "CBasicBlockEffect.h"
#include "CEffect.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Counts its computations; optionally holds each one until an abort arrives.
class TstCEffectCounting : public CEffect
{
public:
    explicit TstCEffectCounting(bool holdUntilAbort = false)
        : CEffect(descriptorFor())
        , hold(holdUntilAbort)
    {
    }
    // A run uses the members below through the virtual compute(), so it must end here: when the
    // base destructor runs, they are already destroyed.
    ~TstCEffectCounting() override { abortComputation(); }

    // Static because the constructor calls it for the base's argument, before the object itself
    // exists.
    static CEffectDescriptor descriptorFor()
    {
        CEffectDescriptor d;
        d.name = QStringLiteral("Counting");
        d.kindId = 9001;
        d.category = 5;
        return d;
    }

    void compute() override
    {
        // Counted first, so a held run that is aborted later still adds to runs.
        runs.fetchAndAddOrdered(1);
        if (hold) {
            started.release();
            while (!isAbortRequested())
                QThread::yieldCurrentThread();
            aborted.fetchAndAddOrdered(1);
            return;
        }
        CEffect::compute();
    }

    // Waits for the computation without aborting it.
    void finish() { computation().waitForFinished(); }

    bool hold;
    // Atomic because the computing thread writes the counters while the test thread reads them.
    QAtomicInt runs;
    QAtomicInt aborted;
    QSemaphore started;
};

} // namespace

// The effect base: steps and duration, parameters, and the control of the
// background computation (start, abort and wait, suspension).
class tst_CEffect : public QObject
{
    Q_OBJECT

private slots:
    void freshEffect()
    {
        TstCEffectCounting e;
        QCOMPARE(e.stepCount(), 0);
        QCOMPARE(e.duration(), 0);
        QCOMPARE(e.resolution(), 0);
        QVERIFY(!e.isComputed());
        QVERIFY(e.computation().isFinished());
        QCOMPARE(e.runs.loadAcquire(), 0);
        QCOMPARE(e.param(0), nullptr);
    }

    void setDuration_data()
    {
        QTest::addColumn<uint>("before");
        QTest::addColumn<uint>("ms");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("runs");
        QTest::newRow("first") << 0u << 5000u << 125 << 1;
        QTest::newRow("same steps") << 5000u << 5000u << 125 << 0;
        QTest::newRow("same steps, 5039") << 5000u << 5039u << 125 << 0;
        // 39 / 40 gives 0 whole steps, raised to 1. The count stays at 1 and yet one run is
        // expected, so an equal stepCount() does not by itself mean that nothing restarts.
        QTest::newRow("below one step on one step") << 40u << 39u << 1 << 1;
        QTest::newRow("zero gives one step") << 5000u << 0u << 1 << 1;
        QTest::newRow("longer") << 5000u << 30000u << 750 << 1;
    }

    void setDuration()
    {
        QFETCH(uint, before);
        QFETCH(uint, ms);
        QFETCH(int, steps);
        QFETCH(int, runs);
        TstCEffectCounting e;
        if (before)
            e.setDuration(before);
        // The first run must be over before the baseline is taken, or it could be counted as part
        // of the second call.
        e.finish();
        const int runsBefore = e.runs.loadAcquire();
        e.setDuration(ms);
        e.finish();
        QCOMPARE(e.stepCount(), steps);
        QCOMPARE(e.duration(), steps * 40);
        QCOMPARE(e.runs.loadAcquire() - runsBefore, runs);
    }

    void currentStepWraps()
    {
        TstCEffectCounting e;
        // With no steps there is nothing to wrap around, and the current step stays 0.
        e.setCurrentStep(7);
        QCOMPARE(e.currentStep(), 0);
        e.setDuration(400); // 10 steps
        e.setCurrentStep(13);
        QCOMPARE(e.currentStep(), 3);
    }

    void addParameterReplacesSameId()
    {
        TstCEffectCounting e;
        auto *a = new QEffectParameter(1, 0, 10, QStringLiteral("A"), &e, 1);
        auto *b = new QEffectParameter(2, 0, 10, QStringLiteral("B"), &e, 2);
        // Shares its last argument, 1, with the first parameter and so takes over that one's index
        // 0; the differing first arguments do not matter. The later 7 lands at index 2, so an
        // index is not an id.
        auto *c = new QEffectParameter(3, 0, 10, QStringLiteral("C"), &e, 1);
        QCOMPARE(e.paramCount(), 2);
        QCOMPARE(e.param(0), c);
        QCOMPARE(e.param(1), b);
        auto *d = new QEffectParameter(4, 0, 10, QStringLiteral("D"), &e, 7);
        QCOMPARE(e.paramCount(), 3);
        QCOMPARE(e.param(2), d);
        QCOMPARE(e.param(3), nullptr);
        QCOMPARE(e.param(-1), nullptr);
        Q_UNUSED(a); // deleted by the replacement
    }

    void suspension()
    {
        TstCEffectCounting e;
        e.setComputationSuspended(true);
        e.setDuration(5000);
        e.setResolution(4);
        e.startComputation();
        e.finish();
        QCOMPARE(e.runs.loadAcquire(), 0);
        QVERIFY(!e.isComputed());
        // Lifting the suspension makes up for the three starts held back above with a single run.
        e.setComputationSuspended(false);
        e.finish();
        QCOMPARE(e.runs.loadAcquire(), 1);
        QVERIFY(e.isComputed());
    }

    void setResolutionRestartsEvenWhenUnchanged()
    {
        TstCEffectCounting e;
        e.setResolution(5);
        e.finish();
        e.setResolution(5);
        e.finish();
        QCOMPARE(e.resolution(), 5);
        QCOMPARE(e.runs.loadAcquire(), 2);
    }

    void abortStopsRunningComputation()
    {
        TstCEffectCounting e(true);
        e.setDuration(4000);
        // Waits up to 30 seconds for the run to be inside compute(). An abort sent before that
        // might end it uncounted.
        QVERIFY(e.started.tryAcquire(1, 30000));
        e.abortComputation();
        QCOMPARE(e.aborted.loadAcquire(), 1);
        QVERIFY(!e.isComputed());
        // The request must be cleared after the wait, or the next run would stop at once.
        QVERIFY(!e.isAbortRequested());
    }

    void deleteDuringComputationWaits()
    {
        auto *e = new TstCEffectCounting(true);
        e->setDuration(4000);
        QVERIFY(e->started.tryAcquire(1, 30000));
        // A QFuture copy shares the state of the computation, so it can still be asked after the
        // effect is gone.
        QFuture<void> running = e->computation();
        delete e; // returns only once the computation has ended
        QVERIFY(running.isFinished());
    }

    void basicBlockEffect()
    {
        CEffect *e = createEffect(effectCatalogue(), 0, false);
        QVERIFY(e);
        QVERIFY(dynamic_cast<CBasicBlockEffect *>(e));
        QCOMPARE(e->category(), 1);
        QCOMPARE(e->paramCount(), 0);
        QCOMPARE(e->stepCount(), 125);
        e->computation().waitForFinished();
        QVERIFY(e->isComputed());
        const CEffectValue v = e->valueAtStep(10);
        QCOMPARE(v.level, 0.0f);
        QVERIFY(v.levels.isEmpty());
        QVERIFY(v.frame.isNull());
        QVERIFY(!v.colour.isValid());
        QVERIFY(e->previewImage().isNull());
        QVERIFY(!e->interpolatesFrames());
        QCOMPARE(e->phasingParameter(), nullptr);

        QByteArray xml;
        QXmlStreamWriter w(&xml);
        e->save(w);
        // The duration is written in milliseconds: 125 steps of 40 give 5000.
        QCOMPARE(xml, QByteArray("<EFFECT TYPE=\"1\" ID=\"0\" DURATION=\"5000\"><PARAMS NB=\"0\"/></EFFECT>"));
        delete e;

        CEffect *back = createEffect(effectCatalogue(), 0, true);
        QXmlStreamReader r(xml);
        r.readNextStartElement();
        QVERIFY(back->load(r));
        QByteArray again;
        QXmlStreamWriter w2(&again);
        back->save(w2);
        QCOMPARE(again, xml);
        delete back;
    }
};

QTEST_GUILESS_MAIN(tst_CEffect)
#include "tst_CEffect.moc"
