/*
 * Clicks cells of a list that has areas as rows and controllers as columns, and checks which pages
 * had their sync flag switched. Cell column 0 stands for the whole row, and the controllers follow
 * from column 1. The pages are set up through the fixture before a view is built and given a
 * device type. Changes made by clicks go through the undo stack, so the tests check the step
 * count, and undo and redo, along with the flags.
 */
#include "QSynchroList.h"
#include "QSynchroView.h"

#include "TriggerViewsTestSupport.h"

#include "../../../common/widgets/KitTestSupport.h"
#include "NextModal.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUndoStack>

using triggerviewstest::Fixture;

namespace
{
// Sync flags of every page of the controllers, as one text per controller.
QStringList flags(const QList<CSAControllerDevice *> &devices)
{
    // One digit per page in page order. For controller A of SynchroSetup the first two digits are
    // its Hall pages and the third is its Bar page.
    QStringList out;
    for (const CSAControllerDevice *d : devices) {
        QString text;
        for (int i = 0; i < d->pageCount(); ++i)
            text += d->pageAt(i)->isSync() ? QLatin1Char('1') : QLatin1Char('0');
        out << text;
    }
    return out;
}

// Two type-4 controllers and one of type 12: A has two pages in Hall and one
// in Bar, B one page in Hall; both have nothing in Yard.
struct SynchroSetup : Fixture
{
    // Members are initialised in declaration order after the Fixture base, so the order here sets
    // the rows: Hall 0, Bar 1, Yard 2.
    CArea *hall = addArea(QStringLiteral("Hall"));
    CArea *bar = addArea(QStringLiteral("Bar"));
    CArea *yard = addArea(QStringLiteral("Yard"));
    CSAControllerDevice *a = addController(QStringLiteral("A"), 4);
    CSAControllerDevice *b = addController(QStringLiteral("B"), 4);
    CSAControllerDevice *other = addController(QStringLiteral("Other"), 12);

    SynchroSetup()
    {
        addPage(a, hall, 1);
        addPage(a, hall, 1);
        addPage(a, bar, 1);
        addPage(b, hall, 1);
        // With a page in Hall here too, the type-12 controller is left out because of its type and
        // not for lack of pages.
        addPage(other, hall, 1);
    }
};
} // namespace

class tst_QSynchroList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnsByFamily_data();
    void columnsByFamily();
    void clicks_data();
    void clicks();
    void pressAndReleaseElsewhere();
    void blockedMessage_data();
    void blockedMessage();
    void noAreas();
    void cacheAndScreenshot();
};

void tst_QSynchroList::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QSynchroList::columnsByFamily_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("columns");
    // columnCount leaves out the all column: A and B make 2, at cell columns 1 and 2.
    QTest::newRow("type 4") << 4 << 2;
    QTest::newRow("type 12") << 12 << 0;
    QTest::newRow("nothing selected") << -1 << 0;
}

void tst_QSynchroList::columnsByFamily()
{
    QFETCH(int, type);
    QFETCH(int, columns);
    SynchroSetup f;
    QSynchroView view;
    view.setDeviceType(type);
    QCOMPARE(view.list()->columnCount(), columns);
    QCOMPARE(view.isEmpty(), columns == 0);
    // Rows follow the areas, so they stay at 3 even when no controller has a column.
    QCOMPARE(view.list()->rowCount(), 3);
}

void tst_QSynchroList::clicks_data()
{
    // Start flags of A and B, the cell clicked (row, column), the flags after.
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("controller on") << QStringList{"000", "0"} << 0 << 1 << QStringList{"110", "0"};
    // A mixed cell goes to all on first; a cell switches off only when its pages are all on
    // already.
    QTest::newRow("partly on becomes all on") << QStringList{"100", "0"} << 0 << 1 << QStringList{"110", "0"};
    QTest::newRow("controller off") << QStringList{"111", "1"} << 0 << 1 << QStringList{"001", "1"};
    // The all column treats the row as one cell. A is on and B is off, so the row counts as mixed
    // and B is switched on.
    QTest::newRow("all column switches the rest on") << QStringList{"110", "0"} << 0 << 0
                                                     << QStringList{"110", "1"};
    // Just the Hall pages go off. A's third page belongs to Bar and keeps its 1.
    QTest::newRow("all column switches everything off") << QStringList{"111", "1"} << 0 << 0
                                                        << QStringList{"001", "0"};
    // Yard holds no pages, so there is nothing to switch and no undo step either.
    QTest::newRow("empty cell does nothing") << QStringList{"000", "0"} << 2 << 1 << QStringList{"000", "0"};
    QTest::newRow("other zone") << QStringList{"000", "0"} << 1 << 1 << QStringList{"001", "0"};
}

