/*
 * Drives a row of tabs with synthetic mouse, drag and context menu events and checks what it
 * selects and reports. Shared helpers set up one of two kinds of row, find a tab's centre, pack a
 * tab index into drag data and replay a drag. The row selects tabs itself but leaves adding,
 * deleting and renaming to its owner: it emits a signal, and the test plays the owner. A tab drag
 * has to be announced by the dragged tab's dragStarted() before the events are sent, because the
 * row accepts an index only while that tab's drag runs.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "QImageButton.h"
#include "QtKvlCustomTabItem.h"
#include "QtKvlCustomTabWidget.h"

namespace {
// A row whose context menu answers with a chosen action instead of opening.
class CustomTabTestRow : public QtKvlCustomTabWidget
{
public:
    using QtKvlCustomTabWidget::QtKvlCustomTabWidget;
    // Not owned by the row. Null stands for a menu closed without a choice.
    QAction *answer = nullptr;
    // Counts the menu requests, so a test can tell that no menu was asked for at all.
    int menus = 0;

protected:
    QAction *execMenu(const QPoint &) override
    {
        ++menus;
        return answer;
    }
};

// The two setups under test: a zone row keeps its first tab fixed and undeletable, while a page
// row lets every tab move and only protects the last one left.
enum CustomTabTestKind { CustomTabZoneRow, CustomTabPageRow };

// Shows the row but does not wait for it. Tests that depend on visible children or mouse input
// wait for exposure themselves.
void customTabTestSetUp(QtKvlCustomTabWidget &row, CustomTabTestKind kind, int tabs)
{
    // A zone row runs on the widget's default settings, so only the page row is configured here.
    if (kind == CustomTabPageRow) {
        row.setDeleteProtection(1);
        row.setFirstTabMovable(true);
    }
    // Positions count from 0 and titles from 1, so tab 0 is "Tab 1". Hues lie 40 degrees apart,
    // which gives the few tabs used here different colours.
    for (int i = 0; i < tabs; ++i)
        row.addTab(i, QStringLiteral("Tab %1").arg(i + 1), QColor::fromHsv(i * 40, 200, 200));
    // The width leaves room for the handful of tabs a test adds. The scroll arrow test narrows the
    // row again.
    row.resize(900, row.height());
    row.show();
}

QPoint customTabTestCentre(QtKvlCustomTabWidget &row, int id)
{
    // Event positions are relative to the row, so the tab's own centre has to be mapped into the
    // row.
    QtKvlCustomTabItem *tab = row.item(id);
    return tab->mapTo(&row, tab->rect().center());
}

// Packs the index into a single byte, the form in which the row reads it. The caller owns the
// result and deletes it, since drag events do not take ownership of their data.
QMimeData *customTabTestIndexMime(int index)
{
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("ButtonIndex"), QByteArray(1, char(index)));
    return mime;
}

// Sends a drag enter, a move to `at` and, when asked, a drop; answers whether
// the enter was accepted.
bool customTabTestDrag(QtKvlCustomTabWidget &row, QMimeData *mime, const QPoint &at, bool drop)
{
    QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&row, &enter);
    // A refused enter ends the drag here, as no move or drop follows one in a real drag either.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&row, &move);
    if (drop) {
        QDropEvent dropEvent(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&row, &dropEvent);
    }
    // Reports on the enter alone: whether the move or the drop was accepted is not looked at.
    return true;
}
} // namespace

class tst_QtKvlCustomTabWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kitTestStyle();
        // QSignalSpy can record a QAction pointer argument only when its type is known to the meta
        // type system.
        qRegisterMetaType<QAction *>();
    }
    void deleteButtonsFollowProtection_data();
    void deleteButtonsFollowProtection();
    void setCurrentIndexOutsideRangeDoesNothing();
    void leftPressSelectsRightPressOnlyChecks();
    void addButtonSelectsLastAfterOwner_data();
    void addButtonSelectsLastAfterOwner();
    void deleteAndRenameAreReported();
    void droppingATabReportsMove_data();
    void droppingATabReportsMove();
    void onlyOwnTabsWithTheirIndexAreAccepted_data();
    void onlyOwnTabsWithTheirIndexAreAccepted();
    void foreignWidgetDragSwitchesTabs();
    void arrowsOnlyWhenTabsDoNotFit();
    void contextMenuReportsTabPosition();
    void notEditableHidesAddAndDelete();
};

void tst_QtKvlCustomTabWidget::deleteButtonsFollowProtection_data()
{
    // The kind travels as an int, because the enum is not declared as a meta type. The test casts
    // it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QList<bool>>("deleteShown");
    // The first tab of a zone row is never deletable, however many tabs follow it.
    QTest::newRow("zone row: first tab fixed") << int(CustomTabZoneRow) << 3 << QList<bool>{false, true, true};
    QTest::newRow("zone row, one tab") << int(CustomTabZoneRow) << 1 << QList<bool>{false};
    QTest::newRow("page row, last tab kept") << int(CustomTabPageRow) << 1 << QList<bool>{false};
    // With a protection of 1, both tabs can be deleted as long as two exist. The row above shows
    // that the single remaining one cannot.
    QTest::newRow("page row, two tabs") << int(CustomTabPageRow) << 2 << QList<bool>{true, true};
}

void tst_QtKvlCustomTabWidget::deleteButtonsFollowProtection()
{
    QFETCH(int, kind);
    QFETCH(int, tabs);
    QFETCH(QList<bool>, deleteShown);
    QtKvlCustomTabWidget row(kind == CustomTabZoneRow ? QStringLiteral("Zones") : QString(), nullptr,
                             kind == CustomTabZoneRow);
    customTabTestSetUp(row, CustomTabTestKind(kind), tabs);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.count(), tabs);
    for (int i = 0; i < tabs; ++i) {
        QCOMPARE(row.item(i)->deleteButton()->isVisible(), deleteShown.at(i));
        // The property is the inverse of the button's visibility, and the two have to change
        // together.
        QCOMPARE(row.item(i)->property("m_bDeleteDisable").toBool(), !deleteShown.at(i));
        // Only the row built with the third constructor argument set shows the coloured dots.
        QCOMPARE(row.item(i)->dot()->isVisible(), kind == CustomTabZoneRow);
        QCOMPARE(row.item(i)->toolTip(), QStringLiteral("Tab %1").arg(i + 1));
    }
}

void tst_QtKvlCustomTabWidget::setCurrentIndexOutsideRangeDoesNothing()
{
    QtKvlCustomTabWidget row;
    customTabTestSetUp(row, CustomTabPageRow, 3);
    // Selected before the spy exists, so this change is not counted below.
    row.setCurrentIndex(1);
    QSignalSpy spy(&row, &QtKvlCustomTabWidget::tabItemChanged);
    // With three tabs the valid range is 0 to 2, so -1 and 3 are the nearest values outside it.
    // Both must leave the selection alone and stay silent.
    row.setCurrentIndex(-1);
    row.setCurrentIndex(3);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(row.currentIndex(), 1);
    row.setCurrentIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(row.currentIndex(), 2);
    QCOMPARE(row.currentColor(), row.item(2)->color());
}

void tst_QtKvlCustomTabWidget::leftPressSelectsRightPressOnlyChecks()
{
    QtKvlCustomTabWidget row(QStringLiteral("Zones"), nullptr, true);
    customTabTestSetUp(row, CustomTabZoneRow, 3);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy spy(&row, &QtKvlCustomTabWidget::tabItemChanged);
    // Selection happens on the press. The release further down must not change it again.
    QTest::mousePress(row.item(1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(row.currentIndex(), 1);
    QTest::mouseRelease(row.item(1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(row.currentIndex(), 1);
    QTest::mousePress(row.item(2), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    // A right press moves the current index to 2, but the signal count stays at 1: the owner is
    // not told to switch its content.
    QCOMPARE(row.currentIndex(), 2);
    QCOMPARE(spy.count(), 1);
    QTest::mouseRelease(row.item(2), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
}

void tst_QtKvlCustomTabWidget::addButtonSelectsLastAfterOwner_data()
{
    QTest::addColumn<bool>("ownerAdds");
    QTest::newRow("owner adds a tab") << true;
    QTest::newRow("owner adds nothing") << false;
}

// The button only asks for a tab through insertTabItem(). The slot connected here runs inside that
// emission, so a tab it adds already exists when the row selects its last one.
void tst_QtKvlCustomTabWidget::addButtonSelectsLastAfterOwner()
{
    QFETCH(bool, ownerAdds);
    QtKvlCustomTabWidget row;
    customTabTestSetUp(row, CustomTabPageRow, 2);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    row.setCurrentIndex(0);
    connect(&row, &QtKvlCustomTabWidget::insertTabItem, &row, [&row, ownerAdds]() {
        if (ownerAdds)
            row.addTab(row.count(), QStringLiteral("New"));
    });
    QSignalSpy inserted(&row, &QtKvlCustomTabWidget::insertTabItem);
    QTest::mouseClick(row.addButton(), Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
    // Two tabs plus a new one make 2 the last position. If the owner declines, the last position
    // is still 1, so the selection moves there from 0.
    QCOMPARE(row.currentIndex(), ownerAdds ? 2 : 1);
}

void tst_QtKvlCustomTabWidget::deleteAndRenameAreReported()
{
    QtKvlCustomTabWidget row;
    customTabTestSetUp(row, CustomTabPageRow, 3);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy deleted(&row, &QtKvlCustomTabWidget::deleteTabItem);
    QSignalSpy edited(&row, &QtKvlCustomTabWidget::editTabItem);
    QTest::mouseClick(row.item(1)->deleteButton(), Qt::LeftButton);
    // Queued: the tab is not deleted inside its own click.
    QCOMPARE(deleted.count(), 0);
    // Runs the event loop until the queued report arrives.
    QTRY_COMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 1);
    QTest::mouseDClick(row.item(2), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 2);
    // The signal alone removed nothing: all three tabs are still there, and the count drops to 2
    // only with this call by the owner.
    row.removeTab(1);
    QCOMPARE(row.count(), 2);
    // Position 5 does not exist, so the call has to be ignored.
    row.removeTab(5);
    QCOMPARE(row.count(), 2);
}

void tst_QtKvlCustomTabWidget::droppingATabReportsMove_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("over");   // tab under the pointer; -1 left of all, 9 right of all
    QTest::addColumn<int>("to");     // -1: nothing reported
    // Position 0 belongs to the fixed first tab, so a drop to its left is moved up to 1, the first
    // position open to others.
    QTest::newRow("zone row, left of everything lands at 1") << int(CustomTabZoneRow) << 3 << -1 << 1;
    QTest::newRow("zone row, over the fixed first tab lands at 1") << int(CustomTabZoneRow) << 2 << 0 << 1;
    QTest::newRow("zone row, onto a later tab") << int(CustomTabZoneRow) << 1 << 2 << 2;
    // A drop beyond the last of four tabs lands at 3, the last position, not at 4.
    QTest::newRow("zone row, right of everything") << int(CustomTabZoneRow) << 1 << 9 << 3;
    // In a page row the first tab may move, so position 0 is open to a dropped tab.
    QTest::newRow("page row, left of everything lands at 0") << int(CustomTabPageRow) << 2 << -1 << 0;
    // A drop onto the dragged tab itself is no move, and it must not report a selection either.
    QTest::newRow("back onto itself") << int(CustomTabPageRow) << 2 << 2 << -1;
}

void tst_QtKvlCustomTabWidget::droppingATabReportsMove()
{
    QFETCH(int, kind);
    QFETCH(int, from);
    QFETCH(int, over);
    QFETCH(int, to);
    QtKvlCustomTabWidget row(kind == CustomTabZoneRow ? QStringLiteral("Zones") : QString(), nullptr,
                             kind == CustomTabZoneRow);
    customTabTestSetUp(row, CustomTabTestKind(kind), 4);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QPoint at;
    // Three cases for the pointer: one pixel left of the first tab, two pixels right of the last
    // one, or the centre of the tab with the given position.
    if (over == -1)
        at = QPoint(row.item(0)->mapTo(&row, QPoint(0, 0)).x() - 1, 10);
    else if (over == 9)
        at = QPoint(row.item(3)->mapTo(&row, QPoint(row.item(3)->width() + 2, 10)));
    else
        at = customTabTestCentre(row, over);
    QSignalSpy moved(&row, &QtKvlCustomTabWidget::tabMoved);
    QSignalSpy changed(&row, &QtKvlCustomTabWidget::tabItemChanged);
    QMimeData *mime = customTabTestIndexMime(from);
    // Emitted by hand, because a real drag would run its own nested event loop. This is how the
    // row learns which of its tabs is being dragged.
    emit row.item(from)->dragStarted();
    QVERIFY(customTabTestDrag(row, mime, at, true));
    emit row.item(from)->dragEnded();
    delete mime;
    if (to < 0) {
        QCOMPARE(moved.count(), 0);
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), from);
        QCOMPARE(moved.at(0).at(1).toInt(), to);
        // The moved tab ends up selected at its new position.
        QCOMPARE(row.currentIndex(), to);
    }
    // Once the drag has ended both markers are back at -1, whether or not a move was reported, so
    // nothing carries over into the next drag.
    QCOMPARE(row.dragFrom(), -1);
    QCOMPARE(row.dropTarget(), -1);
}

void tst_QtKvlCustomTabWidget::onlyOwnTabsWithTheirIndexAreAccepted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dragged");   // tab whose drag runs; -1 none of this row
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own tab") << int(CustomTabPageRow) << 1 << 1 << true;
    // The byte matches the dragged tab here, so the refusal comes from the first tab being fixed.
    QTest::newRow("zone row's first tab cannot move") << int(CustomTabZoneRow) << 0 << 0 << false;
    // The byte names an existing tab, but without a running drag of this row it could come from
    // another row, and it is refused.
    QTest::newRow("no drag of this row") << int(CustomTabPageRow) << -1 << 1 << false;
    // Tab 1 is being dragged while the data names tab 2: the two have to agree.
    QTest::newRow("index of another tab") << int(CustomTabPageRow) << 1 << 2 << false;
    QTest::newRow("index out of range") << int(CustomTabPageRow) << 1 << 7 << false;
    // As one byte, -2 reads back as -2 or 254 depending on whether char is signed. Both lie
    // outside 0 to 2.
    QTest::newRow("negative index") << int(CustomTabPageRow) << 1 << -2 << false;
}

void tst_QtKvlCustomTabWidget::onlyOwnTabsWithTheirIndexAreAccepted()
{
    QFETCH(int, kind);
    QFETCH(int, dragged);
    QFETCH(int, byte);
    QFETCH(bool, accepted);
    // Both kinds use the same constructor arguments here, so they differ only in the settings made
    // by customTabTestSetUp().
    QtKvlCustomTabWidget row(QString(), nullptr, false);
    customTabTestSetUp(row, CustomTabTestKind(kind), 3);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy moved(&row, &QtKvlCustomTabWidget::tabMoved);
    QMimeData *mime = customTabTestIndexMime(byte);
    if (dragged >= 0)
        emit row.item(dragged)->dragStarted();
    // The target is tab 2 in every case, so the accepted drag of tab 1 is a real move.
    QCOMPARE(customTabTestDrag(row, mime, customTabTestCentre(row, 2), true), accepted);
    if (dragged >= 0)
        emit row.item(dragged)->dragEnded();
    delete mime;
    QCOMPARE(moved.count(), accepted && byte != 2 ? 1 : 0);
    // A stray drop without an accepted enter reports nothing either.
    QMimeData stray;
    // The byte is valid and was accepted in the first case, but by now the drag has ended and no
    // enter came before this drop.
    stray.setData(QStringLiteral("ButtonIndex"), QByteArray(1, char(1)));
    QDropEvent dropEvent(customTabTestCentre(row, 0), Qt::MoveAction, &stray, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&row, &dropEvent);
    // The same count as before the stray drop, so it added nothing.
    QCOMPARE(moved.count(), accepted && byte != 2 ? 1 : 0);
}

// A dragged widget that is not a tab can be carried to another page: resting over a tab switches
// to it. The drag is never dropped on the row, it only hovers and then leaves.
void tst_QtKvlCustomTabWidget::foreignWidgetDragSwitchesTabs()
{
    QtKvlCustomTabWidget row;
    customTabTestSetUp(row, CustomTabPageRow, 4);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QMimeData mime;
    mime.setData(QStringLiteral("MoveWidget"), QByteArray("w"));
    // The flag has to be sampled inside the signal, because it is set only while the row switches
    // on behalf of a drag and is cleared again afterwards.
    QList<bool> switching;
    QSignalSpy changed(&row, &QtKvlCustomTabWidget::tabItemChanged);
    connect(&row, &QtKvlCustomTabWidget::tabItemChanged, &row,
            [&row, &switching](int) { switching.append(row.isDragSwitching()); });
    QVERIFY(customTabTestDrag(row, &mime, customTabTestCentre(row, 2), false));
    // The move event has recorded the tab under the pointer and started a repeating timer. The
    // test calls the timer's slot directly instead of waiting for whole seconds.
    QCOMPARE(row.hoverTarget(), 2);
    QVERIFY(row.hoverTimer()->isActive());
    QCOMPARE(row.hoverTimer()->interval(), 1000);
    QVERIFY(!row.hoverTimer()->isSingleShot());
    // Each tick of the timer (once a second) clicks the tab under the drag.
    QVERIFY(QMetaObject::invokeMethod(&row, "onDragTabChanged"));
    QCOMPARE(row.currentIndex(), 2);
    QVERIFY(QMetaObject::invokeMethod(&row, "onDragTabChanged"));
    // The second tick finds tab 2 already current and still reports it, so two ticks give two
    // signals.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 2);
    QCOMPARE(switching, (QList<bool>{true, true}));
    QVERIFY(!row.isDragSwitching());
    // Leaving has to stop the timer and forget the target, or the row would go on switching tabs
    // after the drag has gone.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&row, &leave);
    QVERIFY(!row.hoverTimer()->isActive());
    QCOMPARE(row.hoverTarget(), -1);
}

void tst_QtKvlCustomTabWidget::arrowsOnlyWhenTabsDoNotFit()
{
    QtKvlCustomTabWidget row;
    customTabTestSetUp(row, CustomTabPageRow, 2);
    // Narrow enough for 20 long titles to overflow, yet wide enough for the first two tabs.
    row.resize(400, row.height());
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QVERIFY(!row.scrollLeftButton()->isVisible());
    for (int i = 2; i < 20; ++i)
        row.addTab(i, QStringLiteral("A long tab title %1").arg(i));
    // Checked without running the event loop: the row updates its arrows within addTab(), and
    // below within removeTab().
    QVERIFY(row.scrollLeftButton()->isVisible());
    QVERIFY(row.scrollRightButton()->isVisible());
    // Removing from the end keeps the remaining positions valid while the count shrinks from 20 to
    // 2.
    while (row.count() > 2)
        row.removeTab(row.count() - 1);
    QVERIFY(!row.scrollLeftButton()->isVisible());
    QVERIFY(!row.scrollRightButton()->isVisible());
}

void tst_QtKvlCustomTabWidget::contextMenuReportsTabPosition()
{
    CustomTabTestRow row;
    customTabTestSetUp(row, CustomTabPageRow, 3);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QAction duplicate(QStringLiteral("Duplicate Page"));
    row.addMenuAction(&duplicate);
    row.answer = &duplicate;
    QSignalSpy spy(&row, &QtKvlCustomTabWidget::actionTriggered);
    const QPoint at = customTabTestCentre(row, 1);
    // The event carries both positions: the local one finds the tab, the global one is for placing
    // a menu on screen.
    QContextMenuEvent onTab(QContextMenuEvent::Mouse, at, row.mapToGlobal(at));
    QApplication::sendEvent(&row, &onTab);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).value<QAction *>(), &duplicate);
    // Two pixels from the right end of a 900 pixel row, well past its three tabs.
    const QPoint away(row.width() - 2, 2);
    QContextMenuEvent offTab(QContextMenuEvent::Mouse, away, row.mapToGlobal(away));
    QApplication::sendEvent(&row, &offTab);
    // Still 1 from the first event: away from the tabs the menu is not even asked for.
    QCOMPARE(row.menus, 1);
}

void tst_QtKvlCustomTabWidget::notEditableHidesAddAndDelete()
{
    QtKvlCustomTabWidget row;
    customTabTestSetUp(row, CustomTabPageRow, 3);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    row.setEditable(false);
    QVERIFY(!row.addButton()->isVisible());
    // A row that cannot be edited refuses drags as well, so tabs cannot be reordered either.
    QVERIFY(!row.acceptDrops());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!row.item(i)->deleteButton()->isVisible());
    row.setEditable(true);
    QVERIFY(row.addButton()->isVisible());
    // Tab 0 gets its button back because this is a page row with three tabs, more than the one it
    // protects.
    QVERIFY(row.item(0)->deleteButton()->isVisible());
}

QTEST_MAIN(tst_QtKvlCustomTabWidget)
#include "tst_QtKvlCustomTabWidget.moc"
