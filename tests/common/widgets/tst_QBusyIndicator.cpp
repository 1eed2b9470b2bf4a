#include <QHBoxLayout>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <QtTest>

#include "KitTestSupport.h"
#include "QBusyIndicator.h"

namespace {

QWidget *busyTestPatch(QWidget *parent, const QColor &colour)
{
    auto *patch = new QWidget(parent);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    patch->setPalette(palette);
    patch->setAutoFillBackground(true);
    return patch;
}

// The rectangles of the paint events a widget gets.
class BusyPaintSpy : public QObject
{
public:
    QVector<QRect> rects;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

// A window of 600 x 400 with an overlay over all of it.
struct BusyOverWindow
{
    QWidget window;
    QBusyIndicator busy{&window};
    BusyOverWindow()
    {
        window.resize(600, 400);
        busy.setGeometry(window.rect());
    }
};

// Whether two pictures differ inside the rectangle, and outside it.
QPair<bool, bool> busyChanges(const QImage &before, const QImage &after, const QRect &inside)
{
    QPair<bool, bool> changed(false, false);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                (inside.contains(x, y) ? changed.first : changed.second) = true;
    return changed;
}

} // namespace

class tst_QBusyIndicator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void addMessageKeepsFourLines();
    void setMessageReplacesOldest();
    void startAndStop();
    void spinnerGeometry();
    void spinnerTurns();
    void paintsVeilAndSpinner();
    void showsWhatLiesUnderIt();
    void pictureTakenAtTheSizeShown_data();
    void pictureTakenAtTheSizeShown();
    void stepRepaintsOnlyTheSpinner();
    void newLineShowsAtOnce();
};

void tst_QBusyIndicator::addMessageKeepsFourLines()
{
    QWidget parent;
    QBusyIndicator busy(&parent);
    for (int i = 1; i <= 5; ++i)
        busy.addMessage(QStringLiteral("line %1").arg(i));
    QCOMPARE(busy.messages(),
             QStringList({QStringLiteral("line 2"), QStringLiteral("line 3"), QStringLiteral("line 4"),
                          QStringLiteral("line 5")}));
    QVERIFY(busy.isHidden());
    QVERIFY(!busy.isRunning());
}

void tst_QBusyIndicator::setMessageReplacesOldest()
{
    QWidget parent;
    parent.resize(200, 200);
    parent.show();
    QBusyIndicator busy(&parent);
    busy.start(QStringLiteral("a"));
    busy.addMessage(QStringLiteral("b"));
    busy.addMessage(QStringLiteral("c"));
    busy.setMessage(QStringLiteral("z"));
    QCOMPARE(busy.messages(), QStringList({QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("c")}));
}

