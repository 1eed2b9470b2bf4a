// A show of the previous generation opened in the program as a user opens
// it, on the command line or through File > Open's dialog, the program on a
// display of the test's own with a window manager. A quit by any road (a
// click on the window's close button, Ctrl+Q, SIGTERM) ends a long import
// and then the program in order, with exit code 0; an import that has
// finished is a modified project, so a quit asks to save it first. A show
// whose groups hold more members than the import takes is refused by name;
// one at the bound opens, and what the program takes for it stays bounded.

#include "../../common/show/ShowPatchTestSupport.h"
#include "ControllerRunTestSupport.h"
#include "DisplayWindows.h"
#include "LegacyShowTestSupport.h"
#include "TestScreenshots.h"

#include "CFXLFixture.h"
#include "CTrovaShowLoader.h"

#include <QElapsedTimer>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

using testsupport::DisplayWindows;

namespace {

// Keysyms of the keys the tests press.
constexpr quint32 kLegacyRunKeyO = 'o';
constexpr quint32 kLegacyRunKeyQ = 'q';
constexpr quint32 kLegacyRunReturn = 0xff0d;

// A show with its profile inline, count four-channel dimmers (128 per
// universe), the group listing each of the first members of them groups
// times, and empty scenes.
QByteArray legacyRunShow(int count, int scenes, int groups = 0, int members = 0)
{
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("Maker/Dim4.fxl2"), 4));
    QByteArray inline_;
    {
        QXmlStreamWriter writer(&inline_);
        profile->writeLibrary(writer, true);
    }
    const int universes = qMax(1, (count + 127) / 128);
    QByteArray body = "<CONFIGURATION NBUNIVERS=\"" + QByteArray::number(universes) + "\"/><PATCH><FIXTURES>" + inline_;
    for (int i = 0; i < count; ++i)
        body += legacyShowFixture(profile.get(), 1 + 4 * (i % 128), 1 + i / 128);
    body += "</FIXTURES></PATCH>";
    if (groups > 0) {
        QByteArray listed;
        for (int i = 0; i < members; ++i)
            listed += "<FIXTURE ADDRESS=\"" + QByteArray::number(1 + 4 * (i % 128)) + "\" UNIVERS=\""
                + QByteArray::number(1 + i / 128) + "\"/>";
        body += "<FIXTUREGROUP>";
        for (int g = 0; g < groups; ++g)
            body += "<GROUP NAME=\"g" + QByteArray::number(g) + "\">" + listed + "</GROUP>";
        body += "</FIXTUREGROUP>";
    }
    body += "<SCENES>";
    for (int s = 0; s < scenes; ++s)
        body += "<SCENE NAME=\"s" + QByteArray::number(s) + "\"/>";
    body += "</SCENES>";
    return legacyShowScrambled("<?xml version=\"1.0\"?><SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"15.800\">"
                               + body + "</SHWFILE>");
}

// A long import: every scene drives every one of the fixtures.
QByteArray legacyRunLongShow()
{
    static const QByteArray show = legacyRunShow(10240, int(CTrovaShowLoader::MaxSceneFixtures / 10240));
    return show;
}

QString legacyRunWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// The program's main window: its largest window.
DisplayWindows::Window legacyRunMainWindow(DisplayWindows &x)
{
    DisplayWindows::Window largest;
    for (const DisplayWindows::Window &w : x.managed()) {
        if (w.viewable && w.geometry.width() * w.geometry.height() > largest.geometry.width() * largest.geometry.height())
            largest = w;
    }
    return largest;
}

// The program's peak resident memory (its "VmHWM"), in MB; -1 unknown.
double legacyRunPeakMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

} // namespace

class TestLegacyShowRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<controllerruntest::OwnDisplay> display;
    std::unique_ptr<DisplayWindows> x;
    std::unique_ptr<controllerruntest::Run> run;
    std::unique_ptr<QProcess> controller;
    QString out;

    bool outputHas(const QString &text)
    {
        out += QString::fromLocal8Bit(controller->readAll());
        return out.contains(text);
    }

    // The program started as a user starts it, with the file given or
    // none, on the display; true once its window is up, active and sending.
    bool start(const QStringList &arguments)
    {
        controller = std::make_unique<QProcess>();
        controller->setProcessEnvironment(run->environment(display->name));
        controller->setProcessChannelMode(QProcess::MergedChannels);
        controller->start(QStringLiteral(TROVAPRO2_PROGRAM), arguments);
        return controller->waitForStarted(30000);
    }
    bool ready()
    {
        run->read();
        const DisplayWindows::Window frame = legacyRunMainWindow(*x);
        return !frame.isNull() && x->active() == frame.id && run->frames.artNet.contains(0)
            && run->frames.artSync >= 2;
    }
    // File > Open through its dialog: Ctrl+O, the path typed, Return.
    bool openByDialog(const QString &path)
    {
        const DisplayWindows::Window frame = legacyRunMainWindow(*x);
        if (!x->key(kLegacyRunKeyO, true))
            return false;
        if (!QTest::qWaitFor([&] { return x->active() != 0 && x->active() != frame.id; }, 20000))
            return false;
        return x->type(path) && x->key(kLegacyRunReturn);
    }
    // A click on the close button of the window's title bar (its right end).
    bool clickClose()
    {
        const DisplayWindows::Window frame = legacyRunMainWindow(*x);
        return !frame.isNull() && x->click(QPoint(frame.geometry.right() - 6, frame.geometry.top() + 15));
    }
    bool quitBy(const QString &gesture)
    {
        if (gesture == QLatin1String("SIGTERM")) {
            controller->terminate();
            return true;
        }
        if (gesture == QLatin1String("Ctrl+Q"))
            return x->key(kLegacyRunKeyQ, true);
        return clickClose();
    }

