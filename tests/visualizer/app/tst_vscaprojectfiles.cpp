/*
 * Runs a real main window and the current project through saving, opening, the recent list and the
 * save question, checking files on disk, window state and the messages shown. Each test starts
 * from the fresh window, unnamed project and empty undo stack that init() sets up, while files in
 * the temporary folder stay from one test to the next. Save and open paths are mostly set on the
 * window beforehand. Where a modal dialog is expected, its answer is armed before the call that
 * opens it, because that call does not return until the dialog closes.
 */
#include "VscaAppTestSupport.h"

#include "ARACrypt.h"
#include "CDirectoryPath.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "QKvlXmlAttributeBound.h"
#include "SMaterial.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>
#include <QXmlStreamReader>


#include <sys/stat.h>

using namespace VscaAppTest;

// Qt Test runs the private slots as tests, apart from init(), which runs before every test and
// every data row, and cleanupTestCase(), which runs once at the end. A slot ending in _data fills
// the table for the test of the same name.
class tst_VscaProjectFiles : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run and is deleted with this object. Files written by earlier
    // tests or rows are still there, so a test that needs a name to be free must remove it first.
    QTemporaryDir folder;
    // Owned here: init() deletes and recreates it for every test, so lists such as warnings,
    // errors and proposals do not carry over.
    TestMainWindow *window = nullptr;

    QString pathOf(const QString &name) const { return folder.filePath(name); }

    // The window's project edited: marked modified with one undo step.
    void edit()
    {
        // A plain QUndoCommand does nothing on undo or redo, so the step is there to be counted
        // and leaves the project's data as it was. The stack takes ownership of it.
        undoStack()->push(new QUndoCommand(QStringLiteral("edit")));
        CViscora2App::instance()->setModified(true);
    }

    // Answers the coming file question with the path, then returns what saveProjectAs() reports.
    // The path stays set, so a later save that asks again would get the same answer.
    bool saveAs(const QString &path)
    {
        window->savePath = path;
        return window->saveProjectAs();
    }

