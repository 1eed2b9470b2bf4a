/*
 * Exercises automation curves along three paths: reading a value or a key point between stored
 * points, cutting a range out of a curve, and writing to XML and reading back. The helpers at the
 * top build curves from number triples, turn one key point into XML and back, and make colours
 * with chosen components set. Most cases come from data tables whose rows carry both input and
 * expected result, so a new case usually needs only a new row. Transition numbers recur
 * throughout: 0 blends linearly, 50 holds the earlier value, 51 jumps to the later one, and easing
 * curve types are passed as their enum number.
 */
#include "CTimeLineAutomation.h"
#include "CTimeLineKeyPoint.h"
#include "CTimeLineKeyValue.h"

#include <QEasingCurve>
#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A curve with number key points (position, value, transition).
void automationFill(CTimeLineAutomation &curve, const QList<QVector<float>> &points)
{
    // The triple is ordered position, value, transition, while the constructor takes the value
    // first, hence index 1 before index 0. QVector::value() gives 0 for a missing entry, so a
    // triple cut short after its value would be linear.
    for (const QVector<float> &p : points)
        curve.insertKeyPoint(CTimeLineKeyPoint(p.value(1), p.value(0), int(p.value(2))));
}

// Writes the bare element without an XML declaration, so the tests can search the bytes for single
// attributes and automationRead can parse them as they are.
QByteArray automationWrite(const CTimeLineKeyPoint &keyPoint)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    keyPoint.writeXml(writer);
    return xml;
}

CTimeLineKeyPoint automationRead(const QByteArray &xml, bool *result = nullptr)
{
    QXmlStreamReader reader(xml);
    // readXml expects the reader to stand on the key point's start element already, so the reader
    // is moved there first.
    reader.readNextStartElement();
    // Starts from -1 for value and position, which no row that is read successfully expects, so a
    // field that readXml left alone would show up in the comparison.
    CTimeLineKeyPoint keyPoint(-1.0f, -1.0f, CTimeLineKeyPoint::Automatic);
    const bool ok = keyPoint.readXml(reader);
    if (result)
        *result = ok;
    return keyPoint;
}

// Clears the colour first so that just the components named here count as set. Component 8 is set
// when an intensity of 0 or more is given; the default of -1 leaves it unset, which is not the
// same as setting it to 0.
QKvlColor automationColor(float r, float g, float b, float intensity = -1.0f)
{
    QKvlColor c;
    c.clear();
    c.setComponent(0, r);
    c.setComponent(1, g);
    c.setComponent(2, b);
    if (intensity >= 0.0f)
        c.setComponent(8, intensity);
    return c;
}

} // namespace

// Key-point values, key points and automation curves.
class TestAutomation : public QObject
{
    Q_OBJECT

private slots:
    void valueAt_data()
    {
        QTest::addColumn<QList<QVector<float>>>("points"); // position, value, transition
        QTest::addColumn<double>("x");
        QTest::addColumn<float>("expected");
        // Halfway between these two points the value is 10 + (50 - 10) * 0.5 = 30. Before the
        // first point and after the last, the curve keeps the end value.
        const QList<QVector<float>> linear{{0, 10, 0}, {100, 50, 0}};
        // A curve without key points answers -1, which callers can tell from a real value of 0.
        QTest::newRow("empty") << QList<QVector<float>>{} << 5.0 << -1.0f;
        QTest::newRow("one point before") << QList<QVector<float>>{{50, 30, 0}} << 0.0 << 30.0f;
        QTest::newRow("one point after") << QList<QVector<float>>{{50, 30, 0}} << 90.0 << 30.0f;
        QTest::newRow("linear middle") << linear << 50.0 << 30.0f;
        QTest::newRow("at a key point") << linear << 100.0 << 50.0f;
        QTest::newRow("after the last") << linear << 150.0 << 50.0f;
        // The transition of the later point governs the stretch that leads up to it. With 50 on
        // the second point, position 99 still gives 10; with 51, position 1 already gives 50.
        QTest::newRow("hold keeps the earlier value")
            << QList<QVector<float>>{{0, 10, 0}, {100, 50, 50}} << 99.0 << 10.0f;
        QTest::newRow("jump takes the later value")
            << QList<QVector<float>>{{0, 10, 0}, {100, 50, 51}} << 1.0 << 50.0f;
        // InBack dips below its start: at a fraction of 0.2 it yields about -0.046, which would be
        // -4.6 on this curve, and 0 is expected instead. OutBack at 0.8 yields about 1.046, so
        // 104.6 has to come back as 100.
        QTest::newRow("overshooting curve is clamped below")
            << QList<QVector<float>>{{0, 0, 0}, {100, 100, float(QEasingCurve::InBack)}} << 20.0 << 0.0f;
        QTest::newRow("overshooting curve is clamped above")
            << QList<QVector<float>>{{0, 0, 0}, {100, 100, float(QEasingCurve::OutBack)}} << 80.0 << 100.0f;
    }
    void valueAt()
    {
        QFETCH(QList<QVector<float>>, points);
        QFETCH(double, x);
        QFETCH(float, expected);
        CTimeLineAutomation curve(nullptr, 1);
        automationFill(curve, points);
        QCOMPARE(curve.valueAt(x), expected);
    }

