// Device passwords are sealed in the settings under a private per-user key,
// never stored in the clear; earlier scrambled values are read and sealed.

#include "OutputTestSupport.h"

#include "ARACrypt.h"
#include "DeviceCredentialStore.h"
#include "QGlobalIni.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>

using namespace frlktest;
using namespace outputtest;

// Each test works in a temporary folder of its own. The helpers build a new store or settings
// object for each access, so what a test reads back has come through the files and not from an
// object kept in memory.
class TestDeviceCredentialStore : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

    QString iniPath() const { return dir->filePath(QStringLiteral("global.ini")); }
    QString keyPath() const { return dir->filePath(QStringLiteral("keys/device.key")); }
    DeviceCredentialStore store() const { return DeviceCredentialStore(iniPath(), keyPath()); }
    // Reads the stored bytes as they are, without opening them, so a test can look at the sealed
    // form. A missing key gives an empty array.
    QByteArray rawValue(const QString &key) const
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        return s.value(QStringLiteral("deviceCreds/") + key).toByteArray();
    }
    void setRawValue(const QString &key, const QByteArray &value) const
    {
        // The settings object writes its changes out when it is destroyed at the end of this
        // function, so the next reader sees the value.
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("deviceCreds/") + key, value);
    }

private slots:
    void init() { dir = new QTemporaryDir; }
    void cleanup()
    {
        // The manager goes before the simulated devices it may have open, and the folder goes last
        // because the manager's settings and key paths lie inside it.
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete dir;
        dir = nullptr;
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("s3cret-Pass");
        // An empty password must be sealed like any other: the stored value still has to carry the
        // sealed prefix.
        QTest::newRow("empty") << QString();
        QTest::newRow("non-ascii") << QStringLiteral("mot de passe \u00e9t\u00e9 \u4e2d");
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        QVERIFY(store().saveCredential(QStringLiteral("1234"), password));
        QCOMPARE(store().loadCredentials().value(QStringLiteral("1234")), password);
        QFile ini(iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // Every byte array contains the empty one, so this check would fail for the empty password
        // and is skipped there.
        if (!password.isEmpty())
            QVERIFY(!text.contains(password.toUtf8()));
        QVERIFY(rawValue(QStringLiteral("1234")).startsWith(DeviceCredentialStore::sealedPrefix()));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(keyPath()).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for group or others.
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    void valueMovedToAnotherDeviceDoesNotOpen()
    {
        QVERIFY(store().saveCredential(QStringLiteral("1234"), QStringLiteral("alpha")));
        // The sealed bytes are copied unchanged under another serial. They must not open there, so
        // a sealed value is tied to the device it was saved for, and the entry is left out instead
        // of appearing with an empty password.
        setRawValue(QStringLiteral("999"), rawValue(QStringLiteral("1234")));
        const QMap<QString, QString> loaded = store().loadCredentials();
        QCOMPARE(loaded.value(QStringLiteral("1234")), QStringLiteral("alpha"));
        QVERIFY(!loaded.contains(QStringLiteral("999")));
    }

    void damagedValueIsLeftOut()
    {
        QVERIFY(store().saveCredential(QStringLiteral("1"), QStringLiteral("alpha")));
        QByteArray v = rawValue(QStringLiteral("1"));
        // Flipping the lowest bit of the last byte is the smallest possible damage, and it must
        // still be noticed.
        v[v.size() - 1] = char(v.at(v.size() - 1) ^ 1);
        setRawValue(QStringLiteral("1"), v);
        // Has the right prefix but only five bytes after it, which covers a value too short to be
        // a sealed one.
        setRawValue(QStringLiteral("2"), DeviceCredentialStore::sealedPrefix() + "short");
        QVERIFY(store().loadCredentials().isEmpty());
    }

    void earlierScrambledValueIsReadAndSealed()
    {
        QByteArray scrambled = QByteArrayLiteral("legacy-pw");
        // Scrambles the array in place, which produces a value in the earlier form without the
        // sealed prefix.
        ARACrypt().transformBytes(QString::fromLatin1(ARACrypt::MainKey), scrambled);
        setRawValue(QStringLiteral("77"), scrambled);
        // This load also rewrites the stored value in sealed form. The second load below therefore
        // takes the other path and must give the same password.
        QCOMPARE(store().loadCredentials().value(QStringLiteral("77")), QStringLiteral("legacy-pw"));
        QVERIFY(rawValue(QStringLiteral("77")).startsWith(DeviceCredentialStore::sealedPrefix()));
        QCOMPARE(store().loadCredentials().value(QStringLiteral("77")), QStringLiteral("legacy-pw"));
    }

    void keyReadableByOthersIsRefused()
    {
        QVERIFY(store().saveCredential(QStringLiteral("5"), QStringLiteral("alpha")));
        // Adding read access for the group is enough to have the key refused, for loading as well
        // as for saving.
        QVERIFY(QFile::setPermissions(keyPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(store().loadCredentials().isEmpty());
        QVERIFY(!store().saveCredential(QStringLiteral("6"), QStringLiteral("beta")));
        // A refused save must leave no entry behind, neither sealed nor in the clear.
        QVERIFY(rawValue(QStringLiteral("6")).isEmpty());
    }

    // Whatever happens to a stored password (saved, read, damaged, its key
    // refused), no log line holds it.
    void passwordsAreNeverLogged()
    {
        // Static because a lambda used as a plain function pointer cannot capture a local
        // variable. It outlives the call, hence the clear.
        static QStringList captured;
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { captured << text; });
        const QString password = QStringLiteral("never-in-the-log-42");
        // Results are ignored from here on, as several of these calls are expected to fail; only
        // what they log matters.
        store().saveCredential(QStringLiteral("9"), password);
        store().loadCredentials();
        QByteArray v = rawValue(QStringLiteral("9"));
        v[v.size() - 1] = char(v.at(v.size() - 1) ^ 1);
        setRawValue(QStringLiteral("9"), v);
        store().loadCredentials();
        QByteArray scrambled = password.toLatin1();
        ARACrypt().transformBytes(QString::fromLatin1(ARACrypt::MainKey), scrambled);
        setRawValue(QStringLiteral("10"), scrambled);
        store().loadCredentials();
        QFile::setPermissions(keyPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        store().loadCredentials();
        store().saveCredential(QStringLiteral("11"), password);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the capturing handler installed.
        qInstallMessageHandler(previous);
        // With nothing captured the loop below would pass without testing anything, so at least
        // one line is required.
        QVERIFY(!captured.isEmpty());
        for (const QString &line : qAsConst(captured))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }

    void storedPasswordOpensItsDeviceOnly()
    {
        TestHost host;
        TestFrame frame;
        HardwareOutputManager *m = freshManager(*dir, &host, &frame);
        QVERIFY(m->saveCredential(QStringLiteral("1234"), QStringLiteral("open-sesame")));
        ferrolink::sim::SimDeviceConfig locked = usbConfig(1234);
        // Both devices have the same password but only serial 1234 has it stored, so the second
        // can be refused only because the lookup goes by serial.
        locked.password = "open-sesame";
        ferrolink::sim::SimDeviceConfig other = usbConfig(4321);
        other.password = "open-sesame";
        auto a = ferrolink::sim::plug(locked);
        auto b = ferrolink::sim::plug(other);
        QVERIFY(enumerate());
        QVERIFY(m->openDevice(a->libraryDevice()));
        QVERIFY(!m->openDevice(b->libraryDevice()));
        // Read straight after the refused open, before another library call can replace the last
        // error.
        QCOMPARE(libFrw().getLastError(), Frlk_Error_InvalidLoginPassword);
        QVERIFY(m->openedDeviceList().contains(a->libraryDevice()));
        QVERIFY(!m->openedDeviceList().contains(b->libraryDevice()));
    }

    // The controller renames itself for its windows once it has started; a
    // password saved after that must still open its device at the next start.
    void passwordSavedAfterRenamingIsReadAtNextStart()
    {
        // Test mode moves the standard paths away from the user's real folders, which matters
        // because the folder found below is deleted with its contents.
        QStandardPaths::setTestModeEnabled(true);
        QGlobalIni::setFilePath(iniPath());
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("credentialtest"));
        QCoreApplication::setApplicationName(QStringLiteral("credentialtest"));
        // Removes what an interrupted earlier run may have left, so that a key found later was
        // made by this test.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();

        HardwareOutputManager::deleteInstance();
        // The manager must be created while the original names are set. The organization and
        // application names are part of the standard data path, so a path worked out only after
        // the renaming would lead elsewhere.
        HardwareOutputManager *m = HardwareOutputManager::instance();
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QStringLiteral("credentialtest renamed"));
        const bool saved = m->saveCredential(QStringLiteral("1234"), QStringLiteral("open-sesame"));

        // Next start: the original names again.
        QCoreApplication::setOrganizationName(QStringLiteral("credentialtest"));
        QCoreApplication::setApplicationName(QStringLiteral("credentialtest"));
        // Deleting the instance makes the next call build a new one, which has to find the key and
        // the settings again as at a program start.
        HardwareOutputManager::deleteInstance();
        const QMap<QString, QString> loaded = HardwareOutputManager::instance()->loadCredentials();

        // Cleaning up and restoring the names comes before the checks, since a failing check would
        // leave the function and pass the changed names and test mode on to later tests.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY(saved);
        QCOMPARE(loaded.value(QStringLiteral("1234")), QStringLiteral("open-sesame"));
        // The password must have landed in the temporary settings file set above, not just in some
        // place the manager can find again.
        QVERIFY(!rawValue(QStringLiteral("1234")).isEmpty());
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestDeviceCredentialStore)
#include "tst_devicecredentialstore.moc"