void tst_QSynchroList::clicks()
{
    QFETCH(QStringList, start);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, after);
    SynchroSetup f;
    const QList<CSAControllerDevice *> pair{f.a, f.b};
    // Setting the flags directly leaves the undo stack empty, which the step count below relies
    // on.
    for (int d = 0; d < 2; ++d) {
        for (int p = 0; p < start[d].size(); ++p)
            pair[d]->pageAt(p)->setSync(start[d][p] == QLatin1Char('1'));
    }
    QSynchroView view;
    view.resize(500, 300);
    view.show();
    view.setDeviceType(4);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSynchroList *list = view.list();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->cellCenter(row, column));
    QCOMPARE(flags(pair), after);
    const bool changed = after != start;
    // One click, one undo step.
    QCOMPARE(undoStack()->count(), changed ? 1 : 0);
    if (!changed)
        return;
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Edit page"));
    // Undo must bring back each page's own earlier flag: a start of "100" returns as "100", not as
    // "000".
    undoLast();
    QCOMPARE(flags(pair), start);
    redoLast();
    QCOMPARE(flags(pair), after);
}

void tst_QSynchroList::pressAndReleaseElsewhere()
{
    SynchroSetup f;
    QSynchroView view;
    view.resize(500, 300);
    view.show();
    view.setDeviceType(4);
    QSynchroList *list = view.list();
    // A click counts when press and release fall in the same cell. Here the button goes down on A
    // and comes up on B, so neither changes.
    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, list->cellCenter(0, 1));
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, list->cellCenter(0, 2));
    // The parentheses around the list keep its commas from splitting the macro's arguments.
    QCOMPARE(flags({f.a, f.b}), (QStringList{"000", "0"}));
    QCOMPARE(undoStack()->count(), 0);
}

void tst_QSynchroList::blockedMessage_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("message");
    QTest::newRow("model") << 1 << "This device cannot use scene synchronization.";
    QTest::newRow("too many scenes")
        << 2 << "This device cannot use scene synchronization. It currently holds more than 50 scenes per zone.";
}

void tst_QSynchroList::blockedMessage()
{
    QFETCH(int, reason);
    QFETCH(QString, message);
    SynchroSetup f;
    f.blockReasons.insert(f.b, reason);
    QSynchroView view;
    view.resize(500, 300);
    view.show();
    view.setDeviceType(4);
    QSynchroList *list = view.list();
    QVERIFY(list->isBlocked(f.b));
    QString shown;
    // The answer is set up before the click because the dialog is modal: the click does not return
    // until the dialog has closed.
    testsupport::NextModal::answer([&](QDialog *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->text().contains(QStringLiteral("synchronization")))
                shown = label->text();
        }
        dialog->accept();
    });
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->cellCenter(0, 2));
    QCOMPARE(shown, message);
    // The click on the blocked cell brought up the message and left the flag alone.
    QCOMPARE(flags({f.b}), QStringList{"0"});
    // The all column switches blocked controllers too.
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->cellCenter(0, 0));
    // Hall was off for both controllers, so the click turns on A's two Hall pages and B's page;
    // A's Bar page stays off.
    QCOMPARE(flags({f.a, f.b}), (QStringList{"110", "1"}));
}

void tst_QSynchroList::noAreas()
{
    Fixture f;
    CSAControllerDevice *a = f.addController(QStringLiteral("A"), 4);
    // The page belongs to no area. The controller still gets its column, but there is no row to
    // show.
    f.addPage(a, nullptr, 0);
    QSynchroView view;
    view.setDeviceType(4);
    QCOMPARE(view.list()->rowCount(), 0);
    QCOMPARE(view.list()->columnCount(), 1);
    // The height must stay at least 1 even with no rows to add up.
    QVERIFY(view.list()->minimumHeight() >= 1);
}

void tst_QSynchroList::cacheAndScreenshot()
{
    SynchroSetup f;
    f.a->setName(QStringLiteral("A controller with a very long name indeed, longer than the cap"));
    f.a->pageAt(0)->setSync(true);
    f.a->pageAt(1)->setSync(true);
    QSynchroView view;
    view.resize(600, 260);
    view.setDeviceType(4);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSynchroList *list = view.list();
    list->grab();
    // The first grab has painted the list and built its cached picture; the second must reuse it.
    const int built = list->rebuildCount();
    list->grab();
    QCOMPARE(list->rebuildCount(), built);
    // Drops the cached picture, so the next paint builds it exactly once more.
    list->recomputeGeometry();
    list->grab();
    QCOMPARE(list->rebuildCount(), built + 1);
    // Without the variable the text is empty and no picture is saved.
    const QString dir = qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        view.grab().save(dir + QStringLiteral("/synchro.png"));
}

QTEST_MAIN(tst_QSynchroList)
#include "tst_QSynchroList.moc"
