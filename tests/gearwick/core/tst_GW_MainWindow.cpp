// The DALI tool as a new user starts it: the main window loads with its
// simulated interface, the device list slides open, Select makes a device
// current and opens it, the switch closes and opens it, the buses show their
// status, a discovery fills the tree, the console shows every step; a device
// that fails to open reaches its dialog, a password device and a held device
// can still be opened; Help shows About and the notices. Everything is
// clicked by objectName, and the web pages go to a recorder, never to a
// browser.

#include "GearwickCoreTestSupport.h"
#include "GW_ConsoleLogModel.h"
#include "GW_ConsoleManager.h"
#include "GW_DeviceManager.h"
#include "GW_SimulatedInterface.h"
#include "GW_TargetManager.h"
#include "GW_WindowFit.h"

#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Gearwick_ModulePlugin)
Q_IMPORT_QML_PLUGIN(DaliColorComponentsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickThemePlugin)
Q_IMPORT_QML_PLUGIN(GearwickControlsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickComponentsPlugin)

using gwcoretest::CoreRig;

namespace {
QtMessageHandler gwPreviousHandler = nullptr;
QStringList gwWarnings;

void gwCountingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        gwWarnings.append(message);
    if (gwPreviousHandler)
        gwPreviousHandler(type, context, message);
}

// The first visible object under root whose property has that value;
// popups are searched through their content.
QQuickItem *gwFind(QQuickItem *root, const char *property, const QVariant &value)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->property(property) == value)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = gwFind(child, property, value))
            return found;
    }
    return nullptr;
}

// The first visible item under root named `name` whose text is `text`.
QQuickItem *gwNamedWithText(QQuickItem *root, const QString &name, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name && root->property("text").toString() == text)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = gwNamedWithText(child, name, text))
            return found;
    }
    return nullptr;
}

QQuickItem *gwNamed(QQuickWindow *window, const QString &name)
{
    return gwFind(window->contentItem(), "objectName", name);
}

void gwClick(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}
} // namespace

// Records the addresses handed to the system.
class GwUrlRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList opened;

public slots:
    void openUrl(const QUrl &url) { opened << url.toString(); }
};

class TestGWMainWindow : public QObject
{
    Q_OBJECT

    CoreRig rig;
    GwUrlRecorder urls;
    QQuickWindow *window = nullptr;
    // The time stamp of the last wheel event sent.
    ulong wheelTime = 1000;

