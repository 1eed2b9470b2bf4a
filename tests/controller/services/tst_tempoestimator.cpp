/*
 * Feeds synthetic click tracks and dance loops of known tempo to TempoEstimator and compares the
 * estimate with the tempo they were made for. In most tests samples go in through process(), and
 * estimateTempo() is asked afterwards, with the candidate list checked beside it. A result of 0.0
 * with no candidates stands for "no tempo", which is what refused rates, short input, silence and
 * an abort must give. The remaining tests pin how state is carried: across blocks, over reset()
 * and after an abort. Each test builds its own estimator, so none depends on another.
 */
#include "TempoEstimator.h"
#include "TempoTestSupport.h"

#include <QtTest>

#include <limits>

// A slot whose name ends in _data is not run as a test of its own: Qt Test calls it to fill the
// rows for the slot of the same name without the suffix, which then runs once per row.
class tst_TempoEstimator : public QObject
{
    Q_OBJECT

private slots:
    void settingsAt44100();
    void clickTracks_data();
    void clickTracks();
    void tempoTable_data();
    void tempoTable();
    void refusedRates_data();
    void refusedRates();
    void tooShortOrSilent_data();
    void tooShortOrSilent();
    void blockFeedingMatchesOneCall_data();
    void blockFeedingMatchesOneCall();
    void wholeBufferMatchesFeeding();
    void resetStartsANewPiece();
    void abortGivesUp();
};

// The values hang together: 44100 / 240 gives 183.75 frames per second, and a lag of L frames
// means 60 * 183.75 / L beats per minute. Lag 58 is therefore about 190.1 and lag 200 about 55.1,
// the ends of the tempo range.
void tst_TempoEstimator::settingsAt44100()
{
    TempoEstimator estimator(44100.0f);
    QCOMPARE(estimator.blockSize(), 481);
    QCOMPARE(estimator.stepSize(), 240);
    QCOMPARE(estimator.frameRate(), 183.75);
    QCOMPARE(estimator.autocorrelationLength(), 3207);
    QCOMPARE(estimator.shortestLag(), 58);
    QCOMPARE(estimator.longestLag(), 200);
}

void tst_TempoEstimator::clickTracks_data()
{
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int>("rate");
    QTest::newRow("80 at 44.1 kHz") << 80.0 << 44100;
    QTest::newRow("100 at 44.1 kHz") << 100.0 << 44100;
    QTest::newRow("110 at 44.1 kHz") << 110.0 << 44100;
    QTest::newRow("120 at 44.1 kHz") << 120.0 << 44100;
    QTest::newRow("128 at 44.1 kHz") << 128.0 << 44100;
    QTest::newRow("140 at 44.1 kHz") << 140.0 << 44100;
    QTest::newRow("160 at 44.1 kHz") << 160.0 << 44100;
    QTest::newRow("120 at 48 kHz") << 120.0 << 48000;
    QTest::newRow("120 at 22.05 kHz") << 120.0 << 22050;
}

void tst_TempoEstimator::clickTracks()
{
    QFETCH(double, bpm);
    QFETCH(int, rate);
    const QVector<float> track = TempoTest::clickTrack(bpm, rate, 20.0);
    // The braces matter: with parentheses, estimator(float(rate)) would declare a function taking
    // a parameter named rate.
    TempoEstimator estimator{float(rate)};
    estimator.process(track.constData(), track.size());
    const double tempo = estimator.estimateTempo();
    // A beat rarely falls on a whole lag: 120 at 44.1 kHz is 91.875 frames, between lag 91 (121.2)
    // and lag 92 (119.8). The message prints the estimate when the check fails.
    QVERIFY2(qAbs(tempo - bpm) < 2.0, qPrintable(QString::number(tempo)));
    // Must come before first(), which may not be called on an empty list; a failed QVERIFY leaves
    // the test here.
    QVERIFY(!estimator.tempoCandidates().isEmpty());
    QCOMPARE(estimator.tempoCandidates().first(), tempo);
}

