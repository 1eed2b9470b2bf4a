// A show of the previous generation (".shw") opened in the program's window
// as a user opens a file: File > Open through the file dialog (which offers
// such shows), File > Open recent, and the file dragged onto the window from
// a file manager's window. Each road imports it as the command line does,
// the whole import under the process lock (held while the import asks for a
// profile the library lacks): its patch, group and step scenes, no file
// name of its own (it is marked to be saved) and the show in the recent
// list. File > Save asks for a
// new name through the save dialog and never writes the show; the project
// saved opened again plays the bytes the import played. A damaged show is
// told with its cause and leaves an empty project. The window runs on a
// display of the test's own with a window manager.

#include "../../common/fixturelib/FxlTestSupport.h"
#include "../../common/show/ShowPatchTestSupport.h"
#include "LegacyShowTestSupport.h"
#include "ProgramWindowTestSupport.h"
#include "ShowReloadTestSupport.h"

#include "CBlockRackWithDmxIn.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CSceneArchi.h"
#include "CTrovaPro2Project.h"
#include "DragByMouse.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "OwnDisplay.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlCore.h"
#include "TestScreenshots.h"
#include "TrovaPro2.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"

#include <QDrag>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace showreloadtest;

namespace {

constexpr int kLegacyOpenTicks = 30;

// A file manager's window showing one file: pressed and moved, it drags the
// file's address, as a file manager does.
class LegacyOpenFileManager : public QLabel
{
public:
    explicit LegacyOpenFileManager(const QString &path)
        : QLabel(QFileInfo(path).fileName())
        , m_path(path)
    {
        resize(200, 60);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_path)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QString m_path;
};

QByteArray legacyOpenFixture(const QString &profileName, int channels, int address, int universe)
{
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(profileName, channels, 2));
    return legacyShowFixture(profile.get(), address, universe);
}

// The show: two universes; three dimmers, the last of a profile the library
// lacks ("Maker/Gone.fxl"); a group; a scene of two steps (fixture values and
// universe values) and an empty one.
QByteArray legacyOpenShow()
{
    const QString dim = QStringLiteral("Maker/Dim4.fxl2");
    const QByteArray body =
        "<CONFIGURATION NBUNIVERS=\"2\"/><PATCH NBFIXTURE=\"3\"><FIXTURES><LIBRARY NAME=\"Maker/Dim4.fxl\"/>"
        + legacyOpenFixture(dim, 4, 1, 1) + legacyOpenFixture(dim, 4, 10, 1) + "<LIBRARY NAME=\"Maker/Gone.fxl\"/>"
        + legacyOpenFixture(dim, 4, 1, 2)
        + "</FIXTURES></PATCH><FIXTUREGROUP TYPE=\"0\"><GROUP NAME=\"Front\"><FIXTURE ADDRESS=\"10\" UNIVERS=\"1\"/>"
          "<FIXTURE ADDRESS=\"1\" UNIVERS=\"2\"/></GROUP></FIXTUREGROUP>"
          "<SCENES NBSCENE=\"2\"><SCENE NAME=\"Intro\"><STEP FADETIME=\"0\" WAITTIME=\"10\"><FIXDMX UNIVERS=\"1\" "
          "ADDRESS=\"10\" DATA=\""
        + legacyShowHexZip("\xc8\x64\x32\x19") + "\"/><FIXDMX UNIVERS=\"2\" ADDRESS=\"1\" DATA=\""
        + legacyShowHexZip("\x0b\x16") + "\"/></STEP><STEP FADETIME=\"0\" WAITTIME=\"10\"><DMX UNIVERS_0=\"7,8,9\"/>"
        + "</STEP></SCENE><SCENE NAME=\"Empty\"/></SCENES>";
    return legacyShowScrambled("<?xml version=\"1.0\"?><SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"15.800\">"
                               + body + "</SHWFILE>");
}

// The missing profile's question: how often it was asked, whether the
// process lock was held then, and the user's answer.
int g_legacyOpenAsked = 0;
bool g_legacyOpenLocked = false;
QString g_legacyOpenAnswer;

QString legacyOpenAnswerProfile(const QString &)
{
    ++g_legacyOpenAsked;
    g_legacyOpenLocked = QTimerLocker::isHeldByCurrentThread();
    return g_legacyOpenAnswer;
}

QStringList legacyOpenAddresses(CShow *show)
{
    QStringList lines;
    for (CFixture *f : *show->getFixtures())
        lines << f->getAddress()->toString();
    return lines;
}

} // namespace

