// Path values, profile names from outside and files found whatever their
// letter case.

#include "CDirectoryPath.h"
#include "CFilePath.h"
#include "QtFXL.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how path text becomes a stored path: resolving against a base folder, comparing without
// regard to letter case, splitting into file parts, and looking files up in a library folder. The
// library is built once in a temporary folder by initTestCase and handed to QtFXL. The profile
// name and letter case tests depend on the two files made there, while the resolving and file part
// tests work on paths that need not exist. cleanupTestCase takes the library path back, since it
// is set outside this object.
class tst_VscaPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void resolve_data();
    void resolve();
    void comparisonIgnoresCase();
    void fileParts_data();
    void fileParts();
    void profileNames_data();
    void profileNames();
    void lettersOfAnyCase();

private:
    QTemporaryDir temp;
    QString library;
};

void tst_VscaPaths::initTestCase()
{
    QVERIFY(temp.isValid());
    // The path ends in a slash, which profileNames relies on when it cuts off the last character.
    library = temp.path() + QStringLiteral("/Merovande/");
    // Folder names mix capitals and small letters, so that a lookup in capitals has real
    // differences to bridge.
    QDir().mkpath(library + QStringLiteral("Spots/MODELS/Head1"));
    QFile f(library + QStringLiteral("Spots/wash.fxl2"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QFile part(library + QStringLiteral("Spots/MODELS/Head1/base.dae"));
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.close();
    QtFXL::setLibraryPath(library);
}

void tst_VscaPaths::cleanupTestCase()
{
    QtFXL::setLibraryPath(QString());
}

void tst_VscaPaths::resolve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "/x" << true << "";
    // With an empty base the current folder is used. The drive letter does not make the path
    // absolute here, so "C:/no/such" is appended to it, and the folder flag adds the closing
    // slash.
    QTest::newRow("missing with backslashes") << "C:\\no\\such" << "" << true << QDir::currentPath() + "/C:/no/such/";
    QTest::newRow("absolute missing") << "/no/such/file.dae" << "/base" << false << "/no/such/file.dae";
    QTest::newRow("relative missing joined to the base") << "a/b.dae" << "/base" << false << "/base/a/b.dae";
}

void tst_VscaPaths::resolve()
{
    QFETCH(QString, text);
    QFETCH(QString, base);
    QFETCH(bool, folder);
    QFETCH(QString, expected);
    QCOMPARE(resolvePath(text, base, folder), expected);
}

void tst_VscaPaths::comparisonIgnoresCase()
{
    CFilePath a;
    a.setPath(QStringLiteral("/C/A/b.dae"), CDirectoryPath());
    CFilePath b;
    b.setPath(QStringLiteral("/c/a/B.DAE"), CDirectoryPath());
    QVERIFY(a == b);
    CDirectoryPath x;
    // One folder is given without a closing slash and the other with one: both must compare equal,
    // and the stored path gains the slash but keeps its own letters.
    x.setPath(QStringLiteral("/Some/Folder"), CDirectoryPath());
    CDirectoryPath y;
    y.setPath(QStringLiteral("/some/FOLDER/"), CDirectoryPath());
    QCOMPARE(x.compare(y), 0);
    QCOMPARE(x.path(), QStringLiteral("/Some/Folder/"));
    CDirectoryPath existing;
    // A folder that exists comes back in canonical form, so the expected value must be canonical
    // too. A temporary folder may itself be reached through a link.
    existing.setPath(temp.path(), CDirectoryPath());
    QCOMPARE(existing.path(), QDir(temp.path()).canonicalPath() + QLatin1Char('/'));
}

void tst_VscaPaths::fileParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    // The file name keeps its letters while the suffix is given in small letters.
    QTest::newRow("folders") << "/models/lamp.DAE" << "lamp.DAE" << "dae";
    QTest::newRow("no suffix") << "/models/lamp" << "lamp" << "";
    QTest::newRow("trailing dot") << "/models/lamp." << "lamp." << "";
}

void tst_VscaPaths::fileParts()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    CFilePath p;
    p.setPath(path, CDirectoryPath());
    QCOMPARE(p.fileName(), name);
    QCOMPARE(p.suffix(), suffix);
    QCOMPARE(p.directory().path(), QStringLiteral("/models/"));
}

void tst_VscaPaths::profileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("bare name") << "Spots/wash" << "LIB/Spots/wash.fxl2";
    QTest::newRow("with suffix") << "Spots/wash.fxl2" << "LIB/Spots/wash.fxl2";
    // A closing dot is not a suffix, so ".fxl2" is added after it and two dots remain.
    QTest::newRow("trailing dot") << "Spots/wash." << "LIB/Spots/wash..fxl2";
    QTest::newRow("climbing out of the library") << "../../../etc/passwd" << "";
    QTest::newRow("absolute outside") << "/etc/passwd" << "";
    QTest::newRow("absolute inside") << "LIB/Spots/wash.fxl2" << "LIB/Spots/wash.fxl2";
}

void tst_VscaPaths::profileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Without its closing slash the library path can replace LIB in rows that go on with a slash,
    // as in "LIB/Spots/wash.fxl2".
    const QString lib = library.left(library.size() - 1);
    name.replace(QStringLiteral("LIB"), lib);
    expected.replace(QStringLiteral("LIB"), lib);
    const CFilePath p = libraryProfilePath(name);
    // An empty expectation means the name was refused or empty, and the answer must then be an
    // empty path.
    if (expected.isEmpty()) {
        QVERIFY2(p.isEmpty(), qPrintable(p.path()));
        return;
    }
    // The existing file comes back in its canonical form.
    QCOMPARE(QFileInfo(p.path()).absoluteFilePath().section(QLatin1Char('/'), -2),
             QFileInfo(expected).absoluteFilePath().section(QLatin1Char('/'), -2));
}

void tst_VscaPaths::lettersOfAnyCase()
{
    const QString found = findFileIgnoringCase(library + QStringLiteral("SPOTS/MODELS/HEAD1/BASE.DAE"));
    QCOMPARE(found, library + QStringLiteral("Spots/MODELS/Head1/base.dae"));
    // The folders match but the file does not exist, so the answer is empty rather than the
    // nearest match or the folder.
    QCOMPARE(findFileIgnoringCase(library + QStringLiteral("SPOTS/MODELS/HEAD1/HANG.DAE")), QString());
    QCOMPARE(findFileIgnoringCase(QString()), QString());
    // Built-in models too, named in capitals as a profile's model folder is.
    QCOMPARE(findFileIgnoringCase(QStringLiteral(":/MODELS/MOVINGHEAD/BASE.DAE")),
             QStringLiteral(":/models/movingHead/base.dae"));
    QCOMPARE(findFileIgnoringCase(QStringLiteral(":/MODELS/MOVINGHEAD/NONE.DAE")), QString());
}

QTEST_GUILESS_MAIN(tst_VscaPaths)
#include "tst_vscapaths.moc"
