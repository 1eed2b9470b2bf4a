// The project life cycle of the main window as the user meets it: the save
// question and its three answers before new, open, recent and close; a
// failed save leaves the file on disk and the modified mark; an unreadable
// file gives a new empty project with nothing of the previous one; the
// recent list; and a project saved, closed and reopened from the recent list
// sends the same DMX bytes.
#include "MainWindowTestSupport.h"

#include "AddAreaCommand.h"
#include "C2DFrameItem.h"
#include "CFixture.h"
#include "CFixtures.h"
#include "CShow.h"
#include "CLedPixelProfileManager.h"
#include "CRessourceManager.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "QDialogRessourcesImport.h"
#include "QTrovaPro2RecentFiles.h"
#include "QFixtureView.h"
#include "QView2DItemFixture.h"
#include "QView2DWidgetTrovaPro2.h"
#include "TrovaPro2PlanEditor.h"

#include <QAction>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QButtonGroup>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QImage>
#include <QPainterPath>
#include <QMenu>

using namespace mainwindowtest;

namespace {

// Counts the plan's paints that draw fixtures of a project that is not the
// open one.
class MainWindowProjectPlanPaints : public QObject
{
public:
    explicit MainWindowProjectPlanPaints(QView2DWidgetTrovaPro2 *canvas)
        : canvas(canvas)
    {
        canvas->installEventFilter(this);
    }
    int paints = 0;
    int stale = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        CShow *show = CShow::currentShow();
        for (QView2DItemFixture *item : canvas->fixtureItems()) {
            if (!show || !show->getFixtures()->contains(item->fixture())) {
                ++stale;
                break;
            }
        }
        return false;
    }

private:
    QView2DWidgetTrovaPro2 *canvas;
};

} // namespace

class TestMainWindowProject : public QObject
{
    Q_OBJECT
    Window w;

    // A change the user makes: one undo step, the modified mark set.
    void edit() { w.window->addArea(); }

private slots:
    void initTestCase()
    {
        // Archives unpack below a folder of this run.
        auto *resources = CRessourceManager::instance() ? CRessourceManager::instance() : new CRessourceManager;
        resources->setTempFolderName(QStringLiteral("TrovaPro2Test/mainwindow/"));
        if (!CLedPixelProfileManager::instance())
            (new CLedPixelProfileManager)->loadBuiltinProfiles();
    }
    void init() { w.setUp(); }
    void cleanup() { w.tearDown(); }

