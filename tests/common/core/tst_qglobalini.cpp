// The global settings file: "_global.ini" in the user's configuration
// folder, read back by every later use, created on the first write, a file
// of the former place taken over, and a file that cannot be read whole kept
// aside while it keeps what can be read.
#include "QGlobalIni.h"

#include "../../support/DamagedSettings.h"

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
};

QTEST_GUILESS_MAIN(tst_qglobalini)
#include "tst_qglobalini.moc"
