// The fixture patch list: fixture and channel rows, flag cells toggled by a
// click through one undo command, nothing for a press and release on
// different cells.

#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "CChannel.h"
#include "KvlUndoStack.h"
#include "QControlPatchList.h"
#include "QFixtureTreeModel.h"

using PatchTest::Rig;

// The tests drive a QControlPatchList over fixtures made by a local Rig and judge the result in
// three places: the list's model, the flags on CFixture and CChannel, and the shared undo stack.
// Clicks are real mouse events on the viewport, so the list has to be shown and expanded before a
// cell's rectangle is asked for. Undo counts are compared as absolute numbers, which works because
// the stack is emptied before and after each test row.
class TestFixturePatchList : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void rows()
    {
        Rig rig;
        // Four channels at address 10 of universe 2, which gives the "2:10" and the four child
        // rows below. The second fixture gets no address, so its first cell holds no data.
        CFixture *patched = rig.dmx(4, 10, 2);
        CFixture *loose = rig.dmx(2);
        QControlPatchList list;
        list.setSelectedFixtures({patched, loose});
        QAbstractItemModel *model = list.model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Swap Pan/Tilt"));
        const QModelIndex first = model->index(0, 0);
        QCOMPARE(first.data().toString(), QStringLiteral("2:10"));
        QCOMPARE(model->index(0, 1).data().toString(), patched->buildDisplayName());
        QVERIFY(!model->index(0, 2).data(Qt::EditRole).isValid());
        QVERIFY(!model->index(1, 0).data().isValid());
        QCOMPARE(model->rowCount(first), 4);
        // Rows count from 0 and channel numbers from 1, so row 2 shows 3.
        QCOMPARE(model->index(2, 0, first).data().toUInt(), 3u);
        QVERIFY(!model->index(2, 5, first).data(Qt::EditRole).isValid());
        QCOMPARE(model->index(2, 3, first).data(Qt::EditRole).type(), QVariant::Bool);
        // The name column changes form here: before this call it shows buildDisplayName(),
        // afterwards index and name joined by a dot.
        list.OnUpdateView();
        QCOMPARE(model->index(0, 1).data().toString(),
                 QStringLiteral("%1.%2").arg(patched->getIndex()).arg(patched->getName()));
    }

    void clickTogglesOneFlag_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("channelRow");
        // The number of undo commands one click must leave; a row with 0 ends after that check.
        QTest::addColumn<int>("commands");
        QTest::newRow("dimmer of channel 3") << 3 << true << 1;
        QTest::newRow("fade of channel 3") << 2 << true << 1;
        QTest::newRow("invert pan of the fixture") << 4 << false << 1;
        QTest::newRow("swap of the fixture") << 6 << false << 1;
        QTest::newRow("empty cell of a channel") << 5 << true << 0;
        QTest::newRow("empty cell of a fixture") << 3 << false << 0;
        QTest::newRow("the name") << 1 << true << 0;
    }

    void clickTogglesOneFlag()
    {
        QFETCH(int, column);
        QFETCH(bool, channelRow);
        QFETCH(int, commands);
        Rig rig;
        CFixture *f = rig.dmx(4, 1, 1);
        QControlPatchList list;
        list.resize(900, 400);
        list.setSelectedFixtures({f});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // A row under a collapsed parent has an empty visual rectangle, so without this the
        // channel clicks would miss their cell.
        list.expandAll();
        const QModelIndex fixtureRow = list.model()->index(0, 0);
        const QModelIndex cell = channelRow ? list.model()->index(2, column, fixtureRow)
                                            : list.model()->index(0, column);
        CChannel *channel = f->getChannel(2);
        const bool fade = channel->isFade();
        const bool dimmer = channel->isDimmer();
        const bool pan = f->isPanInverted();
        const bool swap = f->isPanTiltSwapped();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(cell).center());
        QCOMPARE(undoStack()->count(), commands);
        if (!commands)
            return;
        // Comparing with != flips a flag exactly when its own cell was clicked. For column 3 of a
        // channel, dimmer != true is the opposite of dimmer, while fade != false is fade
        // unchanged.
        QCOMPARE(channel->isFade(), fade != (channelRow && column == 2));
        QCOMPARE(channel->isDimmer(), dimmer != (channelRow && column == 3));
        QCOMPARE(f->isPanInverted(), pan != (!channelRow && column == 4));
        QCOMPARE(f->isPanTiltSwapped(), swap != (!channelRow && column == 6));
        QCOMPARE(cell.data(Qt::EditRole).toBool(),
                 !(channelRow ? (column == 2 ? fade : dimmer) : (column == 4 ? pan : swap)));
        // The same index is read after the click and after the undo, so neither may reset the
        // model.
        undoLast();
        QCOMPARE(channel->isFade(), fade);
        QCOMPARE(channel->isDimmer(), dimmer);
        QCOMPARE(f->isPanInverted(), pan);
        QCOMPARE(cell.data(Qt::EditRole).toBool(),
                 channelRow ? (column == 2 ? fade : dimmer) : (column == 4 ? pan : swap));
    }

    void pressAndReleaseOnDifferentCells()
    {
        Rig rig;
        CFixture *f = rig.dmx(4, 1, 1);
        QControlPatchList list;
        list.resize(900, 400);
        list.setSelectedFixtures({f});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.expandAll();
        const QModelIndex fixtureRow = list.model()->index(0, 0);
        // Both cells are in the dimmer column, where a full click on the lower one makes a
        // command; here the release lands one row below the press.
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualRect(list.model()->index(1, 3, fixtureRow)).center());
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                            list.visualRect(list.model()->index(2, 3, fixtureRow)).center());
        QCOMPARE(undoStack()->count(), 0);
    }
};

QTEST_MAIN(TestFixturePatchList)
#include "tst_fixturepatchlist.moc"
