// The fixture list's models: row labels, renames, the order of each list,
// the drag payload, and drops that reorder the show's lists (only drags
// from the list itself, rows outside the list ignored).

#include <QHeaderView>
#include <QMimeData>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "CDaliGroup.h"
#include "CMappingItem.h"
#include "FixtureListRows.h"
#include "KvlUndoStack.h"
#include "QBuilderItemModel.h"
#include "QCustomSortFilterProxyModel.h"
#include "QDaliGroupsItemModel.h"
#include "QMappingsItemModel.h"
#include "QSelectionsItemModel.h"

using PatchTest::Rig;

namespace {

// Reads through index() and data() only, so it works on a source model and on a proxy alike; given
// a proxy, it returns the texts in the sorted order.
QStringList listModelColumn(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Takes the names from the show and not from a model, so that a drop is judged by what it did to
// the project.
QStringList listModelSelectionNames(CShow &show)
{
    QStringList names;
    for (auto *s : show.getBeamSelections())
        names << s->getName();
    return names;
}

} // namespace

// Models are tested without the dock. The sorting tests put a proxy on top and read the rows
// through it, and the drop tests compare the show's own order before and after. The undo stack is
// shared by all tests and is emptied around each one.
class TestFixtureListModels : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void lightsLabels_data()
    {
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("daliIndexes");
        QTest::addColumn<QStringList>("labels");
        // The largest number, 120, has three digits, so 7 becomes 007 and 12 becomes 012.
        QTest::newRow("padded to the widest") << QList<int>{7, 12, 120} << QList<int>{}
                                              << QStringList{"#007.N", "#012.N", "#120.N"};
        // The DALI numbers alone would need one digit. The first fixture in the list, with 120,
        // raises that to three for them too.
        QTest::newRow("the first fixture widens the DALI labels") << QList<int>{120} << QList<int>{1, 9}
                                                                  << QStringList{"#120.N", "#001.N", "#009.N"};
        QTest::newRow("DALI gears by their own width") << QList<int>{} << QList<int>{1, 9, 5}
                                                       << QStringList{"#1.N", "#9.N", "#5.N"};
        QTest::newRow("the first fixture always counts") << QList<int>{} << QList<int>{3, 5}
                                                         << QStringList{"#3.N", "#5.N"};
    }

