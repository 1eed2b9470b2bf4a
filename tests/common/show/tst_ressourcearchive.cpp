/*
 * Tests how the resource manager packs a project file and its media into an archive, opens or
 * extracts that archive and copies the media out under their own names. Helpers write small zips
 * entry by entry and bring them into the scrambled form the manager expects, so a test can choose
 * any names, manifests and sizes. The tests share one manager object, whose state is cleared
 * before each slot, and one temporary folder, whose files stay until the end. Tests of refused
 * archives take a picture of the manager and its folders beforehand and compare it afterwards,
 * because a refusal must leave no trace.
 */
#include "C2DFrameItem.h"
#include "CRessourceManager.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace {

// A name ending in a slash with empty data stands for a folder entry, such as {"Images/", {}}. The
// order in a list is the order in the zip, which matters because a folder entry belongs before its
// files.
struct ZipEntry
{
    QString name;
    QByteArray data;
};
using ZipEntries = QList<ZipEntry>;

// Writes the names exactly as given, without checking them. That is what lets the tests store
// names like "../evil.txt", which the manager itself would refuse.
bool writeZip(const QString &path, const ZipEntries &entries)
{
    QuaZip zip(path);
    // Set before any entry is added, because the name encoding is recorded with each entry as it
    // is written.
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name)))
            return false;
        file.write(entry.data);
        file.close();
    }
    zip.close();
    // Closing writes the table of contents, so an error there is known only after close() and has
    // to be asked for last.
    return zip.getZipError() == ZIP_OK;
}

// Reads a plain zip: names in stored order with their content and flags.
bool readZip(const QString &path, ZipEntries &entries, QList<quint16> *flags = nullptr)
{
    // Adds to the given lists without clearing them, so callers pass empty ones. False means that
    // the zip could not be opened or that an entry could not be read; the entries read before the
    // failure remain in the list.
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        if (flags)
            flags->append(info.flags);
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        entries.append({zip.getCurrentFileName(), file.readAll()});
        file.close();
        // The checksum of an entry is compared when the entry is closed after reading to its end,
        // so damaged data is reported here and not by readAll().
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    return true;
}

// An unreadable file gives an empty array, the same as an empty file. Tests that need to tell the
// two apart check with QFileInfo::exists().
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any earlier content and succeeds only if the whole array was accepted, so a partly
// written file counts as a failure.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Random bytes hardly compress, which makes them stand for media that are packed already. They
// differ with each run, so a test has to keep the array it wants to compare with.
QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (char &c : data)
        c = char(QRandomGenerator::global()->bounded(256));
    return data;
}

// Runs of 64 to 255 equal bytes: packs about fifty times smaller.
QByteArray runs(int size, int seed)
{
    QByteArray b;
    b.reserve(size);
    // The seed alone decides the content, so the same seed gives the same bytes on each run.
    // Unsigned arithmetic wraps on overflow by definition, which the generator relies on.
    quint32 x = quint32(seed) * 2654435761u + 1u;
    while (b.size() < size) {
        x = x * 1664525u + 1013904223u;
        // The length is 64 plus the masked bits, and qMin cuts the last run so that the result has
        // exactly the wanted size. With 10 bytes left, a run of 64 becomes one of 10. The repeated
        // byte comes from the top bits of x, the length from lower ones.
        b.append(QByteArray(qMin(64 + int((x >> 8) & 0xBF), size - b.size()), char(x >> 24)));
    }
    return b;
}

// Builds the manifest text from pairs of archive name and initial path, grouped by folder. The
// pairs go in unchecked, so a test can put an unusable id into an otherwise proper manifest.
QByteArray manifestJson(const QMap<QString, QList<QPair<QString, QString>>> &folders)
{
    QJsonObject manifest;
    // All four folders are written even when they hold nothing, each as an empty array. A folder
    // name outside these four is not looked up and so does not reach the manifest.
    for (const char *folder : {"Images/", "Audios/", "Videos/", "Other/"}) {
        QJsonArray array;
        for (const auto &idAndPath : folders.value(folder)) {
            QJsonObject object;
            object.insert(QStringLiteral("archiveID"), idAndPath.first);
            object.insert(QStringLiteral("initialPath"), idAndPath.second);
            array.append(object);
        }
        manifest.insert(folder, array);
    }
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

// Everything under a folder: relative path -> content (folders map to "/").
QMap<QString, QByteArray> folderContent(const QString &folder)
{
    QMap<QString, QByteArray> content;
    // Hidden and system entries are included so that a leftover work file is noticed even if its
    // name starts with a dot. A folder that does not exist gives an empty map.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // A folder maps to "/" and an empty file to an empty array, so the two stay
        // distinguishable. Keys are relative, so the expected listings need not contain the
        // temporary path.
        content.insert(relative, it.fileInfo().isDir() ? QByteArray("/") : readAll(path));
    }
    return content;
}

// The manager's state that an archive operation may change.
struct ManagerState
{
    QMap<QString, QByteArray> tempContent;
    QList<QMap<QString, int>> counts;
    QList<QMap<QString, QString>> ids;

    // Collects the files in the temp folder, the registered paths with their use counts and the
    // archive ids. The lists hold one entry per kind, in order of the kind's number, so equal
    // positions belong together when two states are compared.
    static ManagerState of(CRessourceManager *manager)
    {
        ManagerState state;
        state.tempContent = folderContent(manager->tempFolder());
        for (int kind = 0; kind < CRessourceManager::KindCount; ++kind) {
            QMap<QString, int> counts;
            for (const QString &path : manager->registeredPaths(kind))
                counts.insert(path, manager->useCountOf(kind, path));
            state.counts.append(counts);
            state.ids.append(manager->archiveIds(kind));
        }
        return state;
    }
    // Compares file contents as well as names, so an archive operation that rewrote a file with
    // other bytes counts as a change even if the registrations stayed the same.
    bool operator==(const ManagerState &o) const
    {
        return tempContent == o.tempContent && counts == o.counts && ids == o.ids;
    }
};

} // namespace

// Lets a list of entries be a column of test data. The macro specialises a Qt template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(ZipEntries)

// Packing a show with its media into an archive and back: export, load,
// extract and copy-out, and the refusal of damaged and hostile archives.
class TestRessourceArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each slot and, for slots with a _data partner, before each row.
    // The rows can therefore rely on an empty manager, but not on an empty m_dir.
    void init();
    void cleanupTestCase();

    void exportWithNothingRegistered();
    void projectWithFramesAndMediaRoundTrips();
    void exportOverExistingArchive();
    void exportFailsWithoutProjectFile();
    void exportToZipStaysPlain();
    void scramblingIsItsOwnInverse();
    void archiveIdsAreKeptPerKind();
    void loadWithoutManifestEntry();
    void laterManifestReplacesEarlierIds();
    void otherPathsOfAFileFindItsCopy();
    void fileWithoutFolderEntryIsIgnored();
    void extractWritesEveryEntry();
    void extractRefusesLinkedFolder();
    void copyOutKeepsNames();
    // Qt Test pairs a slot with its data by name: the slot without the _data ending runs once for
    // each row that this one adds. Renaming one without the other would leave the test without its
    // columns.
    void hostileArchivesAreRefused_data();
    void hostileArchivesAreRefused();
    void unpackingIsBounded_data();
    void unpackingIsBounded();
    void entriesPackedBeyondReasonAreRefused_data();
    void entriesPackedBeyondReasonAreRefused();
    void mediaOfEverySizeOpen_data();
    void mediaOfEverySizeOpen();
    void mediaTooLargeForAnArchiveAreRefused_data();
    void mediaTooLargeForAnArchiveAreRefused();
    void failedExportLeavesNoFileBehind();
    void archiveIsOpenedInPlace();
    void extractKindFolderUnpacksOneFolder();

private:
    // Joins the name to the shared folder without creating anything. Names with a folder part,
    // such as "media/logo.png", need that folder to be made first.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString makeProject(const QString &name, const QByteArray &content = "<SHWFILE/>");
    QString makeArchive(const QString &name, const ZipEntries &entries);
    QString goodArchive();

    // Lives as long as the test object, so files of one slot are still there in the next. Slots
    // use their own file names, or remove an old folder first where leftovers would disturb a
    // check.
    QTemporaryDir m_dir;
    CRessourceManager *m_manager = nullptr;
    QString m_outsideAbsolute;
};

// Returns an empty path if the file could not be written, which makes the export that follows fail
// instead of packing something stale.
QString TestRessourceArchive::makeProject(const QString &name, const QByteArray &content)
{
    const QString file = path(name);
    return writeAll(file, content) ? file : QString();
}

// Writes a plain zip and then scrambles it in place, as the manager expects of an .arcx file. An
// empty result means that one of the two steps failed.
QString TestRessourceArchive::makeArchive(const QString &name, const ZipEntries &entries)
{
    const QString file = path(name);
    if (!writeZip(file, entries) || !CRessourceManager::scrambleArchiveFile(file))
        return QString();
    return file;
}

// A sound archive with a project, a manifest and one file per kind.
QString TestRessourceArchive::goodArchive()
{
    // Each call writes the same file anew, so good.arcx must be writable whenever this is called.
    // Tests also load it to give the manager an open project: "/show/logo.png" is then known as
    // 0.png and "/show/take.drec" as 0.drec.
    return makeArchive(QStringLiteral("good.arcx"),
                       {{"Good.arc2", "<SHWFILE>good</SHWFILE>"},
                        {"Good_manifest.txt", manifestJson({{"Images/", {{"0.png", "/show/logo.png"}}},
                                                            {"Other/", {{"0.drec", "/show/take.drec"}}}})},
                        {"Images/", {}},
                        {"Images/0.png", "logo"},
                        {"Audios/", {}},
                        {"Videos/", {}},
                        {"Other/", {}},
                        {"Other/0.drec", "take"}});
}

