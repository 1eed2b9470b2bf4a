/*
 * Tests the racks that put an effect into a timeline block: pixel colour, mapped colour and
 * position. Two stub effects with predictable output stand in front of the racks, so a colour or
 * point read back tells which column or step the rack asked for. Helpers save and load rack
 * content through XML, and recompute a slot's step independently so that single and batch position
 * lookups can be checked against it. Colour tests wait for the effect's computation before
 * reading. The rack kind registry is shared by the whole process, so tests that rely on it
 * register the kinds first and the last one removes them.
 */
#include <QtTest>

#include "StageTestSupport.h"

#include "CBlockRackRegistry.h"
#include "CBlockRackWithEffectMapping.h"
#include "CBlockRackWithEffectPixel.h"
#include "CBlockRackWithEffectPosition.h"
#include "CEffectColor.h"
#include "CMappingItem.h"
#include "CTimeLineBlockArchi.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// A pixel effect whose column x shows palette colour x mod 8 at full level.
class TstEffectRacksColour : public CEffectColor
{
public:
    explicit TstEffectRacksColour(int category = 2)
        : CEffectColor(descriptorFor(category))
    {
    }
    // Computation has to stop while this class still exists: drawFrame is virtual, and once this
    // destructor has finished, a call would no longer reach the override.
    ~TstEffectRacksColour() override { abortComputation(); }

    static CEffectDescriptor descriptorFor(int category)
    {
        CEffectDescriptor d;
        d.name = QStringLiteral("Columns");
        // Gives each category its own kind id, for example 9202 for the default category 2 and
        // 9203 for the mapping category 3.
        d.kindId = 9200 + category;
        d.category = category;
        return d;
    }

    void drawFrame(int frame) override
    {
        // Without a guarded frame nothing is drawn, and the back image is not touched.
        if (!takeGuardedFrame())
            return;
        QImage *image = backImage(frame, 0);
        // The colour depends on x alone, so a lookup that reads the wrong column shows up as a
        // wrong colour, while the row makes no difference. Columns 8 apart look the same.
        for (int x = 0; x < image->width(); ++x) {
            for (int y = 0; y < image->height(); ++y)
                image->setPixelColor(x, y, paletteColour(x % 8));
        }
    }
};

// A position effect: step s is the point (s, 0), with "Phasing" and
// "Symmetry" as the position kinds have them.
class TstEffectRacksMove : public CEffect
{
public:
    explicit TstEffectRacksMove(int kindId = 221, int category = 4)
        : CEffect(descriptorFor(kindId, category))
    {
        // The test effect builds its own two parameters, so a test can change phasing and symmetry
        // through the public pointers without needing an effect from the catalogue.
        phasingParameter = new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Phasing"), this, 2);
        symmetry = new QEffectParameter(false, QStringLiteral("Symmetry"), this, 3);
    }
    ~TstEffectRacksMove() override { abortComputation(); }

    static CEffectDescriptor descriptorFor(int kindId, int category)
    {
        CEffectDescriptor d;
        d.name = QStringLiteral("Move");
        d.kindId = kindId;
        d.category = category;
        return d;
    }

    // Reads the parameter on every call, so a value set between two lookups counts from the next
    // one.
    float phasing() const override { return phasingParameter->floatValue(); }
    // Returns the step unwrapped as x, so the x of a rack position is exactly the step the rack
    // asked for, and a step outside the cycle would stay visible.
    CEffectValue valueAtStep(int step) override
    {
        CEffectValue v;
        v.point = QPointF(step, 0);
        return v;
    }
    CEffectValue valueAtPosition(float position) override
    {
        CEffectValue v;
        v.point = QPointF(position, 0);
        return v;
    }

    // This field hides the CEffect function of the same name. Through a TstEffectRacksMove pointer
    // it is the parameter itself; through a CEffect pointer, as in positionEffectBatch, it is a
    // call.
    QEffectParameter *phasingParameter;
    QEffectParameter *symmetry;
};

// Returns the XML even when saveContent fails and reports the result through ok, so a test can
// check both the failure and what was written before it.
QByteArray tstEffectRacksSave(CBlockRack &rack, bool *ok)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("KVLRACK"));
    *ok = rack.saveContent(w);
    w.writeEndElement();
    return xml;
}

