// Feature racks and feature groups: a new rack, groups per profile and the
// generic group, shown lines following the selection, the rack element
// written and read back byte for byte, line values reaching a fixture's
// DMX bytes after a save and reload, key times and reading edge cases.

#include "StageTestSupport.h"

#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithFeature.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFeatureGroup.h"
#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using namespace ShowTest;

// A show with one area of wash fixtures (dimmer, red, green, blue and a
// wheel of two ranges) and a timeline scene of that area; a second
// profile of two beams whose last channel drives beam 1 only.
struct FeatureRackStage : ScenarioStage
{
    // The stage owns both profiles, while the patched fixtures hold plain pointers to them.
    // Members of this struct are destroyed before its base, so the fixtures have to be gone by
    // then; the destructor body sees to that.
    std::unique_ptr<CFXLFixture> wash;
    std::unique_ptr<CFXLFixture> bar;

    // Washes are patched first and bars after them, so fixture numbers below `washes` are washes.
    // With one of each, the wash starts at address 1 and the bar at 6, because a wash takes five
    // channels and a bar two.
    explicit FeatureRackStage(int washes = 2, int bars = 0)
        : ScenarioStage(1)
    {
        // Tests address channels by their index in this list: 0 dimmer, 1 red, 2 green, 3 blue, 4
        // wheel. The wheel's two presets split the byte into 0 to 127 and 128 to 255, which the
        // expected wheel bytes depend on.
        wash.reset(ShowTest::profile(QStringLiteral("Wash.fxl2"),
                                     {channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)}),
                                      channel(26, {preset(66, 0, 255)}), channel(27, {preset(67, 0, 255)}),
                                      channel(11, {preset(8, 0, 127), preset(10, 128, 255)})}));
        // The identifier is fixed because it appears in saved racks, both as the FAMILY of a
        // feature group and inside the preset reference of a key point. Reading finds the profile
        // again through it.
        wash->setUuid(QStringLiteral("00000000-0000-4000-8000-0000000000a1"));
        // Two beam positions make this a two-beam profile, and the trailing {1} limits the second
        // channel to beam 1. That limit is what lets a group hide one of its lines when only beam
        // 0 is selected.
        bar.reset(ShowTest::profile(QStringLiteral("Bar.fxl2"),
                                    {channel(7, {preset(4, 0, 255, true)}), channel(11, {preset(8, 0, 255)}, {1})},
                                    {QPointF(0, 0), QPointF(0.5, 0)}));
        bar->setUuid(QStringLiteral("00000000-0000-4000-8000-0000000000b1"));
        int address = 1;
        for (int i = 0; i < washes + bars; ++i) {
            const bool isWash = i < washes;
            // The number is padded to three digits, so fixture 0 ends in f000 and fixture 1 in
            // f001. The expected rack element names its beams by these identifiers.
            patch(address, 1, isWash ? wash.get() : bar.get(),
                  QStringLiteral("00000000-0000-4000-8000-00000000f%1").arg(i, 3, 10, QLatin1Char('0')));
            address += isWash ? 5 : 2;
        }
        addScene();
    }
    // The fixtures go before the profiles they use.
    ~FeatureRackStage() { deleteFixtures(); }

    // Reads the value the scene last computed for a fixture. Both arguments are indexes, the
    // channel being counted from 0 within the profile and not a DMX address.
    int dmx(int fixture, int channel)
    {
        return CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), fixtures.at(fixture))->getChannelDmxValue(channel);
    }
};

CFeatureGroup *featureRackAddGroup(CBlockRackWithFeature *rack, CFXLFixture *profile)
{
    // The rack is given as the group's parent and then told to insert it. Passing -1 puts a
    // profile group after the other profile groups but still ahead of the generic one, and
    // update() runs before the group is handed back, so callers can look at its shown lines at
    // once.
    auto *group = new CFeatureGroup(profile, rack);
    rack->insertFeatureGroup(group, -1);
    rack->update();
    return group;
}

QKvlColor featureRackColour(float r, float g, float b)
{
    QKvlColor c;
    // Clearing first leaves the other emitters unset, so two colours built here differ in nothing
    // but the three components given.
    c.clear();
    c.setComponent(QKvlColor::Red, r);
    c.setComponent(QKvlColor::Green, g);
    c.setComponent(QKvlColor::Blue, b);
    return c;
}

// The rack element as a block writes it.
QByteArray featureRackSave(CBlockRackWithFeature *rack)
{
    // The start tag and its two attributes are written here because saveContent() adds just what
    // goes inside the element. No document start is written and the writer's formatting stays off,
    // so the bytes begin with the tag and hold no line breaks, as the byte comparison needs.
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    writer.writeAttribute(QStringLiteral("RACKTYPE"), QString::number(rack->rackType()));
    writer.writeAttribute(QStringLiteral("KVLTLDURATION"), QString::number(rack->duration()));
    rack->saveContent(writer);
    writer.writeEndElement();
    return out;
}

// Reads a rack element into the rack; the reader ends on its end element.
bool featureRackLoad(CBlockRackWithFeature *rack, const QByteArray &xml)
{
    // Skips whatever comes before the first element, since loadContent() is called with the reader
    // standing on the rack's start tag. The duration attribute is not passed on here, so a caller
    // that needs a certain length sets it on the rack beforehand.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    const bool ok = rack->loadContent(reader);
    // Success takes more than the rack's own result: the reader must also have stopped on the
    // closing KVLRACK tag, because a caller reading a larger document goes on from there.
    return ok && reader.isEndElement() && reader.name() == QLatin1String("KVLRACK");
}

