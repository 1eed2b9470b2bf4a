// A document of any reader that declares another encoding than UTF-8 (a
// name written "v+2AA-x" in UTF-7 is an unpaired surrogate), or is UTF-16
// with an unpaired surrogate, opens with U+FFFD in its place and saves
// again: a project, a show of the previous generation, a profile.

#include "../../common/core/XmlEncodingTestSupport.h"
#include "../../common/fixturelib/FxlTestSupport.h"
#include "../../common/show/ShowPatchTestSupport.h"

#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CFXLFixture.h"
#include "CFXLProfileFile.h"
#include "CSceneArchi.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2Project.h"
#include "CTrovaShowLoader.h"
#include "QtFXL.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace {

// Returns the full path only once all the bytes are written; a failed open or a short write gives
// a null string instead. The file is closed when the function returns, so the caller can hand the
// path straight to a loader. WriteOnly truncates, which lets several rows reuse a name such as
// "in.arc2".
QString encodingsWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Replaces the builder only when the current one is of another type, so a second call keeps the
// one in place. The project row casts the instance's builder to this type and uses the result
// without a null check, so this has to run first.
void encodingsBuilder()
{
    if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    CBlockRackKinds::registerAll();
}

} // namespace

// Each data row takes one path: make a document, put it in the row's encoding, load it, compare
// the name, save it, then load the saved file into a fresh object and compare again. The two
// remaining tests cover a refused load and a refused save. The temporary folder is shared by all
// tests, while the profile library is renewed for each row.
class tst_DocumentEncodings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<FxlTest::TempLibrary> library;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        encodingsBuilder();
    }
    void init()
    {
        library.reset(new FxlTest::TempLibrary);
        QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Maker/Dim4.fxl2"), 4, 2));
    }
    // Qt Test calls this after every row, also when a failed check has returned early from the
    // test, so no library outlives its row.
    void cleanup() { library.reset(); }

    void readAndSavedAgain_data()
    {
        // Picks the branch of the test by exact text; a value other than "project" or "older show"
        // ends up in the profile branch.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("encoding");
        // Profiles and older shows are 8-bit documents: UTF-16 is for projects.
        QTest::newRow("project, UTF-7") << QStringLiteral("project") << QStringLiteral("UTF7");
        QTest::newRow("project, UTF-16") << QStringLiteral("project") << QStringLiteral("UTF-16");
        QTest::newRow("older show, UTF-7") << QStringLiteral("older show") << QStringLiteral("UTF7");
        QTest::newRow("profile, UTF-7") << QStringLiteral("profile") << QStringLiteral("UTF7");
    }
    void readAndSavedAgain()
    {
        QFETCH(QString, reader);
        QFETCH(QString, encoding);
        // Only the file name has its spaces replaced, not the folder: "older show" with "UTF7"
        // gives "saved-older_show-UTF7". The extension is added where the file is saved.
        const QString saved = dir.filePath(QStringLiteral("saved-%1-%2").arg(reader, encoding).replace(' ', '_'));
        if (reader == QLatin1String("project")) {
            QByteArray written;
            {
                // The source project, the buffer and the writer end with this block; only the
                // bytes in written go on to the reading half.
                CTrovaPro2Project source;
                auto *zone = new CTrovaPro2Area(&source, QStringLiteral("Zone"), Qt::red);
                source.addArea(zone);
                auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
                CSceneArchi *scene = builder->createSceneArchi(&source, zone, 0, true);
                scene->setName(QString::fromLatin1(XmlEncodingTest::Mark));
                source.addSceneToArea(zone, scene, -1);
                QBuffer buffer(&written);
                buffer.open(QIODevice::WriteOnly);
                QXmlStreamWriter writer(&buffer);
                QVERIFY(source.saveProject(writer));
            }
            const QString path = encodingsWrite(dir, QStringLiteral("in.arc2"), XmlEncodingTest::document(written, encoding));
            CTrovaPro2Project project;
            QString why;
            QVERIFY2(project.loadProjectFile(path, &why), qPrintable(why));
            // value(0) gives a null pointer for an empty list, so a lost scene fails here instead
            // of crashing at getName() below.
            QVERIFY(project.getScenesOfArea(nullptr).value(0));
            QCOMPARE(project.getScenesOfArea(nullptr).value(0)->getName(), XmlEncodingTest::readName());
            QVERIFY2(project.saveProjectFile(saved + QStringLiteral(".arc2"), &why), qPrintable(why));
            // A second, empty project makes sure the name compared comes from the saved file and
            // not from memory.
            CTrovaPro2Project again;
            QVERIFY(again.loadProjectFile(saved + QStringLiteral(".arc2")));
            QVERIFY(again.getScenesOfArea(nullptr).value(0));
            QCOMPARE(again.getScenesOfArea(nullptr).value(0)->getName(), XmlEncodingTest::readName());
        } else if (reader == QLatin1String("older show")) {
            const QByteArray show = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SHWFILE VERSION=\"3\" TYPE=\"SHOW\" "
                                    "VERSION_SOFT=\"15.800\"><SCENES><SCENE NAME=\"NAMEMARK\"/></SCENES></SHWFILE>";
            // The order matters: the text is encoded first, and unscrambleBuffer is the last step
            // before the disk.
            const QString path = encodingsWrite(dir, QStringLiteral("in.shw"),
                                                CTrovaShowLoader::unscrambleBuffer(XmlEncodingTest::document(show, encoding)));
            CTrovaPro2Project project;
            // The loader is given only a path, yet the scene is looked for in this project, so the
            // project and its area are set up before openFile.
            project.addArea(new CTrovaPro2Area(&project, QStringLiteral("Old"), Qt::red));
            CTrovaShowLoader loader;
            QVERIFY2(loader.openFile(path), qPrintable(loader.errorString()));
            QVERIFY(project.getScenesOfArea(nullptr).value(0));
            QCOMPARE(project.getScenesOfArea(nullptr).value(0)->getName(), XmlEncodingTest::readName());
            QString why;
            // The older show is saved as an .arc2 project, so the second reading goes through
            // loadProjectFile rather than the show loader.
            QVERIFY2(project.saveProjectFile(saved + QStringLiteral(".arc2"), &why), qPrintable(why));
            CTrovaPro2Project again;
            QVERIFY(again.loadProjectFile(saved + QStringLiteral(".arc2")));
            QCOMPARE(again.getScenesOfArea(nullptr).value(0)->getName(), XmlEncodingTest::readName());
        } else {
            std::unique_ptr<CFXLFixture> source(ShowTest::dimmerProfile(QStringLiteral("Maker/Mark.fxl2"), 2));
            source->rdmFixtureName = QString::fromLatin1(XmlEncodingTest::Mark);
            QByteArray document = XmlEncodingTest::document(source->toDocument(false), encoding);
            // Changes the bytes in place, and so has to follow the encoding step and precede the
            // write.
            CFXLProfileFile::transform(document, QtFXL::profileKey());
            library->writeFile(QStringLiteral("Maker/Mark.fxl2"), document);
            std::unique_ptr<CFXLFixture> profile(QtFXL::builder()->createFixture(QStringLiteral("Maker/Mark.fxl2"), false));
            // A failed load is read from the fixture's own error text, since createFixture returns
            // the object and no status.
            QVERIFY2(profile->errorString().isEmpty(), qPrintable(profile->errorString()));
            QCOMPARE(profile->rdmFixtureName, XmlEncodingTest::readName());
            // Saving under another name keeps the reload from picking up the input file again.
            QVERIFY2(profile->saveFile(QStringLiteral("Maker/Saved.fxl2")), qPrintable(profile->errorString()));
            std::unique_ptr<CFXLFixture> again(QtFXL::builder()->createFixture(QStringLiteral("Maker/Saved.fxl2"), false));
            QCOMPARE(again->rdmFixtureName, XmlEncodingTest::readName());
            QVERIFY(again->isValid());
        }
    }

    // A document in an encoding nobody knows is refused, and says so.
    void anUnknownEncodingIsNamed()
    {
        const QString path = encodingsWrite(
            dir, QStringLiteral("unknown.arc2"),
            "<?xml version=\"1.0\" encoding=\"X-NOBODY\"?><SHWFILE><KVLTLAREAS/></SHWFILE>");
        CTrovaPro2Project project;
        QString why;
        QVERIFY(!project.loadProjectFile(path, &why));
        QVERIFY2(why.contains(QStringLiteral("\"X-NOBODY\" is not known")), qPrintable(why));
    }

    // A save that fails says why, and leaves the file that was there.
    void aFailedSaveNamesItsCause()
    {
        CTrovaPro2Project project;
        // The lone surrogate is set in memory, so no reader has replaced it with U+FFFD; XML has
        // no way to hold it, and the save must fail.
        project.addArea(new CTrovaPro2Area(&project, QStringLiteral("v") + QChar(0xD800) + QStringLiteral("x"), Qt::red));
        const QString path = dir.filePath(QStringLiteral("kept.arc2"));
        {
            // The inner block closes this file, and so flushes its text, before the save is tried
            // on the same path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        QString why;
        QVERIFY(!project.saveProjectFile(path, &why));
        QVERIFY2(why.contains(QStringLiteral("cannot be written")), qPrintable(why));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // A save that emptied or partly overwrote its target before failing would show up here as
        // a different content.
        QCOMPARE(old.readAll(), QByteArray("the old file"));
        QVERIFY(!project.saveProjectFile(dir.filePath(QStringLiteral("no/such/folder.arc2")), &why));
        QVERIFY(!why.isEmpty());
    }
};

// Supplies main(), which runs the private slots as tests. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_DocumentEncodings)
#include "tst_documentencodings.moc"