bool tstEffectRacksLoad(CBlockRack &rack, const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    // Moves the reader from the start of the document onto the root element, which is where
    // loadContent takes over.
    r.readNextStartElement();
    return rack.loadContent(r);
}

// Brings a step into 0 to 39 for the 40 step cycle of positionRack. The remainder of a negative
// number is negative in C++, so 40 is added before the second remainder: -3 gives -3, then 37,
// then 37.
int tstEffectRacksWrap(int step)
{
    return (step % 40 + 40) % 40;
}

// A slot's step walked from the first (or, mirrored, the last) slot one lag
// at a time, as a slot asked on its own gets it.
double tstEffectRacksWalkedStep(int tick, int slot, int steps, int elements, double phasing, bool symmetric,
                                int half)
{
    // The lag is kept as a fraction and only the final position is rounded: 40 steps at phasing
    // 0.37 give 14.8, not 15. Rounding at each slot would drift further with every slot.
    const double lag = steps * phasing;
    auto move = [lag, steps](double &position) {
        // Wraps only when the lag is greater than the position, so a position equal to the lag
        // becomes 0 and not a full cycle. With lag 14.8, position 5 becomes 45 and then 30.2.
        if (lag > position)
            position += steps;
        position -= lag;
    };
    // The tick is not reduced to the cycle first: tick 41 of 40 steps stays 41 for slot 0.
    double position = tick;
    // With an odd count the middle slot belongs to the mirrored half: for 9 elements, slots 0 to 3
    // run forward and 4 to 8 are mirrored. A single element is never mirrored.
    if (!symmetric || elements <= 1 || slot < elements / 2) {
        for (int i = 0; i < slot; ++i)
            move(position);
    } else {
        // The last slot starts at half minus tick and runs backwards; slots before it trail by one
        // lag each. With half 20, tick 27 gives -7, which wraps to 33.
        position = double(half) - tick;
        if (position < 0)
            position += steps;
        for (int i = elements - 1; i > slot; --i)
            move(position);
    }
    return std::floor(position + 0.5);
}

// Slots as a scene's slot map lists them: in order, repeated, out of order,
// beams the rack does not drive (-1) and slots past the effect's elements.
const QVector<qint32> tstEffectRacksBatchSlots{0, 1, 2, -1, 3, 4, 4, 5, 6, 7, 8, 2, -1, 9, 11, 0};

// Every slot's position from the batch lookup against the slot asked on its
// own; the entries of slots below 0 keep what they held.
bool tstEffectRacksBatchMatches(const CBlockRack &rack, int tick)
{
    // A value the effects in these tests do not produce, so an entry for slot -1 that was written
    // to by mistake is noticed.
    const QPointF marker(123.0, 456.0);
    QVector<QPointF> row(tstEffectRacksBatchSlots.size(), marker);
    if (!rack.positionsAt(tick, tstEffectRacksBatchSlots.constData(), tstEffectRacksBatchSlots.size(), row.data()))
        return false;
    for (int k = 0; k < tstEffectRacksBatchSlots.size(); ++k) {
        const int slot = tstEffectRacksBatchSlots.at(k);
        const QPointF expected = slot < 0 ? marker : rack.positionAt(tick, slot);
        if (row.at(k) != expected) {
            qWarning() << "tick" << tick << "slot" << slot << row.at(k) << "instead of" << expected;
            return false;
        }
    }
    return true;
}

} // namespace

