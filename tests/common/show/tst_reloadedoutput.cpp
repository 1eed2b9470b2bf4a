/*
 * Checks that fixture data puts out the same DMX bytes after it was saved as text and loaded
 * again. Each test row names a fixture profile, a way to set it and a list of levels. For each
 * level a new fixture is set up, written to a universe buffer, saved through a fixture-to-data
 * map, loaded back and written once more. A second test looks at the text instead of the bytes and
 * expects saving the loaded data to repeat it exactly.
 */
#include "DataTestSupport.h"

#include "CShow.h"
#include "UniverseBufferList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

using namespace DataTest;

namespace {

// Uses a new buffer list on each call, so no value of an earlier call can remain. It reads
// addresses 1 to count, which means the fixture has to start at address 1 of universe 1.
QByteArray reloadedOutputBytes(CDmxFixtureData &data, int count)
{
    UniverseBufferList list;
    data.writeDmx(list);
    QByteArray bytes;
    for (int a = 1; a <= count; ++a)
        bytes.append(char(list.getValue(1, a)));
    return bytes;
}

// Two 16-bit pairs (coarse first): pan on 1-2, tilt on 3-4.
std::unique_ptr<CFXLFixture> reloadedOutputMovingHead()
{
    CFXLChannel *panCoarse = channel(1, {preset(63, 0, 255)});
    CFXLChannel *panFine = channel(1, {preset(63, 0, 255)});
    CFXLChannel *tiltCoarse = channel(2, {preset(64, 0, 255)});
    CFXLChannel *tiltFine = channel(2, {preset(64, 0, 255)});
    // The numbers are zero-based places in the list passed to profile() below, so 0 and 1 are DMX
    // channels 1 and 2. Reordering that list means changing these numbers too.
    pair(panCoarse, 0, panFine, 1);
    pair(tiltCoarse, 2, tiltFine, 3);
    return profile({panCoarse, panFine, tiltCoarse, tiltFine});
}

} // namespace

