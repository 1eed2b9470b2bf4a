// The controller's start-up as the user meets it: the interface ratio and
// language read from the settings, the splash screen, the frame around the
// main window, the application identity and the first-run question.
#include <QtTest>

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include "QMainWindowBorderless.h"
#include "QMainWindowBorderlessTitleBar.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2SplashScreen.h"
#include "QTrovaPro2Style.h"
#include "QWidgetAppIcon.h"
#include "QGlobalIni.h"
#include "QKvlApplication.h"
#include "TrovaPro2.h"
#include "TrovaPro2StartUp.h"

// The tests share one temporary directory and one list of opened addresses. Settings files outlive
// the test that wrote them, so each test and data row needs a file name of its own. The list is
// emptied before each row.
class tst_startupsteps : public QObject
{
    Q_OBJECT

public slots:
    // Stands in for the desktop's viewer.
    void openedInViewer(const QUrl &url) { m_opened.append(url); }

private slots:
    // Qt Test finds these three slots by name: the first runs once before the tests, the second
    // once after them, and init before each test function and again before each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row.
    void interfaceSettings_data();
    void interfaceSettings();

    void splashShowsEachStepAndClosesTwice();
    void quitDuringStartUpEndsTheEventLoop();

    void frameFollowsTheRatio_data();
    void frameFollowsTheRatio();

    void identityLeavesTheSettingsFileInPlace();

    void firstRunQuestionIsAskedOnce_data();
    void firstRunQuestionIsAskedOnce();
    void questionAnswersYesOnlyForZero_data();
    void questionAnswersYesOnlyForZero();
    void guideAddress_data();
    void guideAddress();
    void noQuestionWithoutAScreen();
    void firstRunQuestionComesAfterStartUpMessages_data();
    void firstRunQuestionComesAfterStartUpMessages();

private:
    // Deletes itself and the ini files inside when the test object is destroyed.
    QTemporaryDir m_dir;
    // Addresses in the order they were opened, recorded instead of starting a browser.
    QList<QUrl> m_opened;
    // The three names as they were before any test, so that the identity test can put them back.
    QString m_appName;
    QString m_orgName;
    QString m_displayName;
};

void tst_startupsteps::initTestCase()
{
    // A failure here stops the whole run: Qt Test executes no test function after a failed
    // initTestCase.
    QVERIFY(m_dir.isValid());
    // The handler is looked up by its name as text, so openedInViewer must stay a slot taking one
    // QUrl. Renaming it would still compile, but addresses would no longer reach the list.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openedInViewer");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openedInViewer");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedInViewer");
    m_appName = QCoreApplication::applicationName();
    m_orgName = QCoreApplication::organizationName();
    m_displayName = QGuiApplication::applicationDisplayName();
}

void tst_startupsteps::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void tst_startupsteps::init()
{
    m_opened.clear();
}

void tst_startupsteps::interfaceSettings_data()
{
    QTest::addColumn<QVariant>("ratio");
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<float>("expectedRatio");
    QTest::addColumn<int>("expectedLanguage");
    // An invalid QVariant means the key is not written. With both invalid the file is never
    // created, which is the case of a first start.
    QTest::newRow("no settings file") << QVariant() << QVariant() << 1.0f << 0;
    QTest::newRow("both set") << QVariant(QStringLiteral("1.5")) << QVariant(QStringLiteral("3")) << 1.5f << 3;
    // Text that cannot be read as a number gives the defaults, ratio 1.0 and language 0, rather
    // than an error.
    QTest::newRow("not numbers") << QVariant(QStringLiteral("big")) << QVariant(QStringLiteral("fr")) << 1.0f << 0;
    QTest::newRow("ratio not positive") << QVariant(QStringLiteral("-2")) << QVariant() << 1.0f << 0;
    // The two values are judged separately: a ratio of 0 falls back to 1.0 while language 1 from
    // the same file is kept.
    QTest::newRow("ratio zero") << QVariant(QStringLiteral("0")) << QVariant(QStringLiteral("1")) << 1.0f << 1;
    QTest::newRow("ratio smallest") << QVariant(QStringLiteral("0.5")) << QVariant() << 0.5f << 0;
    QTest::newRow("ratio largest") << QVariant(QStringLiteral("4")) << QVariant() << 4.0f << 0;
    // Out-of-range ratios are replaced by 1.0, not moved to the nearest limit: 0.01 does not
    // become 0.5, and 50 in the next row does not become 4.
    QTest::newRow("ratio too small") << QVariant(QStringLiteral("0.01")) << QVariant() << 1.0f << 0;
    QTest::newRow("ratio too large") << QVariant(QStringLiteral("50")) << QVariant() << 1.0f << 0;
    // 1e10 is a valid float but exceeds the largest 32-bit int, 2147483647, so a range check made
    // after converting to int could not be relied on.
    QTest::newRow("ratio beyond an int") << QVariant(QStringLiteral("1e10")) << QVariant() << 1.0f << 0;
}