// The effect racks of timeline blocks: element count, colour and position
// lookups per slot, and the rack content with its effect element.
class tst_effectracks : public QObject
{
    Q_OBJECT

private slots:
    void pixelRackFollowsItsSelection()
    {
        Stage stage;
        CDmxFixture *f = stage.fixture(1);
        // The block takes the rack and the time line takes the block, so nothing is deleted by
        // hand here.
        auto *block = new CTimeLineBlockArchi(stage.timeLine, 2);
        auto *effect = new TstEffectRacksColour;
        effect->setDuration(400);
        auto *rack = new CBlockRackWithEffectPixel(block, effect);
        block->setRack(rack);
        stage.timeLine->addBlock(block);
        QCOMPARE(rack->displayName(), QStringLiteral("PIXEL FX"));
        QVERIFY(rack->isEffect() && rack->hasTargets() && !rack->isMapping());

        rack->setSelection(CFixtureBeamSelections(f->getBeams()));
        rack->update();
        // The four selected beams become the rack's targets, and the effect's resolution and frame
        // width follow that count.
        QCOMPARE(rack->targetCount(), 4);
        QCOMPARE(effect->resolution(), 4);
        QCOMPARE(effect->frameWidth(), 4u);
        // Frames are drawn by a computation of the effect, so the colour is read only after it has
        // finished.
        effect->computation().waitForFinished();
        // Slot 2 reads pixel 2: the third palette colour, yellow.
        const QKvlColor c = rack->colorAt(3, f->getBeams().at(2), 2);
        QCOMPARE(c.getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(c.getComponent(QKvlColor::Green), 1.0f);
        QCOMPARE(c.getComponent(QKvlColor::Blue), 0.0f);

        QCOMPARE(rack->duration(), 400);
        rack->setDuration(KVLTime(0, 0, 2000));
        // One step lasts 40 ms, so 2000 ms make 50 steps. The length set on the rack reaches the
        // effect.
        QCOMPARE(effect->stepCount(), 50);
        QCOMPARE(rack->durationTime().totalMsecs(), 2000);
        effect->computation().waitForFinished();
    }

    void rackWithoutEffect()
    {
        CBlockRackWithEffectPixel rack(nullptr, nullptr);
        bool ok = true;
        const QByteArray xml = tstEffectRacksSave(rack, &ok);
        QVERIFY(!ok);
        // The writer closes an element without content in the short form, so this also proves that
        // the failed save wrote nothing.
        QCOMPARE(xml, QByteArray("<KVLRACK/>"));
        // With no effect to ask, the duration falls back to a single 40 ms step.
        QCOMPARE(rack.duration(), 40);
        QVERIFY(!rack.colorAt(0, nullptr, 0).isValid());
        QCOMPARE(rack.mediaPath(), QString());
    }

    void contentRoundTrip()
    {
        CBlockRackWithEffectPixel rack(nullptr, createEffect(effectCatalogue(), 0, false));
        rack.setDuration(KVLTime(0, 0, 1200));
        bool ok = false;
        const QByteArray xml = tstEffectRacksSave(rack, &ok);
        QVERIFY(ok);
        QCOMPARE(xml, QByteArray("<KVLRACK><KVLTLBEAMS KVLUID=\"\" KVLTLNB=\"0\"/>"
                                 "<EFFECT TYPE=\"1\" ID=\"0\" DURATION=\"1200\"><PARAMS NB=\"0\"/></EFFECT></KVLRACK>"));
        CBlockRackWithEffectPixel back(nullptr, nullptr);
        QVERIFY(tstEffectRacksLoad(back, xml));
        QVERIFY(back.effect());
        QCOMPARE(back.effect()->kindId(), 0);
        QCOMPARE(back.duration(), 1200);
        // Loading must leave the effect's computation enabled; an effect still suspended would not
        // compute its frames.
        QVERIFY(!back.effect()->isComputationSuspended());
        bool again = false;
        // Saving the reloaded rack must give the same bytes, which covers the empty beam list and
        // the attributes not checked one by one above.
        QCOMPARE(tstEffectRacksSave(back, &again), xml);
    }

    // A new effect block plays one pass of its effect, and keeps it
    // through a save and a reload (a content of one tick cut the reloaded
    // effect to its first step).
    void effectBlockKeepsItsEffectsLength()
    {
        // The saved block names its rack by kind code, so the kinds are registered before anything
        // is reloaded. This test does not count on another one having done it.
        CBlockRackWithEffect::registerRackKinds();
        CEffect *effect = createEffect(effectCatalogue(), 130, true);
        QVERIFY(effect);
        effect->setDuration(3000);
        CTimeLineBlockArchi block(nullptr, effect);
        // The block is 9 s long and the effect 3 s, so the content length has to come from the
        // effect and not from the block.
        block.setDuration(KVLTime(0, 9, 0));
        QCOMPARE(block.contentDurationTime().totalMsecs(), 3000);
        QCOMPARE(block.rack()->duration(), 3000);
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(block.save(writer));
        }
        QVERIFY(xml.contains("<KVLRACK RACKTYPE=\"2\" KVLTLDURATION=\"3000\">"));
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        // The cast selects the constructor that takes an effect, here with none; the rack and its
        // effect then come from the XML.
        CTimeLineBlockArchi back(nullptr, static_cast<CEffect *>(nullptr));
        QVERIFY(back.loadAttributes(reader));
        QCOMPARE(back.contentDurationTime().totalMsecs(), 3000);
        QCOMPARE(back.rack()->duration(), 3000);
        // Three passes over the block: tick 74 is one step before the end of
        // the first, as before the save.
        QCOMPARE(back.rackStep(74), block.rackStep(74));
        // 3000 ms are 75 steps, numbered 0 to 74, so tick 74 still lies in the first pass and maps
        // to itself.
        QCOMPARE(back.rackStep(74), 74);
        static_cast<CBlockRackWithEffect *>(back.rack())->effect()->computation().waitForFinished();
        effect->computation().waitForFinished();
    }

