/*
 * Checks the list returned by effectCatalogue(), the filter effectsOfCategory() and the factory
 * createEffect(), which looks a kind up by id in the list it is given. The list tests pin exact
 * counts and positions, so adding, removing or moving a kind means updating the numbers here. The
 * factory tests receive a raw pointer that they own and delete.
 */
#include <QtTest>

#include "CEffect.h"
#include "EffectCatalogue.h"

#include <QSet>

// The catalogue of effect kinds: its order, its categories and the creation
// of effects by kind id.
class tst_EffectCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyKindOnceInPaletteOrder()
    {
        const CEffectCatalogue &all = effectCatalogue();
        QCOMPARE(all.size(), 69);
        QSet<int> ids;
        for (const CEffectDescriptor &d : all)
            ids.insert(d.kindId);
        // A set drops duplicates, so a size equal to the list's proves that no id occurs twice.
        QCOMPARE(ids.size(), 69);
        QCOMPARE(all.first().kindId, 0);
        QCOMPARE(all.last().kindId, 628);
        // Category 0 is no category of its own: as a filter it lets the whole catalogue through.
        QCOMPARE(effectsOfCategory(all, 0).size(), 69);
        // Categories appear in blocks, in this order.
        QList<int> order;
        // Collapses each run of equal categories to one entry: 1, 3, 3, 2 would give 1, 3, 2. A
        // category split into two blocks would be listed twice and fail the comparison.
        for (const CEffectDescriptor &d : all) {
            if (order.isEmpty() || order.last() != d.category)
                order << d.category;
        }
        // The outer parentheses keep the commas of the braced list from being read as extra macro
        // arguments.
        QCOMPARE(order, (QList<int>{1, 3, 2, 5, 4, 6, 8, 7}));
    }

    void categories_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The counts of the eight rows add up to the 69 checked above, so a new kind changes both
        // places. First and last are positions in the list, not the smallest and largest ids: the
        // pixel block starts at 130 and ends at 128.
        QTest::newRow("basic") << 1 << 1 << 0 << 0;
        QTest::newRow("pixel") << 2 << 8 << 130 << 128;
        QTest::newRow("mapping") << 3 << 21 << 36 << 50;
        QTest::newRow("position") << 4 << 5 << 221 << 225;
        QTest::newRow("curve") << 5 << 11 << 7 << 13;
        QTest::newRow("chaser") << 6 << 5 << 321 << 325;
        QTest::newRow("pixel values") << 7 << 8 << 621 << 628;
        QTest::newRow("mapping values") << 8 << 10 << 521 << 530;
    }

    void categories()
    {
        QFETCH(int, category);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        const CEffectCatalogue list = effectsOfCategory(effectCatalogue(), category);
        QCOMPARE(list.size(), count);
        // The size check above has to come first, because first() and last() must not be called on
        // an empty list.
        QCOMPARE(list.first().kindId, first);
        QCOMPARE(list.last().kindId, last);
        for (const CEffectDescriptor &d : list)
            QCOMPARE(d.category, category);
    }

    void noSuchCategory()
    {
        QVERIFY(effectsOfCategory(effectCatalogue(), 9).isEmpty());
    }

    void valueKindsShareTheirColourKind()
    {
        const CEffectCatalogue &all = effectCatalogue();
        auto find = [&](int id) {
            for (const CEffectDescriptor &d : all) {
                if (d.kindId == id)
                    return d;
            }
            return CEffectDescriptor();
        };
        // Each pair holds a value kind and the colour kind it mirrors. They differ in id and
        // category but must agree in name, description, icon and creator.
        const QList<QPair<int, int>> pairs{{521, 36}, {526, 33}, {530, 32}, {621, 130}, {627, 131}, {628, 128}};
        for (const auto &p : pairs) {
            const CEffectDescriptor v = find(p.first);
            const CEffectDescriptor c = find(p.second);
            QCOMPARE(v.name, c.name);
            QCOMPARE(v.description, c.description);
            QCOMPARE(v.iconPath, c.iconPath);
            QVERIFY(v.creator == c.creator);
        }
    }

    void createBasicBlock()
    {
        CEffect *e = createEffect(effectCatalogue(), 0, false);
        QVERIFY(e);
        QCOMPARE(e->name(), QStringLiteral("Basic block"));
        QCOMPARE(e->description(), QStringLiteral("Build a Basic pixel effect."));
        QCOMPARE(e->iconPath(), QStringLiteral(":/fxBasicHover.png"));
        QCOMPARE(e->kindId(), 0);
        // 125 steps over 5000 ms make 40 ms a step.
        QCOMPARE(e->stepCount(), 125);
        QCOMPARE(e->duration(), 5000);
        delete e;
    }

    void createSuspended()
    {
        CEffect *e = createEffect(effectCatalogue(), 0, true);
        QVERIFY(e);
        QVERIFY(e->isComputationSuspended());
        QCOMPARE(e->stepCount(), 125);
        // A finished future alone doesn't mean a result exists: here no computation is running,
        // and isComputed() shows that none has delivered frames either.
        QVERIFY(e->computation().isFinished());
        QVERIFY(!e->isComputed());
        delete e;
    }

    void unknownKind()
    {
        // 14 lies in a gap between used ids and -1 below all of them; both give null rather than a
        // default effect.
        QCOMPARE(createEffect(effectCatalogue(), 14, false), nullptr);
        QCOMPARE(createEffect(effectCatalogue(), -1, false), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_EffectCatalogue)
#include "tst_EffectCatalogue.moc"