// Every key point kind a feature rack holds: a colour and a dimmer ramp,
// a pan/tilt point, and on the wash group a wheel that jumps between its
// two ranges without interpolating.
void featureRackFill(CBlockRackWithFeature *rack, CFeatureGroup *washGroup, CFXLFixture *wash)
{
    // The generic group's lines are fixed by position: 0 takes colours, 1 positions and 2 dimmer
    // levels. Both ramps run from tick 0 to tick 100, so at tick 25 red is at 0.75 and blue and
    // the dimmer are at 0.25.
    CFeatureGroup *generic = rack->genericGroup();
    generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(featureRackColour(1, 0, 0)), 0.0f, 0));
    generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(featureRackColour(0, 0, 1)), 100.0f, 0));
    generic->line(1)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0.25, 0.75)), 0.0f, 0));
    // With a plain number the arguments are level, position and transition; the next line thus
    // means level 1 at tick 100. With a preset in front, as for the wheel, the level moves to
    // second place.
    generic->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
    generic->line(2)->insertKeyPoint(CTimeLineKeyPoint(1.0f, 100.0f, 0));
    CFXLChannel *wheel = wash->getChannel(4);
    // Half of the first range 0 to 127 is 63.5, which gives byte 63. The second key point has
    // level 0 at tick 60, the start of its range, which gives byte 128.
    washGroup->line(4)->insertKeyPoint(CTimeLineKeyPoint(wheel->getPreset(0), 0.5f, 0.0f, 0));
    washGroup->line(4)->insertKeyPoint(CTimeLineKeyPoint(wheel->getPreset(1), 0.0f, 60.0f, 0));
}

// What featureRackFill() must produce on a rack of 100 ticks, that is 4000 milliseconds at 40
// each, with the generic dimmer line muted. Lines without key points are still written, NB counts
// the generic group too, and an empty FAMILY marks that group. Slots are written from 1, although
// the rack's slot map counts from 0. In a preset reference the last two numbers are the channel
// index and the preset index. The two colour marks are filled in by the test.
const char featureRackExpected[] =
    "<KVLRACK RACKTYPE=\"1\" KVLTLDURATION=\"4000\">"
    "<KVLTLBEAMS KVLUID=\"\" KVLTLNB=\"2\">"
    "<KVLTLBEAM KVLUID=\"00000000-0000-4000-8000-00000000f000\" KVLTLINDEX=\"0\" KVLTLSLOT=\"1\"/>"
    "<KVLTLBEAM KVLUID=\"00000000-0000-4000-8000-00000000f001\" KVLTLINDEX=\"0\" KVLTLSLOT=\"2\"/>"
    "</KVLTLBEAMS>"
    "<FEATUREGROUPS NB=\"2\">"
    "<FEATUREGROUP KVLUID=\"00000000-0000-4000-8000-0000000000c1\" NB=\"5\" "
    "FAMILY=\"00000000-0000-4000-8000-0000000000a1\">"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"3\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"0\"/></KVLTLSUBLINE>"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"3\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"0\"/></KVLTLSUBLINE>"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"3\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"0\"/></KVLTLSUBLINE>"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"3\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"0\"/></KVLTLSUBLINE>"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"3\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"2\">"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"0.5000000000\" V=\"2\" "
    "KVLTLPRESET=\"00000000-0000-4000-8000-0000000000a1|0|4|0\" KVLTLTYPE=\"4\"/>"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"60\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"0.0000000000\" V=\"2\" "
    "KVLTLPRESET=\"00000000-0000-4000-8000-0000000000a1|0|4|1\" KVLTLTYPE=\"4\"/>"
    "</KVLTLKEYPOINTS></KVLTLSUBLINE>"
    "</FEATUREGROUP>"
    "<FEATUREGROUP KVLUID=\"00000000-0000-4000-8000-0000000000c2\" NB=\"3\" FAMILY=\"\">"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"0\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"2\">"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLCOLOR=\"@COLOR0@\" KVLTLTYPE=\"1\"/>"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"100\" KVLTLTRANSITION=\"0\" KVLTLCOLOR=\"@COLOR1@\" KVLTLTYPE=\"1\"/>"
    "</KVLTLKEYPOINTS></KVLTLSUBLINE>"
    "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"1\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"1\">"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLX=\"0.25\" KVLTLY=\"0.75\" KVLTLTYPE=\"3\"/>"
    "</KVLTLKEYPOINTS></KVLTLSUBLINE>"
    "<KVLTLSUBLINE KVLTLMUTED=\"TRUE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"2\" KVLTLLINKPOINTS=\"FALSE\">"
    "<KVLTLKEYPOINTS KVLTLNB=\"2\">"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"0\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"0.0000000000\" KVLTLTYPE=\"4\"/>"
    "<KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\"100\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"1.0000000000\" KVLTLTYPE=\"4\"/>"
    "</KVLTLKEYPOINTS></KVLTLSUBLINE>"
    "</FEATUREGROUP>"
    "</FEATUREGROUPS>"
    "</KVLRACK>";

// A feature group element of one line holding one number key point.
QByteArray featureRackGroupXml(const QString &family, int nb = 1, int lines = 1, float position = 10.0f)
{
    // The announced count `nb` and the number of lines really written are separate arguments, so
    // that a caller can make them disagree. An empty family gives the element of a generic group.
    QByteArray xml = "<FEATUREGROUP KVLUID=\"\" NB=\"" + QByteArray::number(nb) + "\" FAMILY=\"" + family.toUtf8() + "\">";
    // Each line gets the same single key point, at the given position with level 0.75, so
    // stretching the rack depends on `position` alone.
    for (int i = 0; i < lines; ++i)
        xml += "<KVLTLSUBLINE KVLTLMUTED=\"FALSE\" KVLTLLOCKED=\"FALSE\" KVLTLTYPE=\"2\" KVLTLLINKPOINTS=\"FALSE\">"
               "<KVLTLKEYPOINTS KVLTLNB=\"1\"><KVLTLKEYPOINT MSEC=\"TRUE\" KVLTLPOSITION=\""
            + QByteArray::number(double(position))
            + "\" KVLTLTRANSITION=\"0\" KVLTLDATA=\"0.7500000000\" KVLTLTYPE=\"4\"/>"
              "</KVLTLKEYPOINTS></KVLTLSUBLINE>";
    return xml + "</FEATUREGROUP>";
}

// Slots as a scene's slot map lists them: repeated, out of order and beams
// the rack does not drive (-1).
const QVector<qint32> featureRackBatchSlots{0, 1, 2, -1, 3, 4, 4, 5, 2, -1, 9, 0};

