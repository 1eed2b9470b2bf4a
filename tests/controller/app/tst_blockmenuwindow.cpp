// The block menu of the demo's timeline editor in the main window, in the
// program's own style: an entry that is switched off ("Make Dmx Sequence"
// on an effect block) is drawn greyed and does not light under the pointer,
// while the entry beside it lights.

#include "TimelineWindowTestSupport.h"

#include "QTrovaPro2Style.h"
#include "TestScreenshots.h"
#include "WidgetKit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

class TestBlockMenuWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void switchedOffEntryStaysUnlit();
    void lockedTimeLineOffersNoMenu_data();
    void lockedTimeLineOffersNoMenu();

private:
    TimelineWindow m_stage;
};

void TestBlockMenuWindow::initTestCase()
{
    initWidgetKitResources();
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    QKvlStyle::install(style, nullptr);
}

void TestBlockMenuWindow::init()
{
    QVERIFY(m_stage.setUp());
}

void TestBlockMenuWindow::cleanup()
{
    m_stage.tearDown();
}

void TestBlockMenuWindow::switchedOffEntryStaysUnlit()
{
    m_stage.stopAll();
    m_stage.editor->updateView(true);
    // The demo's first timeline holds an effect block (not a recorded or
    // DMX one, which alone make sequences).
    CTLScenario *scene = m_stage.scene;
    auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
    QVERIFY(block);
    QVERIFY(block->rackType() != 10 && block->rackType() != 11);
    QKvlStyle *style = QKvlStyle::instance();
    QVERIFY(style);

    QString fault = QStringLiteral("no menu");
    bool lit = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *make = nullptr;
        QAction *other = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->text() == QStringLiteral("Make Dmx Sequence"))
                make = a;
            else if (!other && !a->isSeparator() && a->isEnabled() && !a->menu())
                other = a;
        }
        fault.clear();
        if (!make || !other) {
            fault = QStringLiteral("entries missing");
        } else if (make->isEnabled()) {
            fault = QStringLiteral("Make Dmx Sequence is on");
        } else {
            QTest::mouseMove(menu, menu->actionGeometry(make).center());
            QTest::mouseMove(menu, menu->actionGeometry(make).center() + QPoint(3, 0));
            QCoreApplication::processEvents();
            if (menu->activeAction() == make)
                fault = QStringLiteral("the switched-off entry lit");
            const QImage picture = menu->grab().toImage();
            testsupport::TestScreenshots::keep(picture, QStringLiteral("block-menu-switched-off.png"));
            const QRect row = menu->actionGeometry(make);
            const qreal ratio = picture.devicePixelRatio();
            const QColor back = picture.pixelColor(int((row.left() + 3) * ratio), int(row.center().y() * ratio));
            if (back.rgb() != style->color(0).rgb())
                fault = QStringLiteral("the switched-off row is drawn in %1").arg(back.name());
            QTest::mouseMove(menu, menu->actionGeometry(other).center());
            QCoreApplication::processEvents();
            lit = menu->activeAction() == other;
        }
        menu->close();
    });
    const QPoint at = m_stage.at(0, block->startTime().totalMsecs() + 2000, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_stage.editor->view()->mapToGlobal(at));
    QApplication::sendEvent(m_stage.editor->view(), &event);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(lit);
}

void TestBlockMenuWindow::lockedTimeLineOffersNoMenu_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("dy");
    QTest::newRow("unlocked, on the block") << false << 10;
    QTest::newRow("locked, on the block") << true << 10;
    QTest::newRow("unlocked, on a sub-line's curve") << false << -1;
    QTest::newRow("locked, on a sub-line's curve") << true << -1;
}

// A right click on a block of a timeline locked by its L button shows no
// menu (no Split, no sequence, no curve entry), as presses there edit
// nothing; the unlocked timeline shows its menu.
void TestBlockMenuWindow::lockedTimeLineOffersNoMenu()
{
    QFETCH(bool, locked);
    QFETCH(int, dy);
    m_stage.stopAll();
    m_stage.editor->updateView(true);
    QtTimeLineViewArchi *view = m_stage.editor->view();
    CTimeLineBlock *block = m_stage.scene->timeLine(0)->getBlock(0);
    QVERIFY(block);
    QtTimeLine *row = view->list()->rowOf(m_stage.scene->timeLine(0));
    if (dy < 0) {
        // Unfolded by its fold button: the first sub-line under the lane.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, row->zoneRect(QtTimeLine::ZoneFold).center().toPoint());
        m_stage.editor->updateView(false);
        QVERIFY(row->subLineCount() > 0);
        dy = int(row->laneHeight() + row->subLineHeight() / 2);
    }
    if (locked) {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, row->zoneRect(QtTimeLine::ZoneLock).center().toPoint());
        QVERIFY(m_stage.scene->timeLine(0)->isLocked());
    }
    const int steps = undoStack()->count();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            shown = true;
            menu->close();
        }
    });
    const QPoint at = m_stage.at(0, block->startTime().totalMsecs() + 2000, dy);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &event);
    QCoreApplication::processEvents();
    QCOMPARE(shown, !locked);
    QCOMPARE(undoStack()->count(), steps);
    QCOMPARE(m_stage.scene->timeLine(0)->getNumberOfBlocks(), 1);
}

QTEST_MAIN(TestBlockMenuWindow)
#include "tst_blockmenuwindow.moc"
