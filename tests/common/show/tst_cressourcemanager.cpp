/*
 * Drives the single CRessourceManager instance through its public calls with Qt Test and checks
 * use counts, stored content, manifests, file name rules and the temporary folder on disk. The
 * instance is fetched once before the first case and deleted after the last, so the cases share it
 * and depend on init() to empty its tables in between. writeFile() supplies real files in a
 * temporary directory that outlives the single case, while the manager's own folder lies under the
 * user's cache folder. Cases with a table take their rows from the slot of the same name ending in
 * _data.
 */
#include "CRessourceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The registry side of the resource manager: kinds, tables, use counts,
// archive ids and the private temporary folder.
class TestCRessourceManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name: initTestCase() runs first, cleanupTestCase() last,
    // and init() before each case and each data row. A slot ending in _data is no case of its own,
    // so renaming a case means renaming its _data slot too.
    void initTestCase();
    void init();
    void kindFolders_data();
    void kindFolders();
    void registeringTwiceCountsUses();
    void oneFileUnderTwoKinds();
    void oneFileUnderManySpellings();
    void mediaOfAProjectAreBounded();
    void removingUnknownChangesNothing();
    void missingFileIsNotRegistered();
    void aMissingFilesUseIsItsOwn();
    void keyStaysWhileTheFileIsAway();
    void contentIsReadOnce();
    void archiveIdOf_data();
    void archiveIdOf();
    void manifestNumbersSkipUnusedEntries();
    void plainFileNames_data();
    void plainFileNames();
    void lookupsOfOwnPathEntries();
    void ressourcePixmap();
    void tempFolderIsPrivatePerInstance();
    void tempFolderLeavesOtherInstancesAlone();
    void cleanupTestCase();

private:
    // Returns the full path of the written file, or a null string when opening or writing fails. A
    // subfolder in the name must exist already, as none is created here.
    QString writeFile(const QString &name, const QByteArray &content);

    // Deleted with its content together with the test object, not between cases. A case that needs
    // a path to be missing must use a name that no earlier case leaves behind.
    QTemporaryDir m_dir;
    // Valid from initTestCase() until cleanupTestCase() deletes it; no case may delete it.
    CRessourceManager *m_manager = nullptr;
};

QString TestCRessourceManager::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // WriteOnly truncates, so writing the same name again replaces the content, which
    // contentIsReadOnce() relies on. write() returns the bytes taken or -1, so a partial write
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    // The QFile is closed and flushed as it goes out of scope here, so the caller can have the
    // manager read the whole content at once.
    return path;
}

void TestCRessourceManager::initTestCase()
{
    // A failure in this slot makes Qt Test skip the cases, which would have no folder to write to.
    QVERIFY(m_dir.isValid());
    m_manager = CRessourceManager::instance();
    QCOMPARE(CRessourceManager::instance(), m_manager);
    // Given without a closing slash and read back with one. The rest of the manager's paths are
    // built by plain appending, so the slash matters.
    m_manager->setTempFolderName(QStringLiteral("TrovaPro2/projects"));
    QCOMPARE(m_manager->tempFolderName(), QStringLiteral("TrovaPro2/projects/"));
}

// The cases compare absolute numbers, such as a list size of 1 or the archive id 0.png, so entries
// left by an earlier case would make them fail.
void TestCRessourceManager::init()
{
    m_manager->clearTempFolder();
    m_manager->clearRessources();
    m_manager->clearArchiveIds();
}

// Kinds 0 to 3 have a folder; a number on either side of that range, here 4 and -1, gives an empty
// string.
void TestCRessourceManager::kindFolders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("folder");
    QTest::newRow("images") << 0 << "Images/";
    QTest::newRow("audios") << 1 << "Audios/";
    QTest::newRow("videos") << 2 << "Videos/";
    QTest::newRow("other") << 3 << "Other/";
    QTest::newRow("no kind") << 4 << "";
    QTest::newRow("negative") << -1 << "";
}

