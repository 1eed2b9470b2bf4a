#include <QtTest>

#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CArea.h"
#include "ShowPatchTestSupport.h"

#include <memory>
#include <random>
#include <vector>

using namespace ShowTest;

using Entries = QList<QPair<int, int>>; // (beam number in the test's list, group)

class TestCFixtureBeamSelections : public QObject
{
    Q_OBJECT

    std::unique_ptr<CFXLFixture> quad;
    std::unique_ptr<CDmxFixture> a;
    std::unique_ptr<CDmxFixture> b;
    QList<CFixtureBeam *> beams; // a's four beams, then b's four

    Entries entriesOf(const CFixtureBeamSelections &s) const
    {
        Entries out;
        for (const auto &e : s.getEntries())
            out << qMakePair(beams.indexOf(e.first), int(e.second));
        return out;
    }

private slots:
    void init()
    {
        quad.reset(dimmerProfile(QStringLiteral("Quad.fxl2"), 4, 4));
        a = std::make_unique<CDmxFixture>(quad.get());
        b = std::make_unique<CDmxFixture>(quad.get());
        const CDmxAddr at1(1, 1), at2(5, 1);
        a->setAddress(&at1);
        b->setAddress(&at2);
        beams = a->getBeams() + b->getBeams();
    }

    void addBeamNumbersGroups()
    {
        CFixtureBeamSelections s;
        s.addBeam(beams[0]);
        s.addBeam(beams[1]);
        s.addBeam(beams[0]);
        QCOMPARE(entriesOf(s), (Entries{{0, 1}, {1, 2}}));
        QCOMPARE(s.getHighestGroup(), quint16(2));

        CFixtureBeamSelections t;
        t.addBeam(beams[0], 7);
        QCOMPARE(t.getHighestGroup(), quint16(7));
        t.addBeam(beams[1]);
        QCOMPARE(entriesOf(t), (Entries{{0, 7}, {1, 8}}));
    }

    void addBeamsIsAddBeamOneByOne()
    {
        // Present beams, duplicates and null are skipped as addBeam skips
        // them; the others take the next free groups in turn.
        const QList<CFixtureBeam *> list{beams[2], beams[0], nullptr, beams[2], beams[5], beams[1], beams[5]};
        CFixtureBeamSelections bulk;
        CFixtureBeamSelections single;
        for (CFixtureBeamSelections *s : {&bulk, &single})
            s->addBeam(beams[1], 3);
        bulk.addBeams(list);
        for (CFixtureBeam *beam : list)
            single.addBeam(beam, 0);
        QCOMPARE(entriesOf(bulk), (Entries{{1, 3}, {2, 4}, {0, 5}, {5, 6}}));
        QVERIFY(bulk == single);
        QCOMPARE(bulk.getHighestGroup(), single.getHighestGroup());
    }

