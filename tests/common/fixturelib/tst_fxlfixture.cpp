/*
 * Builds small profiles in memory and checks what CFXLFixture and its beams derive from them when
 * a mode is selected: links between channels, beam assignment, fixture-wide presets, pictures,
 * features and capabilities. Most tests start with profile(), which puts the channels into mode 0
 * and selects it; modeWith() supplies further modes for a later setMode(). Links, targets and beam
 * lists must therefore be set on the channels before profile() is called, while later changes take
 * effect with the next setMode().
 */
#include "FxlTestSupport.h"

#include "CFXLBeam.h"
#include "CFXLChannelPicture.h"

#include <QtTest>

using namespace FxlTest;

class TestFxlFixture : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void generationConstructorCopiesProperties();
    void modeLookup_data();
    void modeLookup();
    void countsWithoutMode();
    void setModeRefusesUnknownMode();
    void fileKey_data();
    void fileKey();
    void sameProfile();
    void beamAssignment();
    void linksResolvedOnRebuild();
    void globalPresetsFollowTheMode();
    void featureList_data();
    void featureList();
    void capabilitiesOfWholeMode();
    void channelGroups();
    void channelsWithPresetType();
    void physicalData();
    void channelPicturesFollowTheMode();
    // beams
    void beamWithoutPresets();
    void sharedDimmerIsNoBeamDimmer();
    void shutterPresets();
    void colourMixingKinds();
    void irisAndSlots();
    void beamChannelGroupOrder();
    void perModeBeams();
};

// Builds a mode without tying it to a fixture or selecting it. The caller appends it to the
// fixture's modes and has to call setMode() before derived data follow it.
static CFXLMode *modeWith(qint8 index, const QList<CFXLChannel *> &channels)
{
    auto *mode = new CFXLMode();
    mode->index = index;
    for (CFXLChannel *c : channels)
        mode->appendChannel(c);
    return mode;
}

void TestFxlFixture::defaults()
{
    CFXLFixture f;
    QCOMPARE(f.creator, QString("Unknow"));
    // A new fixture starts with its library identifier equal to its own uuid; the two part only
    // when one is set or when a fixture is generated from another, as in the next test.
    QCOMPARE(f.libraryUid, f.uuid);
    QCOMPARE(f.objectFile, QString("Heads\\Head.x1"));
    QCOMPARE(f.beamOpening2, 60);
    QCOMPARE(f.tiltAmplitude, 220);
    QCOMPARE(f.panCenter, quint8(127));
    QCOMPARE(f.color, QColor(Qt::white));
    QCOMPARE(f.sizeX, -1);
    QVERIFY(!f.loadedFromFile);
    QVERIFY(!f.isValid());
    QCOMPARE(f.getNumberOfChannels(), 0);
    // Even mode 0 is refused while the fixture has no modes.
    QVERIFY(!f.setMode(0));
}

void TestFxlFixture::generationConstructorCopiesProperties()
{
    CFXLFixture base;
    base.fileName = "Brand/Pixel.fxl2";
    base.objectFile2 = "other";
    base.loadedFromFile = true;
    base.sizeX = 4;
    base.lampTemperature = 3200;
    base.rdmFixtureName = "Px";
    base.creator = "Me";
    base.libraryUid = "lib-1";
    base.color = QColor(1, 2, 3);
    base.invertTilt = true;
    base.modes.append(modeWith(0, {channel(7, "d")}));
    // Generating from a base keeps its properties and libraryUid but gives a new uuid. What ties
    // the base to its file, such as fileName and loadedFromFile, starts afresh, and the modes are
    // not copied.
    CFXLFixture generated(&base);
    QVERIFY(generated.uuid != base.uuid);
    QCOMPARE(generated.sizeX, 4);
    QCOMPARE(generated.lampTemperature, 3200);
    QCOMPARE(generated.rdmFixtureName, QString("Px"));
    QCOMPARE(generated.creator, QString("Me"));
    QCOMPARE(generated.libraryUid, QString("lib-1"));
    QCOMPARE(generated.color, QColor(1, 2, 3));
    QVERIFY(generated.invertTilt);
    QVERIFY(generated.fileName.isEmpty());
    QVERIFY(generated.objectFile2.isEmpty());
    QVERIFY(!generated.loadedFromFile);
    QVERIFY(generated.modes.isEmpty());
}

