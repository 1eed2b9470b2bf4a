/*
 * Checks the patch tables written as text: patchTableText for the DMX fixtures of a show, by
 * address or by zone, and patchText for a plain list of DALI gear. Qt Test runs init() before each
 * test and cleanup() after it, so each one starts with a new show and two new profiles. The tests
 * add fixtures through patch() and compare the split lines, which fixes order and column widths as
 * well as contents.
 */
#include "../../../common/show/ShowPatchTestSupport.h"

#include "CArea.h"
#include "CDaliAddr.h"
#include "CShowArchi.h"
#include "QtKvlStandAloneExports.h"

#include <QTest>

#include <memory>

namespace {

// A fixture of any kind at a plain address, without profile: stands for the
// DALI gear and LED-pixel fixtures of the project.
class PatchExportFixture : public CFixture
{
public:
    // Kind 1 hands the base the DALI copy of the address, other kinds the plain copy. Both members
    // are filled from the same value.
    PatchExportFixture(int kind, const CFixtureAddr &address, quint32 index, const QString &name)
        : CFixture(kind == 1 ? static_cast<CFixtureAddr *>(&m_dali) : &m_address)
        , m_kind(kind)
        , m_address(address)
        , m_dali(address)
    {
        setIndex(index);
        setName(name);
    }
    // Both copies are written, so that the address given to the base and the one read by
    // isPatched() cannot drift apart.
    void setAddress(const CFixtureAddr *address) override
    {
        m_address = *address;
        m_dali = *address;
    }
    bool containsAddress(const CFixtureAddr *) const override { return false; }
    // Address 0 stands for a fixture that is not patched.
    bool isPatched() const override { return m_address.getAddress() != 0; }
    int getKind() const override { return m_kind; }
    bool read(QXmlStreamReader *) override { return false; }
    bool write(QXmlStreamWriter *) override { return false; }

private:
    int m_kind;
    CFixtureAddr m_address;
    CDaliAddr m_dali;
};

} // namespace

// The profiles are held here because the fixtures point at them: they are replaced in init(),
// after cleanup() has deleted the fixtures that used them.
class tst_patchexport : public QObject
{
    Q_OBJECT

    CShowArchi *show = nullptr;
    std::unique_ptr<CFXLFixture> spot;
    std::unique_ptr<CFXLFixture> wash;

    // Adds a DMX fixture to the show and returns it; cleanup() deletes it. Address 0 leaves the
    // fixture unpatched. The universe comes before the address here, but CDmxAddr takes them the
    // other way round.
    CDmxFixture *patch(CFXLFixture *profile, int universe, int address, quint32 index, const QString &name,
                       CArea *area = nullptr)
    {
        auto *f = new CDmxFixture(profile);
        const CDmxAddr at{quint16(address), quint8(universe)};
        if (address > 0)
            f->setAddress(&at);
        f->setIndex(index);
        f->setName(name);
        f->setArea(area);
        show->AddFixture(f);
        // The link to an area has two sides: the fixture's own area, set above, and the area's
        // list of fixtures.
        if (area)
            area->addFixture(f);
        return f;
    }

private slots:
    void init()
    {
        CShow::maxUniverse = 10;
        show = new CShowArchi;
        // The numbers come back in brackets after the address, as in "1:1 (12)". The table shows
        // the file name in lower case without folder and extension, so the second profile reads
        // "wash big".
        spot.reset(ShowTest::dimmerProfile(QStringLiteral("Spot.fxl2"), 12));
        wash.reset(ShowTest::dimmerProfile(QStringLiteral("lib/Wash Big.fxl2"), 3));
    }
    void cleanup()
    {
        // The list is copied first, since the fixtures must still be reachable for qDeleteAll
        // after they have been taken out of the show. The show itself goes last, and the pointer
        // is cleared with it.
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        qDeleteAll(rest);
        CShow::destroyCurrent();
        show = nullptr;
    }

    // An address reads universe:address, a name reads #index.name, and a fixture without an area
    // is in the zone "Global". The widths 10 + 9 + 9 + 8 and five bars make 41 characters.
    void oneFixtureLines()
    {
        patch(spot.get(), 1, 1, 1, QStringLiteral("Spot"));
        const QStringList expected{"-----------------------------------------",
                                   "|                 Patch                 |",
                                   "-----------------------------------------",
                                   "",
                                   "",
                                   "-----------------------------------------",
                                   "| Address  |  Name   | Profile |  Zone  |",
                                   "-----------------------------------------",
                                   "| 1:1 (12) | #1.Spot |  spot   | Global |",
                                   "-----------------------------------------",
                                   ""};
        QCOMPARE(QtKvlStandAloneExports::patchTableText(show, true, false).split(QLatin1Char('\n')), expected);
        // byAddress wins over byZone.
        QCOMPARE(QtKvlStandAloneExports::patchTableText(show, true, true).split(QLatin1Char('\n')), expected);
    }

    // A name read from a file may hold line breaks and other control
    // characters: each becomes a space, so that no row breaks or widens.
    void controlCharactersInANameKeepTheRowWhole()
    {
        // The closing carriage return also becomes a space and is not trimmed, hence the two
        // spaces before the bar in the expected row.
        patch(spot.get(), 1, 1, 1, QStringLiteral("Front\nleft\tpar\r"));
        const QStringList lines = QtKvlStandAloneExports::patchTableText(show, true, false).split(QLatin1Char('\n'));
        // Ten lines and the empty string after the last newline; a line break left in the name
        // would give one more.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.value(8), QStringLiteral("| 1:1 (12) | #1.Front left par  |  spot   | Global |"));
        QCOMPARE(lines.value(8).size(), lines.value(7).size());
    }