// The kind is a plain int so that rows can hold numbers outside the known kinds.
void TestCRessourceManager::kindFolders()
{
    QFETCH(int, kind);
    QFETCH(QString, folder);
    QCOMPARE(CRessourceManager::kindFolder(kind), folder);
    // Rows without a folder stop here, because an empty name cannot be turned back into one kind.
    if (!folder.isEmpty()) {
        QCOMPARE(CRessourceManager::kindOfFolder(folder), kind);
        QCOMPARE(m_manager->kindFolderPath(kind), m_manager->tempFolder() + folder);
        // The way back is an exact match: for kind 0, "images/" in lower case and "Images" without
        // its slash both give -1.
        QCOMPARE(CRessourceManager::kindOfFolder(folder.toLower()), -1);
        QCOMPARE(CRessourceManager::kindOfFolder(folder.chopped(1)), -1);
    }
}

// Two adds make one entry with count 2. The first removal leaves count 1 and the manifest entry,
// the second drops the entry.
void TestCRessourceManager::registeringTwiceCountsUses()
{
    const QString path = writeFile(QStringLiteral("logo.png"), "png-bytes");
    m_manager->addRessource(CRessourceManager::Images, path);
    m_manager->addRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), 2);
    QCOMPARE(m_manager->registeredPaths(CRessourceManager::Images), QStringList{path});
    m_manager->removeRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), 1);
    QCOMPARE(m_manager->manifestArray(CRessourceManager::Images).size(), 1);
    m_manager->removeRessource(CRessourceManager::Images, path);
    // The count goes from 1 to -1, not to 0: -1 means that the kind has no entry for the path,
    // while 0 is an entry without uses, as in manifestNumbersSkipUnusedEntries().
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), -1);
    // One removal too many is ignored and does not count down to -2.
    m_manager->removeRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), -1);
}

// Counts are kept per kind: the same path stands at 1 under Videos and 2 under Images, and
// removing the Videos use leaves the Images count alone.
void TestCRessourceManager::oneFileUnderTwoKinds()
{
    const QString path = writeFile(QStringLiteral("clip.mp4"), "mp4-bytes");
    m_manager->addRessource(CRessourceManager::Videos, path);
    m_manager->addRessource(CRessourceManager::Images, path);
    m_manager->addRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Videos, path), 1);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), 2);
    m_manager->removeRessource(CRessourceManager::Videos, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Videos, path), -1);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), 2);

    // Another spelling of the same file is the same resource.
    const QString other = m_dir.path() + QStringLiteral("/./clip.mp4");
    // The "/./" is resolved before the lookup, so the count goes from 2 to 3 and the list still
    // holds one path.
    m_manager->addRessource(CRessourceManager::Images, other);
    QCOMPARE(m_manager->registeredPaths(CRessourceManager::Images).size(), 1);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), 3);
}

void TestCRessourceManager::oneFileUnderManySpellings()
{
    // Must come before writeFile(), which cannot open a file in a folder that does not exist.
    QDir(m_dir.path()).mkpath(QStringLiteral("media"));
    // The size makes a second copy visible: content held twice would show as 8192 bytes in
    // heldMediaBytes().
    const QByteArray content(4096, 'p');
    const QString path = writeFile(QStringLiteral("media/big.png"), content);
    QVERIFY(!path.isEmpty());
    const QString link = m_dir.filePath(QStringLiteral("linked.png"));
    QVERIFY(QFile::link(path, link));
    // Three spellings here and 22 more from the loop, with 2 to 23 slashes, make 25 uses of one
    // file.
    QStringList spellings{path, link, m_dir.path() + QStringLiteral("/media/../media/big.png")};
    for (int slashes = 2; slashes < 24; ++slashes)
        spellings << m_dir.path() + QString(slashes, QLatin1Char('/')) + QStringLiteral("media/big.png");
    for (const QString &spelling : qAsConst(spellings))
        m_manager->addRessource(CRessourceManager::Images, spelling);
    QCOMPARE(m_manager->registeredPaths(CRessourceManager::Images).size(), 1);
    QCOMPARE(m_manager->heldMediaBytes(), qint64(content.size()));
    // Asked through the last spelling, the count is 25, so a lookup resolves the path in the same
    // way as an add.
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, spellings.last()), spellings.size());
    QCOMPARE(m_manager->dataOf(CRessourceManager::Images, link), content);
    // Each spelling gives back one of the 25 uses, and the last one removes the entry, whichever
    // spelling created it.
    for (const QString &spelling : qAsConst(spellings))
        m_manager->removeRessource(CRessourceManager::Images, spelling);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), -1);
}

