#include "CCom3D2.h"
#include "CSharedMemory.h"
#include "Com3D2Config.h"
#include "Com3D2Records.h"
#include "Com3D2_SharedSettings.h"
#include "DisplayWindows.h"
#include "OwnDisplay.h"
#include "QtKvlWord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <linux/capability.h>

namespace {

// Starts the program as the controller does ("--myarg"), with its data in
// home and the link's keys under prefix. Its views are OpenGL views: it
// runs on the virtual display (without one it would tell that it cannot
// render).
bool vscaProgramStart(QProcess &program, const QTemporaryDir &home, const QString &prefix)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VISCORA2_PROGRAM), {QStringLiteral("--myarg")});
    return program.waitForStarted();
}

// A program that the rights of files bind as they bind a user: run by root,
// it starts without root's power to pass over them (elsewhere it has none).
class VscaBoundProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
};

// A visualizer program on a display of the test's own, its output kept.
struct VscaProgramRun
{
    QTemporaryDir home;
    // Where the program keeps its data when not in home.
    QString dataHome;
    VscaBoundProcess process;
    QByteArray output;

    bool start(const QString &display, const QString &prefix)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.isEmpty() ? home.path() : dataHome);
        env.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(VISCORA2_PROGRAM), {QStringLiteral("--myarg")});
        return process.waitForStarted();
    }
    // The output so far.
    const QByteArray &read()
    {
        output += process.readAll();
        return output;
    }
    bool said(const QByteArray &text) { return read().contains(text); }
    int times(const QByteArray &text) { return read().count(text); }
    // The link's settings segment is open: the program takes part in it.
    bool linked(const QString &prefix) { return said((prefix + QStringLiteral("Com3D2_Settings")).toLatin1()); }
    // Asked to end as the system asks (SIGTERM); true when it ended with 0.
    bool end()
    {
        if (process.state() == QProcess::NotRunning)
            return process.exitCode() == 0;
        process.terminate();
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }
    ~VscaProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

// The program's message boxes on the display: shown over its window and
// titled with the program's name (its window's title goes on with the
// project's, its splash screen has the brand's).
QVector<testsupport::DisplayWindows::Window> vscaProgramBoxes(testsupport::DisplayWindows &windows)
{
    QVector<testsupport::DisplayWindows::Window> boxes;
    for (const testsupport::DisplayWindows::Window &w : windows.managed()) {
        if (w.viewable && w.transientFor != 0 && w.title.startsWith(QLatin1String("Viscora 2"))
            && !w.title.startsWith(QLatin1String("Viscora 2 - ")))
            boxes << w;
    }
    return boxes;
}

// Clicks the OK button of a box: in its lower right corner, below the text
// (nothing when the box has not been drawn yet).
void vscaProgramAnswer(testsupport::DisplayWindows &windows, const testsupport::DisplayWindows::Window &box)
{
    const QRect corner(box.geometry.center().x(), box.geometry.top() + box.geometry.height() * 2 / 3,
                       box.geometry.width() / 2, box.geometry.height() / 3);
    const QRect ok = testsupport::DisplayWindows::buttonFaceIn(windows.screenshot(), corner, 16);
    if (!ok.isEmpty())
        windows.click(ok.center());
}

// Answers the topmost of the program's boxes with its OK; true once none
// is left. Asked again while a box stays (it may not have been drawn yet
// when its button was looked for).
bool vscaProgramBoxesAnswered(testsupport::DisplayWindows &windows)
{
    const QVector<testsupport::DisplayWindows::Window> boxes = vscaProgramBoxes(windows);
    if (boxes.isEmpty())
        return true;
    vscaProgramAnswer(windows, boxes.last());
    return false;
}

// The boxes as a message names them.
QString vscaProgramBoxTexts(const QVector<testsupport::DisplayWindows::Window> &boxes)
{
    QStringList texts;
    for (const testsupport::DisplayWindows::Window &w : boxes)
        texts << QStringLiteral("\"%1\" at %2").arg(w.title, testsupport::DisplayWindows::rectText(w.geometry));
    return texts.join(QStringLiteral(", "));
}

// A display of the test's own, named in this process's DISPLAY for the
// link's keys as long as it lives.
struct VscaProgramDisplay
{
    testsupport::OwnDisplay display;
    const bool wasSet = qEnvironmentVariableIsSet("DISPLAY");
    const QByteArray before = qgetenv("DISPLAY");