    void unknownKindStopsTheRead()
    {
        CBlockRackWithEffectPixel rack(nullptr, nullptr);
        QVERIFY(!tstEffectRacksLoad(rack, "<KVLRACK><EFFECT TYPE=\"3\" ID=\"14\" DURATION=\"40\"/></KVLRACK>"));
        // The failed read leaves the rack without an effect, not with a half built one.
        QCOMPARE(rack.effect(), nullptr);
    }

    void copyClonesTheEffect()
    {
        CBlockRackWithEffectPixel rack(nullptr, createEffect(effectCatalogue(), 0, false));
        rack.setDuration(KVLTime(0, 0, 800));
        CBlockRackWithEffectPixel copy(rack, nullptr);
        QVERIFY(copy.effect());
        // A rack owns its effect, so two racks sharing one would both delete it.
        QVERIFY(copy.effect() != rack.effect());
        QCOMPARE(copy.effect()->duration(), 800);
    }

    void legacyEffect()
    {
        CBlockRackWithEffectPixel rack(nullptr, nullptr);
        // The effect of type 1 with index 0 saves no parameters, as contentRoundTrip shows, so
        // "Nothing" matches none of them. The load has to succeed all the same.
        QXmlStreamReader r(QByteArray("<KVLTLEFFECT KVLTLTYPE=\"1\" KVLTLINDEX=\"0\"><KVLTLPARAMS KVLTLNB=\"1\">"
                                      "<KVLTLPARAM KVLTLNAME=\"Nothing\" KVLTLTYPE=\"0\" KVLTLVALUE=\"3\"/>"
                                      "</KVLTLPARAMS></KVLTLEFFECT>"));
        r.readNextStartElement();
        QVERIFY(rack.loadLegacyEffect(r));
        QVERIFY(rack.effect());
        QVERIFY(!rack.effect()->isComputationSuspended());
        QXmlStreamReader bad(QByteArray("<KVLTLEFFECT KVLTLTYPE=\"1\" KVLTLINDEX=\"14\"/>"));
        bad.readNextStartElement();
        QVERIFY(!rack.loadLegacyEffect(bad));
    }

    // The expected values assume 4 elements and 40 steps, so phasing 0.25 is a lag of exactly 10
    // steps. With symmetry, slots 0 and 1 run forward and slots 2 and 3 are mirrored.
    void positionRack_data()
    {
        QTest::addColumn<float>("phasing");
        QTest::addColumn<bool>("symmetry");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("tick");
        QTest::addColumn<double>("expected");
        QTest::newRow("no phasing, any slot") << 0.0f << false << 221 << 3 << 17 << 17.0;
        QTest::newRow("slot 1 trails by 10") << 0.25f << false << 221 << 1 << 25 << 15.0;
        // Tick 4 is less than the lag of 10, so a cycle is added: 4 + 40 - 10 = 34.
        QTest::newRow("slot 1 wraps") << 0.25f << false << 221 << 1 << 4 << 34.0;
        QTest::newRow("slot 3 trails by 30") << 0.25f << false << 221 << 3 << 35 << 5.0;
        QTest::newRow("symmetry slot 0") << 0.25f << true << 221 << 0 << 7 << 7.0;
        QTest::newRow("symmetry slot 1") << 0.25f << true << 221 << 1 << 7 << double(tstEffectRacksWrap(7 - 10));
        QTest::newRow("symmetry slot 3") << 0.25f << true << 221 << 3 << 7 << double(tstEffectRacksWrap(20 - 7));
        // Slot 3 starts the mirrored half at 20 - 7 = 13, and slot 2 trails it by 10, which leaves
        // 3.
        QTest::newRow("symmetry slot 2") << 0.25f << true << 221 << 2 << 7 << double(tstEffectRacksWrap(10 - 7));
        QTest::newRow("symmetry slot 2 wraps") << 0.25f << true << 221 << 2 << 15 << double(tstEffectRacksWrap(10 - 15));
        // Kind 225 mirrors over all 40 steps instead of 20: 40 - 7 = 33.
        QTest::newRow("points mirror over the cycle") << 0.25f << true << 225 << 3 << 7 << 33.0;
        // The mirrored half runs the other way even without phasing.
        QTest::newRow("symmetry at phasing 0, slot 1") << 0.0f << true << 221 << 1 << 7 << 7.0;
        QTest::newRow("symmetry at phasing 0, slot 2") << 0.0f << true << 221 << 2 << 7 << 13.0;
        QTest::newRow("symmetry at phasing 0, slot 3") << 0.0f << true << 221 << 3 << 7 << 13.0;
        QTest::newRow("symmetry at phasing 0 wraps") << 0.0f << true << 221 << 3 << 27 << 33.0;
        QTest::newRow("points mirror at phasing 0") << 0.0f << true << 225 << 2 << 7 << 33.0;
        // Elements are numbered 0 to 3, so slot 4 gets the point (-1, -1), whose x is checked
        // here.
        QTest::newRow("slot beyond the elements") << 0.25f << false << 221 << 4 << 7 << -1.0;
    }