class TestLegacyShowOpen : public QObject, private ProgramWindow
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<FxlTest::TempLibrary> library;
    QString showPath;
    QByteArray showBytes;
    QStringList messages;

    CTrovaPro2Project *project() const { return dynamic_cast<CTrovaPro2Project *>(window->project()); }
    QAction *fileAction(const QString &text) const
    {
        for (QAction *menu : window->menuBar()->actions()) {
            for (QAction *entry : menu->menu() ? menu->menu()->actions() : QList<QAction *>()) {
                if (entry->text().remove(QLatin1Char('&')).startsWith(text))
                    return entry;
            }
        }
        return nullptr;
    }

    // The path typed into the next file dialog, then Return; its filters
    // and caption are noted.
    std::unique_ptr<testsupport::NextModal> answerFileDialog(const QString &path, QStringList *filters,
                                                             const QString &shot = QString())
    {
        // The next modal dialog is the file dialog (any other is refused).
        return std::make_unique<testsupport::NextModal>([path, filters, shot](QDialog *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QLineEdit *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name) {
                modal->reject();
                return;
            }
            if (filters)
                *filters = dialog->nameFilters();
            name->setText(path);
            if (!shot.isEmpty())
                testsupport::TestScreenshots::keep(dialog->grab(), shot);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    // File > Open, the path given in the file dialog.
    void openByDialog(const QString &path, QStringList *filters = nullptr, const QString &shot = QString())
    {
        const auto chooser = answerFileDialog(path, filters, shot);
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->findChild<QAction *>(QStringLiteral("actionOpen"))));
        QTRY_VERIFY(chooser->fired());
    }

    // What the import made of the show, as the user finds it.
    void checkImported()
    {
        QVERIFY(project());
        QCOMPARE(legacyOpenAddresses(project()), (QStringList{"1:1", "1:10", "2:1"}));
        QCOMPARE(project()->getNumberOfAreas(), 1);
        QCOMPARE(project()->getArea(0)->getName(), QStringLiteral("Global"));
        const QList<CFixtureBeamSelectionsShowArchi *> groups = project()->getBeamSelectionsOfArea(nullptr);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.at(0)->getName(), QStringLiteral("Front"));
        QCOMPARE(groups.at(0)->getBeams().size(), 2);
        const QList<CScene *> scenes = project()->getScenesOfArea(nullptr);
        QCOMPARE(scenes.size(), 2);
        QCOMPARE(scenes.at(0)->getName(), QStringLiteral("Intro"));
        auto *intro = dynamic_cast<CSceneArchi *>(scenes.at(0));
        QVERIFY(intro);
        QCOMPARE(dynamic_cast<CBlockRackWithDmxIn *>(intro->recordedDmxRack())->stepCount(), 2);
        // Asked for the missing profile once, under the process lock.
        QCOMPARE(g_legacyOpenAsked, 1);
        QVERIFY(g_legacyOpenLocked);
        // No file of its own: the title does not name the show, and it is
        // to be saved (closing asks); the show heads the recent list.
        QVERIFY(window->currentFile().isEmpty());
        QVERIFY2(!window->windowTitle().contains(QStringLiteral(".shw")), qPrintable(window->windowTitle()));
        QVERIFY(window->isWindowModified());
        QCOMPARE(window->recentFiles().value(0), showPath);
        QVERIFY(messages.isEmpty());
    }

    // The first scene played from its start.
    QByteArray playIntro()
    {
        CScene *intro = project()->getScenesOfArea(nullptr).value(0);
        if (!intro)
            return QByteArray();
        {
            QTimerLocker lock(QStringLiteral("legacy show open test"));
            project()->StopAllScenes();
            project()->startScene(intro);
            intro->setCurrentTime(KVLTime(0));
        }
        return engineBytes(project(), kLegacyOpenTicks);
    }