// The colours and positions of all slots of a tick at once against each slot
// asked on its own; the entries of slots below 0 keep what they held.
bool featureRackBatchMatches(const CBlockRackWithFeature &rack, int tick)
{
    // Values that the racks under test do not produce. An entry still holding its marker after the
    // call was left alone, which is required for slots below 0 and wrong for the others.
    const QKvlColor colourMarker(QColor(1, 2, 3));
    const QPointF pointMarker(123.0, 456.0);
    const int n = featureRackBatchSlots.size();
    QVector<QKvlColor> colours(n, colourMarker);
    QVector<QPointF> points(n, pointMarker);
    // The rack knows no colour to be its neighbour's: every flag is 0.
    QVector<quint8> same(n, quint8(7));
    // Both batch calls must report success before their results are looked at. The flags started
    // at 7, so the check that follows also fails if the rack leaves a flag unwritten, even for a
    // slot of -1.
    if (!rack.colorsAt(tick, featureRackBatchSlots.constData(), n, colours.data(), same.data()) ||
        !rack.positionsAt(tick, featureRackBatchSlots.constData(), n, points.data()))
        return false;
    if (std::any_of(same.cbegin(), same.cend(), [](quint8 flag) { return flag != 0; }))
        return false;
    // For a slot of -1 the expected value is the marker itself; for the others it comes from the
    // single-slot lookups. Repeated slots such as 4, 4 are checked entry by entry, so a batch that
    // reuses a result has to fill both places.
    for (int k = 0; k < n; ++k) {
        const int slot = featureRackBatchSlots.at(k);
        const QKvlColor colour = slot < 0 ? colourMarker : rack.colorAt(tick, nullptr, slot);
        const QPointF point = slot < 0 ? pointMarker : rack.positionAt(tick, slot);
        if (!(colours.at(k) == colour) || points.at(k) != point) {
            // Prints what the batch gave, along with tick and slot, because the caller merely sees
            // a false result.
            qWarning() << "tick" << tick << "slot" << slot << colours.at(k).toString() << points.at(k);
            return false;
        }
    }
    return true;
}

} // namespace