void TestRessourceArchive::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The manager is one shared object, so the pointer is taken once and stays valid until
    // cleanupTestCase() deletes it.
    m_manager = CRessourceManager::instance();
    m_manager->setTempFolderName(QStringLiteral("TrovaPro2/projects/"));
    QVERIFY(!m_manager->tempFolder().isEmpty());
    // A place outside both the test folder and the manager's folder, used as an absolute entry
    // name. The process id keeps runs at the same time from meeting on one file.
    m_outsideAbsolute = QDir::tempPath() + QStringLiteral("/arcx-evil-%1.txt").arg(QCoreApplication::applicationPid());
}

void TestRessourceArchive::init()
{
    // Files, registrations and archive ids are separate parts of the manager's state and are
    // cleared one by one. Ids left from an earlier archive could otherwise make a path resolve to
    // a copy that is gone.
    m_manager->clearTempFolder();
    m_manager->clearRessources();
    m_manager->clearArchiveIds();
}

void TestRessourceArchive::cleanupTestCase()
{
    // Nothing may use the manager after this point. Qt Test calls this slot after the last test,
    // so none of them is left with a deleted object.
    delete m_manager;
}

// The smallest export: one project file and no media. The archive must still hold the manifest and
// the four folders, because a folder without its own entry is ignored on loading.
void TestRessourceArchive::exportWithNothingRegistered()
{
    const QString project = makeProject(QStringLiteral("Gala.arc2"), "<SHWFILE>gala</SHWFILE>");
    const QString archive = path(QStringLiteral("Gala.arcx"));
    QVERIFY(m_manager->exportArchive(project, archive));

    // Stored scrambled: not readable as a zip as it stands.
    ZipEntries stored;
    QVERIFY(!readZip(archive, stored));

    const QString copy = path(QStringLiteral("Gala-copy.arcx"));
    QVERIFY(QFile::copy(archive, copy));
    // Scrambling a second time undoes it, so this turns the copy into a plain zip. Working on a
    // copy leaves the exported archive in its stored form.
    QVERIFY(CRessourceManager::scrambleArchiveFile(copy));
    ZipEntries entries;
    QList<quint16> flags;
    QVERIFY(readZip(copy, entries, &flags));
    QStringList names;
    for (const ZipEntry &e : entries)
        names << e.name;
    // The order is part of the format: the project, the manifest, then the folders. The manifest
    // is named after the project file, here Gala.
    QCOMPARE(names, QStringList({"Gala.arc2", "Gala_manifest.txt", "Images/", "Audios/", "Videos/", "Other/"}));
    QCOMPARE(entries.at(0).data, QByteArray("<SHWFILE>gala</SHWFILE>"));
    for (quint16 f : flags)
        QVERIFY(f & 0x800); // names stored as UTF-8

    // QJsonObject keeps its keys sorted, so "Audios/" comes first here although the zip stores
    // "Images/" first. The text is compared byte for byte, including the indentation.
    const QByteArray expected = "{\n"
                                "    \"Audios/\": [\n"
                                "    ],\n"
                                "    \"Images/\": [\n"
                                "    ],\n"
                                "    \"Other/\": [\n"
                                "    ],\n"
                                "    \"Videos/\": [\n"
                                "    ]\n"
                                "}\n";
    QCOMPARE(entries.at(1).data, expected);
}

// Follows one show through the whole cycle: export, loss of all media, loading, a second export
// from the extracted copies, and copy-out. Each stage is compared with the bytes kept in
// originals, since the files themselves are deleted on the way.
void TestRessourceArchive::projectWithFramesAndMediaRoundTrips()
{
    // Media of the show.
    QVERIFY(QDir().mkpath(path(QStringLiteral("media/stage"))));
    const QString logo = path(QStringLiteral("media/logo.png"));
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(logo));
    // A name with two dots in a subfolder. Only the last part may count as the suffix, giving
    // 1.png in the archive, while the copy-out has to bring back plan.final.png.
    const QString plan = path(QStringLiteral("media/stage/plan.final.png"));
    // Scaled to 24 by 24, so the two pictures differ in size and a mix-up would show when a pixmap
    // is fetched later.
    QVERIFY(image.scaled(24, 24).save(plan));
    const QString audio = path(QStringLiteral("media/intro.wav"));
    const QString video = path(QStringLiteral("media/clip.mp4"));
    const QString record = path(QStringLiteral("media/take.drec"));
    const QByteArray audioData = randomBytes(5000), videoData = randomBytes(7000), recordData = randomBytes(300);
    QVERIFY(writeAll(audio, audioData));
    QVERIFY(writeAll(video, videoData));
    QVERIFY(writeAll(record, recordData));
    // Keeps the contents in memory by path. After the files are removed, this is the reference for
    // the second export and the copy-out.
    const QMap<QString, QByteArray> originals{{logo, readAll(logo)}, {plan, readAll(plan)}, {audio, audioData},
                                              {video, videoData}, {record, recordData}};

    // The show: three frames (two pictures) and three media uses.
    std::vector<std::unique_ptr<C2DFrameItem>> frames;
    {
        C2DFrameItemSettings picture;
        picture.mediaPath = logo;
        picture.position = QPointF(12.5, -4);
        frames.push_back(std::make_unique<C2DFrameItem>(QPainterPath(), C2DFrameItem::Image, picture));
        picture.mediaPath = plan;
        frames.push_back(std::make_unique<C2DFrameItem>(QPainterPath(), C2DFrameItem::Image, picture));
        QPainterPath outline;
        // The outline returns to its first point, so the polygon read back from the path can be
        // compared with the same three points.
        outline.addPolygon(QPolygonF({QPointF(-10, -20), QPointF(30, -5.5), QPointF(-10, -20)}));
        frames.push_back(std::make_unique<C2DFrameItem>(outline, C2DFrameItem::Custom, C2DFrameItemSettings()));
    }
    // The frames register their own pictures. Sound, video and recording have no object of their
    // own in this test, so they are registered by hand and need a matching removal below.
    m_manager->addRessource(CRessourceManager::Audios, audio);
    m_manager->addRessource(CRessourceManager::Videos, video);
    m_manager->addRessource(CRessourceManager::Other, record);

    QByteArray projectXml;
    {
        QXmlStreamWriter writer(&projectXml);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("SHWFILE"));
        writer.writeStartElement(QStringLiteral("KVLTLFRAMES"));
        writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(frames.size()));
        for (const auto &frame : frames)
            frame->save(writer);
        writer.writeEndElement();
        writer.writeEmptyElement(QStringLiteral("MEDIA"));
        // The document stores the full paths on the first computer. They stay as they are in the
        // archive and later serve as the keys by which the extracted copies are found.
        writer.writeAttribute(QStringLiteral("AUDIO"), audio);
        writer.writeAttribute(QStringLiteral("VIDEO"), video);
        writer.writeAttribute(QStringLiteral("RECORD"), record);
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    const QString project = makeProject(QStringLiteral("Gala.arc2"), projectXml);
    const QString archive = path(QStringLiteral("Gala.arcx"));
    QVERIFY(m_manager->exportArchive(project, archive));

    // Another computer: no media, nothing registered.
    frames.clear();
    // Balances the three registrations above, as frames.clear() does for the pictures. If a count
    // stayed above zero, the manager would still take the show to be using the media.
    m_manager->removeRessource(CRessourceManager::Audios, audio);
    m_manager->removeRessource(CRessourceManager::Videos, video);
    m_manager->removeRessource(CRessourceManager::Other, record);
    // From here on the contents can only come from the archive. A lookup that still went to the
    // old paths would find nothing.
    for (const QString &file : originals.keys())
        QVERIFY(QFile::remove(file));
    const QByteArray archiveBytes = readAll(archive);

    QVERIFY2(m_manager->loadArchive(archive), qPrintable(m_manager->lastError()));
    QCOMPARE(readAll(archive), archiveBytes); // the user's file is never touched
    const QString temp = m_manager->tempFolder();
    // Only the project lies at the top of the temp folder. The manifest was read into the archive
    // ids and is not left there as a file.
    QCOMPARE(QDir(temp).entryList(QDir::Files), QStringList{QStringLiteral("Gala.arc2")});
    QCOMPARE(readAll(temp + QStringLiteral("Gala.arc2")), projectXml);
    QCOMPARE(QDir(temp + QStringLiteral("Images")).entryList(QDir::Files), QStringList({"0.png", "1.png"}));
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Images).value(QStringLiteral("0.png")), logo);
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Images).value(QStringLiteral("1.png")), plan);
    // Loading makes the media known with a use count of 0. A count of -1 would mean an unknown
    // path, and a count of 1 comes only when the show takes the file.
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, logo), 0);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, audio), 0);
    const QString *extractedAudio = m_manager->extractedPathOf(CRessourceManager::Audios, audio);
    QVERIFY(extractedAudio);
    // The name in the archive is a number within its kind plus the suffix of the file, so
    // intro.wav becomes 0.wav although other kinds have a number 0 too.
    QCOMPARE(*extractedAudio, temp + QStringLiteral("Audios/0.wav"));
    // The way back: an extracted path leads to the path on the first computer, which is what the
    // project document contains.
    QCOMPARE(m_manager->initialPathOf(temp + QStringLiteral("Other/0.drec")), record);

    // The loaded show registers its media by initial path.
    {
        QXmlStreamReader reader(readAll(temp + QStringLiteral("Gala.arc2")));
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("KVLTLFRAME")) {
                frames.push_back(std::make_unique<C2DFrameItem>());
                frames.back()->load(reader);
                reader.skipCurrentElement();
            } else if (reader.name() == QLatin1String("MEDIA")) {
                // These are paths of the first computer, taken from the document. The manager
                // recognises them through the manifest, so the show can register them although no
                // such file exists here.
                m_manager->addRessource(CRessourceManager::Audios, reader.attributes().value("AUDIO").toString());
                m_manager->addRessource(CRessourceManager::Videos, reader.attributes().value("VIDEO").toString());
                m_manager->addRessource(CRessourceManager::Other, reader.attributes().value("RECORD").toString());
                reader.skipCurrentElement();
            }
        }
    }
    QCOMPARE(frames.size(), size_t(3));
    QCOMPARE(frames.at(0)->position(), QPointF(12.5, -4));
    QCOMPARE(frames.at(2)->outline().toSubpathPolygons().value(0),
             QPolygonF({QPointF(-10, -20), QPointF(30, -5.5), QPointF(-10, -20)}));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, logo), 1);
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Videos, video), 1);
    // The picture is asked for by its old path and decoded from the extracted copy. Its size of 16
    // by 8 tells it from the other picture, which is 24 by 24.
    QPixmap *pixmap = m_manager->ressourcePixmap(CRessourceManager::Images, logo);
    QVERIFY(pixmap);
    QCOMPARE(pixmap->size(), QSize(16, 8));

    // Exported again without the media on disk, every file in use is there.
    const QString again = path(QStringLiteral("Again.arcx"));
    // The project now lies in the temp folder and the media exist only as extracted copies, so the
    // export has to read them from there. It must not fail or write empty entries because the old
    // paths are gone.
    QVERIFY(m_manager->exportArchive(temp + QStringLiteral("Gala.arc2"), again));
    QVERIFY(QFile::copy(again, path(QStringLiteral("Again-copy.arcx"))));
    QVERIFY(CRessourceManager::scrambleArchiveFile(path(QStringLiteral("Again-copy.arcx"))));
    ZipEntries entries;
    QVERIFY(readZip(path(QStringLiteral("Again-copy.arcx")), entries));
    QMap<QString, QByteArray> byName;
    for (const ZipEntry &e : entries)
        byName.insert(e.name, e.data);
    // The manifest takes its name from the project file, Gala.arc2, and not from the archive,
    // which is called Again.
    const QJsonObject manifest = QJsonDocument::fromJson(byName.value(QStringLiteral("Gala_manifest.txt"))).object();
    int files = 0;
    for (const QString &folder : manifest.keys()) {
        for (const QJsonValue &v : manifest.value(folder).toArray()) {
            const QString initial = v.toObject().value(QStringLiteral("initialPath")).toString();
            const QString id = v.toObject().value(QStringLiteral("archiveID")).toString();
            // Joining folder and id gives the entry name, for example "Images/" and "0.png". The
            // content stored there must belong to the path that the manifest names, whichever
            // number it was given this time.
            QCOMPARE(byName.value(folder + id), originals.value(initial));
            ++files;
        }
    }
    // Without this count the loop above would also pass for an empty manifest. Five files went in,
    // so five must be listed.
    QCOMPARE(files, originals.size());

    // Copy-out for a plain project file keeps the original names.
    const QString destination = path(QStringLiteral("saved/Gala"));
    // Writes the media below a folder that does not exist yet and remembers for each one where it
    // went, which newPath() then answers.
    m_manager->copyRessourcesTo(destination);
    QCOMPARE(m_manager->newPath(logo), destination + QStringLiteral("/Images/logo.png"));
    QCOMPARE(m_manager->newPath(plan), destination + QStringLiteral("/Images/plan.final.png"));
    QCOMPARE(m_manager->newPath(audio), destination + QStringLiteral("/Audios/intro.wav"));
    // newPath() takes the path of an extracted copy as well as the old path. For a file the
    // manager does not know, it returns an empty string.
    QCOMPARE(m_manager->newPath(temp + QStringLiteral("Videos/0.mp4")), destination + QStringLiteral("/Videos/clip.mp4"));
    QCOMPARE(m_manager->newPath(path(QStringLiteral("elsewhere.png"))), QString());
    for (const QString &initial : originals.keys())
        QCOMPARE(readAll(m_manager->newPath(initial)), originals.value(initial));
}