void tst_startupsteps::interfaceSettings()
{
    QFETCH(QVariant, ratio);
    QFETCH(QVariant, language);
    QFETCH(float, expectedRatio);
    QFETCH(int, expectedLanguage);
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    if (ratio.isValid() || language.isValid()) {
        // The writer lives only in this block. Its destructor saves the file, so the values are
        // stored before the reader below is created.
        QSettings writer(path, QSettings::IniFormat);
        if (ratio.isValid())
            writer.setValue(QStringLiteral("ratio"), ratio);
        if (language.isValid())
            writer.setValue(QStringLiteral("language"), language);
    } else {
        QVERIFY(!QFile::exists(path));
    }
    const QSettings settings(path, QSettings::IniFormat);
    const TrovaPro2StartUp::InterfaceSettings read = TrovaPro2StartUp::readInterfaceSettings(settings);
    // For floats QCOMPARE allows a tiny rounding difference, so 1.5 parsed from text need not
    // match bit for bit.
    QCOMPARE(read.ratio, expectedRatio);
    QCOMPARE(read.language, expectedLanguage);
}

void tst_startupsteps::splashShowsEachStepAndClosesTwice()
{
    QTrovaPro2MainWindow window;
    QVERIFY(!window.isSplashScreenVisible());
    window.setSplashMessage(QStringLiteral("before any splash")); // nothing to show it on
    window.closeSplashScreen();

    window.showSplash();
    QVERIFY(window.isSplashScreenVisible());
    // A QPointer turns null when the splash is deleted, which lets the end of the test detect the
    // deletion without touching a dangling pointer.
    QPointer<QTrovaPro2SplashScreen> splash = window.splashScreen();
    QVERIFY(splash);
    QCOMPARE(splash->message(), QStringLiteral("Starting..."));
    QVERIFY(splash->testAttribute(Qt::WA_WState_Visible));
    QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);

    // The text is compared straight after each call, with no event processing in the test itself,
    // so setSplashMessage has to update the splash before it returns.
    for (const char *step : {"Initializing builders", "Creating main window", "Applying style",
                             "Initializing hardware", "Initializing graphics", "Initializing app data",
                             "Resetting app path"}) {
        window.setSplashMessage(QString::fromLatin1(step));
        QCOMPARE(splash->message(), QString::fromLatin1(step));
    }

    window.closeSplashScreen();
    QVERIFY(!window.isSplashScreenVisible());
    // The splash is hidden but must still exist here. Its deletion comes later, once events run,
    // and QTRY_VERIFY at the end waits for that.
    QVERIFY(splash->isHidden());
    QCOMPARE(splash->result(), int(QDialog::Accepted));
    // The second close (after the engine timer starts) does nothing.
    window.closeSplashScreen();
    window.setSplashMessage(QStringLiteral("after"));
    QVERIFY(!window.isSplashScreenVisible());
    QTRY_VERIFY(splash.isNull());
}

void tst_startupsteps::quitDuringStartUpEndsTheEventLoop()
{
    // Asked to quit while the splash lets events run, before the loop
    // exists: the loop, once started, ends at once instead of running on.
    QTrovaPro2MainWindow window;
    window.showSplash();
    // The request is remembered for the whole process, so this also checks that no earlier test
    // left one behind.
    QVERIFY(!TrovaPro2StartUp::quitRequested());
    // A queued call waits in the event queue. Nothing in this test processes events before the
    // next setSplashMessage, so the request arrives during that call, as a click on quit would.
    QMetaObject::invokeMethod(
        qApp, [] { TrovaPro2StartUp::requestQuit(); }, Qt::QueuedConnection);
    window.setSplashMessage(QStringLiteral("Initializing builders"));
    QVERIFY(TrovaPro2StartUp::quitRequested());
    window.closeSplashScreen();
    // Only a guard against a hang: were the request lost, this ends the
    // loop and the comparison below fails.
    bool guardEnded = false;
    // Being local, the timer is destroyed on return and cannot end a loop belonging to a later
    // test. It is declared after the flag its lambda refers to, so it also goes first.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [&guardEnded] {
        guardEnded = true;
        QCoreApplication::quit();
    });
    guard.start(20000);
    QCOMPARE(TrovaPro2StartUp::exec(), 0);
    // The exit code cannot tell the two endings apart, because QCoreApplication::quit() also makes
    // the loop return 0. Only this flag shows that the guard was not what ended it.
    QCOMPARE(guardEnded, false);
}