    void positionRack()
    {
        QFETCH(float, phasing);
        QFETCH(bool, symmetry);
        QFETCH(int, kind);
        QFETCH(int, slot);
        QFETCH(int, tick);
        QFETCH(double, expected);
        auto *effect = new TstEffectRacksMove(kind);
        effect->setDuration(1600); // 40 steps
        effect->setResolution(4);
        effect->phasingParameter->setFloatValue(phasing);
        effect->symmetry->setBoolValue(symmetry);
        // The rack takes ownership of the effect, so the effect is created with new and not
        // deleted in the test.
        CBlockRackWithEffectPosition rack(nullptr, effect);
        QCOMPARE(rack.displayName(), QStringLiteral("MOVE FX"));
        QCOMPARE(rack.positionAt(tick, slot).x(), expected);
    }

    // Slots asked in any order, across ticks and settings, give what each
    // slot asked on its own gives.
    void positionRackSlotsInAnyOrder_data()
    {
        QTest::addColumn<float>("phasing");
        QTest::addColumn<bool>("symmetry");
        QTest::addColumn<int>("kind");
        QTest::newRow("phased") << 0.37f << false << 221;
        QTest::newRow("phased, symmetric") << 0.37f << true << 221;
        QTest::newRow("phased, symmetric points") << 0.11f << true << 225;
        QTest::newRow("symmetric at phasing 0") << 0.0f << true << 221;
        QTest::newRow("symmetric points at phasing 0") << 0.0f << true << 225;
    }