void TestFxlFixture::modeLookup_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("position");
    // The modes in this test have the indexes 1 and 2. No index equals 0, so the number is taken
    // as a position and finds the first mode.
    QTest::newRow("0 by position") << 0 << 0;
    // An index match goes before a position. Taken as a position, 1 would give the second mode
    // instead.
    QTest::newRow("1 by index") << 1 << 0;
    QTest::newRow("2 by index") << 2 << 1;
    QTest::newRow("3 none") << 3 << -1;
}

void TestFxlFixture::modeLookup()
{
    QFETCH(int, number);
    QFETCH(int, position);
    CFXLFixture f;
    f.modes << modeWith(1, {channel(7, "a")}) << modeWith(2, {channel(7, "a"), channel(8, "b")});
    CFXLMode *expected = position >= 0 ? f.modes.at(position) : nullptr;
    QCOMPARE(f.getMode(qint8(number)), expected);
    // A number that finds no mode counts 0 channels, so callers need not look the mode up first.
    QCOMPARE(f.getNumberOfChannels(qint8(number)), expected ? expected->getNumberOfChannels() : 0);
}

void TestFxlFixture::countsWithoutMode()
{
    CFXLFixture f;
    f.modes << modeWith(-1, {channel(7, "a")});
    f.currentMode = -1;
    // A mode with index -1 and one channel does exist and is even named as current, yet the count
    // is 0: a negative current mode means that none is selected.
    QCOMPARE(f.getNumberOfChannels(-1), 0);
    QVERIFY(f.getChannels(5).isEmpty());
    QVERIFY(!f.getChannel(0, 5));
}

void TestFxlFixture::setModeRefusesUnknownMode()
{
    auto f = profile({channel(7, "d")});
    f->modes << modeWith(4, {channel(7, "a"), channel(8, "b")});
    QVERIFY(!f->setMode(9));
    // A refused change leaves the earlier selection in force instead of clearing it.
    QCOMPARE(f->currentMode, qint8(0));
    QVERIFY(f->setMode(4));
    QCOMPARE(f->currentMode, qint8(4));
    QCOMPARE(f->getNumberOfChannels(), 2);
    // -1 stands for the current mode, here mode 4, which holds the channel. Mode 0 has only its
    // own single channel.
    QVERIFY(f->isChannelInMode(f->getChannel(1), -1));
    QVERIFY(!f->isChannelInMode(f->getChannel(1), 0));
}

void TestFxlFixture::fileKey_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("key");
    QTest::newRow("folder and case") << "Brand/Moving Head.fxl2" << "moving head";
    // The extension is removed as often as it occurs, not just once.
    QTest::newRow("extension twice") << "Brand/Twin.fxl2.fxl2" << "twin";
    // Only a forward slash separates folders, so with a backslash the brand stays part of the key.
    QTest::newRow("backslashes kept") << "Brand\\Model.fxl2" << "brand\\model";
    // The extension is matched before the name is put into lower case. B.FXL2 therefore keeps it
    // and ends as b.fxl2; with the steps swapped the key would be just b.
    QTest::newRow("upper-case extension kept") << "A/B.FXL2" << "b.fxl2";
    QTest::newRow("bare") << "plain" << "plain";
}

void TestFxlFixture::fileKey()
{
    QFETCH(QString, fileName);
    QFETCH(QString, key);
    CFXLFixture f;
    f.fileName = fileName;
    QCOMPARE(f.getFileKey(), key);
}

void TestFxlFixture::sameProfile()
{
    auto a = profile({channel(7, "d"), channel(8, "g")}, 1, "Brand/A.fxl2");
    auto b = profile({channel(7, "d"), channel(8, "g")}, 1, "Brand/A.fxl2");
    QVERIFY(a->uuid != b->uuid);
    // The uuids differ, so they play no part in the comparison. The file name counts with its
    // case, and so does the content: the third profile has the same name but one channel fewer.
    QVERIFY(a->isSameProfile(b.get()));
    b->fileName = "brand/a.fxl2";
    QVERIFY(!a->isSameProfile(b.get()));
    auto c = profile({channel(7, "d")}, 1, "Brand/A.fxl2");
    QVERIFY(!a->isSameProfile(c.get()));
    QVERIFY(!a->isSameProfile(nullptr));
}