void tst_QBusyIndicator::startAndStop()
{
    QWidget parent;
    parent.resize(200, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBusyIndicator busy(&parent);
    QCOMPARE(busy.objectName(), QStringLiteral("QBusyIndicator"));
    QVERIFY(busy.testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(busy.spinnerSize(), 80);
    busy.setMessage(QStringLiteral("first"));
    QVERIFY(busy.isRunning());
    QVERIFY(busy.isVisible());
    busy.stop();
    QVERIFY(!busy.isRunning());
    QVERIFY(!busy.isVisible());
    QVERIFY(busy.messages().isEmpty());
}

void tst_QBusyIndicator::spinnerGeometry()
{
    const QBusyIndicator::SpinnerGeometry g = QBusyIndicator::spinnerGeometry(80);
    QCOMPARE(g.outerRadius, 39);
    QCOMPARE(g.spokeLength, 24);
    QCOMPARE(g.spokeWidth, 5);
    QCOMPARE(g.cornerRadius, 2);
    QCOMPARE(g.left, -2);
    const QBusyIndicator::SpinnerGeometry small = QBusyIndicator::spinnerGeometry(32);
    // 32 is not larger than 32: the wider spoke factor.
    QCOMPARE(small.spokeWidth, int(small.spokeLength * 0.35));
}

void tst_QBusyIndicator::spinnerTurns()
{
    QWidget parent;
    QBusyIndicator busy(&parent);
    busy.start(QStringLiteral("x"));
    QCOMPARE(busy.angle(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(busy.angle() != 0, 2000);
    QCOMPARE(busy.angle() % 30, 0);
    busy.stop();
}

void tst_QBusyIndicator::paintsVeilAndSpinner()
{
    QWidget parent;
    parent.resize(200, 200);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBusyIndicator busy(&parent);
    busy.setGeometry(parent.rect());
    busy.start(QStringLiteral("Working"));
    const QImage image = busy.grab().toImage();
    // The brightest spoke points straight up from the centre, 15 to 39 pixels away.
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    const QColor spoke = image.pixelColor(100, 100 - 30);
    QVERIFY(qAbs(spoke.red() - text.red()) < 40);
    QVERIFY(qAbs(spoke.green() - text.green()) < 40);
    // Away from the spinner only the picture and the veil show.
    const QColor corner = image.pixelColor(2, 198);
    QColor veil = QGuiApplication::palette().color(QPalette::Window);
    const double a = 190 / 255.0;
    QVERIFY(qAbs(corner.red() - int(veil.red() * a)) <= 2);
    busy.stop();
}

// Over the right half of its parent, the indicator shows that half behind
// its veil, not the whole parent squeezed into it.
void tst_QBusyIndicator::showsWhatLiesUnderIt()
{
    QWidget parent;
    parent.resize(200, 100);
    auto *left = new QWidget(&parent);
    auto *right = new QWidget(&parent);
    left->setGeometry(0, 0, 100, 100);
    right->setGeometry(100, 0, 100, 100);
    for (auto pair : {qMakePair(left, QColor(Qt::red)), qMakePair(right, QColor(Qt::blue))}) {
        QPalette palette;
        palette.setColor(QPalette::Window, pair.second);
        pair.first->setPalette(palette);
        pair.first->setAutoFillBackground(true);
    }
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBusyIndicator busy(&parent);
    busy.setGeometry(right->geometry());
    busy.start(QStringLiteral("Working"));
    const QColor edge = busy.grab().toImage().pixelColor(2, 50);
    QVERIFY2(edge.blue() > edge.red(), qPrintable(edge.name()));
    busy.stop();
}

void tst_QBusyIndicator::pictureTakenAtTheSizeShown_data()
{
    QTest::addColumn<bool>("shownFirst");
    // When the window holds its views' updates: never, before the overlay
    // starts, after it.
    QTest::addColumn<int>("held");
    QTest::newRow("window resized while it is up") << true << 0;
    QTest::newRow("views held before it starts") << true << 1;
    QTest::newRow("window resized with its views held") << true << 2;
    QTest::newRow("started before the window shows") << false << 0;
}

// A window with a tool bar (green, 20 pixels high) over a list (red, 60
// pixels wide) beside a view (blue) gets its overlay, then grows to twice
// its size (maximised): the overlay shows the window as it now is behind
// its veil, not the picture of the smaller window stretched (a tool bar
// twice as high, a list twice as wide).
void tst_QBusyIndicator::pictureTakenAtTheSizeShown()
{
    QFETCH(bool, shownFirst);
    QFETCH(int, held);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget *toolBar = busyTestPatch(&window, Qt::green);
    toolBar->setFixedHeight(20);
    column->addWidget(toolBar);
    auto *views = new QWidget(&window);
    auto *row = new QHBoxLayout(views);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget *list = busyTestPatch(views, Qt::red);
    list->setFixedWidth(60);
    row->addWidget(list);
    row->addWidget(busyTestPatch(views, Qt::blue), 1);
    column->addWidget(views, 1);
    window.resize(200, 120);
    if (shownFirst) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QBusyIndicator busy(&window);
    busy.setGeometry(window.rect());
    if (held == 1)
        views->setUpdatesEnabled(false);
    busy.start(QStringLiteral("Importing devices..."));
    if (held == 2)
        views->setUpdatesEnabled(false);
    window.resize(400, 240);
    busy.setGeometry(window.rect());
    if (!shownFirst) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Below the tool bar, over the list; right of the list, over the view;
    // the tool bar at the right end.
    const QVector<QPair<QPoint, int>> spots = {{QPoint(10, 30), 0}, {QPoint(90, 120), 2}, {QPoint(390, 10), 1}};
    QString seen;
    const auto showsThem = [&] {
        const QImage shown = window.grab().toImage();
        seen.clear();
        bool all = true;
        for (const auto &spot : spots) {
            const QColor c = shown.pixelColor(spot.first);
            const int channels[] = {c.red(), c.green(), c.blue()};
            const int w = spot.second;
            all = all && channels[w] > channels[(w + 1) % 3] + 20 && channels[w] > channels[(w + 2) % 3] + 20;
            seen += QStringLiteral(" %1").arg(c.name());
        }
        return all;
    };
    QTRY_VERIFY2(showsThem(), qPrintable(QStringLiteral("red, blue and green wanted, seen") + seen));
    // The views are still held.
    if (held)
        QVERIFY(!views->updatesEnabled());
    busy.stop();
}

// While it turns, a step repaints the spinner's square alone: the rest of
// the overlay stays as it was drawn.
void tst_QBusyIndicator::stepRepaintsOnlyTheSpinner()
{
    BusyOverWindow shown;
    QBusyIndicator &busy = shown.busy;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    BusyPaintSpy spy;
    busy.installEventFilter(&spy);
    busy.start(QStringLiteral("Working"));
    QTRY_VERIFY(!spy.rects.isEmpty());
    const QImage before = shown.window.grab().toImage();
    const int angle = busy.angle();
    spy.rects.clear();
    QTRY_VERIFY(busy.angle() != angle && !spy.rects.isEmpty());
    const QRect spinner = busy.spinnerRect();
    QVERIFY(spinner.width() * spinner.height() * 10 < busy.width() * busy.height());
    for (const QRect &r : qAsConst(spy.rects))
        QVERIFY2(spinner.contains(r), qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                                                    .arg(r.x())
                                                    .arg(r.y())
                                                    .arg(r.width())
                                                    .arg(r.height())));
    const QPair<bool, bool> changed = busyChanges(before, shown.window.grab().toImage(), spinner);
    QVERIFY2(changed.first, "the spinner did not turn");
    QVERIFY2(!changed.second, "the overlay changed beside the spinner");
    busy.stop();
}

// A line added while it turns shows without waiting for anything else.
void tst_QBusyIndicator::newLineShowsAtOnce()
{
    BusyOverWindow shown;
    QBusyIndicator &busy = shown.busy;
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    busy.start(QStringLiteral("Loading show"));
    const QImage before = busy.grab().toImage();
    busy.addMessage(QStringLiteral("Converting scenes..."));
    QVERIFY(busyChanges(before, busy.grab().toImage(), busy.spinnerRect()).second);
    busy.stop();
}

QTEST_MAIN(tst_QBusyIndicator)
#include "tst_QBusyIndicator.moc"
