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
        QTest::addColumn<QByteArray>("damage"); // how the written file is changed
        QTest::addColumn<int>("dropped"); // lines left out; 0: the file is whole
        QTest::newRow("as written") << QByteArray() << 0;
        QTest::newRow("CR LF line ends") << QByteArray("crlf") << 0;
        QTest::newRow("CR line ends") << QByteArray("cr") << 0;
        QTest::newRow("300 bytes of something else before a section") << QByteArray("bytes") << 1;
        QTest::newRow("a quote left open") << QByteArray("quote") << 1;
        QTest::newRow("a backslash at a line's end") << QByteArray("backslash") << 1;
        QTest::newRow("a section name without its end") << QByteArray("section") << 1;
        QTest::newRow("a line that is no setting") << QByteArray("word") << 1;
    }
    // What the program writes reads whole and is left as it is; a damaged
    // place is left out and everything else kept, the file as it was kept
    // aside.
    void aFileThatCannotBeReadWholeKeepsWhatReads()
    {
        QFETCH(QByteArray, damage);
        QFETCH(int, dropped);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("_global.ini"));
        QGlobalIni::setFilePath(path);
        // Values of every kind the writer escapes.
        const QVariantMap values = {
            {QStringLiteral("ratio"), 1.25},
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
        QByteArray bytes = written;
        if (damage == "crlf")
            bytes.replace("\n", "\r\n");
        else if (damage == "cr")
            bytes.replace('\n', '\r');
        else if (damage == "bytes")
            bytes = testsupport::damagedBeforeSection(bytes, "devices", 300);
        else if (damage == "quote")
            bytes.replace("[devices]", "open=\"half\n[devices]");
        else if (damage == "backslash")
            bytes.replace("[devices]", "joined=one\\\n[devices]");
        else if (damage == "section")
            bytes.replace("[files]", "[fil\n[files]");
        else if (damage == "word")
            bytes.replace("[output]", "stray words\n[output]");
        QVERIFY(bytes != written || damage.isEmpty());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        const QGlobalIni::Repair repair = QGlobalIni::repairFile();
        QCOMPARE(repair.damaged, dropped > 0);
        QCOMPARE(repair.droppedLines, dropped);
        const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("_global.ini.damaged-*")});
        if (dropped == 0) {
            QVERIFY(copies.isEmpty());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
            file.close();
        } else {
            QCOMPARE(copies.size(), 1);
            QCOMPARE(QDir(dir.path()).filePath(copies.first()), repair.copyPath);
            QFile copy(repair.copyPath);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), bytes);
            QVERIFY(repair.rewritten);
            // Read whole now: a second look finds nothing.
            QVERIFY(!QGlobalIni::repairFile().damaged);
        }
        QGlobalIni ini;
        QCOMPARE(ini.status(), QSettings::NoError);
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            QCOMPARE(ini.value(it.key()), it.value());
    }
};

QTEST_GUILESS_MAIN(tst_qglobalini)
#include "tst_qglobalini.moc"
