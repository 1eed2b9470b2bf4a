#include <QtTest>

#include "CChannel.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CFixtureBeam.h"
#include "CFixtures.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "ShowPatchTestSupport.h"

#include <memory>

using namespace ShowTest;

namespace {

// A fixture read back from the text one fixture wrote.
template <typename T>
std::unique_ptr<T> readBack(CFXLFixture *profile, const QByteArray &xml)
{
    auto fixture = std::make_unique<T>(profile);
    ReaderOn on(xml, QStringLiteral("FIXTURE"));
    fixture->read(&on.reader);
    return fixture;
}

QByteArray fixtureXml(const QString &attributes, const QString &children = QString())
{
    return QStringLiteral("<SHWFILE><FIXTURE %1>%2</FIXTURE></SHWFILE>").arg(attributes, children).toUtf8();
}

} // namespace

class TestCFixture : public QObject
{
    Q_OBJECT

    std::unique_ptr<CFXLFixture> twoBeams;

private slots:
    void init()
    {
        // Two beams at x = 0 and x = 0.5, three dimmer channels.
        twoBeams.reset(profile(QStringLiteral("Test/Bar.fxl2"),
                               {channel(7, {preset(4, 0, 255, true)}), channel(25), channel(5)},
                               {QPointF(0, 0), QPointF(0.5, 0)}));
    }

    void newFixtureDefaults()
    {
        CDmxFixture fixture;
        QCOMPARE(fixture.getSize(), 30);
        QCOMPARE(fixture.getShape(), 1);
        QCOMPARE(fixture.getAngle(), 0.0f);
        QCOMPARE(fixture.getMinPan(), 0.0f);
        QCOMPARE(fixture.getMaxPan(), 1.0f);
        QCOMPARE(fixture.getMinTilt(), 0.0f);
        QCOMPARE(fixture.getMaxTilt(), 1.0f);
        QCOMPARE(fixture.getMinDimmer(), 0.0f);
        QCOMPARE(fixture.getMaxDimmer(), 1.0f);
        QCOMPARE(fixture.getNumberOfBeams(), 0);
        QVERIFY(!fixture.isPatched());
        QCOMPARE(fixture.getFirstBeam(), nullptr);
        fixture.setIndex(3);
        fixture.setName(QStringLiteral("Wash"));
        QCOMPARE(fixture.getDisplayName(), QStringLiteral("#3.Wash"));
        // A name holding a marker stays as typed.
        fixture.setName(QStringLiteral("%1 odd"));
        QCOMPARE(fixture.getDisplayName(), QStringLiteral("#3.%1 odd"));
    }

    void beamAndChannelLookups()
    {
        CDmxFixture fixture(twoBeams.get());
        QCOMPARE(fixture.getNumberOfBeams(), 2);
        QCOMPARE(fixture.getBeam(5), fixture.getBeam(0));
        QCOMPARE(fixture.getBeam(-1), fixture.getBeam(0));
        QCOMPARE(fixture.getBeam(1)->getIndex(), 1);
        QCOMPARE(fixture.getNumberOfChannels(), 3);
        QCOMPARE(fixture.getChannel(3), nullptr);
        const CDmxAddr at(10, 1);
        fixture.setAddress(&at);
        const CDmxAddr below(9, 1), first(10, 1), last(12, 1), past(13, 1);
        QCOMPARE(fixture.getChannelAt(&below), nullptr);
        QCOMPARE(fixture.getChannelAt(&first), fixture.getChannel(0));
        QCOMPARE(fixture.getChannelAt(&last), fixture.getChannel(2));
        QCOMPARE(fixture.getChannelAt(&past), nullptr);
        QCOMPARE(fixture.indexOfChannel(fixture.getChannel(1)), 1);
        QCOMPARE(fixture.getChannel(1)->getIndex(), 1);
        // Every channel drives both beams.
        QCOMPARE(fixture.getBeamsOfChannel(0).size(), 2);
        QVERIFY(fixture.getBeamsOfChannel(7).isEmpty());
    }

