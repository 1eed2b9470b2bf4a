/*
 * Checks how CDmxFixtureData keeps two views of one fixture in step: a preset with a position for
 * each channel, and beam values such as dimmer, colour, pan and shutter for each beam. Most tests
 * build a small profile, wrap it in a Rig, construct the data from the Rig's fixture, write
 * through one side (DMX byte, preset position or beam setter) and read the other side back. The
 * Rig stays in scope throughout, because the data object is given a plain pointer to its fixture.
 * Later tests cover merging, the static functions on maps keyed by fixture pointer, and a profile
 * that changes mode under existing data.
 */
#include "DataTestSupport.h"

#include "CChannel.h"
#include "CFixtureBeam.h"

#include <QtTest>

using namespace DataTest;

// The channel data of one fixture: preset positions, beam values and the
// fixture-data maps.
class TestCDmxFixtureData : public QObject
{
    Q_OBJECT

private slots:
    // Three starting states are compared: a DMX fixture, an LED-pixel fixture and no fixture at
    // all.
    void constructionStates()
    {
        Rig dmx = rig(profile({channel(25, {preset(65, 0, 255)})}, 2));
        const CDmxFixtureData data(dmx.fixture.get());
        QCOMPARE(data.getNumberOfChannels(), 1);
        QCOMPARE(data.getNumberOfBeams(), 2);
        // A null preset pointer is how a channel without an entry shows itself.
        QVERIFY(!data.getPresetValue(0).preset);
        // A DMX fixture starts with every beam value "not set".
        const CDmxFixtureData::BeamValues unset = data.getBeamValue(1);
        // The numeric fields use -1 for "not set", so that 0 stays usable as a real value. Shutter
        // uses 0 for the same purpose, and colour its own validity flag.
        QCOMPARE(unset.dimmer, -1.0f);
        QCOMPARE(unset.pan, -1.0);
        QCOMPARE(unset.iris, -1.0f);
        QCOMPARE(unset.shutter, 0);
        QVERIFY(!unset.color.isValid());
        QVERIFY(data.updatesPresets);

        // An LED-pixel fixture starts at full.
        Rig led = ledRig(profile({channel(25, {preset(65, 0, 255)})}));
        const CDmxFixtureData pixel(led.fixture.get());
        const CDmxFixtureData::BeamValues full = pixel.getBeamValue(0);
        QCOMPARE(full.dimmer, 1.0f);
        QCOMPARE(full.shutter, 2);
        QCOMPARE(full.iris, 1.0f);
        for (int k = 0; k < 8; ++k)
            QVERIFY(full.color.isComponentSet(k));
        QCOMPARE(full.color.getComponent(QKvlColor::Intensity), 1.0f);

        // Data without a fixture must still answer its readers: no channels, and 0 for a channel
        // that does not exist. Copying it has to work as well.
        const CDmxFixtureData empty;
        QVERIFY(!empty.getFixture());
        QCOMPARE(empty.getNumberOfChannels(), 0);
        QCOMPARE(empty.getChannelDmxValue(0), quint8(0));
        const CDmxFixtureData copy(empty);
        QCOMPARE(copy.getNumberOfBeams(), 0);
    }

