/*
 * Checks CAppSettings against a real INI file: a case seeds the file, loads an object from it,
 * changes it and compares the getters, the stored keys or the raw bytes. The object and its file
 * are shared by the whole process, so loadWith() discards what the case before left and then
 * installs its own object as the instance. Deleting the object is what stands for the program's
 * end, so cases about saving delete it and then read the file afresh. The lock cases take the
 * file's ".lock" themselves, in the role of another program.
 */
#include "VscaAppTestSupport.h"

#include "ARACrypt.h"

#include <QLockFile>

using namespace VscaAppTest;

// The installed instance is owned by whoever deletes it. A case that deletes its object clears the
// instance first, since the next dropSettings() would otherwise delete the same object again.
class tst_VscaAppSettings : public QObject
{
    Q_OBJECT

private:
    // The settings of the last case go unsaved, with their file.
    static void dropSettings()
    {
        CAppSettings *old = CAppSettings::instance();
        CAppSettings::setInstance(nullptr);
        if (old)
            old->setModified(false);
        // The modified flag is cleared before this so that the delete has no changes to save, and
        // the file is removed after it, so that anything written on the way out goes too.
        delete old;
        QFile::remove(CAppSettings::settingsFilePath());
    }

    // Writes the given keys into a fresh settings file and loads it.
    CAppSettings *loadWith(const QVariantMap &keys)
    {
        dropSettings();
        {
            // The inner scope matters: the QSettings destructor writes the keys to disk, so they
            // are in the file before load() opens it. An empty map sets nothing, which gives a
            // start without stored keys.
            QSettings file(CAppSettings::settingsFilePath(), QSettings::IniFormat);
            for (auto it = keys.begin(); it != keys.end(); ++it)
                file.setValue(it.key(), it.value());
        }
        CAppSettings *s = CAppSettings::load();
        CAppSettings::setInstance(s);
        return s;
    }

