// The page tabs of a stand-alone device: the zone column's rows and drag
// payload, zone moves as one undo step that reorders the pages of their
// owner (the leader of a follower) and keeps the moved page current, moves
// that find no owner or name rows outside the list, drops from anywhere
// but the column itself, presses on the rows and the Delete action.

#include "PageViewsTestSupport.h"

#include "MoveSAAreaItemCommand.h"
#include "QStandAloneTableView.h"
#include "QTabWidgetStandAlone.h"
#include "QZoneItemModel.h"
#include "QZoneListView.h"

#include <QAction>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

using pageviewstest::Rig;

namespace pagetabstest {

inline QStringList rowNames(const QAbstractItemModel *model)
{
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r)
        names << model->index(r, 0).data().toString();
    return names;
}

// A drop of a row's payload onto the model, as the list hands it over.
inline bool dropRow(QZoneItemModel *model, int from, int row, int parentRow)
{
    QMimeData data;
    data.setData(QZoneItemModel::MimeType, QZoneItemModel::encodeRow(from));
    const QModelIndex parent = parentRow >= 0 ? model->index(parentRow, 0) : QModelIndex();
    return model->dropMimeData(&data, Qt::CopyAction, row, 0, parent);
}

} // namespace pagetabstest

class TestPageTabs : public QObject
{
    Q_OBJECT

private slots:
    void payload()
    {
        QCOMPARE(QZoneItemModel::encodeRow(5), QByteArray("\x00\x00\x00\x05", 4));
        QCOMPARE(QZoneItemModel::encodeRow(-1), QByteArray("\xff\xff\xff\xff", 4));
        int row = 0;
        QVERIFY(!QZoneItemModel::decodeRow(QByteArray("\x00\x01", 2), row));
        QVERIFY(QZoneItemModel::decodeRow(QByteArray("\x00\x00\x01\x02", 4), row));
        QCOMPARE(row, 258);

        Rig rig;
        CSAControllerDevice *d = rig.controller(QStringLiteral("P"), 2);
        QTabWidgetStandAlone tabs;
        tabs.setDevice(d);
        QZoneItemModel *model = tabs.zoneModel();
        QCOMPARE(model->mimeTypes(), QStringList{QStringLiteral("zone_encoded_data")});
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(1, 0)}));
        QCOMPARE(data->data(QStringLiteral("zone_encoded_data")), QZoneItemModel::encodeRow(1));
        std::unique_ptr<QMimeData> none(model->mimeData({}));
        QVERIFY(none->formats().isEmpty());
        QCOMPARE(model->supportedDropActions(), Qt::DropActions(Qt::CopyAction));
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Zones"));
        QCOMPARE(QZoneItemModel::pageOfIndex(model->index(1, 0)), d->pageAt(1));
        const Qt::ItemFlags flags = model->flags(model->index(0, 0));
        QVERIFY(flags & Qt::ItemIsDragEnabled);
        QVERIFY(flags & Qt::ItemIsDropEnabled);
        QVERIFY(!(flags & Qt::ItemIsEditable));
    }

    // Rows name the pages, a zone's name and colour mark where the page has
    // one; a follower lists its leader's pages.
    void rows()
    {
        Rig rig;
        rig.addScene(QStringLiteral("Stage"), QStringLiteral("S1"));
        CSAControllerDevice *leader = rig.controller(QStringLiteral("L"), 3);
        CSAControllerDevice *follower = rig.follower(leader, QStringLiteral("F"));
        rig.hold(leader->pageAt(1), {QStringLiteral("S1")});
        QTabWidgetStandAlone tabs;
        tabs.setDevice(follower);
        QCOMPARE(tabs.pageOwner(), leader);
        QCOMPARE(pagetabstest::rowNames(tabs.zoneModel()),
                 (QStringList{QStringLiteral("L1"), QStringLiteral("Stage"), QStringLiteral("L3")}));
        QVERIFY(!tabs.zoneModel()->index(1, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        QVERIFY(tabs.zoneModel()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(tabs.sceneTable()->page(), leader->pageAt(0));

        // The same device again keeps the zone; another one starts at its
        // first.
        tabs.setCurrentIndex(2);
        tabs.setDevice(follower);
        QCOMPARE(tabs.currentIndex(), 2);
        CSAControllerDevice *other = rig.controller(QStringLiteral("O"), 2);
        tabs.setDevice(other);
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(pagetabstest::rowNames(tabs.zoneModel()), (QStringList{QStringLiteral("O1"), QStringLiteral("O2")}));

        // No page: the column is empty and the table hidden.
        tabs.setDevice(rig.controller(QStringLiteral("E"), 0));
        QCOMPARE(tabs.zoneModel()->rowCount(), 0);
        QVERIFY(tabs.sceneTable()->isHidden());
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("parentRow");
        QTest::addColumn<QStringList>("order");
        const QString p1 = QStringLiteral("P1"), p2 = QStringLiteral("P2"), p3 = QStringLiteral("P3");
        QTest::newRow("first below the third") << 0 << 3 << -1 << QStringList{p2, p3, p1};
        QTest::newRow("third onto the first") << 2 << -1 << 0 << QStringList{p3, p1, p2};
        QTest::newRow("empty area: to the end") << 0 << -1 << -1 << QStringList{p2, p3, p1};
        QTest::newRow("past the end: to the end") << 1 << 9 << -1 << QStringList{p1, p3, p2};
        QTest::newRow("second before the first") << 1 << 0 << -1 << QStringList{p2, p1, p3};
    }
    // Each move is one undo step that restores the order exactly, and the
    // moved page stays current both ways.
    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, row);
        QFETCH(int, parentRow);
        QFETCH(QStringList, order);
        Rig rig;
        CSAControllerDevice *d = rig.controller(QStringLiteral("P"), 3);
        QTabWidgetStandAlone tabs;
        tabs.setDevice(d);
        tabs.setCurrentIndex(from);
        CSADevicePage *moved = d->pageAt(from);
        const QStringList before = pageviewstest::pageNames(d);
        QVERIFY(pagetabstest::dropRow(tabs.zoneModel(), from, row, parentRow));
        // The move reaches the widget after the drop has ended.
        QCOMPARE(pageviewstest::pageNames(d), before);
        QCoreApplication::sendPostedEvents(&tabs, QEvent::MetaCall);
        QCOMPARE(pageviewstest::pageNames(d), order);
        QCOMPARE(pagetabstest::rowNames(tabs.zoneModel()), order);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(tabs.currentPage(), moved);
        QCOMPARE(tabs.currentIndex(), d->indexOfPage(moved));
        undoLast();
        tabs.refresh();
        QCOMPARE(pageviewstest::pageNames(d), before);
        QCOMPARE(tabs.currentPage(), moved);
        QCOMPARE(tabs.currentIndex(), from);
        redoLast();
        QCOMPARE(pageviewstest::pageNames(d), order);
    }

    // A follower's zone move reorders its leader's pages.
    void followerMovesLeaderPages()
    {
        Rig rig;
        CSAControllerDevice *leader = rig.controller(QStringLiteral("L"), 3);
        CSAControllerDevice *follower = rig.follower(leader, QStringLiteral("F"));
        QTabWidgetStandAlone tabs;
        tabs.setDevice(follower);
        tabs.onZoneMoved(0, 3);
        QCOMPARE(pageviewstest::pageNames(leader), (QStringList{QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L1")}));
        undoLast();
        QCOMPARE(pageviewstest::pageNames(leader), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}));
    }

    void movesThatChangeNothing_data()
    {
        QTest::addColumn<bool>("inConfig");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("device outside the configuration") << false << 0 << 2;
        QTest::newRow("source row past the pages") << true << 3 << 0;
        QTest::newRow("negative source row") << true << -1 << 0;
        QTest::newRow("target row past the end") << true << 0 << 4;
    }
    // No owner or rows outside the pages: no change and no undo step.
    void movesThatChangeNothing()
    {
        QFETCH(bool, inConfig);
        QFETCH(int, from);
        QFETCH(int, to);
        Rig rig;
        CSAControllerDevice *d = rig.controller(QStringLiteral("P"), 3);
        std::unique_ptr<CSAControllerDevice> outside;
        QTabWidgetStandAlone tabs;
        if (inConfig) {
            tabs.setDevice(d);
        } else {
            outside.reset(new CSAControllerDevice(nullptr, QStringLiteral("X"), QString()));
            for (int p = 0; p < 3; ++p)
                outside->insertPage(new CSADevicePage(outside.get(), QStringLiteral("X%1").arg(p + 1), 0), -1);
            tabs.setDevice(outside.get());
        }
        tabs.onZoneMoved(from, to);
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(pageviewstest::pageNames(d), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
        if (outside)
            QCOMPARE(pageviewstest::pageNames(outside.get()), (QStringList{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3")}));
        tabs.setDevice(nullptr);
        // A payload naming a row that is not in the column moves nothing.
        QZoneItemModel model;
        QSignalSpy moved(&model, &QZoneItemModel::zoneMoved);
        QVERIFY(!pagetabstest::dropRow(&model, 0, 0, -1));
        QCOMPARE(moved.count(), 0);
    }

    // Rows dragged from anywhere but this column (another window, another
    // program) are refused, and so is a damaged payload.
    void foreignDrops()
    {
        Rig rig;
        CSAControllerDevice *d = rig.controller(QStringLiteral("P"), 3);
        QTabWidgetStandAlone tabs;
        tabs.resize(500, 300);
        tabs.setDevice(d);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QSignalSpy moved(tabs.zoneModel(), &QZoneItemModel::zoneMoved);
        for (const QByteArray &bytes : {QZoneItemModel::encodeRow(0), QByteArray("\x01", 1)}) {
            QMimeData data;
            data.setData(QZoneItemModel::MimeType, bytes);
            QWidget *viewport = tabs.zoneList()->viewport();
            const QPoint at = tabs.zoneList()->visualRect(tabs.zoneModel()->index(2, 0)).center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QVERIFY(!enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            QVERIFY(!drop.isAccepted());
        }
        QCoreApplication::sendPostedEvents(&tabs, QEvent::MetaCall);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(undoStack()->count(), 0);
    }

    // Pressing a row makes its page current and shows it; pressing the
    // current row shows it again without changing anything.
    void pressesOnRows()
    {
        Rig rig;
        CSAControllerDevice *d = rig.controller(QStringLiteral("P"), 3);
        QTabWidgetStandAlone tabs;
        QList<CSADevicePage *> shown;
        tabs.showPageProperties = [&shown](CSADevicePage *page) { shown << page; };
        tabs.resize(500, 300);
        tabs.setDevice(d);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QSignalSpy changed(&tabs, &QTabWidgetStandAlone::currentIndexChanged);
        const auto rowCentre = [&tabs](int row) {
            return tabs.zoneList()->visualRect(tabs.zoneModel()->index(row, 0)).center();
        };
        QTest::mouseClick(tabs.zoneList()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown, QList<CSADevicePage *>{d->pageAt(1)});
        QCOMPARE(tabs.sceneTable()->page(), d->pageAt(1));
        QTest::mouseClick(tabs.zoneList()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown, (QList<CSADevicePage *>{d->pageAt(1), d->pageAt(1)}));
        QVERIFY(tabs.zoneList()->selectionModel()->isRowSelected(1, QModelIndex()));
    }

    // The tool bar's Delete removes the selected entries of the page as one
    // step; undo puts them back in their order.
    void deleteAction()
    {
        Rig rig;
        for (const char *name : {"A", "B", "C"})
            rig.addScene(QStringLiteral("Z"), QString::fromLatin1(name));
        CSAControllerDevice *d = rig.controller(QStringLiteral("P"), 1);
        rig.hold(d->pageAt(0), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QTabWidgetStandAlone tabs;
        tabs.resize(600, 300);
        tabs.setDevice(d);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QStandAloneTableView *table = tabs.sceneTable();
        // Nothing selected: nothing happens.
        QWidget *button = tabs.toolBar()->widgetForAction(tabs.deleteAction());
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(undoStack()->count(), 0);
        const QRect cell = table->visualRect(table->model()->index(1, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(table->selectedScenes(), QList<CSAConfigScene *>{d->pageAt(0)->sceneAt(1)});
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pageviewstest::entryNames(d->pageAt(0)), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(undoStack()->count(), 1);
        undoLast();
        QCOMPARE(pageviewstest::entryNames(d->pageAt(0)),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(table->model()->rowCount(), 3);
    }
};

QTEST_MAIN(TestPageTabs)
#include "tst_pagetabs.moc"