    void paramsMoveBeamsOfWideShape()
    {
        CDmxFixture fixture(twoBeams.get());
        CFixtureParams p = fixture.getParams();
        p.shape = 2;
        p.size = 40;
        p.name = QStringLiteral("Bar");
        fixture.setParams(p);
        QCOMPARE(fixture.getBeam(0)->getOffset().x(), 0);
        QCOMPARE(fixture.getBeam(1)->getOffset().x(), 60);
        QCOMPARE(fixture.getBeam(1)->getRect(), QRect(0, 0, 120, 40));
        QCOMPARE(fixture.getBoundingRect(), QRect(0, 0, 180, 40));
        QCOMPARE(fixture.getParams(), p);
        QCOMPARE(fixture.getDisplayName(), QStringLiteral("#0.Bar"));

        CDmxFixture other(twoBeams.get());
        other.setShape(2);
        other.setSize(40);
        QCOMPARE(other.getBeam(0)->getOffset().x(), 0);
        QCOMPARE(other.getBeam(1)->getOffset().x(), 20);
        QCOMPARE(other.getBeam(1)->getRect().width(), 120);
    }

    void shapeWidensRectsButKeepsOffsets()
    {
        CDmxFixture fixture(twoBeams.get());
        const QPoint offset = fixture.getBeam(1)->getOffset();
        fixture.setShape(2);
        QCOMPARE(fixture.getBeam(1)->getOffset(), offset);
        QCOMPARE(fixture.getBeam(1)->getRect(), QRect(0, 0, 90, 30));
    }