    // The fixtures are added out of order and must come out by universe, then address. The
    // unpatched one and the one of kind 2 get no row.
    void byAddressKeepsConflicts()
    {
        patch(spot.get(), 2, 1, 4, QStringLiteral("Late"));
        patch(spot.get(), 1, 20, 3, QStringLiteral("Mid"));
        patch(spot.get(), 1, 1, 1, QStringLiteral("First"));
        patch(wash.get(), 1, 1, 2, QStringLiteral("Second"));
        patch(spot.get(), 1, 0, 5, QStringLiteral("Unpatched"));
        show->AddFixture(new PatchExportFixture(2, CFixtureAddr(1, 1, 1536, CFixtureAddr::LedPixel), 6, "Pixels"));
        const QString text = QtKvlStandAloneExports::patchTableText(show, true, false);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Both fixtures of the conflict at 1:1, in patch order.
        QCOMPARE(lines.mid(8, 4),
                 (QStringList{"| 1:1 (12)  | #1.First  |   spot   | Global |",
                              "|  1:1 (3)  | #2.Second | wash big | Global |",
                              "| 1:20 (12) |  #3.Mid   |   spot   | Global |",
                              "| 2:1 (12)  |  #4.Late  |   spot   | Global |"}));
        // The closing ruled line comes right after the four rows, which shows that neither
        // "Unpatched" nor "Pixels" was added. With eight lines above the rows and the empty last
        // string, the total is 14.
        QCOMPARE(lines.value(12), QString(lines.value(12).size(), QLatin1Char('-')));
        QCOMPARE(lines.size(), 14);
    }

    // The zone becomes the first column. "Global" comes before the areas, which follow in the
    // order they were added to the show.
    void byZone()
    {
        auto *a = new CArea(show, QStringLiteral("Front"));
        auto *b = new CArea(show, QStringLiteral("Back"));
        show->addArea(a);
        show->addArea(b);
        patch(spot.get(), 1, 30, 1, QStringLiteral("B1"), b);
        patch(spot.get(), 1, 10, 2, QStringLiteral("A1"), a);
        CDmxFixture *loose = patch(spot.get(), 1, 1, 3, QStringLiteral("Loose"));
        // Both areas list this fixture, but its own area is null. It must appear once, under
        // "Global": the fixture's area decides, not the lists of the areas.
        a->addFixture(loose);
        b->addFixture(loose);
        loose->setArea(nullptr);
        const QString text = QtKvlStandAloneExports::patchTableText(show, false, true);
        QStringList rows;
        // Title block and headings take the first eight lines. simplified() folds the padding, so
        // this test looks at order and contents and leaves widths to the others.
        for (const QString &line : text.split(QLatin1Char('\n')).mid(8)) {
            if (line.startsWith('|'))
                rows << line.simplified();
        }
        QCOMPARE(rows, (QStringList{"| Global | 1:1 (12) | #3.Loose | spot |", "| Front | 1:10 (12) | #2.A1 | spot |",
                                    "| Back | 1:30 (12) | #1.B1 | spot |"}));
    }

    // The table has just two columns here. An address reads line:number with the number counted
    // from zero: CDaliAddr(5, 2) shows as 2:4 and CDaliAddr(64, 1) as 1:63, which sorts first.
    void daliTable()
    {
        // gear owns the fixtures; the list passed to patchText just borrows them.
        std::vector<std::unique_ptr<PatchExportFixture>> gear;
        gear.emplace_back(new PatchExportFixture(1, CDaliAddr(5, 2), 1, QStringLiteral("Hall")));
        gear.emplace_back(new PatchExportFixture(1, CDaliAddr(), 2, QStringLiteral("New")));
        gear.emplace_back(new PatchExportFixture(1, CDaliAddr(64, 1), 3, QStringLiteral("Desk")));
        QList<CFixture *> list;
        for (auto &g : gear)
            list << g.get();
        const QStringList expected{"---------------------", "|       Patch       |", "---------------------", "", "",
                                   "---------------------", "| Address |  Name   |", "---------------------",
                                   "|  1:63   | #3.Desk |", "|   2:4   | #1.Hall |", "---------------------", ""};
        QCOMPARE(QtKvlStandAloneExports::patchText(list).split(QLatin1Char('\n')), expected);
        // The default address counts as not patched: no row above, and no table at all when it is
        // alone.
        QVERIFY(QtKvlStandAloneExports::patchText({gear[1].get()}).isEmpty());
    }

    // With nothing to list the text is empty, without title or headings. That holds for an
    // unpatched fixture, an empty list and a null show.
    void emptyTables()
    {
        patch(spot.get(), 1, 0, 1, QStringLiteral("Unpatched"));
        QVERIFY(QtKvlStandAloneExports::patchTableText(show, true, false).isEmpty());
        QVERIFY(QtKvlStandAloneExports::patchTableText(show, false, true).isEmpty());
        QVERIFY(QtKvlStandAloneExports::patchText({}).isEmpty());
        QVERIFY(QtKvlStandAloneExports::patchTableText(nullptr, true, false).isEmpty());
    }
};

QTEST_MAIN(tst_patchexport)
#include "tst_patchexport.moc"
