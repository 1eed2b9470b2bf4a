/*
 * Checks the DMX bytes that CDmxFixtureData writes into a UniverseBufferList, and how crossfadeMap
 * moves one map of fixture data towards another. Output cases are built by name in makeCase and
 * compared byte by byte with a table, so the names in both places must match exactly. The global
 * operator new is replaced to count allocations, which lets one test demand that a tick of reset,
 * crossfade, merge and write makes none. Another compares parallel writing with serial writing.
 * The crossfade tests fill two maps keyed by fixture, fade the first in place and read the result
 * from it.
 */
#include "DataTestSupport.h"

#include "CChannel.h"
#include "CShow.h"
#include "UniverseBufferList.h"

#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace DataTest;

// Counts heap allocations while armed, to keep the per-tick paths free of them.
namespace {
// Atomic because operator new can run on several threads, the QtConcurrent workers among them.
// Both variables are constant-initialised, so they are valid even for allocations made before
// main.
std::atomic<bool> countAllocations {false};
std::atomic<int> allocations {0};
} // namespace

// Replaces the allocation function of the program; the standard array form ends up here too.
// Memory taken straight from malloc isn't counted.
void *operator new(std::size_t size)
{
    if (countAllocations)
        ++allocations;
    // malloc(0) may return null, which would look like a failure here, while operator new has to
    // return a usable pointer even for size 0. Hence at least one byte.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Has to match the malloc above. free accepts null, so deleting a null pointer stays harmless.
void operator delete(void *p) noexcept
{
    std::free(p);
}

// The sized form, which compilers may call since C++14. It must be replaced along with the plain
// one, so that both hand the memory back to free.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

using Bytes = QList<QPair<int, int>>;
// Pairs of address and expected value, registered for addColumn and QFETCH. The alias is needed,
// as the macro would take the comma inside QPair as the end of its argument.
Q_DECLARE_METATYPE(Bytes)

namespace {

// A fixture and its data set up as one named output case.
struct OutputCase
{
    // Declared before the data, so it is destroyed after it: the data was built on a plain pointer
    // to the rig's fixture.
    Rig rig;
    std::unique_ptr<CDmxFixtureData> data;
};

// Builds the rig and its data for one named case. An unknown name leaves data null, which writeDmx
// turns into a failure that shows the name.
OutputCase makeCase(const QString &name)
{
    OutputCase c;
    // Makes the data for the fixture the rig holds at that moment, so a branch must assign c.rig
    // first. It is called once per branch; a second call would replace the data and lose its
    // values, hence c.data in the lines that follow.
    auto data = [&c]() {
        c.data.reset(new CDmxFixtureData(c.rig.fixture.get()));
        return c.data.get();
    };
    if (name == QLatin1String("rgb, dimmer range 0.2-0.8 at 0")) {
        c.rig = rig(rgbProfile(), 10);
        // The range maps dimmer 0 to 0.2. Without a dimmer channel that level scales the colours:
        // 1.0 x 0.2 x 255 = 51 for red, and 0.5 x 0.2 x 255 = 25.5, cut to 25, for green.
        c.rig.fixture->setDimmerRange(0.2f, 0.8f);
        data()->setColor(QKvlColor(1.0f, 0.5f, 0.0f, 1.0f), 0);
        c.data->setIntensity(0.0f, 0);
    } else if (name == QLatin1String("rgb at dimmer 0.5")) {
        c.rig = rig(rgbProfile(), 10);
        data()->setColor(QKvlColor(1.0f, 0.5f, 1.0f, 1.0f), 0);
        // Fractions are cut, not rounded: 0.5 x 255 = 127.5 gives 127, and green at 0.5 x 0.5 x
        // 255 = 63.75 gives 63.
        c.data->setIntensity(0.5f, 0);
    } else if (name == QLatin1String("rgb with amber mix")) {
        c.rig = rig(rgbProfile(), 1);
        QKvlColor color(0.0f, 0.0f, 0.0f, 1.0f);
        // Red, green and blue are 0 themselves, so the expected 255, 190, 0 comes from the amber
        // component alone.
        color.setComponent(QKvlColor::Amber, 1.0f);
        data()->setColor(color, 0);
        c.data->setIntensity(1.0f, 0);
    } else if (name == QLatin1String("pan inverted 8-bit at 0.25")) {
        c.rig = rig(profile({channel(1, {preset(63, 0, 255)}), channel(2, {preset(64, 0, 255)})}), 1);
        // Only pan turns round: 1 - 0.25 = 0.75 gives 191, while tilt stays at 0.25 and gives 63.
        c.rig.fixture->setInvertPan(true);
        data()->setPan(0.25f, 0);
        c.data->setTilt(0.25f, 0);
    } else if (name == QLatin1String("pan range 0.25-0.75 at 1")) {
        c.rig = rig(profile({channel(1, {preset(63, 0, 255)})}), 1);
        // Full pan ends at the upper limit: 0.75 x 255 = 191.25, written as 191.
        c.rig.fixture->setPanRange(0.25f, 0.75f);
        data()->setPan(1.0f, 0);
    } else if (name == QLatin1String("pan and tilt swapped")) {
        c.rig = rig(profile({channel(1, {preset(63, 0, 255)}), channel(2, {preset(64, 0, 255)})}), 1);
        c.rig.fixture->setSwapPanTilt(true);
        // Inversion belongs to the tilt value, not to the channel it ends up on. Tilt 0.6 becomes
        // 0.4 and goes to the pan channel as 102; pan 0.2 goes to the tilt channel unchanged as
        // 51. Inverting after the swap would give 153 and 204.
        c.rig.fixture->setInvertTilt(true);
        data()->setBeamPosition(QPointF(0.2, 0.6), 0);
    } else if (name == QLatin1String("16-bit pan at 0.5")) {
        c.rig = rig(profile(sixteenBitPair(1, 63)), 100);
        // 0.5 x 65535 is cut to 32767, or 0x7FFF: coarse byte 127 at address 100, fine byte 255 at
        // 101.
        data()->setPan(0.5f, 0);
    } else if (name == QLatin1String("cyan without preset")) {
        c.rig = rig(profile({channel(28), channel(29, {preset(70, 0, 255)}), channel(30, {reversed(preset(71, 0, 255))})}), 1);
        data()->setIntensity(1.0f, 0);
        // The plain channel puts out the complement, 0.8 x 255 = 204, and the reversed preset
        // turns that back to 51. The first channel has no preset and is expected at 255.
        c.data->setPresetValue(c.rig.preset(1), 0.2f);
        c.data->setPresetValue(c.rig.preset(2), 0.2f);
    } else if (name == QLatin1String("dimmer channel at 0.5")) {
        c.rig = rig(profile({channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)})}), 1);
        data()->setIntensity(0.5f, 0);
        // With a dimmer channel present the level goes there (127) and the colour stays at its
        // full 255 instead of being scaled a second time.
        c.data->setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), 0);
    } else if (name == QLatin1String("dimmer channel with range")) {
        c.rig = rig(profile({channel(7, {preset(4, 0, 255, true)})}), 1);
        c.rig.fixture->setDimmerRange(0.2f, 0.8f);
        // Level 1 maps to the top of the range, 0.8 x 255 = 204.
        data()->setIntensity(1.0f, 0);
    } else if (name == QLatin1String("dimmer default value")) {
        c.rig = rig(profile({channel(7, {preset(4, 0, 255, true, 77)})}), 1);
        // A negative position stands for the preset's default.
        data()->setPresetValue(CDmxFixtureData::PresetValue(c.rig.preset(0), -1.0f));
    } else if (name == QLatin1String("white channel, no dimmer")) {
        c.rig = rig(profile({channel(31, {preset(78, 0, 255)}), channel(25, {preset(65, 0, 255)})}), 1);
        QKvlColor color(1.0f, 0.0f, 0.0f, 1.0f);
        // White is scaled by the level just as red is, since this profile has no dimmer channel:
        // both give 127.
        color.setComponent(QKvlColor::White, 1.0f);
        data()->setColor(color, 0);
        c.data->setIntensity(0.5f, 0);
    } else if (name == QLatin1String("gobo slot")) {
        c.rig = rig(profile({channel(11, {preset(7, 10, 19)}), channel(11, {reversed(preset(7, 10, 19))})}), 1);
        // The slot spans 9 steps, and half of them, 4.5, fits an offset of 4 counted from either
        // end: 10 + 4 = 14 plain and 19 - 4 = 15 reversed.
        data()->setPresetValue(c.rig.preset(0), 0.5f);
        c.data->setPresetValue(c.rig.preset(1), 0.5f);
    } else if (name == QLatin1String("16-bit other channel")) {
        c.rig = rig(profile(sixteenBitPair(16, 15)), 1);
        // Set on the second channel of the pair, yet both bytes follow: 0.25 x 65535 is cut to
        // 16383, or 0x3FFF, which gives 63 and 255.
        data()->setPresetValue(c.rig.preset(1), 0.25f);
    } else if (name == QLatin1String("unset channels")) {
        c.rig = rig(profile({channel(11, {preset(7, 10, 19)}), channel(7, {preset(4, 0, 255, true)}),
                             channel(47, {preset(83, 0, 255)})}),
                    1);
        // Data to which nothing was assigned; the three bytes are expected at 0, the dimmer
        // channel included.
        data();
    } else if (name == QLatin1String("further emitter")) {
        c.rig = rig(profile({channel(47, {preset(83, 0, 255)})}), 1);
        data()->setPresetValue(c.rig.preset(0), 0.5f);
        // Value and level multiply, as no dimmer channel takes the level: 0.5 x 0.5 x 255 = 63.75,
        // written as 63.
        c.data->setIntensity(0.5f, 0);
    } else if (name == QLatin1String("master dimmer")) {
        CFXLChannel *master = channel(7, {preset(4, 0, 255, true)});
        c.rig = rig(profile({master, channel(25, {preset(65, 0, 255)}, {0}), channel(25, {preset(65, 0, 255)}, {1})}, 2),
                    1);
        // Through this range a level of 0.5 would become 0.75 and give 191. The expected 127 shows
        // that the beams take the plain 0.5, while the master channel stays at 0.
        c.rig.fixture->setDimmerRange(0.5f, 1.0f);
        // Beam -1 addresses both beams, so the two red channels are expected alike.
        data()->setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), -1);
        c.data->setIntensity(0.5f, -1);
    } else if (name == QLatin1String("end of the universe")) {
        // Three channels from 511 on: red and green fill 511 and 512, and blue would need 513,
        // which the universe doesn't have.
        c.rig = rig(rgbProfile(), 511);
        data()->setColor(QKvlColor(1.0f, 1.0f, 1.0f, 1.0f), 0);
        c.data->setIntensity(1.0f, 0);
    } else if (name == QLatin1String("universe past the list")) {
        c.rig = rig(rgbProfile(), 1, 200);
        data()->setColor(QKvlColor(1.0f, 1.0f, 1.0f, 1.0f), 0);
        c.data->setIntensity(1.0f, 0);
    }
    return c;
}

} // namespace