void TestFxlFixture::beamAssignment()
{
    // A channel without a beam list drives all three beams. An index that names no beam, 5 or -1,
    // assigns the channel to none; it does not fall back to all of them.
    auto f = profile({channel(7, "all"), channel(25, "second", {}, {1}), channel(26, "missing", {}, {5}),
                      channel(27, "negative", {}, {-1})},
                     3);
    CFXLChannel *all = f->getChannel(0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(f->getBeam(i)->hasChannel(all));
    QVERIFY(f->getBeam(1)->hasChannel(f->getChannel(1)));
    QVERIFY(!f->getBeam(0)->hasChannel(f->getChannel(1)));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!f->getBeam(i)->hasChannel(f->getChannel(2)));
        QVERIFY(!f->getBeam(i)->hasChannel(f->getChannel(3)));
    }
    QVERIFY(all->drivesSeveralBeams());
    QVERIFY(!f->getChannel(1)->drivesSeveralBeams());
    // The beams are 0 to 2, so 3 is one past the end and gives null.
    QVERIFY(!f->getBeam(3));
    QCOMPARE(f->getNumberOfBeams(), 3);
}

void TestFxlFixture::linksResolvedOnRebuild()
{
    // Links are stored as channel positions within the mode: coarse is 0, fine 1, withSecond 2,
    // selector 3 and outside 4. Selecting the mode in profile() turns them into pointers.
    CFXLChannel *coarse = channel(1, "X");
    coarse->msb = true;
    coarse->partnerIndex = 1;
    CFXLChannel *fine = channel(1, "x");
    fine->lsb = true;
    fine->partnerIndex = 0;
    CFXLChannel *withSecond = channel(8, "G", {{preset(8, 0, 255)}});
    withSecond->hasSecondPresetChannel = true;
    withSecond->secondPresetIndex = 3;
    withSecond->getPreset(0)->targetIndex = 0;
    CFXLChannel *selector = channel(7, "sel");
    CFXLChannel *outside = channel(8, "O", {{preset(8, 0, 255)}});
    outside->msb = true;
    // Positions 7 and 9 lie beyond the five channels, so these links must stay null instead of
    // reading past the list.
    outside->partnerIndex = 7;
    outside->getPreset(0)->targetIndex = 9;
    auto f = profile({coarse, fine, withSecond, selector, outside});
    QCOMPARE(coarse->partner, fine);
    QCOMPARE(fine->partner, coarse);
    QCOMPARE(withSecond->secondPresetPartner, selector);
    // Only withSecond names the other channel. The way back and the flag on the selector are
    // filled in by the rebuild.
    QCOMPARE(selector->secondPresetPartner, withSecond);
    QVERIFY(selector->isSecondPresetChannel);
    QCOMPARE(withSecond->getPreset(0)->target, coarse);
    QVERIFY(!outside->partner);
    QVERIFY(!outside->getPreset(0)->target);
}

void TestFxlFixture::globalPresetsFollowTheMode()
{
    // Mode 0: a dimmer shared by two beams; mode 1: a single beam.
    CFXLChannel *shared = channel(7, "Dimmer", {{preset(4, 0, 255, "Dim", true), preset(0, 0, 0)}});
    // Tied to beam 0, so its preset must not show up among the fixture-wide ones.
    CFXLChannel *own = channel(25, "R", {{preset(65, 0, 255, "R")}}, {0});
    auto f = profile({shared, own}, 2);
    QCOMPARE(f->masterDimmerPreset, shared->getPreset(0));
    // The second preset of the shared channel is not a default one and is not listed.
    QCOMPARE(f->globalPresets, QList<CFXLPreset *>({shared->getPreset(0)}));

    // A later default dimmer preset replaces the earlier one.
    f->modes << modeWith(1, {channel(7, "Other", {{preset(4, 0, 127, "a", true), preset(5, 128, 255, "b", true)}})});
    QVERIFY(f->setMode(1));
    QCOMPARE(f->masterDimmerPreset, f->getChannel(0)->getPreset(1));

    // A mode whose channels tie to one beam each has no fixture-wide presets;
    // nothing of the previous mode may stay behind.
    f->modes << modeWith(2, {channel(7, "Own", {{preset(4, 0, 255, "d", true)}}, {0})});
    QVERIFY(f->setMode(2));
    QVERIFY(f->globalPresets.isEmpty());
    QVERIFY(!f->masterDimmerPreset);

    // With a single beam the same holds.
    auto single = profile({channel(7, "D", {{preset(4, 0, 255, "d", true)}})}, 1);
    QVERIFY(single->globalPresets.isEmpty());
    QVERIFY(!single->masterDimmerPreset);
}