// Clicks and dance loops over the whole range, each within 2 %: the comb
// takes neither a lag of 4/3, 3/2 or 5/4 of the beat (which meets the beat
// at every bar) nor, above 167 beats per minute, twice the beat.
void tst_TempoEstimator::tempoTable_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int>("rate");
    for (const bool loop : {false, true}) {
        const char *kind = loop ? "loop" : "clicks";
        // addRow formats like printf, so the argument types have to match: %d for this int, %g for
        // the doubles below, which keeps 139.5 readable.
        for (int bpm = 60; bpm <= 190; bpm += 5)
            QTest::addRow("%s %d at 44.1 kHz", kind, bpm) << loop << double(bpm) << 44100;
        for (const double bpm : {112.0, 139.5, 174.0})
            QTest::addRow("%s %g at 44.1 kHz", kind, bpm) << loop << bpm << 44100;
        for (const int rate : {8000, 11025, 22050, 48000, 96000, 192000}) {
            for (const double bpm : {60.0, 128.0, 174.0, 190.0})
                QTest::addRow("%s %g at %d Hz", kind, bpm, rate) << loop << bpm << rate;
        }
    }
}

void tst_TempoEstimator::tempoTable()
{
    QFETCH(bool, loop);
    QFETCH(double, bpm);
    QFETCH(int, rate);
    const QVector<float> track =
        loop ? TempoTest::danceLoop(bpm, rate, 20.0) : TempoTest::clickTrack(bpm, rate, 20.0);
    TempoEstimator estimator{float(rate)};
    estimator.process(track.constData(), track.size());
    const double tempo = estimator.estimateTempo();
    // The tolerance grows with the tempo, from 1.2 at 60 to 3.8 at 190, so a lag at 4/3 or twice
    // the beat falls well outside it.
    QVERIFY2(qAbs(tempo - bpm) <= 0.02 * bpm, qPrintable(QString::number(tempo)));
}

// Rates outside 8 to 192 kHz (a damaged header, a file of 1 Hz) take no
// sample and estimate nothing, at once and without reading outside the
// estimator's buffers.
void tst_TempoEstimator::refusedRates_data()
{
    QTest::addColumn<float>("rate");
    QTest::newRow("0 Hz") << 0.0f;
    QTest::newRow("1 Hz") << 1.0f;
    QTest::newRow("183 Hz") << 183.0f;
    QTest::newRow("7999 Hz") << 7999.0f;
    QTest::newRow("192001 Hz") << 192001.0f;
    QTest::newRow("1 GHz") << 1.0e9f;
    QTest::newRow("negative") << -44100.0f;
    // Every ordered comparison with NaN is false, so a range check written as "below the minimum
    // or above the maximum" would let this row through.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
}

void tst_TempoEstimator::refusedRates()
{
    QFETCH(float, rate);
    const QVector<float> track = TempoTest::clickTrack(120.0, 1000, 30.0);
    TempoEstimator estimator(rate);
    // The question is asked both of the built estimator and of the static function that takes a
    // rate; the two must agree.
    QVERIFY(!estimator.acceptsSampleRate());
    QVERIFY(!TempoEstimator::acceptsSampleRate(rate));
    estimator.process(track.constData(), track.size());
    QCOMPARE(estimator.frameCount(), 0);
    QCOMPARE(estimator.estimateTempo(), 0.0);
    QVERIFY(estimator.tempoCandidates().isEmpty());
    TempoEstimator whole(rate);
    QCOMPARE(whole.estimateTempoOfSamples(track.constData(), track.size()), 0.0);
    QCOMPARE(whole.frameCount(), 0);
}

void tst_TempoEstimator::tooShortOrSilent_data()
{
    QTest::addColumn<QVector<float>>("samples");
    // The expected count is the number of samples over the step of 240, rounded up: 44100 / 240 =
    // 183.75 gives 184, and 441000 / 240 = 1837.5 gives 1838.
    QTest::addColumn<int>("frames");
    // 1 s of clicks: 183 onset values, fewer than the longest lag of 200.
    QTest::newRow("one second of clicks") << TempoTest::clickTrack(120.0, 44100, 1.0) << 184;
    QTest::newRow("ten seconds of silence") << QVector<float>(441000, 0.0f) << 1838;
    QTest::newRow("nothing") << QVector<float>() << 0;
}