    void lightsLabels()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, daliIndexes);
        QFETCH(QStringList, labels);
        Rig rig;
        QList<CFixture *> fixtures;
        for (int index : indexes) {
            // Each fixture has three channels, so the start addresses 1, 4, 7 follow from the
            // list's size and the spans do not overlap.
            CFixture *f = rig.dmx(3, 1 + 3 * fixtures.size(), 1);
            f->setIndex(quint32(index));
            f->setName(QStringLiteral("N"));
            fixtures << f;
        }
        for (int index : daliIndexes) {
            CFixture *g = rig.dali(index, 1);
            g->setIndex(quint32(index));
            g->setName(QStringLiteral("N"));
            fixtures << g;
        }
        QBuilderItemModel model;
        model.appendFixtures(fixtures);
        QCOMPARE(listModelColumn(model, 1), labels);
        // Column 0 carries only the object and the check state.
        QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
        // The object is stored as a void pointer, and the comparison casts the fixture to the same
        // type. Code that reads this role must ask for void * as well.
        QCOMPARE(model.index(0, 0).data(Qt::UserRole).value<void *>(), static_cast<void *>(fixtures.first()));
    }

    void aNameWithAHashIsKeptWhole()
    {
        Rig rig;
        CFixture *f = rig.dmx(3, 1, 1);
        f->setIndex(1);
        f->setName(QStringLiteral("Bar#2"));
        QBuilderItemModel model;
        model.appendFixtures({f});
        // Only the number in front is added by the model; a hash inside the name is neither cut
        // nor taken for a second label.
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("#1.Bar#2"));
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("1:1"));
    }

    void aFixtureWithoutZoneHasAWhiteDot()
    {
        Rig rig;
        CFixture *f = rig.dmx(3, 1, 1);
        QBuilderItemModel model;
        model.appendFixtures({f});
        const QPixmap dot = model.index(0, 1).data(Qt::DecorationRole).value<QPixmap>();
        QVERIFY(!dot.isNull());
        const QImage image = dot.toImage();
        // The centre pixel lies inside the dot whatever its size, while pixels near the edge may
        // be transparent or blended.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
    }

    void renameKeepsTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("label prefix dropped") << "#007.Wash" << "Wash";
        QTest::newRow("no prefix") << "Wash" << "Wash";
        // The function itself returns an empty name here. Keeping the old name in that case is up
        // to its caller, as the dock's rename does.
        QTest::newRow("prefix alone") << "#007." << "";
        QTest::newRow("a dot in the name stays") << "Wash 2.0" << "Wash 2.0";
        QTest::newRow("prefix and a dotted name") << "#12.Wash 2.0" << "Wash 2.0";
        QTest::newRow("a dotted canvas name") << "My.Logo" << "My.Logo";
        // Here a hash, a digit and a dot follow each other as in a label, but not at the start, so
        // nothing is dropped.
        QTest::newRow("a hash not at the start") << "Bar#2.5" << "Bar#2.5";
    }

    void renameKeepsTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(FixtureListRows::nameFromLabel(typed), name);
    }

    void lightsSortKeepsDaliLast_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        // The addresses are 1:5, 1:20 and 2:1. They have to be compared as numbers, since as text
        // 1:20 would come before 1:5. The DALI gear g goes last although it was appended first.
        QTest::newRow("by address") << 3 << int(Qt::AscendingOrder) << QStringList{"b", "a", "c", "g"};
        QTest::newRow("by name") << 1 << int(Qt::AscendingOrder) << QStringList{"a", "b", "c", "g"};
    }

    void lightsSortKeepsDaliLast()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, names);
        Rig rig;
        CFixture *g = rig.dali(1, 1);
        g->setName(QStringLiteral("g"));
        CFixture *c = rig.dmx(3, 1, 2);
        c->setName(QStringLiteral("c"));
        CFixture *a = rig.dmx(3, 20, 1);
        a->setName(QStringLiteral("a"));
        CFixture *b = rig.dmx(3, 5, 1);
        b->setName(QStringLiteral("b"));
        // With the same index everywhere the labels all start with "#1.", so the number cannot
        // decide the order by name.
        for (CFixture *f : {g, c, a, b})
            f->setIndex(1);
        QBuilderItemModel model;
        model.appendFixtures({g, c, a, b});
        QTreeView view;
        QCustomSortFilterProxyModel proxy;
        proxy.setView(&view);
        proxy.setTabKind(QCustomSortFilterProxyModel::Lights);
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        proxy.sort(column, Qt::SortOrder(order));
        QStringList got;
        // Cuts the label after its first dot: in "#1.b" the dot is at 2, and the text from 3 on is
        // "b".
        for (const QString &label : listModelColumn(proxy, 1))
            got << label.mid(label.indexOf(QLatin1Char('.')) + 1);
        QCOMPARE(got, names);
    }

    void mappingNamesSortByNumber()
    {
        Rig rig;
        QList<CMappingItem *> items;
        for (const char *name : {"Rect#10", "Rect#2", "Grid#1"}) {
            auto *item = new CMappingItem;
            item->setName(QString::fromLatin1(name));
            rig.project->addMapping(item);
            items << item;
        }
        QMappingsItemModel model;
        model.appendMappings(items);
        QCustomSortFilterProxyModel proxy;
        // No view is set on this proxy, so sorting must also work without one.
        proxy.setTabKind(QCustomSortFilterProxyModel::Mappings);
        proxy.setSourceModel(&model);
        proxy.sort(1);
        // The number after the hash counts as a number: 2 comes before 10, while plain text order
        // would put Rect#10 first.
        QCOMPARE(listModelColumn(proxy, 1), (QStringList{"Grid#1", "Rect#2", "Rect#10"}));
    }

    void selectionsSortOnlyByName()
    {
        Rig rig;
        QList<CFixtureBeamSelectionsShowArchi *> list;
        for (const char *name : {"b", "a"}) {
            list << new CFixtureBeamSelectionsShowArchi(QString::fromLatin1(name));
            rig.project->insertBeamSelection(list.last(), -1);
        }
        QSelectionsItemModel model;
        model.append(list);
        QTreeView view;
        QCustomSortFilterProxyModel proxy;
        proxy.setView(&view);
        proxy.setTabKind(QCustomSortFilterProxyModel::Selections);
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        // The indicator is switched on first, otherwise the check that sorting by column 1 hides
        // it would prove nothing.
        view.header()->setSortIndicatorShown(true);
        proxy.sort(1);
        QVERIFY(!view.header()->isSortIndicatorShown());
        // A sort by any column but the name leaves the rows in the show's order, here b before a,
        // as they were inserted.
        QCOMPARE(listModelColumn(proxy, 0), (QStringList{"b", "a"}));
        proxy.sort(0);
        QCOMPARE(listModelColumn(proxy, 0), (QStringList{"a", "b"}));
    }

    // The Selections list with its proxy and view over a show of selections
    // A, B, C, D; a drop is made with the given payload rows.
    void drops_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("order");
        // Row 1 is B. C and A are taken out and put in front of it together, in the order of the
        // payload and not of the list, which gives C, A, B, D.
        QTest::newRow("third and first onto the second") << true << QList<int>{2, 0} << 1
                                                         << QStringList{"C", "A", "B", "D"};
        // Target -1 means no row was hit, and the dragged row goes to the end.
        QTest::newRow("onto the empty area") << true << QList<int>{0} << -1 << QStringList{"B", "C", "D", "A"};
        // Neither -5 nor 40 is a row of the four, so both are left out and nothing remains to be
        // moved.
        QTest::newRow("rows outside the list") << true << QList<int>{-5, 40} << 0
                                               << QStringList{"A", "B", "C", "D"};
        // Rows and target are those of the first case, so the unchanged order can only come from
        // where the drag started.
        QTest::newRow("a foreign drag") << false << QList<int>{2, 0} << 1 << QStringList{"A", "B", "C", "D"};
    }

    void drops()
    {
        QFETCH(bool, own);
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QStringList, order);
        Rig rig;
        QList<CFixtureBeamSelectionsShowArchi *> list;
        for (const char *name : {"A", "B", "C", "D"}) {
            list << new CFixtureBeamSelectionsShowArchi(QString::fromLatin1(name));
            // Position -1 appends, so the show and the model start in the same order and row
            // numbers mean the same in both.
            rig.project->insertBeamSelection(list.last(), -1);
        }
        QSelectionsItemModel model;
        model.append(list);
        QTreeView view;
        QCustomSortFilterProxyModel proxy;
        proxy.setView(&view);
        proxy.setTabKind(QCustomSortFilterProxyModel::Selections);
        proxy.setSourceModel(&model);
        model.setProxy(&proxy);
        view.setModel(&proxy);

        QMimeData *data = nullptr;
        // Both branches end with the same payload bytes. The own drag differs only in that its
        // data object was made by the proxy's mimeData().
        if (own) {
            QModelIndexList indexes;
            for (int row : rows)
                indexes << proxy.index(qBound(0, row, 3), 0);
            data = proxy.mimeData(indexes);
            // The payload is the rows as written, whatever the indexes were.
            data->setData(QStringLiteral("drop_encoded_data"), QCustomItemModel::encodeRows(rows));
        } else {
            data = new QMimeData;
            data->setData(QStringLiteral("drop_encoded_data"), QCustomItemModel::encodeRows(rows));
        }
        proxy.dropMimeData(data, Qt::MoveAction, target, 0, QModelIndex());
        // The drop does not take over the data object, so the test deletes it.
        delete data;
        QCOMPARE(listModelSelectionNames(*rig.project), order);
        // Refused drops may leave the stack empty, so the undo is run only if there is a command.
        // One undo must restore the whole order, even when two rows were moved.
        if (undoStack()->count() > 0) {
            undoLast();
            QCOMPARE(listModelSelectionNames(*rig.project), (QStringList{"A", "B", "C", "D"}));
        }
    }

    void payloadListsEachRowOnce()
    {
        Rig rig;
        QSelectionsItemModel model;
        QList<CFixtureBeamSelectionsShowArchi *> list;
        for (const char *name : {"A", "B", "C"})
            list << new CFixtureBeamSelectionsShowArchi(QString::fromLatin1(name));
        model.append(list);
        QCustomSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QMimeData *data =
            proxy.mimeData({proxy.index(2, 0), proxy.index(2, 1), proxy.index(0, 0), proxy.index(0, 2)});
        const QByteArray payload = data->data(QStringLiteral("drop_encoded_data"));
        // Four indexes name only two rows. The payload holds row 2 and then row 0, four bytes each
        // with the high byte first: in the order given, not sorted.
        QCOMPARE(payload, QByteArray::fromHex("0000000200000000"));
        delete data;
        // These selections were never handed to the project, so the test has to delete them
        // itself.
        qDeleteAll(list);
    }

    void itemFlags()
    {
        Rig rig;
        QSelectionsItemModel selections;
        auto *s = new CFixtureBeamSelectionsShowArchi(QStringLiteral("S"));
        selections.append({s});
        QVERIFY(selections.flags(selections.index(0, 0)) & Qt::ItemIsDragEnabled);
        QVERIFY(selections.flags(selections.index(0, 0)) & Qt::ItemIsEditable);
        // In this list the name is in column 0, so editing is allowed there and nowhere in the
        // column next to it.
        QVERIFY(!(selections.flags(selections.index(0, 1)) & Qt::ItemIsEditable));
        QBuilderItemModel lights;
        CFixture *f = rig.dmx(3, 1, 1);
        lights.appendFixtures({f});
        QVERIFY(lights.flags(lights.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(!(lights.flags(lights.index(0, 3)) & Qt::ItemIsEditable));
        // Lights carry their name in column 1 and can be renamed there, but their rows cannot be
        // dragged, unlike those of the selections.
        QVERIFY(!(lights.flags(lights.index(0, 1)) & Qt::ItemIsDragEnabled));
        delete s;
    }
};

// Supplies main() with the application object that the views and pixmaps in these tests need. The
// moc file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestFixtureListModels)
#include "tst_fixturelistmodels.moc"