void TestFxlFixture::featureList_data()
{
    QTest::addColumn<QList<int>>("channelTypes");
    QTest::addColumn<QList<int>>("presetTypes");
    QTest::addColumn<QList<int>>("expected");
    // Feature 4 is expected in each row, also where no preset has type 4; there it stands last.
    QTest::newRow("dimmer") << QList<int>{7} << QList<int>{4} << QList<int>{4};
    // Related channels fold into one entry: red, green and blue give 1000, pan and tilt give 1001.
    QTest::newRow("rgb pan tilt") << QList<int>{25, 26, 27, 1, 2} << QList<int>{65, 66, 67, 63, 64}
                                  << QList<int>{1000, 1001, 4};
    // The order is not that of the channels: the gobo comes first in the mode, yet 4 stands before
    // 7.
    QTest::newRow("gobo and dimmer") << QList<int>{8, 7} << QList<int>{7, 4} << QList<int>{4, 7};
    // On a colour-mixing channel the preset's own type 1 is not reported; the channel counts as
    // colour mixing.
    QTest::newRow("colour channel hides own slot type") << QList<int>{25} << QList<int>{1} << QList<int>{1000, 4};
    QTest::newRow("type 72 on a plain channel") << QList<int>{8} << QList<int>{72} << QList<int>{72, 4};
}

void TestFxlFixture::featureList()
{
    QFETCH(QList<int>, channelTypes);
    QFETCH(QList<int>, presetTypes);
    QFETCH(QList<int>, expected);
    QList<CFXLChannel *> channels;
    // The two lists run in parallel: entry i of both makes one channel with one full-range preset.
    for (int i = 0; i < channelTypes.size(); ++i)
        channels << channel(channelTypes.at(i), "c", {{preset(presetTypes.at(i), 0, 255)}});
    auto f = profile(channels);
    QCOMPARE(f->getFeatureList(), expected);
}

void TestFxlFixture::capabilitiesOfWholeMode()
{
    CFXLChannel *coarseDimmer = channel(7, "D", {{preset(4, 0, 255, "d", true)}});
    coarseDimmer->msb = true;
    auto onlyCoarse = profile({coarseDimmer});
    // The only dimmer channel is marked as a coarse byte, and such a channel does not count here,
    // although its preset is a default one.
    QVERIFY(!onlyCoarse->hasDimmer(-1));

    // No channel has type 7. The shutter channel has to supply both the strobe and the dimmer
    // through its presets 21 and 5, and the colour comes from a preset of type 84 on a channel of
    // type 8.
    auto f = profile({channel(15, "Shutter", {{preset(21, 0, 255), preset(5, 0, 0)}}), channel(1, "X", {{preset(63, 0, 255)}}),
                      channel(8, "G", {{preset(84, 0, 255)}})});
    QVERIFY(f->hasDimmer(-1));
    QVERIFY(f->hasStrobe(-1));
    QVERIFY(f->hasPanTilt(-1));
    QVERIFY(f->hasColor(-1));
    QVERIFY(f->hasPanTilt(0));
    QVERIFY(f->hasColor(0));
    QVERIFY(f->hasStrobe(0));
    // Asking about a beam that does not exist gives false.
    QVERIFY(!f->hasDimmer(7));

    // Preset type 21 counts as a strobe only on a fitting channel: on type 15 above it does, on
    // type 8 it does not.
    auto strobeOnWrongChannel = profile({channel(8, "G", {{preset(21, 0, 255)}})});
    QVERIFY(!strobeOnWrongChannel->hasStrobe(-1));
}

