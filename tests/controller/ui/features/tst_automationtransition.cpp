/*
 * Pins the transition codes of automation key points where they are used: the editor's easing and
 * drawing, the value played back and the number saved as XML, which must agree. Codes 0 to 44 must
 * equal the Qt curve of the same number, 50 and 51 are the cuts, and a code outside these runs as
 * a straight line yet is saved unchanged. QtTest runs the private slots in their declared order, a
 * slot with a _data partner once per row of that table.
 */
#include "CTimeLineAutomation.h"
#include "CTimeLineKeyPoint.h"
#include "QtAutomationTransition.h"

#include <QEasingCurve>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

class TestAutomationTransition : public QObject
{
    Q_OBJECT

private slots:
    void easedCodesFollowQtCurves_data();
    void easedCodesFollowQtCurves();
    void unknownCodesAreLinear_data();
    void unknownCodesAreLinear();
    void playbackAgreesWithTheEditor_data();
    void playbackAgreesWithTheEditor();
    void unknownCodesAreSavedUnchanged_data();
    void unknownCodesAreSavedUnchanged();
    void progressIsLimited();
    void knownExamples();
    void segmentHeight_data();
    void segmentHeight();
    void segmentPaths_data();
    void segmentPaths();
    void easedSamplesStayInPlot();
};

void TestAutomationTransition::easedCodesFollowQtCurves_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("progress");
    const QList<double> progresses{0.0, 0.1, 0.25, 0.5, 0.73, 0.9, 1.0};
    // 45 codes at 7 progresses make 315 rows. The loop ends at 44 because Qt's types 45 to 47
    // (Bezier, TCB, custom) need data that a bare code does not carry.
    for (int code = 0; code <= 44; ++code) {
        for (double p : progresses)
            QTest::addRow("code %d at %.2f", code, p) << code << p;
    }
}

void TestAutomationTransition::easedCodesFollowQtCurves()
{
    QFETCH(int, code);
    QFETCH(double, progress);
    const QEasingCurve curve{QEasingCurve::Type(code)};
    // The comparison of doubles is relative to their size, so an expected 0.0, as for the linear
    // curve at progress 0, has to be met exactly.
    QCOMPARE(QtAutomationTransition::ease(code, progress), curve.valueForProgress(progress));
}

void TestAutomationTransition::unknownCodesAreLinear_data()
{
    QTest::addColumn<int>("code");
    for (int code : {45, 46, 47, 48, 49, 52, 53, 100, -1, -44})
        QTest::addRow("code %d", code) << code;
}

void TestAutomationTransition::unknownCodesAreLinear()
{
    QFETCH(int, code);
    QVERIFY(!QtAutomationTransition::isKnown(code));
    for (double p : {0.0, 0.3, 0.5, 1.0})
        QCOMPARE(QtAutomationTransition::ease(code, p), p);
    // Measured and drawn as a straight line.
    QCOMPARE(QtAutomationTransition::segmentY(code, 0, 100, 100, 0, 50), 50.0);
    // The arguments after the code are the start point, the end point and the plot's upper and
    // lower limit. Two points show that the code was not sampled like a curve.
    const QPolygonF path = QtAutomationTransition::segmentPath(code, 0, 100, 100, 0, 0, 100);
    QCOMPARE(path, QPolygonF(QVector<QPointF>{QPointF(0, 100), QPointF(100, 0)}));
}

void TestAutomationTransition::playbackAgreesWithTheEditor_data()
{
    QTest::addColumn<int>("code");
    for (int code = 0; code <= 53; ++code) {
        if (code != 50 && code != 51)
            QTest::addRow("code %d", code) << code;
    }
    QTest::addRow("code -1") << -1;
    QTest::addRow("code 1000") << 1000;
}

void TestAutomationTransition::playbackAgreesWithTheEditor()
{
    QFETCH(int, code);
    for (double p : {0.0, 0.2, 0.5, 0.8, 1.0})
        QCOMPARE(CTimeLineAutomation::easedProgress(code, p), QtAutomationTransition::ease(code, p));
    // Between key points of 0 and 100 at 0 and 1: the eased value.
    CTimeLineAutomation automation(nullptr, 0);
    automation.insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
    automation.insertKeyPoint(CTimeLineKeyPoint(100.0f, 1.0f, code));
    // The code stands on the second key point, so it shapes the segment that leads to it. A curve
    // may leave 0 to 1: InBack (33) gives about -0.08 at 0.3, which is -8 here and is held at 0.
    // Both sides take 0.3f widened to double, so they ease the same number.
    const double expected = qBound(0.0, 100.0 * QtAutomationTransition::ease(code, double(0.3f)), 100.0);
    QVERIFY(qAbs(double(automation.valueAt(double(0.3f))) - expected) < 1e-3);
}

void TestAutomationTransition::unknownCodesAreSavedUnchanged_data()
{
    QTest::addColumn<int>("code");
    for (int code : {0, 7, 44, 45, 47, 49, 50, 51, 53, 99, -3})
        QTest::addRow("code %d", code) << code;
}

void TestAutomationTransition::unknownCodesAreSavedUnchanged()
{
    QFETCH(int, code);
    const CTimeLineKeyPoint point(40.0f, 0.5f, code);
    QByteArray bytes;
    {
        QXmlStreamWriter writer(&bytes);
        QVERIFY(point.writeXml(writer));
    }
    QXmlStreamReader reader(bytes);
    // A new reader stands before its first token, while readXml is called on the start element.
    // The test of atEnd ends the loop on broken input too.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    CTimeLineKeyPoint read;
    QVERIFY(read.readXml(reader));
    QCOMPARE(read.transition(), code);
}