    void insertingKeepsOrder()
    {
        CTimeLineAutomation curve(nullptr, 1);
        // insertKeyPoint returns the index at which the point landed. Position 10 goes in front of
        // 50, and the second point at 50 goes behind the one already there, so points at equal
        // positions keep their order of insertion.
        QCOMPARE(curve.insertKeyPoint(CTimeLineKeyPoint(1, 50, 0)), 0);
        QCOMPARE(curve.insertKeyPoint(CTimeLineKeyPoint(2, 10, 0)), 0);
        QCOMPARE(curve.insertKeyPoint(CTimeLineKeyPoint(3, 50, 0)), 2);
        QCOMPARE(curve.getKeyPoint(1)->firstValue(), 1.0f);
        QCOMPARE(curve.getKeyPoint(2)->firstValue(), 3.0f);
        // With three points the valid indexes are 0 to 2; removing at -1 or 3 must change nothing.
        curve.removeKeyPoint(-1);
        curve.removeKeyPoint(3);
        QCOMPARE(curve.getNumberOfKeyPoints(), 3);
        // The copy has to own its points: removing one from the source leaves the copy at three.
        CTimeLineAutomation copy(curve, nullptr);
        curve.removeKeyPoint(0);
        QCOMPARE(copy.getNumberOfKeyPoints(), 3);
    }

    void keyPointAt_data()
    {
        QTest::addColumn<int>("transition");
        QTest::addColumn<double>("x");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("position");
        QTest::addColumn<int>("kind");
        // Blending a quarter of the way gives 10 + 40 * 0.25 = 20 and a key point of kind 4. The
        // rows that take over a stored value unchanged expect kind 2.
        QTest::newRow("linear") << 0 << 25.0 << 20.0f << 25.0f << 4;
        QTest::newRow("hold") << 50 << 25.0 << 10.0f << 25.0f << 2;
        // A jump returns the later point with its own position, 100, and not the position asked
        // for. Hold, before and after report the position asked for.
        QTest::newRow("jump") << 51 << 25.0 << 50.0f << 100.0f << 2;
        QTest::newRow("before") << 0 << -5.0 << 10.0f << -5.0f << 2;
        QTest::newRow("after") << 0 << 500.0 << 50.0f << 500.0f << 2;
    }
    void keyPointAt()
    {
        QFETCH(int, transition);
        QFETCH(double, x);
        QFETCH(float, value);
        QFETCH(float, position);
        QFETCH(int, kind);
        CTimeLineAutomation curve(nullptr, 1);
        automationFill(curve, {{0, 10, 0}, {100, 50, float(transition)}});
        const CTimeLineKeyPoint k = curve.keyPointAt(x);
        QCOMPARE(k.firstValue(), value);
        QCOMPARE(k.position(), position);
        QCOMPARE(k.kind(), kind);
        // The static overload works on a plain list. An empty one yields value -1 and transition
        // 52 instead of failing.
        const CTimeLineKeyPoint none = CTimeLineAutomation::keyPointAt(3.0, {});
        QCOMPARE(none.firstValue(), -1.0f);
        QCOMPARE(none.transition(), 52);
    }

