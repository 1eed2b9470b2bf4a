// The DALI tool as a new user starts it: the main window loads, lists the
// simulated interface, opens it when it is clicked, and after a discovery
// shows the gear and groups in the target tree, every step in the console.

#include "GearwickCoreTestSupport.h"
#include "GW_ConsoleManager.h"
#include "GW_SimulatedInterface.h"

#include <QFont>
#include <QFontInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Gearwick_ModulePlugin)
Q_IMPORT_QML_PLUGIN(GearwickThemePlugin)
Q_IMPORT_QML_PLUGIN(GearwickControlsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickComponentsPlugin)

using gwcoretest::CoreRig;

namespace {
QQuickItem *gwMainWindowFind(QQuickItem *root, const char *property, const QVariant &value)
{
    if (!root)
        return nullptr;
    if (root->property(property) == value && root->isVisible())
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = gwMainWindowFind(child, property, value))
            return found;
    }
    return nullptr;
}

// The delegate of a row of a list view, once the view made it.
QQuickItem *gwMainWindowRow(QQuickItem *view, int row)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
    return item;
}

void gwMainWindowClick(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}
} // namespace

class TestGWMainWindow : public QObject
{
    Q_OBJECT

    CoreRig rig;

private slots:
    void cleanupTestCase() { rig.stop(); }

    void newUserRoad()
    {
        rig.start();
        QVERIFY(GW_SimulatedInterface::plugDemo());
        QSignalSpy enumerated(rig.manager->frlk(), &GW_Frlk::enumerateEnds);
        QVERIFY(rig.manager->loadMainWindow());
        auto *window = qobject_cast<QQuickWindow *>(rig.manager->engine()->rootObjects().value(0));
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("gearwickMainWindow"));
        QCOMPARE(window->title(), QStringLiteral("Gearwick"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(enumerated.count() > 0, gwcoretest::kWaitMs);

        // The simulated interface is listed; clicking it opens it.
        auto *deviceList = window->findChild<QQuickItem *>(QStringLiteral("deviceList"));
        QVERIFY(deviceList);
        QTRY_COMPARE(deviceList->property("count").toInt(), 1);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = gwMainWindowRow(deviceList, 0)) != nullptr);
        gwMainWindowClick(window, row);
        QTRY_VERIFY(rig.manager->deviceManager()->currentDevice());
        QTRY_COMPARE(rig.manager->deviceManager()->currentDevice()->state(), Frlk_DS_Open);

        // Its two buses, the second without power.
        auto *busList = window->findChild<QQuickItem *>(QStringLiteral("busList"));
        QVERIFY(busList);
        QTRY_COMPARE(busList->property("count").toInt(), 2);
        QQuickItem *firstBus = nullptr;
        QTRY_VERIFY((firstBus = gwMainWindowRow(busList, 0)) != nullptr);
        QQuickItem *fullButton = gwMainWindowFind(firstBus, "text", QStringLiteral("Full discovery"));
        QVERIFY(fullButton);
        QTRY_VERIFY(fullButton->isEnabled());
        // The window's buttons are the tool's own style, chosen by the
        // program's controls configuration: 20 high in the theme's font.
        QVERIFY(fullButton->metaObject()->indexOfProperty("variation") >= 0);
        QCOMPARE(fullButton->implicitHeight(), 20.0);
        QCOMPARE(fullButton->property("font").value<QFont>().family(), QStringLiteral("Poppins"));
        GW_DaliUniverse *bus = rig.universe(0);
        QVERIFY(bus);
        gwcoretest::BusSignalSpy succeed(bus, &GW_DaliUniverse::discoverySucceed);
        gwMainWindowClick(window, fullButton);
        QTRY_COMPARE_WITH_TIMEOUT(succeed.count(), 1, gwcoretest::kWaitMs);
        QCOMPARE(succeed.first().first().toString(), QStringLiteral("Found 6 Gears"));

        // The tree shows the gear and the groups.
        QTRY_COMPARE(rig.tree().mid(0, 8),
                     (QStringList{QStringLiteral("BUS 1"), QStringLiteral("  Gears"), QStringLiteral("    Gear 0"),
                                  QStringLiteral("    Gear 1"), QStringLiteral("    Gear 2"),
                                  QStringLiteral("    Gear 3"), QStringLiteral("    Gear 4"),
                                  QStringLiteral("    Gear 5")}));
        QVERIFY(rig.tree().contains(QStringLiteral("    Group 0")));
        QVERIFY(rig.tree().contains(QStringLiteral("    Group 3")));
        auto *treeView = window->findChild<QQuickItem *>(QStringLiteral("targetTree"));
        QVERIFY(treeView);
        QTRY_VERIFY(treeView->property("rows").toInt() >= rig.tree().size());

        // Every step is in the console.
        auto *console = window->findChild<QQuickItem *>(QStringLiteral("consoleView"));
        QVERIFY(console);
        const QString all = rig.manager->consoleManager()->allLogs().join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("Opening Simulated DALI interface...")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Simulated DALI interface opened")));
        QVERIFY(all.contains(QStringLiteral("Full discovery started on BUS 1")));
        QVERIFY(all.contains(QStringLiteral("BUS 1: Discovery started")));
        QVERIFY(all.contains(QStringLiteral("BUS 1: Found 6 Gears")));
        QTRY_COMPARE(console->property("count").toInt(), rig.manager->consoleManager()->allLogs().size());

        // The console lines and the help line are drawn with the theme's
        // fonts, loaded from the program's resources: the console asks for
        // "UbuntuMono" and gets the Ubuntu Mono files.
        QQuickItem *line = nullptr;
        QTRY_VERIFY((line = gwMainWindowRow(console, 0)) != nullptr);
        const QFontInfo consoleFont(line->property("font").value<QFont>());
        QCOMPARE(line->property("font").value<QFont>().family(), QStringLiteral("UbuntuMono"));
        QCOMPARE(consoleFont.family(), QStringLiteral("Ubuntu Mono"));
        QCOMPARE(consoleFont.pixelSize(), 10);
        auto *status = window->findChild<QQuickItem *>(QStringLiteral("statusLine"));
        QVERIFY(status);
        const QFontInfo statusFont(status->property("font").value<QFont>());
        QCOMPARE(statusFont.family(), QStringLiteral("Poppins"));
        QCOMPARE(statusFont.styleName(), QStringLiteral("SemiBold"));

        // Hovering a device row shows its help text in the help line.
        QQuickItem *deviceRow = gwMainWindowRow(deviceList, 0);
        QVERIFY(deviceRow);
        const QPointF rowCentre = deviceRow->mapToScene(QPointF(deviceRow->width() / 2, deviceRow->height() / 2));
        QTest::mouseMove(window, rowCentre.toPoint());
        QTRY_COMPARE(rig.manager->globalToolTipManager()->toolTip(), QStringLiteral("Click to open this device"));

        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path = qEnvironmentVariable("GEARWICK_SCREENSHOT");
        if (!path.isEmpty())
            QVERIFY(shot.save(path));
    }
};

QTEST_MAIN(TestGWMainWindow)
#include "tst_GW_MainWindow.moc"
