// The controller program started as a user starts it, with an Art-Net and an
// sACN node on 127.0.0.1 in its settings: every project reaches the nodes,
// whatever opened it, also one with an element of as many attributes as a
// document may give one; a start-up file that cannot be read (one with an
// element of more, too) is told and never replaced by the demo; node settings that cannot be used are told once; the
// demo's first start shows its wizard and question over the window; a
// damaged settings file is told once, before the start-up dialogs, and
// keeps its other settings; and
// when the display goes, the controller shuts down in order.

#include "ControllerRunTestSupport.h"
#include "DamagedSettings.h"
#include "DisplayWindows.h"
#include "ReadOnlyFile.h"
#include "TestScreenshots.h"

#include "CRessourceManager.h"
#include "CTrovaShowLoader.h"
#include "QKvlXmlAttributeBound.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/stat.h>

namespace {

// Attributes that no reader takes, to give an element as many as the
// count after those it has.
QByteArray controllerRunMoreAttributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " X" + QByteArray::number(i) + "=\"\"";
    return text;
}

// A project file with that many universes and nothing patched; its patch
// element has as many attributes as asked for (at least its own two).
QByteArray controllerRunProject(int universes, int attributes = 0)
{
    return "<?xml version=\"1.0\"?><SHWFILE><PATCH KVLTLNB=\"0\" KVLTLUNIVERSE=\"" + QByteArray::number(universes)
        + "\"" + controllerRunMoreAttributes(attributes - 2) + "></PATCH></SHWFILE>";
}

// A show of the previous generation (scrambled) with that many universes;
// its configuration element has as many attributes as asked for (at least
// its own one).
QByteArray controllerRunLegacyShow(int universes, int attributes = 0)
{
    return CTrovaShowLoader::unscrambleBuffer(
        "<?xml version=\"1.0\"?><SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"15.800\">"
        "<CONFIGURATION NBUNIVERS=\""
        + QByteArray::number(universes) + "\"" + controllerRunMoreAttributes(attributes - 1) + "/></SHWFILE>");
}

// The time since the clock started, for the test's output.
void controllerRunNoteTime(const char *what, const QElapsedTimer &clock)
{
    qInfo("%s after %lld ms", what, clock.elapsed());
}

QString controllerRunWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// The demo started as on a first start, on the display: the detection
// brings up the device wizard, and the first-run question is asked.
bool controllerRunStartFirstDemo(controllerruntest::Run &run, QProcess &controller, const QString &display)
{
    if (!run.setUp({{QStringLiteral("devices/skipAskImport"), false}, {QStringLiteral("QUICKSTART_FirstAsk"), true}}))
        return false;
    QProcessEnvironment env = run.environment(display);
    env.remove(QStringLiteral("TROVAPRO2_NO_QUICKSTART"));
    controller.setProcessEnvironment(env);
    controller.setProcessChannelMode(QProcess::MergedChannels);
    controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo")});
    return controller.waitForStarted(30000);
}

} // namespace

