// The global settings file: "_global.ini" in the user's configuration
// folder, read back by every later use, created on the first write, a file
// of the former place taken over, and a file that cannot be read whole, of
// any size, kept aside (once, with its own permissions) while it keeps what
// can be read, what was left out named; a link at its place to no file is
// moved aside, and no file is made where it pointed.
#include "QGlobalIni.h"

#include "../../support/DamagedSettings.h"
#include "ReadOnlyFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <sys/stat.h>

class tst_qglobalini : public QObject
{
    Q_OBJECT

    QString m_saved;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_saved = QGlobalIni::filePath();
    }
    void cleanupTestCase() { QGlobalIni::setFilePath(m_saved); }

    void theFileLiesInTheConfigurationFolder()
    {
        QGlobalIni::setLocation(QStringLiteral("qglobalinitest"), QStringLiteral("Program"));
        const QString path = QGlobalIni::filePath();
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QCOMPARE(path, config + QStringLiteral("/qglobalinitest/Program/_global.ini"));
        QVERIFY(!path.startsWith(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
        QCOMPARE(QGlobalIni().fileName(), path);
        QFile::remove(path);
    }

    void aMissingFileReadsDefaultsAndIsMadeOnTheFirstWrite()
    {
        QGlobalIni::setLocation(QStringLiteral("qglobalinitest"), QStringLiteral("Fresh"));
        const QString path = QGlobalIni::filePath();
        QFile::remove(path);
        QCOMPARE(QGlobalIni().value(QStringLiteral("files/loadLastFileStartUp"), true).toBool(), true);
        QVERIFY(!QFileInfo::exists(path));
        {
            QGlobalIni ini;
            ini.setValue(QStringLiteral("devices/autoOpenDevices"), true);
        }
        QVERIFY(QFileInfo::exists(path));
        // A later use reads what the first wrote.
        QCOMPARE(QGlobalIni().value(QStringLiteral("devices/autoOpenDevices"), false).toBool(), true);
        QFile::remove(path);
    }

    void theFormerFileIsTakenOver()
    {
        const QString former =
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("qglobalinitest"),
                      QStringLiteral("Older"))
                .fileName();
        QDir().mkpath(QFileInfo(former).absolutePath());
        {
            QSettings old(former, QSettings::IniFormat);
            old.setValue(QStringLiteral("language"), QStringLiteral("fr"));
        }
        QGlobalIni::setLocation(QStringLiteral("qglobalinitest"), QStringLiteral("Older"));
        QCOMPARE(QGlobalIni().value(QStringLiteral("language")).toString(), QStringLiteral("fr"));
        // Once there, the new file is not replaced again.
        {
            QGlobalIni ini;
            ini.setValue(QStringLiteral("language"), QStringLiteral("de"));
        }
        QGlobalIni::setLocation(QStringLiteral("qglobalinitest"), QStringLiteral("Older"));
        QCOMPARE(QGlobalIni().value(QStringLiteral("language")).toString(), QStringLiteral("de"));
        QFile::remove(former);
        QFile::remove(QGlobalIni::filePath());
    }

    void aFileThatCannotBeReadWholeKeepsWhatReads_data()
    {
        using testsupport::OtherBytes;
        using testsupport::otherBytes;
        // The written file's first "place" (every one for a line end) is
        // changed to "damaged"; a file that cannot be read whole is then
        // rewritten with "repaired" there.
        QTest::addColumn<QByteArray>("place");
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QByteArray>("repaired");
        QTest::addColumn<int>("dropped"); // damaged lines; 0: the file is whole and left as it is
        QTest::addColumn<QStringList>("lost"); // keys no longer read where they were
        const QByteArray devices = "[devices]";
        const QByteArray control = otherBytes(300, OtherBytes::Control);
        const QByteArray nuls = otherBytes(300, OtherBytes::NulsAndInvalidUtf8);
        const QByteArray node = "artNetNode=127.0.0.1:6454\n";
        const QByteArray last = "dialogPos=@Rect(1 2 30 40)\n";
        QTest::newRow("as written") << devices << devices << devices << 0 << QStringList();
        QTest::newRow("CR LF line ends") << QByteArray("\n") << QByteArray("\r\n") << QByteArray() << 0 << QStringList();
        QTest::newRow("CR line ends") << QByteArray("\n") << QByteArray("\r") << QByteArray() << 0 << QStringList();
        QTest::newRow("300 bytes of something else on a line before a section")
            << devices << testsupport::damagedBeforeSection(devices, "devices", 300) << devices << 1 << QStringList();
        QTest::newRow("bytes of something else before a section on its line")
            << devices << control + devices << devices << 1 << QStringList();
        QTest::newRow("NULs and bytes no UTF-8 before a section on its line")
            << devices << nuls + devices << devices << 1 << QStringList();
        QTest::newRow("bytes with line ends before a section on its line")
            << devices << control.left(100) + '\n' + nuls.left(100) + "\r\n" + control.left(100) + devices << devices
            << 3 << QStringList();
        QTest::newRow("bytes after a section's name on its line")
            << devices << devices + nuls.left(50) << devices << 1 << QStringList();
        QTest::newRow("bytes in a section's name")
            << devices << QByteArray("[dev\0\x01\xff;\"ices]", 14) << QByteArray("[dev%00%01%FF%3B%22ices]") << 1
            << QStringList{QStringLiteral("devices/skipAskImport"), QStringLiteral("devices/nested/name")};
        QTest::newRow("bytes in a key's line")
            << node << QByteArray("artNetNode=127.0") + nuls.left(50) + ".0.1:6454\n" << QByteArray() << 1
            << QStringList{QStringLiteral("output/artNetNode")};
        QTest::newRow("bytes at the end of the file") << last << last + nuls << last << 1 << QStringList();
        QTest::newRow("a quote left open")
            << devices << QByteArray("open=\"half\n[devices]") << devices << 1 << QStringList();
        QTest::newRow("a backslash at a line's end")
            << devices << QByteArray("joined=one\\\n[devices]") << devices << 1 << QStringList();
        QTest::newRow("a section name without its end")
            << QByteArray("[files]") << QByteArray("[fil\n[files]") << QByteArray("[files]") << 1
            << QStringList();
        QTest::newRow("a line that is no setting")
            << QByteArray("[output]") << QByteArray("stray words\n[output]") << QByteArray("[output]") << 1
            << QStringList();
        // Larger than any settings file, as one line glued to the section.
        QTest::newRow("17 MB of something else before a section on its line")
            << devices << otherBytes(17 * 1024 * 1024, OtherBytes::Control) + devices << devices << 1
            << QStringList();
        QTest::newRow("17 MB of lines of something else before a section")
            << devices << (control.left(200) + '\n').repeated(17 * 1024 * 1024 / 201) + devices << devices
            << 17 * 1024 * 1024 / 201 << QStringList();
    }
    // What the program writes reads whole and is left as it is; a damaged
    // place is left out and everything else kept, every key in its own
    // section, the file as it was kept aside.
    void aFileThatCannotBeReadWholeKeepsWhatReads()
    {
        QFETCH(QByteArray, place);
        QFETCH(QByteArray, damaged);
        QFETCH(QByteArray, repaired);
        QFETCH(int, dropped);
        QFETCH(QStringList, lost);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("_global.ini"));
        QGlobalIni::setFilePath(path);
        // Values of every kind the writer escapes, in sections on either
        // side of the damaged places.
        const QVariantMap values = {
            {QStringLiteral("ratio"), 1.25},
            {QStringLiteral("2DView/zoom"), 2},
            {QStringLiteral("devices/skipAskImport"), true},
            {QStringLiteral("devices/nested/name"), QStringLiteral(" spaced; \"quoted\", \\ back ")},
            {QStringLiteral("files/recentFileList"),
             QStringList{QStringLiteral("/home/jos\u00e9/show.arc2"), QStringLiteral("/b, c.arc2")}},
            {QStringLiteral("files/blob"), QByteArray("\0\x01\n\r\"\\;=x", 9)},
            {QStringLiteral("output/artNetNode"), QStringLiteral("127.0.0.1:6454")},
            {QStringLiteral("window/dialogPos"), QRect(1, 2, 30, 40)},
        };
        {
            QGlobalIni ini;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                ini.setValue(it.key(), it.value());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QVERIFY2(written.contains(place), written.constData());
        QByteArray bytes = written;
        if (place == "\n")
            bytes.replace(place, damaged);
        else
            bytes.replace(written.indexOf(place), place.size(), damaged);
        QVERIFY(bytes != written || place == damaged);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        const QGlobalIni::Repair repair = QGlobalIni::repairFile();
        QCOMPARE(repair.damaged, dropped > 0);
        QCOMPARE(repair.droppedLines, dropped);
        const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("_global.ini.damaged-*")});
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        file.close();
        if (dropped == 0) {
            QVERIFY(copies.isEmpty());
            QCOMPARE(onDisk, bytes);
        } else {
            QCOMPARE(copies.size(), 1);
            QCOMPARE(QDir(dir.path()).filePath(copies.first()), repair.copyPath);
            QFile copy(repair.copyPath);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), bytes);
            QVERIFY(repair.rewritten);
            // The file as written, with the damaged place repaired.
            QByteArray expected = written;
            expected.replace(written.indexOf(place), place.size(), repaired);
            QCOMPARE(onDisk, expected);
            // Read whole now: a second look finds nothing.
            QVERIFY(!QGlobalIni::repairFile().damaged);
        }
        QGlobalIni ini;
        QCOMPARE(ini.status(), QSettings::NoError);
        QStringList kept;
        QSet<QString> sections;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            if (it.key().contains(QLatin1Char('/')))
                sections.insert(it.key().section(QLatin1Char('/'), 0, 0));
            if (lost.contains(it.key())) {
                QVERIFY2(!ini.contains(it.key()), qPrintable(it.key()));
                continue;
            }
            kept << it.key();
            QCOMPARE(ini.value(it.key()), it.value());
        }
        // No key went into another of the sections.
        QStringList read;
        for (const QString &key : ini.allKeys())
            if (!key.contains(QLatin1Char('/')) || sections.contains(key.section(QLatin1Char('/'), 0, 0)))
                read << key;
        read.sort();
        kept.sort();
        QCOMPARE(read, kept);
    }

    // The settings that damaged lines held are named as the program names
    // them; a last line without its line end (the program always writes
    // one) is cut off, and left out: a value cut short reads as another.
    void theSettingsLeftOutAreNamed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QStringList>("kept"); // keys that still read
        QTest::newRow("the update check's address cut off at the end")
            << QByteArray("ratio=1.25\n[update]\nchecksumUrl=https://u.example/sums\ndownloadUrl=https://u.example/dl\n"
                          "serviceUrl=htt")
            << QStringList{QStringLiteral("update/serviceUrl")} << true
            << QStringList{QStringLiteral("ratio"), QStringLiteral("update/checksumUrl"), QStringLiteral("update/downloadUrl")};
        QTest::newRow("cut off inside a key") << QByteArray("ratio=1.25\nlangu") << QStringList() << true
                                              << QStringList{QStringLiteral("ratio")};
        QTest::newRow("bytes of something else in a key's line")
            << QByteArray("[output]\nartNetNode=127.0\x01.0.1\nsacnNode=10.0.0.1\n")
            << QStringList{QStringLiteral("output/artNetNode")} << false << QStringList{QStringLiteral("output/sacnNode")};
        QTest::newRow("a quote left open in a nested key")
            << QByteArray("[devices]\nnested\\name=\"open\n[files]\nlast=1\n")
            << QStringList{QStringLiteral("devices/nested/name")} << false << QStringList{QStringLiteral("files/last")};
        QByteArray many = "[files]\n";
        QStringList first;
        for (int i = 0; i < 30; ++i) {
            many += "k" + QByteArray::number(i) + "=\x02\n";
            if (i < QGlobalIni::MaxNamedSettings)
                first << QStringLiteral("files/k%1").arg(i);
        }
        QTest::newRow("more damaged settings than are named") << many << first << false << QStringList();
    }
    void theSettingsLeftOutAreNamed()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, named);
        QFETCH(bool, cutOff);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("_global.ini"));
        QGlobalIni::setFilePath(path);
        QVERIFY(writeFile(path, file));
        const QGlobalIni::Repair repair = QGlobalIni::repairFile();
        QVERIFY(repair.damaged && repair.rewritten);
        QCOMPARE(repair.droppedSettings, named);
        QCOMPARE(repair.cutOff, cutOff);
        QGlobalIni ini;
        for (const QString &key : kept)
            QVERIFY2(ini.contains(key), qPrintable(key));
        for (const QString &key : named)
            QVERIFY2(!ini.contains(key), qPrintable(key));
        QVERIFY(!QGlobalIni::repairFile().damaged);
    }

    // The copy aside has the file's permissions, never wider (the settings
    // may hold device credentials), also through a link, which stays a link
    // to its file; the file rewritten keeps them too.
    void theCopyAsideHasTheFilesPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("link");
        QTest::newRow("0600") << 0600 << false;
        QTest::newRow("0640") << 0640 << false;
        QTest::newRow("0644") << 0644 << false;
        QTest::newRow("0600 through a link") << 0600 << true;
        QTest::newRow("0640 through a link") << 0640 << true;
    }
    void theCopyAsideHasTheFilesPermissions()
    {
        QFETCH(int, mode);
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("_global.ini"));
        const QString real = link ? dir.filePath(QStringLiteral("elsewhere/real.ini")) : path;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
        const QByteArray damaged = "[deviceCreds]\npassword=secret\n\x01\x02junk\n[devices]\nautoOpenDevices=true\n";
        QVERIFY(writeFile(real, damaged));
        QVERIFY(::chmod(QFile::encodeName(real).constData(), mode_t(mode)) == 0);
        if (link)
            QVERIFY(QFile::link(real, path));
        QGlobalIni::setFilePath(path);
        const mode_t mask = ::umask(022);
        const QGlobalIni::Repair repair = QGlobalIni::repairFile();
        ::umask(mask);
        QVERIFY(repair.damaged && repair.rewritten);
        QCOMPARE(QFileInfo(repair.copyPath).absolutePath(), QFileInfo(path).absolutePath());
        QCOMPARE(modeOf(repair.copyPath), mode);
        QCOMPARE(readFile(repair.copyPath), damaged);
        QCOMPARE(QFileInfo(path).isSymLink(), link);
        QCOMPARE(modeOf(real), mode);
        QCOMPARE(readFile(real), QByteArray("[deviceCreds]\npassword=secret\n[devices]\nautoOpenDevices=true\n"));
    }

    // A damaged file that cannot be rewritten is kept aside at the first
    // start only: later starts find that copy, of the same bytes.
    void aDamagedFileThatCannotBeRewrittenIsKeptAsideOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("_global.ini"));
        const QByteArray damaged = "ratio=1.25\n\x01junk\n[devices]\nautoOpenDevices=true\n";
        QVERIFY(writeFile(path, damaged));
        QGlobalIni::setFilePath(path);
        testsupport::ReadOnlyFile locked(path);
        QVERIFY(locked.isReadOnly());
        QString first;
        for (int start = 0; start < 3; ++start) {
            const QGlobalIni::Repair repair = QGlobalIni::repairFile();
            QVERIFY(repair.damaged);
            QVERIFY(!repair.rewritten);
            QCOMPARE(repair.copyExisted, start > 0);
            if (start == 0)
                first = repair.copyPath;
            QCOMPARE(repair.copyPath, first);
            QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("_global.ini.damaged-*")}).size(), 1);
        }
        QCOMPARE(readFile(first), damaged);
    }

    // A link at the settings file's place to a file that does not exist is
    // moved aside: the settings are then made in the folder, never where
    // the link pointed.
    void aLinkToNoFileIsMovedAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config/_global.ini"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("outside")));
        const QString target = dir.filePath(QStringLiteral("outside/planted.ini"));
        QVERIFY(QFile::link(target, path));
        QGlobalIni::setFilePath(path);
        const QGlobalIni::Repair repair = QGlobalIni::repairFile();
        QVERIFY(!repair.damaged);
        QCOMPARE(repair.linkTarget, target);
        QVERIFY(!repair.linkAside.isEmpty());
        QVERIFY(QFileInfo(repair.linkAside).isSymLink());
        QCOMPARE(QFileInfo(repair.linkAside).symLinkTarget(), target);
        QVERIFY(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path));
        {
            QGlobalIni ini;
            ini.setValue(QStringLiteral("devices/autoOpenDevices"), true);
        }
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QGlobalIni().value(QStringLiteral("devices/autoOpenDevices")).toBool());
        // A link to a file that is there is the user's: it stays.
        QVERIFY(writeFile(target, "ratio=2\n"));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(target, path));
        QVERIFY(QGlobalIni::repairFile().linkTarget.isEmpty());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QGlobalIni().value(QStringLiteral("ratio")).toInt(), 2);
    }

private:
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static int modeOf(const QString &path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }
};

QTEST_GUILESS_MAIN(tst_qglobalini)
#include "tst_qglobalini.moc"