void TestRessourceArchive::exportOverExistingArchive()
{
    const QString archive = path(QStringLiteral("Existing.arcx"));
    QVERIFY(writeAll(archive, "OLD ARCHIVE"));

    // A failed export leaves the old archive as it was, without leftovers.
    QVERIFY(!m_manager->exportArchive(path(QStringLiteral("missing.arc2")), archive));
    QVERIFY(!m_manager->lastError().isEmpty());
    QCOMPARE(readAll(archive), QByteArray("OLD ARCHIVE"));
    // The export works in a file named after the archive with "temp" added. After a failure it has
    // to be gone.
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral("temp")));

    const QString project = makeProject(QStringLiteral("Existing.arc2"));
    QVERIFY(m_manager->exportArchive(project, archive));
    QVERIFY(readAll(archive) != QByteArray("OLD ARCHIVE"));
    // The pattern would also match a work file beside the archive, so the list with one name
    // proves that the successful export cleaned up too.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("Existing.arcx*")}), QStringList{QStringLiteral("Existing.arcx")});
    QVERIFY(m_manager->loadArchive(archive));
    QVERIFY(QFileInfo::exists(m_manager->tempFolder() + QStringLiteral("Existing.arc2")));
}

// A failed export must return false and must not leave an archive that looks finished. The cases
// differ in whether the project or the target is at fault.
void TestRessourceArchive::exportFailsWithoutProjectFile()
{
    const QString archive = path(QStringLiteral("NoProject.arcx"));
    QVERIFY(!m_manager->exportArchive(path(QStringLiteral("nowhere/NoProject.arc2")), archive));
    QVERIFY(!QFileInfo::exists(archive));
    QVERIFY(!m_manager->exportArchive(path(QStringLiteral("NoProject.arc2")), QString()));
    // An archive that cannot be created.
    const QString project = makeProject(QStringLiteral("NoFolder.arc2"));
    // The project file is real in this case, so only the missing folder of the archive can make
    // the export fail.
    QVERIFY(!m_manager->exportArchive(project, path(QStringLiteral("no/such/folder/x.arcx"))));
}

// The ending decides the form: a .zip is written plain and loaded plain, so readZip() can open it
// without unscrambling. The same plain content under the ending .arcx is refused, as a row of the
// hostile archives shows.
void TestRessourceArchive::exportToZipStaysPlain()
{
    const QString project = makeProject(QStringLiteral("Plain.arc2"), "<SHWFILE>plain</SHWFILE>");
    const QString archive = path(QStringLiteral("Plain.zip"));
    QVERIFY(m_manager->exportArchive(project, archive));
    ZipEntries entries;
    QVERIFY(readZip(archive, entries));
    QCOMPARE(entries.value(0).data, QByteArray("<SHWFILE>plain</SHWFILE>"));
    QVERIFY(m_manager->loadArchive(archive));
    QCOMPARE(readAll(m_manager->tempFolder() + QStringLiteral("Plain.arc2")), QByteArray("<SHWFILE>plain</SHWFILE>"));
}

// Scrambling exchanges two blocks of equal length near the start of the file. Doing it twice
// restores the file, which is why one function serves for both packing and opening.
void TestRessourceArchive::scramblingIsItsOwnInverse()
{
    const QString file = path(QStringLiteral("blocks.arcx"));
    const QByteArray original = randomBytes(200);
    QVERIFY(writeAll(file, original));
    QVERIFY(CRessourceManager::scrambleArchiveFile(file));
    const QByteArray scrambled = readAll(file);
    QVERIFY(scrambled != original);
    // The block at offset A now holds what stood at offset B. Bytes from 60 onwards are untouched,
    // so the rest of a large archive need not be rewritten.
    QCOMPARE(scrambled.mid(CRessourceManager::ScrambleOffsetA, CRessourceManager::ScrambleBlockLength),
             original.mid(CRessourceManager::ScrambleOffsetB, CRessourceManager::ScrambleBlockLength));
    QCOMPARE(scrambled.mid(60), original.mid(60));
    QVERIFY(CRessourceManager::scrambleArchiveFile(file));
    QCOMPARE(readAll(file), original);

    // Too short or unreadable files are left alone.
    QVERIFY(writeAll(file, "PK"));
    // The file is too short to hold both blocks, so it is refused before anything is written and
    // its two bytes stay as they were.
    QVERIFY(!CRessourceManager::scrambleArchiveFile(file));
    QCOMPARE(readAll(file), QByteArray("PK"));
    QVERIFY(!CRessourceManager::scrambleArchiveFile(path(QStringLiteral("absent.arcx"))));
    // Opening a missing file for reading and writing would create it, so the test makes sure that
    // the failed call left no empty file.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("absent.arcx"))));
}

// Numbering starts anew in each kind, so a sound and a video with the same suffix both become
// 0.mp4. The ids therefore have to be kept per kind, or one file would take the place of the
// other.
void TestRessourceArchive::archiveIdsAreKeptPerKind()
{
    const QString song = path(QStringLiteral("song.mp4"));
    const QString clip = path(QStringLiteral("clip.mp4"));
    QVERIFY(writeAll(song, "SONG"));
    QVERIFY(writeAll(clip, "CLIP"));
    m_manager->addRessource(CRessourceManager::Audios, song);
    m_manager->addRessource(CRessourceManager::Videos, clip);
    const QString archive = path(QStringLiteral("Kinds.arcx"));
    QVERIFY(m_manager->exportArchive(makeProject(QStringLiteral("Kinds.arc2")), archive));
    QVERIFY(QFile::remove(song));
    QVERIFY(QFile::remove(clip));

    QVERIFY(m_manager->loadArchive(archive));
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Audios).value(QStringLiteral("0.mp4")), song);
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Videos).value(QStringLiteral("0.mp4")), clip);
    const QString temp = m_manager->tempFolder();
    QCOMPARE(m_manager->initialPathOf(temp + QStringLiteral("Audios/0.mp4")), song);
    QCOMPARE(m_manager->initialPathOf(temp + QStringLiteral("Videos/0.mp4")), clip);

    // Unregistered down to nothing and registered again: read back from
    // the copy of its own kind.
    m_manager->clearRessources();
    // clearRessources() removed the registrations but not the archive ids. Registering the same
    // paths again must therefore find the extracted copies, as the files themselves are deleted.
    m_manager->addRessource(CRessourceManager::Audios, song);
    m_manager->addRessource(CRessourceManager::Videos, clip);
    QCOMPARE(m_manager->dataOf(CRessourceManager::Audios, song), QByteArray("SONG"));
    QCOMPARE(m_manager->dataOf(CRessourceManager::Videos, clip), QByteArray("CLIP"));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, song), 1);
    // The song is known among the sounds only, so asking for it among the videos gives -1, the
    // answer for an unknown path.
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Videos, song), -1);
}