void TestFxlFixture::channelGroups()
{
    // Pairs of channel type and expected group. Group 6 takes what has no other place, including
    // the out-of-range types 54 and -3.
    const QList<QPair<int, int>> table = {{7, 0},  {5, 1},  {6, 1},  {25, 1}, {31, 1}, {43, 1}, {53, 1}, {1, 2},
                                          {2, 2},  {8, 3},  {12, 3}, {32, 3}, {13, 4}, {15, 4}, {17, 4}, {19, 4},
                                          {20, 4}, {21, 4}, {14, 5}, {16, 5}, {3, 6},  {4, 6},  {18, 6}, {22, 6},
                                          {24, 6}, {33, 6}, {42, 6}, {0, 6},  {54, 6}, {-3, 6}};
    for (const auto &row : table)
        QCOMPARE(CFXLFixture::channelGroupOfType(row.first), row.second);

    CFXLChannel *coarse = channel(8, "coarse");
    coarse->msb = true;
    auto f = profile({channel(7, "d"), channel(8, "g"), coarse, channel(3, "x"), channel(40, "y")});
    // Two channels have type 8, but the one marked as a coarse byte is left out.
    QCOMPARE(f->getChannelsOfGroup(3).size(), 1);
    QCOMPARE(f->getChannelsOfGroup(0).first()->name, QString("d"));
    // Group number 9 does not occur in the table above. It gives two channels, as many as group 6,
    // which holds types 3 and 40 here.
    QCOMPARE(f->getChannelsOfGroup(9).size(), 2);
    QCOMPARE(f->getChannelsOfGroup(6).size(), 2);
}

void TestFxlFixture::channelsWithPresetType()
{
    CFXLChannel *emptyFirst = channel(8, "emptyFirst", {{}, {preset(7, 0, 255)}});
    auto f = profile({channel(25, "R", {{}}), channel(31, "W", {{}}), channel(8, "G", {{preset(9, 0, 10)}, {preset(7, 0, 255)}}),
                      emptyFirst, channel(8, "Direct", {{preset(19, 0, 5), preset(7, 6, 255)}})});
    // The red channel has no presets at all and is still found, so for mixing colours the
    // channel's type answers. In the same way 81 finds the channel of type 31.
    QCOMPARE(f->getChannelsWithPresetType(65), QList<CFXLChannel *>({f->getChannel(0)}));
    QCOMPARE(f->getChannelsWithPresetType(81), QList<CFXLChannel *>({f->getChannel(1)}));
    // Only the first range with presets decides.
    QCOMPARE(f->getChannelsWithPresetType(7), QList<CFXLChannel *>({emptyFirst, f->getChannel(4)}));
    QVERIFY(f->getChannelsWithPresetType(84).isEmpty());
    // With the channel given, later ranges are searched too: the match is in the second range,
    // which the search above passed over for this channel.
    QCOMPARE(f->getChannelPresetsOfType(7, f->getChannel(2)).size(), 1);
}

void TestFxlFixture::physicalData()
{
    CFXLFixture f;
    CFXLPhysicalData data;
    // Different numbers in the fields make a value that lands in the wrong member show up in the
    // checks below.
    data.sizeX = 1;
    data.sizeY = 2;
    data.sizeZ = 3;
    data.fixtureType = 4;
    data.beamType = 5;
    data.objectFile2 = "obj";
    data.lampLux = 6;
    data.lampTemperature = 7;
    data.beamOpening = 8;
    data.beamOpening2 = 9;
    data.invertPan = true;
    data.invertTilt = true;
    data.panAmplitude = 10;
    data.tiltAmplitude = 11;
    data.panTime = 12;
    data.tiltTime = 13;
    f.setPhysicalData(data);
    const CFXLPhysicalData out = f.getPhysicalData();
    QCOMPARE(out.sizeZ, 3);
    QCOMPARE(out.objectFile2, QString("obj"));
    QCOMPARE(out.tiltTime, 13);
    QVERIFY(out.invertTilt);
    QCOMPARE(f.beamOpening2, 9);
}

void TestFxlFixture::channelPicturesFollowTheMode()
{
    CFXLChannel *wheel = channel(5, "Colors", {{preset(1, 0, 9), preset(2, 10, 19), preset(4, 20, 255)}});
    auto f = profile({wheel, channel(7, "D")});
    QCOMPARE(f->channelPictures.size(), 1);
    QCOMPARE(wheel->picture, f->channelPictures.first());
    // Three presets give two slots: types 1 and 2 each make one, type 4 makes none.
    QCOMPARE(wheel->picture->wheelSlots.size(), 2);
    QVERIFY(f->getBeam(0)->hasPicture(wheel->picture));

    f->modes << modeWith(1, {channel(7, "D")});
    QVERIFY(f->setMode(1));
    QVERIFY(f->channelPictures.isEmpty());
    // The wheel still belongs to mode 0, but its picture is no longer in the fixture's list. The
    // pointer has to be cleared, or it would outlast the mode it was made for.
    QVERIFY(!wheel->picture);
}

