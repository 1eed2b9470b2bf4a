/*
 * Tests QEffectParameter both alone, with a null owner, and inside an effect that holds one
 * parameter of each type. Standalone parameters show the clamping and list rules; the effect shows
 * what a setter reports to its owner and how values pass through XML. A notifying setter calls the
 * owner's parameterChanged(), which the test effect records before handing on to CEffect, where a
 * background computation may start. Tests that trigger one therefore wait for it before they end.
 */
#include <QtTest>

#include "CEffect.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// An effect with one parameter of every type, counting notifications.
class TstQEffectParameterEffect : public CEffect
{
public:
    // The order of construction fixes the index used by param(): param(0) has id 1 and param(9)
    // has id 10. Tests address parameters by index while the XML uses ids, so inserting one in the
    // middle shifts the indexes after it.
    TstQEffectParameterEffect()
        : CEffect(descriptorFor())
    {
        // The initial 20 lies above the maximum 10, so the parameter starts at 10, which later
        // tests rely on.
        new QEffectParameter(20, 1, 10, QStringLiteral("Int"), this, 1);
        new QEffectParameter(0.5f, 0.0f, 1.0f, QStringLiteral("Real"), this, 2);
        new QEffectParameter(true, QStringLiteral("Bool"), this, 3);
        new QEffectParameter(QStringLiteral("Hello"), QStringLiteral("Text"), this, 4);
        new QEffectParameter(QList<QKvlColor>{QKvlColor(QColor(255, 0, 0)), QKvlColor(QColor(0, 0, 255))}, 2, 10,
                             QStringLiteral("Colors"), this, 5);
        new QEffectParameter(QList<QPointF>{QPointF(0.25, 0.5), QPointF(1, 2)}, 0, 100, QStringLiteral("Points"),
                             this, 6);
        new QEffectParameter(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                             QStringLiteral("Choice"), this, 7);
        // Media and font parameters are built through the boolean constructor and then given their
        // type with setType().
        auto *media = new QEffectParameter(false, QStringLiteral("Media Path"), this, 8);
        media->setType(QEffectParameter::TypeMediaFile);
        auto *font = new QEffectParameter(false, QStringLiteral("Font"), this, 9);
        font->setType(QEffectParameter::TypeFont);
        // The Direction wrapper selects the direction constructor; a bare 3 would not name that
        // type.
        new QEffectParameter(QEffectParameter::Direction{3}, QStringLiteral("Direction"), this, 10);
    }
    // Stops the computation while this class's members and overrides still exist; once the base
    // destructor runs they are gone.
    ~TstQEffectParameterEffect() override { abortComputation(); }

    // Static because it is called to build the base class argument, before the object exists. Kind
    // 9002 and category 5 must match the ID and TYPE in the XML written out in the tests below.
    static CEffectDescriptor descriptorFor()
    {
        CEffectDescriptor d;
        d.name = QStringLiteral("Every type");
        d.kindId = 9002;
        d.category = 5;
        return d;
    }

    void parameterChanged(QEffectParameter *p) override
    {
        changes.append(p);
        // The assignment happens under the lock held for reading.
        const bool free = lock().tryLockForWrite();
        // The probe must give the lock back at once, or the test itself would keep it held during
        // the base call.
        if (free)
            lock().unlock();
        // A failed attempt means somebody holds the lock while the notification runs, so true is
        // recorded for a held lock.
        lockedForRead.append(!free);
        CEffect::parameterChanged(p);
    }

    // One entry per notification, in order, including those for values the setter refused.
    QList<QEffectParameter *> changes;
    QList<bool> lockedForRead;
};

QByteArray tstQEffectParameterSave(const CEffect &e)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    e.save(w);
    return xml;
}

// Moves the reader to the root element first, as load() reads from the current element, and
// returns its verdict: false when something was skipped.
bool tstQEffectParameterLoad(CEffect &e, const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    r.readNextStartElement();
    return e.load(r);
}

} // namespace