class TestControllerRun : public QObject
{
    Q_OBJECT

private slots:
    // Each project reaches the nodes with its own universes: port
    // addresses 0 to n - 1 and sACN universes 1 to n, none beyond. A file
    // with an element of as many attributes as a document may give one
    // opens as any other.
    void everyProjectReachesTheNodes_data()
    {
        QTest::addColumn<QString>("file"); // written into the home folder, or none
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("universes");
        QTest::addColumn<bool>("lit");
        QTest::addColumn<int>("attributes"); // of the file's patch or configuration element; 0: its own
        const int most = QKvlXmlAttributeBound::MaxAttributes;
        QTest::newRow("new empty project") << QString() << false << 1 << false << 0;
        QTest::newRow("project file") << QStringLiteral("show.arc2") << false << 3 << false << 0;
        QTest::newRow("legacy show") << QStringLiteral("old.shw") << false << 3 << false << 0;
        QTest::newRow("project archive") << QStringLiteral("show.arcx") << false << 3 << false << 0;
        QTest::newRow("project file, demo interface") << QStringLiteral("show.arc2") << true << 3 << false << 0;
        QTest::newRow("demo project") << QString() << true << 2 << true << 0;
        QTest::newRow("project file, attributes at the bound") << QStringLiteral("show.arc2") << false << 3 << false
                                                               << most;
        QTest::newRow("legacy show, attributes at the bound") << QStringLiteral("old.shw") << false << 3 << false
                                                              << most;
        QTest::newRow("project archive, attributes at the bound") << QStringLiteral("show.arcx") << false << 3
                                                                  << false << most;
    }
    void everyProjectReachesTheNodes()
    {
        QFETCH(QString, file);
        QFETCH(bool, demo);
        QFETCH(int, universes);
        QFETCH(bool, lit);
        QFETCH(int, attributes);
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        QStringList arguments;
        if (demo)
            arguments << QStringLiteral("--demo");
        if (file.endsWith(QLatin1String(".arcx"))) {
            // The archive File > Save As writes: the project with its manifest.
            QVERIFY(QDir(run.home.path()).mkpath(QStringLiteral("made")));
            const QString inner = controllerRunWrite(run.home, QStringLiteral("made/show.arc2"),
                                                     controllerRunProject(universes, attributes));
            QVERIFY(!inner.isEmpty());
            CRessourceManager *resources = CRessourceManager::instance();
            QVERIFY(resources->exportArchive(inner, run.home.filePath(file)));
            arguments << run.home.filePath(file);
        } else if (!file.isEmpty()) {
            const QByteArray bytes = file.endsWith(QLatin1String(".shw"))
                ? controllerRunLegacyShow(universes, attributes)
                : controllerRunProject(universes, attributes);
            const QString path = controllerRunWrite(run.home, file, bytes);
            QVERIFY(!path.isEmpty());
            arguments << path;
        }
        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), arguments);
        QVERIFY(controller.waitForStarted(30000));

        const auto allThere = [&run, universes] {
            run.read();
            for (int u = 0; u < universes; ++u) {
                if (!run.frames.artNet.contains(u) || !run.frames.sacn.contains(u + 1))
                    return false;
            }
            return run.frames.artSync >= 2;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allThere(), 30000);
        controllerRunNoteTime("every universe on the nodes", clock);
        const QString out = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
        // A whole tick was seen (a sync came after it): nothing beyond.
        QVERIFY2(!run.frames.artNet.contains(universes), qPrintable(out));
        QVERIFY2(!run.frames.sacn.contains(universes + 1), qPrintable(out));
        for (int u = 0; u < universes; ++u) {
            QCOMPARE(controllerruntest::lit(run.frames.artNet.value(u)), lit);
            QCOMPARE(controllerruntest::lit(run.frames.sacn.value(u + 1)), lit);
        }
        if (!file.isEmpty())
            QVERIFY2(out.contains(QStringLiteral("TrovaPro2: opened ")), qPrintable(out));
        // Crash dumps would go to the user's data folder.
        QVERIFY2(QFileInfo(run.home.filePath(QStringLiteral("data/Tarvenholt/TrovaPro2/crashes"))).isDir(),
                 qPrintable(out));
    }

    // A file the user named that cannot be read is told, with the reason;
    // a new project (one dark universe) opens in its place, also with the
    // demo asked for.
    void aStartUpFileThatCannotBeReadIsTold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("reason");
        const QByteArray damaged = controllerRunProject(3).left(40);
        QTest::newRow("damaged project") << QStringLiteral("show.arc2") << damaged << false
                                         << QStringLiteral("Premature end of document");
        QTest::newRow("damaged project, demo") << QStringLiteral("show.arc2") << damaged << true
                                               << QStringLiteral("Premature end of document");
        QTest::newRow("damaged legacy show") << QStringLiteral("old.shw") << QByteArray(300, 'x') << true
                                             << QStringLiteral("damaged");
        QTest::newRow("empty project file") << QStringLiteral("empty.arc2") << QByteArray() << true
                                            << QStringLiteral("Premature end of document");
        // One attribute past what a document may give an element: refused
        // before it is read, the element's line named.
        const int past = QKvlXmlAttributeBound::MaxAttributes + 1;
        const QString tooMany = QStringLiteral("too many attributes in one element (line 1; at most %1)")
                                    .arg(QKvlXmlAttributeBound::MaxAttributes);
        QTest::newRow("project file, attributes past the bound")
            << QStringLiteral("show.arc2") << controllerRunProject(3, past) << false << tooMany;
        QTest::newRow("legacy show, attributes past the bound")
            << QStringLiteral("old.shw") << controllerRunLegacyShow(3, past) << false
            << QStringLiteral("The show file cannot be read: ") + tooMany;
        QTest::newRow("legacy show, 12,000 attributes")
            << QStringLiteral("old.shw") << controllerRunLegacyShow(3, 12000) << false << tooMany;
        // (Not written: "MISSING" stands for no file at all.)
        QTest::newRow("missing project file") << QStringLiteral("missing.arc2") << QByteArray("MISSING") << true
                                              << QStringLiteral("there is no such file");
        QTest::newRow("missing project file, no demo")
            << QStringLiteral("missing.arc2") << QByteArray("MISSING") << false << QStringLiteral("there is no such file");
    }
    void aStartUpFileThatCannotBeReadIsTold()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, demo);
        QFETCH(QString, reason);
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        if (bytes != "MISSING") {
            const QString path = controllerRunWrite(run.home, file, bytes);
            QVERIFY(!path.isEmpty() || bytes.isEmpty());
        }
        QStringList arguments;
        if (demo)
            arguments << QStringLiteral("--demo");
        arguments << run.home.filePath(file);
        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), arguments);
        QVERIFY(controller.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artNet.contains(0) && run.frames.artSync >= 2), 30000);
        controllerRunNoteTime("the new project on the nodes", clock);
        const QString out = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
        const QRegularExpression told(QStringLiteral("TrovaPro2: Open project: \"[^\"]*%1\" could not be opened: .*%2")
                                          .arg(QRegularExpression::escape(file), QRegularExpression::escape(reason)));
        QVERIFY2(out.contains(told), qPrintable(out));
        // The new project, not the demo: one universe, dark.
        QVERIFY2(controllerruntest::dark(run.frames.artNet.value(0)), qPrintable(out));
        QVERIFY2(!run.frames.artNet.contains(1), qPrintable(out));
    }

    // A damaged archive named at start-up, or one whose project has an
    // element with too many attributes, is told as File > Open tells it,
    // without holding the start-up; a new project opens in its place.
    void aStartUpArchiveThatCannotBeReadIsTold_data()
    {
        QTest::addColumn<int>("attributes"); // of the project's patch element; 0: no archive at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged archive") << 0 << QString();
        QTest::newRow("project with attributes past the bound")
            << QKvlXmlAttributeBound::MaxAttributes + 1
            << QStringLiteral("(too many attributes in one element (line 1; at most %1))")
                   .arg(QKvlXmlAttributeBound::MaxAttributes);
    }
    void aStartUpArchiveThatCannotBeReadIsTold()
    {
        QFETCH(int, attributes);
        QFETCH(QString, reason);
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        const QString path = run.home.filePath(QStringLiteral("show.arcx"));
        if (attributes == 0) {
            QCOMPARE(controllerRunWrite(run.home, QStringLiteral("show.arcx"), QByteArray(500, 'z')), path);
        } else {
            QVERIFY(QDir(run.home.path()).mkpath(QStringLiteral("made")));
            const QString inner = controllerRunWrite(run.home, QStringLiteral("made/show.arc2"),
                                                     controllerRunProject(3, attributes));
            QVERIFY(CRessourceManager::instance()->exportArchive(inner, path));
        }
        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo"), path});
        QVERIFY(controller.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artNet.contains(0) && run.frames.artSync >= 2), 30000);
        const QString out = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("TrovaPro2: Open project: The file could not be read")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("show.arcx")), qPrintable(out));
        QVERIFY2(out.contains(reason), qPrintable(out));
        QVERIFY2(controllerruntest::dark(run.frames.artNet.value(0)), qPrintable(out));
        QVERIFY2(!run.frames.artNet.contains(1), qPrintable(out));
    }

    // The settings file as a fault may leave it: bytes of something else
    // (300 of them, or 17 MB glued to the section's line) before a section,
    // which the INI reader runs on to the end of the file with; or its last
    // line cut off. The program says so once, naming what it left out, keeps
    // the file as it was beside it (with the file's own permissions, also
    // through a link), and goes on with every other setting: the last
    // project opens (three universes) and the Art-Net node the settings
    // name receives; the file keeps its sections. The next start finds the
    // file whole and says nothing. A file that cannot be rewritten is told
    // again at the next start, but kept aside once.
    void aDamagedSettingsFileKeepsItsOtherSettings_data()
    {
        QTest::addColumn<QByteArray>("section"); // the damage goes before it; empty: the last line cut off
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("named"); // in the message
        QTest::newRow("300 bytes before [devices]") << QByteArray("devices") << 300 << 0644 << false << false
                                                    << QString();
        QTest::newRow("17 MB glued to [devices]") << QByteArray("devices") << -17 * 1024 * 1024 << 0644 << false
                                                  << false << QString();
        QTest::newRow("a file only its user reads, with device credentials")
            << QByteArray("devices") << 300 << 0600 << false << false << QString();
        QTest::newRow("through a link, 0640") << QByteArray("devices") << 300 << 0640 << true << false << QString();
        QTest::newRow("a file that cannot be rewritten") << QByteArray("zz") << 300 << 0644 << false << true
                                                         << QString();
        QTest::newRow("its last line cut off") << QByteArray() << 0 << 0644 << false << false
                                               << QStringLiteral("Left out: zz/last");
    }
    void aDamagedSettingsFileKeepsItsOtherSettings()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, bytes);
        QFETCH(int, mode);
        QFETCH(bool, link);
        QFETCH(bool, readOnly);
        QFETCH(QString, named);
        controllerruntest::Run run;
        const QString project = controllerRunWrite(run.home, QStringLiteral("last.arc2"), controllerRunProject(3));
        QVERIFY(!project.isEmpty());
        QVERIFY(run.setUp({{QStringLiteral("files/loadLastFileStartUp"), true},
                           {QStringLiteral("files/recentFileList"), QStringList{project}},
                           {QStringLiteral("deviceCreds/controller"), QStringLiteral("secret")},
                           {QStringLiteral("zz/last"), QStringLiteral("https://updates.invalid/releases.json")}}));
        QFile file(run.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QByteArray damaged;
        if (section.isEmpty()) {
            // Cut inside the last value.
            damaged = written.left(written.size() - 20);
        } else if (bytes > 0) {
            damaged = testsupport::damagedBeforeSection(written, section, bytes);
        } else {
            damaged = written;
            damaged.replace("[" + section + "]",
                            testsupport::otherBytes(-bytes, testsupport::OtherBytes::Control) + "[" + section + "]");
        }
        QVERIFY(damaged != written);
        // The file where the link points, when there is one.
        const QString real = link ? run.home.filePath(QStringLiteral("real.ini")) : run.settingsPath();
        if (link)
            QVERIFY(QFile::remove(run.settingsPath()) && QFile::link(real, run.settingsPath()));
        QFile target(real);
        QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(target.write(damaged), qint64(damaged.size()));
        target.close();
        QVERIFY(::chmod(QFile::encodeName(real).constData(), mode_t(mode)) == 0);
        std::unique_ptr<testsupport::ReadOnlyFile> locked;
        if (readOnly) {
            locked = std::make_unique<testsupport::ReadOnlyFile>(real);
            QVERIFY(locked->isReadOnly());
        }
        // The reader alone loses the node and the project (a quote left open
        // before a section ahead of them).
        if (section == "devices" && bytes > 0)
            QVERIFY(!QSettings(run.settingsPath(), QSettings::IniFormat).contains(QStringLiteral("output/artNetNode")));

        const QString told = QStringLiteral("TrovaPro2: Settings: The settings file");
        for (int start = 0; start < 2; ++start) {
            // What the first start sent is read and forgotten: frames of the
            // second come from the second.
            run.read();
            run.frames = controllerruntest::Frames();
            QProcess controller;
            controller.setProcessEnvironment(run.environment());
            controller.setProcessChannelMode(QProcess::MergedChannels);
            controller.start(QStringLiteral(TROVAPRO2_PROGRAM), QStringList());
            QVERIFY(controller.waitForStarted(30000));
            const auto allThere = [&run] {
                run.read();
                return run.frames.artNet.contains(0) && run.frames.artNet.contains(2) && run.frames.artSync >= 2;
            };
            QTRY_VERIFY_WITH_TIMEOUT(allThere(), 60000);
            const QString out = controllerruntest::stop(controller);
            QVERIFY2(controller.exitCode() == 0, qPrintable(out));
            QVERIFY2(out.contains(QStringLiteral("TrovaPro2: opened ")), qPrintable(out));
            QCOMPARE(out.count(told), start == 0 || readOnly ? 1 : 0);
            if (start == 0 && !named.isEmpty())
                QVERIFY2(out.contains(named), qPrintable(out));
            const QStringList copies = QFileInfo(run.settingsPath()).dir().entryList({QStringLiteral("_global.ini.damaged-*")});
            QCOMPARE(copies.size(), 1);
            if (start == 0)
                QVERIFY2(out.contains(copies.first()), qPrintable(out));
            const QString copyPath = QFileInfo(run.settingsPath()).dir().filePath(copies.first());
            QFile copy(copyPath);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QVERIFY(copy.readAll() == damaged);
            // The file's own permissions (a file that cannot be rewritten
            // lost its write bits).
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(copyPath).constData(), &info) == 0);
            QCOMPARE(int(info.st_mode & 0777), readOnly ? (mode & 0555) : mode);
        }
        QCOMPARE(QFileInfo(run.settingsPath()).isSymLink(), link);
        QSettings settings(run.settingsPath(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("output/artNetNode")).toString(),
                 QStringLiteral("127.0.0.1:%1").arg(run.artNetPort()));
        QCOMPARE(settings.value(QStringLiteral("devices/skipAskImport")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("files/recentFileList")).toStringList().value(0), project);
        // (The start-up keeps the credential protected, no longer as written.)
        QVERIFY(settings.contains(QStringLiteral("deviceCreds/controller")));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(real).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 0777), readOnly ? (mode & 0555) : mode);
    }

    // A link at the settings file's place to a file that does not exist:
    // the program moves it aside and says so once, keeps its settings in
    // its own folder, and never makes the file the link pointed to.
    void aLinkToNoSettingsFileIsMovedAside()
    {
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        const QString planted = run.home.filePath(QStringLiteral("outside/planted.ini"));
        QVERIFY(QDir(run.home.path()).mkpath(QStringLiteral("outside")));
        QVERIFY(QFile::remove(run.settingsPath()) && QFile::link(planted, run.settingsPath()));
        const QString told = QStringLiteral("TrovaPro2: Settings: The settings file");
        for (int start = 0; start < 2; ++start) {
            QProcess controller;
            controller.setProcessEnvironment(run.environment());
            controller.setProcessChannelMode(QProcess::MergedChannels);
            controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--quit-after"), QStringLiteral("3000")});
            QVERIFY(controller.waitForStarted(30000));
            QVERIFY(controller.waitForFinished(60000));
            const QString out = QString::fromLocal8Bit(controller.readAll());
            QVERIFY2(controller.exitCode() == 0, qPrintable(out));
            QCOMPARE(out.count(told), start == 0 ? 1 : 0);
            if (start == 0)
                QVERIFY2(out.contains(QStringLiteral("was a link to")) && out.contains(planted), qPrintable(out));
            QVERIFY(!QFileInfo(run.settingsPath()).isSymLink());
            QVERIFY(!QFileInfo::exists(planted));
        }
        const QStringList aside = QFileInfo(run.settingsPath()).dir().entryList({QStringLiteral("_global.ini.link-*")},
                                                                              QDir::System | QDir::Files | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
    }

    // Node settings: a host name is looked up; one that cannot be used is
    // told once, with its key, and the other node still receives.
    void nodeSettings_data()
    {
        QTest::addColumn<QString>("artNetNode"); // PORT: the test's Art-Net port
        QTest::addColumn<bool>("reached");
        QTest::newRow("host name") << QStringLiteral("localhost:PORT") << true;
        QTest::newRow("host name, spaces") << QStringLiteral("  localhost : PORT ") << true;
        QTest::newRow("port out of range") << QStringLiteral("127.0.0.1:99999") << false;
        QTest::newRow("port not a number") << QStringLiteral("127.0.0.1:xPORT") << false;
        QTest::newRow("mistyped address") << QStringLiteral("127.0.0.300:PORT") << false;
        QTest::newRow("IPv6 address") << QStringLiteral("[::1]:PORT") << false;
        QTest::newRow("name too long") << QStringLiteral("LONG:PORT") << false;
        QTest::newRow("not a host") << QStringLiteral("node one:PORT") << false;
    }
    void nodeSettings()
    {
        QFETCH(QString, artNetNode);
        QFETCH(bool, reached);
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        {
            QSettings settings(run.settingsPath(), QSettings::IniFormat);
            // Only names the system knows without asking a name server.
            settings.setValue(QStringLiteral("output/artNetNode"),
                              QString(artNetNode)
                                  .replace(QLatin1String("PORT"), QString::number(run.artNetPort()))
                                  .replace(QLatin1String("LONG"), QString(300, QLatin1Char('a'))));
        }
        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), QStringList());
        QVERIFY(controller.waitForStarted(30000));
        // The sACN node receives either way; some ticks later the Art-Net
        // node has too, or was told about.
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.sacn.contains(1)), 30000);
        if (reached)
            QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artNet.contains(0)), 30000);
        const QString out = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
        QCOMPARE(run.frames.artNet.contains(0), reached);
        QCOMPARE(out.count(QStringLiteral("TrovaPro2: Network output:")), reached ? 0 : 1);
        if (!reached)
            QVERIFY2(out.contains(QStringLiteral("output/artNetNode=")), qPrintable(out));
    }

    // The demo as scripts/run.sh starts it, on a display with a window
    // manager, nothing switched off: the device wizard comes up by itself
    // after the detection and stays open (nobody closes it), and the
    // Art-Net and sACN nodes receive every universe at the engine's rate
    // (at least 20 frames a second) within 2 s of the first packet, under
    // the first-run question, and still while the wizard is shown. The wizard offers the demo's
    // controller and no DALI interface (it holds no show). Every picture the
    // start shows is found: no file it opens lacks a name.
    void demoSendsWithTheWizardOpen()
    {
        controllerruntest::OwnDisplay display;
        if (!display.start(true))
            QSKIP("Xvfb is not installed");
        controllerruntest::Run run;
        QElapsedTimer clock;
        clock.start();
        run.clock = &clock;
        // The first-run question comes up too (a message box over the
        // window), as it does on a first start.
        QProcess controller;
        QVERIFY(controllerRunStartFirstDemo(run, controller, display.name));
        QByteArray out;
        const auto fullRate = [&run](qint64 from) {
            for (int u = 0; u < 2; ++u) {
                if (controllerruntest::Frames::countIn(run.frames.artNetTimes.value(u), from, from + 1000) < 20
                    || controllerruntest::Frames::countIn(run.frames.sacnTimes.value(u + 1), from, from + 1000) < 20)
                    return false;
            }
            return true;
        };
        // The second second after the first packet is at the full rate.
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.firstPacket >= 0), 30000);
        const qint64 first = run.frames.firstPacket;
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), clock.elapsed() > first + 2100), 30000);
        QVERIFY2(fullRate(first + 1000), qPrintable(QString::fromLocal8Bit(out += controller.readAll())));
        // The network nodes join the list once detected, before or after the
        // wizard shows; the DALI interface never does.
        const QByteArray shown = "TrovaPro2: the device wizard is shown (";
        QTRY_VERIFY2_WITH_TIMEOUT((out += controller.readAll(), out.contains(shown)), out.constData(), 30000);
        const QByteArray offered = out.mid(out.indexOf(shown)).split('\n').value(0);
        QVERIFY2(offered.contains("Demo controller") && !offered.contains("DALI"), offered.constData());
        const qint64 wizard = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), clock.elapsed() > wizard + 1100), 30000);
        out += controller.readAll();
        const QString told = QString::fromLocal8Bit(out);
        QVERIFY2(fullRate(wizard), qPrintable(told));
        const QString rest = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(told + rest));
        QStringList unnamed;
        for (const QString &line : QString(told + rest).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("No file name specified")) || line.contains(QLatin1String("Cannot open file")))
                unnamed << line;
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    // A project file beside --demo, as scripts/run.sh passes it, on a
    // display with a window manager: the demo's controller is detected and
    // nothing is asked about it (no question whether its serial number
    // should go), and the nodes receive the file's universes, dark (its
    // scene has not started).
    void aProjectBesideTheDemoOpensWithoutAQuestion()
    {
        controllerruntest::OwnDisplay display;
        if (!display.start(true))
            QSKIP("Xvfb is not installed");
        QVERIFY2(display.windowManaged(), "needs openbox (scripts/packages.txt)");
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        const QString path = controllerRunWrite(run.home, QStringLiteral("show.arc2"), controllerRunProject(3));
        QVERIFY(!path.isEmpty());
        QProcess controller;
        controller.setProcessEnvironment(run.environment(display.name));
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo"), path});
        QVERIFY(controller.waitForStarted(30000));
        QByteArray out;
        // The demo's controller found and opened: its ports carry the
        // project's first universes.
        const QByteArray routed = "DEVICE -> Open Demo controller";
        QTRY_VERIFY2_WITH_TIMEOUT((out += controller.readAll(), out.contains(routed)), out.constData(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artNet.size() == 3 && run.frames.artSync >= 2), 30000);
        // A while after the detection, still no question.
        const int syncs = run.frames.artSync;
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artSync >= syncs + 25), 30000);
        using testsupport::DisplayWindows;
        DisplayWindows x(display.name);
        QVERIFY(x.isConnected());
        QStringList titles;
        for (const DisplayWindows::Window &w : x.managed())
            if (w.viewable)
                titles << w.title;
        if (!testsupport::TestScreenshots::folder().isEmpty())
            testsupport::TestScreenshots::keep(x.screenshot(), QStringLiteral("demo-beside-project.png"));
        const QString told = QString::fromLocal8Bit(out) + controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("TrovaPro2: asked:")), qPrintable(told));
        // The window alone: no question over it.
        QVERIFY2(titles.size() == 1 && titles.first().startsWith(QStringLiteral("show.arc2 - TrovaPro2")),
                 qPrintable(titles.join(QLatin1Char('|'))));
        for (int u = 0; u < 3; ++u)
            QVERIFY2(controllerruntest::dark(run.frames.artNet.value(u)), qPrintable(told));
        QVERIFY(!run.frames.artNet.contains(3));
    }

    // The demo as a user starts it the first time, on screens of two sizes
    // with a window manager: the window shows maximised, and the device
    // wizard (detection finds the demo's devices one by one) and the
    // first-run question both come up, centred over the window as it shows,
    // in their own borderless frames.
    void demoShowsTheWizardAndTheQuestionOverTheWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
    }
    void demoShowsTheWizardAndTheQuestionOverTheWindow()
    {
        QFETCH(QSize, screen);
        controllerruntest::OwnDisplay display;
        if (!display.start(true, screen))
            QSKIP("Xvfb is not installed");
        QVERIFY2(display.windowManaged(), "needs openbox (scripts/packages.txt)");
        controllerruntest::Run run;
        QProcess controller;
        QVERIFY(controllerRunStartFirstDemo(run, controller, display.name));

        using testsupport::DisplayWindows;
        DisplayWindows x(display.name);
        QVERIFY(x.isConnected());
        DisplayWindows::Window window, wizard, question;
        QString seen;
        const auto shown = [&] {
            window = x.find(QStringLiteral("Demo - TrovaPro2"));
            wizard = x.find(QStringLiteral("Device import"));
            question = x.find(QStringLiteral("Quick Start Guide"));
            seen.clear();
            for (const DisplayWindows::Window &w : x.managed())
                seen += QStringLiteral("\n%1 at %2,%3 %4x%5%6")
                            .arg(w.title)
                            .arg(w.geometry.x())
                            .arg(w.geometry.y())
                            .arg(w.geometry.width())
                            .arg(w.geometry.height())
                            .arg(w.viewable ? QString() : QStringLiteral(" (not shown)"));
            return window.viewable && wizard.viewable && question.viewable;
        };
        const bool up = QTest::qWaitFor(shown, 60000);
        QVERIFY2(up, qPrintable(QStringLiteral("windows shown:") + seen + QStringLiteral("\n")
                                + QString::fromLocal8Bit(controller.readAll())));
        if (!testsupport::TestScreenshots::folder().isEmpty()) {
            // A picture to look at, once the question has drawn itself over
            // what the screen showed where it was mapped (drawn already, it
            // is taken after a while).
            const QImage mapped = x.screenshot().copy(question.geometry);
            QImage picture;
            const bool drawn =
                QTest::qWaitFor([&] { return (picture = x.screenshot()).copy(question.geometry) != mapped; }, 5000);
            if (!drawn)
                qInfo("the question's area did not change after its mapping");
            testsupport::TestScreenshots::keep(
                picture, QStringLiteral("demo-start-%1x%2.png").arg(screen.width()).arg(screen.height()));
        }
        QVERIFY2(window.geometry == QRect(QPoint(0, 0), screen), qPrintable(seen));
        // Both over the window.
        const QVector<DisplayWindows::Window> stack = x.managed();
        const auto level = [&stack](const DisplayWindows::Window &w) {
            for (int i = 0; i < stack.size(); ++i)
                if (stack.at(i).id == w.id)
                    return i;
            return -1;
        };
        QVERIFY2(level(wizard) > level(window) && level(question) > level(window), qPrintable(seen));
        // Over the window below its title bar (the wizard), or over the
        // whole window (the question): within half the title bar's height
        // of the window's centre.
        for (const DisplayWindows::Window &over : {wizard, question}) {
            const QPoint off = over.geometry.center() - window.geometry.center();
            QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 16, qPrintable(over.title + seen));
            QVERIFY2(over.frame.isNull(), qPrintable(over.title + QStringLiteral(" has a frame of the window manager")));
        }
        const QString out = controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
    }

    // The demo started the first time, as a user starts it, on a display with
    // a window manager, its settings file damaged: bytes of something else
    // run into "[devices]" on its line. Before the device wizard and the
    // first-run question, the message about the file comes up over the
    // window, where the window manager keeps it (it belongs to the window):
    // the active window, on top, drawn on the screen, and it stays so once
    // the detection has found the demo's controller. Its OK, clicked, closes
    // it; the wizard and the question come then, over the window, and the
    // output goes on. The file keeps its devices' settings in their section.
    void aDamagedSettingsFileIsToldBeforeTheStartUpDialogs()
    {
        controllerruntest::OwnDisplay display;
        if (!display.start(true))
            QSKIP("Xvfb is not installed");
        QVERIFY2(display.windowManaged(), "needs openbox (scripts/packages.txt)");
        controllerruntest::Run run;
        QVERIFY(run.setUp({{QStringLiteral("devices/skipAskImport"), false},
                           {QStringLiteral("devices/autoOpenDevices"), false},
                           {QStringLiteral("QUICKSTART_FirstAsk"), true}}));
        QFile file(run.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray damaged = file.readAll();
        file.close();
        QVERIFY(damaged.contains("\n[devices]\n"));
        damaged.replace("\n[devices]\n",
                        "\n" + testsupport::otherBytes(300, testsupport::OtherBytes::NulsAndInvalidUtf8) + "[devices]\n");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(damaged), qint64(damaged.size()));
        file.close();
        QProcessEnvironment env = run.environment(display.name);
        env.remove(QStringLiteral("TROVAPRO2_NO_QUICKSTART"));
        QProcess controller;
        controller.setProcessEnvironment(env);
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo")});
        QVERIFY(controller.waitForStarted(30000));

        using testsupport::DisplayWindows;
        DisplayWindows x(display.name);
        QVERIFY(x.isConnected());
        QByteArray out;
        DisplayWindows::Window window, message;
        QRect ok;
        QImage picture;
        QString seen;
        // Up, on top, active and drawn: its OK button shows.
        const auto toldOnTop = [&] {
            out += controller.readAll();
            window = x.find(QStringLiteral("Demo - TrovaPro2"));
            message = x.find(QStringLiteral("Settings"));
            const QVector<DisplayWindows::Window> stack = x.managed();
            seen = QStringLiteral("active %1").arg(x.active(), 0, 16);
            for (const DisplayWindows::Window &w : stack)
                seen += QStringLiteral("\n%1 %2 at %3%4")
                            .arg(w.id, 0, 16)
                            .arg(w.title, DisplayWindows::rectText(w.geometry),
                                 w.viewable ? QString() : QStringLiteral(" (not shown)"));
            if (!window.viewable || !message.viewable || stack.isEmpty() || stack.last().id != message.id
                || x.active() != message.id)
                return false;
            picture = x.screenshot();
            ok = DisplayWindows::buttonFaceIn(picture, message.geometry);
            return !ok.isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(toldOnTop, 60000), qPrintable(seen + QLatin1Char('\n') + QString::fromLocal8Bit(out)));
        // It belongs to the window.
        QCOMPARE(message.transientFor, window.id);
        // The detection finds the demo's controller (which brings up the
        // wizard) and the engine runs on a while: the message stays on top.
        const QByteArray found = "DEVICE -> Open Demo controller";
        QTRY_VERIFY2_WITH_TIMEOUT((out += controller.readAll(), out.contains(found)), out.constData(), 30000);
        const int syncs = (run.read(), run.frames.artSync);
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artSync >= syncs + 20), 30000);
        QVERIFY2(toldOnTop(), qPrintable(seen));
        QVERIFY2(!out.contains("the device wizard is shown"), out.constData());
        QVERIFY2(!x.find(QStringLiteral("Device import")).viewable, qPrintable(seen));
        testsupport::TestScreenshots::keep(picture, QStringLiteral("damaged-settings-message.png"));

        QVERIFY2(x.click(ok.center()), "the display takes no mouse input (XTEST)");
        QTRY_VERIFY_WITH_TIMEOUT(!x.find(QStringLiteral("Settings")).viewable, 10000);
        const auto afterIt = [&] {
            out += controller.readAll();
            return x.find(QStringLiteral("Device import")).viewable
                   && x.find(QStringLiteral("Quick Start Guide")).viewable;
        };
        QVERIFY2(QTest::qWaitFor(afterIt, 30000), out.constData());
        const int later = (run.read(), run.frames.artSync);
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artSync >= later + 10), 30000);
        const QString told = QString::fromLocal8Bit(out) + controllerruntest::stop(controller);
        QVERIFY2(controller.exitCode() == 0, qPrintable(told));
        QCOMPARE(told.count(QStringLiteral("TrovaPro2: Settings: The settings file")), 1);
        QSettings settings(run.settingsPath(), QSettings::IniFormat);
        QVERIFY(settings.contains(QStringLiteral("devices/autoOpenDevices")));
        QCOMPARE(settings.value(QStringLiteral("devices/autoOpenDevices")).toBool(), false);
        QVERIFY(!settings.contains(QStringLiteral("autoOpenDevices")));
    }

    // A quit asked while a legacy show is imported (SIGTERM, here while the
    // import asks for a profile the library lacks) ends the import there:
    // nothing of it opens, nothing is told, and the controller shuts down
    // in order with 0.
    void aQuitEndsALegacyImport()
    {
        controllerruntest::Run run;
        QVERIFY(run.setUp());
        const QByteArray steps = QByteArray("<STEP WAITTIME=\"1\"/>").repeated(500);
        const QString path = controllerRunWrite(
            run.home, QStringLiteral("old.shw"),
            CTrovaShowLoader::unscrambleBuffer(
                "<?xml version=\"1.0\"?><SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"15.800\">"
                "<CONFIGURATION NBUNIVERS=\"2\"/><PATCH><FIXTURES><LIBRARY NAME=\"Maker/Missing.fxl\"/>"
                "</FIXTURES></PATCH><SCENES><SCENE NAME=\"a\">"
                + steps + "</SCENE></SCENES></SHWFILE>"));
        QVERIFY(!path.isEmpty());
        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {path});
        QVERIFY(controller.waitForStarted(30000));
        QString out;
        QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromLocal8Bit(controller.readAll()),
                                  out.contains(QStringLiteral("Legacy show written by version"))),
                                 30000);
        controller.terminate();
        if (!controller.waitForFinished(30000))
            controller.kill();
        out += QString::fromLocal8Bit(controller.readAll());
        QCOMPARE(controller.exitStatus(), QProcess::NormalExit);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("import stopped")), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("TrovaPro2: opened")), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("could not be opened")), qPrintable(out));
        const QString missing = controllerruntest::missingShutDownLines(out);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" missing or out of order:\n") + out));
    }

    // The display goes (its server is killed): the controller stops the
    // engine, closes its devices (the sACN stream ends) and ends with 0.
    void displayLossShutsDownInOrder()
    {
        controllerruntest::OwnDisplay display;
        if (!display.start(false))
            QSKIP("Xvfb is not installed");
        QProcess &server = display.server;

        controllerruntest::Run run;
        QVERIFY(run.setUp());
        QProcess controller;
        controller.setProcessEnvironment(run.environment(display.name));
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo")});
        QVERIFY(controller.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), controllerruntest::lit(run.frames.sacn.value(1))), 30000);

        ::kill(pid_t(server.processId()), SIGKILL);
        QVERIFY(server.waitForFinished(30000));
        controllerruntest::verifyOrderlyExit(controller);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.sacnTerminated > 0), 5000);
    }
};

QTEST_GUILESS_MAIN(TestControllerRun)
#include "tst_controllerrun.moc"