    bool start()
    {
        if (!display.start(true) || !display.windowManaged())
            return false;
        qputenv("DISPLAY", display.name.toLocal8Bit());
        return true;
    }
    ~VscaProgramDisplay()
    {
        if (wasSet)
            qputenv("DISPLAY", before);
        else
            qunsetenv("DISPLAY");
    }
};

// The lock at the path taken as a running program takes it while it saves
// (this test's process stays alive and holds it for as long as the lock
// lives); null when it cannot be taken.
std::unique_ptr<QLockFile> vscaProgramHoldLock(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return nullptr;
    auto lock = std::make_unique<QLockFile>(path);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// The program's main window: managed, titled with the program's name and
// the project's; a null one until it shows.
testsupport::DisplayWindows::Window vscaProgramWindow(testsupport::DisplayWindows &windows)
{
    for (const testsupport::DisplayWindows::Window &w : windows.managed()) {
        if (w.viewable && w.title.startsWith(QLatin1String("Viscora 2 - ")))
            return w;
    }
    return {};
}

// The titles of the window's menus, in its title row from the left: the
// words drawn there right of the program's icon, up to the middle (where the
// window's title is centred).
QVector<QRect> vscaProgramMenuTitles(testsupport::DisplayWindows &windows,
                                     const testsupport::DisplayWindows::Window &window)
{
    const QRect &g = window.geometry;
    const QRect row(g.left() + 34, g.top() + 4, g.width() / 3, 22);
    return testsupport::DisplayWindows::marksIn(windows.screenshot(), row, Qt::Horizontal, 8);
}

// Opens the menu whose title is at the place by a click, and gives the
// entries of the menu that dropped down below it (empty when none came
// within the time): the lines of the menu window that appeared under the
// title, once it is drawn whole (the same in two looks in a row: a loaded
// machine shows its frame before its text). With a count of entries given,
// only that many lines are the menu: until it is drawn, its window shows
// what lay below it, which a stalled program leaves there for a while.
QVector<QRect> vscaProgramOpenMenu(testsupport::DisplayWindows &windows, const QRect &title, int waitMs,
                                   int count = 0)
{
    windows.click(title.center());
    QVector<QRect> entries;
    QVector<QRect> seen;
    const bool shown = QTest::qWaitFor(
        [&] {
            QRect menu;
            for (const testsupport::DisplayWindows::Window &popup : windows.popups()) {
                const QRect &g = popup.geometry;
                if (g.width() > 40 && g.height() > 40 && qAbs(g.top() - title.bottom()) < 24
                    && g.left() <= title.center().x() && g.right() >= title.center().x())
                    menu = g;
            }
            if (menu.isNull())
                return false;
            const QVector<QRect> lines = testsupport::DisplayWindows::marksIn(
                windows.screenshot(), menu.adjusted(4, 2, -4, -2), Qt::Vertical, 4);
            const bool settled = (count > 0 ? lines.size() == count : lines.size() >= 2) && lines == seen;
            seen = lines;
            if (settled)
                entries = lines;
            return settled;
        },
        waitMs);
    return shown ? entries : QVector<QRect>();
}

} // namespace

// The visualizer program itself, run beside a controller's link.
class tst_VscaProgram : public QObject
{
    Q_OBJECT

private slots:
    void closesWithTheControllerAndKeepsItsSettings_data()
    {
        QTest::addColumn<bool>("lastProjectMissing");
        QTest::newRow("new project") << false;
        // The start-up tells that the last project cannot be opened: the
        // controller closes while the start-up still processes events or
        // while that message is up, before the main loop runs.
        QTest::newRow("last project missing") << true;
    }

