#include "FxlTestSupport.h"

#include "CFXLBeam.h"
#include "CFXLColorKind.h"
#include "QKvlLibraryPath.h"
#include "QtFXLPath.h"

#include <QtTest>

using namespace FxlTest;

namespace {

// A program's own builder: counts what the shared code creates through it.
class CountingBuilder : public QtFXLBuilder
{
public:
    static int presets;
    static int channels;
    CFXLPreset *createPreset() override
    {
        ++presets;
        return QtFXLBuilder::createPreset();
    }
    CFXLChannel *createChannel() override
    {
        ++channels;
        return QtFXLBuilder::createChannel();
    }
};
int CountingBuilder::presets = 0;
int CountingBuilder::channels = 0;

} // namespace

class TestQtFXL : public QObject
{
    Q_OBJECT

private slots:
    void builderInstallation();
    void libraryPathForProgramFolder_data();
    void libraryPathForProgramFolder();
    void libraryPathIsKeptAndOverridable();
    void basePathAndEditor();
    void presetIconPath_data();
    void presetIconPath();
    void profileKeys();
    void colourKinds();
    void colourKindLookup_data();
    void colourKindLookup();
    void pathHelper();

private:
    QTemporaryDir m_programs;
};

void TestQtFXL::builderInstallation()
{
    QVERIFY(QtFXL::instance());
    QCOMPARE(QtFXL::instance(), QtFXL::instance());
    QVERIFY(!QtFXL::instance()->getBuilder());
    // Shared code still gets the base classes before a program installs its builder.
    QVERIFY(QtFXL::builder());
    std::unique_ptr<CFXLPreset> p(QtFXL::builder()->createPreset());
    QVERIFY(p);

    auto *first = new CountingBuilder;
    QtFXL::instance()->setBuilder(first);
    auto *second = new CountingBuilder;
    QtFXL::instance()->setBuilder(second);
    QCOMPARE(QtFXL::instance()->getBuilder(), static_cast<QtFXLBuilder *>(second));
    QCOMPARE(QtFXL::builder(), static_cast<QtFXLBuilder *>(second));
    delete first; // the first one is the program's to keep or drop

    CountingBuilder::presets = 0;
    CountingBuilder::channels = 0;
    ReaderOn on("<FXLMODE FXLNBCHANNEL=\"2\"><FXLCHANNEL FXLCHANNELTYPE=\"8\"><FXLPRESETS FXLNBPRESET=\"1\">"
                "<FXLPRESET FXLPRESETTYPE=\"7\"/></FXLPRESETS></FXLCHANNEL><FXLCHANNEL FXLCHANNELTYPE=\"7\"/></FXLMODE>",
                "FXLMODE");
    CFXLMode mode;
    QVERIFY(mode.read(on.reader, false));
    QCOMPARE(CountingBuilder::channels, 2);
    QCOMPARE(CountingBuilder::presets, 2); // one read, one generated
}

void TestQtFXL::libraryPathForProgramFolder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("expected");
    QDir(m_programs.path()).mkpath("Vendor/TrovaPro2");
    const QString vendor = m_programs.path() + "/Vendor";
    QTest::newRow("forward slashes") << vendor + "/TrovaPro2" << vendor + "/Merovande/";
    QTest::newRow("backslashes") << QString(vendor + "/TrovaPro2").replace('/', '\\') << vendor + "/Merovande/";
    QTest::newRow("root") << "/" << "/Merovande/";
}

void TestQtFXL::libraryPathForProgramFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, expected);
    const QString result = QtFXL::libraryPathForProgramFolder(programFolder);
    QCOMPARE(result, expected);
    QVERIFY(!result.contains('\\'));
}

void TestQtFXL::libraryPathIsKeptAndOverridable()
{
    QtFXL::setLibraryPath(QString());
    qunsetenv("TROVA_FXL_LIBRARY");
    const QString fromProgram = QtFXL::getLibraryPath();
    QCOMPARE(fromProgram, QtFXL::libraryPathForProgramFolder(QCoreApplication::applicationDirPath()));
    QVERIFY(fromProgram.endsWith("/Merovande/"));
    QCOMPARE(QKvlLibraryPath::get(), fromProgram);

    QTemporaryDir dir;
    qputenv("TROVA_FXL_LIBRARY", QFile::encodeName(dir.path() + "/Library"));
    // Kept once computed.
    QCOMPARE(QtFXL::getLibraryPath(), fromProgram);
    QtFXL::setLibraryPath(QString());
    QCOMPARE(QtFXL::getLibraryPath(), dir.path() + "/Library/");
    qunsetenv("TROVA_FXL_LIBRARY");
    QCOMPARE(QtFXL::getLibraryPath(), dir.path() + "/Library/");

    QtFXL::setLibraryPath(dir.path() + "\\Other");
    QCOMPARE(QtFXL::getLibraryPath(), dir.path() + "/Other/");
    QtFXL::setLibraryPath(QString());
}

void TestQtFXL::basePathAndEditor()
{
    QtFXL::setLibraryPath(QString());
    // The base path computes the library path itself when it comes first.
    const QString base = QtFXL::getLibraryBasePath();
    QCOMPARE(base, QtFXL::getLibraryPath() + "/../");
    QCOMPARE(QDir(base).absolutePath(), QDir(QtFXL::getLibraryPath() + "..").absolutePath());
    QCOMPARE(QtFXL::getEditorPath(), QString("./../Merovande Editor/Merovande.exe"));
}

