// The stand-alone scene grid: its flow layout, the buttons following the
// entries they are pointed at, the progress and colours of fade-in and
// play, the play state following the entries, and the clicks.
#include "QSceneGrid.h"
#include "QSceneGridItem.h"
#include "QSceneGridLayout.h"
#include "SceneGridTestSupport.h"
#include "ScenesTestSupport.h"

#include <QScrollArea>
#include <QtTest>

using scenegridtest::SceneSet;

namespace {

// The point is in the widget's own coordinates, which match image pixels at a device pixel ratio
// of 1. grab() renders a widget that was never shown, so most tests need no window.
QColor pixelAt(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}

// The entries a grid signal carried, in order.
struct EntryLog
{
    QList<CSAConfigScene *> entries;
    template <typename Signal>
    EntryLog(QSceneGrid *grid, Signal signal)
    {
        // The lambda keeps the address of this log, so a log has to stay where it was built; a
        // copy would receive nothing.
        QObject::connect(grid, signal, grid, [this](CSAConfigScene *entry) { entries.append(entry); });
    }
    int size() const { return entries.size(); }
};

// Allows a difference of 8 in each channel, so 200 matches 208 but not 209. Alpha is not compared.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

class tst_scenegrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { scenestest::setUpEnvironment(); }
    void fiveButtonsFlowOverThreeLines();
    void setItemKeepsTheButton();
    void removeAndClear();
    void progressOfFadeInAndPlay_data();
    void progressOfFadeInAndPlay();
    void aStoppedEntryUnchecksItsButtonOnce();
    void clicks_data();
    void clicks();
    void aButtonOutOfViewShowsItsStateWhenScrolledTo();
    void selectionChecksOneButton();
};

void tst_scenegrid::fiveButtonsFlowOverThreeLines()
{
    // Declared before the grid here and in the other tests, so the entries outlive the buttons
    // that point at them.
    SceneSet set;
    QSceneGrid grid;
    QCOMPARE(grid.gridLayout()->horizontalSpacing(), 5);
    QCOMPARE(grid.gridLayout()->verticalSpacing(), 5);
    for (int i = 0; i < 5; ++i)
        grid.addItem(set.entry(QStringLiteral("S%1").arg(i)));
    QCOMPARE(grid.count(), 5);
    // Two buttons and their gap fit, a third does not.
    const int width = 5 + 100 + 5 + 100 + 5 + 50;
    // Two buttons with margins and gap take 215 pixels and three would take 320, so 265 holds two.
    // Five buttons then need three lines, 170 pixels high.
    QCOMPARE(grid.gridLayout()->heightForWidth(width), 5 + 50 + 5 + 50 + 5 + 50 + 5);
    grid.gridLayout()->setGeometry(QRect(0, 0, width, 170));
    const QList<QPoint> expected = {{5, 5}, {110, 5}, {5, 60}, {110, 60}, {5, 115}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(grid.itemAt(i)->geometry(), QRect(expected.at(i), QSize(100, 50)));
        QCOMPARE(grid.sceneAt(i), set.loose.at(size_t(i)).get());
    }
    // One line when they all fit; the minimum is one button and the margins.
    grid.gridLayout()->setGeometry(QRect(0, 0, 5 * 105 + 5, 60));
    // The fifth button starts after four others: 5 + 4 * 105 = 425.
    QCOMPARE(grid.itemAt(4)->geometry().topLeft(), QPoint(425, 5));
    QCOMPARE(grid.gridLayout()->minimumSize(), QSize(110, 60));
    // Both ends of the index range are tried: 5 is one past the last item, -1 lies before the
    // first.
    QCOMPARE(grid.gridLayout()->itemAt(5), nullptr);
    QCOMPARE(grid.gridLayout()->takeAt(-1), nullptr);
}

void tst_scenegrid::setItemKeepsTheButton()
{
    SceneSet set;
    CSAConfigScene *first = set.entry(QStringLiteral("First"), 50);
    CSAConfigScene *second = set.entry(QStringLiteral("Second"), 250);
    QSceneGrid grid;
    grid.addItem(first);
    QSceneGridItem *button = grid.itemAt(0);
    // 25 of 50 ticks, hence a progress of one half.
    first->start(KVLTime(25));
    grid.updateItems();
    QCOMPARE(button->progress(), 0.5f);
    QCOMPARE(button->nameText(), QStringLiteral("First"));

    // Setting the entry a button already has must not reset its progress.
    grid.setItem(0, first);
    QCOMPARE(grid.itemAt(0), button);
    QCOMPARE(button->progress(), 0.5f);

    // Another entry reuses the same button; name, duration and progress change at once, without a
    // refresh.
    grid.setItem(0, second);
    QCOMPARE(grid.itemAt(0), button);
    QCOMPARE(grid.sceneAt(0), second);
    QCOMPARE(button->scene(), second);
    QCOMPARE(button->progress(), 0.0f);
    QCOMPARE(button->nameText(), QStringLiteral("Second"));
    QCOMPARE(button->durationText(), KVLTime(250).toString(false));
    // Its state follows at the next refresh only.
    QVERIFY(button->isChecked());
    // The second entry was never started, so the refresh unchecks the button.
    grid.updateItems();
    QVERIFY(!button->isChecked());
    // Out of the list: nothing.
    grid.setItem(3, first);
    // An index past the end is ignored and does not append.
    QCOMPARE(grid.count(), 1);
}

