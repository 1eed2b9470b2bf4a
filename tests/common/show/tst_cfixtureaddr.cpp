#include <QtTest>

#include "CDaliAddr.h"
#include "CDaliGroupAddr.h"
#include "CDmxAddr.h"
#include "CLedPixelAddr.h"

class TestCFixtureAddr : public QObject
{
    Q_OBJECT
private slots:
    void defaultsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("text");
        QTest::newRow("dmx") << 0 << 512 << "-";
        QTest::newRow("dali") << 1 << 64 << "-";
        QTest::newRow("dali group") << 2 << 16 << "-";
        QTest::newRow("led pixel") << 3 << 1536 << "-";
    }
    void defaultsOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(int, channels);
        QFETCH(QString, text);
        const QList<CFixtureAddr> defaults{CDmxAddr(), CDaliAddr(), CDaliGroupAddr(), CLedPixelAddr()};
        const CFixtureAddr &a = defaults.at(kind);
        QCOMPARE(a.getKind(), kind);
        QCOMPARE(a.getChannelsPerUniverse(), channels);
        QCOMPARE(a.getAddress(), quint16(0));
        QCOMPARE(a.getUniverse(), quint16(1));
        QVERIFY(!a.isPatched());
        QCOMPARE(a.toString(), text);
    }

    void textForms_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("universe");
        QTest::addColumn<QString>("text");
        QTest::newRow("dmx 1:1") << 0 << 1 << 1 << "1:1";
        QTest::newRow("dmx 2:17") << 0 << 17 << 2 << "2:17";
        QTest::newRow("dali gear counted from 0") << 1 << 1 << 2 << "2:0";
        QTest::newRow("dali last gear") << 1 << 64 << 1 << "1:63";
        QTest::newRow("dali group") << 2 << 16 << 3 << "3:15";
        QTest::newRow("led pixel") << 3 << 1536 << 4 << "4:1536";
    }
    void textForms()
    {
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(int, universe);
        QFETCH(QString, text);
        const quint16 a = quint16(address);
        const quint8 u = quint8(universe);
        switch (kind) {
        case 0:
            QCOMPARE(CDmxAddr(a, u).toString(), text);
            break;
        case 1:
            QCOMPARE(CDaliAddr(a, u).toString(), text);
            break;
        case 2:
            QCOMPARE(CDaliGroupAddr(a, u).toString(), text);
            break;
        default:
            QCOMPARE(CLedPixelAddr(a, u).toString(), text);
        }
    }

    void linearNumbers()
    {
        const CDmxAddr first(1, 1);
        QCOMPARE(first.getAbsoluteChannel(), 0);
        QCOMPARE(first.getLinearAddress(), 1);
        const CDmxAddr second(1, 2);
        QCOMPARE(second.getAbsoluteChannel(), 512);
        QCOMPARE(second.getLinearAddress(), 513);
        QCOMPARE(CLedPixelAddr(1, 2).getLinearAddress(), 1537);
    }

    void fromAbsoluteChannel_data()
    {
        QTest::addColumn<uint>("channel");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("universe");
        QTest::newRow("1") << 1u << 1 << 1;
        QTest::newRow("512") << 512u << 512 << 1;
        QTest::newRow("513") << 513u << 1 << 2;
        QTest::newRow("1025") << 1025u << 1 << 3;
    }
    void fromAbsoluteChannel()
    {
        QFETCH(uint, channel);
        QFETCH(int, address);
        QFETCH(int, universe);
        const CDmxAddr a(channel);
        QCOMPARE(int(a.getAddress()), address);
        QCOMPARE(int(a.getUniverse()), universe);
        QCOMPARE(a.getKind(), 0);
    }

    void universeKeepsLowEightBits()
    {
        QCOMPARE(CDmxAddr(1, quint8(300)).getUniverse(), quint16(44));
    }

    void equalityIgnoresKindAndSize()
    {
        QVERIFY(CDmxAddr(5, 2) == CFixtureAddr(CDaliAddr(5, 2)));
        QVERIFY(CDmxAddr(5, 2) != CDmxAddr(5, 3));
    }

    void orderIsLinear()
    {
        QVERIFY(CDmxAddr(512, 1) < CDmxAddr(1, 2));
        QVERIFY(!(CDmxAddr(1, 2) < CDmxAddr(512, 1)));
        QVERIFY(!(CDmxAddr(3, 1) < CDmxAddr(3, 1)));
    }

    void conversionCopiesAllFields()
    {
        const CDmxAddr fromDali{CFixtureAddr(CDaliAddr(7, 3))};
        QCOMPARE(fromDali.getKind(), 1);
        QCOMPARE(fromDali.getChannelsPerUniverse(), 64);
        // The conversion takes the text form of its class.
        QCOMPARE(fromDali.toString(), QStringLiteral("3:7"));
        CDmxAddr assigned;
        assigned.assign(CLedPixelAddr(9, 4));
        QCOMPARE(assigned.getAddress(), quint16(9));
        QCOMPARE(assigned.getUniverse(), quint16(4));
        QCOMPARE(assigned.getChannelsPerUniverse(), 512);
        QCOMPARE(assigned.getKind(), 0);
    }

    void offsetCarriesOverUniverses()
    {
        const CFixtureAddr a = CDmxAddr(508, 1).offsetBy(10);
        QCOMPARE(a.getAddress(), quint16(6));
        QCOMPARE(a.getUniverse(), quint16(2));
        const CFixtureAddr before = CDmxAddr(3, 1).offsetBy(-10);
        QCOMPARE(before.getAddress(), quint16(1)); // never before the first channel
        QCOMPARE(before.getUniverse(), quint16(1));
    }
};

QTEST_GUILESS_MAIN(TestCFixtureAddr)
#include "tst_cfixtureaddr.moc"