    // The selection is indexed by beam: however adds, removals, repeats,
    // inserts and batch removals interleave, it lists what a plain list
    // would, in the same order, and finds each beam where the list has it.
    void indexedOperationsMatchAPlainList_data()
    {
        QTest::addColumn<uint>("seed");
        for (uint seed : {1u, 7u, 42u, 2024u, 31337u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void indexedOperationsMatchAPlainList()
    {
        QFETCH(uint, seed);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return int(random() % uint(n)); };
        CFixtureBeamSelections s;
        QList<QPair<CFixtureBeam *, quint16>> plain;
        for (int step = 0; step < 3000; ++step) {
            CFixtureBeam *beam = beams[pick(beams.size())];
            switch (pick(7)) {
            case 0:
            case 1: {
                // addBeam: nothing when present.
                bool present = false;
                for (const auto &e : plain)
                    present = present || e.first == beam;
                const quint16 group = quint16(pick(3) == 0 ? 0 : 1 + pick(50));
                quint16 highest = s.getHighestGroup();
                s.addBeam(beam, group);
                if (!present)
                    plain.append({beam, group == 0 ? quint16(highest + 1) : group});
                break;
            }
            case 2: {
                // removeBeam: the first entry of the beam.
                int first = -1;
                for (int i = 0; i < plain.size() && first < 0; ++i)
                    first = plain.at(i).first == beam ? i : -1;
                QCOMPARE(s.removeBeam(beam), first >= 0);
                if (first >= 0)
                    plain.removeAt(first);
                break;
            }
            case 3: {
                // insertBeam: repeats allowed, group position + 1.
                const int at = pick(plain.size() + 1);
                s.insertBeam(at, beam);
                plain.insert(at, {beam, quint16(at + 1)});
                break;
            }
            case 4: {
                // removeBeams: every entry of the other's beams.
                CFixtureBeamSelections other;
                other.addBeam(beam);
                other.addBeam(beams[pick(beams.size())]);
                // As many entries of a beam as the other lists (one each).
                QList<QPair<CFixtureBeam *, quint16>> kept;
                QList<CFixtureBeam *> dropped;
                for (const auto &e : plain) {
                    if (other.contains(e.first) && !dropped.contains(e.first)) {
                        dropped.append(e.first);
                        continue;
                    }
                    kept.append(e);
                }
                s.removeBeams(other);
                plain = kept;
                break;
            }
            case 5:
                if (!plain.isEmpty() && pick(4) == 0) {
                    const int at = pick(plain.size());
                    s.removeAt(at);
                    plain.removeAt(at);
                }
                break;
            default: {
                int first = -1;
                for (int i = 0; i < plain.size() && first < 0; ++i)
                    first = plain.at(i).first == beam ? i : -1;
                QCOMPARE(s.contains(beam), first >= 0);
                QCOMPARE(s.indexOf(beam), first);
                break;
            }
            }
            QCOMPARE(s.count(), plain.size());
            if (step % 97 == 0) {
                QCOMPARE(s.getEntries(), plain);
                const CFixtureBeamSelections copy(s);
                QVERIFY(copy == s);
            }
        }
        QCOMPARE(s.getEntries(), plain);
    }

    // Removing most of a large selection beam by beam, and the batch
    // removal, keep the order of the beams left.
    void largeRemovalsKeepTheOrder()
    {
        std::unique_ptr<CFXLFixture> many(dimmerProfile(QStringLiteral("Many.fxl2"), 1));
        std::vector<std::unique_ptr<CDmxFixture>> fixtures;
        QList<CFixtureBeam *> all;
        for (int i = 0; i < 5000; ++i) {
            fixtures.push_back(std::make_unique<CDmxFixture>(many.get()));
            all += fixtures.back()->getBeams();
        }
        CFixtureBeamSelections s(all);
        CFixtureBeamSelections odd;
        for (int i = 0; i < all.size(); ++i) {
            if (i % 3 != 0)
                QVERIFY(s.removeBeam(all.at(i)));
            else if (i % 2 == 1)
                odd.addBeam(all.at(i));
        }
        QCOMPARE(s.count(), (all.size() + 2) / 3);
        for (int i = 0; i < s.count(); ++i) {
            QCOMPARE(s.at(i).first, all.at(3 * i));
            QCOMPARE(int(s.at(i).second), 3 * i + 1);
            QCOMPARE(s.indexOf(all.at(3 * i)), i);
        }
        s.removeBeams(odd);
        for (int i = 0; i < s.count(); ++i)
            QCOMPARE(s.at(i).first, all.at(6 * i));
    }

    void constructionAndCopies()
    {
        const CFixtureBeamSelections fromList(QList<CFixtureBeam *>{beams[2], beams[0]});
        QCOMPARE(entriesOf(fromList), (Entries{{2, 1}, {0, 2}}));
        QCOMPARE(fromList.getHighestGroup(), quint16(2));
        CFixtureBeamSelections copy(fromList);
        QVERIFY(copy == fromList);
        CFixtureBeamSelections empty;
        empty.addBeam(beams[1], 9);
        empty.removeAt(0);
        QCOMPARE(CFixtureBeamSelections(empty).getHighestGroup(), quint16(0)); // an empty copy starts over
        CFixtureBeamSelections assigned;
        assigned = empty;
        QCOMPARE(assigned.getHighestGroup(), quint16(9));
    }

    void appendKeepsDuplicates()
    {
        CFixtureBeamSelections s(QList<CFixtureBeam *>{beams[0], beams[1]});
        CFixtureBeamSelections t;
        t.addBeam(beams[1], 5);
        s.append(t);
        QCOMPARE(entriesOf(s), (Entries{{0, 1}, {1, 2}, {1, 5}}));
        QCOMPARE(s.getHighestGroup(), quint16(5));
        s.append(s); // with itself
        QCOMPARE(s.count(), 6);
    }

    void removalAndLookup()
    {
        CFixtureBeamSelections s(QList<CFixtureBeam *>{beams[0], beams[1], beams[2]});
        QVERIFY(s.removeBeam(beams[1]));
        QVERIFY(!s.removeBeam(beams[1]));
        s.removeAt(7);
        s.removeAt(-1);
        QCOMPARE(s.count(), 2);
        QCOMPARE(s.indexOf(beams[2]), 1);
        QCOMPARE(s.indexOf(beams[5]), -1);
        s.insertBeam(0, beams[5]);
        QCOMPARE(entriesOf(s), (Entries{{5, 1}, {0, 1}, {2, 3}}));
        s.removeBeams(CFixtureBeamSelections(QList<CFixtureBeam *>{beams[0], beams[5]}));
        QCOMPARE(entriesOf(s), (Entries{{2, 3}}));
        s.clear();
        QVERIFY(s.isEmpty());
        QCOMPARE(s.getHighestGroup(), quint16(0));
    }

    void equalityIsOrderAndGroup()
    {
        const CFixtureBeamSelections one(QList<CFixtureBeam *>{beams[0], beams[1]});
        const CFixtureBeamSelections other(QList<CFixtureBeam *>{beams[1], beams[0]});
        QVERIFY(one != other);
        CFixtureBeamSelections regrouped;
        regrouped.addBeam(beams[0], 1);
        regrouped.addBeam(beams[1], 3);
        QVERIFY(one != regrouped);
    }

    void renumberGroups_data()
    {
        QTest::addColumn<Entries>("before");
        QTest::addColumn<Entries>("after");
        QTest::addColumn<int>("highest");
        QTest::newRow("3 3 7") << Entries{{0, 3}, {1, 3}, {2, 7}} << Entries{{0, 1}, {1, 1}, {2, 2}} << 2;
        QTest::newRow("5 2 5") << Entries{{0, 5}, {1, 2}, {2, 5}} << Entries{{1, 1}, {0, 2}, {2, 2}} << 2;
        QTest::newRow("same group sorted by address then beam")
            << Entries{{5, 4}, {4, 4}, {1, 4}} << Entries{{1, 1}, {4, 1}, {5, 1}} << 1;
        QTest::newRow("empty") << Entries{} << Entries{} << 0;
    }
    void renumberGroups()
    {
        QFETCH(Entries, before);
        QFETCH(Entries, after);
        QFETCH(int, highest);
        CFixtureBeamSelections s;
        for (const auto &e : before)
            s.addBeam(beams[e.first], quint16(e.second));
        s.renumberGroups();
        QCOMPARE(entriesOf(s), after);
        QCOMPARE(int(s.getHighestGroup()), highest);
    }

    void namedSelectionRoundTrip()
    {
        CFixtureBeamSelectionsShowArchi named(QStringLiteral("Front & back"));
        named.addBeam(beams[6], 4);
        named.addBeam(beams[1], 2);
        named.addBeam(beams[3], 0);
        const QByteArray xml = written([&](QXmlStreamWriter &w) { named.write(&w); });
        QVERIFY(xml.contains("NB=\"3\""));
        const QString uuid = named.getUuid();
        CFixtureBeamSelectionsShowArchi back;
        {
            ReaderOn on(xml, QStringLiteral("BEAMS"));
            QVERIFY(back.read(&on.reader));
        }
        QCOMPARE(back.getUuid(), uuid);
        QCOMPARE(back.getName(), named.getName());
        QVERIFY(back == named);
        QCOMPARE(back.getHighestGroup(), quint16(5));
    }

    void readingIsForgiving()
    {
        const QString xml = QStringLiteral(
            "<SHWFILE><BEAMS NB=\"99999999999\">"
            "<BEAM FIXTURE=\"no-such-uuid\" BEAMID=\"0\" IDSELECTION=\"1\"/>"
            "<BEAM FIXTURE=\"%1\" BEAMID=\"9\" IDSELECTION=\"65538\"/>"
            "<BEAM FIXTURE=\"%1\" BEAMID=\"0\" IDSELECTION=\"4\"/>"
            "<BEAM FIXTURE=\"%2\" BEAMID=\"-3\" IDSELECTION=\"0\"/>"
            "<BEAM FIXTURE=\"%2\" BEAMID=\"1\" IDSELECTION=\"x\"/>"
            "</BEAMS><AFTER/></SHWFILE>")
                                .arg(a->getUuid(), b->getUuid());
        CFixtureBeamSelections s;
        ReaderOn on(xml.toUtf8(), QStringLiteral("BEAMS"));
        QVERIFY(s.read(&on.reader));
        // Unknown fixture skipped; BEAMID 9 of a four-beam fixture is beam 0;
        // a beam listed twice once; groups keep their low 16 bits.
        QCOMPARE(entriesOf(s), (Entries{{0, 2}, {4, 3}, {5, 4}}));
        QVERIFY(on.reader.isEndElement());
        QCOMPARE(on.reader.name(), QLatin1String("BEAMS"));
    }

    void namedCopyHasFreshIdentity()
    {
        CArea area(nullptr, QStringLiteral("Stage"));
        CFixtureBeamSelectionsShowArchi named(QStringLiteral("Wash"));
        named.setArea(&area);
        named.addBeam(beams[2], 6);
        const CFixtureBeamSelectionsShowArchi copy(named);
        QVERIFY(copy.getUuid() != named.getUuid());
        QCOMPARE(copy.getName(), QStringLiteral("Wash"));
        QCOMPARE(copy.getArea(), &area);
        QVERIFY(copy == named);
        QCOMPARE(copy.getHighestGroup(), quint16(6));
    }
};

QTEST_GUILESS_MAIN(TestCFixtureBeamSelections)
#include "tst_cfixturebeamselections.moc"