    void removingAbsentFixtureChangesNothing()
    {
        CDmxFixture a, b;
        CFixtures list;
        list.append(&a);
        list.remove(&b);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0), &a);
        QCOMPARE(list.at(1), nullptr);
        QCOMPARE(list.at(-1), nullptr);
    }

    void channelFlagsFromProfile_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("flags");
        QTest::newRow("dimmer channel dims") << QList<int>{7, 25} << QList<int>{0xC0, 0x80};
        QTest::newRow("colour dims without dimmer") << QList<int>{25, 26} << QList<int>{0xC0, 0xC0};
        QTest::newRow("unlisted type") << QList<int>{5} << QList<int>{0};
        QTest::newRow("pan fades") << QList<int>{1, 2} << QList<int>{0x80, 0x80};
    }
    void channelFlagsFromProfile()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, flags);
        QList<CFXLChannel *> channels;
        for (int t : types)
            channels << channel(t);
        std::unique_ptr<CFXLFixture> p(profile(QStringLiteral("Flags.fxl2"), channels));
        CDmxFixture fixture(p.get());
        QCOMPARE(fixture.getChannels().size(), flags.size());
        for (int i = 0; i < flags.size(); ++i)
            QCOMPARE(int(fixture.getChannel(i)->getFlags()), flags.at(i));
    }

    void colourMixing_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<bool>("mixing");
        QTest::newRow("red, green and blue") << QList<int>{7, 25, 26, 27} << true;
        QTest::newRow("dimmer only") << QList<int>{7} << false;
        QTest::newRow("pan and tilt") << QList<int>{1, 2} << false;
    }
    void colourMixing()
    {
        QFETCH(QList<int>, types);
        QFETCH(bool, mixing);
        QList<CFXLChannel *> channels;
        for (int t : types)
            channels << channel(t, {preset(t == 7 ? 4 : (t >= 25 ? 40 + t : 63), 0, 255)});
        std::unique_ptr<CFXLFixture> p(profile(QStringLiteral("Mixing.fxl2"), channels));
        CDmxFixture fixture(p.get());
        QCOMPARE(fixture.hasColourMixing(), mixing);
        // LED-pixel fixtures never say so.
        CLedPixelFixture pixel(p.get());
        QVERIFY(!pixel.hasColourMixing());
    }

    void addressKindsStayApart()
    {
        CDmxFixture dmx(twoBeams.get());
        CLedPixelFixture led(twoBeams.get());
        const CDmxAddr dmxAt(20, 2);
        const CLedPixelAddr ledAt(20, 2);
        QVERIFY(!dmx.containsAddress(&dmxAt)); // not patched yet
        dmx.setAddress(&ledAt);
        QVERIFY(!dmx.isPatched());
        led.setAddress(&dmxAt);
        QVERIFY(!led.isPatched());
        dmx.setAddress(&dmxAt);
        led.setAddress(&ledAt);
        QVERIFY(dmx.containsAddress(&dmxAt));
        QVERIFY(!dmx.containsAddress(&ledAt));
        QVERIFY(led.containsAddress(&ledAt));
        QVERIFY(!led.containsAddress(&dmxAt));
        const CDmxAddr last(22, 2), past(23, 2), otherUniverse(20, 3);
        QVERIFY(dmx.containsAddress(&last));
        QVERIFY(!dmx.containsAddress(&past));
        QVERIFY(!dmx.containsAddress(&otherUniverse));
        QCOMPARE(dmx.getKind(), 0);
        QCOMPARE(led.getKind(), 2);
    }

    void description()
    {
        std::unique_ptr<CFXLFixture> spot(dimmerProfile(QStringLiteral("Maker/Spot.fxl2"), 16));
        CDmxFixture fixture(spot.get());
        fixture.setIndex(1);
        fixture.setName(QStringLiteral("Spot"));
        const CDmxAddr at(17, 2);
        fixture.setAddress(&at);
        QCOMPARE(fixture.getDescription(), QStringLiteral("Name: #1.Spot\nLibrary: spot\nAddress:2.17\nNumber of channels: 16"));
        CLedPixelFixture led(spot.get());
        QVERIFY(led.getDescription().contains(QStringLiteral("SPI Library: spot")));
    }

    void dmxFixtureRoundTrip()
    {
        CDmxFixture fixture(twoBeams.get());
        fixture.setIndex(12);
        fixture.setName(QStringLiteral("Left <bar> & co"));
        fixture.setPosition(QPoint(100, -40));
        fixture.setAngle(22.5f);
        fixture.setInvertPan(true);
        fixture.setSwapPanTilt(true);
        fixture.setPanRange(0.1f, 1.0f);
        fixture.setDimmerRange(0.2f, 0.8f);
        fixture.setControlPoints({QPointF(5, -3), QPointF(12, 40)});
        fixture.getBeam(1)->setOffset(QPoint(7, 9));
        fixture.updateBoundingRect();
        fixture.getChannel(2)->setFade(true);
        fixture.getChannel(0)->setDimmer(false);
        const CDmxAddr at(17, 3);
        fixture.setAddress(&at);
        const QByteArray xml = written([&](QXmlStreamWriter &w) { fixture.write(&w); });
        QVERIFY(xml.contains("CONTROLPOINTS2=\"05,-3;12,40\""));
        QVERIFY(xml.contains("MINPAN=\"0.1\""));
        QVERIFY(!xml.contains("MINTILT"));

        auto back = readBack<CDmxFixture>(twoBeams.get(), xml);
        QCOMPARE(back->getUuid(), fixture.getUuid());
        QCOMPARE(back->getName(), fixture.getName());
        QCOMPARE(back->getIndex(), 12u);
        QCOMPARE(back->getPosition(), QPoint(100, -40));
        QCOMPARE(back->getAngle(), 22.5f);
        QVERIFY(back->isPanInverted());
        QVERIFY(!back->isTiltInverted());
        QVERIFY(back->isPanTiltSwapped());
        QCOMPARE(back->getMinPan(), 0.1f);
        QCOMPARE(back->getMinDimmer(), 0.2f);
        QCOMPARE(back->getMaxDimmer(), 0.8f);
        QCOMPARE(back->getControlPoints(), fixture.getControlPoints());
        QCOMPARE(back->getBeam(1)->getOffset(), QPoint(7, 9));
        QCOMPARE(*back->getAddress(), *fixture.getAddress());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(back->getChannel(i)->getFlags(), fixture.getChannel(i)->getFlags());
        QCOMPARE(back->getBoundingRect(), fixture.getBoundingRect());
    }

    void defaultRangesAreNotWritten()
    {
        CDmxFixture fixture(twoBeams.get());
        const QByteArray xml = written([&](QXmlStreamWriter &w) { fixture.write(&w); });
        for (const char *name : {"MINPAN", "MAXPAN", "MINTILT", "MAXTILT", "MINDIMMER", "MAXDIMMER", "IPAN",
                                 "CONTROLPOINTS2"})
            QVERIFY2(!xml.contains(name), name);
        QVERIFY(xml.contains("TYPE=\"0\""));
    }

    void panTiltNotWrittenForLaterFixtureTypes()
    {
        std::unique_ptr<CFXLFixture> par(profile(QStringLiteral("Par.fxl2"), {channel(7)}, {QPointF()}, 2));
        CDmxFixture fixture(par.get());
        fixture.setInvertPan(true);
        fixture.setInvertTilt(true);
        fixture.setSwapPanTilt(true);
        fixture.setPanRange(0.2f, 0.7f);
        fixture.setTiltRange(0.2f, 0.7f);
        const QByteArray xml = written([&](QXmlStreamWriter &w) { fixture.write(&w); });
        for (const char *name : {"IPAN", "ITILT", "SWAP_PANTILT", "MINPAN", "MAXPAN", "MINTILT", "MAXTILT"})
            QVERIFY2(!xml.contains(name), name);
    }

    void readingAttributes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("shape");
        QTest::addColumn<float>("angle");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("universe");
        QTest::newRow("size and shape missing") << "ADDRESS=\"1\"" << 30 << 1 << 0.0f << 1 << 1;
        QTest::newRow("size zero") << "SIZE=\"0\" SHAPE=\"2\"" << 30 << 2 << 0.0f << 0 << 1;
        QTest::newRow("angle 45") << "ANGLE=\"45\"" << 30 << 1 << 45.0f << 0 << 1;
        QTest::newRow("angle with fraction kept") << "ANGLE=\"22.5\"" << 30 << 1 << 22.5f << 0 << 1;
        QTest::newRow("angle garbage") << "ANGLE=\"nan\"" << 30 << 1 << 0.0f << 0 << 1;
        QTest::newRow("universe 0") << "ADDRESS=\"5\" UNIVERS=\"0\"" << 30 << 1 << 0.0f << 5 << 1;
        QTest::newRow("universe 1") << "ADDRESS=\"5\" UNIVERS=\"1\"" << 30 << 1 << 0.0f << 5 << 1;
        QTest::newRow("universe 300") << "ADDRESS=\"5\" UNIVERS=\"300\"" << 30 << 1 << 0.0f << 5 << 44;
        QTest::newRow("universe 256 is no universe") << "ADDRESS=\"5\" UNIVERS=\"256\"" << 30 << 1 << 0.0f << 0 << 1;
        QTest::newRow("address past the universe") << "ADDRESS=\"9999\" UNIVERS=\"2\"" << 30 << 1 << 0.0f << 0 << 1;
        QTest::newRow("negative address") << "ADDRESS=\"-4\"" << 30 << 1 << 0.0f << 0 << 1;
        QTest::newRow("huge size") << "SIZE=\"99999999999\"" << 65535 << 1 << 0.0f << 0 << 1;
    }
    void readingAttributes()
    {
        QFETCH(QString, attributes);
        QFETCH(int, size);
        QFETCH(int, shape);
        QFETCH(float, angle);
        QFETCH(int, address);
        QFETCH(int, universe);
        auto fixture = readBack<CDmxFixture>(twoBeams.get(), fixtureXml(attributes));
        QCOMPARE(fixture->getSize(), size);
        QCOMPARE(fixture->getShape(), shape);
        QCOMPARE(fixture->getAngle(), angle);
        QCOMPARE(int(fixture->getAddress()->getAddress()), address);
        QCOMPARE(int(fixture->getAddress()->getUniverse()), universe);
    }

    void oldControlPointsAreCentred()
    {
        auto fixture = readBack<CDmxFixture>(twoBeams.get(), fixtureXml("SIZE=\"25\" CONTROLPOINTS=\"30,40\""));
        QCOMPARE(fixture->getControlPoints(), QVector<QPointF>{QPointF(18, 28)});
    }

    // Control points are bounded like plan coordinates: the lowest integer
    // overflowed the centring subtraction of the old attribute.
    void extremeControlPointsAreBounded_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("old form, lowest integer")
            << "SIZE=\"25\" CONTROLPOINTS=\"-2147483648,-2147483648\"" << QPointF(-1000000, -1000000);
        QTest::newRow("old form, highest integer")
            << "SIZE=\"25\" CONTROLPOINTS=\"2147483647,12\"" << QPointF(1000000, 0);
        QTest::newRow("new form, both ends") << "CONTROLPOINTS2=\"-2147483648,2147483647\"" << QPointF(-1000000, 1000000);
        QTest::newRow("new form, beyond int") << "CONTROLPOINTS2=\"99999999999,-99999999999\"" << QPointF(1000000, -1000000);
    }
    void extremeControlPointsAreBounded()
    {
        QFETCH(QString, attributes);
        QFETCH(QPointF, expected);
        auto fixture = readBack<CDmxFixture>(twoBeams.get(), fixtureXml(attributes));
        QCOMPARE(fixture->getControlPoints(), QVector<QPointF>{expected});
        // Saved and opened again, the point stays where it was.
        const QByteArray xml = written([&](QXmlStreamWriter &w) { fixture->write(&w); });
        auto back = readBack<CDmxFixture>(twoBeams.get(), xml);
        QCOMPARE(back->getControlPoints(), QVector<QPointF>{expected});
    }

    void damagedChildrenAndFlagsAreIgnored()
    {
        const QByteArray xml = fixtureXml(
            "ADDRESS=\"10\" FLAG=\"zz-not-hex\" CONTROLPOINTS2=\"1,2;x,y;3\"",
            "<BEAM INDEX=\"9\" POSX=\"1\" POSY=\"1\"/><BEAM INDEX=\"-1\"/><CHANNEL ADDRESS=\"999\"/><OTHER><BEAM INDEX=\"0\" POSX=\"500\"/></OTHER>");
        auto fixture = readBack<CDmxFixture>(twoBeams.get(), xml);
        QCOMPARE(fixture->getControlPoints(), QVector<QPointF>{QPointF(1, 2)});
        QCOMPARE(int(fixture->getChannel(0)->getFlags()), 0xC0); // from the profile
        QCOMPARE(fixture->getBeam(0)->getOffset(), QPoint(0, 0));
    }

    void flagListOfWrongLengthIsIgnored()
    {
        const QString flags = CChannel::packBytes(QByteArray(5, char(0x40)));
        auto fixture = readBack<CDmxFixture>(twoBeams.get(), fixtureXml(QStringLiteral("FLAG=\"%1\"").arg(flags)));
        QCOMPARE(int(fixture->getChannel(1)->getFlags()), 0x80); // as the profile sets it
    }

    void byteListEncoding()
    {
        QCOMPARE(CChannel::packBytes(QByteArray()), QString());
        QCOMPARE(CChannel::unpackBytes(QString()), QByteArray());
        const QByteArray bytes("\x80\x40\xC0\x00\x80", 5);
        const QString text = CChannel::packBytes(bytes);
        QVERIFY(text.startsWith(QStringLiteral("78"))); // zlib header
        QVERIFY(text.endsWith(QStringLiteral("0000ffff"))); // sync flush, never finished
        QCOMPARE(text, text.toLower());
        QCOMPARE(CChannel::unpackBytes(text), bytes);
        QCOMPARE(CChannel::unpackBytes(QStringLiteral("789c")), QByteArray());
        QCOMPARE(CChannel::unpackBytes(QStringLiteral("abc")), QByteArray());
        // Output is bounded however much the stream would inflate to.
        const QString big = CChannel::packBytes(QByteArray(100000, 'x'));
        QCOMPARE(CChannel::unpackBytes(big).size(), 32768);
    }

    void changeProfileOnlyToTheSameProfile()
    {
        CDmxFixture fixture(twoBeams.get());
        std::unique_ptr<CFXLFixture> same(profile(QStringLiteral("Other/Bar.fxl2"),
                                                  {channel(7), channel(25), channel(5)},
                                                  {QPointF(0, 0), QPointF(0.25, 0.5)}));
        std::unique_ptr<CFXLFixture> other(dimmerProfile(QStringLiteral("Par.fxl2"), 3, 2));
        QVERIFY(!fixture.changeProfile(other.get()));
        QCOMPARE(fixture.getFXLFixture(), twoBeams.get());
        QVERIFY(fixture.changeProfile(same.get()));
        QCOMPARE(fixture.getFXLFixture(), same.get());
        QCOMPARE(fixture.getBeam(1)->getFXLBeam(), same->getBeam(1));
        QCOMPARE(fixture.getBeam(1)->getOffset(), QPoint(7, 15));
    }

    void ledPixelFixture()
    {
        CLedPixelFixture led(twoBeams.get());
        QCOMPARE(led.getSize(), 10);
        for (CChannel *c : led.getChannels()) {
            QVERIFY(c->isFade());
            QVERIFY(c->isDimmer());
        }
        led.setDimmerRange(0.2f, 0.8f);
        led.getBeam(1)->setOffset(QPoint(3, 4));
        led.setPosition(QPoint(50, 60));
        const CLedPixelAddr at(100, 2);
        led.setAddress(&at);
        const QByteArray xml = written([&](QXmlStreamWriter &w) { led.write(&w); });
        QVERIFY(xml.contains("TYPE=\"2\""));
        QVERIFY(xml.contains("POSX=\"3\" POSY=\"4\""));
        QVERIFY(!xml.contains("IPAN"));
        auto back = readBack<CLedPixelFixture>(twoBeams.get(), xml);
        QCOMPARE(back->getMinDimmer(), 0.2f);
        QCOMPARE(back->getMaxDimmer(), 0.8f);
        QCOMPARE(back->getBeam(1)->getOffset(), QPoint(3, 4));
        QCOMPARE(*back->getAddress(), at);
        QCOMPARE(back->getAddress()->getKind(), 3);
        CLedPixelFixture empty;
        ReaderOn on(fixtureXml(QString()), QStringLiteral("FIXTURE"));
        empty.read(&on.reader);
        QCOMPARE(empty.getSize(), 30);
    }
};

SHOW_TEST_MAIN(TestCFixture)
#include "tst_cfixture.moc"