// With a limit of 1000 bytes the first 600 fit; the second file would bring the total to 1200, so
// its content is left out.
void TestCRessourceManager::mediaOfAProjectAreBounded()
{
    const QString first = writeFile(QStringLiteral("first.mp4"), QByteArray(600, 'a'));
    const QString second = writeFile(QStringLiteral("second.mp4"), QByteArray(600, 'b'));
    // The limit is set through a static call and so is not tied to this case; it has to be put
    // back for the later ones.
    const qint64 before = CRessourceManager::mediaLimit();
    CRessourceManager::setMediaLimit(1000);
    m_manager->addRessource(CRessourceManager::Videos, first);
    // Has to stand before the call that logs the warning. It also acts as a check, since Qt Test
    // fails the case when the announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("media of the project pass 1000 bytes")));
    m_manager->addRessource(CRessourceManager::Videos, second);
    // Restored before the checks, because a failing QCOMPARE returns from the function and would
    // leave the limit at 1000.
    CRessourceManager::setMediaLimit(before);
    // The second is known (and counted) but not held.
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Videos, second), 1);
    QVERIFY(m_manager->dataOf(CRessourceManager::Videos, second).isEmpty());
    // Only the first file's bytes are counted, so refused content takes up none of the limit.
    QCOMPARE(m_manager->heldMediaBytes(), qint64(600));
}

// An unregistered path, an empty path and the kind 7, which is outside 0 to 3, are each ignored
// without touching the one real entry.
void TestCRessourceManager::removingUnknownChangesNothing()
{
    const QString path = writeFile(QStringLiteral("song.wav"), "wav");
    m_manager->addRessource(CRessourceManager::Audios, path);
    m_manager->removeRessource(CRessourceManager::Audios, m_dir.filePath(QStringLiteral("never.wav")));
    m_manager->removeRessource(CRessourceManager::Audios, QString());
    m_manager->removeRessource(7, path);
    m_manager->addRessource(7, path);
    m_manager->addRessource(CRessourceManager::Audios, QString());
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, path), 1);
    QCOMPARE(m_manager->registeredPaths(CRessourceManager::Audios).size(), 1);
    QCOMPARE(m_manager->useCountOf(7, path), -1);
}

// A use taken while the file could not be read is let go of without taking
// the use of an object that read the file; the file back, a later use reads
// it and both count.
void TestCRessourceManager::aMissingFilesUseIsItsOwn()
{
    const QString path = m_dir.filePath(QStringLiteral("later.png"));
    m_manager->addRessource(CRessourceManager::Images, path);
    // The file is not there yet, so no entry, path or pixmap shows up, although the manager
    // remembers that a use was taken.
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), -1);
    QVERIFY(m_manager->registeredPaths(CRessourceManager::Images).isEmpty());
    QVERIFY(!m_manager->ressourcePixmap(CRessourceManager::Images, path));
    QCOMPARE(writeFile(QStringLiteral("later.png"), "png"), path);
    // The file can be read now: the remembered use and this one add up to 2.
    m_manager->addRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), 2);
    QCOMPARE(m_manager->dataOf(CRessourceManager::Images, path), QByteArray("png"));
    m_manager->removeRessource(CRessourceManager::Images, path);
    // After one of the two uses is given back, the entry must still be in the manifest for the
    // other.
    QCOMPARE(m_manager->manifestArray(CRessourceManager::Images).size(), 1);
    m_manager->removeRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), -1);
    // The directory is shared by the cases, so the file is taken away again to leave the path
    // missing.
    QVERIFY(QFile::remove(path));
}