void tst_startupsteps::frameFollowsTheRatio_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("titleBar");
    // Sizes at ratio 1.0 are the base values. The next row is the same multiplied by 1.5: 900 x
    // 700 becomes 1350 x 1050, and 30 becomes 45.
    QTest::newRow("1.0") << 1.0f << QSize(900, 700) << 30;
    QTest::newRow("1.5") << 1.5f << QSize(1350, 1050) << 45;
}

void tst_startupsteps::frameFollowsTheRatio()
{
    QFETCH(float, ratio);
    QFETCH(QSize, minimum);
    QFETCH(int, titleBar);
    QTrovaPro2Style style;
    // The ratio is given only to the style, so the frame's sizes below can only have come through
    // it.
    style.setScaleFactor(ratio);
    style.setUp();
    // Created on the heap because the frame becomes its parent and deletes it; a window on the
    // stack would be destroyed twice.
    QPointer<QTrovaPro2MainWindow> window = new QTrovaPro2MainWindow;
    QPointer<QMainWindowBorderless> frame = TrovaPro2StartUp::createFrame(window, style);

    QCOMPARE(frame->mainWidget(), window.data());
    QCOMPARE(window->parentWidget(), frame.data());
    QCOMPARE(frame->windowTitle(), QCoreApplication::applicationName());
    QCOMPARE(frame->titleBarHeight(), titleBar);
    QCOMPARE(frame->minimumSize(), minimum);
    // The restored place is not scaled; only a minimum above 1024 x 768
    // makes the window larger than that.
    const QRect restored(QPoint(100, 100), QSize(1024, 768).expandedTo(minimum));
    // expandedTo takes the larger value per dimension. At 1.0 the minimum 900 x 700 is below 1024
    // x 768, so that size stays; at 1.5 the result is 1350 x 1050. The position is 100, 100 in
    // both.
    QCOMPARE(frame->geometry(), restored);
    // The frame has not been shown yet, so isVisible() would be false for any child. isVisibleTo
    // asks whether the icon would appear once the frame does.
    QVERIFY(!frame->titleBar()->appIcon()->isVisibleTo(frame));

    frame->show();
    frame->showMaximized();
    QVERIFY(frame->windowState() & Qt::WindowMaximized);
    // Maximising must not overwrite the geometry the window returns to when restored.
    QCOMPARE(frame->normalGeometry(), restored);
    QCOMPARE(frame->minimumSize(), minimum);

    // Deleting the frame deletes the main window inside it.
    delete frame;
    QVERIFY(window.isNull());
}

void tst_startupsteps::identityLeavesTheSettingsFileInPlace()
{
    // The application object fixes the global file from its names.
    const QString savedIniPath = QGlobalIni::filePath();
    QGlobalIni::setLocation(QStringLiteral("Tarvenholt"), QStringLiteral("TrovaPro2"));
    // Taken before the renaming, as the value the path must still have afterwards.
    const QString settingsBefore = TrovaPro2::globalSettingsPath();
    QVERIFY(settingsBefore.endsWith(QStringLiteral("Tarvenholt/TrovaPro2/_global.ini")));
    QIcon icon(QPixmap(16, 16));
    TrovaPro2StartUp::setApplicationIdentity(icon);
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    const QString display = QGuiApplication::applicationDisplayName();
    const bool hasIcon = !QApplication::windowIcon().isNull();
    // What every reader of the global settings opens after the renaming.
    const QString settingsAfter = TrovaPro2::globalSettings()->fileName();
    // The global path and names are put back before the comparisons below, since a failing
    // QCOMPARE returns at once and would leave the changed values to later tests.
    QGlobalIni::setFilePath(savedIniPath);
    QCoreApplication::setApplicationName(m_appName);
    QCoreApplication::setOrganizationName(m_orgName);
    QGuiApplication::setApplicationDisplayName(m_displayName);
    QCOMPARE(name, QStringLiteral("TrovaPro 2"));
    QCOMPARE(display, QStringLiteral("TrovaPro 2"));
    QCOMPARE(organisation, QString());
    QVERIFY(hasIcon);
    // The folder is spelt "TrovaPro2" but the new application name is "TrovaPro 2", with a space.
    // A path worked out again from the name would point to a different file and the user's
    // settings would seem lost.
    QCOMPARE(settingsAfter, settingsBefore);
}