// A media file that the manifest does not mention is still unpacked, but no initial path is known
// for it. Its id is kept with an empty path, and nothing is registered, since an empty path could
// not be asked for.
void TestRessourceArchive::loadWithoutManifestEntry()
{
    const QString archive = makeArchive(QStringLiteral("NoEntry.arcx"),
                                        {{"NoEntry.arc2", "<SHWFILE/>"},
                                         {"NoEntry_manifest.txt", manifestJson({})},
                                         {"Images/", {}},
                                         {"Images/5.png", "five"}});
    QVERIFY(m_manager->loadArchive(archive));
    QCOMPARE(readAll(m_manager->tempFolder() + QStringLiteral("Images/5.png")), QByteArray("five"));
    QVERIFY(m_manager->archiveIds(CRessourceManager::Images).contains(QStringLiteral("5.png")));
    QVERIFY(m_manager->archiveIds(CRessourceManager::Images).value(QStringLiteral("5.png")).isEmpty());
    QVERIFY(m_manager->registeredPaths(CRessourceManager::Images).isEmpty());
    // The manifest is read and not kept as a file in the temp folder. extractArchive() differs
    // here and writes it out like any other entry.
    QVERIFY(!QFileInfo::exists(m_manager->tempFolder() + QStringLiteral("NoEntry_manifest.txt")));
}

// Two manifests in one archive are merged in stored order. The second names only 0.png, so it
// replaces that path, while 1.png keeps the path from the first.
void TestRessourceArchive::laterManifestReplacesEarlierIds()
{
    const QString archive = makeArchive(QStringLiteral("Two.arcx"),
                                        {{"Two.arc2", "<SHWFILE/>"},
                                         {"A_manifest.txt", manifestJson({{"Images/", {{"0.png", "/first.png"}, {"1.png", "/kept.png"}}}})},
                                         {"B_manifest.txt", manifestJson({{"Images/", {{"0.png", "/second.png"}}}})},
                                         {"Images/", {}},
                                         {"Images/0.png", "zero"},
                                         {"Images/1.png", "one"}});
    QVERIFY(m_manager->loadArchive(archive));
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Images).value(QStringLiteral("0.png")), QStringLiteral("/second.png"));
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Images).value(QStringLiteral("1.png")), QStringLiteral("/kept.png"));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/second.png")), 0);
    QCOMPARE(m_manager->dataOf(CRessourceManager::Images, QStringLiteral("/second.png")), QByteArray("zero"));
}

// A manifest element's other paths (the file used under two spellings):
// each finds the archive's copy, counted on the one entry; what is not a
// path, or past the bound, is passed over.
void TestRessourceArchive::otherPathsOfAFileFindItsCopy()
{
    // The list begins with one usable path, followed by an empty string and a number, which must
    // both be skipped. The loop then adds more paths than the bound allows.
    QJsonArray others{QStringLiteral("/linked/a.png"), QString(), 3};
    for (int i = 0; i < CRessourceManager::MaxOtherPaths + 10; ++i)
        others.append(QStringLiteral("/many/%1.png").arg(i));
    const QJsonObject element{{QStringLiteral("archiveID"), QStringLiteral("0.png")},
                              {QStringLiteral("initialPath"), QStringLiteral("/real/a.png")},
                              {QStringLiteral("otherPaths"), others}};
    const QJsonObject manifest{{QStringLiteral("Images/"), QJsonArray{element}}};
    CRessourceManager::ArchiveIdMap ids;
    QMap<QString, QStringList> read;
    QVERIFY(CRessourceManager::readManifestFolder(manifest, QStringLiteral("Images/"), ids, nullptr, &read));
    // Exactly the bound is kept: the linked path and the first MaxOtherPaths - 1 of the numbered
    // ones. The skipped values take up no place.
    QCOMPARE(read.value(QStringLiteral("0.png")).size(), CRessourceManager::MaxOtherPaths);
    QCOMPARE(read.value(QStringLiteral("0.png")).first(), QStringLiteral("/linked/a.png"));

    const QString archive = makeArchive(
        QStringLiteral("Other.arcx"),
        {{"Other.arc2", "<SHWFILE/>"},
         {"Other_manifest.txt", QJsonDocument(manifest).toJson()},
         {"Images/", {}},
         {"Images/0.png", "copy"}});
    QVERIFY(m_manager->loadArchive(archive));
    m_manager->addRessource(CRessourceManager::Images, QStringLiteral("/linked/a.png"));
    m_manager->addRessource(CRessourceManager::Images, QStringLiteral("/real/a.png"));
    // The two spellings were registered once each and count on one entry, so the count is 2. If
    // they were kept apart, the same file would be packed twice.
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/real/a.png")), 2);
    QCOMPARE(m_manager->dataOf(CRessourceManager::Images, QStringLiteral("/linked/a.png")), QByteArray("copy"));
    QVERIFY(m_manager->extractedPathOf(CRessourceManager::Images, QStringLiteral("/linked/a.png")));
    // Packed again once, with both paths.
    const QJsonArray written = m_manager->manifestArray(CRessourceManager::Images);
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first().toObject().value(QStringLiteral("otherPaths")).toArray().first().toString(),
             QStringLiteral("/linked/a.png"));
    // Removing by the other spelling lowers the count of the same entry from 2 to 1, so the file
    // stays in use under its real path.
    m_manager->removeRessource(CRessourceManager::Images, QStringLiteral("/linked/a.png"));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/real/a.png")), 1);

    // Crafted: an other path that is another file's own, or that two files
    // list, names no one file and is passed over, in either order of ids.
    for (const bool swapped : {false, true}) {
        const QString first = swapped ? QStringLiteral("1.png") : QStringLiteral("0.png");
        const QString second = swapped ? QStringLiteral("0.png") : QStringLiteral("1.png");
        // Here a claims "/b.png", which is b's own path, and "/shared.png", which b lists as well.
        // Neither claim may count, or the show would get the content of the wrong file.
        const QJsonObject a{{QStringLiteral("archiveID"), first},
                            {QStringLiteral("initialPath"), QStringLiteral("/a.png")},
                            {QStringLiteral("otherPaths"), QJsonArray{QStringLiteral("/b.png"), QStringLiteral("/shared.png")}}};
        const QJsonObject b{{QStringLiteral("archiveID"), second},
                            {QStringLiteral("initialPath"), QStringLiteral("/b.png")},
                            {QStringLiteral("otherPaths"), QJsonArray{QStringLiteral("/shared.png")}}};
        const QJsonObject crafted{{QStringLiteral("Images/"), QJsonArray{a, b}}};
        const QString name = swapped ? QStringLiteral("CrossB.arcx") : QStringLiteral("CrossA.arcx");
        const QString archive = makeArchive(name, {{"Cross.arc2", "<SHWFILE/>"},
                                                   {"Cross_manifest.txt", QJsonDocument(crafted).toJson()},
                                                   {"Images/", {}},
                                                   {"Images/" + first.toUtf8(), "aaa"},
                                                   {"Images/" + second.toUtf8(), "bbb"}});
        QVERIFY(m_manager->loadArchive(archive));
        m_manager->addRessource(CRessourceManager::Images, QStringLiteral("/b.png"));
        // The own path wins over the claim of another file: "/b.png" yields "bbb" and not "aaa".
        // Swapping the ids makes sure that this does not depend on which entry comes first.
        QCOMPARE(m_manager->dataOf(CRessourceManager::Images, QStringLiteral("/b.png")), QByteArray("bbb"));
        m_manager->addRessource(CRessourceManager::Images, QStringLiteral("/shared.png"));
        // Two files list this path, so it stands for neither. It stays unknown with a count of -1,
        // even after the attempt to register it.
        QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/shared.png")), -1);
        // The count of a is still 0, which shows that neither of the two registrations above was
        // put on its account.
        QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/a.png")), 0);
        const QString out = path(QStringLiteral("cross-out-") + name);
        m_manager->copyRessourcesTo(out);
        QFile copy(m_manager->newPath(QStringLiteral("/b.png")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("bbb"));
    }

    // Crafted: an other path that leads to another file's own path through
    // a linked folder, or that is a picture's path listed by a sound.
    QVERIFY(QDir().mkpath(path(QStringLiteral("pics/real"))));
    // The link makes pics/link/a.png and pics/real/a.png two spellings of one place. Comparing the
    // texts alone would not reveal that, so the claim has to be checked through the folder link.
    QVERIFY(QFile::link(path(QStringLiteral("pics/real")), path(QStringLiteral("pics/link"))));
    const QString real = path(QStringLiteral("pics/real/a.png"));
    const QString linked = path(QStringLiteral("pics/link/a.png"));
    const QString picture = path(QStringLiteral("pics/c.png"));
    // Builds one manifest element with its other paths, in the form that the manager reads. An
    // empty list is written as an empty array.
    const auto entry = [](const QString &id, const QString &initial, const QStringList &others) {
        return QJsonObject{{QStringLiteral("archiveID"), id},
                           {QStringLiteral("initialPath"), initial},
                           {QStringLiteral("otherPaths"), QJsonArray::fromStringList(others)}};
    };
    // 1.png lists the linked spelling of the file that belongs to 0.png, and the sound lists the
    // path of 2.png. Both claims point at another file's own path, one through a link and one
    // across kinds.
    const QJsonObject across{
        {QStringLiteral("Images/"), QJsonArray{entry(QStringLiteral("0.png"), real, {}),
                                               entry(QStringLiteral("1.png"), path(QStringLiteral("pics/b.png")), {linked}),
                                               entry(QStringLiteral("2.png"), picture, {})}},
        {QStringLiteral("Audios/"), QJsonArray{entry(QStringLiteral("0.wav"), path(QStringLiteral("s.wav")), {picture})}}};
    const QString crossing = makeArchive(QStringLiteral("Across.arcx"),
                                         {{"Across.arc2", "<SHWFILE/>"},
                                          {"Across_manifest.txt", QJsonDocument(across).toJson()},
                                          {"Images/", {}},
                                          {"Images/0.png", "red"},
                                          {"Images/1.png", "blue"},
                                          {"Images/2.png", "green"},
                                          {"Audios/", {}},
                                          {"Audios/0.wav", "sound"}});
    QVERIFY(m_manager->loadArchive(crossing));
    m_manager->addRessource(CRessourceManager::Images, linked);
    // The linked spelling leads to the real path of 0.png, so it must give "red". Getting "blue"
    // would mean that the claim of 1.png was believed.
    QCOMPARE(m_manager->dataOf(CRessourceManager::Images, linked), QByteArray("red"));
    m_manager->addRessource(CRessourceManager::Images, picture);
    const QString out = path(QStringLiteral("across-out"));
    m_manager->copyRessourcesTo(out);
    // Never another file's copy (the linked spelling, which its own file
    // does not list, is not relinked at all).
    const QString linkedCopy = m_manager->newPath(linked);
    // Two outcomes are accepted: no new path at all, or one that holds the right content. A path
    // to the content of another file is the one thing that must not happen.
    if (!linkedCopy.isEmpty()) {
        QFile copy(linkedCopy);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("red"));
    }
    QFile copy(m_manager->newPath(picture));
    QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(m_manager->newPath(picture)));
    QCOMPARE(copy.readAll(), QByteArray("green"));

    // As the program writes it: one file under its real path and through
    // the linked folder, which still stands (the file itself away): both
    // spellings get the copy.
    const QJsonObject own{{QStringLiteral("Audios/"),
                           QJsonArray{entry(QStringLiteral("0.wav"), path(QStringLiteral("pics/real/t.wav")),
                                            {path(QStringLiteral("pics/link/t.wav"))})}}};
    const QString mine = makeArchive(QStringLiteral("Own.arcx"), {{"Own.arc2", "<SHWFILE/>"},
                                                                  {"Own_manifest.txt", QJsonDocument(own).toJson()},
                                                                  {"Audios/", {}},
                                                                  {"Audios/0.wav", "tone"}});
    // In this archive the other path really is a second spelling of the element's own file, so the
    // checks that refuse foreign claims must let it through.
    QVERIFY(m_manager->loadArchive(mine));
    m_manager->addRessource(CRessourceManager::Audios, path(QStringLiteral("pics/link/t.wav")));
    m_manager->addRessource(CRessourceManager::Audios, path(QStringLiteral("pics/real/t.wav")));
    m_manager->copyRessourcesTo(path(QStringLiteral("own-out")));
    // Both spellings may occur in one project, so each needs a new path, and both must lead to the
    // same content.
    for (const QString &spelling : {path(QStringLiteral("pics/real/t.wav")), path(QStringLiteral("pics/link/t.wav"))}) {
        QFile tone(m_manager->newPath(spelling));
        QVERIFY2(tone.open(QIODevice::ReadOnly), qPrintable(spelling));
        QCOMPARE(tone.readAll(), QByteArray("tone"));
    }

    // One file held in two kinds (a sound also chosen as a picture), each
    // listing its linked spelling: still one file, both keep it.
    const QJsonObject twice{
        {QStringLiteral("Audios/"), QJsonArray{entry(QStringLiteral("0.wav"), path(QStringLiteral("pics/real/u.wav")),
                                                     {path(QStringLiteral("pics/link/u.wav"))})}},
        {QStringLiteral("Images/"), QJsonArray{entry(QStringLiteral("0.wav"), path(QStringLiteral("pics/real/u.wav")),
                                                     {path(QStringLiteral("pics/link/u.wav"))})}}};
    const QString both = makeArchive(QStringLiteral("Twice.arcx"), {{"Twice.arc2", "<SHWFILE/>"},
                                                                    {"Twice_manifest.txt", QJsonDocument(twice).toJson()},
                                                                    {"Audios/", {}},
                                                                    {"Audios/0.wav", "heard"},
                                                                    {"Images/", {}},
                                                                    {"Images/0.wav", "heard"}});
    QVERIFY(m_manager->loadArchive(both));
    // The same file is held as a sound and as a picture, and both elements list the linked
    // spelling. A path listed twice is normally passed over, but here both elements have the same
    // initial path, so it still names one file.
    m_manager->addRessource(CRessourceManager::Audios, path(QStringLiteral("pics/link/u.wav")));
    m_manager->addRessource(CRessourceManager::Images, path(QStringLiteral("pics/link/u.wav")));
    m_manager->copyRessourcesTo(path(QStringLiteral("twice-out")));
    QFile heard(m_manager->newPath(path(QStringLiteral("pics/link/u.wav"))));
    QVERIFY(heard.open(QIODevice::ReadOnly));
    QCOMPARE(heard.readAll(), QByteArray("heard"));
}