    void positionRackSlotsInAnyOrder()
    {
        QFETCH(float, phasing);
        QFETCH(bool, symmetry);
        QFETCH(int, kind);
        const int elements = 9;
        auto *effect = new TstEffectRacksMove(kind);
        effect->setDuration(1600); // 40 steps
        effect->setResolution(elements);
        effect->phasingParameter->setFloatValue(phasing);
        effect->symmetry->setBoolValue(symmetry);
        CBlockRackWithEffectPosition rack(nullptr, effect);
        const int half = kind == 225 ? 40 : 20;
        // Ascending, descending and mixed orders, the last with slot 3 twice in a row, so that a
        // lookup depending on the slot asked before it would give a wrong step.
        const QList<int> orders[] = {{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                     {8, 7, 6, 5, 4, 3, 2, 1, 0},
                                     {4, 2, 7, 0, 8, 5, 1, 6, 3, 3, 8, 0}};
        for (int tick : {0, 1, 13, 39, 41}) {
            for (const QList<int> &order : orders) {
                for (int slot : order) {
                    // Uses the phasing read back from the effect, because 0.37 stored as a float
                    // and widened to double is not the double 0.37.
                    const double expected = tstEffectRacksWalkedStep(tick, slot, 40, elements, double(effect->phasing()),
                                                                     symmetry, half);
                    QCOMPARE(rack.positionAt(tick, slot).x(), expected);
                }
            }
        }
        // A change of phasing between two slots is seen at once.
        QCOMPARE(rack.positionAt(5, 3).x(), tstEffectRacksWalkedStep(5, 3, 40, elements, double(effect->phasing()),
                                                                      symmetry, half));
        // In the row phased without symmetry, slot 3 at tick 5 stands at 0.6. Going on from there
        // with the new lag of 8 would give 33, while slot 4 walked afresh gives 13: 5, 37, 29, 21,
        // 13.
        effect->phasingParameter->setFloatValue(0.2f);
        QCOMPARE(rack.positionAt(5, 4).x(), tstEffectRacksWalkedStep(5, 4, 40, elements, double(effect->phasing()),
                                                                      symmetry, half));
    }

    // The positions of all slots of a tick at once are, slot for slot, what
    // each slot asked on its own gives, also right after the effect changes.
    void positionRackBatch_data()
    {
        QTest::addColumn<float>("phasing");
        QTest::addColumn<bool>("symmetry");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("category");
        QTest::newRow("unphased") << 0.0f << false << 221 << 4;
        QTest::newRow("phased") << 0.37f << false << 221 << 4;
        QTest::newRow("phased, mirrored at half a cycle") << 0.37f << true << 221 << 4;
        QTest::newRow("phased, points mirrored over the cycle") << 0.11f << true << 225 << 4;
        QTest::newRow("unphased, mirrored at half a cycle") << 0.0f << true << 221 << 4;
        // Category 3 is no position effect. The batch lookup must still report success and give
        // the same (-1, -1) as the single lookup.
        QTest::newRow("not a position effect") << 0.25f << false << 221 << 3;
    }

    void positionRackBatch()
    {
        QFETCH(float, phasing);
        QFETCH(bool, symmetry);
        QFETCH(int, kind);
        QFETCH(int, category);
        auto *effect = new TstEffectRacksMove(kind, category);
        effect->setDuration(1600); // 40 steps
        effect->setResolution(10);
        effect->phasingParameter->setFloatValue(phasing);
        effect->symmetry->setBoolValue(symmetry);
        CBlockRackWithEffectPosition rack(nullptr, effect);
        // Covers the first and last step, a tick past the cycle and a negative one.
        for (int tick : {0, 1, 13, 39, 41, -3})
            QVERIFY(tstEffectRacksBatchMatches(rack, tick));
        effect->phasingParameter->setFloatValue(phasing + 0.2f);
        // With 7 elements, slots 7, 8, 9 and 11 of the batch lie past the end, where before only
        // 11 did. The rack is kept, so it has to notice both changes by itself.
        effect->setResolution(7);
        QVERIFY(tstEffectRacksBatchMatches(rack, 5));
        effect->symmetry->setBoolValue(!symmetry);
        QVERIFY(tstEffectRacksBatchMatches(rack, 5));
    }

    // A position effect of the catalogue reads the points of many steps under
    // one lock: the same points as step by step, also after its points change.
    void positionEffectBatch()
    {
        CEffect *effect = createEffect(effectCatalogue(), 221, true);
        QVERIFY(effect);
        CBlockRackWithEffectPosition rack(nullptr, effect); // owns the effect
        effect->setDuration(2000);
        effect->setResolution(12);
        // The parameter may be null for an effect without phasing, hence the check.
        if (QEffectParameter *p = effect->phasingParameter())
            p->setFloatValue(0.3f);
        // The effect has 50 steps, so the list holds the last step, steps just past the end,
        // negative ones, one many cycles away and a repeated one.
        const QVector<int> steps{0, 1, 49, 50, 51, -1, -50, 1000, 7, 7};
        auto stepsMatch = [&]() {
            QVector<QPointF> points(steps.size());
            effect->pointsAtSteps(steps.constData(), steps.size(), points.data());
            for (int k = 0; k < steps.size(); ++k) {
                if (points.at(k) != effect->valueAtStep(steps.at(k)).point)
                    return false;
            }
            return true;
        };
        QVERIFY(stepsMatch());
        for (int tick : {0, 3, 26, 49})
            QVERIFY(tstEffectRacksBatchMatches(rack, tick));
        for (QEffectParameter *p : effect->params()) {
            if (p->type() == QEffectParameter::TypePoints) {
                // Changes the curve after points have been read, so points remembered from the old
                // curve would no longer match.
                p->setPointsValue({QPointF(0.1, 0.2), QPointF(0.9, 0.4), QPointF(0.5, 0.95)});
                break;
            }
        }
        QVERIFY(stepsMatch());
        for (int tick : {0, 3, 26, 49})
            QVERIFY(tstEffectRacksBatchMatches(rack, tick));
    }

    void positionRackNeedsAPositionEffect()
    {
        // Kind 221 is a position kind elsewhere in these tests; only the category differs, so it
        // is the category that decides.
        auto *effect = new TstEffectRacksMove(221, 3);
        effect->setDuration(1600);
        effect->setResolution(4);
        CBlockRackWithEffectPosition rack(nullptr, effect);
        QCOMPARE(rack.positionAt(3, 0), QPointF(-1, -1));
        QCOMPARE(rack.positionAt(3, -1), QPointF(-1, -1));
    }

    void mappingRackWithoutItemOrSize()
    {
        Stage stage;
        CDmxFixture *f = stage.fixture(1);
        auto *effect = new TstEffectRacksColour(3);
        effect->setDuration(80);
        CBlockRackWithEffectMapping rack(nullptr, effect);
        QCOMPARE(rack.displayName(), QStringLiteral("COLOR MAPPING FX"));
        CFixtureBeam *beam = f->getBeams().at(0);
        QVERIFY(!rack.colorAt(0, beam, 0).isValid());
        CMappingItem item;
        item.setPosition(beam->getPosition());
        // One side of zero is enough to make the lookup invalid, even though the height is 10.
        item.setSize(QSize(0, 10));
        rack.setMappingItem(&item);
        QVERIFY(!rack.colorAt(0, beam, 0).isValid());
        // The beam at the item's top-left corner reads cell (0, 0).
        item.setSize(QSize(50, 50));
        effect->computation().waitForFinished();
        QCOMPARE(rack.colorAt(0, beam, 0), effect->getKvlColorAt(0, 0, 0));
        QVERIFY(rack.colorAt(0, beam, 0).isValid());
        // A negative slot gives no colour even though the item and the beam are valid.
        QVERIFY(!rack.colorAt(0, beam, -1).isValid());
        // The item is declared after the rack and so destroyed before it; the rack has to let go
        // of the pointer first.
        rack.setMappingItem(nullptr);
    }

    void mediaKinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("mp4") << "/m/a.mp4" << 2;
        QTest::newRow("webm") << "/m/a.b.webm" << 2;
        // The extension is compared with its case, so MP4 does not count as mp4. For a name with
        // several dots, as in the row above, the last part decides.
        QTest::newRow("upper case") << "/m/a.MP4" << 0;
        QTest::newRow("picture") << "/m/a.png" << 0;
        QTest::newRow("no extension") << "/m/a" << 0;
    }