void tst_startupsteps::firstRunQuestionIsAskedOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("opened");
    // Answer 0 is yes and 1 is no, the values question() returns.
    QTest::newRow("yes opens the guide") << 0 << 1;
    QTest::newRow("no opens nothing") << 1 << 0;
}

void tst_startupsteps::firstRunQuestionIsAskedOnce()
{
    QFETCH(int, answer);
    QFETCH(int, opened);
    const QString path = m_dir.filePath(QStringLiteral("firstrun-%1.ini").arg(answer));
    QVERIFY(!QFile::exists(path));

    QTrovaPro2MainWindow window;
    int asked = 0;
    QString title;
    QString text;
    QVariant storedWhileAsking;
    // Takes the place of the dialog, so the test does not block. It reads the file through a
    // second QSettings while the question is still open, to see what has been stored by then.
    window.setQuestionHandler([&](const QString &t, const QString &m) {
        ++asked;
        title = t;
        text = m;
        storedWhileAsking = QSettings(path, QSettings::IniFormat).value(QLatin1String(TrovaPro2StartUp::kQuickStartKey));
        return answer;
    });

    // Two starts on one settings file: only the first asks.
    for (int start = 0; start < 2; ++start) {
        QSettings settings(path, QSettings::IniFormat);
        // The result says whether the question was asked, not how it was answered: true on the
        // first start in both rows, false on the second.
        QCOMPARE(TrovaPro2StartUp::askQuickStartOnFirstRun(settings, &window), start == 0);
    }
    QCOMPARE(asked, 1);
    QCOMPARE(title, QStringLiteral("Quick Start Guide"));
    QCOMPARE(text, QStringLiteral("It appears to be the first time you run Trova Pro 2 on this computer.\n"
                                  "Would you like to open our Quick Start Guide?"));
    // Written before the question was shown.
    QCOMPARE(storedWhileAsking.toBool(), false);
    // A missing key also converts to false, so the comparison above proves nothing alone. Being
    // valid shows the key had really been written, and a start cut short during the question will
    // not ask again.
    QVERIFY(storedWhileAsking.isValid());
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QLatin1String(TrovaPro2StartUp::kQuickStartKey)).toBool(),
             false);
    // Counted after both starts, so a second opening on the second start would fail here too.
    QCOMPARE(m_opened.size(), opened);
    if (opened)
        QCOMPARE(m_opened.first(), QUrl(QString::fromLatin1(TrovaPro2StartUp::kQuickStartDefaultUrl)));
}

void tst_startupsteps::questionAnswersYesOnlyForZero_data()
{
    QTest::addColumn<int>("handlerAnswer");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << 0 << 0;
    QTest::newRow("no") << 1 << 1;
    // Closing the box without choosing must not count as consent, so -1 becomes 1, as does the
    // unexpected 6 in the next row.
    QTest::newRow("escape") << -1 << 1;
    QTest::newRow("other") << 6 << 1;
}

void tst_startupsteps::questionAnswersYesOnlyForZero()
{
    QFETCH(int, handlerAnswer);
    QFETCH(int, expected);
    QTrovaPro2MainWindow window;
    window.setQuestionHandler([handlerAnswer](const QString &, const QString &) { return handlerAnswer; });
    QCOMPARE(window.question(QStringLiteral("t"), QStringLiteral("m")), expected);
}

void tst_startupsteps::guideAddress_data()
{
    QTest::addColumn<QVariant>("configured");
    QTest::addColumn<QUrl>("expected");
    const QUrl fallback(QString::fromLatin1(TrovaPro2StartUp::kQuickStartDefaultUrl));
    QTest::newRow("absent") << QVariant() << fallback;
    QTest::newRow("set") << QVariant(QStringLiteral("https://example.org/guide.pdf"))
                         << QUrl(QStringLiteral("https://example.org/guide.pdf"));
    // "guide.pdf" parses as a URL but has no scheme, so it does not say where the guide is and the
    // default address is used.
    QTest::newRow("relative") << QVariant(QStringLiteral("guide.pdf")) << fallback;
    QTest::newRow("empty") << QVariant(QString()) << fallback;
}

void tst_startupsteps::guideAddress()
{
    QFETCH(QVariant, configured);
    QFETCH(QUrl, expected);
    const QString path = m_dir.filePath(QStringLiteral("guide-%1.ini").arg(QTest::currentDataTag()));
    {
        QSettings writer(path, QSettings::IniFormat);
        if (configured.isValid())
            writer.setValue(QLatin1String(TrovaPro2StartUp::kQuickStartUrlKey), configured);
    }
    const QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(TrovaPro2StartUp::quickStartGuideUrl(settings), expected);
}