// The archive has "Audios/0.wav" but no entry "Audios/" before it. Loading succeeds all the same,
// the file is left out, and its path from the manifest stays unknown.
void TestRessourceArchive::fileWithoutFolderEntryIsIgnored()
{
    const QString archive = makeArchive(QStringLiteral("Orphan.arcx"),
                                        {{"Orphan.arc2", "<SHWFILE/>"},
                                         {"Orphan_manifest.txt", manifestJson({{"Audios/", {{"0.wav", "/a.wav"}}}})},
                                         {"Audios/0.wav", "orphan"},
                                         {"Images/", {}}});
    QVERIFY(m_manager->loadArchive(archive));
    QVERIFY(!QFileInfo::exists(m_manager->tempFolder() + QStringLiteral("Audios/0.wav")));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Audios, QStringLiteral("/a.wav")), -1);
}

// Extracting writes the archive's content to a folder of the user's choice and leaves the open
// project alone. The state taken before must therefore be equal afterwards, with no media
// registered and no ids changed.
void TestRessourceArchive::extractWritesEveryEntry()
{
    const QString archive = goodArchive();
    const QByteArray before = readAll(archive);
    const ManagerState state = ManagerState::of(m_manager);
    const QString destination = path(QStringLiteral("good_EXTRACTED/"));
    QVERIFY(QDir().mkpath(destination));
    // The old file is longer than the new content. If it were overwritten without being cut, its
    // tail would remain behind the project text and the comparison below would fail.
    QVERIFY(writeAll(destination + QStringLiteral("Good.arc2"), "stale content that is much longer"));

    QVERIFY2(m_manager->extractArchive(archive, destination), qPrintable(m_manager->lastError()));
    QCOMPARE(readAll(archive), before);
    const QMap<QString, QByteArray> content = folderContent(destination);
    // The keys of the map are sorted, so this is not the order of the zip. The empty folders are
    // there too, and so is the manifest.
    QCOMPARE(content.keys(), QStringList({"Audios", "Good.arc2", "Good_manifest.txt", "Images", "Images/0.png",
                                          "Other", "Other/0.drec", "Videos"}));
    QCOMPARE(content.value(QStringLiteral("Good.arc2")), QByteArray("<SHWFILE>good</SHWFILE>"));
    QCOMPARE(content.value(QStringLiteral("Other/0.drec")), QByteArray("take"));
    QVERIFY(ManagerState::of(m_manager) == state); // nothing registered
}

void TestRessourceArchive::extractRefusesLinkedFolder()
{
    const QString archive = goodArchive();
    const QString outside = path(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString destination = path(QStringLiteral("linked/"));
    QVERIFY(QDir().mkpath(destination));
    // "Images" in the destination is a link to another folder, so writing Images/0.png would land
    // outside the destination.
    QVERIFY(QFile::link(outside, destination + QStringLiteral("Images")));
    QVERIFY(!m_manager->extractArchive(archive, destination));
    QVERIFY(QDir(outside).isEmpty());
    // Good.arc2 is the first entry of the archive. That it was not written shows that the folders
    // are checked before the first file is.
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("Good.arc2")));

    // A link planted where a file goes is not written through either.
    const QString destination2 = path(QStringLiteral("linked2/"));
    QVERIFY(QDir().mkpath(destination2));
    // The link points to a file that does not exist. Opening it for writing would create
    // target.txt in the other folder, so the folder must still be empty afterwards.
    QVERIFY(QFile::link(outside + QStringLiteral("/target.txt"), destination2 + QStringLiteral("Good.arc2")));
    QVERIFY(!m_manager->extractArchive(archive, destination2));
    QVERIFY(QDir(outside).isEmpty());
}