void TestFxlFixture::beamWithoutPresets()
{
    // channel() adds no presets of its own. The beam goes by presets and not by channel types, so
    // types 7 and 13 alone give neither a dimmer nor an iris.
    auto f = profile({channel(7, "D"), channel(13, "I")});
    CFXLBeam *beam = f->getBeam(0);
    QVERIFY(!beam->hasDimmer());
    QVERIFY(!beam->hasPanTilt());
    QVERIFY(!beam->hasStrobe());
    QVERIFY(!beam->hasColor());
    QVERIFY(!beam->irisPreset);
    QVERIFY(!beam->getDimmerChannel());
    QCOMPARE(beam->colorMixing, 0);
}

void TestFxlFixture::sharedDimmerIsNoBeamDimmer()
{
    CFXLChannel *dimmer = channel(7, "D", {{preset(4, 0, 255, "d", true)}});
    // With no beam list the channel drives both beams. It is then the fixture's master dimmer, and
    // neither beam may claim it as its own.
    auto f = profile({dimmer}, 2);
    QVERIFY(!f->getBeam(0)->hasDimmer());
    QVERIFY(!f->getBeam(1)->hasDimmer());
    QCOMPARE(f->masterDimmerPreset, dimmer->getPreset(0));

    // Tied to beam 1, the same kind of channel is that beam's own dimmer, and beam 0 still has
    // none.
    CFXLChannel *own = channel(7, "D", {{preset(4, 0, 255, "d", true)}}, {1});
    auto g = profile({own}, 2);
    QCOMPARE(g->getBeam(1)->dimmerPreset, own->getPreset(0));
    QCOMPARE(g->getBeam(1)->getDimmerChannel(), own);
    QVERIFY(g->hasDimmer(1));
    QVERIFY(!g->hasDimmer(0));
}

void TestFxlFixture::shutterPresets()
{
    CFXLChannel *shutter = channel(15, "S", {{preset(19, 0, 9), preset(20, 10, 19), preset(21, 20, 255)}});
    auto f = profile({shutter});
    CFXLBeam *beam = f->getBeam(0);
    QCOMPARE(beam->shutterOpenPreset, shutter->getPreset(0));
    QCOMPARE(beam->shutterClosedPreset, shutter->getPreset(1));
    QCOMPARE(beam->strobePreset, shutter->getPreset(2));
    // The same preset types on a channel of type 8 are ignored; only the shutter channel above
    // sets these members.
    auto other = profile({channel(8, "G", {{preset(19, 0, 9), preset(21, 10, 255)}})});
    QVERIFY(!other->getBeam(0)->shutterOpenPreset);
    QVERIFY(!other->getBeam(0)->strobePreset);
}

void TestFxlFixture::colourMixingKinds()
{
    auto f = profile({channel(25, "R", {{preset(65, 0, 255)}}), channel(26, "G", {{preset(66, 0, 255)}}),
                      channel(27, "B", {{preset(67, 0, 255)}}), channel(28, "C", {{preset(69, 0, 255)}}),
                      channel(29, "M", {{preset(70, 0, 255)}}), channel(30, "Y", {{preset(71, 0, 255)}})});
    CFXLBeam *beam = f->getBeam(0);
    QCOMPARE(beam->colorPresets.size(), 6);
    // Cyan, magenta and yellow together give 1, even beside red, green and blue. Cyan with amber
    // but without the other two gives 2 below, and a beam without colour presets has 0.
    QCOMPARE(beam->colorMixing, 1);
    auto additive = profile({channel(28, "C", {{preset(69, 0, 255)}}), channel(45, "A", {{preset(81, 0, 255)}})});
    QCOMPARE(additive->getBeam(0)->colorMixing, 2);
}