    void mediaKinds()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(CBlockRackWithEffect::mediaKindOf(path), kind);
    }

    void registeredKinds()
    {
        CBlockRackWithEffect::registerRackKinds();
        for (int code : {2, 3, 4}) {
            CBlockRack *rack = CBlockRackRegistry::create(code, nullptr);
            QVERIFY(rack);
            QCOMPARE(rack->rackType(), code);
            // The copy is a separate object of the same kind, so both are deleted.
            CBlockRack *copy = CBlockRackRegistry::copy(rack, nullptr);
            QCOMPARE(copy->rackType(), code);
            delete copy;
            delete rack;
        }
        // An effect of category 7 gets a rack of type 2, the pixel kind. The rack owns the effect,
        // and deleting the rack is enough.
        CBlockRack *pixel = CBlockRackRegistry::createForEffect(new TstEffectRacksColour(7), nullptr);
        QCOMPARE(pixel->rackType(), 2);
        delete pixel;
        CEffect *basic = createEffect(effectCatalogue(), 0, true);
        QCOMPARE(CBlockRackRegistry::effectName(basic), QStringLiteral("Basic block"));
        delete basic;
        // Takes the kinds and the effect hooks out of the shared registry again, so that nothing
        // registered here outlasts the test.
        for (int code : {2, 3, 4})
            CBlockRackRegistry::unregisterKind(code);
        CBlockRackRegistry::registerEffectRacks(nullptr, nullptr);
    }
};

// The test class is declared in a source file, so the code moc generates for it has to be included
// after it; without that, its meta object would be missing at link time.
QTEST_MAIN(tst_effectracks)
#include "tst_effectracks.moc"