void tst_scenegrid::removeAndClear()
{
    SceneSet set;
    QSceneGrid grid;
    QList<CSAConfigScene *> entries;
    for (int i = 0; i < 4; ++i) {
        entries << set.entry(QStringLiteral("S%1").arg(i));
        grid.addItem(entries.last());
    }
    // No event loop runs before the check, so the pointer is null only if removeItem deletes the
    // button itself and does not put that off.
    QPointer<QSceneGridItem> removed = grid.itemAt(1);
    grid.removeItem(-1);
    grid.removeItem(4);
    QCOMPARE(grid.count(), 4);
    grid.removeItem(1);
    QVERIFY(removed.isNull());
    QCOMPARE(grid.count(), 3);
    QCOMPARE(grid.gridLayout()->count(), 3);
    // Later entries move up: the one added third is now at index 1, in the list and on its button
    // alike.
    QCOMPARE(grid.sceneAt(1), entries.at(2));
    QCOMPARE(grid.itemAt(1)->scene(), entries.at(2));
    grid.removeItem(entries.at(3));
    // This entry left the grid above, so the call changes nothing and the count goes from 3 to 2
    // only.
    grid.removeItem(entries.at(1));
    QCOMPARE(grid.count(), 2);
    QCOMPARE(grid.sceneAt(1), entries.at(2));
    grid.clear();
    QCOMPARE(grid.count(), 0);
    QCOMPARE(grid.gridLayout()->count(), 0);
    // Taking the buttons out of the layout is not enough; clear must delete them too.
    QCOMPARE(grid.findChildren<QSceneGridItem *>().size(), 0);
}

void tst_scenegrid::progressOfFadeInAndPlay_data()
{
    QTest::addColumn<int>("kind");
    // Ticks since the start, fade-in included. A tick is 40 ms here, so 400 ms make 10 ticks.
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("fadeIn");
    QTest::addColumn<float>("progress");
    // 10 ticks of fade-in (400 ms), then a scene of 20 ticks.
    QTest::newRow("start") << 0 << 0 << true << 0.0f;
    QTest::newRow("fade-in half") << 0 << 5 << true << 0.5f;
    // The boundary belongs to the play: at tick 10 the fade-in is over and the scene stands at 0.
    QTest::newRow("fade-in done") << 0 << 10 << false << 0.0f;
    QTest::newRow("quarter") << 0 << 15 << false << 0.25f;
    // 40 - 10 = 30 ticks of play; one loop of 20 leaves 10, which is half.
    QTest::newRow("second loop") << 0 << 40 << false << 0.5f;
    QTest::newRow("sequence") << 1 << 20 << false << 0.5f;
    // A DALI sequence holds at its end.
    QTest::newRow("dali past its end") << 2 << 45 << false << 1.0f;
}

void tst_scenegrid::progressOfFadeInAndPlay()
{
    QFETCH(int, kind);
    QFETCH(int, ticks);
    QFETCH(bool, fadeIn);
    QFETCH(float, progress);
    SceneSet set;
    CSAConfigScene *entry = set.entry(QStringLiteral("Scene"), 20, 400, kind);
    QSceneGrid grid;
    grid.addItem(entry);
    QSceneGridItem *button = grid.itemAt(0);
    // The pixel positions below hold for this size only.
    button->resize(100, 50);
    QVERIFY(!button->isChecked());
    // Idle: a grey body and a white bar.
    QVERIFY(near(pixelAt(button, QPoint(93, 35)), QSceneGridItem::idleBodyColor()));
    QVERIFY(near(pixelAt(button, QPoint(6, 43)), Qt::white));

    // Starting the entry does not touch the button; updateItems brings the state over.
    entry->start(KVLTime(ticks));
    grid.updateItems();
    QVERIFY(button->isChecked());
    QCOMPARE(button->isFadeIn(), fadeIn);
    QCOMPARE(button->progress(), progress);
    const QImage image = button->grab().toImage();
    QVERIFY(near(image.pixelColor(93, 35), QSceneGridItem::playingBodyColor()));
    const QRect bar = button->progressRect();
    QCOMPARE(bar, QRect(5, 42, 89, 3));
    // Truncated to whole pixels: a quarter of 89 gives 22, and the fill is then sampled 11 pixels
    // in, on the middle row of the bar.
    const int filled = int(float(bar.width()) * progress);
    const QColor fill = fadeIn ? QSceneGridItem::fadeInColor() : QSceneGridItem::playColor();
    // At progress 0 there is no filled part to sample, and at progress 1 no empty part for the
    // check after it.
    if (filled > 2)
        QVERIFY2(near(image.pixelColor(bar.left() + filled / 2, bar.top() + 1), fill),
                 qPrintable(image.pixelColor(bar.left() + filled / 2, bar.top() + 1).name()));
    if (bar.width() - filled > 4)
        QVERIFY(near(image.pixelColor(bar.right() - 2, bar.top() + 1), QSceneGridItem::playingBodyColor()));
}