// The manifest holds three files named logo.png from different folders, one of them with Windows
// separators, a name with two dots, one without a suffix, and one that is no file name at all.
void TestRessourceArchive::copyOutKeepsNames()
{
    const QString archive = makeArchive(
        QStringLiteral("Names.arcx"),
        {{"Names.arc2", "<SHWFILE/>"},
         {"Names_manifest.txt",
          manifestJson({{"Images/", {{"0.png", "/a/logo.png"}, {"1.png", "/b/logo.png"}, {"2.png", "C:\\c\\logo.png"},
                                     {"3.png", "/d/my.logo.png"}, {"4.png", "/x/.."}}},
                        {"Other/", {{"0.README", "/e/README"}}}})},
         {"Images/", {}},
         {"Images/0.png", "A"},
         {"Images/1.png", "B"},
         {"Images/2.png", "C"},
         {"Images/3.png", "D"},
         {"Images/4.png", "X"},
         {"Images/9.png", "no manifest entry"},
         {"Other/", {}},
         {"Other/0.README", "R"}});
    QVERIFY(m_manager->loadArchive(archive));

    const QString destination = path(QStringLiteral("out/Names"));
    QVERIFY(QDir().mkpath(destination + QStringLiteral("/Images")));
    // A file of the same name is already in the destination. It must be kept, so none of the three
    // archive files may take the plain name logo.png.
    QVERIFY(writeAll(destination + QStringLiteral("/Images/logo.png"), "user's own file"));
    m_manager->copyRessourcesTo(destination);

    const QString images = destination + QStringLiteral("/Images/");
    QCOMPARE(readAll(images + QStringLiteral("logo.png")), QByteArray("user's own file"));
    QStringList logos;
    for (const char *initial : {"/a/logo.png", "/b/logo.png", "C:\\c\\logo.png"})
        logos << QFileInfo(m_manager->newPath(initial)).fileName();
    logos.sort();
    // Each file gets the next free number. The names are sorted because which logo gets which
    // number is not settled here, only that the three names differ.
    QCOMPARE(logos, QStringList({"logo(1).png", "logo(2).png", "logo(3).png"}));
    QCOMPARE(readAll(m_manager->newPath(QStringLiteral("/b/logo.png"))), QByteArray("B"));
    QCOMPARE(m_manager->newPath(QStringLiteral("/d/my.logo.png")), images + QStringLiteral("my.logo.png"));
    QCOMPARE(m_manager->newPath(QStringLiteral("/e/README")), destination + QStringLiteral("/Other/README"));
    // A name that would leave the folder falls back to the archive's name.
    QCOMPARE(m_manager->newPath(QStringLiteral("/x/..")), images + QStringLiteral("4.png"));
    // The six are the user's logo.png, three numbered logos, my.logo.png and 4.png. 9.png has no
    // manifest entry, hence no name to be copied under, and is left out.
    QCOMPARE(QDir(images).entryList(QDir::Files).size(), 6);
    QVERIFY(!QFileInfo::exists(images + QStringLiteral("9.png")));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out/x"))));
}

// Each row is the complete content of an archive file. The rows with bad names start with a sound
// project entry, so it is the second part that has to cause the refusal.
void TestRessourceArchive::hostileArchivesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray project = "<SHWFILE/>";
    const QByteArray manifest = manifestJson({});
    // Builds the archive under a working name and returns its bytes, so one file serves all the
    // rows. The old file is removed first.
    auto scrambled = [this](const ZipEntries &entries) {
        const QString file = path(QStringLiteral("build.arcx"));
        QFile::remove(file);
        if (!writeZip(file, entries) || !CRessourceManager::scrambleArchiveFile(file))
            return QByteArray();
        return readAll(file);
    };
    auto withManifest = [&](const QByteArray &m) {
        return scrambled({{"Bad.arc2", project}, {"Bad_manifest.txt", m}, {"Images/", {}}, {"Images/0.png", "x"}});
    };
    // The entry in the zip keeps its proper name here, and only the id in the manifest is bad.
    // Such an id must be refused even though no entry is called that.
    auto manifestWithId = [&](const QString &id) {
        return withManifest(manifestJson({{"Images/", {{id, "/show/x.png"}}}}));
    };

    QTest::newRow("parent in a top-level name") << scrambled({{"Bad.arc2", project}, {"../evil.txt", "evil"}});
    QTest::newRow("parent inside a kind folder")
        << scrambled({{"Bad.arc2", project}, {"Images/", {}}, {"Images/../../evil.txt", "evil"}});
    // An absolute path as entry name. The test checks afterwards that no file was created at this
    // place.
    QTest::newRow("absolute name") << scrambled({{"Bad.arc2", project}, {m_outsideAbsolute, "evil"}});
    QTest::newRow("backslash separators") << scrambled({{"Bad.arc2", project}, {"..\\..\\evil.txt", "evil"}});
    QTest::newRow("drive-relative name") << scrambled({{"Bad.arc2", project}, {"C:evil.txt", "evil"}});
    QTest::newRow("device name") << scrambled({{"Bad.arc2", project}, {"Images/", {}}, {"Images/NUL.png", "evil"}});
    QTest::newRow("unknown folder") << scrambled({{"Bad.arc2", project}, {"Scripts/", {}}, {"Scripts/evil.txt", "evil"}});
    QTest::newRow("unknown folder without entry") << scrambled({{"Bad.arc2", project}, {"Scripts/evil.txt", "evil"}});
    QTest::newRow("folder name in other case") << scrambled({{"Bad.arc2", project}, {"images/", {}}});
    QTest::newRow("nested folder") << scrambled({{"Bad.arc2", project}, {"Images/", {}}, {"Images/sub/evil.txt", "evil"}});
    QTest::newRow("manifest id with parent") << manifestWithId(QStringLiteral("../../evil.txt"));
    QTest::newRow("manifest id absolute") << manifestWithId(QStringLiteral("/etc/passwd"));
    QTest::newRow("manifest id with backslash") << manifestWithId(QStringLiteral("..\\evil.txt"));
    QTest::newRow("manifest id dot dot") << manifestWithId(QStringLiteral(".."));
    QTest::newRow("manifest is no JSON") << withManifest("{ not json");
    QTest::newRow("manifest is an array") << withManifest("[]");
    QTest::newRow("manifest folder holds text") << withManifest("{\"Images/\": [\"0.png\"]}");
    QTest::newRow("manifest folder is no array") << withManifest("{\"Images/\": 3}");

    // Random content hardly compresses, so the archive is larger than 7000 bytes and its project
    // entry covers the first 4000 or so. The rows below cut or change known places in it.
    const QByteArray good = scrambled({{"Good.arc2", randomBytes(4000)}, {"Good_manifest.txt", manifest},
                                       {"Images/", {}}, {"Images/0.png", randomBytes(3000)}});
    QTest::newRow("truncated") << good.left(good.size() / 2);
    // The closing record of a zip is 22 bytes long without a comment, so removing 10 bytes cuts
    // into it and the table of contents can no longer be found.
    QTest::newRow("truncated at the end") << good.left(good.size() - 10);
    QByteArray damaged = good;
    // Byte 2000 lies inside the packed data of the project. XOR with a value other than 0 always
    // changes it, so the checksum of that entry cannot match any more.
    damaged[2000] = char(damaged.at(2000) ^ 0x5A);
    QTest::newRow("damaged entry data") << damaged;
    QByteArray plain = good;
    {
        const QString file = path(QStringLiteral("plain.arcx"));
        writeAll(file, good);
        CRessourceManager::scrambleArchiveFile(file);
        plain = readAll(file);
    }
    QTest::newRow("plain zip, not scrambled") << plain;
    // Changes one field in the closing record of the sound archive: unscramble, find the record,
    // write the value with its lowest byte first, scramble again. For 60000, which is 0xEA60, the
    // two bytes are 0x60 and 0xEA.
    auto patchedEnd = [&](int field, quint32 value, int bytes) {
        QByteArray zip = good;
        const QString file = path(QStringLiteral("end.arcx"));
        writeAll(file, zip);
        CRessourceManager::scrambleArchiveFile(file); // plain again
        zip = readAll(file);
        // Searches from the end for the signature of the closing record, which comes last in the
        // file. The field numbers are offsets from this signature: 10 is the total number of
        // entries, 12 the size of the table of contents.
        const int end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
        for (int i = 0; i < bytes; ++i)
            zip[end + field + i] = char((value >> (8 * i)) & 0xFF);
        writeAll(file, zip);
        CRessourceManager::scrambleArchiveFile(file);
        return readAll(file);
    };
    QTest::newRow("table of contents declared over its bound") << patchedEnd(12, 5 * 1024 * 1024, 4);
    QTest::newRow("entry count over the bound") << patchedEnd(10, 60000, 2);
    // In the zip format 0xFFFF in this field says that the real number is in a Zip64 record, which
    // this archive does not have.
    QTest::newRow("Zip64 marker") << patchedEnd(10, 0xFFFF, 2);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("too short") << QByteArray("PK\x03\x04");
    // Long enough to be unscrambled, unlike the two rows before, so the refusal has to come from
    // reading it as a zip.
    QTest::newRow("no zip at all") << randomBytes(600);
}

void TestRessourceArchive::hostileArchivesAreRefused()
{
    QFETCH(QByteArray, bytes);

    // The open project: a loaded archive whose media the show uses.
    QVERIFY(m_manager->loadArchive(goodArchive()));
    // The show takes both files, so their counts rise to 1. A refused archive must not reset them,
    // and that would go unnoticed if they were still 0.
    m_manager->addRessource(CRessourceManager::Images, QStringLiteral("/show/logo.png"));
    m_manager->addRessource(CRessourceManager::Other, QStringLiteral("/show/take.drec"));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/show/logo.png")), 1);
    const ManagerState before = ManagerState::of(m_manager);
    // The temp folder ends in a slash, and QFileInfo::path() would then return the folder itself.
    // cleanPath() removes the slash, so the result is the parent, where a half-unpacked project
    // could be left behind.
    const QString instance = QFileInfo(QDir::cleanPath(m_manager->tempFolder())).path();
    const QMap<QString, QByteArray> instanceBefore = folderContent(instance);

    const QString hostile = path(QStringLiteral("hostile.arcx"));
    QVERIFY(writeAll(hostile, bytes));

    QVERIFY(!m_manager->loadArchive(hostile));
    QVERIFY(!m_manager->lastError().isEmpty());
    QVERIFY(ManagerState::of(m_manager) == before);
    QCOMPARE(folderContent(instance), instanceBefore); // no leftovers beside it
    QCOMPARE(readAll(hostile), bytes);

    const QString destination = path(QStringLiteral("extract/hostile_EXTRACTED/"));
    // The rows share this folder, so it is cleared to keep a file from an earlier row from being
    // counted here.
    QDir(path(QStringLiteral("extract"))).removeRecursively();
    QVERIFY(!m_manager->extractArchive(hostile, destination));
    QVERIFY(!m_manager->lastError().isEmpty());
    // The folders made here have no dot in their names while the entries do, so the filter picks
    // out files. An empty folder may remain after a refusal, but no file.
    QVERIFY(folderContent(path(QStringLiteral("extract"))).keys().filter(QStringLiteral(".")).isEmpty());
    QCOMPARE(readAll(hostile), bytes);

    // The places where the entries with ".." or an absolute name would end up, seen from the temp
    // folder and from the extraction folder.
    for (const QString &outside : {path(QStringLiteral("evil.txt")), path(QStringLiteral("extract/evil.txt")),
                                   QFileInfo(instance).path() + QStringLiteral("/evil.txt"),
                                   instance + QStringLiteral("/evil.txt"), m_outsideAbsolute})
        QVERIFY2(!QFileInfo::exists(outside), qPrintable(outside));
}