    void keyPointAtBlendsColoursAndPoints()
    {
        CTimeLineAutomation curve(nullptr, 0);
        // Green is left unset here, while the second colour sets it to 1. The expected 0.5 halfway
        // shows that an unset component enters the blend as 0.
        QKvlColor onlyRed;
        onlyRed.clear();
        onlyRed.setComponent(0, 1.0f);
        onlyRed.setComponent(3, 0.4f); // white only at the first point
        curve.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(onlyRed), 0, 0));
        curve.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(automationColor(0, 1, 0)), 100, 0));
        const QKvlColor half = curve.keyPointAt(50).color();
        QCOMPARE(half.getComponent(0), 0.5f);
        QCOMPARE(half.getComponent(1), 0.5f);
        // A component set at just one end stays set in the blend, so white can fade out instead of
        // vanishing at the first step.
        QVERIFY(half.isComponentSet(3));
        QCOMPARE(curve.keyPointAt(100).color().getComponent(1), 1.0f);

        CTimeLineAutomation path(nullptr, 0);
        path.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0, 10)), 0, 0));
        path.insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(1, 30)), 10, 0));
        // Both coordinates blend on their own: x from 0 to 1 gives 0.5, y from 10 to 30 gives 20.
        QCOMPARE(path.keyPointAt(5).point(), QPointF(0.5, 20));
    }

    void keyPointsInRange()
    {
        CTimeLineAutomation curve(nullptr, 1);
        automationFill(curve, {{0, 10, 0}, {100, 50, 0}});
        bool clipped = false;
        // The range lies wholly behind the last point, so the result is one made-up point at the
        // start of the range that carries the last value, 50.
        QList<CTimeLineKeyPoint> after = curve.keyPointsInRange(200, 300, clipped);
        QVERIFY(clipped);
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().position(), 200.0f);
        QCOMPARE(after.first().firstValue(), 50.0f);

        // No point is made at -10, in front of the first one. The cut at 50 falls inside the
        // curve, so a point is made there with the interpolated value 30.
        QList<CTimeLineKeyPoint> middle = curve.keyPointsInRange(-10, 50, clipped);
        QVERIFY(clipped);
        QCOMPARE(middle.size(), 2);
        QCOMPARE(middle.at(1).position(), 50.0f);
        QCOMPARE(middle.at(1).firstValue(), 30.0f);

        QList<CTimeLineKeyPoint> all = curve.keyPointsInRange(-10, 500, clipped);
        // clipped is still true from the call before, so this also checks that the function writes
        // false when nothing was cut.
        QVERIFY(!clipped);
        QCOMPARE(all.size(), 2);
    }

    void colourList_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<float>("red");
        QTest::addColumn<float>("green");
        QTest::addColumn<float>("blue");
        // red, green, blue
        QTest::newRow("start") << 0.0 << 1.0f << 0.0f << 0.0f;
        // Three colours are spread evenly over 0 to 1, so 0.5 falls exactly on the second. At 0.75
        // the place in the list is 0.75 * 2 = 1.5, halfway from green to blue. Beyond 1 the last
        // colour stays.
        QTest::newRow("half way: fraction 0") << 0.5 << 0.0f << 1.0f << 0.0f;
        QTest::newRow("three quarters") << 0.75 << 0.0f << 0.5f << 0.5f;
        QTest::newRow("end") << 1.0 << 0.0f << 0.0f << 1.0f;
        QTest::newRow("past the end") << 7.0 << 0.0f << 0.0f << 1.0f;
    }
    void colourList()
    {
        QFETCH(double, x);
        QFETCH(float, red);
        QFETCH(float, green);
        QFETCH(float, blue);
        const CTimeLineKeyValue list(QList<QKvlColor>{automationColor(1, 0, 0, 1), automationColor(0, 1, 0, 1),
                                                      automationColor(0, 0, 1, 1)});
        QCOMPARE(list.kind(), 5);
        QCOMPARE(list.colors().size(), 3);
        const QKvlColor c = list.colorAt(x);
        QCOMPARE(c.getComponent(0), red);
        QCOMPARE(c.getComponent(1), green);
        QCOMPARE(c.getComponent(2), blue);
    }

    void colourCountIsBoundedByData()
    {
        // The leading number claims a billion colours, but four numbers follow. The list must be
        // sized by the data present, not by the claim; reading still succeeds, with an empty list
        // whose colorAt gives an invalid colour.
        QXmlStreamReader reader(
            "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLVALUE=\"1e9|-1|1|0|0\" KVLTLTYPE=\"5\"/>");
        reader.readNextStartElement();
        CTimeLineKeyPoint k;
        QVERIFY(k.readXml(reader));
        QCOMPARE(k.colors().size(), 0); // one colour needs ten floats
        QCOMPARE(k.colorAt(0.5).isValid(), false);
    }

    void keyPointXml_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("position");
        QTest::addColumn<float>("value");
        QTest::newRow("number as preset value")
            << QByteArray("<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"10\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"2.5\" KVLTLTYPE=\"4\"/>")
            << true << 4 << 10.0f << 2.5f;
        // Without the MSEC attribute the position counts in ticks of 40 ms, so 25 becomes 25 * 40
        // = 1000.
        QTest::newRow("ticks of older files")
            << QByteArray("<KVLTLKEYPOINT KVLTLPOSITION=\"25\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"1\" KVLTLTYPE=\"4\"/>")
            << true << 4 << 1000.0f << 1.0f;
        // Data that is negative or absent makes readXml return false. For such rows the test ends
        // once the result is compared, so their last three columns are not looked at.
        QTest::newRow("negative preset data")
            << QByteArray("<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"-1\" KVLTLTYPE=\"4\"/>")
            << false << 2 << 0.0f << 0.0f;
        QTest::newRow("preset without data")
            << QByteArray("<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLTYPE=\"4\"/>")
            << false << 2 << 0.0f << 0.0f;
        // When the preset reference leads nowhere, the number in KVLTLDATA, 7, is used and the
        // read still succeeds.
        QTest::newRow("unresolvable preset keeps the value")
            << QByteArray("<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"7\" "
                          "V=\"2\" KVLTLPRESET=\"nobody|0|0|0\" KVLTLTYPE=\"4\"/>")
            << true << 4 << 0.0f << 7.0f;
        // For a point, firstValue is the x coordinate, here 0.25.
        QTest::newRow("point")
            << QByteArray("<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"3\" KVLTLTRANSITION=\"51\" KVLTLX=\"0.25\" KVLTLY=\"0.5\" KVLTLTYPE=\"3\"/>")
            << true << 3 << 3.0f << 0.25f;
        QTest::newRow("number list carried through")
            << QByteArray("<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLVALUE=\"2|7|x\" KVLTLTYPE=\"6\"/>")
            << true << 6 << 0.0f << 2.0f;
    }
    void keyPointXml()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, result);
        QFETCH(int, kind);
        QFETCH(float, position);
        QFETCH(float, value);
        bool ok = false;
        const CTimeLineKeyPoint k = automationRead(xml, &ok);
        QCOMPARE(ok, result);
        if (!result)
            return; // the value is left as it was
        QCOMPARE(k.kind(), kind);
        QCOMPARE(k.position(), position);
        QCOMPARE(k.firstValue(), value);
        // Written and read again it is the same key point.
        const CTimeLineKeyPoint again = automationRead(automationWrite(k));
        QCOMPARE(again.kind(), k.kind());
        QCOMPARE(again.data(), k.data());
        QCOMPARE(again.position(), k.position());
        QCOMPARE(again.transition(), k.transition());
    }

    // A plain number is written as type 4 with ten decimals and no preset reference, so it reads
    // back as kind 4. A colour keeps its kind, 1, and its components.
    void numberIsWrittenAsPresetValue()
    {
        const QByteArray xml = automationWrite(CTimeLineKeyPoint(2.5f, 40.0f, 0));
        QVERIFY(xml.contains("MSEC=\"TRUE\""));
        QVERIFY(xml.contains("KVLTLDATA=\"2.5000000000\""));
        QVERIFY(xml.contains("KVLTLTYPE=\"4\""));
        QVERIFY(!xml.contains("KVLTLPRESET"));
        const CTimeLineKeyPoint colour(CTimeLineKeyValue(automationColor(0.5f, 0, 1)), 0, 0);
        const CTimeLineKeyPoint back = automationRead(automationWrite(colour));
        QCOMPARE(back.kind(), 1);
        QCOMPARE(back.color(), colour.color());
    }

    void automaticTransitionOfPresetPoints()
    {
        // The constructor that takes a pointer first turns transition 52 into 0 and leaves others,
        // such as 7, as they are.
        QCOMPARE(CTimeLineKeyPoint(nullptr, 1.0f, 0.0f, 52).transition(), 0);
        QCOMPARE(CTimeLineKeyPoint(nullptr, 1.0f, 0.0f, 7).transition(), 7);
    }

    void curveRoundTrip()
    {
        CTimeLineAutomation curve(nullptr, 2);
        automationFill(curve, {{0, 10, 0}, {500, 80, 50}, {1000, 20, float(QEasingCurve::InOutQuad)}});
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        curve.save(writer);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        // Built with kind 0 on purpose: the 2 compared below can then come only from load.
        CTimeLineAutomation back(nullptr, 0);
        QVERIFY(back.load(reader));
        QCOMPARE(back.kind(), 2);
        QCOMPARE(back.getNumberOfKeyPoints(), 3);
        // The samples touch each transition: 250 and 499 lie in the held stretch and give 10,
        // while 750 is the middle of InOutQuad and gives 80 - 60 * 0.5 = 50.
        for (double x : {0.0, 250.0, 499.0, 750.0, 1000.0})
            QCOMPARE(back.valueAt(x), curve.valueAt(x));
    }
};

// Needs no GUI application, since the test creates no widgets.
QTEST_GUILESS_MAIN(TestAutomation)
#include "tst_automation.moc"