void TestFxlFixture::irisAndSlots()
{
    CFXLChannel *iris = channel(13, "I", {{preset(12, 0, 100, "i", true), preset(13, 101, 255)}});
    CFXLChannel *wheel = channel(5, "W", {{preset(1, 0, 10), preset(1, 11, 20)}});
    CFXLChannel *pan = channel(1, "X", {{preset(63, 0, 255)}});
    auto f = profile({iris, wheel, pan});
    CFXLBeam *beam = f->getBeam(0);
    // Of the two presets on the channel, the default one of type 12 becomes the beam's iris
    // preset.
    QCOMPARE(beam->irisPreset, iris->getPreset(0));
    QCOMPARE(beam->colorSlotPresets.size(), 2);
    QCOMPARE(beam->panTiltPresets.size(), 1);
    QCOMPARE(beam->pictures.size(), 1);
}

void TestFxlFixture::beamChannelGroupOrder()
{
    auto f = profile({channel(19, "prism"), channel(13, "iris"), channel(15, "shutter"), channel(8, "gobo")});
    QStringList names;
    for (CFXLChannel *c : f->getBeam(0)->getChannelsOfGroup(4))
        names << c->name;
    // The result follows neither the order in the mode, which is prism, iris, shutter, nor the
    // type numbers 15, 13 and 19. The gobo belongs to group 3 and is missing.
    QCOMPARE(names, QStringList({"shutter", "iris", "prism"}));
    // A group number that is not known, such as 42, returns all four channels.
    QCOMPARE(f->getBeam(0)->getChannelsOfGroup(42).size(), 4);
    // The comparison must be true one way and false the other, as a sort needs a strict order.
    // Channel 2 is the shutter and 3 the gobo.
    QVERIFY(CFXLBeam::compareChannelOrder(f->getChannel(2), f->getChannel(3)));
    QVERIFY(!CFXLBeam::compareChannelOrder(f->getChannel(3), f->getChannel(2)));
}

void TestFxlFixture::perModeBeams()
{
    // Two of the three beam lists are equal, so the mode has two distinct groups: beams 0 and 1,
    // and beams 2 and 3.
    auto f = profile({channel(25, "a", {}, {0, 1}), channel(26, "b", {}, {2, 3}), channel(27, "c", {}, {0, 1})}, 4);
    f->beamPositions = {QPointF(1, 1), QPointF(2, 1), QPointF(4, 3), QPointF(5, 3)};
    f->perModeBeams = true;
    // profile() has already selected the mode once. Positions and flag were changed after that, so
    // it has to be selected again to take effect.
    QVERIFY(f->setMode(0));
    const QList<CFXLBeam *> modeBeams = f->getBeams();
    QCOMPARE(modeBeams.size(), 2);
    // The first beam of a group stands for the whole group, hence stored beams 0 and 2.
    QCOMPARE(modeBeams.at(0), f->beams.at(0));
    QCOMPARE(modeBeams.at(1), f->beams.at(2));
    // Centres (1,1) and (4,3), shifted so the smallest x and y are 0.
    QCOMPARE(modeBeams.at(0)->x, 0.0f);
    QCOMPARE(modeBeams.at(0)->y, 0.0f);
    QCOMPARE(modeBeams.at(1)->x, 3.0f);
    QCOMPARE(modeBeams.at(1)->y, 2.0f);
    // The next rebuild starts again from the stored positions.
    QVERIFY(f->setMode(0));
    // Still 3 after a second rebuild; starting from the shifted positions instead of the stored
    // ones could move the beams a little further each time.
    QCOMPARE(f->getBeams().at(1)->x, 3.0f);
    // Beam 1 stands for no group and keeps its stored position.
    QCOMPARE(f->beams.at(1)->x, 2.0f);
    // In this state counts and indexes refer to the mode's beams: there are two, not the four
    // stored ones, and index 1 is stored beam 2.
    QCOMPARE(f->getNumberOfBeams(), 2);
    QCOMPARE(f->getBeam(1), f->beams.at(2));

    // Without usable lists the mode has the first beam at the origin.
    auto g = profile({channel(7, "all")}, 3);
    g->beamPositions = {QPointF(2, 2), QPointF(3, 3), QPointF(4, 4)};
    g->perModeBeams = true;
    QVERIFY(g->setMode(0));
    // The only channel has no beam list, so there is no group to build from. One beam remains,
    // moved from its stored position (2, 2) to the origin.
    QCOMPARE(g->getBeams().size(), 1);
    QCOMPARE(g->getBeams().first()->x, 0.0f);
}

QTEST_MAIN(TestFxlFixture)
#include "tst_fxlfixture.moc"