    void closesWithTheControllerAndKeepsItsSettings()
    {
        QFETCH(bool, lastProjectMissing);
        QTemporaryDir home;
        if (lastProjectMissing) {
            QSettings start(QDir(home.path()).filePath(QStringLiteral("Viscora 2/_global.ini")), QSettings::IniFormat);
            start.setValue(QStringLiteral("Application/Version"), QStringLiteral("2.0.3"));
            start.setValue(QStringLiteral("Application/StartWithLastShow"), true);
            start.setValue(QStringLiteral("files/recentFileList"),
                           QStringList{QDir(home.path()).filePath(QStringLiteral("gone.vsca2"))});
        }
        const QString prefix = QStringLiteral("vpg%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        controller->settings()->setCloseVisualizerOnExit(true);

        QProcess program;
        if (!qEnvironmentVariableIsSet("DISPLAY"))
            QSKIP("The visualizer program needs a display (run under xvfb-run).");
        QVERIFY(vscaProgramStart(program, home, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(controller->settings()->isVisualizerStarted(), 20000);

        controller.reset();
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString ini = QDir(home.path()).filePath(QStringLiteral("Viscora 2/_global.ini"));
        QVERIFY(QFileInfo::exists(ini));
        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Application/Version")).toString(), QStringLiteral("2.0.3"));
        com3d2::setKeyPrefix(QString());
    }

    // Two visualizers on one link: the first one closing leaves the link to
    // the second, which the controller then finds and which finds both of
    // the same build: no update is asked for, and no box comes up.
    void aSecondVisualizerKeepsTheLinkWhenTheFirstCloses()
    {
        VscaProgramDisplay own;
        if (!own.start())
            QSKIP("No display of the test's own (Xvfb and openbox).");
        const QString prefix = QStringLiteral("vp2%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        // Made before the programs, gone after them: whatever happens, the
        // link's last user removes its segments.
        std::unique_ptr<CCom3D2> controller;
        VscaProgramRun first;
        VscaProgramRun second;
        QVERIFY(first.start(own.display.name, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(first.linked(prefix), 30000);
        QVERIFY(second.start(own.display.name, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(second.linked(prefix), 30000);
        QVERIFY(first.end());

        controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        controller->settings()->setCloseVisualizerOnExit(true);
        QTRY_VERIFY_WITH_TIMEOUT(controller->settings()->isVisualizerStarted(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(second.said("[Info] Controlled by TROVAPRO2"), 30000);
        QVERIFY2(!second.said("Please update"), second.read().constData());
        QCOMPARE(controller->settings()->compareVersions(), 0);
        testsupport::DisplayWindows windows(own.display.name);
        QVERIFY2(vscaProgramBoxes(windows).isEmpty(), qPrintable(vscaProgramBoxTexts(vscaProgramBoxes(windows))));

        // It follows the controller to the end.
        controller.reset();
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitCode(), 0);
        com3d2::setKeyPrefix(QString());
    }

    // A controller of another link version: the visualizer says so once, in
    // one box, however many of the link's news arrive while it is up.
    void anotherLinkVersionIsToldOnce()
    {
        VscaProgramDisplay own;
        if (!own.start())
            QSKIP("No display of the test's own (Xvfb and openbox).");
        const QString prefix = QStringLiteral("vpv%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        VscaProgramRun visualizer;
        QVERIFY(visualizer.start(own.display.name, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(visualizer.linked(prefix), 30000);
        // Started: its splash screen is gone.
        testsupport::DisplayWindows windows(own.display.name);
        QTRY_VERIFY_WITH_TIMEOUT(!windows.find(QStringLiteral("VISCORA 2")).viewable, 30000);

        // The controller's half as a controller of a newer build writes it
        // when it starts (all at once, as the program does).
        {
            com3d2::CSharedMemory<com3d2::SSettings> settings(nullptr, QStringLiteral("Com3D2_Settings"), nullptr);
            QMutexLocker lock(&settings.guard());
            QVERIFY(settings.hold());
            com3d2::SSettings *block = settings.read();
            QVERIFY(block);
            block->controllerVersion = com3d2::kLinkVersion + 1;
            block->hostKind = 5;
            block->controllerHeartbeat = com3d2::kHeartbeatStart;
            com3d2::writeText(block->softwareName, 128, QStringLiteral("TROVAPRO2"));
            com3d2::writeText(block->brandName, 128, QStringLiteral("BELMORA"));
            block->softwareChanged = 1;
            block->brandChanged = 1;
            QVERIFY(settings.write());
            settings.letGo();
        }

        // Every box that comes up is answered with its OK, until the status
        // line has told of the refused link and no box is left.
        // (A box is clicked again while it stays: it may not have been drawn
        // yet when its button was looked for.)
        QSet<quint32> boxesSeen;
        const auto answerBoxes = [&] {
            const QVector<testsupport::DisplayWindows::Window> boxes = vscaProgramBoxes(windows);
            // The status line may tell of the refusal before the box is
            // mapped on a loaded machine: done once a box came and went.
            if (boxes.isEmpty())
                return !boxesSeen.isEmpty() && visualizer.said("[Info] Stand Alone (link refused");
            const testsupport::DisplayWindows::Window &top = boxes.last();
            boxesSeen.insert(top.id);
            vscaProgramAnswer(windows, top);
            return false;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(answerBoxes(), qPrintable(vscaProgramBoxTexts(vscaProgramBoxes(windows)) + QLatin1Char('\n') + QString::fromUtf8(visualizer.read())), 60000);
        QVERIFY2(visualizer.said("[Info] Stand Alone (link refused"), visualizer.read().constData());
        QCOMPARE(boxesSeen.size(), 1);
        QCOMPARE(visualizer.times("[Error] Please update"), 1);
        QVERIFY(visualizer.end());
        com3d2::setKeyPrefix(QString());
    }

    // A home where the settings cannot be kept: a file stands where their
    // folder would go, a folder where their file would go, or the folder
    // takes no new file (a read-only one), with or without settings kept
    // there before. The program starts all
    // the same, with its defaults or the settings found, says once that
    // they are not kept, and ends with code 0, the file left as it was.
    void startsWhereItsSettingsCannotBeKept_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("stands");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("starts");
        // The folder the message names, under home; empty for the folder of
        // the settings file.
        QTest::addColumn<QString>("where");
        const QString file = QStringLiteral("data/share/Viscora 2/_global.ini");
        QTest::newRow("file in place of the data folder")
            << QStringLiteral("data") << QStringLiteral("file") << QByteArray() << QByteArray("the default settings")
            << QString();
        QTest::newRow("folder in place of the settings file")
            << file << QStringLiteral("folder") << QByteArray() << QByteArray("the default settings") << QString();
        QTest::newRow("read-only settings folder") << QStringLiteral("data/share/Viscora 2")
                                                   << QStringLiteral("read-only folder") << QByteArray()
                                                   << QByteArray("the default settings") << QString();
        QTest::newRow("read-only folder, writable file")
            << QStringLiteral("data/share/Viscora 2") << QStringLiteral("read-only folder")
            << QByteArray("[Application]\nShadow=true\n") << QByteArray("the settings found there") << QString();
        // Opened to be read, a pipe waits for a writer that never comes.
        QTest::newRow("pipe in place of the settings file")
            << file << QStringLiteral("pipe") << QByteArray() << QByteArray("the default settings") << QString();
        QTest::newRow("pipe in place of the settings' lock file")
            << file + QStringLiteral(".lock") << QStringLiteral("pipe") << QByteArray()
            << QByteArray("the default settings") << QString();
        QTest::newRow("settings file that may be written, not read")
            << file << QStringLiteral("write-only file") << QByteArray("[Application]\nShadow=true\n")
            << QByteArray("the default settings") << QString();
        // The settings would be written where the link points.
        QTest::newRow("link into a folder that does not exist")
            << file << QStringLiteral("link") << QByteArray() << QByteArray("the default settings")
            << QStringLiteral("nodir");
        // Links past what is followed: the file could not be read, and what
        // it was written over at exit would lose the settings found there.
        QTest::newRow("chain of links too long to follow")
            << file << QStringLiteral("long chain") << QByteArray("[Application]\nShadow=true\n")
            << QByteArray("the default settings") << QStringLiteral("chain");
        QTest::newRow("loop of links at the settings file")
            << file << QStringLiteral("link loop") << QByteArray() << QByteArray("the default settings") << QString();
        // A lock file that never grows old enough to be taken away, or that
        // cannot be taken away, would be waited on for good.
        QTest::newRow("link to nothing at the settings' lock file")
            << file + QStringLiteral(".lock") << QStringLiteral("dangling link") << QByteArray()
            << QByteArray("the default settings") << QString();
        QTest::newRow("loop of links at the settings' lock file")
            << file + QStringLiteral(".lock") << QStringLiteral("link loop") << QByteArray()
            << QByteArray("the default settings") << QString();
        QTest::newRow("lock file left that may not be written")
            << file + QStringLiteral(".lock") << QStringLiteral("read-only lock file") << QByteArray()
            << QByteArray("the default settings") << QString();
        // Taking a lock left behind away takes a lock beside it first: one
        // there that never grows old, or cannot go, holds the program too.
        QTest::newRow("lock left, a link to nothing beside it")
            << file + QStringLiteral(".lock.rmlock") << QStringLiteral("lock left, dangling link beside")
            << QByteArray() << QByteArray("the default settings") << QString();
        QTest::newRow("lock left, a folder beside it")
            << file + QStringLiteral(".lock.rmlock") << QStringLiteral("lock left, folder beside") << QByteArray()
            << QByteArray("the default settings") << QString();
        // Few links, each through a folder that is a link too: more than the
        // system follows, though each chain is short.
        QTest::newRow("links through a folder link, more than the system follows")
            << file << QStringLiteral("chain through a folder link") << QByteArray("[Application]\nShadow=true\n")
            << QByteArray("the default settings") << QStringLiteral("chain/real");
        // Held by a run still saving for longer than the start waits, then
        // let go of while the window opens: this run goes on without its
        // file, and says so.
        QTest::newRow("lock held by a running program, let go of at the window")
            << file + QStringLiteral(".lock") << QStringLiteral("lock held") << QByteArray()
            << QByteArray("the default settings") << QString();
        QTest::newRow("lock file left in a read-only folder")
            << QStringLiteral("data/share/Viscora 2") << QStringLiteral("read-only folder, lock left")
            << QByteArray("[Application]\nShadow=true\n") << QByteArray("the default settings") << QString();
    }
    void startsWhereItsSettingsCannotBeKept()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, stands);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, starts);
        QFETCH(QString, where);
        VscaProgramDisplay own;
        if (!own.start())
            QSKIP("No display of the test's own (Xvfb and openbox).");
        const QString prefix = QStringLiteral("vpk%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        VscaProgramRun visualizer;
        const QString blocker = QDir(visualizer.home.path()).filePath(blocked);
        const QString settingsFile = QDir(visualizer.home.path()).filePath(QStringLiteral("data/share/Viscora 2/_global.ini"));
        std::unique_ptr<QLockFile> held;
        if (stands == QLatin1String("file")) {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (stands == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(blocker));
        } else if (stands == QLatin1String("pipe")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            QCOMPARE(::mkfifo(QFile::encodeName(blocker).constData(), 0600), 0);
        } else if (stands == QLatin1String("write-only file")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(settings), qint64(settings.size()));
            file.close();
            QVERIFY(QFile::setPermissions(blocker, QFile::WriteOwner | QFile::WriteUser));
        } else if (stands == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            QVERIFY(QFile::link(QDir(visualizer.home.path()).filePath(where + QStringLiteral("/x.ini")), blocker));
        } else if (stands == QLatin1String("long chain")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            const QDir chain(QDir(visualizer.home.path()).filePath(where));
            QVERIFY(QDir().mkpath(chain.path()));
            QFile file(chain.filePath(QStringLiteral("0")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(settings), qint64(settings.size()));
            file.close();
            for (int hop = 1; hop <= 44; ++hop)
                QVERIFY(QFile::link(chain.filePath(QString::number(hop - 1)), chain.filePath(QString::number(hop))));
            QVERIFY(QFile::link(chain.filePath(QStringLiteral("44")), blocker));
        } else if (stands == QLatin1String("lock held")) {
            held = vscaProgramHoldLock(blocker);
            QVERIFY(held);
        } else if (stands == QLatin1String("chain through a folder link")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            const QDir chain(QDir(visualizer.home.path()).filePath(QStringLiteral("chain")));
            QVERIFY(QDir().mkpath(chain.filePath(QStringLiteral("real"))));
            QFile file(chain.filePath(QStringLiteral("real/L22")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(settings), qint64(settings.size()));
            file.close();
            QVERIFY(QFile::link(chain.path(), chain.filePath(QStringLiteral("D"))));
            const QString through = chain.filePath(QStringLiteral("D/L%1"));
            for (int hop = 2; hop <= 20; ++hop)
                QVERIFY(QFile::link(through.arg(hop + 1), chain.filePath(QStringLiteral("L%1").arg(hop))));
            QVERIFY(QFile::link(chain.filePath(QStringLiteral("real/L22")), chain.filePath(QStringLiteral("L21"))));
            QVERIFY(QFile::link(through.arg(2), blocker));
        } else if (stands.startsWith(QLatin1String("lock left, "))) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            // Left by a run that ended in its save, long ago.
            QFile lock(settingsFile + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
            lock.close();
            if (stands.endsWith(QLatin1String("folder beside")))
                QVERIFY(QDir().mkpath(blocker));
            else
                QVERIFY(QFile::link(QDir(visualizer.home.path()).filePath(QStringLiteral("nodir/x")), blocker));
        } else if (stands == QLatin1String("read-only lock file")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            QFile lock(blocker);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
            lock.close();
            QVERIFY(QFile::setPermissions(blocker, QFile::ReadOwner | QFile::ReadUser));
        } else if (stands == QLatin1String("dangling link") || stands == QLatin1String("link loop")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
            QVERIFY(QFile::link(stands == QLatin1String("link loop") ? blocker : QDir(visualizer.home.path()).filePath(QStringLiteral("nodir/x")), blocker));
        } else {
            QVERIFY(QDir().mkpath(blocker));
            if (!settings.isEmpty()) {
                QFile file(settingsFile);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QCOMPARE(file.write(settings), qint64(settings.size()));
            }
            if (stands == QLatin1String("read-only folder, lock left")) {
                // Left by a run that ended in its save, long ago.
                QFile lock(settingsFile + QStringLiteral(".lock"));
                QVERIFY(lock.open(QIODevice::WriteOnly));
                QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
            }
            QVERIFY(QFile::setPermissions(blocker, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
        }
        const auto restoreRights = qScopeGuard([&] {
            QFile::setPermissions(blocker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                               | QFile::WriteUser | QFile::ExeUser);
        });
        visualizer.dataHome = QDir(visualizer.home.path()).filePath(QStringLiteral("data/share"));
        QVERIFY(visualizer.start(own.display.name, prefix));
        testsupport::DisplayWindows windows(own.display.name);
        if (held) {
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             for (const testsupport::DisplayWindows::Window &w : windows.managed()) {
                                 if (w.title.startsWith(QLatin1String("Viscora 2 - ")))
                                     return true;
                             }
                             return false;
                         },
                         60000),
                     "no window within a minute");
            held->unlock();
        }
        // A program that hangs fails here at once, with no second wait, and
        // the run's end kills it.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return !vscaProgramBoxes(windows).isEmpty()
                                || visualizer.process.state() == QProcess::NotRunning;
                     },
                     60000),
                 "neither a box nor an end within a minute: the program hangs or says nothing");
        QVERIFY2(visualizer.process.state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended with code %1: %2")
                                .arg(visualizer.process.exitCode())
                                .arg(QString::fromUtf8(visualizer.read()))));
        const QString named =
            where.isEmpty() ? QFileInfo(settingsFile).absolutePath() : QDir(visualizer.home.path()).filePath(where);
        QTRY_VERIFY2_WITH_TIMEOUT(visualizer.said("[Error] The settings cannot be kept in " + named.toUtf8() + ":"),
                                  visualizer.read().constData(), 30000);
        QVERIFY2(visualizer.said("this run starts with " + starts), visualizer.read().constData());
        QVERIFY(visualizer.linked(prefix));
        QCOMPARE(vscaProgramBoxes(windows).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(vscaProgramBoxesAnswered(windows), 30000);
        QVERIFY(visualizer.process.state() == QProcess::Running);
        QVERIFY(visualizer.end());
        QCOMPARE(visualizer.times("The settings cannot be kept"), 1);
        if (stands == QLatin1String("file")) {
            QVERIFY(QFileInfo(blocker).isFile());
        } else if (stands == QLatin1String("folder")) {
            QVERIFY(QFileInfo(blocker).isDir());
            QVERIFY(QDir(blocker).isEmpty());
        } else if (stands == QLatin1String("pipe")) {
            struct stat entry = {};
            QCOMPARE(::lstat(QFile::encodeName(blocker).constData(), &entry), 0);
            QVERIFY(S_ISFIFO(entry.st_mode));
        } else if (stands == QLatin1String("write-only file")) {
            QCOMPARE(QFileInfo(blocker).permissions() & (QFile::ReadOwner | QFile::WriteOwner), QFile::WriteOwner);
            QVERIFY(QFile::setPermissions(blocker, QFile::ReadOwner | QFile::WriteOwner));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), settings);
        } else if (stands == QLatin1String("link")) {
            QCOMPARE(QFileInfo(blocker).symLinkTarget(),
                     QDir(visualizer.home.path()).filePath(where + QStringLiteral("/x.ini")));
            QVERIFY(!QFileInfo::exists(QDir(visualizer.home.path()).filePath(where)));
        } else if (stands == QLatin1String("long chain")) {
            QVERIFY(QFileInfo(blocker).isSymLink());
            QFile file(QDir(visualizer.home.path()).filePath(where + QStringLiteral("/0")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), settings);
        } else if (stands == QLatin1String("chain through a folder link")) {
            QVERIFY(QFileInfo(blocker).isSymLink());
            QFile file(QDir(visualizer.home.path()).filePath(where + QStringLiteral("/L22")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), settings);
        } else if (stands == QLatin1String("read-only lock file")) {
            QCOMPARE(QFileInfo(blocker).permissions() & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner);
            QVERIFY(!QFileInfo::exists(settingsFile));
        } else if (stands == QLatin1String("dangling link") || stands == QLatin1String("link loop")) {
            QVERIFY(QFileInfo(blocker).isSymLink());
            QVERIFY(!QFileInfo::exists(blocker));
        } else {
            if (stands == QLatin1String("read-only folder, lock left"))
                QVERIFY(QFileInfo::exists(settingsFile + QStringLiteral(".lock")));
            QFile file(settingsFile);
            QCOMPARE(file.exists(), !settings.isEmpty());
            if (file.exists()) {
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), settings);
            }
        }
        com3d2::setKeyPrefix(QString());
    }

    // Another program holds the settings' lock while this one runs (a second
    // visualizer stopped in its save): a language chosen from the menu is
    // taken at once, the window goes on answering, the file is left as it is
    // and the program says once that the change is not kept; its end does
    // not wait for the lock either. Once the lock is let go of, what was
    // kept reaches the file at the end, though nothing else is written then.
    void answersWhileAnotherProgramHoldsItsSettings_data()
    {
        QTest::addColumn<bool>("chooseLanguage");
        QTest::addColumn<bool>("letGo");
        QTest::newRow("language chosen from the menu, then the end") << true << false;
        QTest::newRow("the end only") << false << false;
        QTest::newRow("language chosen while held, let go of, then the end") << true << true;
    }
    void answersWhileAnotherProgramHoldsItsSettings()
    {
        QFETCH(bool, chooseLanguage);
        QFETCH(bool, letGo);
        VscaProgramDisplay own;
        if (!own.start())
            QSKIP("No display of the test's own (Xvfb and openbox).");
        const QString prefix = QStringLiteral("vph%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        const auto prefixBack = qScopeGuard([] { com3d2::setKeyPrefix(QString()); });
        VscaProgramRun visualizer;
        // Of an older version: written again at the end.
        const QByteArray settings("[Application]\nShadow=true\n");
        const QString settingsFile = QDir(visualizer.home.path()).filePath(QStringLiteral("Viscora 2/_global.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
        {
            QFile file(settingsFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(settings), qint64(settings.size()));
        }
        const auto fileNow = [&] {
            QFile file(settingsFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        };
        testsupport::DisplayWindows windows(own.display.name);
        if (letGo) {
            // Written whole by an earlier run, which ended as the one below
            // does: that one's end finds nothing of its own to write (its
            // version and its window's place are those of the file).
            VscaProgramRun earlier;
            earlier.dataHome = visualizer.home.path();
            QVERIFY(earlier.start(own.display.name, prefix));
            QTRY_VERIFY_WITH_TIMEOUT(!vscaProgramWindow(windows).isNull(), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!windows.find(QStringLiteral("VISCORA 2")).viewable, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(earlier.linked(prefix), 30000);
            QVERIFY(earlier.end());
            QTRY_VERIFY_WITH_TIMEOUT(vscaProgramWindow(windows).isNull(), 30000);
        }
        const QByteArray before = fileNow();
        QVERIFY(visualizer.start(own.display.name, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(!vscaProgramWindow(windows).isNull(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!windows.find(QStringLiteral("VISCORA 2")).viewable, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(visualizer.linked(prefix), 30000);

        std::unique_ptr<QLockFile> held = vscaProgramHoldLock(settingsFile + QStringLiteral(".lock"));
        QVERIFY(held);
        // As the start left it (which writes the language it found).
        const QByteArray atHold = fileNow();
        QVERIFY2(letGo ? atHold == before : atHold.contains(settings), atHold.constData());
        const int languageAtStart =
            QSettings(settingsFile, QSettings::IniFormat).value(QStringLiteral("Language")).toInt();
        const int lastLanguage = QtKvlWord::getNumberOfLanguages() - 1;
        QVERIFY(languageAtStart != lastLanguage);
        if (chooseLanguage) {
            testsupport::DisplayWindows::Window window = vscaProgramWindow(windows);
            QVector<QRect> titles;
            QTRY_VERIFY_WITH_TIMEOUT((titles = vscaProgramMenuTitles(windows, window)).size() >= 4, 30000);
            // File, Camera, Language, ?
            const QVector<QRect> entries = vscaProgramOpenMenu(windows, titles.at(2), 30000, lastLanguage + 1);
            QVERIFY2(!entries.isEmpty(), "the Language menu did not open");
            // The last language: not the one of the start (the system's).
            QVERIFY(windows.click(entries.last().center()));

            // Said once, in a box over the window, which the user answers.
            QTRY_VERIFY2_WITH_TIMEOUT(!vscaProgramBoxes(windows).isEmpty(),
                                      "no word within a minute: the window hangs or says nothing", 60000);
            QVERIFY2(visualizer.said("[Error] The settings cannot be kept in "
                                     + QFileInfo(settingsFile).absolutePath().toUtf8() + ":"),
                     visualizer.read().constData());
            QTRY_VERIFY_WITH_TIMEOUT(vscaProgramBoxesAnswered(windows), 30000);

            // The window answers: its Language menu opens again, and closes.
            window = vscaProgramWindow(windows);
            QVERIFY2(!window.isNull(), "the window is gone");
            QTRY_VERIFY_WITH_TIMEOUT((titles = vscaProgramMenuTitles(windows, window)).size() >= 4, 30000);
            QVERIFY2(!vscaProgramOpenMenu(windows, titles.at(2), 30000, lastLanguage + 1).isEmpty(),
                     "the window does not answer: its Language menu does not open");
            QVERIFY(windows.key(0xff1b)); // Escape
            QCOMPARE(fileNow(), atHold);
        }
        if (letGo)
            held.reset();

        // Asked to end: it ends in time, with code 0; the file as it was
        // while the lock is still held, else with the language chosen.
        visualizer.process.terminate();
        QVERIFY2(visualizer.process.waitForFinished(60000), "the program did not end within a minute");
        QCOMPARE(visualizer.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(visualizer.process.exitCode(), 0);
        QByteArray expected = atHold;
        if (letGo)
            expected.replace("\nLanguage=" + QByteArray::number(languageAtStart) + '\n',
                             "\nLanguage=" + QByteArray::number(lastLanguage) + '\n');
        QCOMPARE(fileNow(), expected);
        QCOMPARE(visualizer.times("The settings cannot be kept"), 1);
        if (!letGo)
            QVERIFY(held->isLocked());
    }

    // Asked to end by the system (SIGTERM, as at log-out), the program
    // closes as it does from its window: its link half is released, its
    // settings are kept and it ends with code 0.
    void endsInOrderOnTermination()
    {
        QTemporaryDir home;
        const QString prefix = QStringLiteral("vpt%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));

        QProcess program;
        if (!qEnvironmentVariableIsSet("DISPLAY"))
            QSKIP("The visualizer program needs a display (run under xvfb-run).");
        QVERIFY(vscaProgramStart(program, home, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(controller->settings()->isVisualizerStarted(), 20000);

        program.terminate();
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The visualizer wrote its close into the link before it went.
        controller->settings()->checkChanges();
        QVERIFY(!controller->settings()->isVisualizerStarted());
        QVERIFY(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("Viscora 2/_global.ini"))));
        controller.reset();
        com3d2::setKeyPrefix(QString());
    }
};

QTEST_GUILESS_MAIN(tst_VscaProgram)
#include "tst_vscaprogram.moc"