// Typed parameters: ranges, list rules, notification and the PARAM element.
class tst_QEffectParameter : public QObject
{
    Q_OBJECT

private slots:
    void integerConstructorKeepsDefaultClampsValue()
    {
        // Only the value is clamped, from 20 to 10; the default keeps the 20 it was given, outside
        // the range.
        QEffectParameter p(20, 1, 10, QStringLiteral("N"), nullptr, 1);
        QCOMPARE(p.intValue(), 10);
        QCOMPARE(p.intDefault(), 20);
        // This overload takes the name first and the value after the range, so -4 is the value and
        // is raised to 1.
        QEffectParameter q(QStringLiteral("N"), 1, 10, -4, nullptr, 1);
        QCOMPARE(q.intValue(), 1);
        QCOMPARE(q.type(), int(QEffectParameter::TypeInteger));
    }

    void clamping_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("expected");
        QTest::newRow("inside") << 0.25f << 0.25f;
        QTest::newRow("above") << 3.0f << 1.0f;
        QTest::newRow("below") << -3.0f << 0.0f;
        // NaN compares false with everything, so a plain range test could let it through; the rule
        // is that it becomes the minimum.
        QTest::newRow("nan") << float(std::nan("")) << 0.0f;
    }

    void clamping()
    {
        QFETCH(float, value);
        QFETCH(float, expected);
        QEffectParameter p(0.5f, 0.0f, 1.0f, QStringLiteral("R"), nullptr, 1);
        p.setFloatValue(value);
        QCOMPARE(p.floatValue(), expected);
    }

    void minimumWinsOverMaximum()
    {
        // With a minimum of 8 above a maximum of 3 the result is as in max(min(5, 3), 8) = 8, and
        // any value set later ends at 8 too.
        QEffectParameter p(5, 8, 3, QStringLiteral("N"), nullptr, 1);
        QCOMPARE(p.intValue(), 8);
        p.setIntValue(0);
        QCOMPARE(p.intValue(), 8);
    }

    void setIntMaximum()
    {
        QEffectParameter p(8, 2, 10, QStringLiteral("N"), nullptr, 1);
        // Lowering the maximum also pulls the current value down, from 8 to 5.
        p.setIntMaximum(5);
        QCOMPARE(p.intMaximum(), 5);
        QCOMPARE(p.intValue(), 5);
        p.setIntMaximum(1); // below the minimum: ignored
        QCOMPARE(p.intMaximum(), 5);
    }

    void colourListRule()
    {
        TstQEffectParameterEffect e;
        // Index 4 is the colour list, which allows 2 to 10 entries. A list that is too short is
        // refused whole, while one that is too long is cut to its first 10.
        QEffectParameter *p = e.param(4);
        const QList<QKvlColor> before = p->colorsValue();
        p->setColorsValue({QKvlColor(QColor(0, 255, 0))});
        QCOMPARE(p->colorsValue(), before); // too short: kept
        QCOMPARE(e.changes.size(), 1);      // but still notified
        QList<QKvlColor> twelve;
        for (int i = 0; i < 12; ++i)
            twelve << QKvlColor(QColor(i, 0, 0));
        p->setColorsValue(twelve);
        QCOMPARE(p->colorsValue(), twelve.mid(0, 10));
        e.computation().waitForFinished();
    }

    void choiceKeeps255Options()
    {
        QStringList options;
        for (int i = 0; i < 300; ++i)
            options << QString::number(i);
        // Of 300 options the first 255 stay, so the last valid index is 254. index() returns the
        // raw number, so code that looks up an option needs boundedIndex(), which turns 400 into
        // 254 and -3 into 0.
        QEffectParameter p(options, QStringLiteral("C"), nullptr, 1);
        QCOMPARE(p.textOptions().size(), 255);
        p.setIndex(400);
        QCOMPARE(p.index(), 400); // stored as given
        QCOMPARE(p.boundedIndex(), 254);
        p.setIndex(-3);
        QCOMPARE(p.boundedIndex(), 0);
    }

    void notifyingSetterWaitsAndLocks()
    {
        TstQEffectParameterEffect e;
        e.param(0)->setIntValue(3);
        // The second argument switches the notification off, so only the first call appears in
        // changes.
        e.param(0)->setIntValue(4, false);
        QCOMPARE(e.changes, QList<QEffectParameter *>{e.param(0)});
        QCOMPARE(e.lockedForRead, QList<bool>{true});
        e.computation().waitForFinished();
        QVERIFY(e.isComputed());
    }

    void copyValueFrom()
    {
        TstQEffectParameterEffect a;
        TstQEffectParameterEffect b;
        a.param(0)->setIntValue(7);
        a.param(3)->setFontValue(QStringLiteral("Sans"));
        a.param(6)->setIndex(2);
        a.param(7)->setStringValue(QStringLiteral("/media/clip.mp4"));
        a.param(8)->setFontValue(QStringLiteral("Serif"));
        a.param(9)->setDirection(6);
        // Both effects have the same parameters in the same order, so type and name match at each
        // index and each copy must succeed.
        for (int i = 0; i < a.paramCount(); ++i)
            QVERIFY(b.param(i)->copyValueFrom(a.param(i)));
        QCOMPARE(b.param(0)->intValue(), 7);
        QCOMPARE(b.param(3)->fontValue(), QStringLiteral("Sans"));
        QCOMPARE(b.param(6)->index(), 2);
        QCOMPARE(b.param(7)->stringValue(), QStringLiteral("/media/clip.mp4"));
        QCOMPARE(b.param(8)->fontValue(), QStringLiteral("Serif"));
        QCOMPARE(b.param(9)->direction(), 6);
        // Another type or another name: nothing copied.
        QVERIFY(!b.param(0)->copyValueFrom(a.param(1)));
        // The type still matches, so the name alone causes the refusal; the target keeps 7
        // although the source now holds 2.
        b.param(0)->setName(QStringLiteral("Other"));
        a.param(0)->setIntValue(2);
        QVERIFY(!b.param(0)->copyValueFrom(a.param(0)));
        QCOMPARE(b.param(0)->intValue(), 7);
        a.computation().waitForFinished();
        b.computation().waitForFinished();
    }

    void fileFilterText()
    {
        QEffectParameter p(false, QStringLiteral("Media"), nullptr, 1);
        QCOMPARE(p.fileFilterText(), QString());
        p.addFileFilter(QStringLiteral("Videos"), QStringLiteral("*.mp4 *.avi"));
        QCOMPARE(p.fileFilterText(), QStringLiteral("Videos(*.mp4 *.avi)"));
        p.addFileFilter(QStringLiteral("Images"), QStringLiteral("*.png "));
        // The filter added second comes first in the text. Entries are joined with ;;, the
        // separator Qt's file dialogs expect, and a pattern keeps its trailing blank.
        QCOMPARE(p.fileFilterText(), QStringLiteral("Images(*.png );;Videos(*.mp4 *.avi)"));
    }

    void xmlRoundTripOfEveryType()
    {
        TstQEffectParameterEffect a;
        a.setDuration(2000);
        a.param(0)->setIntValue(9);
        // Six decimals, which the element checked below must contain unrounded.
        a.param(1)->setFloatValue(0.123457f);
        a.param(2)->setBoolValue(false);
        // The & and angle brackets have to be escaped on writing and restored on reading.
        a.param(3)->setStringValue(QStringLiteral("Text & <stuff>"));
        a.param(3)->setFontValue(QStringLiteral("DejaVu Sans"));
        QKvlColor partial;
        // Just one component is set on this colour, and its text form is compared after loading to
        // show that it comes back the same.
        partial.setComponent(QKvlColor::Amber, 0.5f);
        a.param(4)->setColorsValue({QKvlColor(QColor(10, 20, 30)), partial, QKvlColor(QColor(0, 0, 0))});
        a.param(5)->setPointsValue({QPointF(0.1, 0.2), QPointF(-3.5, 1e-7)});
        a.param(6)->setIndex(1);
        a.param(7)->setStringValue(QStringLiteral("/tmp/a.webm"));
        a.param(8)->setFontValue(QStringLiteral("Mono"));
        a.param(9)->setDirection(8);
        const QByteArray xml = tstQEffectParameterSave(a);
        QVERIFY(xml.contains("<PARAM TYPE=\"1\" ID=\"2\" VAL=\"0.123457\"/>"));
        QVERIFY(xml.contains("<PARAMS NB=\"10\">"));
        QVERIFY(xml.contains("DURATION=\"2000\""));

        TstQEffectParameterEffect b;
        QVERIFY(tstQEffectParameterLoad(b, xml));
        // Loading leaves the effect suspended, so it doesn't compute until its owner resumes it.
        QVERIFY(b.isComputationSuspended());
        QCOMPARE(b.stepCount(), 50);
        QCOMPARE(tstQEffectParameterSave(b), xml);
        QCOMPARE(b.param(4)->colorsValue().size(), 3);
        QCOMPARE(b.param(4)->colorsValue().at(1).toString(), partial.toString());
        QCOMPARE(b.param(3)->stringValue(), QStringLiteral("Text & <stuff>"));
        a.computation().waitForFinished();
    }

    void textWithoutFontHasNoFontAttribute()
    {
        TstQEffectParameterEffect a;
        const QByteArray xml = tstQEffectParameterSave(a);
        // An empty font is left out of the element entirely, and reading an element without it
        // leaves the font empty.
        QVERIFY(xml.contains("<PARAM TYPE=\"3\" ID=\"4\" VAL=\"Hello\"/>"));
        TstQEffectParameterEffect b;
        QVERIFY(tstQEffectParameterLoad(b, xml));
        QCOMPARE(b.param(3)->fontValue(), QString());
    }

    void paramOfAnotherTypeIsSkipped()
    {
        // The integer parameter receives a boolean PARAM: it keeps its type and
        // value, and the read reports the skip.
        const QByteArray xml = "<EFFECT TYPE=\"5\" ID=\"9002\" DURATION=\"400\"><PARAMS NB=\"3\">"
                               "<PARAM TYPE=\"2\" ID=\"1\" VAL=\"1\"/>"
                               "<PARAM TYPE=\"1\" ID=\"2\" VAL=\"0.75\"/>"
                               "<PARAM TYPE=\"42\" ID=\"3\"/>"
                               "</PARAMS></EFFECT>";
        TstQEffectParameterEffect b;
        // False reports that something was skipped, but the load doesn't stop there: the real
        // parameter after the mismatched one still gets 0.75, and the unknown type 42 leaves the
        // boolean at true.
        QVERIFY(!tstQEffectParameterLoad(b, xml));
        QCOMPARE(b.param(0)->type(), int(QEffectParameter::TypeInteger));
        QCOMPARE(b.param(0)->intValue(), 10);
        QCOMPARE(b.param(1)->floatValue(), 0.75f);
        QCOMPARE(b.param(2)->type(), int(QEffectParameter::TypeBoolean));
        QCOMPARE(b.param(2)->boolValue(), true);
    }

    void extraParamsAndHugeListsAreBounded()
    {
        // The NB counts disagree with the content on purpose of the checks: 99 parameters are
        // announced and one colour, where 5000 colours follow.
        QByteArray xml = "<EFFECT TYPE=\"5\" ID=\"9002\" DURATION=\"400\"><PARAMS NB=\"99\">"
                         "<PARAM TYPE=\"0\" ID=\"1\" VAL=\"3\"/><PARAM TYPE=\"1\" ID=\"2\" VAL=\"0.5\"/>"
                         "<PARAM TYPE=\"2\" ID=\"3\" VAL=\"0\"/><PARAM TYPE=\"3\" ID=\"4\" VAL=\"x\"/>"
                         "<PARAM TYPE=\"4\" ID=\"5\"><COLORS NB=\"1\">";
        for (int i = 0; i < 5000; ++i)
            xml += "<COLOR VAL=\"1/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1\"/>";
        xml += "</COLORS></PARAM>";
        for (int i = 0; i < 20; ++i)
            xml += "<PARAM TYPE=\"0\" ID=\"99\" VAL=\"1\"/>";
        xml += "</PARAMS></EFFECT><AFTER/>";
        TstQEffectParameterEffect b;
        QXmlStreamReader r(xml);
        r.readNextStartElement();
        b.load(r);
        QCOMPARE(b.param(0)->intValue(), 3);
        // The parameter's own maximum decides the length, not the announced count of 1 or the 5000
        // elements present.
        QCOMPARE(b.param(4)->colorsValue().size(), 10);
        // The 20 surplus PARAM elements create no new parameters.
        QCOMPARE(b.paramCount(), 10);
        // Even with surplus content the reader must end on the closing EFFECT tag, so that a
        // caller can go on with whatever follows the element.
        QVERIFY(r.isEndElement() && r.name() == QLatin1String("EFFECT"));
    }
};

QTEST_MAIN(tst_QEffectParameter)
#include "tst_QEffectParameter.moc"