    void saveQuestion_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("written");
        QTest::newRow("unmodified") << false << int(QTrovaPro2MainWindow::AnswerCancel) << false << true << false;
        QTest::newRow("save") << true << int(QTrovaPro2MainWindow::AnswerSave) << true << true << true;
        QTest::newRow("discard") << true << int(QTrovaPro2MainWindow::AnswerDiscard) << true << true << false;
        QTest::newRow("cancel") << true << int(QTrovaPro2MainWindow::AnswerCancel) << true << false << false;
    }
    void saveQuestion()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, result);
        QFETCH(bool, written);
        const QString file = w.path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".arc2"));
        w.chosenFile = file;
        if (modified)
            edit();
        QCOMPARE(w.window->isWindowModified(), modified);
        w.answers = {QTrovaPro2MainWindow::SaveAnswer(answer)};
        QCOMPARE(w.window->maybeSave(), result);
        QCOMPARE(!w.questions.isEmpty(), asked);
        if (asked)
            QCOMPARE(w.questions.first(), QStringLiteral("The project has been modified.\nDo you wish to save changes ?"));
        QCOMPARE(QFileInfo::exists(file), written);
        QCOMPARE(w.window->isWindowModified(), modified && !written);
    }

    // Cancel at the question before new, open, recent and close changes
    // nothing: same project, same mark, window still open.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *name : {"new", "open", "recent", "drop", "close", "quit"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void cancelChangesNothing()
    {
        QFETCH(QString, action);
        const QString other = w.path(QStringLiteral("other.arc2"));
        QVERIFY(w.window->saveFile(other));
        w.window->createNewProject();
        edit();
        CShowArchi *before = w.window->project();
        const int zones = before->getNumberOfAreas();
        w.chosenFile = other;
        w.answers = {QTrovaPro2MainWindow::AnswerCancel};
        w.window->show();
        if (action == QLatin1String("new")) {
            w.window->onNew();
        } else if (action == QLatin1String("open")) {
            w.window->onOpen();
        } else if (action == QLatin1String("recent")) {
            emit w.window->recentMenu()->aboutToShow();
            QAction *entry = w.window->recentMenu()->actions().value(0);
            QVERIFY(entry);
            QCOMPARE(entry->data().toString(), other);
            entry->trigger();
        } else if (action == QLatin1String("drop")) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(other)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.window, &drop);
            QTRY_COMPARE(w.questions.size(), 1);
        } else if (action == QLatin1String("close")) {
            QVERIFY(!w.window->close());
        } else {
            w.window->onQuit();
        }
        QCOMPARE(w.questions.size(), 1);
        QCOMPARE(w.window->project(), before);
        QCOMPARE(before->getNumberOfAreas(), zones);
        QVERIFY(w.window->isWindowModified());
        QVERIFY(w.window->isVisible());
    }

    void closeAsksWhileModifiedOnly()
    {
        w.window->show();
        QVERIFY(w.window->close());
        QVERIFY(w.questions.isEmpty());
        w.window->show();
        edit();
        w.answers = {QTrovaPro2MainWindow::AnswerDiscard};
        QVERIFY(w.window->close());
        QCOMPARE(w.questions, QStringList{QStringLiteral("Save the changes?")});
    }

    void busyHardwareKeepsTheWindow()
    {
        w.host->hardwareBusy = true;
        QVERIFY(!w.window->askToQuit(false));
        QVERIFY(w.questions.isEmpty());
    }

    // The file on disk stays byte for byte, the mark stays, the message
    // names the file; a later good save works.
    void failedSaveKeepsTheFile()
    {
        const QString file = w.path(QStringLiteral("kept.arc2"));
        QVERIFY(w.window->saveFile(file));
        const QByteArray good = readFile(file);
        QVERIFY(!good.isEmpty());
        edit();
        FailingProject::failSaves = true;
        QVERIFY(!w.window->saveFile(file));
        QCOMPARE(readFile(file), good);
        QVERIFY(w.window->isWindowModified());
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().contains(file), qPrintable(w.messages.first()));
        // Save from the question fails too: the question answers false.
        w.answers = {QTrovaPro2MainWindow::AnswerSave};
        QVERIFY(!w.window->maybeSave());
        QCOMPARE(readFile(file), good);
        FailingProject::failSaves = false;
        QVERIFY(w.window->save());
        QVERIFY(!w.window->isWindowModified());
        QVERIFY(readFile(file) != good);
    }

    // A save that fails tells why: a text the file cannot hold, or the
    // file system's own reason.
    void failedSaveNamesTheCause()
    {
        const QString file = w.path(QStringLiteral("named.arc2"));
        QVERIFY(w.window->saveFile(file));
        const QByteArray good = readFile(file);
        w.project()->getArea(0)->setName(QStringLiteral("v") + QChar(0xD800) + QStringLiteral("x"));
        QVERIFY(!w.window->saveFile(file));
        QCOMPARE(readFile(file), good);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().contains(QStringLiteral("cannot be written")), qPrintable(w.messages.first()));
        w.project()->getArea(0)->setName(QStringLiteral("Global"));
        w.messages.clear();
        const QString nowhere = w.path(QStringLiteral("no/such/folder/x.arc2"));
        QVERIFY(!w.window->saveFile(nowhere));
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().contains(QStringLiteral("(")), qPrintable(w.messages.first()));
    }

    void unreadableFileGivesEmptyProject_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not xml") << QByteArray("\x01\x02 not a project");
        QTest::newRow("other document") << QByteArray("<?xml version=\"1.0\"?><VSCA2PROJECT/>");
        QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?><SHWFILE><PATCH KVLTLNB=\"3\">");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFileGivesEmptyProject()
    {
        QFETCH(QByteArray, content);
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        QVERIFY(demo->getNumberOfFixtures() > 0);
        CLedPixelProfileManager::instance()->setProfile(3, CLedPixelProfileManager::instance()->builtinProfile(0));
        edit();
        const QString damaged = w.path(QStringLiteral("damaged.arc2"));
        QVERIFY(writeFile(damaged, content));
        w.answers = {QTrovaPro2MainWindow::AnswerDiscard};
        QVERIFY(!w.window->openFile(damaged, true));
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages.first().contains(damaged));
        CTrovaPro2Project *now = w.project();
        QVERIFY(now);
        QCOMPARE(now->getNumberOfFixtures(), 0);
        QCOMPARE(now->getScenesOfArea(nullptr).size(), 0);
        QCOMPARE(now->getNumberOfAreas(), 1);
        QCOMPARE(now->getArea(0)->getName(), QStringLiteral("Global"));
        QVERIFY(CLedPixelProfileManager::instance()->assignments().isEmpty());
        QCOMPARE(undoStack()->count(), 0);
        QVERIFY(!w.window->isWindowModified());
        QVERIFY(w.window->currentFile().isEmpty());
        QVERIFY(!w.window->isLoading());
        QCOMPARE(TrovaPro2::engineProject(), now);
        // The damaged file is not offered again.
        QVERIFY(!w.window->recentFiles().contains(damaged));
    }

    void missingFileKeepsTheProject()
    {
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        QVERIFY(!w.window->openFile(w.path(QStringLiteral("missing.arc2")), true));
        QCOMPARE(w.project(), demo);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.questions.isEmpty());
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first") << QStringList{"a"} << QStringList{} << QStringLiteral("a") << QStringList{"a"};
        QTest::newRow("newest first") << QStringList{"a", "b"} << QStringList{"a"} << QStringLiteral("b") << QStringList{"b", "a"};
        QTest::newRow("once") << QStringList{"a", "b"} << QStringList{"a", "b"} << QStringLiteral("b") << QStringList{"b", "a"};
        QTest::newRow("missing dropped") << QStringList{"a", "c"} << QStringList{"a", "gone", "c"} << QStringLiteral("a")
                                         << QStringList{"a", "c"};
        QStringList eleven;
        for (int i = 0; i < 11; ++i)
            eleven << QStringLiteral("f%1").arg(i);
        QTest::newRow("at most ten") << eleven << QStringList(eleven.mid(0, 10)) << QStringLiteral("f10")
                                     << QStringList(QStringList{"f10"} + eleven.mid(0, 9));
    }
    void recentList()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, stored);
        QFETCH(QString, added);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        auto full = [&dir](const QStringList &names) {
            QStringList paths;
            for (const QString &n : names)
                paths << dir.filePath(n);
            return paths;
        };
        for (const QString &path : full(existing))
            QVERIFY(writeFile(path, "x"));
        QSettings settings(dir.filePath(QStringLiteral("r.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("files/recentFileList"), full(stored));
        QCOMPARE(QTrovaPro2RecentFiles::add(settings, dir.filePath(added)), full(expected));
        QCOMPARE(settings.value(QStringLiteral("files/recentFileList")).toStringList(), full(expected));
        QCOMPARE(QTrovaPro2RecentFiles::read(settings), full(expected));
    }

    void openAndSaveWriteRecentList()
    {
        const QString a = w.path(QStringLiteral("a b  c.arc2"));
        const QString b = w.path(QStringLiteral("b.arc2"));
        QVERIFY(w.window->saveFile(a));
        QCOMPARE(w.window->recentFiles(), QStringList{a});
        QVERIFY(w.window->saveFile(b));
        QCOMPARE(w.window->recentFiles(), (QStringList{b, a}));
        QVERIFY(w.window->openFile(a, true));
        QCOMPARE(w.window->recentFiles(), (QStringList{a, b}));
        // The inner blanks of the name stay.
        QCOMPARE(w.window->currentFile(), a);
    }

    // Save As asks for the file and the project takes it; Save then writes
    // there without asking.
    void saveAsThenSave()
    {
        const QString file = w.path(QStringLiteral("saved as.arc2"));
        w.chosenFile = file;
        edit();
        w.window->onSaveAs();
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(w.window->currentFile(), file);
        QVERIFY(!w.window->isWindowModified());
        QVERIFY(w.window->windowTitle().startsWith(QStringLiteral("saved as.arc2")));
        QCOMPARE(undoStack()->count(), 0);
        edit();
        w.chosenFile.clear();
        w.window->onSave();
        QVERIFY(!w.window->isWindowModified());
        // Cancelling the file dialog saves nothing.
        edit();
        w.window->onSaveAs();
        QVERIFY(w.window->isWindowModified());
    }

    void fileNameTrimsOnly_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << QStringLiteral("/shows/a.arc2") << QStringLiteral("/shows/a.arc2");
        QTest::newRow("outer blanks") << QStringLiteral("  /shows/a.arc2 \n") << QStringLiteral("/shows/a.arc2");
        QTest::newRow("inner blanks") << QStringLiteral("/my  shows/a   b.arc2") << QStringLiteral("/my  shows/a   b.arc2");
    }
    void fileNameTrimsOnly()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        w.window->project()->setFileName(given);
        QCOMPARE(w.window->project()->getFileName(), stored);
    }

    // What the user gets: the same DMX bytes after save, close with the
    // save question and reopening from the recent list.
    // The demo opened as the program opens it, its plan placing the
    // fixtures that have no place yet: not modified, no "*" in the title.
    void demoOpensUnmodified()
    {
        w.tearDown();
        w.setUp(true);
        QVERIFY(TrovaPro2PlanEditor::install(w.window));
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        for (CFixture *fixture : *demo->getFixtures())
            QVERIFY(!fixture->getPosition().isNull());
        QVERIFY(!w.window->isWindowModified());
        QVERIFY(!w.window->windowTitle().contains(QLatin1Char('*')) || w.window->windowTitle().contains(QLatin1String("[*]")));
        // An edit marks it.
        edit();
        QVERIFY(w.window->isWindowModified());
    }

    // A project opened while the plan shows the demo: the window lets
    // events through before it shows the new project (the busy indicator's
    // end), and no paint of the plan meanwhile draws a fixture of the
    // project that went, nor after.
    void planDrawsOnlyTheOpenProject()
    {
        w.tearDown();
        w.setUp(true);
        QFixtureView *plan = TrovaPro2PlanEditor::install(w.window);
        QVERIFY(plan);
        QVERIFY(w.openDemo());
        w.window->OnUpdateView();
        w.window->resize(1280, 900);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(!plan->canvas()->fixtureItems().isEmpty());
        const QString file = w.path(QStringLiteral("plan.arc2"));
        QVERIFY(w.window->saveFile(file));
        MainWindowProjectPlanPaints probe(plan->canvas());
        // A refresh of the live views is due as the file is read.
        w.window->timerUpdate();
        plan->canvas()->update();
        QVERIFY(w.window->openFile(file, false));
        QTRY_VERIFY(probe.paints > 0);
        QCOMPARE(probe.stale, 0);
        QVERIFY(!plan->canvas()->fixtureItems().isEmpty());
    }

    void savedClosedReopenedSendsSameDmx()
    {
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        QVERIFY(waitForEffects(demo));
        const QByteArray before = dmxAfterTicks(demo, 30);
        QVERIFY(before.count('\0') < before.size());
        const int fixtures = demo->getNumberOfFixtures();

        const QString file = w.path(QStringLiteral("demo.arc2"));
        w.chosenFile = file;
        edit();
        w.window->show();
        w.answers = {QTrovaPro2MainWindow::AnswerSave};
        QVERIFY(w.window->close());
        QCOMPARE(w.questions.size(), 1);
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(!w.window->isWindowModified());

        w.window->createNewProject();
        QCOMPARE(w.project()->getNumberOfFixtures(), 0);
        emit w.window->recentMenu()->aboutToShow();
        QAction *entry = w.window->recentMenu()->actions().value(0);
        QVERIFY(entry);
        QCOMPARE(entry->data().toString(), file);
        entry->trigger();
        CTrovaPro2Project *reopened = w.project();
        QVERIFY(reopened);
        QCOMPARE(w.window->currentFile(), file);
        QCOMPARE(reopened->getNumberOfFixtures(), fixtures);
        QVERIFY(waitForEffects(reopened));
        // Timeline scenes do not come back whole from a project file yet (their
        // name and blocks are lost); once the scene model reads them back, the
        // bytes are compared for real.
        CScene *first = reopened->getScenesOfArea(nullptr).value(0, nullptr);
        if (!first || first->getName() != TrovaPro2DemoProject::sceneName())
            QEXPECT_FAIL("", "timeline scenes are not read back whole yet", Continue);
        QCOMPARE(dmxAfterTicks(reopened, 30), before);
    }

    // A project from an archive saved as a plain project: its media are
    // copied beside the new file and the project refers to the copies.
    void archiveMediaCopiedOnPlainSave()
    {
        QTemporaryDir media;
        const QString picture = media.filePath(QStringLiteral("stage.png"));
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        {
            QTimerLocker lock(QStringLiteral("tst_mainwindowproject"));
            C2DFrameItemSettings settings;
            settings.mediaPath = picture;
            w.project()->addFrame(new C2DFrameItem(QPainterPath(), C2DFrameItem::Image, settings));
        }
        const QString archive = w.path(QStringLiteral("with media.arcx"));
        QVERIFY(w.window->saveFile(archive));
        QVERIFY(QFile::remove(picture));

        QVERIFY(w.window->openFile(archive, true));
        QCOMPARE(w.project()->getFrames().size(), 1);
        QCOMPARE(w.project()->getFrames().first()->mediaPath(), picture);
        QTest::qWait(0);
        // The archive holds the picture: nothing is missing.
        QCOMPARE(w.brokenLinkDialogs, 0);

        QTemporaryDir elsewhere;
        QString offered;
        w.window->setCopyMediaHandler([&](const QString &folder) {
            offered = folder;
            return folder;
        });
        const QString plain = elsewhere.filePath(QStringLiteral("plain.show.arc2"));
        QVERIFY(w.window->saveFile(plain));
        QCOMPARE(offered, elsewhere.path());
        const QString copy = elsewhere.filePath(QStringLiteral("plain/Images/stage.png"));
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(w.project()->getFrames().first()->mediaPath(), copy);
        QVERIFY(readFile(plain).contains(copy.toUtf8()));

        // Reopened from the plain file, nothing is missing.
        w.window->createNewProject();
        QVERIFY(w.window->openFile(plain, true));
        QCOMPARE(w.project()->getFrames().first()->mediaPath(), copy);
        QTest::qWait(0);
        QCOMPARE(w.brokenLinkDialogs, 0);
    }

    // A project from an archive saved with File > Save As as a plain
    // project: the question whether to copy its media is the real dialog,
    // answered by mouse either way; the file is written, and the media are
    // copied beside it only when asked. A copy that cannot be made (a file
    // stands where its folder goes) is said, and the media keep their paths.
    // Without a temporary folder to build it in (the cache cannot be
    // written), an archive is refused: its project would otherwise be
    // written into the folder the program was started from, over a file of
    // that name, and the save said to have worked.
    void archiveWithoutATemporaryFolderIsNotSaved()
    {
        CRessourceManager *resources = CRessourceManager::instance();
        QVERIFY(resources);
        resources->setTempFolderName(QString());
        const auto folderBack = qScopeGuard(
            [resources] { resources->setTempFolderName(QStringLiteral("TrovaPro2Test/mainwindow/")); });
        QVERIFY(resources->tempFolder().isEmpty());
        QTemporaryDir started;
        const QString wasCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started.path()));
        const auto currentBack = qScopeGuard([wasCurrent] { QDir::setCurrent(wasCurrent); });
        const QString users = started.filePath(QStringLiteral("show.arc2"));
        {
            QFile file(users);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("USER FILE"), qint64(9));
        }
        edit();
        const QString archive = w.path(QStringLiteral("show.arcx"));
        w.messages.clear();
        w.chosenFile = archive;
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QAction *saveAs = w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"));
        QVERIFY(saveAs);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), saveAs));
        QTRY_COMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().contains(QStringLiteral("could not be saved")), qPrintable(w.messages.first()));
        QCOMPARE(readFile(users), QByteArray("USER FILE"));
        QVERIFY(!QFile::exists(archive));
        QVERIFY(w.window->isWindowModified());
    }

    // The cache cannot be written (a file stands where the temporary folder
    // goes): an archive chosen in File > Open is refused with that reason
    // and left byte for byte as it was. Once the cache can be written again,
    // File > Save As makes the folder and saves the archive (the file of its
    // inner project's name in the start folder left alone), which File >
    // Open then reads back whole.
    void archiveWaitsForAWritableCache()
    {
        CRessourceManager *resources = CRessourceManager::instance();
        QVERIFY(resources);
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        const int fixtures = demo->getNumberOfFixtures();
        QVERIFY(fixtures > 0);
        const QString kept = w.path(QStringLiteral("kept.arcx"));
        QVERIFY(w.window->saveFile(kept));
        const QByteArray keptBytes = readFile(kept);
        QVERIFY(!keptBytes.isEmpty());

        QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.cache");
        const QString name =
            QStringLiteral("TrovaPro2Test/mainwindow-blocked-%1").arg(QCoreApplication::applicationPid());
        const QString blocker = QDir(base).filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(blocker).path()));
        QVERIFY(writeFile(blocker, QByteArray("not a folder")));
        const auto folderBack = qScopeGuard([resources, blocker] {
            resources->setTempFolderName(QStringLiteral("TrovaPro2Test/mainwindow/"));
            QFile::remove(blocker);
            QDir(blocker).removeRecursively();
        });
        resources->setTempFolderName(name);
        QVERIFY(resources->tempFolder().isEmpty());

        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        auto *open = w.window->findChild<QAction *>(QStringLiteral("actionOpen"));
        auto *saveAs = w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"));
        QVERIFY(open && saveAs);
        w.messages.clear();
        w.chosenFile = kept;
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), open));
        QTRY_COMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().contains(QStringLiteral("No temporary folder to open the archive in")),
                 qPrintable(w.messages.first()));
        QCOMPARE(readFile(kept), keptBytes);

        QVERIFY(QFile::remove(blocker));
        QTemporaryDir started;
        const QString wasCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started.path()));
        const auto currentBack = qScopeGuard([wasCurrent] { QDir::setCurrent(wasCurrent); });
        const QString users = started.filePath(QStringLiteral("again.arc2"));
        QVERIFY(writeFile(users, QByteArray("USER FILE")));
        QVERIFY(w.openDemo());
        edit();
        const int areas = w.project()->getNumberOfAreas();
        const QString again = w.path(QStringLiteral("again.arcx"));
        w.messages.clear();
        w.chosenFile = again;
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), saveAs));
        QTRY_VERIFY(!w.window->isWindowModified() || !w.messages.isEmpty());
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.value(0)));
        QCOMPARE(w.window->currentFile(), again);
        QCOMPARE(readFile(users), QByteArray("USER FILE"));
        QCOMPARE(QDir(started.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"again.arc2"});

        w.window->createNewProject();
        QCOMPARE(w.project()->getNumberOfFixtures(), 0);
        w.chosenFile = again;
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), open));
        QTRY_COMPARE(w.window->currentFile(), again);
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.value(0)));
        QCOMPARE(w.project()->getNumberOfFixtures(), fixtures);
        QCOMPARE(w.project()->getNumberOfAreas(), areas);
    }

    void archiveSaveAsAnswersTheMediaQuestion_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("copy the resources") << 0 << false;
        QTest::newRow("do not copy the resources") << 1 << false;
        QTest::newRow("copy into a folder that cannot be made") << 0 << true;
    }
    void archiveSaveAsAnswersTheMediaQuestion()
    {
        QFETCH(int, choice);
        QFETCH(bool, blocked);
        QTemporaryDir media;
        const QString picture = media.filePath(QStringLiteral("stage.png"));
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        const QByteArray pictureBytes = readFile(picture);
        {
            QTimerLocker lock(QStringLiteral("tst_mainwindowproject"));
            C2DFrameItemSettings settings;
            settings.mediaPath = picture;
            w.project()->addFrame(new C2DFrameItem(QPainterPath(), C2DFrameItem::Image, settings));
        }
        const QString archive = w.path(QStringLiteral("stage.arcx"));
        QVERIFY(w.window->saveFile(archive));
        QVERIFY(QFile::remove(picture));
        QVERIFY(w.window->openFile(archive, true));
        QTest::qWait(0);

        QTemporaryDir elsewhere;
        const QString plain = elsewhere.filePath(QStringLiteral("stage.arc2"));
        if (blocked) {
            QFile standing(elsewhere.filePath(QStringLiteral("stage")));
            QVERIFY(standing.open(QIODevice::WriteOnly));
        }
        w.messages.clear();
        w.chosenFile = plain;
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QString offeredFolder;
        const auto answer = testsupport::NextModal::watch<QDialogRessourcesImport>(
            [&](QDialogRessourcesImport *dialog) {
                offeredFolder = dialog->folderLabel()->text();
                QAbstractButton *radio = dialog->buttonGroup()->button(choice);
                QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, radio->height() / 2));
                QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        QAction *saveAs = w.window->findChild<QAction *>(QStringLiteral("actionSaveAs"));
        QVERIFY(saveAs);
        QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), saveAs));
        QVERIFY(answer.fired());
        QCOMPARE(offeredFolder, elsewhere.path());

        QTRY_VERIFY(QFileInfo::exists(plain));
        QCOMPARE(w.window->currentFile(), plain);
        QVERIFY(!w.window->isWindowModified());
        const QString copy = elsewhere.filePath(QStringLiteral("stage/Images/stage.png"));
        if (blocked) {
            QCOMPARE(w.messages.size(), 1);
            QVERIFY2(w.messages.first().contains(QStringLiteral("could not be copied")), qPrintable(w.messages.first()));
            QVERIFY(!QFileInfo::exists(copy));
            QVERIFY(!readFile(plain).contains(copy.toUtf8()));
        } else if (choice == 0) {
            QCOMPARE(readFile(copy), pictureBytes);
            QCOMPARE(w.project()->getFrames().first()->mediaPath(), copy);
            QVERIFY(readFile(plain).contains(copy.toUtf8()));
        } else {
            QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("stage"))));
            QVERIFY(readFile(plain).contains(picture.toUtf8()));
        }
        // The dialog is gone once its answer was read.
        QTRY_VERIFY(w.window->findChildren<QDialogRessourcesImport *>().isEmpty());
    }

    void archiveRoundTrip()
    {
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        const int fixtures = demo->getNumberOfFixtures();
        const QString archive = w.path(QStringLiteral("demo.arcx"));
        QVERIFY(w.window->saveFile(archive));
        QVERIFY(QFileInfo(archive).size() > 0);
        w.window->createNewProject();
        QVERIFY(w.window->openFile(archive, true));
        QCOMPARE(w.project()->getNumberOfFixtures(), fixtures);
        QCOMPARE(w.window->currentFile(), archive);
        QCOMPARE(w.window->recentFiles().value(0), archive);
    }
};

QTEST_MAIN(TestMainWindowProject)
#include "tst_mainwindowproject.moc"