// A file reached through a linked folder and by its real path is one entry,
// while the file is there and once it is gone; a spelling whose link went
// too still finds it.
void TestCRessourceManager::keyStaysWhileTheFileIsAway()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("disk")));
    const QString real = writeFile(QStringLiteral("disk/away.wav"), "wav");
    const QString folderLink = m_dir.filePath(QStringLiteral("music"));
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("disk")), folderLink));
    const QString linked = folderLink + QStringLiteral("/away.wav");
    // Both spellings lead to one key while the file exists; the same comparison is repeated below
    // once it has been renamed away.
    QCOMPARE(CRessourceManager::mediaKey(linked), CRessourceManager::mediaKey(real));
    m_manager->addRessource(CRessourceManager::Audios, real);
    m_manager->addRessource(CRessourceManager::Audios, linked);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, real), 2);
    // Only the file goes; the folder link still works, so the folder part of the path can still be
    // resolved.
    QVERIFY(QFile::rename(real, real + QStringLiteral(".gone")));
    QCOMPARE(CRessourceManager::mediaKey(linked), CRessourceManager::mediaKey(real));
    // Holding gives back one use, 2 to 1, and resuming takes it again, 1 to 2. Both must work by
    // path alone, as the file cannot be read at this point.
    m_manager->holdRessource(CRessourceManager::Audios, linked);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, real), 1);
    m_manager->resumeRessource(CRessourceManager::Audios, linked);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, real), 2);
    // Removes the link, not the folder behind it. From here on the linked spelling cannot be
    // resolved on disk, yet the next removal must still find the entry and bring it from 2 to 1.
    QVERIFY(QFile::remove(folderLink));
    m_manager->removeRessource(CRessourceManager::Audios, linked);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, real), 1);
    m_manager->removeRessource(CRessourceManager::Audios, real);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, real), -1);
    QVERIFY(QFile::remove(real + QStringLiteral(".gone")));
}

void TestCRessourceManager::missingFileIsNotRegistered()
{
    const QString path = m_dir.filePath(QStringLiteral("gone.png"));
    m_manager->addRessource(CRessourceManager::Images, path);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, path), -1);
    // A file that could not be read must not reach the manifest, which would otherwise list an
    // entry without content.
    QVERIFY(m_manager->manifestArray(CRessourceManager::Images).isEmpty());
    // A folder is no file either.
    m_manager->addRessource(CRessourceManager::Other, m_dir.path());
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Other, m_dir.path()), -1);
}

// The content is taken at the first registration. Overwriting the file and adding it again raises
// the count, but dataOf() still returns "first".
void TestCRessourceManager::contentIsReadOnce()
{
    const QString path = writeFile(QStringLiteral("take.drec"), "first");
    m_manager->addRessource(CRessourceManager::Other, path);
    writeFile(QStringLiteral("take.drec"), "second");
    m_manager->addRessource(CRessourceManager::Other, path);
    QCOMPARE(m_manager->dataOf(CRessourceManager::Other, path), QByteArray("first"));
}

// An id is the number, a dot and the ending of the file name: 3 and clip.final.mp4 give 3.mp4.
// Without a usable ending the name itself is taken, so README gives 2.README and "b." gives 1.b.
// Dots in folder names do not count, and a colon becomes an underscore.
void TestCRessourceManager::archiveIdOf_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("id");
    QTest::newRow("plain") << 0 << "C:/show/a.png" << "0.png";
    QTest::newRow("several dots") << 3 << "C:/media/clip.final.mp4" << "3.mp4";
    QTest::newRow("ending in a dot") << 1 << "C:/a/b." << "1.b";
    QTest::newRow("no dot") << 2 << "/home/me/README" << "2.README";
    QTest::newRow("dot only in a folder") << 0 << "/home/me.lighting/README" << "0.README";
    QTest::newRow("windows separators") << 5 << "C:\\show\\intro.wav" << "5.wav";
    QTest::newRow("unsafe characters") << 4 << "/x/a.p:g" << "4.p_g";
}