void TestRessourceArchive::unpackingIsBounded_data()
{
    QTest::addColumn<ZipEntries>("entries");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<QString>("message");

    const QByteArray manifest = manifestJson({});
    // Three entries and thirty small files make 33, over the limit of 20. The size limit of this
    // row is 1 GiB, so only the number of entries can be the reason for the refusal.
    ZipEntries many = {{"Many.arc2", "<SHWFILE/>"}, {"Many_manifest.txt", manifest}, {"Other/", {}}};
    for (int i = 0; i < 30; ++i)
        many.append({QStringLiteral("Other/%1.bin").arg(i), "x"});
    QTest::newRow("more entries than allowed") << many << qint64(1 << 30) << 20 << "entries";

    // A few hundred kilobytes that unpack to megabytes, each entry packed
    // as far as real media may be.
    ZipEntries bomb = {{"Bomb.arc2", "<SHWFILE/>"}, {"Bomb_manifest.txt", manifest}, {"Other/", {}}};
    // Four entries of 3 MiB make 12 MiB, over the limit of 8 MiB, while each one alone stays below
    // it. The sizes must therefore be added up over the whole archive.
    for (int i = 0; i < 4; ++i)
        bomb.append({QStringLiteral("Other/%1.bin").arg(i), runs(3 * 1024 * 1024, i)});
    QTest::newRow("unpacks to more than allowed") << bomb << qint64(8 * 1024 * 1024) << 100 << "MB";
}

void TestRessourceArchive::unpackingIsBounded()
{
    QFETCH(ZipEntries, entries);
    QFETCH(qint64, maxSize);
    QFETCH(int, maxEntries);
    QFETCH(QString, message);

    const QString archive = makeArchive(QStringLiteral("bounded.arcx"), entries);
    QVERIFY(!archive.isEmpty());
    // The archive itself is small, so a check of the file size could not catch either row. The
    // limits have to apply to what comes out of it.
    QVERIFY(QFileInfo(archive).size() < 512 * 1024);
    const QByteArray stored = readAll(archive);

    // The limits are static and would carry over to later tests. A failing QVERIFY returns from
    // the function at once, so they are reset in a destructor, which runs in that case as well.
    struct LimitsGuard
    {
        ~LimitsGuard()
        {
            CRessourceManager::setUnpackLimits(CRessourceManager::DefaultMaxUnpackedSize,
                                               CRessourceManager::DefaultMaxEntries);
        }
    } guard;
    CRessourceManager::setUnpackLimits(maxSize, maxEntries);

    // Loading the good archive under the tight limits works, because it has 8 entries and a few
    // hundred bytes. It also gives the manager a state that the refusal could damage.
    QVERIFY(m_manager->loadArchive(goodArchive()));
    const ManagerState before = ManagerState::of(m_manager);
    const QString instance = QFileInfo(QDir::cleanPath(m_manager->tempFolder())).path();
    const QMap<QString, QByteArray> instanceBefore = folderContent(instance);

    QVERIFY(!m_manager->loadArchive(archive));
    // The message has to name the limit that was passed, so that a refusal for some other reason
    // does not count as a pass.
    QVERIFY2(m_manager->lastError().contains(message), qPrintable(m_manager->lastError()));
    QVERIFY(ManagerState::of(m_manager) == before);
    QCOMPARE(folderContent(instance), instanceBefore);

    // Extract checks every entry before it writes any.
    const QString destination = path(QStringLiteral("bounded/out_EXTRACTED/"));
    QDir(path(QStringLiteral("bounded"))).removeRecursively();
    QVERIFY(!m_manager->extractArchive(archive, destination));
    QVERIFY2(m_manager->lastError().contains(message), qPrintable(m_manager->lastError()));
    // Even the parent of the destination is missing, so the refusal came before the first folder
    // was made.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("bounded"))));
    QCOMPARE(readAll(archive), stored);

    // Within the bounds the same archive opens.
    CRessourceManager::setUnpackLimits(CRessourceManager::DefaultMaxUnpackedSize, CRessourceManager::DefaultMaxEntries);
    // The counterpart to the refusals: with the default limits the same file opens and extracts,
    // so nothing but the limits was in the way.
    QVERIFY2(m_manager->loadArchive(archive), qPrintable(m_manager->lastError()));
    QVERIFY(m_manager->extractArchive(archive, destination));
}

void TestRessourceArchive::entriesPackedBeyondReasonAreRefused_data()
{
    QTest::addColumn<ZipEntries>("entries");
    QTest::addColumn<bool>("refused");
    const QByteArray manifest = manifestJson({{"Other/", {{"0.bin", "/show/0.bin"}}}});
    // The size up to which a single entry is not judged by how far it packs. The rows are
    // multiples of it, so they keep their meaning if the constant changes.
    const int free = int(CRessourceManager::RatioFreeSize);
    QTest::newRow("a medium of zeros") << ZipEntries{{"Z.arc2", "<SHWFILE/>"}, {"Z_manifest.txt", manifest},
                                                     {"Other/", {}}, {"Other/0.bin", QByteArray(16 * free, '\0')}}
                                       << true;
    QTest::newRow("a project of spaces")
        << ZipEntries{{"Z.arc2", "<SHWFILE>" + QByteArray(8 * free, ' ') + "</SHWFILE>"}, {"Z_manifest.txt", manifest}}
        << true;
    QTest::newRow("a small file of zeros") << ZipEntries{{"Z.arc2", "<SHWFILE/>"}, {"Z_manifest.txt", manifest},
                                                         {"Other/", {}}, {"Other/0.bin", QByteArray(free, '\0')}}
                                           << false;
    QTest::newRow("a medium packed as media pack") << ZipEntries{{"Z.arc2", "<SHWFILE/>"}, {"Z_manifest.txt", manifest},
                                                                 {"Other/", {}}, {"Other/0.bin", runs(16 * free, 1)}}
                                                   << false;
    // Each entry just small enough to be let off the ratio, the whole far
    // beyond it.
    ZipEntries manySmall = {{"Z.arc2", "<SHWFILE/>"}, {"Z_manifest.txt", manifest}, {"Other/", {}}};
    // Copied while the list holds just the project, the manifest and the folder entry. The loops
    // then fill the two lists separately, with 40 and with 4 files.
    ZipEntries fewSmall = manySmall;
    for (int i = 0; i < 40; ++i)
        manySmall.append({QStringLiteral("Other/%1.bin").arg(i), QByteArray(free, '\0')});
    for (int i = 0; i < 4; ++i)
        fewSmall.append({QStringLiteral("Other/%1.bin").arg(i), QByteArray(free, '\0')});
    QTest::newRow("many small files of zeros") << manySmall << true;
    QTest::newRow("a few small files of zeros") << fewSmall << false;
    // As many files of the same size as in the refused row, but filled with runs that pack about
    // fifty times. That it opens shows that the ratio decides, not the number or the total size.
    ZipEntries manyMedia = {{"Z.arc2", "<SHWFILE/>"}, {"Z_manifest.txt", manifest}, {"Other/", {}}};
    for (int i = 0; i < 40; ++i)
        manyMedia.append({QStringLiteral("Other/%1.bin").arg(i), runs(free, i)});
    QTest::newRow("many small media") << manyMedia << false;
}

// An entry that unpacks to far more than any real file packs to is a bomb:
// refused before anything is unpacked, by opening and by extracting.
void TestRessourceArchive::entriesPackedBeyondReasonAreRefused()
{
    QFETCH(ZipEntries, entries);
    QFETCH(bool, refused);
    const QString archive = makeArchive(QStringLiteral("packed.arcx"), entries);
    QVERIFY(!archive.isEmpty());
    QVERIFY(m_manager->loadArchive(goodArchive()));
    const ManagerState before = ManagerState::of(m_manager);
    const QString destination = path(QStringLiteral("packed/out_EXTRACTED/"));
    QDir(path(QStringLiteral("packed"))).removeRecursively();
    // Rows that are to open must both load and extract. They end here, since the checks below deal
    // with a refusal.
    if (!refused) {
        QVERIFY2(m_manager->loadArchive(archive), qPrintable(m_manager->lastError()));
        QVERIFY2(m_manager->extractArchive(archive, destination), qPrintable(m_manager->lastError()));
        return;
    }
    QVERIFY(!m_manager->loadArchive(archive));
    // The word "packed" tells this refusal from those for too many entries or too large a total,
    // which have messages of their own.
    QVERIFY2(m_manager->lastError().contains(QStringLiteral("packed")), qPrintable(m_manager->lastError()));
    QVERIFY(ManagerState::of(m_manager) == before);
    QVERIFY(!m_manager->extractArchive(archive, destination));
    QVERIFY2(m_manager->lastError().contains(QStringLiteral("packed")), qPrintable(m_manager->lastError()));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("packed"))));
}

