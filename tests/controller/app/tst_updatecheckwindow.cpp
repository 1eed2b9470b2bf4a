// Help > Check for updates in the program's window, against a release
// service on 127.0.0.1: the question about a newer release and the word
// about a reply that cannot be read are the program's own borderless boxes,
// with their whole title and the icon that fits, answered by mouse; an
// accepted download asks to quit before its installer is queued.

#include "ProgramWindowTestSupport.h"

#include "../services/LoopbackHttpServer.h"

#include "MenuByMouse.h"
#include "ModalAnswerer.h"
#include "NextModal.h"
#include "QBorderlessMessageBox.h"
#include "QDialogSoftwareUpdate.h"
#include "TestScreenshots.h"
#include "TrovaPro2.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2UpdateCheck.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The program's host without output devices.
class UpdateWindowHost : public TrovaPro2ProgramHost
{
public:
    void attachWindow(QTrovaPro2MainWindow *) override {}
    // Takes the project away from the engine and does nothing else.
    void releaseProject() override { TrovaPro2::setEngineProject(nullptr); }
    // The program would end here; the test counts it.
    int quits = 0;

protected:
    // Counts in place of ending the process, so the test goes on after a "Yes" to the quit
    // question and can compare the number of quits.
    void quitProgram() override { ++quits; }
};

// What a box showed: its class, title, text and whether it had an icon.
struct UpdateWindowBox
{
    // Filled while the box is open and compared after it has closed, hence copies and no pointer
    // to the box. If a box of another class comes up, only this field is set and the others keep
    // their defaults.
    QString kind;
    QString title;
    QString text;
    bool icon = false;
    // Stays false as well when no label carries the full title, for example because its text was
    // shortened.
    bool titleWhole = false;
};

} // namespace

// One window, built in initTestCase(), serves all rows. Each test therefore takes its local update
// check out of the host again and puts back the handlers and flags it changed.
class TestUpdateCheckWindow : public QObject, private ProgramWindow
{
    Q_OBJECT

    QTemporaryDir dir;

    // Finds the menu entry by its visible text. The ampersand that marks the shortcut letter is
    // removed from a copy, so the action keeps its own. Returns null when there is no such entry.
    QAction *checkEntry() const
    {
        for (QAction *action : window->findChildren<QAction *>()) {
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Check for updates..."))
                return action;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        build(new UpdateWindowHost, QSize(1400, 1000));
        // The entry is chosen by mouse, which needs a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanupTestCase() { drop(); }

    // The button column names the button to be clicked. "No" ends the first row as Declined before
    // any checksum or installer is wanted, so the server has only the release list to offer. The
    // date of 2099 keeps that release newer than the program.
    void theBoxesAreTheProgramsOwn_data()
    {
        QTest::addColumn<QByteArray>("releases");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("newer release")
            << QByteArray("{\"fms_file_filename\":\"TrovaPro2\",\"versions\":[{\"version_release_id\":\"OFFICIAL\","
                          "\"version_date\":\"2099-01-01\",\"version_name\":\"Version 9.0.0\","
                          "\"version_filename\":\"setup.sh\"}]}")
            << QStringLiteral("NEW VERSION AVAILABLE") << QStringLiteral("Would you like to download it")
            << QStringLiteral("No") << int(TrovaPro2UpdateCheck::Declined);
        QTest::newRow("unreadable reply") << QByteArray("<html>Service unavailable</html>")
                                          << QCoreApplication::applicationName()
                                          << QStringLiteral("could not be read") << QStringLiteral("OK")
                                          << int(TrovaPro2UpdateCheck::NoRelease);
    }
    void theBoxesAreTheProgramsOwn()
    {
        QFETCH(QByteArray, releases);
        QFETCH(QString, title);
        QFETCH(QString, words);
        QFETCH(QString, button);
        QFETCH(int, result);
        LoopbackHttpServer server;
        QVERIFY(server.start());
        // Holds its own copy of the list. Any path but "/releases" is a 404.
        server.handler = [releases](const HttpRequest &request) {
            if (request.rawPath == "/releases")
                return HttpResponse{200, releases, false};
            return HttpResponse{404, QByteArray(), false};
        };
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        // Local to this row, while the host outlives it; the host gets a null pointer at the end
        // so that it does not keep the address of a destroyed object.
        TrovaPro2UpdateCheck check;
        check.setTargetFolder(dir.path());
        check.setAddresses(QUrl(base + QStringLiteral("/releases")), QUrl(base + QStringLiteral("/files")),
                           QUrl(base + QStringLiteral("/sums")));
        auto *host = dynamic_cast<TrovaPro2ProgramHost *>(window->programHost());
        QVERIFY(host);
        host->setUpdateCheck(&check);
        QSignalSpy finished(&check, &TrovaPro2UpdateCheck::finished);

        QAction *entry = nullptr;
        for (QAction *action : window->findChildren<QAction *>()) {
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Check for updates..."))
                entry = action;
        }
        QVERIFY(entry);
        UpdateWindowBox shown;
        bool answered = false;
        // Set up before the menu is used, because the box opens by itself once the reply is in and
        // blocks until it is answered. The function reads the box and records that it was there at
        // all.
        testsupport::NextModal::click(button, [&shown, &answered](QWidget *modal) {
            answered = true;
            shown.kind = QString::fromLatin1(modal->metaObject()->className());
            // Null for a box of another class. Returning here leaves the class name recorded, so
            // the comparison of kind below shows what came up in its place.
            auto *box = qobject_cast<QBorderlessMessageBox *>(modal);
            if (!box)
                return;
            shown.title = box->title();
            shown.text = box->messageLabel()->text();
            shown.icon = box->iconLabel()->isVisible();
            // Its own title bar shows the whole title.
            for (QLabel *label : box->findChildren<QLabel *>()) {
                // Measured in the label's own font: the title counts as whole only if the label is
                // at least as wide as the text.
                if (label->text() == shown.title)
                    shown.titleWhole = label->width() >= QFontMetrics(label->font()).horizontalAdvance(shown.title);
            }
            // The row's name becomes part of the file name with its spaces replaced: "newer
            // release" gives "update-box-newer-release.png".
            QString name = QString::fromLatin1(QTest::currentDataTag());
            testsupport::TestScreenshots::keep(box->grab(),
                                               QStringLiteral("update-box-%1.png").arg(name.replace(' ', '-')));
        });
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), entry));
        // The result comes after the network reply and the answer to the box, so it is polled for
        // with the event loop running.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        // Tells a box that never came from one with the wrong content; without a box, shown would
        // simply be empty.
        QVERIFY(answered);
        QCOMPARE(shown.kind, QStringLiteral("QBorderlessMessageBox"));
        QCOMPARE(shown.title, title);
        QVERIFY2(shown.text.contains(words), qPrintable(shown.text));
        QVERIFY(shown.icon);
        QVERIFY(shown.titleWhole);
        QCOMPARE(int(finished.first().first().value<TrovaPro2UpdateCheck::Result>()), result);
        host->setUpdateCheck(nullptr);
    }

    void acceptedDownloadAsksToQuit_data();
    void acceptedDownloadAsksToQuit();
};

