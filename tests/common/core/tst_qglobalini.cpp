// The global settings file: "_global.ini" in the user's configuration
// folder, read back by every later use, created on the first write, and a
// file of the former place taken over.
#include "QGlobalIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(tst_qglobalini)
#include "tst_qglobalini.moc"
