// DALI gear and groups on their buses: addresses and their texts, the
// gear's description, patched or not, where a gear is, group members, and
// a gear written and read back.

#include "DaliTestSupport.h"

#include "CDaliFixtureBeamSelections.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

class TestDaliGear : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("bus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("patched");
        QTest::newRow("first of bus 1") << 1 << 1 << "1:0" << true;
        QTest::newRow("address 6 of bus 2") << 6 << 2 << "2:5" << true;
        QTest::newRow("not patched") << 0 << 1 << "-" << false;
    }
    void addresses()
    {
        QFETCH(int, address);
        QFETCH(int, bus);
        QFETCH(QString, text);
        QFETCH(bool, patched);
        const CDaliAddr gear{quint16(address), quint8(bus)};
        QCOMPARE(gear.toString(), text);
        QCOMPARE(gear.getChannelsPerUniverse(), 64);
        const CDaliGroupAddr group{quint16(address), quint8(bus)};
        QCOMPARE(group.toString(), text);
        QCOMPARE(group.getChannelsPerUniverse(), 16);
        dalitest::Patch patch;
        QCOMPARE(patch.addGear(QStringLiteral("G"), 1, address, bus)->isPatched(), patched);
        QCOMPARE(patch.addGroup(QStringLiteral("H"), address, bus)->isPatched(), patched);
    }

    void description()
    {
        dalitest::Patch patch;
        CDaliFixture *hall = patch.addGear(QStringLiteral("Hall"), 3, 6, 1);
        QCOMPARE(hall->getDescription(), QStringLiteral("Name: #3.Hall\nAddress:1.5\n"));
        QCOMPARE(hall->buildDisplayName(), QStringLiteral("#3.Hall"));
    }

    void whereAGearIs()
    {
        dalitest::Patch patch;
        CDaliFixture *gear = patch.addGear(QStringLiteral("G"), 1, 6, 2);
        const CDaliAddr same{6, 2};
        const CDaliAddr otherBus{6, 1};
        const CDmxAddr dmx{6, 2};
        QVERIFY(gear->containsAddress(&same));
        QVERIFY(!gear->containsAddress(&otherBus));
        QVERIFY(!gear->containsAddress(&dmx));
        CDaliFixture *unpatched = patch.addGear(QStringLiteral("U"), 2, 0, 1);
        QVERIFY(!unpatched->containsAddress(&CDaliAddr::noAddress()));
        // Addresses of another kind are ignored.
        gear->setAddress(&dmx);
        QCOMPARE(gear->getDaliAddress().toString(), QStringLiteral("2:5"));
    }

    void groupMembers()
    {
        dalitest::Patch patch;
        CDaliFixture *a = patch.addGear(QStringLiteral("A"), 1, 1, 1);
        CDaliFixture *b = patch.addGear(QStringLiteral("B"), 2, 2, 1);
        CDaliGroup *group = patch.addGroup(QStringLiteral("Hall"), 1, 1);
        group->addMember(a);
        group->addMember(a);
        QCOMPARE(group->memberCount(), 1);
        group->addMember(b, 0);
        QCOMPARE(group->memberAt(0), b);
        QCOMPARE(group->memberAt(1), a);
        QCOMPARE(group->memberAt(2), nullptr);
        group->clearMembers();
        QCOMPARE(group->memberCount(), 0);
    }

    void beamSelections()
    {
        dalitest::Patch patch;
        QList<CFixtureBeam *> beams;
        for (int i = 0; i < 5; ++i)
            beams << patch.addGear(QStringLiteral("G%1").arg(i), quint32(i + 1), 5 - i, 1)->getBeam(0);
        QVERIFY(!beams.contains(nullptr));
        CDaliFixtureBeamSelections selection(QStringLiteral("Sel"), beams.mid(0, 3));
        QCOMPARE(selection.count(), 3);
        QCOMPARE(selection.at(2).second, quint16(3));
        selection.addBeam(beams.at(3));
        QCOMPARE(selection.at(3).second, quint16(4));
        selection.addBeam(beams.at(3));
        QCOMPARE(selection.count(), 4);
        QCOMPARE(selection.getHighestGroup(), quint16(4));

        // Numbers 3, 3, 7, 9 become 1, 1, 2, 3; the two beams numbered 3
        // follow their gear's address (beam 4 at address 1 first).
        CDaliFixtureBeamSelections numbered;
        numbered.addBeam(beams.at(0), 9);
        numbered.addBeam(beams.at(1), 3);
        numbered.addBeam(beams.at(2), 7);
        numbered.addBeam(beams.at(4), 3);
        numbered.renumber();
        QList<quint16> numbers;
        for (int i = 0; i < numbered.count(); ++i)
            numbers << numbered.at(i).second;
        QCOMPARE(numbers, QList<quint16>({1, 1, 2, 3}));
        QCOMPARE(numbered.beamAt(0), beams.at(4));
        QCOMPARE(numbered.beamAt(1), beams.at(1));
        QCOMPARE(numbered.beamAt(3), beams.at(0));
        QCOMPARE(numbered.beamAt(4), nullptr);
        QCOMPARE(numbered.getHighestGroup(), quint16(3));
    }

    void gearRoundTrip_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("bus");
        QTest::addColumn<QString>("text");
        QTest::newRow("patched") << 12 << 3 << "3:11";
        QTest::newRow("not patched") << 0 << 1 << "-";
    }
    void gearRoundTrip()
    {
        QFETCH(int, address);
        QFETCH(int, bus);
        QFETCH(QString, text);
        dalitest::Patch patch;
        CDaliFixture *gear = patch.addGear(QStringLiteral("Lamp"), 4, address, bus);
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(gear->write(&writer));
        }
        CDaliFixture *back = dalitest::builder()->createDaliFixture(patch.profile.get());
        patch.gear << back;
        QXmlStreamReader reader(xml);
        QVERIFY(reader.readNextStartElement());
        QVERIFY(back->read(&reader));
        QCOMPARE(back->getName(), QStringLiteral("Lamp"));
        QCOMPARE(back->getIndex(), quint32(4));
        QCOMPARE(back->getDaliAddress().toString(), text);
        QCOMPARE(back->isPatched(), address != 0);
        QCOMPARE(back->getUuid(), gear->getUuid());
    }
};

QTEST_GUILESS_MAIN(TestDaliGear)
#include "tst_daligear.moc"