// Each test builds its own block, and a stage where it needs fixtures, so no state passes from one
// to the next. A failing check returns from the test function at once; the stack objects are then
// cleaned up in reverse order. Slots ending in _data supply the rows for the test of the same
// name.
class TstFeatureRack : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. Rack kinds have to be registered before a
    // block asks for rack type 1 by its number or a rack is copied through the registry.
    void initTestCase() { CBlockRackKinds::registerAll(); }

    void newRackHasTheGenericGroupOnly()
    {
        FeatureRackStage stage;
        CTimeLineBlockArchi block(nullptr, 1);
        // The cast is checked here, which proves that type 1 gives a rack with feature groups.
        // Most later tests rely on that and use a static cast.
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block.rack());
        QVERIFY(rack);
        QCOMPARE(rack->rackType(), 1);
        QCOMPARE(rack->displayName(), QStringLiteral("BASIC"));
        QVERIFY(rack->hasTargets());
        // The same length in two forms: milliseconds as a number, and a time of five seconds.
        QCOMPARE(rack->duration(), 5000);
        QCOMPARE(rack->durationTime(), KVLTime(0, 5, 0));
        QCOMPARE(rack->featureGroupCount(), 1);
        CFeatureGroup *generic = rack->featureGroup(0);
        QCOMPARE(generic, rack->genericGroup());
        // A null profile stands for the generic group, so this lookup finds it while any real
        // profile would not.
        QCOMPARE(rack->featureGroupForMode(nullptr), generic);
        QCOMPARE(generic->index(), 0);
        QCOMPARE(generic->name(), QStringLiteral("Generic"));
        QCOMPARE(generic->lineCount(), 3);
        // No beam is selected yet, and still all three generic lines are shown: the generic group
        // does not depend on the selection.
        QCOMPARE(generic->shownLines(), generic->lines());
        const QStringList names{QStringLiteral("Color"), QStringLiteral("Pan/Tilt"), QStringLiteral("Dimmer")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(generic->lineName(i), names.at(i));
            // For generic lines the kind equals the line number, and the same 0, 1 and 2 are
            // written as the line's KVLTLTYPE. Changing the order of the lines would therefore
            // change saved files.
            QCOMPARE(generic->line(i)->kind(), i);
            QCOMPARE(generic->line(i)->lineNumber(), i);
            QVERIFY(generic->line(i)->isFolded());
        }
        QCOMPARE(generic->lineName(3), QStringLiteral("Unknown"));
        // A new block takes the rack's five seconds.
        QCOMPARE(block.duration(), KVLTime(0, 5, 0));
        // Without key points nothing is given.
        QCOMPARE(rack->valueAt(-1, 2, 0), -1.0f);
        // Each lookup has its own way of saying that there is no value: -1 for a level, the point
        // (-1, -1) for a position, a colour without set components, and null for a preset. Callers
        // must test for these before using the result.
        QCOMPARE(rack->positionAt(0, 0), QPointF(-1.0, -1.0));
        QVERIFY(!rack->colorAt(0, nullptr, 0).isComponentSet(QKvlColor::Red));
        QCOMPARE(rack->presetAt(-1, 2, 0), nullptr);
        // Five seconds are 125 ticks of 40 milliseconds, numbered 0 to 124. The first and the last
        // tick are listed even when no key point exists.
        QCOMPARE(rack->keyTimes(), (QList<KVLTime>{KVLTime(0), KVLTime(124)}));
    }

    void groupsPerProfileAndTheGenericLast()
    {
        // One wash with one beam and one bar with two, so the area covers both profiles.
        FeatureRackStage stage(1, 1);
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = static_cast<CBlockRackWithFeature *>(block.rack());
        rack->setSelection(CFixtureBeamSelections(stage.area->getBeams()));
        // Both groups are inserted with -1. The second lands behind the first, and the generic
        // group moves from index 0 to 2 to stay last.
        CFeatureGroup *washGroup = featureRackAddGroup(rack, stage.wash.get());
        CFeatureGroup *barGroup = featureRackAddGroup(rack, stage.bar.get());
        QCOMPARE(rack->featureGroupCount(), 3);
        QCOMPARE(washGroup->index(), 0);
        QCOMPARE(barGroup->index(), 1);
        QCOMPARE(rack->genericGroup()->index(), 2);
        QCOMPARE(rack->featureGroup(2), rack->genericGroup());
        // One past the end and a negative index both give null and not the generic group.
        QCOMPARE(rack->featureGroup(3), nullptr);
        QCOMPARE(rack->featureGroup(-1), nullptr);
        QCOMPARE(rack->featureGroupForMode(stage.wash.get()), washGroup);
        QCOMPARE(rack->featureGroupForMode(stage.bar.get()), barGroup);
        QCOMPARE(washGroup->name(), QStringLiteral("wash"));
        QCOMPARE(washGroup->lineCount(), 5);
        QCOMPARE(washGroup->lineName(4), QStringLiteral("C11"));
        // Lines of a profile group are of kind 3, numbered by channel; only
        // colour channels interpolate.
        const QList<bool> interpolates{true, true, true, true, false};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(washGroup->line(i)->kind(), 3);
            QCOMPARE(washGroup->line(i)->lineNumber(), i);
            QCOMPARE(washGroup->line(i)->interpolate(), interpolates.at(i));
        }

        // Removing a group renumbers the rest; the caller owns it again.
        rack->removeFeatureGroup(washGroup);
        QCOMPARE(rack->featureGroupCount(), 2);
        QCOMPARE(barGroup->index(), 0);
        QCOMPARE(rack->genericGroup()->index(), 1);
        // With its group gone, a profile is simply not found; the lookup does not fall back to the
        // generic group.
        QCOMPARE(rack->featureGroupForMode(stage.wash.get()), nullptr);
        // The group goes back by index this time. Inserting with -1 would have put it behind the
        // bar group, and the order checked below would be reversed.
        rack->insertFeatureGroup(washGroup, 0);
        QCOMPARE(washGroup->index(), 0);
        QCOMPARE(barGroup->index(), 1);
        // The profiles come in group order, and the generic group adds no entry.
        QCOMPARE(rack->profiles(), (QList<CFXLFixture *>{stage.wash.get(), stage.bar.get()}));

        // A copy of the rack copies every group and its lines.
        washGroup->line(4)->insertKeyPoint(CTimeLineKeyPoint(0.25f, 12.0f, 0));
        // The registry returns a new rack that the caller owns. The pointer is declared after the
        // block and so is destroyed before it, which matters because the block was passed to the
        // copy.
        std::unique_ptr<CBlockRack> copy(CBlockRackRegistry::copy(rack, &block));
        auto *other = dynamic_cast<CBlockRackWithFeature *>(copy.get());
        QVERIFY(other);
        QCOMPARE(other->featureGroupCount(), 3);
        CFeatureGroup *copied = other->featureGroupForMode(stage.wash.get());
        // The copy has to hold groups and lines of its own. If it shared them, editing one block
        // would change the other.
        QVERIFY(copied && copied != washGroup);
        QCOMPARE(copied->index(), 0);
        QVERIFY(copied->line(4) != washGroup->line(4));
        QCOMPARE(copied->line(4)->getNumberOfKeyPoints(), 1);
        QVERIFY(!copied->line(4)->interpolate());
        // Just the sizes can be compared, since the shown lines of the copy are different objects.
        QCOMPARE(copied->shownLines().size(), washGroup->shownLines().size());
        QCOMPARE(other->duration(), rack->duration());
    }

    void shownLinesFollowTheSelectedBeams()
    {
        // No wash is patched, so fixture 0 is the bar with its two beams.
        FeatureRackStage stage(0, 1);
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = static_cast<CBlockRackWithFeature *>(block.rack());
        CFixture *bar = stage.fixtures.at(0);
        // The beam is selected before the group is added, which checks that a new group takes
        // account of an existing selection and not merely of later changes.
        rack->addBeamAndUpdate(bar->getBeam(0));
        CFeatureGroup *group = featureRackAddGroup(rack, stage.bar.get());
        // The wheel drives beam 1 only: with beam 0 alone it is not shown.
        QCOMPARE(group->shownLines(), (QVector<CTimeLineAutomationArchi *>{group->line(0)}));
        // Adding the second beam must refresh the group that is already there: its second line now
        // has a beam to drive.
        rack->addBeamAndUpdate(bar->getBeam(1));
        QCOMPARE(group->shownLines(), group->lines());
        rack->clearSelection();
        // Without any selected beam a profile group shows nothing at all, while the generic group
        // keeps its three lines.
        QVERIFY(group->shownLines().isEmpty());
        QCOMPARE(rack->genericGroup()->shownLines(), rack->genericGroup()->lines());
    }

    void rackElementRoundTripsByteForByte()
    {
        // The stage must outlive the reading further down, since the saved FAMILY identifier has
        // to lead back to this very profile object.
        FeatureRackStage stage;
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = static_cast<CBlockRackWithFeature *>(block.rack());
        // 100 ticks of 40 milliseconds give the 4000 of the expected duration attribute.
        rack->setDuration(KVLTime(100));
        rack->setSelection(CFixtureBeamSelections(stage.area->getBeams()));
        CFeatureGroup *washGroup = featureRackAddGroup(rack, stage.wash.get());
        // Both groups get fixed identifiers, because the expected text contains them literally.
        washGroup->setUuid(QStringLiteral("00000000-0000-4000-8000-0000000000c1"));
        rack->genericGroup()->setUuid(QStringLiteral("00000000-0000-4000-8000-0000000000c2"));
        featureRackFill(rack, washGroup, stage.wash.get());
        // One muted line makes sure that a TRUE gets through saving, while the other lines cover
        // FALSE.
        rack->genericGroup()->line(2)->setMuted(true);

        const QByteArray saved = featureRackSave(rack);
        QByteArray expected(featureRackExpected);
        // The colour text is taken from the colour class, so this test pins down the place of a
        // colour in the element but not how a colour is spelled.
        expected.replace("@COLOR0@", featureRackColour(1, 0, 0).toString().toUtf8());
        expected.replace("@COLOR1@", featureRackColour(0, 0, 1).toString().toUtf8());
        // Bytes are compared, not parsed elements, so a different order of attributes, another
        // number format or any added white space makes this fail.
        QCOMPARE(saved, expected);

        // Read back by a block, which hands the rack its stored duration.
        CTimeLineBlockArchi other(nullptr, 1);
        // The reader is moved onto the KVLRACK start tag first, because loadRack() starts from an
        // element that is already open.
        QXmlStreamReader reader(saved);
        reader.readNextStartElement();
        QVERIFY(other.loadRack(reader));
        auto *back = dynamic_cast<CBlockRackWithFeature *>(other.rack());
        QVERIFY(back && back != rack);
        QCOMPARE(back->featureGroupCount(), 2);
        QCOMPARE(back->featureGroupForMode(stage.wash.get())->getUuid(), washGroup->getUuid());
        QCOMPARE(back->genericGroup()->index(), 1);
        QCOMPARE(back->genericGroup()->name(), QStringLiteral("Generic"));
        // The element has no attribute for interpolation. After reading, the flag has to be worked
        // out again from the profile's channel, or the wheel would glide between its ranges.
        QVERIFY(!back->featureGroupForMode(stage.wash.get())->line(4)->interpolate());
        // The reference ending in 4|1 must lead to the same preset object the profile holds, not
        // to an equal copy.
        QCOMPARE(back->featureGroupForMode(stage.wash.get())->line(4)->getKeyPoint(1)->preset(),
                 stage.wash->getChannel(4)->getPreset(1));
        QCOMPARE(back->duration(), 4000);
        // Saving the rack just read checks that nothing was lost or altered on the way in,
        // including values the single checks above do not look at.
        QCOMPARE(featureRackSave(back), saved);
    }

    void lineValuesReachTheFixtureAfterReload_data()
    {
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("dimmer");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("wheel");
        // Colour and dimmer ramp from 0 to 100 (bytes are cut, not
        // rounded); the wheel holds its first range's half (it does not
        // interpolate) and takes the start of its second range once past
        // its key point at 60.
        QTest::newRow("start") << 0 << 0 << 255 << 0 << 63;
        // At a quarter 0.25 x 255 = 63.75 is cut to 63, and red at 0.75 x 255 = 191.25 to 191. The
        // wheel's 63 comes from elsewhere: half of 127 is 63.5, cut as well.
        QTest::newRow("a quarter") << 25 << 63 << 191 << 63 << 63;
        QTest::newRow("half") << 50 << 127 << 127 << 127 << 63;
        // Tick 61 is the first tick past the wheel's key point at 60. The ramps give 0.61 x 255 =
        // 155.55, cut to 155, and 0.39 x 255 = 99.45, cut to 99.
        QTest::newRow("second range") << 61 << 155 << 99 << 155 << 128;
        // The last tick inside a block of 100 ticks is 99, so the ramps do not quite reach their
        // ends: 252.45 becomes 252 and 2.55 becomes 2.
        QTest::newRow("near the end") << 99 << 252 << 2 << 252 << 128;
    }
    void lineValuesReachTheFixtureAfterReload()
    {
        QFETCH(int, tick);
        QFETCH(int, dimmer);
        QFETCH(int, red);
        QFETCH(int, blue);
        QFETCH(int, wheel);
        FeatureRackStage stage;
        // Only these bytes leave the scope below. The first block and its rack are destroyed
        // before the reload, so what reaches the fixtures must come from the saved element.
        QByteArray saved;
        {
            CTimeLineBlockArchi scratch(nullptr, 1);
            auto *rack = static_cast<CBlockRackWithFeature *>(scratch.rack());
            rack->setDuration(KVLTime(100));
            rack->setSelection(CFixtureBeamSelections(stage.area->getBeams()));
            featureRackFill(rack, featureRackAddGroup(rack, stage.wash.get()), stage.wash.get());
            saved = featureRackSave(rack);
        }
        CTimeLineArchi *line = stage.scene->timeLine(0);
        // The block is created on the heap with its timeline as parent and is then given to the
        // scene, unlike the scratch block, which lives on the stack.
        auto *block = new CTimeLineBlockArchi(line, 1);
        QXmlStreamReader reader(saved);
        reader.readNextStartElement();
        QVERIFY(block->loadRack(reader));
        // The length of the content is read from the element as milliseconds. It stays separate
        // from the block's own duration, which is set in ticks two lines below.
        QCOMPARE(block->contentDuration(), 4000);
        block->setStartTime(KVLTime(0));
        // The block starts at 0 and is exactly as long as its rack, so a scene tick and the rack
        // tick have the same number and the rows can be worked out from the key points directly.
        block->setDuration(KVLTime(100));
        stage.scene->addBlock(line, block);
        // The slots 1 and 2 of the saved element have become 0 and 1. The map is indexed by the
        // beam's place in the area.
        QCOMPARE(block->rack()->slotMap(), (QVector<qint32>{0, 1}));

        // The time has to be set first, because compute() evaluates the scene at its current time.
        stage.scene->setCurrentTime(KVLTime(tick));
        stage.scene->compute();
        // Both washes must give the same bytes, as each ramp holds a single colour and not a list
        // spread over the slots. Green stays 0 since neither end of the ramp contains any.
        for (int f = 0; f < stage.fixtures.size(); ++f) {
            QCOMPARE(stage.dmx(f, 0), dimmer);
            QCOMPARE(stage.dmx(f, 1), red);
            QCOMPARE(stage.dmx(f, 2), 0);
            QCOMPARE(stage.dmx(f, 3), blue);
            QCOMPARE(stage.dmx(f, 4), wheel);
        }
    }

    // A scene tick (which reads the blocks' colours and positions for all
    // beams at once, and a feature block's lines once per profile beam)
    // gives the records a beam-by-beam evaluation of the same blocks gives,
    // with blending, saturation and opacity on the upper block, and with
    // profile groups whose lines drive channels (a dimmer preset taking the
    // level, a wheel, a line driving one beam of two, a muted line) over
    // fixtures of two profiles, and with a lower block whose colour line has
    // no key points (its colour sets no emitter: the tick writes the upper
    // block's colour alone).
    void sceneTickMatchesBeamByBeam_data()
    {
        // The blending mode travels as an int, so the enumerator is cast in the row that uses it;
        // 0 is used where the row asks for no special mode. The other columns switch parts of the
        // two blocks on or off.
        QTest::addColumn<int>("blending");
        QTest::addColumn<bool>("saturation");
        QTest::addColumn<bool>("opacity");
        QTest::addColumn<bool>("profileLines");
        QTest::addColumn<bool>("lowerColours");
        QTest::newRow("plain") << 0 << false << false << false << true;
        QTest::newRow("opacity") << 0 << false << true << false << true;
        QTest::newRow("saturation") << 0 << true << false << false << true;
        QTest::newRow("blending, saturation, opacity") << int(QKvlColor::BlendMultiply) << true << true << false
                                                       << true;
        QTest::newRow("profile lines") << 0 << false << false << true << true;
        QTest::newRow("profile lines, opacity") << 0 << false << true << true << true;
        QTest::newRow("lower block without colours") << 0 << false << false << false << false;
        QTest::newRow("lower block without colours, profile lines, opacity") << 0 << false << true << true << false;
    }

    void sceneTickMatchesBeamByBeam()
    {
        QFETCH(int, blending);
        QFETCH(bool, saturation);
        QFETCH(bool, opacity);
        QFETCH(bool, profileLines);
        QFETCH(bool, lowerColours);
        // Five washes give five beams. With profile lines three bars follow and add two beams
        // each, so eleven beams are evaluated, and the beam count differs from the fixture count.
        FeatureRackStage stage(5, profileLines ? 3 : 0);
        CTLScenario *scene = stage.scene;
        // Inserted at 0, the new timeline moves the existing one to index 1. Index 0 is the upper
        // layer, applied last.
        scene->insertTimeLine(new CTimeLineArchi(scene, QStringLiteral("Upper")), 0);
        QVERIFY(scene->timeLineCount() >= 2);
        // Builds one block with its rack and places it over ticks 0 to 100. Everything is
        // configured before the block enters the scene. Timeline 0 means the upper block, which
        // decides several of the levels used below.
        auto addBlock = [&](int timeLine, const QList<QKvlColor> &from, const QList<QKvlColor> &to) {
            CTimeLineArchi *line = scene->timeLine(timeLine);
            auto *block = new CTimeLineBlockArchi(line, 1);
            auto *rack = static_cast<CBlockRackWithFeature *>(block->rack());
            rack->setDuration(KVLTime(100));
            rack->setSelection(CFixtureBeamSelections(stage.area->getBeams()));
            CFeatureGroup *generic = rack->genericGroup();
            // The upper block keeps its colours in any case. Without lowerColours the lower block
            // still drives the dimmer, so it takes part in the tick although it has no colour to
            // give.
            if (timeLine == 0 || lowerColours) {
                generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(from), 0.0f, 0));
                generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(to), 100.0f, 0));
            }
            generic->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.8f, 0.0f, 0));
            if (profileLines) {
                // The two blocks use different levels for the same channels, red rising in the
                // upper and falling in the lower. A tick that applied them in the wrong order
                // would give different bytes.
                const bool upper = timeLine == 0;
                CFeatureGroup *washGroup = featureRackAddGroup(rack, stage.wash.get());
                CFeatureGroup *barGroup = featureRackAddGroup(rack, stage.bar.get());
                CFXLChannel *wheel = stage.wash->getChannel(4);
                washGroup->line(4)->insertKeyPoint(CTimeLineKeyPoint(wheel->getPreset(0), 0.5f, 0.0f, 0));
                washGroup->line(4)->insertKeyPoint(CTimeLineKeyPoint(wheel->getPreset(1), 0.0f, 60.0f, 0));
                CFXLPreset *red = stage.wash->getChannel(1)->getPreset(0);
                washGroup->line(1)->insertKeyPoint(CTimeLineKeyPoint(red, upper ? 0.1f : 0.9f, 0.0f, 0));
                washGroup->line(1)->insertKeyPoint(CTimeLineKeyPoint(red, upper ? 0.7f : 0.2f, 100.0f, 0));
                CFXLPreset *blue = stage.wash->getChannel(3)->getPreset(0);
                // This line has a key point and is muted afterwards, so it would change the blue
                // channel if either way of evaluating overlooked the muting.
                washGroup->line(3)->insertKeyPoint(CTimeLineKeyPoint(blue, 0.6f, 0.0f, 0));
                washGroup->line(3)->setMuted(true);
                CFXLPreset *dimmer = stage.bar->getChannel(0)->getPreset(0);
                barGroup->line(0)->insertKeyPoint(CTimeLineKeyPoint(dimmer, upper ? 0.4f : 0.3f, 0.0f, 0));
                barGroup->line(0)->insertKeyPoint(CTimeLineKeyPoint(dimmer, 1.0f, 100.0f, 0));
                CFXLPreset *barWheel = stage.bar->getChannel(1)->getPreset(0);
                // The channel belongs to beam 1 alone, so the evaluation for beam 0 of the same
                // bar has to leave it as it is.
                barGroup->line(1)->insertKeyPoint(CTimeLineKeyPoint(barWheel, 0.25f, 0.0f, 0));
            }
            block->setStartTime(KVLTime(0));
            block->setDuration(KVLTime(100));
            scene->addBlock(line, block);
            return block;
        };
        // The key points hold lists of different lengths, two colours leading to one here and
        // three to one in the upper block. Slots therefore get different colours, and a result
        // copied from a neighbouring beam would show.
        addBlock(1, {featureRackColour(0.2f, 0.4f, 0.6f), featureRackColour(1, 0, 0)},
                 {featureRackColour(0, 1, 0.5f)});
        CTimeLineBlockArchi *upper =
            addBlock(0, {featureRackColour(0, 0, 1), featureRackColour(0.9f, 0.1f, 0.3f), featureRackColour(1, 1, 1)},
                     {featureRackColour(0.5f, 0.25f, 0)});
        scene->timeLine(0)->setBlending(blending);
        // The second key point stands at 4000, which is the block's 100 ticks in milliseconds,
        // whereas the rack's lines put their end at 100.
        if (opacity) {
            CTimeLineAutomationArchi *line = upper->automationOfKind(1);
            QVERIFY(line);
            line->insertKeyPoint(CTimeLineKeyPoint(0.3f, 0.0f, 0));
            line->insertKeyPoint(CTimeLineKeyPoint(0.9f, 4000.0f, 0));
        }
        if (saturation) {
            CTimeLineAutomationArchi *line = upper->automationOfKind(2);
            QVERIFY(line);
            line->insertKeyPoint(CTimeLineKeyPoint(0.2f, 0.0f, 0));
            line->insertKeyPoint(CTimeLineKeyPoint(0.7f, 4000.0f, 0));
        }
        // The key points were put on the automation lines directly, so values the block may have
        // cached are dropped before the scene reads them.
        upper->invalidateAutomationCache();
        scene->setDuration(KVLTime(100));
        const QList<CFixtureBeam *> beams = stage.area->getBeams();
        // Tick 0 is the start, 17 lies between key points, and 60 is exactly the position of the
        // wheel's second key point.
        for (int tick : {0, 17, 60}) {
            // Both ways of evaluating must start from empty records. Otherwise the second would
            // blend over the results of the first, or would pass merely by leaving them in place.
            CDmxFixtureData::clearMap(scene->getFixtureDatas());
            scene->setCurrentTime(KVLTime(tick));
            scene->compute();
            // The results are copied out because the records are cleared again before the second
            // evaluation.
            QList<QKvlColor> ticked;
            QList<int> tickedBytes;
            for (int b = 0; b < beams.size(); ++b)
                ticked << CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), beams.at(b)->getFixture())
                              ->getColor(beams.at(b)->getIndex());
            for (int f = 0; f < stage.fixtures.size(); ++f) {
                for (int c = 0; c < 5; ++c)
                    tickedBytes << stage.dmx(f, c);
            }
            // The wash's wheel is driven by its profile's line.
            if (profileLines)
                QVERIFY(tickedBytes.at(4) > 0);
            // From here the same tick is rebuilt by hand, one beam after the other, using the
            // scene's single-beam evaluation.
            CDmxFixtureData::clearMap(scene->getFixtureDatas());
            for (int b = 0; b < beams.size(); ++b) {
                CFixtureBeam *beam = beams.at(b);
                CDmxFixtureData *record = CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), beam->getFixture());
                // Timelines are walked from the last to the first, so the upper one at index 0 is
                // blended over what the lower one has already written. The other direction would
                // give a different picture.
                for (int t = scene->timeLineCount() - 1; t >= 0; --t) {
                    CTimeLineArchi *line = scene->timeLine(t);
                    // The lookup takes milliseconds, so the tick is converted: tick 17 becomes
                    // 680. It may find no block, which the next line checks before the pointer is
                    // used.
                    auto *block = static_cast<CTimeLineBlockArchi *>(line->getBlockAtMsecs(tick * KVLTime::TickMsecs));
                    if (!block || !block->rack())
                        continue;
                    // The map goes from the beam's index in the area to its slot in the rack. A
                    // beam outside the map gets -1 and is skipped, just like one the rack does not
                    // drive.
                    const int slot = block->rack()->slotMap().value(b, -1);
                    if (slot >= 0)
                        scene->evaluateBlock(line, block, tick, b, beam, slot, record, 1.0f);
                }
            }
            QList<int> beamBytes;
            for (int f = 0; f < stage.fixtures.size(); ++f) {
                for (int c = 0; c < 5; ++c)
                    beamBytes << stage.dmx(f, c);
            }
            // Colours are compared beam by beam, and a failure prints the beam-by-beam colour
            // first and the tick's colour second.
            for (int b = 0; b < beams.size(); ++b) {
                const QKvlColor byBeam = CDmxFixtureData::getMapEntry(scene->getFixtureDatas(), beams.at(b)->getFixture())
                                             ->getColor(beams.at(b)->getIndex());
                QVERIFY2(byBeam == ticked.at(b), qPrintable(byBeam.toString() + QLatin1String(" / ") + ticked.at(b).toString()));
            }
            // The channel bytes are compared as well, because profile lines write to channels
            // directly and a difference there need not show in a beam's colour.
            QCOMPARE(tickedBytes, beamBytes);
        }
    }

    void outputLookups()
    {
        // Four washes give the rack four slots, 0 to 3.
        FeatureRackStage stage(4);
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = static_cast<CBlockRackWithFeature *>(block.rack());
        rack->setSelection(CFixtureBeamSelections(stage.area->getBeams()));
        CFeatureGroup *generic = rack->genericGroup();
        // A colour list spreads over the slots: slot s of four entries
        // takes the place s / 4 along it.
        const QList<QKvlColor> list{featureRackColour(1, 0, 0), featureRackColour(0, 1, 0)};
        generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(list), 0.0f, 0));
        // Slot 0 stands at the start of the list and is pure red. Slot 4 stands at 4 / 4 = 1, the
        // very end, and is pure green; it is one past the last real slot, asked for here to reach
        // that end.
        QCOMPARE(rack->colorAt(0, nullptr, 0).getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(rack->colorAt(0, nullptr, 4).getComponent(QKvlColor::Green), 1.0f);
        generic->line(1)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0.5, 0.25)), 0.0f, 0));
        // A single key point at tick 0 still holds at tick 7, and slot 3 gets the same point.
        QCOMPARE(rack->positionAt(7, 3), QPointF(0.5, 0.25));
        generic->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.75f, 0.0f, 0));
        // The arguments are group, line and tick. Group -1 means the generic group, which at this
        // moment also has index 0, so the next line gives the same level. A missing group or line
        // gives -1.
        QCOMPARE(rack->valueAt(-1, 2, 9), 0.75f);
        QCOMPARE(rack->valueAt(0, 2, 9), 0.75f);
        QCOMPARE(rack->valueAt(5, 2, 9), -1.0f);
        QCOMPARE(rack->valueAt(-1, 3, 9), -1.0f);
        // Muted lines give nothing.
        for (int i = 0; i < 3; ++i)
            generic->line(i)->setMuted(true);
        QCOMPARE(rack->valueAt(-1, 2, 9), -1.0f);
        QCOMPARE(rack->positionAt(7, 3), QPointF(-1.0, -1.0));
        QVERIFY(!rack->colorAt(0, nullptr, 0).isComponentSet(QKvlColor::Red));

        // The new group takes index 0 and the generic one moves to 1, so from here on group 0
        // means the wash.
        CFeatureGroup *washGroup = featureRackAddGroup(rack, stage.wash.get());
        CFXLPreset *p = stage.wash->getChannel(4)->getPreset(1);
        washGroup->line(4)->insertKeyPoint(CTimeLineKeyPoint(p, 0.5f, 10.0f, 0));
        QCOMPARE(rack->presetAt(0, 4, 20), p);
        QCOMPARE(rack->presetAt(0, 3, 20), nullptr);
        QCOMPARE(rack->presetAt(7, 4, 20), nullptr);
    }

    // The colours and positions of all slots of a tick at once are, slot for
    // slot, what each slot asked on its own gives, also after a line changes.
    void batchLookups()
    {
        // No stage is needed: the rack has no selected beams, and lookups are made by slot number
        // alone.
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block.rack());
        QVERIFY(rack);
        CFeatureGroup *generic = rack->genericGroup();
        // The empty rack comes first, since batch calls must report success and give the unset
        // colour and the (-1, -1) point even when there is nothing to evaluate.
        QVERIFY(featureRackBatchMatches(*rack, 0));
        const QList<QKvlColor> from{featureRackColour(1, 0, 0), featureRackColour(0, 1, 0),
                                    featureRackColour(0, 0.5f, 1)};
        const QList<QKvlColor> to{featureRackColour(0, 0, 1), featureRackColour(1, 1, 0)};
        // Three colours lead to two, so the batch has to blend lists of different lengths. The
        // colour line ends at 40 and the position line at 20, which keeps the two from changing at
        // the same ticks.
        generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(from), 0.0f, 0));
        generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(to), 40.0f, 0));
        generic->line(1)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0.5, 0.25)), 0.0f, 0));
        generic->line(1)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0.1, 0.9)), 20.0f, 0));
        // The ticks cover the start, a place inside both ramps, the exact end of the position
        // ramp, the tick before the colour ramp ends, and one past both.
        for (int tick : {0, 9, 20, 39, 55})
            QVERIFY(featureRackBatchMatches(*rack, tick));
        // Tick 9 was already evaluated with both lines active. Asking again after muting shows
        // whether an earlier result was kept, and the last check makes sure that the colour is
        // really unset and not just equally wrong both ways.
        generic->line(0)->setMuted(true);
        generic->line(1)->setMuted(true);
        QVERIFY(featureRackBatchMatches(*rack, 9));
        QVERIFY(!rack->colorAt(9, nullptr, 1).isComponentSet(QKvlColor::Red));
    }

    void keyTimes_data()
    {
        // Positions are where key points are put on the profile group, in any order; ticks are the
        // key times expected, in ascending order.
        QTest::addColumn<QList<float>>("positions");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("none") << QList<float>{} << QList<int>{0, 124};
        // Whole ticks strictly inside; ends and repeats are not added.
        QTest::newRow("inside") << QList<float>{30.6f, 10.0f, 0.0f, 124.0f, 30.2f, 200.0f}
                                << QList<int>{0, 10, 30, 124};
    }
    void keyTimes()
    {
        QFETCH(QList<float>, positions);
        QFETCH(QList<int>, ticks);
        FeatureRackStage stage(1);
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = static_cast<CBlockRackWithFeature *>(block.rack());
        rack->setSelection(CFixtureBeamSelections(stage.area->getBeams()));
        CFeatureGroup *group = featureRackAddGroup(rack, stage.wash.get());
        for (int i = 0; i < positions.size(); ++i)
            group->line(i % 5)->insertKeyPoint(CTimeLineKeyPoint(0.5f, positions.at(i), 0));
        // Key points of the generic group add nothing.
        rack->genericGroup()->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.5f, 50.0f, 0));
        QList<KVLTime> expected;
        for (int t : ticks)
            expected.append(KVLTime(t));
        QCOMPARE(rack->keyTimes(), expected);
    }

    void readingEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("profileGroups");
        QTest::addColumn<int>("genericLines");
        QTest::addColumn<int>("ticks");
        // The identifier of the stage's wash profile, so that groups carrying this family are
        // matched to it while the family "gone" is not.
        const QString wash = QStringLiteral("00000000-0000-4000-8000-0000000000a1");
        // The last key point at 300 ticks stretches a rack of 250.
        QTest::newRow("stretched") << "<FEATUREGROUPS NB=\"1\">" + featureRackGroupXml(wash, 1, 1, 300.0f)
                + "</FEATUREGROUPS>" << true << 1 << 3 << 300;
        // An unknown profile reads as the generic group; a second one
        // replaces the first.
        QTest::newRow("unknown family") << "<FEATUREGROUPS NB=\"2\">" + featureRackGroupXml(QStringLiteral("gone"))
                + featureRackGroupXml(QString(), 2, 2) + "</FEATUREGROUPS>" << true << 0 << 2 << 250;
        // A line count that differs from NB keeps what was read.
        QTest::newRow("wrong line count") << "<FEATUREGROUPS NB=\"1\">" + featureRackGroupXml(wash, 4, 2)
                + "</FEATUREGROUPS>" << true << 1 << 3 << 250;
        // A group count that differs from NB reports failure and keeps the groups.
        QTest::newRow("wrong group count") << "<FEATUREGROUPS NB=\"3\">" + featureRackGroupXml(wash)
                + "</FEATUREGROUPS>" << false << 1 << 3 << 250;
        // Without a FEATUREGROUPS element the reading still succeeds and the generic group keeps
        // its three lines. The number of profile groups is not compared for this row.
        QTest::newRow("no groups") << QByteArray("<OTHER/>") << true << 0 << 3 << 250;
    }
    void readingEdgeCases()
    {
        QFETCH(QByteArray, groups);
        QFETCH(bool, ok);
        QFETCH(int, profileGroups);
        QFETCH(int, genericLines);
        QFETCH(int, ticks);
        FeatureRackStage stage(1);
        CTimeLineBlockArchi block(nullptr, 1);
        auto *rack = static_cast<CBlockRackWithFeature *>(block.rack());
        // 250 ticks are the 10000 milliseconds written in the element. The length is set here
        // because featureRackLoad() does not apply that attribute.
        rack->setDuration(KVLTime(250));
        // A group for the bar is present before reading. The rows with FEATUREGROUPS expect at
        // most the wash group afterwards, so reading has to replace the old groups and not add to
        // them.
        featureRackAddGroup(rack, stage.bar.get());
        const QByteArray xml = "<KVLRACK RACKTYPE=\"1\" KVLTLDURATION=\"10000\">" + groups + "</KVLRACK>";
        QCOMPARE(featureRackLoad(rack, xml), ok);
        if (groups.startsWith("<FEATUREGROUPS"))
            QCOMPARE(rack->profileGroups().size(), profileGroups);
        QCOMPARE(rack->genericGroup()->lineCount(), genericLines);
        // Whatever was read, the generic group must come last, so its index equals the number of
        // profile groups.
        QCOMPARE(rack->genericGroup()->index(), rack->profileGroups().size());
        // The duration is the longer of the rack's own length and the last key point: 300 for the
        // stretched row, while a key point at 10 leaves the 250 as it is.
        QCOMPARE(rack->durationTime().toTicks(), ticks);
        if (profileGroups == 1 && groups.startsWith("<FEATUREGROUPS")) {
            CFeatureGroup *group = rack->featureGroup(0);
            QCOMPARE(group->profile(), stage.wash.get());
            // Neither the line number nor the interpolation is part of the element, so both must
            // have been restored from the line's place and the profile's channel.
            QCOMPARE(group->line(0)->lineNumber(), 0);
            QVERIFY(group->line(0)->interpolate());
        }
    }
};

// Starts the tests with a core application, so no display is needed. The include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstFeatureRack)
#include "tst_featurerack.moc"