// The sizes run from a few kilobytes to 16 MiB, with content that hardly packs and content that
// packs well. Both the limit on the ratio and reading in pieces could go wrong at one end.
void TestRessourceArchive::mediaOfEverySizeOpen_data()
{
    QTest::addColumn<QByteArray>("medium");
    QTest::newRow("small, not packable") << randomBytes(4000);
    QTest::newRow("300 KB, not packable") << randomBytes(300000);
    QTest::newRow("2 MB, not packable") << randomBytes(2 * 1024 * 1024);
    QTest::newRow("16 MB, packed fifty times") << runs(16 * 1024 * 1024, 1);
}

// Media open from an archive and extract as they went in, whatever their
// size and however far they pack.
void TestRessourceArchive::mediaOfEverySizeOpen()
{
    QFETCH(QByteArray, medium);
    const QString archive = makeArchive(
        QStringLiteral("media.arcx"),
        {{"M.arc2", "<SHWFILE/>"}, {"M_manifest.txt", manifestJson({{"Other/", {{"0.bin", "/show/0.bin"}}}})},
         {"Other/", {}}, {"Other/0.bin", medium}});
    QVERIFY(!archive.isEmpty());
    QVERIFY2(m_manager->loadArchive(archive), qPrintable(m_manager->lastError()));
    // Asked for by the initial path from the manifest, which exists nowhere on disk, so the bytes
    // come from the unpacked copy.
    QCOMPARE(m_manager->dataOf(CRessourceManager::Other, QStringLiteral("/show/0.bin")), medium);
    const QString destination = path(QStringLiteral("media/out_EXTRACTED/"));
    QDir(path(QStringLiteral("media"))).removeRecursively();
    QVERIFY2(m_manager->extractArchive(archive, destination), qPrintable(m_manager->lastError()));
    QCOMPARE(readAll(destination + QStringLiteral("Other/0.bin")), medium);
    // Hidden entries are listed too, so a work file left by the extraction would show. The folder
    // "Other" is the only one, because the archive has no entry for the other three.
    QCOMPARE(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("M.arc2"), QStringLiteral("M_manifest.txt"), QStringLiteral("Other")}));
}

void TestRessourceArchive::mediaTooLargeForAnArchiveAreRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("size");
    // 2 GiB is one more than the largest signed 32-bit number, so a size kept in an int would turn
    // negative. The other rows lie one byte above their bound, the smallest size that has to be
    // refused.
    QTest::newRow("video of 2 GiB") << int(CRessourceManager::Videos) << (qint64(1) << 31);
    QTest::newRow("sound just over the bound") << int(CRessourceManager::Audios) << CRessourceManager::MaxMediaSize + 1;
    QTest::newRow("picture over its bound") << int(CRessourceManager::Images) << CRessourceManager::MaxPictureSize + 1;
}

void TestRessourceArchive::mediaTooLargeForAnArchiveAreRefused()
{
    QFETCH(int, kind);
    QFETCH(qint64, size);
    // Sparse: the file takes no disk space.
    const QString media = path(QStringLiteral("big-media.bin"));
    {
        QFile file(media);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(size));
    }
    m_manager->addRessource(kind, media);
    // Registering succeeds, so the show can go on using the file by its path. Its content is not
    // loaded, and dataOf() then returns an empty array.
    QCOMPARE(m_manager->useCountOf(kind, media), 1); // registered, not read
    QVERIFY(m_manager->dataOf(kind, media).isEmpty());

    const QString project = makeProject(QStringLiteral("Big.arc2"));
    const QString archive = path(QStringLiteral("Big.arcx"));
    QVERIFY(writeAll(archive, "OLD ARCHIVE"));
    // Taken with the old archive and the large file in place. The same list after the failure
    // proves that no work file was left, whatever name it might have.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

    // Refused with a message naming the file, never written with an empty entry.
    QVERIFY(!m_manager->exportArchive(project, archive));
    // The message shows the path in the form the user knows, with the separators of the platform,
    // so the test converts it in the same way.
    QVERIFY2(m_manager->lastError().contains(QDir::toNativeSeparators(media)), qPrintable(m_manager->lastError()));
    QCOMPARE(readAll(archive), QByteArray("OLD ARCHIVE"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);

    m_manager->removeRessource(kind, media);
    QFile::remove(media);
    // With the large file unregistered the same export succeeds, so that file was the reason for
    // the refusal and the failure left nothing blocking behind.
    QVERIFY(m_manager->exportArchive(project, archive));
}

void TestRessourceArchive::failedExportLeavesNoFileBehind()
{
    const QString archive = path(QStringLiteral("Stale.arcx"));
    QVERIFY(writeAll(archive, "OLD ARCHIVE"));
    // Lists the whole test folder, hidden files included, so the check does not depend on how the
    // work file is called.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The project file cannot be read: the export stops half-way.
    QVERIFY(!m_manager->exportArchive(path(QStringLiteral("gone/Stale.arc2")), archive));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(readAll(archive), QByteArray("OLD ARCHIVE"));
    // A stale work file of an older run is no reason to fail.
    QVERIFY(writeAll(archive + QStringLiteral("temp"), "STALE"));
    const QString project = makeProject(QStringLiteral("Stale.arc2"));
    QVERIFY(m_manager->exportArchive(project, archive));
    QVERIFY(m_manager->loadArchive(archive));
}

void TestRessourceArchive::archiveIsOpenedInPlace()
{
    // The archive is read where it is: opening it writes no copy of it, and
    // the project is unpacked below the user's cache folder (on disk).
    const QString archive = goodArchive();
    const QByteArray stored = readAll(archive);
    // Without the right to write, opening the archive for writing or unscrambling it in place
    // would fail, so loading has to get by with reading.
    QVERIFY(QFile::setPermissions(archive, QFileDevice::ReadOwner));
    QVERIFY(m_manager->loadArchive(archive));
    // Given back at once, because goodArchive() writes this same file again in other tests and
    // would fail on a read-only one.
    QVERIFY(QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readAll(archive), stored);
    const QString instance = QFileInfo(QDir::cleanPath(m_manager->tempFolder())).path();
    // Beside the unpacked project nothing else may lie in the manager's folder, neither a plain
    // copy of the archive nor a hidden work file.
    QCOMPARE(QDir(instance).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("project")});
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QVERIFY2(m_manager->tempFolder().startsWith(cache + QLatin1Char('/')), qPrintable(m_manager->tempFolder()));
    QCOMPARE(readAll(m_manager->tempFolder() + QStringLiteral("Images/0.png")), QByteArray("logo"));
}

void TestRessourceArchive::extractKindFolderUnpacksOneFolder()
{
    // The ids of the last loaded manifest name the files.
    QVERIFY(m_manager->loadArchive(goodArchive()));
    const QString zipPath = path(QStringLiteral("kinds.zip"));
    QFile::remove(zipPath);
    // A plain zip, since it is opened directly with QuaZip below and not through loadArchive(). It
    // holds no manifest, so the ids still come from the archive loaded before.
    QVERIFY(writeZip(zipPath, {{"Images/", {}},
                               {"Images/0.png", "new logo"},
                               {"Images/7.png", "seven"},
                               {"Audios/", {}},
                               {"Audios/0.mp3", "sound"}}));
    const QString base = path(QStringLiteral("kinds"));
    QDir(base).removeRecursively();

    QuaZip zip(zipPath);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(m_manager->extractKindFolder(zip, base, QStringLiteral("Images/")));
    // The sounds are in the zip as well but were not asked for, so no "Audios" folder may appear.
    QCOMPARE(folderContent(base).keys(),
             (QStringList{QStringLiteral("Images"), QStringLiteral("Images/0.png"), QStringLiteral("Images/7.png")}));
    QCOMPARE(readAll(base + QStringLiteral("/Images/7.png")), QByteArray("seven"));
    // Registered under its initial path, use count 0 until the show takes it.
    QCOMPARE(m_manager->dataOf(CRessourceManager::Images, QStringLiteral("/show/logo.png")), QByteArray("new logo"));
    QCOMPARE(m_manager->useCountOf(CRessourceManager::Images, QStringLiteral("/show/logo.png")), 0);
    // A name without a manifest entry: an empty initial path, nothing registered.
    QVERIFY(m_manager->archiveIds(CRessourceManager::Images).contains(QStringLiteral("7.png")));
    QCOMPARE(m_manager->archiveIds(CRessourceManager::Images).value(QStringLiteral("7.png")), QString());

    // A name that is none of the four folders is refused with a message, and the zip stays open
    // for the caller to close.
    QVERIFY(!m_manager->extractKindFolder(zip, base, QStringLiteral("Scripts/")));
    QVERIFY(!m_manager->lastError().isEmpty());
    zip.close();

    // Unsafe names stop it before anything of the folder is written.
    const QString badZip = path(QStringLiteral("badkinds.zip"));
    QFile::remove(badZip);
    // The proper file ok.png stands before the bad name. A check made entry by entry while writing
    // would already have written it, so the missing base folder shows that the names are looked at
    // first.
    QVERIFY(writeZip(badZip, {{"Images/", {}}, {"Images/ok.png", "ok"}, {"Images/../../evil.png", "evil"}}));
    QuaZip bad(badZip);
    QVERIFY(bad.open(QuaZip::mdUnzip));
    const QString badBase = path(QStringLiteral("badkinds"));
    QVERIFY(!m_manager->extractKindFolder(bad, badBase, QStringLiteral("Images/")));
    QVERIFY(!QFileInfo::exists(badBase));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("evil.png"))));
}

// The test fetches a QPixmap, which needs a GUI application, so the variant without one used for
// plain data tests would not do here.
QTEST_MAIN(TestRessourceArchive)
#include "tst_ressourcearchive.moc"