private slots:
    void initTestCase()
    {
        TrovaPro2StartUp::installModel();
        library = std::make_unique<FxlTest::TempLibrary>();
        QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Maker/Dim4.fxl2"), 4, 2));
        // The user answers the missing profile's question with Dim4.
        g_legacyOpenAnswer = library->path() + QStringLiteral("Maker/Dim4.fxl2");
        QtKvlCore::instance()->setMissingProfileResolver(&legacyOpenAnswerProfile);
        showPath = dir.filePath(QStringLiteral("old.shw"));
        showBytes = legacyOpenShow();
        QFile file(showPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(showBytes), showBytes.size());
    }
    void cleanupTestCase() { QtKvlCore::instance()->setMissingProfileResolver(nullptr); }
    void init()
    {
        build(new ProgramWindowHost, QSize(1280, 900));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->setMessageHandler([this](const QString &title, const QString &text) { messages << title + ": " + text; });
        window->createNewProject();
        g_legacyOpenAsked = 0;
        g_legacyOpenLocked = false;
        messages.clear();
    }
    void cleanup() { drop(); }

    void roads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("file dialog") << QStringLiteral("dialog");
        QTest::newRow("open recent") << QStringLiteral("recent");
        QTest::newRow("dropped on the window") << QStringLiteral("drop");
    }
    void roads()
    {
        QFETCH(QString, road);
        if (road == QLatin1String("dialog")) {
            QStringList filters;
            openByDialog(showPath, &filters, QStringLiteral("legacy-show-open-dialog.png"));
            // The dialog offers the shows with the projects, and alone.
            QVERIFY2(filters.value(0).contains(QStringLiteral("*.shw")), qPrintable(filters.join('\n')));
            QVERIFY2(filters.filter(QStringLiteral("*.shw")).size() >= 2, qPrintable(filters.join('\n')));
        } else if (road == QLatin1String("recent")) {
            openByDialog(showPath);
            QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), fileAction(QStringLiteral("New"))));
            QVERIFY(project()->getFixtures()->count() == 0);
            g_legacyOpenAsked = 0;
            QMenu *recent = window->recentMenu();
            QVERIFY(recent && recent->isEnabled());
            // File > Open recent > the show, by mouse.
            QAction *open = window->findChild<QAction *>(QStringLiteral("actionOpen"));
            QMenu *file = nullptr;
            for (QAction *title : window->menuBar()->actions()) {
                if (title->menu() && title->menu()->actions().contains(open))
                    file = title->menu();
            }
            QVERIFY(file);
            QTest::mouseClick(window->menuBar(), Qt::LeftButton, Qt::NoModifier,
                              window->menuBar()->actionGeometry(file->menuAction()).center());
            QTRY_VERIFY(file->isVisible());
            const QPoint at = file->actionGeometry(recent->menuAction()).center();
            QTest::mouseMove(file, at - QPoint(2, 0));
            QTest::mouseMove(file, at);
            QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, at);
            QTRY_VERIFY(recent->isVisible());
            QAction *entry = recent->actions().value(0);
            QVERIFY(entry);
            QCOMPARE(entry->data().toString(), showPath);
            const QPoint on = recent->actionGeometry(entry).center();
            QTest::mouseMove(recent, on - QPoint(2, 0));
            QTest::mouseMove(recent, on);
            QTest::mouseClick(recent, Qt::LeftButton, Qt::NoModifier, on);
            QTRY_VERIFY(!file->isVisible());
        } else {
            LegacyOpenFileManager files(showPath);
            files.move(window->mapToGlobal(QPoint(40, 40)));
            files.show();
            QVERIFY(QTest::qWaitForWindowExposed(&files));
            QWidget *target = window->centralWidget() ? window->centralWidget() : window;
            QVERIFY(testsupport::dragByMouse(&files, files.rect().center(), target, target->rect().center()));
            // Opened once the drop has finished.
            QTRY_VERIFY(project() && project()->getFixtures()->count() == 3);
        }
        checkImported();
        testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("legacy-show-opened-%1.png").arg(road));
        const QByteArray played = playIntro();
        QVERIFY(!played.isEmpty());
        // The first step: the fixture at 1:10 and the one at 2:1.
        QCOMPARE(QByteArray(played.constData() + 9, 4), QByteArray("\xc8\x64\x32\x19"));
        QCOMPARE(QByteArray(played.constData() + 512, 2), QByteArray("\x0b\x16"));

        // File > Save: the save dialog asks for a new name; the show stays as
        // it was.
        const QString saved = dir.filePath(QStringLiteral("imported-%1.arc2").arg(road));
        QStringList filters;
        {
            const auto chooser = answerFileDialog(saved, &filters);
            QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), fileAction(QStringLiteral("Save"))));
            QTRY_VERIFY(chooser->fired());
        }
        QVERIFY2(filters.filter(QStringLiteral("*.shw")).isEmpty(), qPrintable(filters.join('\n')));
        QCOMPARE(window->currentFile(), saved);
        QVERIFY(QFileInfo(saved).isFile());
        QCOMPARE(fileBytes(showPath), showBytes);

        // Opened again, it plays what the import played.
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), fileAction(QStringLiteral("New"))));
        openByDialog(saved);
        QCOMPARE(window->currentFile(), saved);
        QCOMPARE(legacyOpenAddresses(project()), (QStringList{"1:1", "1:10", "2:1"}));
        const QByteArray again = playIntro();
        QVERIFY2(again == played, qPrintable(engineBytesDifference(again, played, kLegacyOpenTicks)));
        QVERIFY(messages.isEmpty());
    }

    // A damaged show: told with its cause, an empty project in its place,
    // the recent list as it was.
    void damagedShowIsTold()
    {
        const QString damaged = dir.filePath(QStringLiteral("damaged.shw"));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(showBytes.left(showBytes.size() / 2));
        }
        const QStringList recentBefore = window->recentFiles();
        openByDialog(damaged);
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("damaged.shw")), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(QStringLiteral("The show file is damaged")), qPrintable(messages.first()));
        QVERIFY(project());
        QCOMPARE(project()->getFixtures()->count(), 0);
        QVERIFY(window->currentFile().isEmpty());
        QCOMPARE(window->recentFiles(), recentBefore);
    }
};

int main(int argc, char **argv)
{
    // A display of its own, before the application: the drag from the file
    // manager's window runs through the display's own drag and drop.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1400, 1000));
    return runProgramWindowTest<TestLegacyShowOpen>(argc, argv);
}

#include "tst_legacyshowopen.moc"