    static const QStringList &schemes()
    {
        static const QStringList list = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                         QStringLiteral("mailto")};
        return list;
    }

    // A fresh back end with the given devices plugged, the window loaded and
    // the first enumeration over.
    bool startWindow()
    {
        window = nullptr;
        QSignalSpy enumerated(rig.manager->frlk(), &GW_Frlk::enumerateEnds);
        if (!rig.manager->loadMainWindow())
            return false;
        window = qobject_cast<QQuickWindow *>(rig.manager->engine()->rootObjects().value(0));
        if (!window || !QTest::qWaitForWindowExposed(window))
            return false;
        return QTest::qWaitFor([&] { return enumerated.count() > 0; }, gwcoretest::kWaitMs);
    }

    QObject *dialog(const char *name) const { return window->findChild<QObject *>(QLatin1String(name)); }

    // The dialog's standard button with that text.
    QQuickItem *dialogButton(const char *name, const QString &text) const
    {
        QObject *d = dialog(name);
        return d ? gwFind(d->property("footer").value<QQuickItem *>(), "text", text) : nullptr;
    }

    bool isOpen(const char *name) const
    {
        QObject *d = dialog(name);
        return d && d->property("opened").toBool();
    }

    QString rowButtonText(const QString &pathUid) const
    {
        QQuickItem *row = gwNamed(window, QStringLiteral("deviceRow_") + pathUid);
        QQuickItem *button = row ? gwFind(row, "objectName", QStringLiteral("selectButton")) : nullptr;
        return button ? button->property("text").toString() : QString();
    }

    void selectByRow(const QString &pathUid)
    {
        // Once the list has slid in.
        QQuickItem *list = window->findChild<QQuickItem *>(QStringLiteral("deviceSelectionView"));
        QVERIFY(list);
        QTRY_COMPARE(list->x(), 0.0);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = gwNamed(window, QStringLiteral("deviceRow_") + pathUid)) != nullptr);
        QQuickItem *button = gwFind(row, "objectName", QStringLiteral("selectButton"));
        QVERIFY(button);
        QTRY_VERIFY(button->isEnabled());
        gwClick(window, button);
    }

    bool listDisplayed() const
    {
        QQuickItem *list = window->findChild<QQuickItem *>(QStringLiteral("deviceSelectionView"));
        return list && list->property("displayed").toBool();
    }

    // Picks the gear in the tree of the page shown, unfolding the bus and
    // its gear.
    void pickGear(const QString &name)
    {
        QQuickItem *tree = window->findChild<QQuickItem *>(QStringLiteral("rootTreeView"));
        QVERIFY(tree);
        // The tree slides in with its page, and its rows take their width
        // from it only when the view is next laid out: a row takes a click
        // on its label once the slide is over and a frame has been drawn.
        QTRY_COMPARE(window->findChild<QQuickItem *>(QStringLiteral("targetTreeView"))->width(), 180.0);
        waitForFrame();
        for (const QString &node : {QStringLiteral("BUS 1"), QStringLiteral("Gears")}) {
            QQuickItem *label = nullptr;
            QTRY_VERIFY((label = gwNamedWithText(tree, QStringLiteral("label"), node)) != nullptr);
            if (!gwNamedWithText(tree, QStringLiteral("label"),
                                 node == QLatin1String("BUS 1") ? QStringLiteral("Gears") : name)) {
                QQuickItem *indicator =
                    gwFind(label->parentItem(), "objectName", QStringLiteral("indicator"));
                gwClick(window, indicator);
            }
        }
        QQuickItem *gear = nullptr;
        QTRY_VERIFY((gear = gwNamedWithText(tree, QStringLiteral("label"), name)) != nullptr);
        gwClick(window, gear);
        QTRY_COMPARE(rig.eval(QStringLiteral("targetManager.currentGear ? targetManager.currentGear.name : ''"))
                         .toString(),
                     name);
    }

    // Until the window has drawn a frame, its layouts done. The frames are
    // swapped on the render thread, which goes on swapping after the wait.
    void waitForFrame()
    {
        gwcoretest::QueuedSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        QTRY_VERIFY(!swapped.isEmpty());
    }

    // Until the item stays where it is from one frame to the next.
    void waitForPlace(QQuickItem *item)
    {
        QPointF before(-1, -1);
        for (int frame = 0; frame < 100; ++frame) {
            waitForFrame();
            const QPointF now = item->mapToScene(QPointF(0, 0));
            if (now == before)
                return;
            before = now;
        }
        QFAIL("The item keeps moving");
    }

    // Fits the window to that screen, as a change of screen does.
    void fitWindow(const QRect &workArea, const QMargins &frame, const QSize &minimum)
    {
        auto *fit = window->findChild<GW_WindowFit *>();
        QVERIFY(fit);
        fit->fitTo(workArea, frame);
        QCOMPARE(window->minimumSize(), minimum);
        QTRY_COMPARE(window->size(), minimum);
        // The content follows the window.
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(minimum));
        QQuickItem *footer = gwNamed(window, QStringLiteral("footerArea"));
        QVERIFY(footer);
        QTRY_COMPARE(footer->mapToScene(QPointF(0, footer->height())).y(), qreal(minimum.height()));
    }

    // Whole inside the body's visible part.
    bool inBody(QQuickItem *item) const
    {
        QQuickItem *flickable = window->findChild<QQuickItem *>(QStringLiteral("bodyFlickable"));
        if (!item || !flickable || !item->isVisible())
            return false;
        const QRectF r = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
        return r.top() >= -0.5 && r.left() >= -0.5 && r.bottom() <= flickable->height() + 0.5
               && r.right() <= flickable->width() + 0.5;
    }

    // GEARWICK_SCROLL_SCREENSHOTS=<folder> keeps a picture of the window.
    void saveShot(const QString &what) const
    {
        const QString folder = qEnvironmentVariable("GEARWICK_SCROLL_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QVERIFY(window->grabWindow().save(folder + QLatin1Char('/') + tag + QLatin1Char('-') + what + ".png"));
    }

    QList<bool> tabsEnabled() const
    {
        QList<bool> enabled;
        for (const char *name : {"tab_Commissioning", "tab_Live", "tab_BUS config", "tab_Gear settings"}) {
            QQuickItem *tab = gwNamed(window, QLatin1String(name));
            enabled << (tab && tab->isEnabled());
        }
        return enabled;
    }

private slots:
    void initTestCase()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, &urls, "openUrl");
        gwPreviousHandler = qInstallMessageHandler(gwCountingHandler);
    }

    void init()
    {
        gwWarnings.clear();
        urls.opened.clear();
        rig.start();
    }

    void cleanup()
    {
        window = nullptr;
        rig.stop();
        // A warning on the console (a broken binding, a missing file) fails
        // the test that caused it.
        QVERIFY2(gwWarnings.isEmpty(), qPrintable(gwWarnings.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(gwPreviousHandler);
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Screens smaller than the designed 1280 x 832: the window's minimum is
    // what the work area holds with the frame. The pages with a scroll of
    // their own, the tree and the right column take the height there is, so
    // the Identify switch at the bottom of the tree and the device list's
    // Refresh stay in view; where the body is narrower than its content
    // holds, it scrolls across under a bar the mouse drags (a window frame's
    // few pixels bring none); the footer with the tool tips stays in view.
    void smallScreensScroll_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("1600 x 1000") << QRect(0, 0, 1600, 1000) << QMargins(1, 24, 1, 1) << QSize(1280, 832) << false;
        QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QMargins(1, 24, 1, 1) << QSize(1280, 743) << false;
        QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 800) << QMargins(1, 24, 1, 1) << QSize(1278, 775) << false;
        // 1920 x 1080 at 150 %, a task bar of 40 at the bottom.
        QTest::newRow("1920 x 1080 at 150 %") << QRect(0, 0, 1280, 680) << QMargins(1, 31, 1, 1) << QSize(1278, 648)
                                              << false;
        QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << QMargins(0, 24, 0, 0) << QSize(1024, 576) << true;
    }
    void smallScreensScroll()
    {
        QFETCH(QRect, workArea);
        QFETCH(QMargins, frame);
        QFETCH(QSize, minimum);
        QFETCH(bool, horizontal);
        QCOMPARE(GW_WindowFit::fittedMinimum(QSize(1280, 832), workArea.size(), frame), minimum);
        const auto demo = GW_SimulatedInterface::plugDemo();
        QVERIFY(demo);
        QVERIFY(startWindow());
        fitWindow(workArea, frame, minimum);
        QVERIFY(!QTest::currentTestFailed());
        QQuickItem *body = gwNamed(window, QStringLiteral("body"));
        QVERIFY(body);
        QTRY_COMPARE(body->property("scrollsHorizontally").toBool(), horizontal);
        QCOMPARE(body->property("scrollsVertically").toBool(), false);
        QQuickItem *vbar = window->findChild<QQuickItem *>(QStringLiteral("bodyVerticalScrollBar"));
        QQuickItem *hbar = window->findChild<QQuickItem *>(QStringLiteral("bodyHorizontalScrollBar"));
        QVERIFY(vbar && hbar);
        QCOMPARE(vbar->isVisible(), false);
        QCOMPARE(hbar->isVisible(), horizontal);
        QQuickItem *footer = gwNamed(window, QStringLiteral("footerArea"));
        QCOMPARE(footer->mapToScene(QPointF(0, footer->height())).y(), qreal(window->height()));

        // Drags a bar's handle past one end, as the user does.
        const auto drag = [this](QQuickItem *bar, bool toEnd) {
            QQuickItem *handle = bar->property("contentItem").value<QQuickItem *>();
            QVERIFY(handle);
            const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
            const QPointF end = bar->mapToScene(toEnd ? QPointF(bar->width(), bar->height()) : QPointF(0, 0));
            const bool isVertical = bar->property("orientation").toInt() == Qt::Vertical;
            const int past = toEnd ? 20 : -20;
            QPoint to = isVertical ? QPoint(from.x(), int(end.y()) + past) : QPoint(int(end.x()) + past, from.y());
            to.setX(qBound(0, to.x(), window->width() - 1));
            to.setY(qBound(0, to.y(), window->height() - 1));
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from + (to - from) * step / 10);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        };

        // The device list at the right edge: a device picked and opened.
        if (horizontal)
            drag(hbar, true);
        selectByRow(QString::fromStdString(demo->pathUid()));
        QTRY_VERIFY(rig.manager->deviceManager()->currentDevice());
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));

        // "BUS config" shows the tree, with Identify at its bottom in view.
        gwClick(window, gwNamed(window, QStringLiteral("tab_BUS config")));
        QQuickItem *tree = window->findChild<QQuickItem *>(QStringLiteral("targetTreeView"));
        QTRY_COMPARE(tree->width(), 180.0);
        if (horizontal)
            drag(hbar, false);
        QCOMPARE(body->property("scrollsVertically").toBool(), false);
        QQuickItem *identify = gwNamed(window, QStringLiteral("identifySwitch"));
        QVERIFY(identify);
        QVERIFY(inBody(identify));
        gwClick(window, identify);
        QTRY_VERIFY(rig.manager->targetManager()->identifyActivated());
        gwClick(window, identify);
        QTRY_VERIFY(!rig.manager->targetManager()->identifyActivated());
        // Its box's tool tip shows in the footer.
        QQuickItem *tip = gwNamed(window, QStringLiteral("toolTipText"));
        QQuickItem *identifyText = gwNamed(window, QStringLiteral("identifyText"));
        QVERIFY(identifyText && inBody(identifyText));
        QTest::mouseMove(window, QPoint(window->width() / 2, 5));
        QTest::mouseMove(window,
                         identifyText->mapToScene(QPointF(identifyText->width() / 2, identifyText->height() / 2)).toPoint());
        QTRY_COMPARE(tip->property("text").toString(),
                     QStringLiteral("Physically identify selected DALI target (MIN/MAX)"));

        // The device panel's Change at the top of the right column slides
        // the device list in, whose Refresh is at the column's bottom.
        if (horizontal)
            drag(hbar, true);
        QQuickItem *change = gwNamed(window, QStringLiteral("changeDeviceButton"));
        QTRY_VERIFY(inBody(change));
        gwClick(window, change);
        QTRY_VERIFY(listDisplayed());
        QQuickItem *list = window->findChild<QQuickItem *>(QStringLiteral("deviceSelectionView"));
        QTRY_COMPARE(list->x(), 0.0);
        QQuickItem *refresh = gwNamed(window, QStringLiteral("enumerateButton"));
        QVERIFY(refresh);
        QTRY_VERIFY(inBody(refresh));
        QSignalSpy clicked(refresh, SIGNAL(clicked()));
        gwClick(window, refresh);
        QTRY_COMPARE(clicked.count(), 1);
    }

    // The page tabs on the designed screen and on the smaller ones, each
    // clicked in turn: every tab reads its whole name (no "Commissioni..."),
    // the tabs keep their places, 100 wide and 101 apart, and the white band
    // begins after the last.
    void tabNamesReadWhole_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::newRow("1600 x 1000") << QRect(0, 0, 1600, 1000);
        QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768);
        QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 800);
    }
    void tabNamesReadWhole()
    {
        QFETCH(QRect, workArea);
        const QMargins frame(1, 24, 1, 1);
        const auto demo = GW_SimulatedInterface::plugDemo();
        QVERIFY(demo);
        QVERIFY(startWindow());
        fitWindow(workArea, frame, GW_WindowFit::fittedMinimum(QSize(1280, 832), workArea.size(), frame));
        QVERIFY(!QTest::currentTestFailed());
        selectByRow(QString::fromStdString(demo->pathUid()));
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));
        QQuickItem *tabBar = gwNamed(window, QStringLiteral("mainTabBar"));
        QVERIFY(tabBar);
        const QStringList names = {QStringLiteral("Commissioning"), QStringLiteral("Live"),
                                   QStringLiteral("BUS config"), QStringLiteral("Gear settings")};
        for (int current = 0; current < names.size(); ++current) {
            gwClick(window, gwNamed(window, QStringLiteral("tab_") + names.at(current)));
            QTRY_COMPARE(tabBar->property("currentIndex").toInt(), current);
            waitForFrame();
            for (int i = 0; i < names.size(); ++i) {
                QQuickItem *tab = gwNamed(window, QStringLiteral("tab_") + names.at(i));
                QVERIFY(tab);
                QCOMPARE(tab->mapToItem(tabBar, QPointF(0, 0)).x(), i * 101.0);
                QCOMPARE(tab->width(), 100.0);
                auto *caption = tab->property("contentItem").value<QQuickItem *>();
                QVERIFY(caption);
                QCOMPARE(caption->property("text").toString(), names.at(i));
                QVERIFY2(!caption->property("truncated").toBool(), qPrintable(names.at(i)));
                QVERIFY2(caption->implicitWidth() <= caption->width(),
                         qPrintable(QStringLiteral("%1: %2 in %3").arg(names.at(i)).arg(caption->implicitWidth())
                                        .arg(caption->width())));
                // Whole inside its tab.
                const QRectF inTab = caption->mapRectToItem(tab, QRectF(0, 0, caption->width(), caption->height()));
                QVERIFY(inTab.left() >= 0 && inTab.right() <= tab->width());
            }
            QCOMPARE(gwNamed(window, QStringLiteral("toolBarArea"))->x(), 403.0);
        }
        saveShot("tabs");
    }

    // A discovery started from the commissioning page shows each of its
    // steps once in the console: the page's start line, every message of the
    // bus and the outcome, each under the bus's name in brackets.
    void discoveryStepsShowOnceInTheConsole()
    {
        const auto demo = GW_SimulatedInterface::plugDemo();
        QVERIFY(demo);
        QVERIFY(startWindow());
        selectByRow(QString::fromStdString(demo->pathUid()));
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(bus);
        gwcoretest::QueuedSignalSpy progress(bus, &GW_DaliUniverse::discoveryProgress);
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = gwNamed(window, QStringLiteral("modeCard_PASSIVE"))) != nullptr);
        QQuickItem *start = nullptr;
        QTRY_VERIFY((start = gwFind(card, "objectName", QStringLiteral("selectButton"))) != nullptr
                    && start->isEnabled());
        QCOMPARE(start->property("text").toString(), QStringLiteral("Start"));
        // The page centres its cards, which move while the bus's page takes
        // its height: clicked where it stays.
        waitForPlace(start);
        gwClick(window, start);
        QTRY_COMPARE_WITH_TIMEOUT(succeed.count(), 1, gwcoretest::kWaitMs);

        QStringList expected{QStringLiteral("[BUS 1] Start PASSIVE Discovery")};
        for (const QList<QVariant> &report : std::as_const(progress)) {
            if (!report.at(2).toString().isEmpty())
                expected << QStringLiteral("[BUS 1] ") + report.at(2).toString();
        }
        expected << QStringLiteral("[BUS 1] Discovery Succeed");
        QVERIFY2(!expected.filter(QStringLiteral("] Reading gear ")).isEmpty(), qPrintable(expected.join('\n')));
        // The lines the console view shows, from the start on, without their
        // time stamps.
        QQuickItem *console = window->findChild<QQuickItem *>(QStringLiteral("consoleView"));
        QVERIFY(console);
        auto *shown = console->property("model").value<GW_ConsoleLogModel *>();
        QVERIFY(shown);
        const auto discoveryLines = [shown] {
            QStringList bodies;
            for (const QString &line : shown->lines())
                bodies << line.mid(15);
            return bodies.mid(bodies.indexOf(QStringLiteral("[BUS 1] Start PASSIVE Discovery")));
        };
        QTRY_COMPARE(discoveryLines(), expected);
        QTRY_COMPARE(console->property("count").toInt(), shown->rowCount());
    }

    // The wheel and the touchpad scroll the body where it is taller than the
    // window shows (the commissioning cards unfolded) or wider (1024 x 600),
    // and a page that scrolls by itself (a gear's settings) takes the
    // height there is, so its own scroll reaches its end under the gear's
    // header, beside the tree.
    void wheelScrollsTheBody_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<bool>("touchpad");
        QTest::newRow("1366 x 768, wheel") << QRect(0, 0, 1366, 768) << false;
        QTest::newRow("1366 x 768, touchpad") << QRect(0, 0, 1366, 768) << true;
        QTest::newRow("1280 x 800, wheel") << QRect(0, 0, 1280, 800) << false;
        QTest::newRow("1280 x 800, touchpad") << QRect(0, 0, 1280, 800) << true;
        QTest::newRow("1024 x 600, wheel") << QRect(0, 0, 1024, 600) << false;
    }
    void wheelScrollsTheBody()
    {
        QFETCH(QRect, workArea);
        QFETCH(bool, touchpad);
        const QMargins frame(1, 24, 1, 1);
        const auto demo = GW_SimulatedInterface::plugDemo();
        QVERIFY(demo);
        QVERIFY(startWindow());
        fitWindow(workArea, frame, GW_WindowFit::fittedMinimum(QSize(1280, 832), workArea.size(), frame));
        QVERIFY(!QTest::currentTestFailed());
        QQuickItem *body = gwNamed(window, QStringLiteral("body"));
        QQuickItem *flickable = window->findChild<QQuickItem *>(QStringLiteral("bodyFlickable"));
        QVERIFY(body && flickable);
        const bool across = workArea.width() < 1280;
        QTRY_COMPARE(body->property("scrollsHorizontally").toBool(), across);
        // Turns the wheel (or strokes the touchpad) that many steps over the
        // item, towards the end (negative: the start) of the body, down or
        // to the right.
        const auto turn = [&](QQuickItem *over, int steps, Qt::Orientation orientation) {
            const QPoint at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
            const auto send = [&](QPoint pixel, QPoint angle, Qt::ScrollPhase phase) {
                // A touchpad's strokes come as pixels from the system.
                QWheelEvent e(QPointF(at), window->mapToGlobal(QPointF(at)), pixel, angle, Qt::NoButton,
                              Qt::NoModifier, phase, false,
                              touchpad ? Qt::MouseEventSynthesizedBySystem : Qt::MouseEventNotSynthesized);
                // Turns come a few tens of milliseconds apart.
                wheelTime += 30;
                e.setTimestamp(wheelTime);
                QGuiApplication::sendEvent(window, &e);
            };
            if (touchpad)
                send(QPoint(), QPoint(), Qt::ScrollBegin);
            for (int i = 0; i < qAbs(steps); ++i) {
                const int sign = steps > 0 ? -1 : 1;
                const QPoint delta = orientation == Qt::Vertical ? QPoint(0, sign) : QPoint(sign, 0);
                if (touchpad)
                    send(delta * 40, delta * 40 * 120 / 60, Qt::ScrollUpdate);
                else
                    send(QPoint(), delta * 120, Qt::NoScrollPhase);
            }
            if (touchpad)
                send(QPoint(), QPoint(), Qt::ScrollEnd);
        };

        // Across: the wheel turned sideways over the page brings the right
        // column in, with the device list.
        QQuickItem *background = gwNamed(window, QStringLiteral("backgroundArea"));
        QVERIFY(background);
        QQuickItem *change = gwNamed(window, QStringLiteral("changeDeviceButton"));
        QVERIFY(change);
        QCOMPARE(inBody(change), !across);
        if (across) {
            turn(background, 30, Qt::Horizontal);
            QTRY_VERIFY(inBody(change));
        }
        selectByRow(QString::fromStdString(demo->pathUid()));
        QTRY_VERIFY(rig.manager->deviceManager()->currentDevice());
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));
        if (across) {
            turn(background, -30, Qt::Horizontal);
            QTRY_COMPARE(flickable->property("contentX").toReal(), 0.0);
            QVERIFY(!inBody(change));
        }

        // The commissioning cards unfolded are taller than the window shows:
        // the wheel over the page takes the body down to the last card and
        // back.
        for (const char *mode : {"modeCard_FULL", "modeCard_PARTIAL"}) {
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = gwNamed(window, QLatin1String(mode))) != nullptr);
            QQuickItem *more = gwFind(card, "objectName", QStringLiteral("extendButton"));
            QVERIFY(more);
            QTRY_VERIFY(card->isEnabled());
            // Clicked where the cards' layout puts it.
            waitForFrame();
            gwClick(window, more);
            QTRY_COMPARE(more->property("text").toString(), QStringLiteral("See less"));
            // Unfolded once the warnings have their height.
            auto *hidden = card->findChild<QQuickItem *>(QStringLiteral("hiddenContentContainer"));
            QVERIFY(hidden);
            QTRY_COMPARE(hidden->height(), hidden->property("childrenRect").toRectF().height());
        }
        QTRY_VERIFY(body->property("scrollsVertically").toBool());
        QTRY_VERIFY(window->findChild<QQuickItem *>(QStringLiteral("bodyVerticalScrollBar"))->isVisible());
        QQuickItem *start = gwFind(gwNamed(window, QStringLiteral("modeCard_PASSIVE")), "objectName",
                                   QStringLiteral("selectButton"));
        QVERIFY(start);
        QTRY_VERIFY(!inBody(start));
        turn(background, 30, Qt::Vertical);
        QTRY_VERIFY(inBody(start));
        QTRY_COMPARE(flickable->property("contentY").toReal(),
                     flickable->property("contentHeight").toReal() - flickable->height());
        saveShot("commissioning");
        turn(background, -30, Qt::Vertical);
        QTRY_COMPARE(flickable->property("contentY").toReal(), 0.0);

        // A gear's settings: the page's own scroll reaches its last card,
        // the header and the tree staying where they are; the body keeps
        // still.
        const auto found = [&] {
            return rig.eval(QStringLiteral("deviceManager.currentDevice.daliInterface.daliUniverseModel.get(0)."
                                           "gearCount"))
                       .toInt()
                   > 0;
        };
        gwcoretest::QueuedSignalSpy succeed(rig.universe(0), &GW_DaliUniverse::discoverySucceed);
        QMetaObject::invokeMethod(rig.universe(0), "startPassiveDiscover");
        QTRY_VERIFY_WITH_TIMEOUT(!succeed.isEmpty() && found(), gwcoretest::kWaitMs);
        gwClick(window, gwNamed(window, QStringLiteral("tab_Gear settings")));
        QTRY_COMPARE(window->findChild<QQuickItem *>(QStringLiteral("targetTreeView"))->width(), 180.0);
        pickGear(QStringLiteral("Gear 0"));
        QVERIFY(!QTest::currentTestFailed());
        QQuickItem *other = nullptr;
        QTRY_VERIFY((other = gwNamed(window, QStringLiteral("otherOptionsCard"))) != nullptr);
        QCOMPARE(body->property("scrollsVertically").toBool(), false);
        QCOMPARE(body->property("scrollsHorizontally").toBool(), across);
        QQuickItem *header = gwNamed(window, QStringLiteral("headerBar"));
        QQuickItem *identify = gwNamed(window, QStringLiteral("identifySwitch"));
        QVERIFY(header && identify);
        QVERIFY(inBody(header));
        QVERIFY(inBody(identify));
        QVERIFY(!inBody(other));
        QQuickItem *cards = gwNamed(window, QStringLiteral("levelsCard"));
        turn(cards, 40, Qt::Vertical);
        QTRY_VERIFY(inBody(other));
        QVERIFY(inBody(header));
        QVERIFY(inBody(identify));
        QCOMPARE(flickable->property("contentY").toReal(), 0.0);
        saveShot("gear");
    }

    void newUserRoad()
    {
        const auto demo = GW_SimulatedInterface::plugDemo();
        QVERIFY(demo);
        QVERIFY(startWindow());
        QCOMPARE(window->objectName(), QStringLiteral("gearwickMainWindow"));
        QCOMPARE(window->title(), QStringLiteral("ZQ Gearwick v1.0.0"));
        QCOMPARE(window->minimumSize(), QSize(1280, 832));
        QVERIFY(window->width() >= 1280 && window->height() >= 832);

        // Tabs 1 to 3 wait for a device with buses; the tree is collapsed.
        QCOMPARE(tabsEnabled(), (QList<bool>{true, false, false, false}));
        QQuickItem *tree = window->findChild<QQuickItem *>(QStringLiteral("targetTreeView"));
        QVERIFY(tree);
        QCOMPARE(tree->width(), 0.0);
        QCOMPARE(gwNamed(window, QStringLiteral("pageArea"))->width(), window->width() - 280.0);
        QCOMPARE(gwNamed(window, QStringLiteral("footerArea"))->height(), 30.0);
        QCOMPARE(gwNamed(window, QStringLiteral("toolTipText"))->property("text").toString(), QString());

        // The first enumeration found the simulated interface: the list
        // slides in over the console.
        QTRY_VERIFY(listDisplayed());
        QQuickItem *list = window->findChild<QQuickItem *>(QStringLiteral("deviceSelectionView"));
        QQuickItem *panel = window->findChild<QQuickItem *>(QStringLiteral("rightPanel"));
        QVERIFY(list && panel);
        QTRY_COMPARE(list->x(), 0.0);
        const QString pathUid = QString::fromStdString(demo->pathUid());
        QTRY_COMPARE(rowButtonText(pathUid), QStringLiteral("Select"));
        QCOMPARE(gwNamed(window, QStringLiteral("changeDeviceButton"))->property("text").toString(),
                 QStringLiteral("Select"));

        // Select makes it current and opens it; the list slides out.
        selectByRow(pathUid);
        QTRY_VERIFY(rig.manager->deviceManager()->currentDevice());
        QTRY_VERIFY(!listDisplayed());
        QTRY_COMPARE(list->x(), panel->width());
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);
        QQuickItem *connexionSwitch = gwNamed(window, QStringLiteral("connexionSwitch"));
        QVERIFY(connexionSwitch);
        QTRY_VERIFY(connexionSwitch->property("checked").toBool());
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));
        QCOMPARE(gwNamed(window, QStringLiteral("deviceName"))->property("text").toString(),
                 QStringLiteral("Simulated DALI interface"));
        // The icon follows the device's state signal, which may come after
        // the interface's: waited for, like the tabs.
        QTRY_COMPARE(gwNamed(window, QStringLiteral("connexionStatus"))->property("source").toUrl().fileName(),
                     QStringLiteral("deviceConnexionStatus_Connected.svg"));
        // The two buses show their status: the second has no power.
        QQuickItem *bus1 = nullptr;
        QTRY_VERIFY((bus1 = gwNamed(window, QStringLiteral("busBox_BUS 1"))) != nullptr);
        QQuickItem *bus2 = gwNamed(window, QStringLiteral("busBox_BUS 2"));
        QVERIFY(bus2);
        // The row lays its boxes out at its next polish, which a busy
        // machine may bring after the boxes exist: waited for.
        QTRY_COMPARE(bus1->width(), 54.0);
        QTRY_COMPARE(bus2->x() - bus1->x(), 59.0);
        QTRY_COMPARE(bus2->property("dotColor").value<QColor>(), QColor(QStringLiteral("#DE302D")));

        // The switch closes the device and opens it again.
        gwClick(window, connexionSwitch);
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Closed);
        QTRY_VERIFY(!connexionSwitch->property("checked").toBool());
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, false, false, false}));
        // The icon follows the device's state announcement, which comes from
        // the library's thread through the event loop after the state is
        // read as closed (and after the switch, which the click turned).
        QTRY_COMPARE(gwNamed(window, QStringLiteral("connexionStatus"))->property("source").toUrl().fileName(),
                     QStringLiteral("deviceConnexionStatus_Disconnected.svg"));
        gwClick(window, connexionSwitch);
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));

        // A full discovery on the first bus, confirmed first, fills the tree.
        QQuickItem *busCombo = nullptr;
        QTRY_VERIFY((busCombo = gwNamed(window, QStringLiteral("busComboBox"))) != nullptr);
        QTRY_COMPARE(busCombo->property("count").toInt(), 2);
        QQuickItem *fullCard = nullptr;
        QTRY_VERIFY((fullCard = gwNamed(window, QStringLiteral("modeCard_FULL"))) != nullptr);
        QQuickItem *selectButton = nullptr;
        QTRY_VERIFY((selectButton = gwFind(fullCard, "objectName", QStringLiteral("selectButton"))) != nullptr);
        QTRY_VERIFY(selectButton->isEnabled());
        QCOMPARE(selectButton->property("text").toString(), QStringLiteral("Select"));
        QVERIFY(selectButton->metaObject()->indexOfProperty("variation") >= 0);
        QCOMPARE(selectButton->property("font").value<QFont>().family(), QStringLiteral("Poppins"));
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(bus);
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        gwClick(window, selectButton);
        QQuickItem *confirmButton = nullptr;
        QTRY_VERIFY((confirmButton = gwFind(fullCard, "objectName", QStringLiteral("confirmButton"))) != nullptr);
        // Nothing starts before "Confirm".
        QVERIFY(!bus->discoveryRunning());
        QCOMPARE(succeed.count(), 0);
        gwClick(window, confirmButton);
        QTRY_COMPARE_WITH_TIMEOUT(succeed.count(), 1, gwcoretest::kWaitMs);
        QTRY_COMPARE(rig.tree().mid(0, 3), (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"),
                                                        QStringLiteral("    Gear 0")}));

        // "Configure BUS" of the card that succeeded goes on to "BUS config",
        // which shows the tree, 180 wide; the page area is 820 wide.
        QQuickItem *configure = nullptr;
        QTRY_VERIFY((configure = gwFind(fullCard, "objectName", QStringLiteral("nextStepButton"))) != nullptr
                    && configure->isEnabled());
        QCOMPARE(configure->property("text").toString(), QStringLiteral("Configure BUS"));
        gwClick(window, configure);
        QQuickItem *tabBar = gwNamed(window, QStringLiteral("mainTabBar"));
        QTRY_COMPARE(tabBar->property("currentIndex").toInt(), 2);
        QTRY_COMPARE(tree->width(), 180.0);
        QTRY_COMPARE(gwNamed(window, QStringLiteral("pageArea"))->width(), window->width() - 180.0 - 280.0);
        QQuickItem *treeView = window->findChild<QQuickItem *>(QStringLiteral("rootTreeView"));
        QVERIFY(treeView);
        // Nothing is expanded at first: one row per bus.
        QTRY_COMPARE(treeView->property("rows").toInt(), 2);

        // On "Gear settings" when the device closes: the tab stays current,
        // disabled; when the device opens again "Commissioning" is current.
        gwClick(window, gwNamed(window, QStringLiteral("tab_Gear settings")));
        QTRY_COMPARE(tabBar->property("currentIndex").toInt(), 3);
        gwClick(window, connexionSwitch);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, false, false, false}));
        QCOMPARE(tabBar->property("currentIndex").toInt(), 3);
        QVERIFY(!window->findChild<QQuickItem *>(QStringLiteral("gearSettingsPage"))->isEnabled());
        gwClick(window, connexionSwitch);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));
        QTRY_COMPARE(tabBar->property("currentIndex").toInt(), 0);
        QTRY_COMPARE(tree->width(), 0.0);

        // Every step is in the console, which follows the last line.
        QQuickItem *console = window->findChild<QQuickItem *>(QStringLiteral("consoleView"));
        QVERIFY(console);
        const QString all = rig.manager->consoleManager()->allLogs().join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("Opening Simulated DALI interface...")), qPrintable(all));
        // The switch's close and open log their start as the pick's open does.
        QCOMPARE(all.count(QStringLiteral("Opening Simulated DALI interface...")), 3);
        QCOMPARE(all.count(QStringLiteral("Closing Simulated DALI interface...")), 2);
        QVERIFY(all.contains(QStringLiteral("[BUS 1] Start FULL Discovery")));
        QVERIFY(all.contains(QStringLiteral("[BUS 1] Discovery Succeed")));
        QTRY_COMPARE(console->property("count").toInt(), rig.manager->consoleManager()->allLogs().size());
        QTRY_COMPARE(console->property("currentIndex").toInt(), console->property("count").toInt() - 1);
        QQuickItem *line = nullptr;
        QMetaObject::invokeMethod(console, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, line),
                                  Q_ARG(int, console->property("currentIndex").toInt()));
        QVERIFY(line);
        QCOMPARE(QFontInfo(line->property("font").value<QFont>()).family(), QStringLiteral("Ubuntu Mono"));
        QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));

        // Change slides the list in, Cancel out.
        QQuickItem *change = gwNamed(window, QStringLiteral("changeDeviceButton"));
        QCOMPARE(change->property("text").toString(), QStringLiteral("Change"));
        gwClick(window, change);
        QTRY_VERIFY(listDisplayed());
        QCOMPARE(change->property("text").toString(), QStringLiteral("Cancel"));
        QTRY_COMPARE(rowButtonText(pathUid), QStringLiteral("Selected"));
        // Hovering the current row's button shows no tool tip (disabled);
        // the support button's tool tip reaches the footer.
        gwClick(window, change);
        QTRY_VERIFY(!listDisplayed());
        QQuickItem *support = gwNamed(window, QStringLiteral("supportButton"));
        QVERIFY(support);
        const QPointF supportCentre = support->mapToScene(QPointF(support->width() / 2, support->height() / 2));
        QTest::mouseMove(window, supportCentre.toPoint());
        QTRY_VERIFY(gwNamed(window, QStringLiteral("toolTipText"))
                        ->property("text")
                        .toString()
                        .startsWith(QStringLiteral("This software is in Beta version.")));
        gwClick(window, support);
        QTRY_COMPARE(urls.opened, QStringList{QStringLiteral("https://quorvex.example/support")});
        const QFontInfo tipFont(gwNamed(window, QStringLiteral("toolTipText"))->property("font").value<QFont>());
        QCOMPARE(tipFont.family(), QStringLiteral("Poppins"));
        const QString version = gwNamed(window, QStringLiteral("versionText"))->property("text").toString();
        const QString versionHead = QStringLiteral("Gearwick v1.0.0-31175-GIT:84fceca-(Jun 24 2025) - Frlk ");
        QVERIFY2(version.startsWith(versionHead) && version.size() > versionHead.size(), qPrintable(version));

        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path = qEnvironmentVariable("GEARWICK_SCREENSHOT");
        if (!path.isEmpty())
            QVERIFY(shot.save(path));
    }

    // A full discovery started from the commissioning page resets the gear:
    // the gear that was in group 2 with scene 3 shows no group on the BUS
    // config page and no scene on the Gear settings page afterwards.
    void fullDiscoveryFromThePageResetsTheGear()
    {
        ferrolink::sim::SimDaliGearConfig set = gwcoretest::gear(31, {6}, 0, 1u << 2);
        set.scenes[3] = 120;
        const auto sim = ferrolink::sim::plug(
            gwcoretest::daliDevice(7500, {gwcoretest::bus({set, gwcoretest::gear(32, {6}, 1)})}));
        QVERIFY(sim);
        QVERIFY(startWindow());
        QTRY_VERIFY(listDisplayed());
        selectByRow(QString::fromStdString(sim->pathUid()));
        QTRY_COMPARE_WITH_TIMEOUT(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open,
                                  gwcoretest::kWaitMs);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, true, true, true}));
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(bus);
        gwcoretest::QueuedSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);

        // Runs the discovery of that card as the user does.
        const auto discover = [&](const QString &mode) {
            gwClick(window, gwNamed(window, QStringLiteral("tab_Commissioning")));
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = gwNamed(window, QStringLiteral("modeCard_") + mode)) != nullptr);
            QQuickItem *select = nullptr;
            QTRY_VERIFY((select = gwFind(card, "objectName", QStringLiteral("selectButton"))) != nullptr
                        && select->isEnabled());
            const int before = succeed.count();
            gwClick(window, select);
            if (mode != QLatin1String("PASSIVE")) {
                QQuickItem *confirm = nullptr;
                QTRY_VERIFY((confirm = gwFind(card, "objectName", QStringLiteral("confirmButton"))) != nullptr);
                gwClick(window, confirm);
            }
            QTRY_COMPARE_WITH_TIMEOUT(succeed.count(), before + 1, gwcoretest::kWaitMs);
            QQuickItem *again = nullptr;
            QTRY_VERIFY((again = gwFind(card, "objectName", QStringLiteral("nextStepButton"))) != nullptr);
        };
        // The group boxes of the BUS config page and the scene boxes of the
        // Gear settings page that are ticked.
        const auto groupsShown = [&] {
            QStringList ticked;
            for (int g = 0; g < 16; ++g) {
                QQuickItem *box =
                    gwFind(gwNamed(window, QStringLiteral("groupsGrid")), "text", QStringLiteral("Group %1").arg(g));
                if (box && box->property("checked").toBool())
                    ticked << box->property("text").toString();
            }
            return ticked;
        };
        const auto scenesShown = [&] {
            QStringList ticked;
            QQuickItem *list = gwNamed(window, QStringLiteral("presetList"));
            for (int row = 0; list && row < 4; ++row) {
                QQuickItem *presetRow = gwFind(list, "objectName", QStringLiteral("presetRow%1").arg(row));
                for (int scene = 0; presetRow && scene < 16; ++scene) {
                    QQuickItem *box = gwFind(presetRow, "objectName", QStringLiteral("sceneCheckBox%1").arg(scene));
                    if (box && box->property("checked").toBool())
                        ticked << QStringLiteral("S%1").arg(scene);
                }
            }
            return ticked;
        };
        // The pages of the gear that was set up, wherever it is now.
        const auto showGearPages = [&](const QStringList &groups, const QStringList &scenes) {
            gwClick(window, gwNamed(window, QStringLiteral("tab_BUS config")));
            pickGear(QStringLiteral("Gear %1").arg(sim->daliBus(0)->gear(0).shortAddress));
            QTRY_VERIFY(gwNamed(window, QStringLiteral("groupsGrid")));
            QTRY_COMPARE(groupsShown(), groups);
            gwClick(window, gwNamed(window, QStringLiteral("tab_Gear settings")));
            QTRY_VERIFY(gwNamed(window, QStringLiteral("scenesCard")));
            QTRY_COMPARE(scenesShown(), scenes);
        };

        // Read as it is: group 2, scene 3.
        discover(QStringLiteral("PASSIVE"));
        showGearPages({QStringLiteral("Group 2")}, {QStringLiteral("S3")});
        QVERIFY(rig.tree().contains(QStringLiteral("    Group 2")));

        // FULL, confirmed: RESET twice first.
        sim->daliBus(0)->clearFrames();
        discover(QStringLiteral("FULL"));

        // The tree has no group left.
        QTRY_COMPARE(rig.tree(), (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"),
                                              QStringLiteral("    Gear 0"), QStringLiteral("    Gear 1"),
                                              QStringLiteral("  Groups")}));
        showGearPages({}, {});
        QCOMPARE(int(sim->daliBus(0)->gear(0).groups), 0);
        const std::vector<std::string> frames = sim->daliBus(0)->frameTexts();
        QVERIFY(frames.size() > 2);
        QCOMPARE(QString::fromStdString(frames[0]) + QLatin1Char(' ') + QString::fromStdString(frames[1]),
                 QStringLiteral("FF20 FF20"));
        const QString path = qEnvironmentVariable("GEARWICK_RESET_SCREENSHOT");
        if (!path.isEmpty())
            QVERIFY(window->grabWindow().save(path));
    }

    void helpMenu()
    {
        QVERIFY(startWindow());
        QQuickItem *info = gwNamed(window, QStringLiteral("infoButton"));
        QVERIFY(info);
        QObject *menu = window->findChild<QObject *>(QStringLiteral("appInfosMenu"));
        QVERIFY(menu);
        // A second click closes the open menu.
        gwClick(window, info);
        QTRY_VERIFY(menu->property("opened").toBool());
        gwClick(window, info);
        QTRY_VERIFY(!menu->property("visible").toBool());

        // About.
        gwClick(window, info);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *aboutItem = nullptr;
        QTRY_VERIFY((aboutItem = gwNamed(window, QStringLiteral("aboutItem"))) != nullptr);
        gwClick(window, aboutItem);
        QTRY_VERIFY(isOpen("aboutDialog"));
        QCOMPARE(gwNamed(window, QStringLiteral("aboutProgramVersion"))->property("text").toString(),
                 QStringLiteral("Gearwick v1.0.0-31175 (GIT:84fceca) from Jun 24 2025"));
        QVERIFY(gwNamed(window, QStringLiteral("aboutRights"))->property("text").toString().contains(
            QStringLiteral("2025")));
        const QString aboutShot = qEnvironmentVariable("GEARWICK_ABOUT_SCREENSHOT");
        if (!aboutShot.isEmpty())
            QVERIFY(window->grabWindow().save(aboutShot));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog("aboutDialog")->property("visible").toBool());

        // The notices: the first row is current, its link opens the stored
        // address.
        gwClick(window, info);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *noticesItem = nullptr;
        QTRY_VERIFY((noticesItem = gwNamed(window, QStringLiteral("thirdPartyNoticesItem"))) != nullptr);
        gwClick(window, noticesItem);
        QTRY_VERIFY(isOpen("thirdPartyLibsDialog"));
        QQuickItem *name = nullptr;
        QTRY_VERIFY((name = gwNamed(window, QStringLiteral("nameValue"))) != nullptr);
        QCOMPARE(name->property("text").toString(), QStringLiteral("Qt"));
        QCOMPARE(gwNamed(window, QStringLiteral("versionValue"))->property("text").toString(),
                 QString::fromLatin1(qVersion()));
        // What the program ships, each with its licence and its holder:
        // Qt, the model library (its own code: no version, no sources, no
        // project page), the two fonts and what the hardware library uses.
        struct Shipped
        {
            QString name;
            QString licence;
            QStringList holds;
        };
        const QList<Shipped> shipped = {
            {QStringLiteral("Qt"), QStringLiteral("GNU Lesser General Public License v3.0"),
             {QStringLiteral("Copyright (C) 2016-2022 The Qt Company Ltd."), QStringLiteral("4. Combined Works."),
              QStringLiteral("GNU GENERAL PUBLIC LICENSE"), QStringLiteral("END OF TERMS AND CONDITIONS")}},
            {QStringLiteral("QtVantor"), QStringLiteral("BSD 3-Clause License"),
             {QStringLiteral("Copyright (c) 2025, Quorvex AG"), QStringLiteral("3. Neither the name")}},
            {QStringLiteral("Poppins"), QStringLiteral("SIL Open Font License 1.1"),
             {QStringLiteral("Copyright 2020 The Poppins Project Authors"),
              QStringLiteral("SIL OPEN FONT LICENSE Version 1.1")}},
            {QStringLiteral("Ubuntu Mono"), QStringLiteral("Ubuntu Font Licence 1.0"),
             {QStringLiteral("Copyright 2011 Canonical Ltd."), QStringLiteral("UBUNTU FONT LICENCE Version 1.0")}},
            {QStringLiteral("JSON for Modern C++"), QStringLiteral("MIT License"),
             {QStringLiteral("Copyright (c) 2013-2022 Niels Lohmann"),
              QStringLiteral("Permission is hereby granted")}},
        };
        for (int row = 0; row < shipped.size(); ++row) {
            gwClick(window, gwNamed(window, QStringLiteral("thirdPartRow_%1").arg(row)));
            QTRY_COMPARE(name->property("text").toString(), shipped[row].name);
            QCOMPARE(gwNamed(window, QStringLiteral("licenseValue"))->property("text").toString(),
                     shipped[row].licence);
            QQuickItem *licence = gwNamed(window, QStringLiteral("licenseText"));
            QVERIFY(licence);
            const QString text = licence->property("text").toString();
            for (const QString &part : shipped[row].holds)
                QVERIFY2(text.contains(part), qPrintable(shipped[row].name + QStringLiteral(": ") + part));
        }
        QVERIFY(!gwNamed(window, QStringLiteral("thirdPartRow_5")));
        gwClick(window, gwNamed(window, QStringLiteral("thirdPartRow_1")));
        QTRY_COMPARE(name->property("text").toString(), QStringLiteral("QtVantor"));
        for (const char *field : {"versionValue", "sourcesValue", "projectValue"})
            QCOMPARE(gwNamed(window, QLatin1String(field))->property("text").toString(), QStringLiteral("undefined"));
        // The fonts' versions and Ubuntu Mono's holder are the files' own.
        const auto fontSays = [](const QString &file, const QString &text) {
            QFile font(QStringLiteral(":/qt/qml/GearwickTheme/Fonts/") + file);
            if (!font.open(QIODevice::ReadOnly))
                return false;
            QByteArray wide;
            for (const QChar c : text)
                wide.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
            return font.readAll().contains(wide);
        };
        QVERIFY(fontSays(QStringLiteral("Poppins-Regular.ttf"), QStringLiteral("Poppins Regular; 4.004")));
        QVERIFY(fontSays(QStringLiteral("UbuntuMono-Regular.ttf"), QStringLiteral("Version 0.80")));
        QVERIFY(fontSays(QStringLiteral("UbuntuMono-Regular.ttf"), QStringLiteral("Copyright 2011 Canonical Ltd.")));
        gwClick(window, gwNamed(window, QStringLiteral("thirdPartRow_2")));
        QTRY_COMPARE(name->property("text").toString(), QStringLiteral("Poppins"));
        QQuickItem *project = gwNamed(window, QStringLiteral("projectValue"));
        QVERIFY(project->property("text").toString().startsWith(QStringLiteral("<a href='")));
        const QString noticesShot = qEnvironmentVariable("GEARWICK_NOTICES_SCREENSHOT");
        if (!noticesShot.isEmpty())
            QVERIFY(window->grabWindow().save(noticesShot));
        // An address is escaped in the link's markup.
        QVariant anchor;
        QVERIFY(QMetaObject::invokeMethod(dialog("thirdPartyLibsDialog"), "link", Q_RETURN_ARG(QVariant, anchor),
                                          Q_ARG(QVariant, QStringLiteral("https://x.example/?a='1'&b=\"<i>\""))));
        const QString escaped = QStringLiteral("https://x.example/?a=&#39;1&#39;&amp;b=&quot;&lt;i&gt;&quot;");
        QCOMPARE(anchor.toString(), QStringLiteral("<a href='") + escaped + QStringLiteral("'>") + escaped
                                        + QStringLiteral("</a>"));
        QMetaObject::invokeMethod(project, "linkActivated", Q_ARG(QString, QStringLiteral("http://elsewhere.example")));
        QTRY_COMPARE(urls.opened, QStringList{QStringLiteral("https://fonts.google.com/specimen/Poppins")});
        QVERIFY(isOpen("thirdPartyLibsDialog"));
        gwClick(window, dialogButton("thirdPartyLibsDialog", QStringLiteral("OK")));
        QTRY_VERIFY(!dialog("thirdPartyLibsDialog")->property("visible").toBool());

        // Legal notices open the maker's page.
        gwClick(window, info);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *legal = nullptr;
        QTRY_VERIFY((legal = gwNamed(window, QStringLiteral("legalNoticesItem"))) != nullptr);
        gwClick(window, legal);
        QTRY_COMPARE(urls.opened.size(), 2);
        QCOMPARE(urls.opened.last(), QStringLiteral("https://quorvex.example/legal-notices"));
    }

    // A dialog or the help menu dims the window behind it by half: the page
    // grey lies half over the white tab bar and half over the dark console.
    void popupsDimTheWindowByHalf_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("popup");
        QTest::newRow("help menu") << QString() << "appInfosMenu";
        QTest::newRow("about") << "aboutItem" << "aboutDialog";
        QTest::newRow("notices") << "thirdPartyNoticesItem" << "thirdPartyLibsDialog";
    }
    void popupsDimTheWindowByHalf()
    {
        QFETCH(QString, entry);
        QFETCH(QString, popup);
        QVERIFY(startWindow());
        QQuickItem *tabBar = gwNamed(window, QStringLiteral("mainTabBar"));
        QQuickItem *console = gwNamed(window, QStringLiteral("consoleView"));
        QVERIFY(tabBar && console);
        // Right of the tabs, and low in the console: away from every pop-up.
        const QPoint overTabBar =
            tabBar->mapToScene(QPointF(tabBar->width() * 0.6, tabBar->height() / 2)).toPoint();
        const QPoint overConsole =
            console->mapToScene(QPointF(console->width() / 2, console->height() * 0.9)).toPoint();
        const auto pixel = [this](const QPoint &at) {
            const QImage shot = window->grabWindow();
            const qreal ratio = shot.devicePixelRatio();
            return shot.pixelColor(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)));
        };
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
        };
        waitForFrame();
        const QColor white = pixel(overTabBar);
        const QColor dark = pixel(overConsole);
        QCOMPARE(white, QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(dark, QColor(0x25, 0x25, 0x25));
        const auto halfGrey = [](const QColor &under) {
            const int grey = 0xDF;
            return QColor((under.red() + grey) / 2, (under.green() + grey) / 2, (under.blue() + grey) / 2);
        };

        QObject *menu = window->findChild<QObject *>(QStringLiteral("appInfosMenu"));
        QVERIFY(menu);
        gwClick(window, gwNamed(window, QStringLiteral("infoButton")));
        QTRY_VERIFY(menu->property("opened").toBool());
        if (!entry.isEmpty()) {
            QQuickItem *item = nullptr;
            QTRY_VERIFY((item = gwNamed(window, entry)) != nullptr);
            gwClick(window, item);
            QTRY_VERIFY(isOpen(popup.toLatin1().constData()));
            QTRY_VERIFY(!menu->property("visible").toBool());
        }
        QObject *shown = window->findChild<QObject *>(popup);
        QVERIFY(shown && shown->property("opened").toBool());
        // Once the dimmer has faded in.
        QColor seen;
        QTRY_VERIFY2((seen = pixel(overTabBar), near(seen, halfGrey(white))), qPrintable(seen.name()));
        QTRY_VERIFY2((seen = pixel(overConsole), near(seen, halfGrey(dark))), qPrintable(seen.name()));
        const QString shot = qEnvironmentVariable("GEARWICK_DIMMER_SCREENSHOTS");
        if (!shot.isEmpty())
            QVERIFY(window->grabWindow().save(shot + QLatin1Char('/') + popup + QStringLiteral(".png")));
        // And gone once the pop-up is closed (the menu by a second click on
        // its button).
        if (entry.isEmpty())
            gwClick(window, gwNamed(window, QStringLiteral("infoButton")));
        else
            QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!shown->property("visible").toBool());
        QTRY_VERIFY2((seen = pixel(overTabBar), near(seen, white)), qPrintable(seen.name()));
        QTRY_VERIFY2((seen = pixel(overConsole), near(seen, dark)), qPrintable(seen.name()));
    }

    // The notices opened from the help menu, by a click on the entry or by
    // its arrow key and Return, take the next Return as their OK: the
    // closing menu must not take the keyboard back from the dialog.
    void dialogFromTheHelpMenuTakesReturn_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("entry clicked") << false;
        QTest::newRow("entry by keys") << true;
    }
    void dialogFromTheHelpMenuTakesReturn()
    {
        QFETCH(bool, byKeys);
        QVERIFY(startWindow());
        QObject *menu = window->findChild<QObject *>(QStringLiteral("appInfosMenu"));
        QVERIFY(menu);
        gwClick(window, gwNamed(window, QStringLiteral("infoButton")));
        QTRY_VERIFY(menu->property("opened").toBool());
        if (byKeys) {
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            QQuickItem *item = nullptr;
            QTRY_VERIFY((item = gwNamed(window, QStringLiteral("thirdPartyNoticesItem"))) != nullptr);
            gwClick(window, item);
        }
        QTRY_VERIFY(isOpen("thirdPartyLibsDialog"));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QObject *notices = dialog("thirdPartyLibsDialog");
        QSignalSpy accepted(notices, SIGNAL(accepted()));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!notices->property("visible").toBool());
        QCOMPARE(accepted.size(), 1);
    }

    void failedOpenReachesItsDialog_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("permission denied 10") << int(Frlk_Error_System_PermissionDenied) << "messageDialog"
                                              << "Error : 10 Cannot Open Device ";
        QTest::newRow("busy 29") << int(Frlk_Error_TryAgain) << "messageDialog" << "Error : 29";
        QTest::newRow("firmware 36") << int(Frlk_Error_Frlk_FirmwareTooOld) << "messageDialog" << "Error : 36";
        QTest::newRow("version 37") << int(Frlk_Error_Frlk_VersionTooOld) << "messageDialog" << "Error : 37";
        QTest::newRow("password 100") << int(Frlk_Error_InvalidLoginPassword) << "needPasswordDialog" << "";
    }
    void failedOpenReachesItsDialog()
    {
        QFETCH(int, fault);
        QFETCH(QString, dialogName);
        QFETCH(QString, secondLine);
        const auto sim =
            ferrolink::sim::plug(gwcoretest::daliDevice(7100, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})}));
        // Every try fails, the open's own retries included.
        sim->failOpen(Frlk_ErrorCode(fault), -1);
        QVERIFY(startWindow());
        QTRY_VERIFY(listDisplayed());
        selectByRow(QString::fromStdString(sim->pathUid()));
        const QByteArray name = dialogName.toLatin1();
        QTRY_VERIFY_WITH_TIMEOUT(isOpen(name.constData()), gwcoretest::kWaitMs);
        if (!secondLine.isEmpty()) {
            QObject *d = dialog(name.constData());
            QCOMPARE(d->property("title").toString(), QStringLiteral("Error !"));
            const QStringList lines = d->property("text").toString().split(QLatin1Char('\n'));
            QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('|'))));
            QCOMPARE(lines.at(0), QStringLiteral("Device Failed to Open"));
            QVERIFY2(lines.at(1).startsWith(secondLine), qPrintable(lines.at(1)));
            if (fault != Frlk_Error_System_PermissionDenied)
                QCOMPARE(lines.at(1), secondLine);
        }
        // The switch fell back to off.
        QQuickItem *connexionSwitch = gwNamed(window, QStringLiteral("connexionSwitch"));
        QVERIFY(connexionSwitch);
        QTRY_VERIFY(!connexionSwitch->property("checked").toBool());
        const QString shot = qEnvironmentVariable("GEARWICK_DIALOG_SCREENSHOT");
        if (!shot.isEmpty())
            QVERIFY(window->grabWindow().save(shot + QLatin1Char('-') + QString::number(fault) + ".png"));
        gwClick(window, dialogButton(name.constData(), dialogName == QStringLiteral("messageDialog")
                                                           ? QStringLiteral("OK")
                                                           : QStringLiteral("Cancel")));
        QTRY_VERIFY(!dialog(name.constData())->property("visible").toBool());
        sim->clearFaults();
    }

    // The device list's row and the device panel show the serial number
    // the device reports, and "NaN" for a device that reports none.
    void serialNumberInRowAndPanel_data()
    {
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("rowEnd");
        QTest::addColumn<QString>("panelEnd");
        QTest::newRow("reported") << true << " - SN 7300" << " - SN 7300";
        QTest::newRow("none") << false << " - NaN" << " - SN NaN";
    }
    void serialNumberInRowAndPanel()
    {
        QFETCH(bool, reported);
        QFETCH(QString, rowEnd);
        QFETCH(QString, panelEnd);
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(7300, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        if (!reported)
            c.interfaces.erase(std::remove(c.interfaces.begin(), c.interfaces.end(), int(Frlk_IT_Identity)),
                               c.interfaces.end());
        const auto sim = ferrolink::sim::plug(c);
        QVERIFY(startWindow());
        QTRY_VERIFY(listDisplayed());
        const QString pathUid = QString::fromStdString(sim->pathUid());
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = gwNamed(window, QStringLiteral("deviceRow_") + pathUid)) != nullptr);
        QQuickItem *rowSerial = gwFind(row, "objectName", QStringLiteral("deviceRowSerial"));
        QVERIFY(rowSerial);
        const QString rowText = rowSerial->property("text").toString();
        QVERIFY2(rowText.endsWith(rowEnd) && rowText.size() > rowEnd.size(), qPrintable(rowText));

        selectByRow(pathUid);
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);
        QQuickItem *panelSerial = gwNamed(window, QStringLiteral("deviceSerialNumber"));
        QVERIFY(panelSerial);
        QTRY_COMPARE(panelSerial->property("text").toString(),
                     rig.manager->deviceManager()->currentDevice()->typeName() + panelEnd);
    }

    void passwordDeviceOpensWithItsPassword()
    {
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(7200, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        c.password = "s3cret";
        const auto sim = ferrolink::sim::plug(c);
        QVERIFY(startWindow());
        QTRY_VERIFY(listDisplayed());
        selectByRow(QString::fromStdString(sim->pathUid()));
        QTRY_VERIFY_WITH_TIMEOUT(isOpen("needPasswordDialog"), gwcoretest::kWaitMs);
        QObject *d = dialog("needPasswordDialog");
        // A wrong password, with Cancel: nothing is sent, the field empties.
        d->setProperty("enteredText", QStringLiteral("typed"));
        gwClick(window, dialogButton("needPasswordDialog", QStringLiteral("Cancel")));
        QTRY_VERIFY(!d->property("visible").toBool());
        QCOMPARE(d->property("enteredText").toString(), QString());
        QCOMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Closed);
        // The switch tries again; the dialog comes back empty; the right
        // password typed and OK opens the device.
        gwClick(window, gwNamed(window, QStringLiteral("connexionSwitch")));
        QTRY_VERIFY_WITH_TIMEOUT(isOpen("needPasswordDialog"), gwcoretest::kWaitMs);
        QCOMPARE(d->property("enteredText").toString(), QString());
        gwClick(window, gwNamed(window, QStringLiteral("textInput")));
        for (const char c : QByteArray("s3cret"))
            QTest::keyClick(window, c);
        QTRY_COMPARE(d->property("enteredText").toString(), QStringLiteral("s3cret"));
        gwClick(window, dialogButton("needPasswordDialog", QStringLiteral("OK")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open,
                                  gwcoretest::kWaitMs);
        QTRY_VERIFY(!d->property("visible").toBool());
        QCOMPARE(d->property("enteredText").toString(), QString());
        QTRY_VERIFY(gwNamed(window, QStringLiteral("connexionSwitch"))->property("checked").toBool());
        // The password went nowhere else: not to the console.
        QVERIFY(!rig.manager->consoleManager()->allLogs().join(QLatin1Char('\n')).contains(QStringLiteral("s3cret")));
    }

    void heldDeviceIsTakenOver()
    {
        const auto sim =
            ferrolink::sim::plug(gwcoretest::daliDevice(7300, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})}));
        sim->setUsedByOtherInstance(4242, "TrovaPro2");
        QVERIFY(startWindow());
        QTRY_VERIFY(listDisplayed());
        selectByRow(QString::fromStdString(sim->pathUid()));
        QTRY_VERIFY_WITH_TIMEOUT(isOpen("deviceAlreadyUsedDialog"), gwcoretest::kWaitMs);
        QObject *d = dialog("deviceAlreadyUsedDialog");
        QCOMPARE(d->property("title").toString(), QStringLiteral("Open Failed ! Device In Use"));
        QCOMPARE(d->property("text").toString(),
                 QStringLiteral("This device is currently being used by \"TrovaPro2\"\n"
                                "Are you sure you want to connect to this device? \n"
                                "WARNING: this device will be disconnected from \"TrovaPro2\""));
        gwClick(window, dialogButton("deviceAlreadyUsedDialog", QStringLiteral("OK")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open,
                                  gwcoretest::kWaitMs);
        QTRY_VERIFY(gwNamed(window, QStringLiteral("connexionSwitch"))->property("checked").toBool());
    }

    void hotPlugAndUnplug()
    {
        const auto first =
            ferrolink::sim::plug(gwcoretest::daliDevice(7400, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})}));
        QVERIFY(startWindow());
        QTRY_VERIFY(listDisplayed());
        selectByRow(QString::fromStdString(first->pathUid()));
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);
        QTRY_VERIFY(!listDisplayed());
        // A device plugged while the current one is open: the list stays out.
        const auto second =
            ferrolink::sim::plug(gwcoretest::daliDevice(7401, {gwcoretest::bus({gwcoretest::gear(2, {6}, 0)})}));
        QTRY_COMPARE(rig.deviceCount(), 2);
        QVERIFY(!listDisplayed());
        // The current device unplugged: no device, its row gone.
        QVERIFY(ferrolink::sim::unplug(first));
        QTRY_COMPARE(rig.deviceCount(), 1);
        QTRY_VERIFY(!rig.manager->deviceManager()->currentDevice());
        QTRY_VERIFY(gwNamed(window, QStringLiteral("noDeviceView")) != nullptr);
        QTRY_COMPARE(tabsEnabled(), (QList<bool>{true, false, false, false}));
        // Plugged again while no device is current: the list slides in.
        const auto third =
            ferrolink::sim::plug(gwcoretest::daliDevice(7402, {gwcoretest::bus({gwcoretest::gear(3, {6}, 0)})}));
        QTRY_COMPARE(rig.deviceCount(), 2);
        QTRY_VERIFY(listDisplayed());
        QTRY_COMPARE(rowButtonText(QString::fromStdString(third->pathUid())), QStringLiteral("Select"));
    }
};

QTEST_MAIN(TestGWMainWindow)
#include "tst_GW_MainWindow.moc"