void TestCRessourceManager::archiveIdOf()
{
    QFETCH(int, n);
    QFETCH(QString, path);
    QFETCH(QString, id);
    QCOMPARE(CRessourceManager::archiveIdOf(n, path), id);
    // Every id in the table must also pass the file name check, since ids are used as names of
    // files.
    QVERIFY(CRessourceManager::isPlainFileName(id));
}

// The number in an archive id is the position in the kind's table, counting unused entries. With
// a, b and c at 0, 1 and 2 and b unused, the manifest holds 0.png and 2.png, not 1.png.
void TestCRessourceManager::manifestNumbersSkipUnusedEntries()
{
    const QString a = writeFile(QStringLiteral("a.png"), "A");
    const QString b = writeFile(QStringLiteral("b.jpg"), "B");
    const QString c = writeFile(QStringLiteral("c.final.png"), "C");
    m_manager->addRessource(CRessourceManager::Images, a);
    m_manager->addRessource(CRessourceManager::Images, a);
    // The extracted path comes first and the initial path second; here they are the same file.
    // Registering this way takes no use.
    m_manager->registerExtracted(CRessourceManager::Images, b, b); // use count 0
    m_manager->addRessource(CRessourceManager::Images, c);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, b), 0);

    const QJsonArray images = m_manager->manifestArray(CRessourceManager::Images);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0).toObject().value(QStringLiteral("archiveID")).toString(), QStringLiteral("0.png"));
    QCOMPARE(images.at(0).toObject().value(QStringLiteral("initialPath")).toString(), a);
    QCOMPARE(images.at(1).toObject().value(QStringLiteral("archiveID")).toString(), QStringLiteral("2.png"));
    QCOMPARE(images.at(1).toObject().value(QStringLiteral("initialPath")).toString(), c);

    // An entry at use count 0 is not removed by unregistering.
    m_manager->removeRessource(CRessourceManager::Images, b);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, b), 0);

    const QJsonObject manifest = m_manager->buildManifest();
    // QJsonObject returns its keys sorted, so the expected order is alphabetical and not that of
    // the kind numbers.
    QCOMPARE(manifest.keys(), QStringList({"Audios/", "Images/", "Other/", "Videos/"}));
    // A kind without entries still has its key. This line alone would not show that, as a missing
    // key also converts to an empty array; the key list above does.
    QVERIFY(manifest.value(QStringLiteral("Audios/")).toArray().isEmpty());
}

// Names that could lead out of a folder or mean something else on Windows are refused: separators,
// colons, dot names, control characters and reserved device names. Spaces and accented letters are
// allowed.
void TestCRessourceManager::plainFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("id") << "0.png" << true;
    QTest::newRow("spaces and unicode") << "Gala été.arc2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "..\\evil" << false;
    QTest::newRow("drive") << "C:evil" << false;
    QTest::newRow("control character") << QString("a\nb") << false;
    // The part before the dot decides, in either letter case, so an ending does not make a device
    // name acceptable. In 0.CON the reserved word is only the ending, and the name passes.
    QTest::newRow("device name") << "NUL.png" << false;
    QTest::newRow("device name in other case") << "com1" << false;
    QTest::newRow("device name as extension") << "0.CON" << true;
}

void TestCRessourceManager::plainFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(CRessourceManager::isPlainFileName(name), plain);
}