// DMX bytes written by CDmxFixtureData::writeDmx, and crossfades of maps.
class TestDmxOutput : public QObject
{
    Q_OBJECT

private:
    // Holds the changed setting so that cleanup can put it back; cleanup also runs after a failed
    // check, so the value doesn't leak into the next test.
    MaxUniverseSetting maxUniverse;

private slots:
    void init() { maxUniverse.set(100); }
    void cleanup() { maxUniverse.restore(); }

    // Each row names a case of makeCase, the universe to read and the bytes expected there.
    // Addresses that a row doesn't list aren't compared.
    void writeDmx_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("universe");
        QTest::addColumn<Bytes>("bytes");
        QTest::newRow("rgb without dimmer channel, range 0.2-0.8 at 0")
            << "rgb, dimmer range 0.2-0.8 at 0" << 1 << Bytes{{10, 51}, {11, 25}, {12, 0}};
        QTest::newRow("rgb follows the dimmer") << "rgb at dimmer 0.5" << 1 << Bytes{{10, 127}, {11, 63}, {12, 127}};
        QTest::newRow("amber mixes into rgb") << "rgb with amber mix" << 1 << Bytes{{1, 255}, {2, 190}, {3, 0}};
        QTest::newRow("inverted 8-bit pan at 0.25") << "pan inverted 8-bit at 0.25" << 1 << Bytes{{1, 191}, {2, 63}};
        QTest::newRow("pan range") << "pan range 0.25-0.75 at 1" << 1 << Bytes{{1, 191}};
        QTest::newRow("swapped pan and tilt") << "pan and tilt swapped" << 1 << Bytes{{1, 102}, {2, 51}};
        QTest::newRow("16-bit pan pair at 0.5") << "16-bit pan at 0.5" << 1 << Bytes{{100, 127}, {101, 255}};
        QTest::newRow("cyan without preset, magenta, reversed yellow")
            << "cyan without preset" << 1 << Bytes{{1, 255}, {2, 204}, {3, 51}};
        QTest::newRow("dimmer channel") << "dimmer channel at 0.5" << 1 << Bytes{{1, 127}, {2, 255}};
        QTest::newRow("dimmer channel through the range") << "dimmer channel with range" << 1 << Bytes{{1, 204}};
        QTest::newRow("dimmer at its default") << "dimmer default value" << 1 << Bytes{{1, 77}};
        QTest::newRow("white channel takes its component") << "white channel, no dimmer" << 1
                                                           << Bytes{{1, 127}, {2, 127}};
        QTest::newRow("8-bit slot, plain and reversed") << "gobo slot" << 1 << Bytes{{1, 14}, {2, 15}};
        QTest::newRow("16-bit other channel") << "16-bit other channel" << 1 << Bytes{{1, 63}, {2, 255}};
        QTest::newRow("channels without presets") << "unset channels" << 1 << Bytes{{1, 0}, {2, 0}, {3, 0}};
        QTest::newRow("further emitter scaled by the level") << "further emitter" << 1 << Bytes{{1, 63}};
        QTest::newRow("master dimmer uses the plain dimmer")
            << "master dimmer" << 1 << Bytes{{1, 0}, {2, 127}, {3, 127}};
        QTest::newRow("bytes past 512 are dropped") << "end of the universe" << 1 << Bytes{{511, 255}, {512, 255}};
        // The fixture sits in universe 200. The check reads universe 1, which must not receive its
        // bytes instead.
        QTest::newRow("universe past the list writes nothing") << "universe past the list" << 1 << Bytes{{1, 0}};
    }
    void writeDmx()
    {
        QFETCH(QString, name);
        QFETCH(int, universe);
        QFETCH(Bytes, bytes);
        OutputCase c = makeCase(name);
        // Stops a misspelt case name here, before the null data would be used.
        QVERIFY2(c.data, qPrintable(name));
        UniverseBufferList list;
        list.resetChanged();
        c.data->writeDmx(list);
        for (const auto &b : bytes)
            QCOMPARE(int(list.getValue(universe, b.first)), b.second);
    }

    void writeDmxMarksItsUniverse()
    {
        OutputCase c = makeCase(QStringLiteral("rgb at dimmer 0.5"));
        UniverseBufferList list;
        list.resetChanged();
        c.data->writeDmx(list);
        // Changed flags are counted from 0 but universes from 1, so index 0 is the universe that
        // getValue calls 1.
        QVERIFY(list.isChanged(0));
        QVERIFY(!list.isChanged(1));
        // A second frame after a reset writes the same bytes again.
        list.resetChanged();
        // The data hasn't changed since the last write, yet the bytes must still be there after
        // the flags were cleared.
        c.data->writeDmx(list);
        QCOMPARE(int(list.getValue(1, 10)), 127);
    }

    void ledPixelBusGoesPast512()
    {
        // Starts at address 1000 of universe 2, so red lies at 1000 and green at 1001, within a
        // bus of 1536 bytes. No intensity is set, and green still comes out at 255.
        Rig r = ledRig(rgbProfile(), 1000, 2);
        CDmxFixtureData data(r.fixture.get());
        data.setColor(QKvlColor(0.0f, 1.0f, 0.0f, 1.0f), 0);
        UniverseBufferList bus(1536);
        bus.resetChanged();
        data.writeDmx(bus);
        QCOMPARE(int(bus.getValue(2, 1000)), 0);
        QCOMPARE(int(bus.getValue(2, 1001)), 255);
        QVERIFY(bus.isChanged(1));
    }

    void unpatchedFixtureWritesNothing()
    {
        // Address 0 stands for an unpatched fixture. Colour and intensity are set to full, so a
        // stray write would have something to mark.
        Rig r = rig(rgbProfile(), 0);
        CDmxFixtureData data(r.fixture.get());
        data.setColor(QKvlColor(Qt::white), 0);
        data.setIntensity(1.0f, 0);
        UniverseBufferList list;
        list.resetChanged();
        data.writeDmx(list);
        for (int i = 0; i < list.count(); ++i)
            QVERIFY(!list.isChanged(i));
    }

    void tickAllocatesNothing()
    {
        QStringList names{QStringLiteral("rgb at dimmer 0.5"), QStringLiteral("16-bit pan at 0.5"),
                          QStringLiteral("cyan without preset"), QStringLiteral("dimmer channel at 0.5"),
                          QStringLiteral("white channel, no dimmer"), QStringLiteral("master dimmer"),
                          QStringLiteral("gobo slot"), QStringLiteral("end of the universe")};
        // Declared before the maps, so it is destroyed after them and their guards, while the
        // fixtures used as keys still exist. Growing the vector moves the cases, but the fixtures
        // live on the heap and keep their addresses.
        std::vector<OutputCase> cases;
        CFixtureDataMap live;
        CFixtureDataMap scene;
        CFixtureDataMap next;
        MapGuard g1(live);
        MapGuard g2(scene);
        MapGuard g3(next);
        for (const QString &name : names) {
            cases.push_back(makeCase(name));
            CFixture *f = cases.back().rig.fixture.get();
            // Every other channel fades, so the loop below goes through both fading and snapping
            // channels.
            for (int i = 0; i < f->getNumberOfChannels(); ++i)
                f->getChannel(i)->setFade(i % 2 == 0);
            CDmxFixtureData::setMapEntry(scene, *cases.back().data);
            CDmxFixtureData::setMapEntry(next, *cases.back().data);
            // Makes the target differ from the scene, which was filled from the same data;
            // otherwise the crossfade would have nothing to move.
            CDmxFixtureData::getMapEntry(next, f)->setIntensity(0.1f, -1);
            CDmxFixtureData::getMapEntry(next, f)->setColor(QKvlColor(0.3f, 0.6f, 0.9f, 1.0f), -1);
            // Called only to create the entry now. Were it missing, it would have to be made
            // during the counted ticks.
            CDmxFixtureData::getMapEntry(live, f);
        }
        UniverseBufferList list;

        // The counter sees allocations at all.
        countAllocations = true;
        {
            // Kept in a volatile so an optimising build cannot drop the pair.
            int *volatile probe = new int(1);
            delete probe;
        }
        countAllocations = false;
        // Without this proof a count of 0 further down could simply mean that the replaced
        // operator new isn't in use.
        QVERIFY(allocations.load() > 0);

        allocations = 0;
        // From here until the counter is switched off nothing else may allocate, so the checks
        // wait until after the loop.
        countAllocations = true;
        for (int tick = 0; tick < 5; ++tick) {
            CDmxFixtureData::resetMap(live);
            // x runs through 0, 0.25, 0.5, 0.75 and 1, both ends included. The scene is faded in
            // place, so a tick starts from the result of the one before; it is then merged into
            // the live map, which was reset just above.
            CDmxFixtureData::crossfadeMap(scene, next, tick / 4.0f, true);
            CDmxFixtureData::mergeMap(live, scene);
            list.resetChanged();
            // qAsConst keeps the loop on the const iterators, so a shared map isn't detached,
            // which would copy it in the middle of the count.
            for (CDmxFixtureData *data : qAsConst(live))
                data->writeDmx(list);
        }
        countAllocations = false;
        QCOMPARE(allocations.load(), 0);
        // Bytes were really written, so the count of 0 doesn't come from a loop that did nothing.
        QVERIFY(list.isChanged(0));
    }

    void parallelWritesMatchSerial()
    {
        // The engine writes the fixtures of a frame in parallel.
        auto fxl = rgbProfile();
        // The fixtures share one profile, which is declared earlier and so outlives them.
        std::vector<std::unique_ptr<CFixture>> fixtures;
        QList<CDmxFixtureData *> datas;
        for (int i = 0; i < 400; ++i) {
            auto *f = new CDmxFixture(fxl.get());
            // 170 fixtures of 3 channels fill addresses 1 to 510. Fixture 169 starts at 508, and
            // fixture 170 begins universe 2 at address 1. The 400 fixtures thus spread as 170, 170
            // and 60 over three universes, with no address used twice.
            const CDmxAddr address{quint16(1 + (i % 170) * 3), quint8(1 + i / 170)};
            f->setAddress(&address);
            fixtures.emplace_back(f);
            auto *data = new CDmxFixtureData(f);
            // Colour repeats every 7 fixtures and intensity every 10, so a combination comes back
            // only after 70. Bytes that land at a wrong fixture are then likely to differ from the
            // serial result.
            data->setColor(QKvlColor(float(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f), 0);
            data->setIntensity(float(i % 10) / 10.0f, 0);
            datas << data;
        }
        UniverseBufferList serial;
        serial.resetChanged();
        for (CDmxFixtureData *data : qAsConst(datas))
            data->writeDmx(serial);
        UniverseBufferList parallel;
        parallel.resetChanged();
        // The threads write different bytes but share the buffers and changed flags of a universe.
        // blockingMap returns only when all items are done, so the list can be read right after
        // it.
        QtConcurrent::blockingMap(datas, [&parallel](CDmxFixtureData *data) { data->writeDmx(parallel); });
        for (int u = 1; u <= 3; ++u) {
            QVERIFY(parallel.isChanged(u - 1));
            // Covers the whole universe, so addresses 511 and 512, which no fixture uses, have to
            // agree as well.
            for (int a = 1; a <= 512; ++a)
                QCOMPARE(parallel.getValue(u, a), serial.getValue(u, a));
        }
        // Index 3 is universe 4, the first one without a fixture.
        QVERIFY(!parallel.isChanged(3));
        qDeleteAll(datas);
    }

    // --- crossfades ---

    void crossfadeEntersResetCopy()
    {
        // The first map starts empty. crossfadeMap has to add the missing fixture itself, with
        // black at dimmer 0, and at x = 0 nothing of the target's white at full level may show
        // yet.
        Rig r = rig(rgbProfile());
        CFixtureDataMap a;
        CFixtureDataMap b;
        MapGuard ga(a);
        MapGuard gb(b);
        CDmxFixtureData *target = CDmxFixtureData::getMapEntry(b, r.fixture.get());
        target->setColor(QKvlColor(1.0f, 1.0f, 1.0f, 1.0f), 0);
        target->setIntensity(1.0f, 0);
        CDmxFixtureData::crossfadeMap(a, b, 0.0f, true);
        QCOMPARE(a.size(), 1);
        const CDmxFixtureData *faded = a.value(r.fixture.get());
        QCOMPARE(faded->getIntensity(0), 0.0f);
        QCOMPARE(faded->getColor(0).getComponent(QKvlColor::Red), 0.0f);
        // The starting colour holds amber as a set component of value 0, which is not the same as
        // leaving it unset.
        QVERIFY(faded->getColor(0).isComponentSet(QKvlColor::Amber));

        CFixtureDataMap pixels;
        MapGuard gp(pixels);
        Rig led = ledRig(rgbProfile());
        CFixtureDataMap ledTarget;
        MapGuard gl(ledTarget);
        CDmxFixtureData::getMapEntry(ledTarget, led.fixture.get())->setIntensity(0.5f, 0);
        CDmxFixtureData::crossfadeMap(pixels, ledTarget, 0.0f, true);
        // An LED fixture starts at dimmer 1 instead of 0, and at x = 0 the target's 0.5 has no
        // influence yet.
        QCOMPARE(pixels.value(led.fixture.get())->getIntensity(0), 1.0f);
    }

    // Values move linearly from the first map to the second: the dimmer goes from 0.2 to 1.0, so
    // half way it is 0.2 + 0.5 x 0.8 = 0.6. Red and pan go from 0 to 1 and equal x.
    void crossfadeBeamValues_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("dimmer");
        QTest::addColumn<float>("red");
        QTest::addColumn<float>("pan");
        QTest::newRow("start") << 0.0f << 0.2f << 0.0f << 0.0f;
        QTest::newRow("half way") << 0.5f << 0.6f << 0.5f << 0.5f;
        QTest::newRow("end") << 1.0f << 1.0f << 1.0f << 1.0f;
    }
    void crossfadeBeamValues()
    {
        QFETCH(float, x);
        QFETCH(float, dimmer);
        QFETCH(float, red);
        QFETCH(float, pan);
        Rig r = rig(profile({channel(7, {preset(4, 0, 255, true)}), channel(25, {preset(65, 0, 255)}),
                             channel(1, {preset(63, 0, 255)})}));
        CFixtureDataMap a;
        CFixtureDataMap b;
        MapGuard ga(a);
        MapGuard gb(b);
        // Without the fade flag a channel jumps as soon as x is above 0, which crossfadeChannels
        // shows, and the half-way row would fail.
        for (int i = 0; i < 3; ++i)
            r.fixture->getChannel(i)->setFade(true);
        CDmxFixtureData *from = CDmxFixtureData::getMapEntry(a, r.fixture.get());
        from->setIntensity(0.2f, 0);
        from->setColor(QKvlColor(0.0f, 0.0f, 0.0f, 1.0f), 0);
        from->setPan(0.0f, 0);
        CDmxFixtureData *to = CDmxFixtureData::getMapEntry(b, r.fixture.get());
        to->setIntensity(1.0f, 0);
        to->setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), 0);
        to->setPan(1.0f, 0);
        // The iris is not faded.
        to->setIris(0.1f, 0);
        CDmxFixtureData::crossfadeMap(a, b, x, true);
        QCOMPARE(from->getIntensity(0), dimmer);
        QCOMPARE(from->getColor(0).getComponent(QKvlColor::Red), red);
        QCOMPARE(from->getPan(0), pan);
        // -1 marks a value that was never set. The profile has no iris channel, so the target's
        // 0.1 must not be carried over, not even at x = 1.
        QCOMPARE(from->getBeamValue(0).iris, -1.0f);
        // Single-beam channels follow the faded beam values.
        QCOMPARE(from->getPresetValue(0).value, dimmer);
        QCOMPARE(from->getPresetValue(1).value, red);
        QCOMPARE(from->getPresetValue(2).value, pan);
        // The source is left alone.
        QCOMPARE(to->getIntensity(0), 1.0f);
    }

    // A channel without the flag keeps its value at x = 0 and takes the target's as soon as x is
    // above 0. With the flag, one adjustable preset on both sides interpolates: 0.2 + 0.5 x 0.6 =
    // 0.5. Otherwise the target's preset is taken at x times its value, 0.5 x 0.8 = 0.4, and the
    // old 0.2 drops out.
    void crossfadeChannels_data()
    {
        QTest::addColumn<bool>("fade");
        QTest::addColumn<float>("x");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("fromPreset");
        QTest::addColumn<float>("fromValue");
        QTest::addColumn<int>("toPreset");
        QTest::addColumn<float>("toValue");
        QTest::addColumn<int>("resultPreset");
        QTest::addColumn<float>("resultValue");
        // Presets: 0 adjustable (gobo rotation, 8), 1 fixed slot (7), -1 none.
        QTest::newRow("no fade flag, x 0 keeps") << false << 0.0f << true << 0 << 0.2f << 1 << 0.5f << 0 << 0.2f;
        QTest::newRow("no fade flag, x above 0 snaps") << false << 0.1f << true << 0 << 0.2f << 1 << 0.5f << 1 << 0.5f;
        QTest::newRow("same adjustable preset fades") << true << 0.5f << true << 0 << 0.2f << 0 << 0.8f << 0 << 0.5f;
        QTest::newRow("other preset scales by x") << true << 0.5f << true << 1 << 0.2f << 0 << 0.8f << 0 << 0.4f;
        QTest::newRow("same fixed preset scales by x") << true << 0.5f << true << 1 << 0.2f << 1 << 0.8f << 1 << 0.4f;
        QTest::newRow("target empty, keep") << true << 0.5f << true << 0 << 0.8f << -1 << 0.0f << 0 << 0.8f;
        // With keep off, an empty target fades the old value out under its own preset: 0.8 x (1 -
        // 0.25) = 0.6. With keep on, the row above stays at 0.8.
        QTest::newRow("target empty, fade out") << true << 0.25f << false << 0 << 0.8f << -1 << 0.0f << 0 << 0.6f;
        QTest::newRow("both empty") << true << 0.5f << true << -1 << 0.0f << -1 << 0.0f << -1 << 0.0f;
    }
    void crossfadeChannels()
    {
        QFETCH(bool, fade);
        QFETCH(float, x);
        QFETCH(bool, keep);
        QFETCH(int, fromPreset);
        QFETCH(float, fromValue);
        QFETCH(int, toPreset);
        QFETCH(float, toValue);
        QFETCH(int, resultPreset);
        QFETCH(float, resultValue);
        // One channel with two presets, whose indexes are the preset numbers in the table: 0
        // covers 0 to 127 and 1 covers 128 to 255.
        Rig r = rig(profile({channel(12, {preset(8, 0, 127), preset(7, 128, 255)})}));
        r.fixture->getChannel(0)->setFade(fade);
        CFixtureDataMap a;
        CFixtureDataMap b;
        MapGuard ga(a);
        MapGuard gb(b);
        CDmxFixtureData *from = CDmxFixtureData::getMapEntry(a, r.fixture.get());
        CDmxFixtureData *to = CDmxFixtureData::getMapEntry(b, r.fixture.get());
        // A negative number leaves that side without a preset, which is how the rows for empty
        // sides are made.
        if (fromPreset >= 0)
            from->setPresetValue(r.preset(0, fromPreset), fromValue);
        if (toPreset >= 0)
            to->setPresetValue(r.preset(0, toPreset), toValue);
        CDmxFixtureData::crossfadeMap(a, b, x, keep);
        const CDmxFixtureData::PresetValue result = from->getPresetValue(0);
        // The preset is compared by address, so the result must point to the very preset object of
        // this profile.
        QCOMPARE(result.preset, resultPreset < 0 ? nullptr : r.preset(0, resultPreset));
        QCOMPARE(result.value, resultValue);
    }

    void colorChannelOfSeveralBeamsFadesChannelWise()
    {
        // One red channel for two beams: it fades as a channel.
        Rig r = rig(profile({channel(25, {preset(65, 0, 255)})}, 2));
        // The precondition of this test: if the profile gave the channel one beam only, the
        // channel would follow the faded beam colour instead.
        QVERIFY(r.ch(0)->drivesSeveralBeams());
        r.fixture->getChannel(0)->setFade(true);
        CFixtureDataMap a;
        CFixtureDataMap b;
        MapGuard ga(a);
        MapGuard gb(b);
        CDmxFixtureData *from = CDmxFixtureData::getMapEntry(a, r.fixture.get());
        from->updatesPresets = false;
        from->setPresetValue(r.preset(0), 0.5f);
        CDmxFixtureData *to = CDmxFixtureData::getMapEntry(b, r.fixture.get());
        to->updatesPresets = false;
        to->setPresetValue(r.preset(0), 1.0f);
        CDmxFixtureData::crossfadeMap(a, b, 0.25f, true);
        // Not the faded beam colour (0.625): the channel itself, a colour
        // preset being no adjustable one, goes to x times the target, and
        // the beams follow it.
        QCOMPARE(from->getPresetValue(0).value, 0.25f);
        // Beam 1 is the second beam. It is read to show that the channel's value reaches beams
        // other than the first.
        QCOMPARE(from->getColor(1).getComponent(QKvlColor::Red), 0.25f);
    }

    void writeAfterCrossfade()
    {
        Rig r = rig(rgbProfile());
        CFixtureDataMap a;
        CFixtureDataMap b;
        MapGuard ga(a);
        MapGuard gb(b);
        CDmxFixtureData *to = CDmxFixtureData::getMapEntry(b, r.fixture.get());
        to->setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), 0);
        to->setIntensity(1.0f, 0);
        // The first map is empty, so the fade starts from black at dimmer 0 and half way reaches
        // red 0.5 and level 0.5.
        CDmxFixtureData::crossfadeMap(a, b, 0.5f, true);
        UniverseBufferList list;
        // Looked up only now, because the crossfade creates this entry.
        CDmxFixtureData *from = a.value(r.fixture.get());
        from->writeDmx(list);
        // Colour 0.5 at dimmer 0.5.
        QCOMPARE(int(list.getValue(1, 1)), 63);
    }
};

QTEST_MAIN(TestDmxOutput)
#include "tst_dmxoutput.moc"