void TestQtFXL::presetIconPath_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::newRow("3") << 3 << "Rotation/ColorRotLeft";
    QTest::newRow("4") << 4 << "Dimmer/Dimmer";
    QTest::newRow("6") << 6 << "Dimmer/Dimmer";
    QTest::newRow("5") << 5 << "Dimmer/DimmerFix";
    QTest::newRow("10") << 10 << "Rotation/GoboShake";
    QTest::newRow("61") << 61 << "Rotation/GoboShake";
    QTest::newRow("13") << 13 << "Iris/Iris";
    QTest::newRow("16") << 16 << "Zoom/Zoom";
    QTest::newRow("22") << 22 << "Shutter/ShutterStrobFlash";
    QTest::newRow("39") << 39 << "Frost/Frost";
    QTest::newRow("33") << 33 << "Prism/Prism";
    QTest::newRow("42") << 42 << "Shutter/ShutterStrobOff";
    QTest::newRow("51") << 51 << "Rotation/BladeWheelRotLeft";
    QTest::newRow("64") << 64 << "PanTilt/tilt";
    QTest::newRow("67") << 67 << "Color/blue";
    QTest::newRow("71") << 71 << "Color/yellow";
    QTest::newRow("7") << 7 << "Undef/Undef";
    QTest::newRow("62") << 62 << "Undef/Undef";
    QTest::newRow("68") << 68 << "Undef/Undef";
    QTest::newRow("-1") << -1 << "Undef/Undef";
}

void TestQtFXL::presetIconPath()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QCOMPARE(QtFXL::getPresetIconPath(type), QDir::toNativeSeparators("Merovande/icon/Presets/" + entry));
}

void TestQtFXL::profileKeys()
{
    QCOMPARE(QtFXL::profileKey(), QString("QmvLoptRenk"));
    QCOMPARE(QtFXL::fallbackKey(), QString("Pwqarrent-Zobelbun"));
    QtFXL::setProfileKey("OtherKey");
    QCOMPARE(QtFXL::profileKey(), QString("OtherKey"));
    QtFXL::setProfileKey(QString::fromLatin1(ARACrypt::MainKey));
}

void TestQtFXL::colourKinds()
{
    const QVector<CFXLColorKind> &table = CFXLColorKind::table();
    QCOMPARE(table.size(), 11);
    QSet<QString> codes;
    for (int i = 0; i < table.size(); ++i) {
        if (i > 0)
            QVERIFY(table.at(i).id > table.at(i - 1).id);
        QVERIFY(table.at(i).id != 47);
        codes.insert(table.at(i).shortName);
    }
    QCOMPARE(codes.size(), 11);
    QVERIFY(codes.contains("Pu"));
    QVERIFY(codes.contains("Pi"));
    QCOMPARE(table.first().id, 31);
    QCOMPARE(table.last().id, 53);
}

void TestQtFXL::colourKindLookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("foundId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QColor>("color");
    QTest::newRow("amber") << 45 << 45 << "Amber" << "A" << QColor(255, 190, 0);
    QTest::newRow("white") << 31 << 31 << "White" << "NW" << QColor(255, 255, 255);
    QTest::newRow("uv") << 46 << 46 << "Ultra Violet" << "UV" << QColor(85, 12, 170);
    QTest::newRow("extra colour") << 47 << 0 << "" << "" << QColor();
    QTest::newRow("none") << 0 << 0 << "" << "" << QColor();
}

void TestQtFXL::colourKindLookup()
{
    QFETCH(int, id);
    QFETCH(int, foundId);
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QFETCH(QColor, color);
    const CFXLColorKind kind = CFXLColorKind::find(id);
    QCOMPARE(kind.id, foundId);
    QCOMPARE(kind.name, name);
    QCOMPARE(kind.shortName, shortName);
    if (color.isValid()) {
        QCOMPARE(kind.color.mixToQColor().rgb(), color.rgb());
    } else {
        QVERIFY(!kind.color.isValid());
    }
}

void TestQtFXL::pathHelper()
{
    TempLibrary library;
    library.writeFile("Brand/Model One.fxl2", "x");
    library.writeFile("icon/Presets/Gobo/Star.png", "x");
    QCOMPARE(QtFXLPath::findInLibrary("brand\\MODEL ONE.fxl2"), library.path() + "Brand/Model One.fxl2");
    QVERIFY(QtFXLPath::findInLibrary("Brand/Missing.fxl2").isEmpty());
    QVERIFY(QtFXLPath::findInLibrary("Brand").isEmpty());
    QVERIFY(QtFXLPath::findInLibrary("/etc/passwd").isEmpty());
    QVERIFY(QtFXLPath::findInLibrary("C:\\Windows\\x.fxl2").isEmpty());
    QCOMPARE(QtFXLPath::findIconFile("Merovande\\icon\\Presets\\GOBO\\star", {".ico", ".png"}),
             library.path() + "icon/Presets/Gobo/Star.png");
    QVERIFY(QtFXLPath::findIconFile("Merovande/../Outside/x", {".png"}).isEmpty());
    QVERIFY(QtFXLPath::findIconFile("Other/icon/Presets/Gobo/Star", {".png"}).isEmpty());
    QVERIFY(QtFXLPath::isAbsoluteName("c:/x"));
    QVERIFY(!QtFXLPath::isSafeRelativeName(""));
    QVERIFY(QtFXLPath::isSafeRelativeName("a..b/c"));
    QCOMPARE(QtFXLPath::relativeToLibrary(library.path() + "A/B.fxl2"), QString("A/B.fxl2"));
    QVERIFY(QtFXLPath::relativeToLibrary("/elsewhere/B.fxl2").isEmpty());
}

QTEST_MAIN(TestQtFXL)
#include "tst_qtfxl.moc"