    // getBeamValue hands out the stored -1, while the single readers turn it into 0. Colour has no
    // such substitute and stays invalid.
    void readersClampUnsetValues()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        QCOMPARE(data.getIntensity(0), 0.0f);
        QCOMPARE(data.getPan(0), 0.0f);
        QCOMPARE(data.getTilt(0), 0.0f);
        QVERIFY(!data.getColor(0).isValid());
        QCOMPARE(data.getIntensity(7), 0.0f);
        data.setIntensity(0.4f, 0);
        QCOMPARE(data.getIntensity(0), 0.4f);
    }

    // QtTest runs presetValueToDmx once for each row here; QFETCH there must use the same column
    // names and types. A position is spread over the preset's range and the fraction is dropped:
    // 0.5 of 0-255 is 127.5 and gives 127.
    void presetValueToDmx_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("dmx");
        QTest::newRow("middle of 0-255") << 0 << 255 << 7 << false << 0.5f << 127;
        QTest::newRow("start of 10-19") << 10 << 19 << 7 << false << 0.0f << 10;
        QTest::newRow("end of 10-19") << 10 << 19 << 7 << false << 1.0f << 19;
        QTest::newRow("reversed 10-19 at 0") << 10 << 19 << 7 << true << 0.0f << 19;
        // The inverted type counts from the far end: (1 - 0.25) * 255 = 191.25, so 191.
        QTest::newRow("cyan is inverted") << 0 << 255 << 69 << false << 0.25f << 191;
        // Two inversions cancel out, leaving 0.25 * 255 = 63.75, so 63.
        QTest::newRow("reversed cyan cancels") << 0 << 255 << 69 << true << 0.25f << 63;
    }
    void presetValueToDmx()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, type);
        QFETCH(bool, reverse);
        QFETCH(float, value);
        QFETCH(int, dmx);
        CFXLPreset *p = preset(type, start, end);
        if (reverse)
            reversed(p);
        Rig r = rig(profile({channel(28, {p})}));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(0), value);
        // The cast to int gives QCOMPARE two operands of one type and makes a failure print a
        // number instead of a character.
        QCOMPARE(int(data.getChannelDmxValue(0)), dmx);
    }

    // Setting the preset of the fine channel alone has to fill both bytes. 0.5 * 65535 = 32767.5
    // is cut to 32767, which is 0x7FFF: coarse 127, fine 255.
    void sixteenBitPresetToDmx()
    {
        Rig r = rig(profile(sixteenBitPair(1, 63)));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(1), 0.5f);
        QCOMPARE(int(data.getChannelDmxValue(0)), 127);
        QCOMPARE(int(data.getChannelDmxValue(1)), 255);
        QCOMPARE(data.getBeamValue(0).pan, 0.5);
    }

    // The profile has a preset on 0-10 and one on 200 only. Byte 5 lies halfway through the first,
    // 200 is a range of one value and so position 0, and 100 falls in the gap and must leave the
    // channel without an entry.
    void dmxToPresetValue_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<float>("position");
        QTest::newRow("inside the first preset") << 5 << true << 0.5f;
        QTest::newRow("inside the second preset") << 200 << true << 0.0f;
        QTest::newRow("outside every preset") << 100 << false << 0.0f;
    }
    void dmxToPresetValue()
    {
        QFETCH(int, byte);
        QFETCH(bool, changes);
        QFETCH(float, position);
        Rig r = rig(profile({channel(10, {preset(7, 0, 10), preset(7, 200, 200)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setChannelValue(0, quint8(byte));
        const CDmxFixtureData::PresetValue entry = data.getPresetValue(0);
        QCOMPARE(entry.preset != nullptr, changes);
        if (changes)
            QCOMPARE(entry.value, position);
    }

    // With start equal to end there is no width to divide by, so the position has to be 0 whether
    // it comes from a byte or from a negative value that asks for the default.
    void flatPresetStoresZero()
    {
        Rig r = rig(profile({channel(10, {preset(7, 10, 10, false, 10)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setChannelValue(0, 10);
        QCOMPARE(data.getPresetValue(0).value, 0.0f);
        data.setPresetValue(r.preset(0), -1.0f);
        QCOMPARE(data.getPresetValue(0).value, 0.0f);
        QCOMPARE(int(data.getChannelDmxValue(0)), 10);
    }

    // A negative position stands for the preset's default, converted to a position: (150 - 100) /
    // (200 - 100) = 0.5, which reads back as byte 150.
    void negativeValueTakesPresetDefault()
    {
        Rig r = rig(profile({channel(10, {preset(7, 100, 200, false, 150)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(0), -1.0f);
        QCOMPARE(data.getPresetValue(0).value, 0.5f);
        QCOMPARE(int(data.getChannelDmxValue(0)), 150);
    }

    // Each byte is written on its own but belongs to one 16-bit value, so a write must combine
    // with the byte already there: 0x12 and then 0x34 make 0x1234, and 0x56 after that makes
    // 0x5634.
    void sixteenBitChannelValues()
    {
        Rig r = rig(profile(sixteenBitPair(1, 63)));
        CDmxFixtureData data(r.fixture.get());

        // Coarse, then fine with the same preset: the coarse byte stays.
        data.setChannelValue(0, 0x12);
        QCOMPARE(int(data.getChannelDmxValue(0)), 0x12);
        QCOMPARE(int(data.getChannelDmxValue(1)), 0);
        data.setChannelValue(1, 0x34);
        QCOMPARE(int(data.getChannelDmxValue(0)), 0x12);
        QCOMPARE(int(data.getChannelDmxValue(1)), 0x34);
        // Coarse again: the fine byte stays.
        data.setChannelValue(0, 0x56);
        QCOMPARE(int(data.getChannelDmxValue(0)), 0x56);
        QCOMPARE(int(data.getChannelDmxValue(1)), 0x34);
    }

    // Both channels are split into the same two halves, and the coarse byte decides which half
    // applies to the pair.
    void fineByteWithOtherPresetStartsFromZero()
    {
        CFXLChannel *coarse = channel(9, {preset(10, 0, 127), preset(10, 128, 255)});
        CFXLChannel *fine = channel(9, {preset(10, 0, 127), preset(10, 128, 255)});
        // The numbers match the places of the two channels in the profile list below.
        pair(coarse, 0, fine, 1);
        Rig r = rig(profile({coarse, fine}));
        CDmxFixtureData data(r.fixture.get());
        // The fine byte names no preset yet: the first preset of value 0, coarse byte 0.
        data.setChannelValue(1, 0x40);
        QCOMPARE(data.getPresetValue(1).preset, r.preset(1, 0));
        QCOMPARE(int(data.getChannelDmxValue(0)), 0);
        QCOMPARE(int(data.getChannelDmxValue(1)), 0x40);
        // A coarse byte in the other preset: the fine byte reads as 0.
        data.setChannelValue(0, 200);
        // 200 lies in 128-255, so the entry of the fine channel moves to its second preset too.
        // The 0x40 was written under the first preset and is not carried over.
        QCOMPARE(data.getPresetValue(1).preset, r.preset(1, 1));
        QCOMPARE(int(data.getChannelDmxValue(0)), 200);
        QCOMPARE(int(data.getChannelDmxValue(1)), 0);
    }

    void invertedFineByteWithOtherPreset()
    {
        Rig r = rig(profile(sixteenBitPair(28, 69)));
        CDmxFixtureData data(r.fixture.get());
        // The fine byte alone: the inverted preset takes the coarse byte as
        // 255 in its own direction, which is 0 on the wire.
        data.setChannelValue(1, 0x10);
        // The wire value 0x0010 is 16, and 65535 - 16 = 65519 in the preset's own direction.
        QCOMPARE(data.getPresetValue(1).value, float(65519.0 / 65535.0));
        QCOMPARE(int(data.getChannelDmxValue(1)), 0x10);
        QCOMPARE(int(data.getChannelDmxValue(0)), 0);
    }

    // Without a dimmer channel, nothing but the colour can light the beam, so a colour byte also
    // sets the intensity.
    void colorChannelLightsBeamWithoutDimmer()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        data.setChannelValue(0, 255);
        QCOMPARE(data.getIntensity(0), 1.0f);
        QCOMPARE(data.getColor(0).getComponent(QKvlColor::Red), 1.0f);

        // The same write on a profile that has a dimmer channel must leave the dimmer unset. The
        // check reads the raw beam value, because getIntensity would show 0 for both "unset" and
        // "dark".
        Rig dimmed = rig(profile({channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)})}));
        CDmxFixtureData other(dimmed.fixture.get());
        other.setChannelValue(1, 255);
        QCOMPARE(other.getBeamValue(0).dimmer, -1.0f);
    }

    // Each row sends position 0.25 through one preset type and names the beam field it should
    // reach. The shutter rows expect a state code whatever the position is, and the fixed dimmer
    // expects -1 because that type does not touch the beam's dimmer.
    void presetsUpdateBeamValues_data()
    {
        QTest::addColumn<int>("channelType");
        QTest::addColumn<int>("presetType");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        QTest::newRow("iris") << 13 << 12 << "iris" << 0.25;
        QTest::newRow("shutter open") << 15 << 19 << "shutter" << 2.0;
        QTest::newRow("shutter closed") << 15 << 20 << "shutter" << 1.0;
        QTest::newRow("pan") << 1 << 63 << "pan" << 0.25;
        QTest::newRow("tilt") << 2 << 64 << "tilt" << 0.25;
        QTest::newRow("fixed dimmer") << 7 << 5 << "dimmer" << -1.0;
        QTest::newRow("green") << 26 << 66 << "component1" << 0.25;
        // Magenta lands in the same colour component as green, with the position taken over as it
        // is.
        QTest::newRow("magenta") << 29 << 70 << "component1" << 0.25;
        QTest::newRow("warm white") << 43 << 79 << "component3" << 0.25;
        QTest::newRow("uv") << 46 << 82 << "component7" << 0.25;
    }
    void presetsUpdateBeamValues()
    {
        QFETCH(int, channelType);
        QFETCH(int, presetType);
        QFETCH(QString, field);
        QFETCH(double, expected);
        Rig r = rig(profile({channel(channelType, {preset(presetType, 0, 255)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(0), 0.25f);
        const CDmxFixtureData::BeamValues b = data.getBeamValue(0);
        double actual = 0;
        // Names that match no branch are taken as "component" plus an index: the word has nine
        // letters, so mid(9) turns "component7" into 7.
        if (field == QLatin1String("iris"))
            actual = b.iris;
        else if (field == QLatin1String("shutter"))
            actual = b.shutter;
        else if (field == QLatin1String("pan"))
            actual = b.pan;
        else if (field == QLatin1String("tilt"))
            actual = b.tilt;
        else if (field == QLatin1String("dimmer"))
            actual = b.dimmer;
        else
            actual = b.color.getComponent(field.mid(9).toInt());
        // 0.25 is exact in both float and double, so widening the float fields adds no error. A
        // value such as 0.3 would fail this comparison of doubles.
        QCOMPARE(actual, expected);
        QCOMPARE(data.getPresetValue(0).preset, r.preset(0));
    }

    // A wheel slot brings a fixed colour of its own, so choosing it replaces the beam colour. The
    // second preset carries no colour and is expected to leave the beam black.
    void colorSlotPresetSetsColorWithoutMixing()
    {
        Rig r = rig(profile({channel(10, {colored(preset(1, 0, 9), Qt::red), preset(2, 10, 19)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(r.preset(0, 0), 0.0f);
        QCOMPARE(data.getColor(0).mixToQColor().rgb(), QColor(Qt::red).rgb());
        data.setPresetValue(r.preset(0, 1), 0.0f);
        QVERIFY(data.getColor(0).isBlack());
    }

    // The beam side drives the channel side here: an intensity picks the dimmer preset and its
    // position, and a negative intensity removes the entry again.
    void intensityDerivesDimmerPreset()
    {
        Rig r = rig(profile({channel(7, {preset(4, 0, 255, true)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setIntensity(0.5f);
        QCOMPARE(data.getPresetValue(0).preset, r.preset(0));
        QCOMPARE(data.getPresetValue(0).value, 0.5f);
        data.setIntensity(-1.0f, 0);
        QVERIFY(!data.getPresetValue(0).preset);
        QCOMPARE(data.getBeamValue(0).dimmer, -1.0f);

        // With the flag off, a setter changes the beam value only. The entry was emptied just
        // above, so a derived preset would show.
        data.updatesPresets = false;
        data.setIntensity(0.7f, 0);
        QVERIFY(!data.getPresetValue(0).preset);
        QCOMPARE(data.getIntensity(0), 0.7f);
    }

    // The shutter codes select by preset type, not by order in the channel: code 3 picks the third
    // preset (type 21) at its far end, and code 1 picks the second (type 20).
    void shutterAndIrisDerivePresets()
    {
        Rig r = rig(profile({channel(15, {preset(19, 0, 9), preset(20, 10, 19), preset(21, 20, 255)}),
                             channel(13, {preset(12, 0, 255, true)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setShutter(3);
        QCOMPARE(data.getPresetValue(0).preset, r.preset(0, 2));
        QCOMPARE(data.getPresetValue(0).value, 1.0f);
        data.setShutter(1, 0);
        QCOMPARE(data.getPresetValue(0).preset, r.preset(0, 1));
        data.setIris(0.3f);
        QCOMPARE(data.getPresetValue(1).value, 0.3f);
        QCOMPARE(data.getBeamValue(0).iris, 0.3f);
    }

    void globalPanMovesEveryBeam()
    {
        // One pan channel for the whole fixture, colour per beam.
        Rig r = rig(profile({channel(1, {preset(63, 0, 255)}), channel(25, {preset(65, 0, 255)}, {0}),
                             channel(25, {preset(65, 0, 255)}, {1}), channel(25, {preset(65, 0, 255)}, {2})},
                            3));
        // Precondition of the test: the pan channel names no beams, so the profile must have
        // listed its preset as global.
        QVERIFY(r.fxl->globalPresets.contains(r.preset(0)));
        // Beams that do not list the pan preset as their own.
        for (CFXLBeam *beam : r.fxl->getBeams())
            beam->panTiltPresets.clear();
        CDmxFixtureData data(r.fixture.get());
        // Only beam 1 is addressed, but the shared channel moves all three beams, so each of them
        // must report the new pan.
        data.setPan(0.75f, 1);
        for (int j = 0; j < 3; ++j)
            QCOMPARE(data.getBeamValue(j).pan, 0.75);
        QCOMPARE(data.getPresetValue(0).preset, r.preset(0));
        QCOMPARE(data.getPresetValue(0).value, 0.75f);
        // No tilt channel exists, so there is nothing to share: beam 1 stores the value and beam 0
        // stays at -1.
        data.setTilt(0.5f, 1);
        QCOMPARE(data.getBeamValue(0).tilt, -1.0);
        QCOMPARE(data.getBeamValue(1).tilt, 0.5);
    }

    void beamPositionSetsPanAndTilt()
    {
        Rig r = rig(profile({channel(1, {preset(63, 0, 255)}), channel(2, {preset(64, 0, 255)})}));
        CFixtureDataMap map;
        // Declared after the map, so it is destroyed first, while the map it refers to still
        // exists.
        MapGuard guard(map);
        // The lookup makes an entry for a fixture the map does not hold.
        CDmxFixtureData *data = CDmxFixtureData::getMapEntry(map, r.fixture.get());
        QCOMPARE(map.size(), 1);
        data->setBeamPosition(QPointF(0.5, 0.5), 0);
        QCOMPARE(data->getPresetValue(0).value, 0.5f);
        QCOMPARE(data->getPresetValue(1).value, 0.5f);
        QCOMPARE(data->getPan(0), 0.5f);
        QCOMPARE(data->getTilt(0), 0.5f);
        // A second lookup must return the same object; a fresh one would lose the position just
        // set.
        QCOMPARE(CDmxFixtureData::getMapEntry(map, r.fixture.get()), data);
    }

    // The fourth constructor argument is the intensity. At 0 the beam still remembers the colour,
    // but no channel gets an entry.
    void setColorWithoutIntensityTouchesNoPreset()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        data.setColor(QKvlColor(1.0f, 0.5f, 0.0f, 0.0f), 0);
        QCOMPARE(data.getColor(0).getComponent(QKvlColor::Red), 1.0f);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!data.getPresetValue(i).preset);
    }

    void setColorOnRgb()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        // Beam -1 names no single beam, yet the colour still has to reach the presets.
        data.setColor(QKvlColor(1.0f, 0.5f, 0.0f, 1.0f), -1);
        QCOMPARE(data.getPresetValue(0).value, 1.0f);
        QCOMPARE(data.getPresetValue(1).value, 0.5f);
        QCOMPARE(data.getPresetValue(2).value, 0.0f);

        // A colour with red only leaves green and blue as they were.
        QKvlColor red;
        red.setComponent(QKvlColor::Red, 0.2f);
        data.setColor(red, 0);
        QCOMPARE(data.getPresetValue(0).value, 0.2f);
        QCOMPARE(data.getPresetValue(1).value, 0.5f);
    }

    // A component without a channel of its own is shown through red, green and blue instead of
    // being lost.
    void whiteWithoutWhiteChannelMixesIntoRgb()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        QKvlColor color(0.0f, 0.0f, 0.0f, 1.0f);
        color.setComponent(QKvlColor::Amber, 1.0f);
        data.setColor(color, 0);
        // Amber displays as (255, 190, 0).
        QCOMPARE(data.getPresetValue(0).value, 1.0f);
        // 190 / 255 is about 0.745. The cast keeps both sides of QCOMPARE at type float.
        QCOMPARE(data.getPresetValue(1).value, float(QColor(255, 190, 0).greenF()));
        QCOMPARE(data.getPresetValue(2).value, 0.0f);
    }

    void whiteChannelTakesItsComponent()
    {
        Rig r = rig(profile({channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                             channel(27, {preset(67, 0, 255)}), channel(31, {preset(78, 0, 255)})}));
        CDmxFixtureData data(r.fixture.get());
        QKvlColor color(0.1f, 0.2f, 0.3f, 1.0f);
        color.setComponent(QKvlColor::White, 0.8f);
        data.setColor(color, 0);
        QCOMPARE(data.getPresetValue(3).value, 0.8f);
        // The white went to its own channel: red, green and blue keep theirs.
        QCOMPARE(data.getPresetValue(0).value, 0.1f);
        QCOMPARE(data.getPresetValue(2).value, 0.3f);
        // A colour without white empties the white channel.
        data.setColor(QKvlColor(0.1f, 0.2f, 0.3f, 1.0f), 0);
        // The entry is removed, not set to position 0, so the channel no longer names a preset.
        QVERIFY(!data.getPresetValue(3).preset);
    }

    // Slot -1 means that no preset is expected. Orange has a hue of about 24 degrees, nearer to
    // red at 0 than to green at 120. White has no hue and goes to the white slot, and a colour as
    // dark as 100 of 255 matches no slot.
    void colorWheelPicksNearestSlot_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("slot");
        QTest::newRow("red picks red") << QColor(255, 0, 0) << 1;
        QTest::newRow("orange picks the nearest hue") << QColor(255, 100, 0) << 1;
        QTest::newRow("blue") << QColor(0, 0, 255) << 3;
        QTest::newRow("white picks the open slot") << QColor(255, 255, 255) << 0;
        QTest::newRow("dark colour picks nothing") << QColor(100, 0, 0) << -1;
    }
    void colorWheelPicksNearestSlot()
    {
        QFETCH(QColor, color);
        QFETCH(int, slot);
        Rig r = rig(profile({channel(10, {colored(preset(1, 0, 9), Qt::white), colored(preset(1, 10, 19), Qt::red),
                                          colored(preset(1, 20, 29), Qt::green),
                                          colored(preset(1, 30, 39), Qt::blue)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setColor(QKvlColor(color), 0);
        const CDmxFixtureData::PresetValue entry = data.getPresetValue(0);
        if (slot < 0) {
            QVERIFY(!entry.preset);
        } else {
            QCOMPARE(entry.preset, r.preset(0, slot));
            // A slot is entered at the start of its range, so blue on 30-39 stands for byte 30.
            QCOMPARE(entry.value, 0.0f);
        }
    }

    void clearColorEmptiesColorPresets()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        data.setColor(QKvlColor(Qt::white), 0);
        data.clearColor(0);
        QVERIFY(!data.getColor(0).isValid());
        for (int i = 0; i < 3; ++i)
            QVERIFY(!data.getPresetValue(i).preset);
        // Nothing is checked after these two calls with unusual beam numbers; they only have to
        // return.
        data.clearColor(5);
        data.setFull(-1);
    }

    // Full light needs more than the dimmer: the colours go to 1.0 and the shutter channel must
    // take its open preset. Iris reads 1.0 although this profile has no iris channel.
    void setFullLightsTheBeam()
    {
        Rig r = rig(profile({channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)}),
                             channel(26, {preset(66, 0, 255)}), channel(27, {preset(67, 0, 255)}),
                             channel(15, {preset(19, 0, 255)})}));
        CDmxFixtureData data(r.fixture.get());
        data.setFull(0);
        const CDmxFixtureData::BeamValues b = data.getBeamValue(0);
        QCOMPARE(b.dimmer, 1.0f);
        QCOMPARE(b.shutter, 2);
        QCOMPARE(b.iris, 1.0f);
        QCOMPARE(data.getPresetValue(0).value, 1.0f);
        QCOMPARE(data.getPresetValue(1).value, 1.0f);
        QCOMPARE(data.getPresetValue(3).value, 1.0f);
        QCOMPARE(data.getPresetValue(4).preset, r.preset(4));
    }

    void resetAndClear()
    {
        Rig r = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        data.setColor(QKvlColor(Qt::red), 0);
        // Reset differs from a new object: the presets are emptied, but the beam gets real values,
        // with dimmer 0, an open shutter and every checked colour component set to 0. Amber is set
        // even though the profile has no amber channel.
        data.reset();
        QVERIFY(!data.getPresetValue(0).preset);
        const CDmxFixtureData::BeamValues b = data.getBeamValue(0);
        QCOMPARE(b.dimmer, 0.0f);
        QCOMPARE(b.shutter, 2);
        QVERIFY(b.color.isComponentSet(QKvlColor::Amber));
        QCOMPARE(b.color.getComponent(QKvlColor::Red), 0.0f);

        Rig led = ledRig(rgbProfile());
        CDmxFixtureData pixel(led.fixture.get());
        pixel.reset();
        // An LED-pixel fixture goes back to full, as it does on construction.
        QCOMPARE(pixel.getBeamValue(0).dimmer, 1.0f);

        CFixtureDataMap map;
        MapGuard guard(map);
        CDmxFixtureData::setMapEntry(map, data);
        map.value(r.fixture.get())->setColor(QKvlColor(Qt::red), 0);
        // clearMap keeps the entry in the map but puts it back to "not set", hence -1 here where
        // reset gives 0.
        CDmxFixtureData::clearMap(map);
        QVERIFY(!map.value(r.fixture.get())->getPresetValue(0).preset);
        QCOMPARE(map.value(r.fixture.get())->getBeamValue(0).dimmer, -1.0f);
    }

    void mergeLaysSetValuesOver()
    {
        Rig r = rig(profile({channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)}),
                             channel(26, {preset(66, 0, 255)}), channel(27, {preset(67, 0, 255)})}));
        CDmxFixtureData base(r.fixture.get());
        base.setIntensity(0.5f, 0);
        base.setColor(QKvlColor(0.1f, 0.2f, 0.3f, 1.0f), 0);
        // A snapshot to compare with, taken before the first merge changes the object.
        const CDmxFixtureData before(base);

        // An object without entries and unset beams changes nothing.
        const CDmxFixtureData nothing(r.fixture.get());
        base.merge(nothing);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(base.getPresetValue(i), before.getPresetValue(i));
        QCOMPARE(base.getBeamValue(0).dimmer, 0.5f);

        CDmxFixtureData top(r.fixture.get());
        // With the flag off, the colour below stays on the beam, and the preset set by hand is the
        // only entry in this object. The merge can then be checked for both sides separately.
        top.updatesPresets = false;
        QKvlColor green;
        green.setComponent(QKvlColor::Green, 0.9f);
        top.setColor(green, 0);
        top.setPresetValue(r.preset(2), 0.9f);
        base.merge(top);
        const QKvlColor merged = base.getColor(0);
        // Colours merge by component: green is replaced, while red is unset in the upper object
        // and keeps 0.1.
        QCOMPARE(merged.getComponent(QKvlColor::Red), 0.1f);
        QCOMPARE(merged.getComponent(QKvlColor::Green), 0.9f);
        QCOMPARE(base.getPresetValue(2).value, 0.9f);
        QCOMPARE(base.getPresetValue(1).value, 0.1f);
        // Setting a colour preset on a profile with a dimmer leaves the upper dimmer unset, so the
        // lower 0.5 survives.
        QCOMPARE(base.getBeamValue(0).dimmer, 0.5f);
    }

    // Fixture a is in both maps and fixture b in the source only, so one merge covers both an
    // existing and a new entry.
    void mapOperations()
    {
        Rig a = rig(rgbProfile());
        Rig b = rig(rgbProfile(), 10);
        CFixtureDataMap target;
        CFixtureDataMap source;
        MapGuard g1(target);
        MapGuard g2(source);
        CDmxFixtureData::getMapEntry(target, a.fixture.get())->setColor(QKvlColor(Qt::red), 0);
        CDmxFixtureData::getMapEntry(source, a.fixture.get())->setIntensity(0.3f, 0);
        CDmxFixtureData::getMapEntry(source, b.fixture.get())->setColor(QKvlColor(Qt::blue), 0);

        CDmxFixtureData::mergeMap(target, source);
        QCOMPARE(target.size(), 2);
        // The new entry must be a separate object, or a later change through one map would show in
        // the other.
        QVERIFY(target.value(b.fixture.get()) != source.value(b.fixture.get()));
        QCOMPARE(target.value(a.fixture.get())->getIntensity(0), 0.3f);
        QCOMPARE(target.value(a.fixture.get())->getColor(0).getComponent(QKvlColor::Red), 1.0f);

        CFixtureDataMap copy = CDmxFixtureData::copyMap(target);
        MapGuard g3(copy);
        QCOMPARE(copy.size(), 2);
        QVERIFY(copy.value(a.fixture.get()) != target.value(a.fixture.get()));
        QCOMPARE(copy.value(b.fixture.get())->getColor(0).getComponent(QKvlColor::Blue), 1.0f);

        // Resetting the copy proves that it is deep: the target must still report 0.3.
        CDmxFixtureData::resetMap(copy);
        QCOMPARE(copy.value(a.fixture.get())->getIntensity(0), 0.0f);
        QCOMPARE(target.value(a.fixture.get())->getIntensity(0), 0.3f);

        CDmxFixtureData::replaceMap(copy, source);
        QCOMPARE(copy.size(), 2);
        // In the source, fixture a had an intensity but no colour, so the red read below can only
        // come from this overwrite.
        CDmxFixtureData::setMapEntry(copy, *target.value(a.fixture.get()));
        QCOMPARE(copy.value(a.fixture.get())->getColor(0).getComponent(QKvlColor::Red), 1.0f);
        // Data without a fixture has no key to be stored under, so the map must not grow.
        CDmxFixtureData::setMapEntry(copy, CDmxFixtureData());
        QCOMPARE(copy.size(), 2);
    }

    void modeChangeResizesTheVectors()
    {
        // Each mode gets its own channel and preset objects. Presets with equal numbers in the two
        // modes are therefore still different pointers.
        QList<CFXLChannel *> small{channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)}),
                                   channel(26, {preset(66, 0, 255)})};
        QList<CFXLChannel *> large{channel(7, {preset(4, 0, 255, true)}), channel(10, {preset(7, 0, 255)}),
                                   channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                   channel(27, {preset(67, 0, 255)})};
        Rig r = rig(profileModes({small, large}));
        CDmxFixtureData data(r.fixture.get());
        data.setIntensity(0.5f, 0);
        data.setPresetValue(r.preset(1), 0.25f);
        QCOMPARE(data.getNumberOfChannels(), 3);

        // The profile switches first and the fixture is rebuilt from it after that. The data
        // object is not told; it has to notice the new channel count by itself.
        r.fxl->setMode(1);
        r.dmx()->rebuildFromProfile();
        QCOMPARE(r.fixture->getNumberOfChannels(), 5);
        // The preset is fetched after the switch, so it belongs to the larger mode. The count
        // checked next must have grown from 3 to 5.
        data.setPresetValue(r.fxl->getChannel(4)->getPreset(0), 0.75f);
        QCOMPARE(data.getNumberOfChannels(), 5);
        QCOMPARE(data.getPresetValue(4).value, 0.75f);
        // The dimmer sits on channel 0 in both modes and keeps its value; the
        // old red preset is not a preset of the new channel 1.
        QCOMPARE(data.getPresetValue(0).value, 0.5f);
        // The kept entry must point to the dimmer preset of the new mode, not to the old mode's
        // object.
        QCOMPARE(data.getPresetValue(0).preset, r.fxl->getChannel(0)->getPreset(0));
        QVERIFY(!data.getPresetValue(1).preset);
        // 0.75 * 255 = 191.25, cut to 191.
        QCOMPARE(int(data.getChannelDmxValue(4)), 191);

        r.fxl->setMode(0);
        r.dmx()->rebuildFromProfile();
        // No write happens after switching back, so copying alone has to bring the count down to
        // 3.
        const CDmxFixtureData copy(data);
        QCOMPARE(copy.getNumberOfChannels(), 3);
    }

    // Both profiles have the same layout, so only the identity of the preset object can tell them
    // apart. A foreign preset must not be matched by type or range.
    void presetOfAnotherProfileIsIgnored()
    {
        Rig r = rig(rgbProfile());
        Rig other = rig(rgbProfile());
        CDmxFixtureData data(r.fixture.get());
        data.setPresetValue(other.preset(0), 1.0f);
        QVERIFY(!data.getPresetValue(0).preset);
        // A null preset, a channel past the end and a beam past the end must each be ignored, and
        // reading the missing channel gives 0.
        data.setPresetValue(nullptr, 1.0f);
        data.setChannelValue(99, 1);
        data.setIntensity(1.0f, 42);
        QCOMPARE(int(data.getChannelDmxValue(99)), 0);
    }
};

// Supplies main() and runs the private slots. The moc include must follow because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestCDmxFixtureData)
#include "tst_cdmxfixturedata.moc"