    // The settings file's bytes as they are on disk (empty when it cannot
    // be read).
    static QByteArray onDisk()
    {
        // Read with QFile because QSettings objects on the same file in one process share their
        // unsaved values, and would show a change that has not reached the disk.
        QFile file(CAppSettings::settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void fileLivesInTheUsersDataFolder()
    {
        const QString path = CAppSettings::settingsFilePath();
        QVERIFY(path.endsWith(QStringLiteral("/_global.ini")));
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    }

    // With nothing stored, the loaded object already counts as modified, and that makes its
    // deletion write the defaults out.
    void firstStartWritesEveryGroupAtExit()
    {
        CAppSettings *s = loadWith({});
        QVERIFY(s);
        QVERIFY(s->isModified());
        QCOMPARE(s->renderMode(), 1);
        QCOMPARE(s->autoSelectImportedFixtures(), true);
        QCOMPARE(s->screenShotType(), QStringLiteral("bmp"));
        CAppSettings::setInstance(nullptr);
        delete s;
        QSettings file(CAppSettings::settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Application/Version")).toString(), QStringLiteral("2.0.3"));
        QCOMPARE(file.value(QStringLiteral("MainWindow/AlwaysOnTop")).toBool(), false);
        QCOMPARE(file.value(QStringLiteral("Patch/SelectFixtures")).toBool(), true);
        // The version of OpenGL is left out of what is written; readsWhatItWrote() checks that an
        // old file loses it as well.
        QVERIFY(!file.contains(QStringLiteral("OpenGL/Version")));
    }

    void readsWhatItWrote()
    {
        // The seed holds an older version number and a key that is no longer kept, so the load
        // itself has something to bring up to date. The stored quality of 80 differs from the 77
        // set below, so a read of 77 can only come from the save.
        CAppSettings *s = loadWith({{QStringLiteral("Application/Version"), QStringLiteral("2.0.2")},
                                    {QStringLiteral("OpenGL/Version"), QStringLiteral("3.2")},
                                    {QStringLiteral("Application/ScreenShotQuality"), 80}});
        QVERIFY(s->isModified());
        s->setScreenShot(QStringLiteral("/tmp/shots/"), 77, QStringLiteral("png"));
        s->setAutoImportPositions(true);
        CAppSettings::setInstance(nullptr);
        delete s;
        CAppSettings *again = CAppSettings::load();
        // The second load finds a file already up to date and has nothing to change.
        QVERIFY(!again->isModified());
        QCOMPARE(again->screenShotPath(), QStringLiteral("/tmp/shots/"));
        QCOMPARE(again->screenShotQuality(), 77);
        QCOMPARE(again->screenShotType(), QStringLiteral("png"));
        QCOMPARE(again->autoImportPositions(), true);
        QVERIFY(!again->file()->contains(QStringLiteral("OpenGL/Version")));
        // Installed so that the next dropSettings() finds and deletes it.
        CAppSettings::setInstance(again);
    }

    void oldTopMostBecomesAlwaysOnTop()
    {
        // The version is the current one, which by itself leaves the settings unmodified, as
        // restoreDefaultsRemovesStoredChoices() shows. The modified flag therefore comes from
        // taking over the old key, and it gets the new key written at the delete.
        CAppSettings *s = loadWith({{QStringLiteral("Application/Version"), QStringLiteral("2.0.3")},
                                    {QStringLiteral("MainWindow/TopMost"), true}});
        QVERIFY(s->alwaysOnTop());
        QVERIFY(s->isModified());
        CAppSettings::setInstance(nullptr);
        delete s;
        QSettings file(CAppSettings::settingsFilePath(), QSettings::IniFormat);
        QVERIFY(!file.contains(QStringLiteral("MainWindow/TopMost")));
        QCOMPARE(file.value(QStringLiteral("MainWindow/AlwaysOnTop")).toBool(), true);
        CAppSettings::setInstance(CAppSettings::load());
    }

    // The range is 2 to 64 and the default 8. Numbers outside go to the nearer end: 1 and -5 give
    // 2, so a negative must not wrap round to a large unsigned value, and 99999999999 gives 64
    // although it does not fit 32 bits. Text that is no number gives the default, not an end of
    // the range.
    void qualityIsBounded_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<unsigned>("expected");
        QTest::newRow("absent") << QVariant() << 8u;
        QTest::newRow("inside") << QVariant(16) << 16u;
        QTest::newRow("lowest") << QVariant(2) << 2u;
        QTest::newRow("below") << QVariant(1) << 2u;
        QTest::newRow("negative") << QVariant(-5) << 2u;
        QTest::newRow("above") << QVariant(65) << 64u;
        QTest::newRow("huge") << QVariant(QStringLiteral("99999999999")) << 64u;
        QTest::newRow("not a number") << QVariant(QStringLiteral("lots")) << 8u;
    }
    void qualityIsBounded()
    {
        QFETCH(QVariant, stored);
        QFETCH(unsigned, expected);
        QVariantMap keys;
        // An invalid QVariant stands for a missing key, so the "absent" row stores nothing.
        if (stored.isValid())
            keys.insert(QStringLiteral("Quality"), stored);
        CAppSettings *s = loadWith(keys);
        QCOMPARE(s->quality(), expected);
    }

    void restoreDefaultsRemovesStoredChoices_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"StartWithLastShow", "Quality", "AlwaysImportPatch", "Application/AAliasing",
                                "Application/Shadow", "Application/StartWithLastShow", "MainWindow/AlwaysOnTop",
                                "Patch/ImportPos", "Patch/SelectFixtures", "Patch/UnitSystem"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void restoreDefaultsRemovesStoredChoices()
    {
        QFETCH(QString, key);
        // Each row stores true under its one key, whatever type the setting has. The current
        // version beside it keeps the load unmodified, so the flag checked further down is raised
        // by restoreDefaults().
        CAppSettings *s = loadWith({{QStringLiteral("Application/Version"), QStringLiteral("2.0.3")}, {key, true}});
        QVERIFY(!s->isModified());
        s->restoreDefaults();
        QVERIFY(!s->file()->contains(key));
        QVERIFY(s->isModified());
        QCOMPARE(s->alwaysOnTop(), false);
        QCOMPARE(s->shadow(), false);
        QCOMPARE(s->startWithLastShow(), false);
    }

    void startWithLastShowSecondCallRemovesTheKey()
    {
        CAppSettings *s = loadWith({});
        // The setter reaches the settings' QSettings at once, without a delete. Repeating it with
        // the same value is not neutral: the second call takes the key out, so no stored choice is
        // left.
        s->setStartWithLastShow(true);
        QCOMPARE(s->file()->value(QStringLiteral("StartWithLastShow")).toBool(), true);
        s->setStartWithLastShow(true);
        QVERIFY(!s->file()->contains(QStringLiteral("StartWithLastShow")));
    }

    void alwaysImportPatchIsWrittenAtOnce()
    {
        CAppSettings *s = loadWith({});
        s->setAlwaysImportPatch(true);
        QVERIFY(s->alwaysImportPatch());
        // False is stored as the absence of the key, not as a false value.
        s->setAlwaysImportPatch(false);
        QVERIFY(!s->file()->contains(QStringLiteral("AlwaysImportPatch")));
    }

    void projectKeysKeepTheirDefaults()
    {
        CAppSettings *s = loadWith({});
        QCOMPARE(s->projectKey(), QString::fromLatin1(ARACrypt::MainKey));
        QCOMPARE(s->legacyProjectKey(), QString::fromLatin1(ARACrypt::FallbackKey));
        // A value put into the file after loading shows on the next call, with no reload in
        // between.
        s->file()->setValue(QStringLiteral("files/projectKey"), QStringLiteral("OtherKey"));
        QCOMPARE(s->projectKey(), QStringLiteral("OtherKey"));
    }

    void brandingWithoutController()
    {
        CAppSettings *s = loadWith({});
        QCOMPARE(s->brandCode(), QStringLiteral("BELMORA"));
        QCOMPARE(s->controllerTitle(), QString());
        QVERIFY(!s->productTitle().isEmpty());
        s->clearBranding();
        s->file()->setValue(QStringLiteral("OEM"), QStringLiteral("NOSUCHBRAND"));
        // The code comes back as stored, even for a brand whose title is refused.
        QCOMPARE(s->brandCode(), QStringLiteral("NOSUCHBRAND"));
        // A refused brand leaves the program's own title.
        QCOMPARE(s->productTitle(), QStringLiteral("Viscora 2"));
    }

    // A lock held by another run past the start's wait: this run goes on
    // without its file, and says so even when the lock is let go of before
    // the program asks what to say.
    void lockHeldAtTheStartIsSaidAfterItGoes()
    {
        dropSettings();
        // QLockFile refuses a second lock on the same path even within one process, so this object
        // can play the other program. It is taken before load(), which then has to give up on the
        // file.
        QLockFile held(CAppSettings::settingsFilePath() + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        CAppSettings *s = CAppSettings::load();
        QVERIFY(s);
        CAppSettings::setInstance(s);
        // Without the lock there is still a settings object, but file() is null, so callers have
        // to check it before use.
        QVERIFY(!s->file());
        held.unlock();
        // Asked only after the unlock: the message has to come from what happened at the start,
        // not from a new look at the lock.
        const QString said = CAppSettings::keepingProblem();
        QVERIFY2(said.contains(QStringLiteral("this run starts with the default settings")), qPrintable(said));
        s->setModified(false);
        CAppSettings::setInstance(nullptr);
        delete s;
        QVERIFY(!QFileInfo::exists(CAppSettings::settingsFilePath()));
    }

    // A lock held by another program while this one runs: a value changed
    // then is taken in memory, the file is left as it is, and the value is
    // written with the next change once the lock is let go of.
    void valueChangedWhileTheLockIsHeldIsKeptUntilItGoes()
    {
        CAppSettings *s = loadWith({{QStringLiteral("Quality"), 8}});
        QVERIFY(s->file());
        // Taken after the load and before the lock, so that any later difference comes from the
        // setter.
        const QByteArray before = onDisk();
        QLockFile held(CAppSettings::settingsFilePath() + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        s->setQuality(32);
        QCOMPARE(s->quality(), 32u);
        QCOMPARE(onDisk(), before);
        held.unlock();
        // A change to another key carries the waiting quality along: both must be in the file
        // after this one call.
        s->setAlwaysImportPatch(true);
        const QByteArray after = onDisk();
        QVERIFY2(after.contains("Quality=32") && after.contains("AlwaysImportPatch=true"), after.constData());
    }

    // A value kept while the lock was held, and nothing else changed: the
    // end writes it once the lock is let go of, and leaves the file as it is
    // while the lock stays held.
    void keptValuesAreWrittenAtTheEnd_data()
    {
        // A row gives the key, its value at the start, the value chosen under the lock, the text
        // expected in the file and whether the lock outlives the object. In the quality row 8 is
        // stored, 32 is chosen while locked, and "32" must be read back after the delete.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("atStart");
        QTest::addColumn<QVariant>("chosen"); // none: the key removed
        QTest::addColumn<QString>("written"); // as the file reads back
        QTest::addColumn<bool>("heldAtEnd");
        const QString recent = QStringLiteral("files/recentFileList");
        const QStringList older{QStringLiteral("/shows/a.vsca2")};
        const QStringList newer{QStringLiteral("/shows/b.vsca2"), QStringLiteral("/shows/a.vsca2")};
        QTest::newRow("quality") << QStringLiteral("Quality") << QVariant(8) << QVariant(32)
                                 << QStringLiteral("32") << false;
        QTest::newRow("patch choice taken away") << QStringLiteral("AlwaysImportPatch") << QVariant(true)
                                                 << QVariant() << QString() << false;
        QTest::newRow("recent files") << recent << QVariant(older) << QVariant(newer) << newer.join(QLatin1Char('|'))
                                      << false;
        QTest::newRow("quality, the lock held to the end")
            << QStringLiteral("Quality") << QVariant(8) << QVariant(32) << QStringLiteral("8") << true;
    }
    void keptValuesAreWrittenAtTheEnd()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, atStart);
        QFETCH(QVariant, chosen);
        QFETCH(QString, written);
        QFETCH(bool, heldAtEnd);
        CAppSettings *s = loadWith({{QStringLiteral("Application/Version"), QStringLiteral("2.0.3")}, {key, atStart}});
        QVERIFY(s && s->file());
        // Nothing else waits to be saved, so a write at the end can only be due to the value kept
        // under the lock.
        QVERIFY(!s->isModified());
        const QByteArray before = onDisk();
        QLockFile held(CAppSettings::settingsFilePath() + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        if (chosen.isValid())
            s->setValue(key, chosen);
        else
            s->remove(key);
        QCOMPARE(onDisk(), before);
        if (!heldAtEnd)
            held.unlock();
        // From here on this is the program's end: the delete is the last chance to write the kept
        // value.
        CAppSettings::setInstance(nullptr);
        delete s;
        // With the lock still held the delete must leave every byte alone. That covers the value
        // too, so this row needs no look at single keys.
        if (heldAtEnd) {
            QCOMPARE(onDisk(), before);
            return;
        }
        QSettings file(CAppSettings::settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(file.contains(key), chosen.isValid());
        const QVariant back = file.value(key);
        // Lists are joined with a bar to compare as one text, here
        // "/shows/b.vsca2|/shows/a.vsca2". For a removed key the variant is invalid and its text
        // empty, which matches the empty expected value.
        QCOMPARE(back.type() == QVariant::StringList ? back.toStringList().join(QLatin1Char('|')) : back.toString(),
                 written);
        // The late write adds to the file and does not replace it: a key that was not touched is
        // still there.
        QCOMPARE(file.value(QStringLiteral("Application/Version")).toString(), QStringLiteral("2.0.3"));
    }

    void languageByIndexIgnoresNegativeAndCurrent()
    {
        CAppSettings *s = loadWith({});
        s->initLanguage();
        // The starting index is read, not assumed, so the case holds whichever language
        // initLanguage() picks.
        const int index = s->languageIndex();
        QVERIFY(index >= 0);
        s->setLanguageByIndex(-1);
        QCOMPARE(s->languageIndex(), index);
        s->setLanguageByIndex(index);
        QCOMPARE(s->languageIndex(), index);
        QCOMPARE(s->file()->value(QStringLiteral("Language")).toInt(), index);
    }
};

// The main() made here sets HOME and the test mode of QStandardPaths before the settings path is
// first asked for, so the path checked above lies in the test locations.
VSCA_APP_TEST_MAIN(tst_VscaAppSettings)
#include "tst_vscaappsettings.moc"