private slots:
    void init()
    {
        display = std::make_unique<controllerruntest::OwnDisplay>();
        if (!display->start(true))
            QSKIP("Xvfb is not installed");
        QVERIFY2(display->windowManaged(), "needs openbox (scripts/packages.txt)");
        x = std::make_unique<DisplayWindows>(display->name);
        QVERIFY(x->isConnected());
        run = std::make_unique<controllerruntest::Run>();
        QVERIFY(run->setUp());
        out.clear();
    }
    void cleanup()
    {
        if (controller && controller->state() != QProcess::NotRunning) {
            controller->kill();
            controller->waitForFinished(30000);
        }
        controller.reset();
        run.reset();
        x.reset();
        display.reset();
    }

    // A quit while the import runs: the import stops where it is, nothing
    // of it stays, and the program ends in order (its shut-down lines, exit
    // code 0) long before the import would have ended.
    void aQuitEndsAnImport_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("gesture");
        for (const char *road : {"command line", "File > Open"}) {
            for (const char *gesture : {"close button", "Ctrl+Q", "SIGTERM"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(road), QLatin1String(gesture))))
                    << QString::fromLatin1(road) << QString::fromLatin1(gesture);
        }
    }
    void aQuitEndsAnImport()
    {
        QFETCH(QString, road);
        QFETCH(QString, gesture);
        const QString path = legacyRunWrite(run->home, QStringLiteral("long.shw"), legacyRunLongShow());
        QVERIFY(!path.isEmpty());
        const bool commandLine = road == QLatin1String("command line");
        QVERIFY(start(commandLine ? QStringList{path} : QStringList()));
        if (!commandLine) {
            QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
            QVERIFY(openByDialog(path));
        }
        // Past its check: the import builds the project.
        QTRY_VERIFY_WITH_TIMEOUT(outputHas(QStringLiteral("Legacy show written by version")), 60000);
        QVERIFY(quitBy(gesture));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(controller->state() == QProcess::NotRunning, 60000);
        qInfo("%s: the program ended %lld ms after the quit", qPrintable(gesture), clock.elapsed());
        outputHas(QString());
        QCOMPARE(controller->exitStatus(), QProcess::NormalExit);
        QVERIFY2(controller->exitCode() == 0, qPrintable(out));
        QVERIFY2(controllerruntest::missingShutDownLines(out).isEmpty(),
                 qPrintable(controllerruntest::missingShutDownLines(out) + QLatin1Char('\n') + out));
        QVERIFY2(out.contains(QStringLiteral("import stopped, the program is closing")), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("TrovaPro2: opened")) && !out.contains(QStringLiteral(": imported ")),
                 qPrintable(out));
        // Nothing told: the program was closing.
        QVERIFY2(!out.contains(QStringLiteral("could not be")), qPrintable(out));
    }

    // A quit once the import has finished asks to save the show (a project
    // without a file yet): the question comes up over the window, and the
    // program waits for the answer.
    void aFinishedImportIsOfferedForSaving_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("gesture");
        QTest::newRow("command line, close button") << QStringLiteral("command line") << QStringLiteral("close button");
        QTest::newRow("File > Open, Ctrl+Q") << QStringLiteral("File > Open") << QStringLiteral("Ctrl+Q");
    }
    void aFinishedImportIsOfferedForSaving()
    {
        QFETCH(QString, road);
        QFETCH(QString, gesture);
        const QString path = legacyRunWrite(run->home, QStringLiteral("small.shw"), legacyRunShow(3, 2));
        QVERIFY(!path.isEmpty());
        const bool commandLine = road == QLatin1String("command line");
        QVERIFY(start(commandLine ? QStringList{path} : QStringList()));
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        if (!commandLine) {
            QVERIFY(openByDialog(path));
            QTRY_VERIFY_WITH_TIMEOUT(outputHas(QStringLiteral(": imported ")), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        }
        const DisplayWindows::Window frame = legacyRunMainWindow(*x);
        QVERIFY(quitBy(gesture));
        // The question: a window of the program's over its main window.
        DisplayWindows::Window question;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const DisplayWindows::Window &w : x->managed()) {
                    if (w.viewable && w.id != frame.id && w.transientFor == frame.id)
                        question = w;
                }
                return !question.isNull();
            }(),
            30000);
        testsupport::TestScreenshots::keep(x->screenshot(),
                                           QStringLiteral("legacy-show-save-question-%1.png").arg(commandLine ? 1 : 2));
        QVERIFY2(controller->state() == QProcess::Running, qPrintable(out));
        controller->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(controller->state() == QProcess::NotRunning, 60000);
        outputHas(QString());
        QVERIFY2(controller->exitCode() == 0, qPrintable(out));
    }

    // Groups as many as the members bound lets open (and the program then
    // takes a few hundred MB, not a few KB per member); one group more is
    // refused by name, a new project in its place.
    void groupMembersAreBounded_data()
    {
        QTest::addColumn<int>("more"); // groups past the bound
        QTest::newRow("at the bound") << 0;
        QTest::newRow("past the bound") << 1;
    }
    void groupMembersAreBounded()
    {
        QFETCH(int, more);
        constexpr int members = 512;
        const int groups = int(CTrovaShowLoader::MaxGroupMembers / members) + more;
        const QString path =
            legacyRunWrite(run->home, QStringLiteral("groups.shw"), legacyRunShow(members, 1, groups, members));
        QVERIFY(!path.isEmpty());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(start({path}));
        // Open and sending; or refused, told over the window.
        if (more == 0)
            QTRY_VERIFY_WITH_TIMEOUT(ready(), 120000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(outputHas(QStringLiteral("could not be opened")), 120000);
        const double peak = legacyRunPeakMb(controller->processId());
        qInfo("%d groups of %d members: open after %lld ms, the program's peak %.0f MB", groups, members,
              clock.elapsed(), peak);
        controller->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(controller->state() == QProcess::NotRunning, 60000);
        outputHas(QString());
        QVERIFY2(controller->exitCode() == 0, qPrintable(out));
        if (more == 0) {
            QVERIFY2(out.contains(QStringLiteral("TrovaPro2: opened")), qPrintable(out));
            QVERIFY2(peak > 0 && peak < 1536, qPrintable(QStringLiteral("%1 MB").arg(peak)));
        } else {
            QVERIFY2(out.contains(QStringLiteral("groups hold too many fixtures (more than %1 in all)")
                                      .arg(CTrovaShowLoader::MaxGroupMembers)),
                     qPrintable(out));
        }
    }
};

QTEST_GUILESS_MAIN(TestLegacyShowRun)
#include "tst_legacyshowrun.moc"
