/*
 * Loads the main QML window from the resources into a fresh engine and checks that its single root
 * is a Qt Quick window with the expected object name and title.
 */
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Gearwick_ModulePlugin)

// The DALI tool's main window loads from the program's resources.
class TestGearwickMain : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowLoads()
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Gearwick_Module/GW_MainWindow.qml")));
        // A failed load leaves the list of roots empty, so the count is checked before first() is
        // called.
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("gearwickMainWindow"));
        QCOMPARE(window->title(), QStringLiteral("Gearwick"));
    }
};

QTEST_MAIN(TestGearwickMain)
#include "tst_gearwick_main.moc"
