// Signing in from the profile finder, against a sign-in and cloud service
// on 127.0.0.1 over TLS: the user's cloud source offers the log-in button,
// a click signs in through the browser and shows the user's own list; a
// service whose certificate is not trusted is refused with words that say
// so, and the button is offered again.

#include "PatchTestSupport.h"
#include "QBusyIndicator.h"
#include "SignInTestSupport.h"

#include "QDialogMessage.h"
#include "QImageButton.h"
#include "QtCloudHelper.h"
#include "QtCloudServiceSettings.h"
#include "QtKvlGoogleGateway.h"
#include "QtKvlProfileFinderList.h"
#include "QtKvlProfileFinderWidget.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "QGlobalIni.h"
#include "TestScreenshots.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// One string serves two ends: init() builds the cloud list's address from it, and the service's
// handler compares each request path with it exactly. A change here moves both together.
const char *const kSignInListPath = "/V2/ProfileLibraries/";

// The shown tree's top-level texts.
QStringList signInTopRows(const QAbstractItemModel *model)
{
    QStringList rows;
    // A null model ends the loop at once and gives an empty list, so the polling comparisons below
    // can call this before the list has a model.
    for (int row = 0; model && row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

} // namespace

// Drives the profile finder, the sign-in gateway and the cloud helper with real mouse clicks
// against one local TLS service that is built anew for each test row. init() starts the service,
// installs a recording browser and points the settings at the service; cleanup() takes the clients
// down before the service they talk to. Which authority is trusted is state shared by the whole
// program, so a test selects the refused case by replacing it before it builds its widget or asks
// for the list.
class TestProfileFinderSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignInTest::Service> m_service;
    // Built on *m_service, so it must be released before the service; cleanup() does this
    // explicitly.
    std::unique_ptr<SignInTest::SignInService> m_signIn;
    std::unique_ptr<SignInTest::Browser> m_browser;
    std::unique_ptr<QtCloudHelper> m_cloud;

private slots:
    void initTestCase()
    {
        QVERIFY(SignInTest::isolate());
        // The builder and the style are set up once for the whole program, before any test creates
        // a widget.
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }

    void init()
    {
        // Trust outlives a test: a row that ended with the foreign authority would make the next
        // one fail, so the right authority is put back first.
        SignInTest::trustAuthority(SignInTest::credentials().authority);
        m_service = std::make_unique<SignInTest::Service>();
        QVERIFY(m_service->start());
        m_signIn = std::make_unique<SignInTest::SignInService>(*m_service);
        // The handler looks up m_signIn when a request arrives, not when it is assigned. The list
        // path gets the user's profile list; any other path goes to the sign-in service.
        m_service->handler = [this](const SignInTest::Request &r) {
            if (r.path == QLatin1String(kSignInListPath)) {
                return SignInTest::userProfileList();
            }
            return m_signIn->answer(r);
        };
        m_browser = SignInTest::installedBrowser();
        // The same local host is written for all three settings. The service has to be running by
        // now, since its host and port are read here and below.
        SignInTest::writeSettings(m_service->host(), m_service->host(), m_service->host());
        m_cloud = std::make_unique<QtCloudHelper>(false);
        QtCloudServiceSettings cloud;
        cloud.baseUrl = QUrl(QStringLiteral("https://%1%2").arg(m_service->host(), QLatin1String(kSignInListPath)));
        cloud.probeHost = QStringLiteral("127.0.0.1");
        cloud.probePort = m_service->serverPort();
        // Five seconds is half the ten-second waits used by the tests, so a request that hangs can
        // time out and still be seen as a result.
        cloud.requestTimeoutMs = 5000;
        m_cloud->setServiceSettings(cloud);
    }

    void cleanup()
    {
        m_cloud.reset();
        // The gateway is a single shared object that holds the access state. Deleting it here
        // keeps one row's sign-in from reaching the next, which expects to start with the log-in
        // panel.
        delete QtKvlGoogleGateway::instance();
        // Runs the pending deleteLater() calls now, while the browser and the service still exist,
        // instead of during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignInTest::Browser::uninstall();
        m_browser.reset();
        m_signIn.reset();
        m_service.reset();
    }

    void signInFromTheUserCloudSource_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("trusted service") << true;
        QTest::newRow("certificate not trusted") << false;
    }
    void signInFromTheUserCloudSource()
    {
        QFETCH(bool, trusted);
        // init() has already trusted the right authority. Only the client's trust is changed; the
        // service keeps its certificate, so the two rows differ in nothing else.
        if (!trusted)
            SignInTest::trustAuthority(SignInTest::credentials().foreignAuthority);
        ShowTest::TempLibrary library;
        PatchTest::Rig rig;
        QtKvlProfileFinderWidget widget;
        widget.resize(500, 500);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QtKvlProfileFinderList *list = widget.list();
        QTRY_VERIFY(!list->isLoading());

        // Signed out: the user's source offers the log-in button.
        QImageButton *source = widget.sourceButton(QtKvlProfileFinderList::UserCloudSource);
        QVERIFY(source->isVisible());
        QTest::mouseClick(source, Qt::LeftButton);
        QCOMPARE(list->source(), int(QtKvlProfileFinderList::UserCloudSource));
        QTRY_VERIFY(list->loginPanel()->isVisible());
        QPushButton *logIn = list->loginPanel()->findChild<QPushButton *>(QStringLiteral("DialogBorderlessButton"));
        QVERIFY(logIn);
        QCOMPARE(logIn->text(), QStringLiteral("LOG IN"));
        QVERIFY(logIn->isVisible());
        QVERIFY(testsupport::TestScreenshots::keep(widget.grab(), QStringLiteral("profile-finder-sign-in.png")));

        // The text is declared before the watch because the lambda writes to it by reference. The
        // watch is set before the click, so that a message that opens as a modal box is accepted
        // and cannot hold up the test.
        QString refusal;
        const auto box = testsupport::NextModal::watch<QDialogMessage>([&refusal](QDialogMessage *message) {
            refusal = message->text();
            message->accept();
        });
        QTest::mouseClick(logIn, Qt::LeftButton);
        if (trusted) {
            // Polling keeps the event loop turning, which the browser step and the network replies
            // need. The list is complete when its single top row reads "mine".
            QTRY_COMPARE_WITH_TIMEOUT(signInTopRows(list->model()), QStringList{QStringLiteral("mine")}, 10000);
            QVERIFY(QtKvlGoogleGateway::instance()->isAccessValid());
            QVERIFY(!list->loginPanel()->isVisible());
            QVERIFY(!box.fired());
            QCOMPARE(m_browser->opened.size(), 1);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(box.fired(), 10000);
            QCOMPARE(refusal, QStringLiteral("The certificate of the sign-in service is not trusted."));
            QVERIFY(!refusal.contains(QStringLiteral("handshake")));
            QVERIFY(list->loginPanel()->isVisible());
            QVERIFY(!list->busyIndicator()->isVisible());
            // An empty list shows that the refusal came before any page was opened. The gateway
            // must not be left waiting for a reply either, or the sign-in would still count as
            // running.
            QVERIFY(m_browser->opened.isEmpty());
            QVERIFY(!QtKvlGoogleGateway::instance()->awaitingReply());
        }
    }

    // Signed in, a profile of the user's own list opens in the online editor
    // that the program's settings file names, from its context menu; an
    // address there that is not https opens nothing and says so.
    void editProfileOnlineOpensTheConfiguredEditor_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("opened");
        // The expected address is the configured base with "/editor/u1/properties" added, so the
        // base's own path "/base" has to survive.
        QTest::newRow("https editor") << "https://editor.example.test/base"
                                      << "https://editor.example.test/base/editor/u1/properties";
        // An empty second column means that nothing may open; the test picks its refusal branch by
        // it.
        QTest::newRow("plain http") << "http://editor.example.test/base" << QString();
        QTest::newRow("local file") << "file:///etc/passwd" << QString();
        QTest::newRow("script") << "javascript:alert(1)" << QString();
        // This address does begin with https, yet its host is not valid, so looking at the scheme
        // alone would not be enough to pass this row.
        QTest::newRow("space in host") << "https://ed itor.example.test/" << QString();
    }
    void editProfileOnlineOpensTheConfiguredEditor()
    {
        QFETCH(QString, setting);
        QFETCH(QString, opened);
        {
            // The inner block ends the settings object before the finder is created, so the
            // address is in place well before the menu entry reads it.
            QGlobalIni ini;
            ini.setValue(QStringLiteral("CloudLibrary/editorUrl"), setting);
        }
        ShowTest::TempLibrary library;
        PatchTest::Rig rig;
        QtKvlProfileFinderWidget widget;
        widget.resize(500, 500);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QtKvlProfileFinderList *list = widget.list();
        QTRY_VERIFY(!list->isLoading());
        QTest::mouseClick(widget.sourceButton(QtKvlProfileFinderList::UserCloudSource), Qt::LeftButton);
        QTRY_VERIFY(list->loginPanel()->isVisible());
        QTest::mouseClick(list->loginPanel()->findChild<QPushButton *>(QStringLiteral("DialogBorderlessButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(signInTopRows(list->model()), QStringList{QStringLiteral("mine")}, 10000);

        // The user's one profile ("Mine"), the only row of the list.
        const QModelIndex profile = list->model()->index(0, 0);
        QVERIFY(profile.isValid());
        // Scrolling comes first because visualRect() is relative to the viewport as it is scrolled
        // at that moment; the same point then serves the click and the context menu.
        list->scrollTo(profile);
        const QPoint at = list->visualRect(profile).center();
        // Signing in has already opened the browser, so the count is compared with this starting
        // value and not with zero.
        const int before = m_browser->opened.size();
        // A click selects the profile, whose download this service does not
        // serve: its message is answered.
        const auto box = testsupport::NextModal::watch<QDialogMessage>([](QDialogMessage *message) { message->accept(); });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY_WITH_TIMEOUT(box.fired(), 10000);
        QString refusal;
        // Set only after the first box has fired; an earlier watch could catch the download
        // message and take it for the editor's refusal.
        const auto refused = testsupport::NextModal::watch<QDialogMessage>([&refusal](QDialogMessage *message) {
            refusal = message->text();
            message->accept();
        });
        QStringList entries;
        // The entries found in the menu are collected so that a failure prints what the menu did
        // offer.
        QVERIFY2(testsupport::chooseInContextMenu(list->viewport(), at, QStringLiteral("Edit profile online..."), &entries),
                 qPrintable(entries.join(QStringLiteral(", "))));
        if (!opened.isEmpty()) {
            QTRY_COMPARE(m_browser->opened.size(), before + 1);
            QCOMPARE(m_browser->opened.last(), QUrl(opened));
            QVERIFY(!refused.fired());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(refused.fired(), 10000);
            // The message has to name the settings key, which tells the user what to correct.
            QVERIFY2(refusal.contains(QLatin1String("CloudLibrary/editorUrl")), qPrintable(refusal));
            QCOMPARE(m_browser->opened.size(), before);
        }
    }

    // The cloud list from a service whose certificate is not trusted is
    // refused with words that say so, not the network layer's.
    void untrustedCloudListSaysSo()
    {
        SignInTest::trustAuthority(SignInTest::credentials().foreignAuthority);
        QSignalSpy finished(m_cloud.get(), &QtCloudHelper::updateFinished);
        m_cloud->updateList(QtCloudHelper::CertifiedList, false);
        // wait() only counts a signal emitted after it starts, so this relies on updateList()
        // returning before the update has finished.
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(m_cloud->lastError(), QStringLiteral("The certificate of the cloud service is not trusted."));
    }
};

QTEST_MAIN(TestProfileFinderSignIn)
#include "tst_profilefindersignin.moc"