void tst_startupsteps::noQuestionWithoutAScreen()
{
    // Our own switch: scripted runs on a real display.
    qputenv(TrovaPro2StartUp::kQuickStartSwitch, "1");
    const bool switchedOff = TrovaPro2StartUp::quickStartQuestionSuppressed();
    // Cleared before the check, so a failure cannot leave the switch set for later tests. The
    // second half of this test also needs it unset.
    qunsetenv(TrovaPro2StartUp::kQuickStartSwitch);
    QVERIFY(switchedOff);
    // Offscreen (as the tests and the headless runs are) no one could
    // answer, so the controller does not ask and leaves the setting alone.
    const QString platform = QGuiApplication::platformName();
    const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    // The expected value follows the platform in use, so the test holds both offscreen, where the
    // question is suppressed, and on a real display, where it is not.
    QCOMPARE(TrovaPro2StartUp::quickStartQuestionSuppressed(), headless);
}

// What start-up tells (a damaged settings file, a project that cannot be
// read) is told in boxes that come first and in front, also when told before
// the window shows (they show once it does): the first-run question waits
// until their OK buttons are clicked.
void tst_startupsteps::firstRunQuestionComesAfterStartUpMessages_data()
{
    QTest::addColumn<bool>("beforeWindow");
    QTest::newRow("told over the window") << false;
    QTest::newRow("told before the window shows") << true;
}

void tst_startupsteps::firstRunQuestionComesAfterStartUpMessages()
{
    QFETCH(bool, beforeWindow);
    const QString path = m_dir.filePath(QStringLiteral("firstrun-after-box-%1.ini").arg(beforeWindow));
    QTrovaPro2MainWindow window;
    QWidget *previous = QKvlApplication::mainWindow();
    // tellUser is not given a window, so this one is registered as the application's main window.
    // The scope guard restores the previous one even when a failed check returns early.
    QKvlApplication::setMainWindow(&window);
    auto restore = qScopeGuard([previous] { QKvlApplication::setMainWindow(previous); });
    if (!beforeWindow) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Searches afresh on each call and counts only boxes on screen, so a box that exists but is
    // still waiting for the window is left out.
    const auto visibleBoxes = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                boxes << box;
        }
        return boxes;
    };
    int asked = 0;
    // Starts at -1 so that "never asked" differs from "asked with no box open", which is 0.
    int boxesWhenAsked = -1;
    window.setQuestionHandler([&](const QString &, const QString &) {
        ++asked;
        boxesWhenAsked = visibleBoxes().size();
        return 1;
    });
    TrovaPro2::tellUser(QStringLiteral("Settings"), QStringLiteral("The settings file could not be read whole"));
    TrovaPro2::tellUser(QStringLiteral("Open project"), QStringLiteral("\"show.arc2\" could not be opened"));
    // The callback captures locals by reference and may run much later, but still within this
    // function, while path and window exist.
    TrovaPro2StartUp::afterMessageBoxes(&window, [&] {
        QSettings settings(path, QSettings::IniFormat);
        TrovaPro2StartUp::askQuickStartOnFirstRun(settings, &window);
    });
    // Gives a question that comes too early the chance to appear before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(asked, 0);
    if (beforeWindow) {
        // Messages told before the window shows are held back, so no box may be visible yet.
        QVERIFY(visibleBoxes().isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QTRY_COMPARE(visibleBoxes().size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(asked, 0);
    // With left at 2, one click leaves one box and the question must still wait. With left at 1
    // the last box closes and the question may already have come, so the loop skips that check.
    for (int left = 2; left > 0; --left) {
        QMessageBox *box = visibleBoxes().first();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_COMPARE(visibleBoxes().size(), left - 1);
        QCoreApplication::processEvents();
        if (left > 1)
            QCOMPARE(asked, 0);
    }
    QTRY_COMPARE(asked, 1);
    QCOMPARE(boxesWhenAsked, 0);

    // No box open: asked at once.
    const QString again = m_dir.filePath(QStringLiteral("firstrun-no-box-%1.ini").arg(beforeWindow));
    // A new settings file makes this a first run again; with the earlier file the question would
    // be skipped as already asked.
    TrovaPro2StartUp::afterMessageBoxes(&window, [&] {
        QSettings settings(again, QSettings::IniFormat);
        TrovaPro2StartUp::askQuickStartOnFirstRun(settings, &window);
    });
    // No events are processed in between and the comparison does not wait, so the callback must
    // have run inside afterMessageBoxes itself.
    QCOMPARE(asked, 2);
}

// Provides main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_startupsteps)
#include "tst_startupsteps.moc"