void tst_scenegrid::aStoppedEntryUnchecksItsButtonOnce()
{
    SceneSet set;
    CSAConfigScene *entry = set.entry(QStringLiteral("Scene"));
    QSceneGrid grid;
    grid.addItem(entry);
    EntryLog changed(&grid, &QSceneGrid::sceneStateChanged);
    EntryLog clicked(&grid, &QSceneGrid::sceneClicked);
    entry->start(KVLTime(3));
    grid.updateItems();
    // A refresh signals a change only when the state differs from the last one: one signal for the
    // start and one for the stop, however many refreshes follow.
    QCOMPARE(changed.size(), 1);
    grid.updateItems();
    QCOMPARE(changed.size(), 1);
    entry->stop();
    grid.updateItems();
    grid.updateItems();
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.entries.last(), entry);
    QVERIFY(!grid.itemAt(0)->isChecked());
    // A refresh is no click.
    QCOMPARE(clicked.size(), 0);
    // A null entry has to be accepted.
    grid.updateItem(nullptr);
}

void tst_scenegrid::clicks_data()
{
    QTest::addColumn<int>("button");
    // Both the number of signals expected and, when 1, the checked state right after the click.
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
}

void tst_scenegrid::clicks()
{
    QFETCH(int, button);
    QFETCH(int, clicks);
    SceneSet set;
    QSceneGrid grid;
    grid.addItem(set.entry(QStringLiteral("A")));
    grid.addItem(set.entry(QStringLiteral("B")));
    grid.resize(300, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    EntryLog clicked(&grid, &QSceneGrid::sceneClicked);
    QSceneGridItem *second = grid.itemAt(1);
    QTest::mouseClick(second, Qt::MouseButton(button), Qt::NoModifier, QPoint(50, 25));
    QCOMPARE(clicked.size(), clicks);
    QCOMPARE(second->isChecked(), clicks == 1);
    if (clicks)
        QCOMPARE(clicked.entries.first(), grid.sceneAt(1));
    // The next refresh follows the entry, which nobody started.
    grid.updateItems();
    // The click checks the button and emits the signal but does not start the entry, so the
    // refresh takes the check away again.
    QVERIFY(!second->isChecked());
}

void tst_scenegrid::aButtonOutOfViewShowsItsStateWhenScrolledTo()
{
    SceneSet set;
    QScrollArea scroll;
    // The grid takes the width of the area, so two buttons fit on a line and twelve need six
    // lines, far more than 120 pixels.
    scroll.setWidgetResizable(true);
    auto *grid = new QSceneGrid;
    QList<CSAConfigScene *> entries;
    for (int i = 0; i < 12; ++i) {
        entries << set.entry(QStringLiteral("S%1").arg(i), 20);
        grid->addItem(entries.last());
    }
    // The scroll area owns the grid from here on.
    scroll.setWidget(grid);
    scroll.resize(260, 120);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    QSceneGridItem *last = grid->itemAt(11);
    // The test means something only if the last button starts fully out of view.
    QVERIFY(last->visibleRegion().isEmpty());
    entries.last()->start(KVLTime(10));
    grid->updateItems();
    // Pending paint events are handled while the button is still hidden, so it has to paint its
    // new state when it is scrolled in.
    QCoreApplication::processEvents();
    scroll.ensureWidgetVisible(last);
    QCoreApplication::processEvents();
    QVERIFY(!last->visibleRegion().isEmpty());
    // What the screen shows of it: the playing body and half a green bar.
    const QImage shown = scroll.grab().toImage();
    // The image is of the scroll area, so positions in the button are shifted by its place there.
    const QPoint origin = last->mapTo(&scroll, QPoint(0, 0));
    QVERIFY(near(shown.pixelColor(origin + QPoint(93, 35)), QSceneGridItem::playingBodyColor()));
    // 10 of 20 ticks fill 44 of the bar's 89 pixels, so a point 20 pixels in lies well inside the
    // fill.
    QVERIFY(near(shown.pixelColor(origin + QPoint(5 + 20, 43)), QSceneGridItem::playColor()));
}

void tst_scenegrid::selectionChecksOneButton()
{
    SceneSet set;
    QSceneGrid grid;
    for (int i = 0; i < 3; ++i)
        grid.addItem(set.entry(QStringLiteral("S%1").arg(i)));
    EntryLog clicked(&grid, &QSceneGrid::sceneClicked);
    // A selection from outside checks the button of that entry but must not come back as a click.
    grid.onSelectionChanged(grid.sceneAt(2));
    QVERIFY(!grid.itemAt(0)->isChecked());
    QVERIFY(grid.itemAt(2)->isChecked());
    QCOMPARE(clicked.size(), 0);
}

QTEST_MAIN(tst_scenegrid)
#include "tst_scenegrid.moc"