void TestCRessourceManager::lookupsOfOwnPathEntries()
{
    const QString path = writeFile(QStringLiteral("take.drec"), "rec");
    m_manager->addRessource(CRessourceManager::Other, path);
    // The entry was added from its own path, so there is no extracted copy to return. An empty
    // path and an unknown kind give the same nullptr.
    QCOMPARE(m_manager->extractedPathOf(CRessourceManager::Other, path), nullptr);
    QCOMPARE(m_manager->extractedPathOf(CRessourceManager::Other, QString()), nullptr);
    QCOMPARE(m_manager->extractedPathOf(9, path), nullptr);
    QCOMPARE(m_manager->initialPathOf(path), path);
    // A path in the temporary folder that belongs to no entry comes back unchanged instead of
    // empty.
    QCOMPARE(m_manager->initialPathOf(m_manager->tempFolder() + QStringLiteral("Images/3.png")),
             m_manager->tempFolder() + QStringLiteral("Images/3.png"));
    QVERIFY(m_manager->newPath(path).isEmpty());
    QVERIFY(m_manager->newPath(QString()).isEmpty());

    const QString copy = writeFile(QStringLiteral("3.png"), "picture");
    // The content is read from the copy, while the entry is known by the initial path, which need
    // not exist on this machine.
    m_manager->registerExtracted(CRessourceManager::Images, copy, QStringLiteral("C:/show/logo.png"));
    const QString *extracted = m_manager->extractedPathOf(CRessourceManager::Images, QStringLiteral("C:/show/logo.png"));
    QVERIFY(extracted);
    QCOMPARE(*extracted, copy);
    // Nothing is registered without both paths or a readable file.
    m_manager->registerExtracted(CRessourceManager::Images, QString(), QStringLiteral("C:/x.png"));
    m_manager->registerExtracted(CRessourceManager::Images, m_dir.filePath(QStringLiteral("none")), QStringLiteral("C:/y.png"));
    m_manager->registerExtracted(12, copy, QStringLiteral("C:/z.png"));
    // One path in the list shows that none of the three calls above added anything, including the
    // one with kind 12.
    QCOMPARE(m_manager->registeredPaths(CRessourceManager::Images), QStringList{QStringLiteral("C:/show/logo.png")});
}

void TestCRessourceManager::ressourcePixmap()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString picture = m_dir.filePath(QStringLiteral("white.png"));
    QVERIFY(image.save(picture));
    // A readable file with a picture's ending but no picture data, so it registers normally and
    // fails only at decoding.
    const QString notPicture = writeFile(QStringLiteral("fake.png"), "this is no picture");

    m_manager->addRessource(CRessourceManager::Images, picture);
    m_manager->addRessource(CRessourceManager::Images, notPicture);
    m_manager->addRessource(CRessourceManager::Audios, picture);

    QPixmap *pixmap = m_manager->ressourcePixmap(CRessourceManager::Images, picture);
    QVERIFY(pixmap);
    QCOMPARE(pixmap->size(), QSize(8, 6));
    // The same pointer comes back on the second call, so the pixmap stays with the manager and a
    // caller must not delete it.
    QCOMPARE(m_manager->ressourcePixmap(CRessourceManager::Images, picture), pixmap);

    QPixmap *broken = m_manager->ressourcePixmap(CRessourceManager::Images, notPicture);
    // Two kinds of failure are told apart: a registered file that cannot be decoded gives a
    // pointer to a null pixmap, while another kind or an unregistered path gives nullptr. Callers
    // have to check both.
    QVERIFY(broken);
    QVERIFY(broken->isNull());

    QCOMPARE(m_manager->ressourcePixmap(CRessourceManager::Audios, picture), nullptr);
    QCOMPARE(m_manager->ressourcePixmap(CRessourceManager::Images, m_dir.filePath(QStringLiteral("x.png"))), nullptr);
}