// The save column is the answer to the save question, which comes up only with a modified window
// and a "Yes" to quitting. Discarding the changes lets the quit go on and the installer is queued;
// cancelling stops the quit, so nothing is queued although the user said "Yes" before.
void TestUpdateCheckWindow::acceptedDownloadAsksToQuit_data()
{
    QTest::addColumn<QString>("quit");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("save");
    QTest::addColumn<bool>("queued");
    QTest::newRow("not now") << "No" << false << int(QTrovaPro2MainWindow::AnswerDiscard) << false;
    QTest::newRow("quit") << "Yes" << false << int(QTrovaPro2MainWindow::AnswerDiscard) << true;
    QTest::newRow("quit, changes saved or not") << "Yes" << true << int(QTrovaPro2MainWindow::AnswerDiscard) << true;
    QTest::newRow("quit, save question cancelled") << "Yes" << true << int(QTrovaPro2MainWindow::AnswerCancel)
                                                   << false;
}

// Help > Check for updates, Yes to the newer release; the download dialog
// fetches and checks the installer and accepts; then the quit question:
// only when the program may quit is the installer queued (it then runs at
// the shut-down, after the managers: tst_shutdown); otherwise nothing runs
// at a later quit.
void TestUpdateCheckWindow::acceptedDownloadAsksToQuit()
{
    QFETCH(QString, quit);
    QFETCH(bool, modified);
    QFETCH(int, save);
    QFETCH(bool, queued);
    // The downloaded script creates this file, so its existence proves that the installer really
    // ran. The folder is shared by all rows, so a marker from an earlier row has to go first.
    const QString marker = dir.filePath(QStringLiteral("installer-ran"));
    QFile::remove(marker);
    // The path is in single quotes for the shell, which keeps spaces in it whole; it must not
    // contain a single quote itself.
    const QByteArray installer = "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n";
    const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
    LoopbackHttpServer server;
    QVERIFY(server.start());
    // Serves all three steps of the check: the release list, the checksum line and the installer
    // under "/files/Version/". The digest is made from the same bytes that are served, so the
    // comparison succeeds in every row.
    server.handler = [installer, digest](const HttpRequest &request) {
        if (request.rawPath == "/releases")
            return HttpResponse{200,
                                "{\"fms_file_filename\":\"TrovaPro2\",\"versions\":[{\"version_release_id\":"
                                "\"OFFICIAL\",\"version_date\":\"2099-01-01\",\"version_name\":\"Version 9.0.0\","
                                "\"version_filename\":\"setup.sh\"}]}",
                                false};
        if (request.rawPath == "/sums")
            return HttpResponse{200, digest + "  setup.sh\n", false};
        if (request.rawPath == "/files/Version/setup.sh")
            return HttpResponse{200, installer, false};
        return HttpResponse{404, QByteArray(), false};
    };
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    TrovaPro2UpdateCheck check;
    // A new folder for each row, so that the setup.sh found below can only come from this row's
    // download.
    QTemporaryDir downloads;
    check.setTargetFolder(downloads.path());
    check.setAddresses(QUrl(base + QStringLiteral("/releases")), QUrl(base + QStringLiteral("/files")),
                       QUrl(base + QStringLiteral("/sums")));
    auto *host = dynamic_cast<UpdateWindowHost *>(window->programHost());
    QVERIFY(host);
    // The host is shared by the rows, so the count starts again from zero.
    host->quits = 0;
    host->setUpdateCheck(&check);
    TrovaPro2 *program = TrovaPro2::instance();
    // The pending installer belongs to the program object, which outlives a row. It is cleared so
    // that a path queued by an earlier row is not taken for this one's.
    program->setPendingProcess(QString());
    window->setWindowModified(modified);
    QStringList saveQuestions;
    // Records each save question and gives the row's answer. It refers to a local list and must be
    // replaced before this function ends.
    window->setSaveQuestionHandler([&saveQuestions, save](const QString &, const QString &text) {
        saveQuestions << text;
        return QTrovaPro2MainWindow::SaveAnswer(save);
    });
    // The quit question is the window's own box, answered by mouse.
    window->setQuestionHandler({});
    // Listens before the menu is used, so that no result is missed.
    QSignalSpy finished(&check, &TrovaPro2UpdateCheck::finished);
    {
        // Answers "No" unless the text of a box is listed in yesTo. The block ends its life before
        // the checks on files and the queue begin.
        testsupport::ModalAnswerer answers(testsupport::ModalAnswerer::No);
        // The download dialog shows its progress and closes by itself.
        answers.leave = [](QDialog *dialog) { return qobject_cast<QDialogSoftwareUpdate *>(dialog) != nullptr; };
        answers.yesTo << QStringLiteral("Would you like to download it");
        // In the "not now" row this text is not listed, so the quit question gets the default
        // "No".
        if (quit == QLatin1String("Yes"))
            answers.yesTo << QStringLiteral("Quit now to install it");
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), checkEntry()));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        // Ready in every row: the result is about the download alone and does not depend on the
        // answer to the quit question.
        QCOMPARE(int(finished.first().first().value<TrovaPro2UpdateCheck::Result>()), int(TrovaPro2UpdateCheck::Ready));
        QCOMPARE(answers.count(QStringLiteral("Quit now to install it")), 1);
        // The offer and the quit question, and no third box; the download dialog is left alone and
        // is not part of this count.
        QCOMPARE(answers.dialogs.size(), 2);
    }
    const QString installed = QDir(downloads.path()).filePath(QStringLiteral("setup.sh"));
    QVERIFY(QFile::exists(installed));
    // The save question comes only after a "Yes" to quitting and only if there are changes: 0 for
    // "not now", 0 for "quit", 1 for the two rows with a modified window.
    QCOMPARE(saveQuestions.size(), quit == QLatin1String("Yes") && modified ? 1 : 0);
    // The installer stays in the folder in every row, but its path is queued only when the quit
    // went through.
    QCOMPARE(program->pendingProcessPath(), queued ? installed : QString());
    QCOMPARE(host->quits, queued ? 1 : 0);
    // What the shut-down starts: the installer, or nothing at all.
    QCOMPARE(program->startPendingProcess(), queued);
    // The installer is a process of its own and may write the marker a little later, so its file
    // is waited for. When nothing was started there is nothing to wait for.
    if (queued)
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 20000);
    else
        QVERIFY(!QFile::exists(marker));
    // Later rows use the same window. The question handler was empty and the save handler refers
    // to a list that ends with this function, so both get handlers that need no local data.
    window->setQuestionHandler([](const QString &, const QString &) { return 1; });
    window->setSaveQuestionHandler(
        [](const QString &, const QString &) { return QTrovaPro2MainWindow::AnswerDiscard; });
    window->setWindowModified(false);
    // The check is destroyed when this function returns, so the host lets go of it first.
    host->setUpdateCheck(nullptr);
}

// Hands over to the helper for program window tests in place of QTEST_MAIN, as the test needs the
// program's window and not just an application object.
int main(int argc, char **argv)
{
    return runProgramWindowTest<TestUpdateCheckWindow>(argc, argv);
}

#include "tst_updatecheckwindow.moc"