private slots:
    void init()
    {
        // Settings are cleared before the window is built, so a new window cannot pick up values
        // left by the previous test. On the first run the window is still null, and deleting null
        // does nothing.
        resetSettings();
        delete window;
        window = new TestMainWindow();
        CVscaProject::setCurrent(new CVscaProject());
        CVscaProject::current()->createNew();
        window->setCurrentFile(QString());
        // Comes last, so tests that count undo steps start from zero whatever the calls above did.
        clearUndoStack();
    }
    void cleanupTestCase()
    {
        delete window;
        window = nullptr;
    }

    void saveOfANeverSavedProjectAsksWhere()
    {
        QVERIFY(!window->hasFileName());
        QCOMPARE(CVscaProject::current()->filePath, QStringLiteral("default.vsca2"));
        edit();
        window->savePath = pathOf(QStringLiteral("first.vsca2"));
        QVERIFY(window->saveProject());
        // One proposal means the user was asked exactly once. The count must still be 1 after the
        // second save below, which shows that the known file name was reused.
        QCOMPARE(window->proposals.size(), 1);
        QVERIFY(window->proposals.first().endsWith(QStringLiteral("/default.vsca2")));
        // The proposed place must lie outside the application's own directory, although the name
        // offered is still the default one.
        QVERIFY(!isPathInside(window->proposals.first(), CDirectoryPath::applicationDirectory().path()));
        QVERIFY(QFile::exists(pathOf(QStringLiteral("first.vsca2"))));
        QVERIFY(!QFile::exists(CDirectoryPath::applicationDirectory().path() + QStringLiteral("default.vsca2")));
        QVERIFY(!window->isWindowModified());
        QVERIFY(!window->saveAction()->isEnabled());
        // A successful save empties the undo stack as well as clearing the modified mark.
        // failedSaveKeepsFileMarkAndUndo() checks the opposite case.
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(CViscora2App::projectTitle(), QStringLiteral("first.vsca2"));
        // Saved once, Save writes the same file without asking.
        edit();
        QVERIFY(window->saveProject());
        QCOMPARE(window->proposals.size(), 1);
    }

    void cancelledSaveAsWritesNothing()
    {
        edit();
        // An empty path stands for a cancelled file dialog. The save must then report false and
        // keep both the modified mark and the undo step.
        window->savePath.clear();
        QVERIFY(!window->saveProject());
        QVERIFY(window->isWindowModified());
        QCOMPARE(undoStack()->count(), 1);
    }

    void saveAsAddsTheExtensionWhenNoneWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << QStringLiteral("plain") << QStringLiteral("plain.vsca2");
        QTest::newRow("trailing dot") << QStringLiteral("dotted.") << QStringLiteral("dotted.vsca2");
        QTest::newRow("project extension") << QStringLiteral("kept.vsca2") << QStringLiteral("kept.vsca2");
        // Any extension the user typed is kept, not just the project's own, so show.v2 does not
        // become show.v2.vsca2.
        QTest::newRow("another extension") << QStringLiteral("show.v2") << QStringLiteral("show.v2");
        // The dot belongs to the folder and not to the file name, so name still counts as having
        // no extension. A search for a dot in the whole path would get this row wrong.
        QTest::newRow("dotted folder") << QStringLiteral("a.b/name") << QStringLiteral("a.b/name.vsca2");
    }
    void saveAsAddsTheExtensionWhenNoneWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // The folder has to exist before the save, since saving into a missing folder fails.
        // mkpath() also succeeds when the folder is already there, so every row can call it.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("a.b")));
        edit();
        QVERIFY(saveAs(pathOf(typed)));
        QVERIFY(QFileInfo(pathOf(saved)).isFile());
        // When the name was completed, nothing may be left under the name as typed. For the rows
        // where both are equal this check would contradict the one above.
        if (typed != saved)
            QVERIFY(!QFileInfo::exists(pathOf(typed)));
        QCOMPARE(CViscora2App::projectTitle(), QFileInfo(saved).fileName());
        QVERIFY(!window->isWindowModified());
    }

    void savedFileIsTheScrambledDocument()
    {
        const QString path = pathOf(QStringLiteral("scrambled.vsca2"));
        QVERIFY(saveAs(path));
        QByteArray bytes = fileBytes(path);
        QXmlStreamReader plain(bytes);
        // Passes unless the raw bytes yield a root element without an error, that is, unless the
        // file on disk is readable as plain XML.
        QVERIFY(!(plain.readNextStartElement() && !plain.hasError()));
        ARACrypt crypt;
        // Works in place on the byte array. The same call serves both directions in these tests:
        // here it turns saved bytes into XML, and attributesOfOneElementAreBounded() uses it to
        // scramble XML.
        crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
        QXmlStreamReader reader(bytes);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("VSCA2FILE"));
        QCOMPARE(reader.attributes().value(QStringLiteral("VERSION_SOFT")).toString(), QStringLiteral("26.224.0.68"));
    }

    // Pictures and videos the project names that are gone when it is opened
    // from the File menu: one message names each of them once; the objects
    // keep the names (the files may come back). A picture that is there is
    // not named.
    void missingPicturesToldOnceOnOpen()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(pathOf(QStringLiteral("here.png"))));
        const QStringList planes = {QStringLiteral("floor"), QStringLiteral("back"), QStringLiteral("front"),
                                    QStringLiteral("left")};
        // Matched to the planes by index: floor and back share one missing picture, front names a
        // missing video, left a picture that exists. The shared name is what shows that duplicates
        // are told once.
        const QStringList textures = {pathOf(QStringLiteral("gone.png")), pathOf(QStringLiteral("gone.png")),
                                      pathOf(QStringLiteral("clip.mp4")), pathOf(QStringLiteral("here.png"))};
        for (int i = 0; i < planes.size(); ++i) {
            auto *plane = dynamic_cast<CVscaObject3D *>(CVscaProject::current()->findObjectByName(planes.at(i)));
            QVERIFY(plane);
            // Copies the plane's own material when it has one, so that just the texture changes,
            // and starts from a default material otherwise.
            auto *own = new SMaterial(plane->ownMaterial() ? *plane->ownMaterial() : SMaterial());
            own->textureFile = textures.at(i);
            plane->setOwnMaterial(own);
        }
        const QString path = pathOf(QStringLiteral("pictures.vsca2"));
        QVERIFY(saveAs(path));
        // Saving with missing pictures must not warn. It also makes sure that the single warning
        // counted later comes from opening.
        QVERIFY(window->warnings.isEmpty());

        window->openPath = path;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->openAction()));
        QCOMPARE(CVscaProject::current()->filePath, path);
        QCOMPARE(window->warnings.size(), 1);
        const QString told = window->warnings.first();
        QVERIFY2(told.startsWith(QStringLiteral("Pictures not found: ")), qPrintable(told));
        QCOMPARE(told.count(QStringLiteral("gone.png")), 1);
        QCOMPARE(told.count(QStringLiteral("clip.mp4")), 1);
        QVERIFY(!told.contains(QStringLiteral("here.png")));
        // Looked up again because opening replaces the current project, so the plane pointers from
        // the loop above must not be used here.
        auto *floor = dynamic_cast<CVscaObject3D *>(CVscaProject::current()->findObjectByName(QStringLiteral("floor")));
        QVERIFY(floor && floor->ownMaterial());
        QCOMPARE(floor->ownMaterial()->textureFile, pathOf(QStringLiteral("gone.png")));
    }

    void opensScrambledAndPlainFiles_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("scrambled") << 0;
        QTest::newRow("plain") << 1;
        QTest::newRow("plain without declaration") << 2;
    }
    void opensScrambledAndPlainFiles()
    {
        QFETCH(int, form);
        const QString saved = pathOf(QStringLiteral("source%1.vsca2").arg(form));
        QVERIFY(saveAs(saved));
        const int objects = CVscaProject::current()->objects.size();
        QVERIFY(objects > 0);
        QByteArray bytes = fileBytes(saved);
        // Form 0 keeps the bytes as saved. Forms 1 and 2 are turned into plain XML first, and form
        // 2 also loses its declaration.
        if (form > 0) {
            ARACrypt crypt;
            crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
            // Cuts just past the closing mark of the declaration. For <?xml version="1.0"?> that
            // mark starts at index 19, so the text from index 21 on is kept.
            if (form == 2 && bytes.startsWith("<?xml"))
                bytes = bytes.mid(bytes.indexOf("?>") + 2);
        }
        const QString path = pathOf(QStringLiteral("opened%1.vsca2").arg(form));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();

        // Kept for comparing addresses only. The object must not be read through this pointer
        // after openFile(), which puts another project in its place.
        CVscaProject *before = CVscaProject::current();
        QVERIFY(window->openFile(path));
        QVERIFY(window->errors.isEmpty());
        QVERIFY(CVscaProject::current() != before);
        QCOMPARE(CVscaProject::current()->objects.size(), objects);
        QCOMPARE(CViscora2App::projectTitle(), QFileInfo(path).fileName());
        QCOMPARE(window->recentFiles().first(), path);
        QVERIFY(window->hasFileName());
    }

    // A project naming a FIFO as its model opens: the model is named in a
    // warning over the window, which is usable once it is closed.
    void modelThatIsAFifoOpensWithAMessage()
    {
        const QString fifo = pathOf(QStringLiteral("pipe.dae"));
        // mkfifo() fails when the name already exists, so a leftover is removed first.
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString path = pathOf(QStringLiteral("fifo.vsca2"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The FIFO has no writer, and opening one for reading normally blocks until a writer
        // appears. A loader that simply opened the model would hang here, so the check has to come
        // before the open.
        out.write("<VSCA2FILE VERSION=\"3\"><OBJECTS><OBJECT3D NAME=\"pipe\" TYPE=\"1\" FILE3D=\"" + fifo.toUtf8()
                  + "\"/></OBJECTS></VSCA2FILE>");
        out.close();
        window->show();
        QStringList shown;
        // Set up before openFile() because the warning is modal: this callback runs while
        // openFile() is still waiting for it to close. The label texts are collected first, since
        // the dialog may be gone after the click.
        const auto notice = testsupport::NextModal::watch<QWidget>([&shown](QWidget *modal) {
            for (QLabel *label : modal->findChildren<QLabel *>())
                shown << label->text();
            // Optional: when the variable holds a file name, a picture of the dialog is saved
            // there. The test result does not depend on it.
            const QString screenshot = qEnvironmentVariable("VSCA_SCREENSHOT");
            if (!screenshot.isEmpty())
                modal->grab().save(screenshot);
            for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
                if (button->isVisible()) {
                    button->click();
                    // Stops at the first visible button, because the click may close the dialog
                    // and the remaining buttons should not be touched then.
                    return;
                }
            }
        });
        QVERIFY(window->openFile(path));
        QVERIFY(notice.fired());
        QVERIFY(window->errors.isEmpty());
        // The project holds the one object from the file even though its model could not be
        // loaded.
        QCOMPARE(CVscaProject::current()->objects.size(), 1);
        const QString text = shown.join(QLatin1Char(' '));
        QVERIFY2(text.contains(fifo) && text.contains(QStringLiteral("not a regular file")), qPrintable(text));
        QVERIFY(!window->isBusy());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(CViscora2App::projectTitle(), QStringLiteral("fifo.vsca2"));
    }

    // Older projects: both extensions are scrambled whole with the older
    // key, ISO-8859-1 with CR LF line ends and no declaration.
    void opensOlderProjects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("vscas") << QStringLiteral("older.vscas");
        QTest::newRow("vscasd") << QStringLiteral("older.vscasd");
    }
    void opensOlderProjects()
    {
        QFETCH(QString, name);
        // The byte E8 is è in ISO-8859-1 but is not valid UTF-8 when followed by n. The layer name
        // therefore survives only if the file is decoded as ISO-8859-1.
        QByteArray bytes("<SHWFILE VERSION=\"3\">\r\n  <VSCASTAGEPARAM VSCASINTENS=\"50\" VSCASSIZEX=\"800\" "
                         "VSCASSIZEY=\"300\" VSCASSIZEZ=\"600\"/>\r\n  <VSCALAYERPARAM VSCALNAME=\"Sc\xe8ne\" "
                         "VSCALVISIBLE=\"1\"/>\r\n</SHWFILE>\r\n");
        ARACrypt crypt;
        crypt.transformBytes(QString::fromLatin1(ARACrypt::FallbackKey), bytes);
        const QString path = pathOf(name);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();

        QVERIFY(window->openFile(path));
        QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(QLatin1Char('\n'))));
        CVscaProject *project = CVscaProject::current();
        // The three sizes differ, so swapped axes would be noticed.
        QCOMPARE(project->sceneSize, QVector3D(800, 300, 600));
        QStringList names;
        for (CVscaObject *o : project->objects)
            names << o->name;
        QVERIFY2(names.contains(QString::fromLatin1("Sc\xe8ne")), qPrintable(names.join(QLatin1Char('|'))));
        // The document does not mention floor, so this object must be supplied while an older
        // project is opened.
        QVERIFY(names.contains(QStringLiteral("floor")));
    }

    // A project, plain or scrambled, or an older project, whose root has as
    // many attributes as a document may give an element opens through
    // File > Open and its file dialog; one more is refused by name, with its
    // line, and a fresh project takes its place.
    void attributesOfOneElementAreBounded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("attributes"); // of the root, with its own
        QTest::addColumn<bool>("opens");
        // Taken from the class that sets the bound, so the rows on either side of it follow when
        // the bound changes.
        const int most = QKvlXmlAttributeBound::MaxAttributes;
        QTest::newRow("project at the bound") << QStringLiteral("bound.vsca2") << most << true;
        QTest::newRow("project past the bound") << QStringLiteral("past.vsca2") << most + 1 << false;
        // A negative count marks a project to be scrambled. The test takes the sign as the flag
        // and the absolute value as the count. Older projects need no sign, as they are scrambled
        // in every row.
        QTest::newRow("scrambled project past the bound") << QStringLiteral("past.vsca2") << -(most + 1) << false;
        QTest::newRow("project of 12,000 attributes") << QStringLiteral("many.vsca2") << 12000 << false;
        QTest::newRow("older project at the bound") << QStringLiteral("bound.vscas") << most << true;
        QTest::newRow("older project past the bound") << QStringLiteral("past.vscas") << most + 1 << false;
    }
    void attributesOfOneElementAreBounded()
    {
        QFETCH(QString, name);
        QFETCH(int, attributes);
        QFETCH(bool, opens);
        const bool older = name.endsWith(QLatin1String(".vscas"));
        const bool scrambled = attributes < 0;
        attributes = qAbs(attributes);
        QByteArray root = older ? "<SHWFILE VERSION=\"3\"" : "<VSCA2FILE VERSION=\"3\"";
        // Starts at 1 because VERSION is already one attribute: a count of 3 gives VERSION, X1 and
        // X2. The numbered names keep them distinct, since XML forbids repeating an attribute
        // within an element.
        for (int i = 1; i < attributes; ++i)
            root += " X" + QByteArray::number(i) + "=''";
        QByteArray bytes = older ? root + ">\r\n  <VSCASTAGEPARAM VSCASINTENS=\"50\" VSCASSIZEX=\"800\" VSCASSIZEY=\"300\" "
                                          "VSCASSIZEZ=\"600\"/>\r\n</SHWFILE>\r\n"
                                 : "<?xml version=\"1.0\"?>\n" + root + "><CONFIGURATION SCENESIZEX=\"800\" "
                                   "SCENESIZEY=\"300\" SCENESIZEZ=\"600\"/></VSCA2FILE>";
        if (older || scrambled) {
            ARACrypt crypt;
            crypt.transformBytes(QString::fromLatin1(older ? ARACrypt::FallbackKey : ARACrypt::MainKey), bytes);
        }
        const QString path = pathOf(name);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();

        window->show();
        // Ctrl+O is sent as a shortcut, which needs the window to be active and not merely shown.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->realFileDialogs = true;
        bool answered = false;
        QElapsedTimer clock;
        // The file dialog: the path typed, then Return.
        testsupport::NextModal::answer<QFileDialog>([&](QFileDialog *dialog) {
            answered = true;
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(path);
            // Started just before Return, so the time reported covers handling the file and not
            // bringing up the dialog.
            clock.start();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Returns after the dialog has been answered, so the results can be checked directly
        // below.
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        window->realFileDialogs = false;
        QVERIFY(answered);
        qInfo("%s: %s after %lld ms", qPrintable(name), opens ? "opened" : "refused", clock.elapsed());
        if (opens) {
            QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(QLatin1Char('\n'))));
            QCOMPARE(CVscaProject::current()->sceneSize, QVector3D(800, 300, 600));
            QCOMPARE(window->recentFiles().first(), path);
        } else {
            QCOMPARE(window->errors.size(), 1);
            const QString line = QStringLiteral("too many attributes in one element (line %1; at most %2)")
                                     .arg(older ? 1 : 2)
                                     .arg(QKvlXmlAttributeBound::MaxAttributes);
            QVERIFY2(window->errors.first().contains(line), qPrintable(window->errors.first()));
            QVERIFY(window->errors.first().contains(path));
            // A refused file must leave neither its own path nor a half-loaded document behind:
            // the current project is the unnamed default again.
            QCOMPARE(CVscaProject::current()->filePath, QStringLiteral("default.vsca2"));
            QVERIFY(!window->recentFiles().contains(path));
        }
        QVERIFY(!window->isBusy());
    }

    void failedSaveKeepsFileMarkAndUndo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cause"); // what the message names
        // The targets already end in .vsca2, so no extension is added and the save fails at
        // exactly the path given. The three rows fail for different reasons, and each cause must
        // reach the user in the message.
        QTest::newRow("a folder") << QStringLiteral("folder.vsca2") << QStringLiteral("Filename refers to a directory");
        QTest::newRow("missing folder") << QStringLiteral("missing/x.vsca2") << QStringLiteral("No such file or directory");
        QTest::newRow("below a file") << QStringLiteral("good.vsca2/x.vsca2") << QStringLiteral("Not a directory");
    }
    void failedSaveKeepsFileMarkAndUndo()
    {
        QFETCH(QString, target);
        QFETCH(QString, cause);
        const QString good = pathOf(QStringLiteral("good.vsca2"));
        // This first save gives the window a file name and supplies the file that the third row
        // uses as if it were a folder. Its bytes are kept to show that a failed save elsewhere
        // leaves it alone.
        QVERIFY(saveAs(good));
        const QByteArray goodBytes = fileBytes(good);
        QDir(folder.path()).mkpath(QStringLiteral("folder.vsca2"));
        edit();
        QVERIFY(!saveAs(pathOf(target)));
        QCOMPARE(window->warnings, QStringList({QStringLiteral("An error occurred: Save File error: ") + cause}));
        QVERIFY(window->isWindowModified());
        QVERIFY(window->saveAction()->isEnabled());
        // The step from edit() must survive, so the user can still undo after a save that failed.
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(fileBytes(good), goodBytes);
        QVERIFY(QFileInfo(pathOf(QStringLiteral("folder.vsca2"))).isDir());
        QVERIFY(!window->isBusy());
    }

    void failedOpenLeavesAFreshProject_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("damaged") << QByteArray("\x01\x02 not a project at all") << true;
        QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?><VSCA2FILE VERSION=\"3\"><OBJECT") << true;
        // The content is not used here: exists is false, so no file is written at all.
        QTest::newRow("missing") << QByteArray() << false;
    }
    void failedOpenLeavesAFreshProject()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString good = pathOf(QStringLiteral("kept.vsca2"));
        // Saved first so that the window has a file name to lose and the recent list has an entry
        // that must stay in front after the failure.
        QVERIFY(saveAs(good));
        const QString path = pathOf(QStringLiteral("bad.vsca2"));
        // Earlier rows write the same name in the shared folder, and the missing row needs it to
        // be absent.
        QFile::remove(path);
        if (exists) {
            // Declared inside the block so that its destructor flushes and closes the file before
            // openFile() reads it.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        window->openFile(path);
        QCOMPARE(window->errors.size(), 1);
        QVERIFY(window->errors.first().startsWith(QStringLiteral("Could not open file")));
        QCOMPARE(CVscaProject::current()->filePath, QStringLiteral("default.vsca2"));
        QVERIFY(!window->hasFileName());
        // A fresh project comes with objects of its own, so an empty list would mean that the
        // failed load was left in place.
        QVERIFY(!CVscaProject::current()->objects.isEmpty());
        QVERIFY(!CVscaProject::current()->loading);
        QVERIFY(!window->recentFiles().contains(path));
        QCOMPARE(window->recentFiles().first(), good);
        QVERIFY(!window->isBusy());
    }

    void recentListKeepsTheFiveNewest()
    {
        QStringList names;
        // Six saves against a limit of five: r0, the oldest, must drop out, leaving r5 to r1 with
        // the newest first.
        for (int i = 0; i < 6; ++i) {
            names << pathOf(QStringLiteral("r%1.vsca2").arg(i));
            QVERIFY(saveAs(names.last()));
        }
        QCOMPARE(window->recentFiles(),
                 QStringList({names[5], names[4], names[3], names[2], names[1]}));
        // Saving a listed file again moves it to the front without adding a second entry. The
        // order becomes r2, r5, r4, r3, r1, still five long.
        QVERIFY(saveAs(names[2]));
        QCOMPARE(window->recentFiles().first(), names[2]);
        QCOMPARE(window->recentFiles().size(), 5);
        const QList<QAction *> actions = window->recentFileActions();
        QVERIFY(actions[0]->isVisible());
        QCOMPARE(actions[0]->text(), QStringLiteral("&1 r2.vsca2"));
        // Opening through the second entry.
        actions[1]->trigger();
        QCOMPARE(CViscora2App::projectTitle(), QStringLiteral("r5.vsca2"));
        QCOMPARE(window->recentFiles().first(), names[5]);
    }

    void recentEntryOfAVanishedFileIsDropped()
    {
        const QString path = pathOf(QStringLiteral("gone.vsca2"));
        QVERIFY(saveAs(path));
        QVERIFY(QFile::remove(path));
        // The save above put this file first in the list, so entry 0 is the one whose file has
        // just been removed.
        window->recentFileActions()[0]->trigger();
        QVERIFY(!window->recentFiles().contains(path));
        QCOMPARE(CVscaProject::current()->filePath, QStringLiteral("default.vsca2"));
    }

    void saveQuestionGuardsNew_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("written");
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << false << false;
        // An empty answer stands for closing the question with Escape, which must act like Cancel
        // and keep the project.
        QTest::newRow("Escape") << QString() << false << false;
        QTest::newRow("No") << QStringLiteral("No") << true << false;
        QTest::newRow("Yes") << QStringLiteral("Yes") << true << true;
    }
    void saveQuestionGuardsNew()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, written);
        const QString path = pathOf(QStringLiteral("asked.vsca2"));
        QVERIFY(saveAs(path));
        const QByteArray savedBytes = fileBytes(path);
        // Changes a value that is saved with the project, so that a rewritten file differs from
        // savedBytes. edit() alone sets the mark but changes no project data.
        CVscaProject::current()->sceneSize.setX(1234.0f);
        edit();
        CVscaProject *before = CVscaProject::current();
        testsupport::NextModal::click(answer);
        window->createNewProject();
        QCOMPARE(CVscaProject::current() != before, replaced);
        // A project that was replaced gives way to an unmodified one, and one that was kept still
        // has its changes. The mark is therefore the opposite of replaced in all four rows.
        QCOMPARE(window->isWindowModified(), !replaced);
        QCOMPARE(fileBytes(path) != savedBytes, written);
    }

    void yesOnANeverSavedProjectAsksWhere_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a place chosen") << QStringLiteral("chosen.vsca2") << true;
        // Answering Yes and then cancelling the file dialog must stop the replacement too,
        // otherwise the edits would be lost without having been saved.
        QTest::newRow("the file dialog cancelled") << QString() << false;
    }
    void yesOnANeverSavedProjectAsksWhere()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, replaced);
        edit();
        window->savePath = chosen.isEmpty() ? QString() : pathOf(chosen);
        CVscaProject *before = CVscaProject::current();
        testsupport::NextModal::click(QStringLiteral("Yes"));
        window->createNewProject();
        // The file question must come up in both rows, since the project has no name yet. The rows
        // differ in whether a path is given back.
        QCOMPARE(window->proposals.size(), 1);
        QCOMPARE(CVscaProject::current() != before, replaced);
        QCOMPARE(window->isWindowModified(), !replaced);
        if (replaced)
            QVERIFY(QFile::exists(pathOf(chosen)));
    }

    void saveQuestionNamesTheProject()
    {
        edit();
        QString question;
        // Reads the question while the dialog is open, then rejects it. Rejecting counts as
        // cancelling, so maybeSave() must return false and the modified mark must stay.
        const testsupport::NextModal asked([&question](QDialog *modal) {
            for (QLabel *label : modal->findChildren<QLabel *>()) {
                if (label->text().contains(QStringLiteral("save the changes")))
                    question = label->text();
            }
            modal->reject();
        });
        QVERIFY(!window->maybeSave());
        QVERIFY(asked.fired());
        QVERIFY(question.contains(QStringLiteral("default.vsca2")));
        QVERIFY(window->isWindowModified());
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file here, and
// the generated code needs the full class definition.
VSCA_APP_TEST_MAIN(tst_VscaProjectFiles)
#include "tst_vscaprojectfiles.moc"