void TestCRessourceManager::tempFolderIsPrivatePerInstance()
{
    const QString folder = m_manager->tempFolder();
    // Paths are formed by appending to this string, as with old.arc2 below, so the closing slash
    // is part of the contract.
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    QVERIFY(QFileInfo(folder).isDir());

    // Below the user's cache folder (on disk: the runtime folder of Linux
    // desktops lives in a small memory file system), not the shared
    // temporary folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // With an empty cache path the prefix checked next would start at the root folder.
    QVERIFY(!cache.isEmpty());
    QVERIFY2(folder.startsWith(cache + QStringLiteral("/TrovaPro2/projects/")), qPrintable(folder));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The runtime path may be empty, and then every absolute path would start with the lone slash,
    // hence the first half of the condition.
    QVERIFY(runtime.isEmpty() || !folder.startsWith(runtime + QLatin1Char('/')));
    QVERIFY(!folder.startsWith(QDir::tempPath() + QStringLiteral("/TrovaPro2/")));

    // One subfolder per running instance.
    const QString instance = QFileInfo(QDir::cleanPath(folder)).path();
    // The instance folder is one level above tempFolder(). cleanPath() has to drop the closing
    // slash first, or path() would return the folder itself instead of its parent. The name begins
    // with the process id and a hyphen.
    QVERIFY2(QFileInfo(instance).fileName().startsWith(QString::number(QCoreApplication::applicationPid()) + "-"),
             qPrintable(instance));

    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Both levels are checked, the instance folder and the folder inside it.
    for (const QString &path : {instance, QDir::cleanPath(folder)}) {
        const QFileDevice::Permissions p = QFile::permissions(path);
        // Masks are used instead of one equality check because QFile::permissions() can also set
        // the flags for the current user.
        QVERIFY2((p & ownerOnly) == ownerOnly, qPrintable(path));
        QVERIFY2(!(p & others), qPrintable(path));
    }

    // Emptying keeps the folder and removes its content.
    QFile leftover(folder + QStringLiteral("old.arc2"));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    // Closed before clearing, since Windows does not normally delete a file that is still open.
    leftover.close();
    QVERIFY(m_manager->clearTempFolder());
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("old.arc2")));
    QCOMPARE(m_manager->tempFolder(), folder);
}

void TestCRessourceManager::tempFolderLeavesOtherInstancesAlone()
{
    // Another running instance's folder beside ours survives our start-up.
    const QString parent = QFileInfo(QFileInfo(QDir::cleanPath(m_manager->tempFolder())).path()).path();
    // Follows the naming of the instance folders, a process id and a hyphen, here with process id
    // 1.
    const QString otherInstance = parent + QStringLiteral("/1-other");
    QVERIFY(QDir().mkpath(otherInstance + QStringLiteral("/project")));
    QFile file(otherInstance + QStringLiteral("/project/Show.arc2"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString before = m_manager->tempFolder();
    m_manager->setTempFolderName(QStringLiteral("TrovaPro2/projects/"));
    // The name given here has a closing slash and the one in initTestCase() had none; both mean
    // the same folder, so nothing moves.
    QCOMPARE(m_manager->tempFolder(), before);
    QVERIFY(QFileInfo::exists(otherInstance + QStringLiteral("/project/Show.arc2")));

    // Renaming moves this instance to a new folder and removes the old one.
    m_manager->setTempFolderName(QStringLiteral("TrovaPro2/other"));
    QVERIFY(m_manager->tempFolder() != before);
    QVERIFY(!QFileInfo::exists(before));
    QVERIFY(QFileInfo::exists(otherInstance + QStringLiteral("/project/Show.arc2")));
    // This folder lies in the user's cache and not in m_dir, so nothing else here would remove it.
    QDir(otherInstance).removeRecursively();
    // Puts the name back, as the manager is shared with whatever runs next.
    m_manager->setTempFolderName(QStringLiteral("TrovaPro2/projects/"));
}

void TestCRessourceManager::cleanupTestCase()
{
    // Has to be read before the delete, after which the manager can no longer be asked.
    const QString instance = QFileInfo(QDir::cleanPath(m_manager->tempFolder())).path();
    delete m_manager;
    // Deleting the manager must remove the whole instance folder and not just empty it.
    QVERIFY(!QFileInfo::exists(instance));
}

// QPixmap needs a GUI application object, which QTEST_MAIN creates when Qt Gui or Widgets is in
// use. The moc include after it is required because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(TestCRessourceManager)
#include "tst_cressourcemanager.moc"