// What a show outputs after it was saved and opened again: the same DMX
// bytes as before, for 8-bit and 16-bit channels.
class TestReloadedOutput : public QObject
{
    Q_OBJECT

private slots:
    void outputSurvivesSaveAndReload_data()
    {
        QTest::addColumn<QString>("rigName");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<int>>("levels");
        // Read as a bit mask by the test: 1 inverts pan, 2 inverts tilt, and 0 leaves both as they
        // are.
        QTest::addColumn<int>("inverted"); // 1 pan, 2 tilt

        QList<int> bytes;
        for (int k = 0; k < 256; ++k)
            bytes << k;
        QList<int> words;
        // Steps of 193 give 340 words from 0 to 65427. As 193 is odd, the low byte takes all 256
        // values within the first 256 steps, so each fine byte is met without testing all 65536
        // words.
        for (int w = 0; w < 65536; w += 193)
            words << w;
        // Adds the places where the fine byte rolls over into the coarse one, such as 0x00FF to
        // 0x0100, the middle, and the top of the range, which the steps above miss.
        words << 0x00FF << 0x0100 << 0x7FFF << 0x8000 << 0x80FF << 0x8100 << 0xFEFF << 0xFF00 << 0xFFFE << 0xFFFF;

        // Positions in thousandths: between the steps of a byte or word.
        QList<int> thousandths;
        // Position 300 means 0.3, and 0.3 × 65535 = 19660.5 lies between two words. Such values
        // show whether rounding goes the same way before and after loading.
        for (int k = 0; k <= 1000; ++k)
            thousandths << k;

        // The rig and setter names must match the strings compared in the test. An unlisted setter
        // ends in the branch that writes two raw bytes, which is how "panBytes" gets there, and an
        // unlisted rig gives the 16-bit head, as "head16" does.
        QTest::newRow("8-bit red levels") << "rgb" << "red" << 3 << bytes << 0;
        QTest::newRow("8-bit green levels, blue full") << "rgb" << "green" << 3 << bytes << 0;
        QTest::newRow("red full through the dimmer") << "rgb" << "dimmer" << 3 << bytes << 0;
        QTest::newRow("8-bit pan") << "pan8" << "pan" << 2 << bytes << 0;
        QTest::newRow("16-bit pan positions") << "head16" << "pan" << 4 << words << 0;
        QTest::newRow("16-bit tilt positions") << "head16" << "tilt" << 4 << words << 0;
        QTest::newRow("16-bit pan set by its coarse and fine bytes") << "head16" << "panBytes" << 4 << words << 0;
        QTest::newRow("16-bit tilt positions, tilt inverted") << "head16" << "tilt" << 4 << words << 2;
        QTest::newRow("16-bit tilt between steps, tilt inverted") << "head16" << "tiltFraction" << 4 << thousandths << 2;
        QTest::newRow("16-bit pan between steps, pan inverted") << "head16" << "panFraction" << 4 << thousandths << 1;
        QTest::newRow("8-bit pan between steps, pan inverted") << "pan8" << "panFraction" << 2 << thousandths << 1;
        QTest::newRow("8-bit tilt between steps, tilt inverted") << "pan8" << "tiltFraction" << 2 << thousandths << 2;
    }
    void outputSurvivesSaveAndReload()
    {
        QFETCH(QString, rigName);
        QFETCH(QString, setter);
        QFETCH(int, channels);
        QFETCH(QList<int>, levels);
        QFETCH(int, inverted);

        QStringList changed;
        // The rig and the data are built anew for each level, so no level can inherit a value from
        // the one before.
        for (int level : qAsConst(levels)) {
            Rig r = rigName == QLatin1String("rgb")    ? rig(rgbProfile())
                    : rigName == QLatin1String("pan8") ? rig(profile({channel(1, {preset(63, 0, 255)}),
                                                                      channel(2, {preset(64, 0, 255)})}))
                                                       : rig(reloadedOutputMovingHead());
            r.fixture->setInvertPan(inverted & 1);
            r.fixture->setInvertTilt(inverted & 2);
            CDmxFixtureData data(r.fixture.get());
            if (setter == QLatin1String("red")) {
                // The intensity is set to full along with the colour, so that the colour level
                // alone decides what changes from level to level.
                data.setColor(QColor(level, 0, 0), 0);
                data.setIntensity(1.0f, 0);
            } else if (setter == QLatin1String("green")) {
                data.setColor(QColor(0, level, 255), 0);
                data.setIntensity(1.0f, 0);
            } else if (setter == QLatin1String("dimmer")) {
                data.setColor(QColor(255, 0, 0), 0);
                data.setIntensity(float(level / 255.0), 0);
            } else if (setter == QLatin1String("pan")) {
                // The four-channel profile has 16-bit pan, so its levels are words and are divided
                // by 65535. The two-channel one has 8-bit pan and its levels are bytes.
                const float position = float(level / (channels == 4 ? 65535.0 : 255.0));
                data.setPan(position, 0);
                data.setTilt(0.5f, 0);
            } else if (setter == QLatin1String("tilt")) {
                data.setTilt(float(level / 65535.0), 0);
            } else if (setter == QLatin1String("panFraction")) {
                data.setPan(float(level / 1000.0), 0);
                data.setTilt(0.5f, 0);
            } else if (setter == QLatin1String("tiltFraction")) {
                data.setPan(0.5f, 0);
                data.setTilt(float(level / 1000.0), 0);
            } else {
                // Splits the word over the coarse and the fine channel: 0x80FF gives 0x80 in
                // channel 0 and 0xFF in channel 1.
                data.setChannelValue(0, quint8(level >> 8));
                data.setChannelValue(1, quint8(level & 0xFF));
            }
            const QByteArray before = reloadedOutputBytes(data, channels);

            CFixtureDataMap map;
            MapGuard guard(map);
            CDmxFixtureData::setMapEntry(map, data);
            const QByteArray text = saveMapText(map);
            // The saved entry is dropped before loading, so the data found afterwards can only
            // come from the text. The fixture itself stays, which is why the same pointer finds
            // the loaded data.
            CDmxFixtureData::deleteMap(map);
            loadMapText(text, map);
            CDmxFixtureData *loaded = map.value(r.fixture.get());
            QVERIFY(loaded);
            const QByteArray after = reloadedOutputBytes(*loaded, channels);
            // Differences are gathered instead of stopping at the first, so the message can tell
            // how many levels changed and show up to four of them.
            if (after != before)
                changed << QStringLiteral("%1: %2 -> %3").arg(level).arg(QString::fromLatin1(before.toHex(' ')),
                                                                          QString::fromLatin1(after.toHex(' ')));
        }
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("%1 of %2 levels changed, e.g. %3")
                                                   .arg(changed.size())
                                                   .arg(levels.size())
                                                   .arg(changed.mid(0, 4).join(QStringLiteral("; ")))));
    }

    void savedBytesStayTheSame_data()
    {
        QTest::addColumn<float>("pan");
        QTest::addColumn<float>("tilt");
        QTest::addColumn<bool>("tiltInverted");
        // 0x80FF / 65535 lies on a word, while 0.3 falls halfway between two. The rows thus cover
        // positions with and without a remainder below one DMX step.
        QTest::newRow("pan on a word, tilt between two") << float(0x80FF / 65535.0) << 0.3f << false;
        QTest::newRow("tilt a quarter, inverted") << 0.6f << 0.25f << true;
        QTest::newRow("tilt between two words, inverted") << 0.1f << 0.7123f << true;
    }
    void savedBytesStayTheSame()
    {
        // The stored form is unchanged: a second save of the reloaded data
        // writes the very text of the first.
        QFETCH(float, pan);
        QFETCH(float, tilt);
        QFETCH(bool, tiltInverted);
        Rig r = rig(reloadedOutputMovingHead());
        r.fixture->setInvertTilt(tiltInverted);
        CDmxFixtureData data(r.fixture.get());
        data.setPan(pan, 0);
        data.setTilt(tilt, 0);
        CFixtureDataMap map;
        MapGuard guard(map);
        CDmxFixtureData::setMapEntry(map, data);
        const QByteArray first = saveMapText(map);
        CDmxFixtureData::deleteMap(map);
        loadMapText(first, map);
        // Comparing the text is stricter than comparing DMX bytes: a position that changed on
        // loading by less than one output step could give the same bytes but another text.
        QCOMPARE(saveMapText(map), first);
    }
};

// No window or pixmap is used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReloadedOutput)
#include "tst_reloadedoutput.moc"