void TestAutomationTransition::progressIsLimited()
{
    const QEasingCurve elastic(QEasingCurve::OutElastic);
    QCOMPARE(QtAutomationTransition::ease(30, -0.5), elastic.valueForProgress(0.0));
    QCOMPARE(QtAutomationTransition::ease(30, 1.5), elastic.valueForProgress(1.0));
    // NaN compares false with both limits, so an ordinary bound need not catch it; it has to count
    // as no progress.
    QCOMPARE(QtAutomationTransition::ease(1, qQNaN()), 0.0);
}

void TestAutomationTransition::knownExamples()
{
    QCOMPARE(QtAutomationTransition::ease(1, 0.5), 0.25);
    QCOMPARE(QtAutomationTransition::ease(3, 0.5), 0.5);
    QCOMPARE(QtAutomationTransition::ease(0, 0.37), 0.37);
    QVERIFY(QtAutomationTransition::isKnown(50));
    QVERIFY(QtAutomationTransition::isKnown(51));
    // The menu's kinds never name 45 to 49.
    for (const QtAutomationTransition::Kind &kind : QtAutomationTransition::kinds()) {
        QVERIFY(kind.firstCode >= 1);
        QVERIFY(kind.firstCode + 3 <= 44);
    }
    // A kind covers four codes from its first one, so eleven kinds are just enough for 1 to 44.
    // Linear and the cuts belong to none of them.
    QCOMPARE(QtAutomationTransition::kinds().size(), 11);
}

void TestAutomationTransition::segmentHeight_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Segment (0, 100) -> (100, 0).
    QTest::newRow("linear middle") << 0 << 50.0 << 50.0;
    QTest::newRow("linear start") << 0 << 0.0 << 100.0;
    // 100 + (0 - 100) * 0.25 = 75: the height is the start plus the eased share of the difference.
    QTest::newRow("in quad middle") << 1 << 50.0 << 75.0;
    // Cut in keeps the start's height up to the end, still 100 at x = 99; cut out takes the end's
    // height straight after the start, already 0 at x = 1.
    QTest::newRow("cut in holds") << 50 << 99.0 << 100.0;
    QTest::newRow("cut out jumps") << 51 << 1.0 << 0.0;
    // -100 * 0.125 = -12.5, halves round upwards to -12.
    QTest::newRow("in cubic half pixel") << 5 << 50.0 << 88.0;
}

void TestAutomationTransition::segmentHeight()
{
    QFETCH(int, code);
    QFETCH(double, x);
    QFETCH(double, y);
    QCOMPARE(QtAutomationTransition::segmentY(code, 0, 100, 100, 0, x), y);
}

void TestAutomationTransition::segmentPaths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("x1");
    QTest::addColumn<QPolygonF>("path");
    QTest::newRow("linear") << 0 << 10.0 << QPolygonF(QVector<QPointF>{QPointF(0, 50), QPointF(10, 0)});
    QTest::newRow("cut in") << 50 << 10.0 << QPolygonF(QVector<QPointF>{QPointF(0, 50), QPointF(10, 50), QPointF(10, 0)});
    QTest::newRow("cut out") << 51 << 10.0 << QPolygonF(QVector<QPointF>{QPointF(0, 50), QPointF(0, 0), QPointF(10, 0)});
    QTest::newRow("linear vertical") << 0 << 0.0 << QPolygonF(QVector<QPointF>{QPointF(0, 50), QPointF(0, 0)});
    QTest::newRow("cut in vertical") << 50 << 0.0 << QPolygonF(QVector<QPointF>{QPointF(0, 50), QPointF(0, 50), QPointF(0, 0)});
    // A curve is sampled along its width, so no width, or an end left of the start, gives an empty
    // path. The line and the cuts keep their corner points even where these coincide.
    QTest::newRow("eased without width") << 7 << 0.0 << QPolygonF();
    QTest::newRow("eased backwards") << 7 << -5.0 << QPolygonF();
}

void TestAutomationTransition::segmentPaths()
{
    QFETCH(int, code);
    QFETCH(double, x1);
    QFETCH(QPolygonF, path);
    QCOMPARE(QtAutomationTransition::segmentPath(code, 0, 50, x1, 0, 0, 100), path);
}

void TestAutomationTransition::easedSamplesStayInPlot()
{
    // OutBack overshoots its end: the samples are held inside [10, 90].
    const QPolygonF path = QtAutomationTransition::segmentPath(34, 0, 90, 40, 10, 10, 90);
    // One sample per pixel column, 0 to 39, with progress k / 40; the end at x = 40 has none. At k
    // = 23 the curve gives about 1.1, so the raw height is near 90 - 88 = 2 and is held at 10.
    QCOMPARE(path.size(), 40);
    const QEasingCurve back(QEasingCurve::OutBack);
    bool clipped = false;
    for (int k = 0; k < path.size(); ++k) {
        QCOMPARE(path.at(k).x(), double(k));
        const double raw = 90 - 80 * back.valueForProgress(k / 40.0);
        QCOMPARE(path.at(k).y(), qBound(10.0, raw, 90.0));
        clipped = clipped || raw < 10.0;
        QVERIFY(path.at(k).y() >= 10.0 && path.at(k).y() <= 90.0);
    }
    // Had no sample passed the limit, the bounds checked above would hold by themselves and prove
    // nothing.
    QVERIFY(clipped);
}

// No widget or pixmap is made here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestAutomationTransition)
#include "tst_automationtransition.moc"
