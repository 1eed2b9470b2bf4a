/*
 * Checks the dock panels' title bars and stored layout records, and the life of the splash screen
 * from showing to fading out. Settings are reset ahead of each test, because layout records live
 * in the shared CAppSettings instance. Cases that need a main window build their own on the stack;
 * the others create a bare dock or splash without a parent.
 */
#include "VscaAppTestSupport.h"

#include "CDockWidget.h"
#include "QKvlSplashScreen.h"

#include <QMainWindow>

using namespace VscaAppTest;

class tst_VscaDockSplash : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }

    // Ids are single bits and the index is the bit's position: 4 gives 2, 16 gives 4. Id 0 has no
    // bit set and gives -1, yet still gets a custom title bar like 1 and 2.
    void titleBarByIdAndIndex_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << 1 << true << 0;
        QTest::newRow("2") << 2 << true << 1;
        QTest::newRow("4") << 4 << false << 2;
        QTest::newRow("8") << 8 << false << 3;
        QTest::newRow("16") << 16 << false << 4;
        QTest::newRow("0") << 0 << true << -1;
    }
    void titleBarByIdAndIndex()
    {
        QFETCH(int, id);
        QFETCH(bool, custom);
        QFETCH(int, index);
        CDockWidget dock(QStringLiteral("Panel"), id, nullptr, false);
        QCOMPARE(dock.titleBarWidget() != nullptr, custom);
        QCOMPARE(dock.index(), index);
        QCOMPARE(dock.windowTitle(), QStringLiteral("Panel"));
    }

    void layoutRecordsOfTheWindowsDocks()
    {
        TestMainWindow window;
        window.show();
        window.viewModeAction()->trigger();
        CAppSettings *settings = CAppSettings::instance();
        // The flag is cleared first, so that finding it set below proves that saving the layout
        // changed the record.
        settings->setModified(false);
        CDockWidget *properties = window.docks()[2];
        properties->saveLayout();
        // Entry 2 of the record holds the dock area as an int.
        QCOMPARE(settings->dockRecord(2)[4], 24);
        QCOMPARE(settings->dockRecord(2)[2], int(Qt::RightDockWidgetArea));
        QCOMPARE(settings->dockRecord(2)[3], 1);
        QVERIFY(settings->isModified());
        settings->setModified(false);
        // Saving an unchanged layout again must not mark the settings as modified.
        properties->saveLayout();
        QVERIFY(!settings->isModified());
    }

    void panelWithoutMainWindow()
    {
        // Id 1 maps to index 0, which is why record 0 is read below.
        CDockWidget dock(QStringLiteral("Loose"), 1, nullptr, true);
        dock.saveLayout();
        const std::array<int, 5> &record = CAppSettings::instance()->dockRecord(0);
        QCOMPARE(record[0], 50);
        QCOMPARE(record[1], 50);
        QCOMPARE(record[2], 0);
        QCOMPARE(record[4], 0);
    }

    void splashShowsAtHalfItsPictureAndFades()
    {
        QKvlSplashScreen splash(1, nullptr);
        splash.setPixmap(QPixmap(QStringLiteral(":/splash/splash2x")));
        QCOMPARE(splash.size(), QSize(500, 280));
        splash.show();
        QVERIFY(!splash.isClosing());
        splash.accept();
        // Accepting only starts the fade: the splash is still visible right after the call, and
        // isClosing turns true later, when it has been hidden.
        QVERIFY(splash.isVisible());
        QTRY_VERIFY(splash.isClosing());
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void aboutSplashOfTheWindow()
    {
        TestMainWindow window;
        window.show();
        window.displayAbout();
        QVERIFY(window.splash());
        QVERIFY(window.splash()->versionText.startsWith(QStringLiteral("Version ")));
        QVERIFY(window.splash()->versionText.contains(QStringLiteral("(Build: 26.224.0.68)")));
        window.closeSplash();
        // Either outcome counts as closed: the window has dropped its splash, or still holds one
        // that is closing. The null test comes first, so the pointer isn't followed once it is
        // gone.
        QTRY_VERIFY(!window.splash() || window.splash()->isClosing());
    }
};

VSCA_APP_TEST_MAIN(tst_VscaDockSplash)
#include "tst_vscadocksplash.moc"