void tst_TempoEstimator::tooShortOrSilent()
{
    QFETCH(QVector<float>, samples);
    QFETCH(int, frames);
    TempoEstimator estimator(44100.0f);
    estimator.process(samples.constData(), samples.size());
    QCOMPARE(estimator.estimateTempo(), 0.0);
    QCOMPARE(estimator.frameCount(), frames);
    QVERIFY(estimator.tempoCandidates().isEmpty());
}

void tst_TempoEstimator::blockFeedingMatchesOneCall_data()
{
    // The sizes sit around the step of 240: single samples, one short of a step, exactly a step,
    // and 4801, which is 20 steps and one sample.
    QTest::addColumn<int>("blockSize");
    QTest::newRow("1000") << 1000;
    QTest::newRow("1") << 1;
    QTest::newRow("239") << 239;
    QTest::newRow("240") << 240;
    QTest::newRow("4801") << 4801;
}

void tst_TempoEstimator::blockFeedingMatchesOneCall()
{
    QFETCH(int, blockSize);
    const QVector<float> track = TempoTest::clickTrack(110.0, 44100, 8.0);
    TempoEstimator whole(44100.0f);
    whole.process(track.constData(), track.size());
    TempoEstimator blocks(44100.0f);
    // The last block is cut to what is left: 2500 samples in blocks of 1000 would go in as 1000,
    // 1000 and 500.
    for (int from = 0; from < track.size(); from += blockSize)
        blocks.process(track.constData() + from, qMin(blockSize, track.size() - from));
    QCOMPARE(blocks.estimateTempo(), whole.estimateTempo());
    QCOMPARE(blocks.tempoCandidates(), whole.tempoCandidates());
    // Without this, two estimators that both found nothing would pass as equal.
    QVERIFY(whole.estimateTempo() > 0.0);
}

void tst_TempoEstimator::wholeBufferMatchesFeeding()
{
    const QVector<float> track = TempoTest::clickTrack(125.0, 44100, 12.0);
    TempoEstimator buffer(44100.0f);
    const double tempo = buffer.estimateTempoOfSamples(track.constData(), track.size());
    QVERIFY2(qAbs(tempo - 125.0) < 2.0, qPrintable(QString::number(tempo)));
}

// The two tempos are far enough apart that the accepted ranges, 138 to 142 and 93 to 97, cannot
// overlap, so onsets left over from the first piece would show.
void tst_TempoEstimator::resetStartsANewPiece()
{
    const QVector<float> first = TempoTest::clickTrack(140.0, 44100, 12.0);
    const QVector<float> second = TempoTest::clickTrack(95.0, 44100, 12.0);
    TempoEstimator reused(44100.0f);
    reused.process(first.constData(), first.size());
    const double firstTempo = reused.estimateTempo();
    QVERIFY2(qAbs(firstTempo - 140.0) < 2.0, qPrintable(QString::number(firstTempo)));
    reused.reset();
    QCOMPARE(reused.frameCount(), 0);
    reused.process(second.constData(), second.size());
    const double tempo = reused.estimateTempo();
    QVERIFY2(qAbs(tempo - 95.0) < 2.0, qPrintable(QString::number(tempo)));

    // Silence after a reset: nothing of the previous piece is left.
    reused.reset();
    const QVector<float> silence(44100 * 5, 0.0f);
    reused.process(silence.constData(), silence.size());
    QCOMPARE(reused.estimateTempo(), 0.0);
}

void tst_TempoEstimator::abortGivesUp()
{
    const QVector<float> track = TempoTest::clickTrack(120.0, 44100, 6.0);
    // The estimator is given a pointer to this flag, so the flag is declared first and thereby
    // outlives it.
    std::atomic<bool> abort(false);
    TempoEstimator estimator(44100.0f);
    estimator.setAbortFlag(&abort);
    estimator.process(track.constData(), track.size());
    abort.store(true);
    QCOMPARE(estimator.estimateTempo(), 0.0);
    QVERIFY(estimator.tempoCandidates().isEmpty());
    // The same samples give the tempo once the flag is cleared: giving up loses nothing that was
    // fed before.
    abort.store(false);
    QVERIFY(qAbs(estimator.estimateTempo() - 120.0) < 2.0);
}

QTEST_GUILESS_MAIN(tst_TempoEstimator)
#include "tst_tempoestimator.moc"
