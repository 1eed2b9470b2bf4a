/*
 * Exercises saving, loading, renaming and deleting of palette preset files through a live
 * application object. Overwrite questions are answered from a script, so those paths run without a
 * dialog. main points the process at a temporary home before it builds the application, and init
 * empties the palettes folder before each test and data row, so tests share the application object
 * but not their files. Files reach the disk through savePalette or raw writes, and loadPalettes
 * must then run before palettes() is compared with them.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "QKvlApplication.h"

namespace {

// Answers the overwrite question from a script instead of a message box.
class ScriptedApplication : public QKvlApplication
{
public:
    using QKvlApplication::QKvlApplication;
    // Returned for every question until a test changes it; init sets it back to true, so
    // overwrites are accepted by default.
    bool nextAnswer = true;
    // One entry per question, in order, as "title|text"; an empty list proves that nothing was
    // asked.
    QStringList asked;
    bool askYesNo(QWidget *, const QString &title, const QString &text) override
    {
        asked << title + QLatin1Char('|') + text;
        return nextAnswer;
    }
};

// The unchecked cast holds only because main constructs a ScriptedApplication as the process's
// application object.
ScriptedApplication *app()
{
    return static_cast<ScriptedApplication *>(QKvlApplication::instance());
}

// The last colour is built from a plain number instead of a QColor, so the round trips cover both
// ways of constructing one.
QList<QKvlColor> warmColors()
{
    return {QKvlColor(QColor(255, 120, 0)), QKvlColor(QColor(255, 200, 80)), QKvlColor(3200)};
}

// Colours come back from their text form, which is what the file promises.
QStringList texts(const QList<QKvlColor> &colors)
{
    QStringList list;
    for (const QKvlColor &c : colors)
        list << c.toString();
    return list;
}

} // namespace

class TestQKvlApplication : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. The application object
    // outlives them all, so its recorded questions and scripted answer have to be reset here along
    // with the folder.
    void init()
    {
        QDir(QKvlApplication::palettesFolder()).removeRecursively();
        app()->asked.clear();
        app()->nextAnswer = true;
        app()->initBuiltInPalettes();
    }

    void builtInPalettes()
    {
        const QList<QKvlPalette> &builtIn = app()->builtInPalettes();
        QCOMPARE(builtIn.size(), 4);
        QCOMPARE(builtIn[0].name, QStringLiteral("Black And White"));
        QVERIFY(builtIn[0].achromatic);
        QVERIFY(QKvlPalette::isAchromatic(builtIn[0].colors));
        QCOMPARE(builtIn[1].name, QStringLiteral("Basic"));
        QCOMPARE(builtIn[1].colors.size(), 9);
        QVERIFY(!builtIn[1].achromatic);
        QCOMPARE(builtIn[2].colors.size(), 7);
        QCOMPARE(builtIn[3].name, QStringLiteral("Temperature"));
        QCOMPARE(builtIn[3].colors.size(), 7);
        // rgb() packs both colours to 8 bits per channel, so a difference in colour spec or in the
        // finer 16-bit components does not fail the comparison.
        QCOMPARE(builtIn[1].colors[1].toQColor().rgb(), QColor(255, 0, 0).rgb());
        // No folder yet: only the built-in palettes.
        app()->loadPalettes();
        QCOMPARE(app()->palettes().size(), 4);
        QVERIFY(app()->userPalettes().isEmpty());
    }

    void saveWritesPresetFile()
    {
        QVERIFY(app()->savePalette(warmColors(), QStringLiteral("Warm")));
        QFile file(QKvlApplication::palettesFolder() + QStringLiteral("/Warm.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("<PRESETS VERSION=\"1\" NAME=\"Warm\" TYPE=\"1\"><PRESET VALUE=")));
        // The trailing space keeps the <PRESETS root element out of the count, leaving one match
        // for each of the three colours.
        QCOMPARE(text.count(QStringLiteral("<PRESET ")), 3);

        app()->loadPalettes();
        // Four built-in palettes plus the saved one; user palettes come after the built-in ones,
        // which is why last() is the new palette.
        QCOMPARE(app()->palettes().size(), 5);
        const QKvlPalette &warm = app()->palettes().last();
        QCOMPARE(warm.name, QStringLiteral("Warm"));
        QCOMPARE(texts(warm.colors), texts(warmColors()));
        QVERIFY(!warm.achromatic);
        QCOMPARE(app()->userPalettes().size(), 1);
    }

    void presetFilesFromDisk_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("achromatic");
        const QByteArray grey = QKvlColor(QColor(127, 127, 127)).toString().toUtf8();
        const QByteArray red = QKvlColor(QColor(255, 0, 0)).toString().toUtf8();
        // The colour itself is valid, so only the TYPE value can be the reason that no palette
        // appears.
        QTest::newRow("type 2 ignored") << "<PRESETS VERSION=\"1\" NAME=\"X\" TYPE=\"2\"><PRESET VALUE=\"" + red
                                                + "\"/></PRESETS>"
                                        << 0 << false;
        QTest::newRow("greys") << "<PRESETS VERSION=\"1\" NAME=\"G\" TYPE=\"1\"><PRESET VALUE=\"" + grey
                                          + "\"/><PRESET VALUE=\"" + grey + "\"/></PRESETS>"
                               << 2 << true;
        // The text breaks off inside the second PRESET. The first is complete and still counts, so
        // one colour is expected rather than a rejected file.
        QTest::newRow("broken xml keeps colours read") << "<PRESETS VERSION=\"1\" NAME=\"B\" TYPE=\"1\"><PRESET VALUE=\""
                                                              + red + "\"/><PRESET VAL"
                                                       << 1 << false;
        QTest::newRow("not xml") << QByteArray("\x01\x02garbage") << 0 << false;
    }
    void presetFilesFromDisk()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, colours);
        QFETCH(bool, achromatic);
        // init has removed the folder, and QFile does not create missing directories when it opens
        // a file for writing.
        QDir().mkpath(QKvlApplication::palettesFolder());
        // The upper-case extension also checks that the loader finds preset files whatever the
        // case of their suffix.
        QFile file(QKvlApplication::palettesFolder() + QStringLiteral("/file.XML"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes, so loadPalettes reads the whole content.
        file.close();
        app()->loadPalettes();
        // A file that yields no colours adds no palette at all, not an empty one: 4 stays 4, while
        // one or more colours give 5.
        QCOMPARE(app()->palettes().size(), 4 + (colours ? 1 : 0));
        if (colours) {
            QCOMPARE(app()->palettes().last().colors.size(), colours);
            QCOMPARE(app()->palettes().last().achromatic, achromatic);
        }
    }

    void refusedOverwriteKeepsTheOldFile()
    {
        QVERIFY(app()->savePalette(warmColors(), QStringLiteral("Warm")));
        app()->nextAnswer = false;
        QVERIFY(!app()->savePalette({QKvlColor(QColor(0, 0, 255))}, QStringLiteral("Warm")));
        // Only the second save asks, because the first one found an empty folder.
        QCOMPARE(app()->asked.size(), 1);
        QCOMPARE(app()->asked.first(), QStringLiteral("Save preset|A preset with the same name already exists.\n"
                                                      "Would you like to overwrite it ?"));
        // Reloading makes the comparison read the file on disk, not a list left in memory.
        app()->loadPalettes();
        QCOMPARE(texts(app()->palettes().last().colors), texts(warmColors()));
    }

    void renameMovesTheFile()
    {
        QVERIFY(app()->savePalette(warmColors(), QStringLiteral("Warm")));
        app()->loadPalettes();
        QVERIFY(app()->renamePalette(app()->palettes().last(), QStringLiteral("Sunset")));
        const QString folder = QKvlApplication::palettesFolder();
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Warm.xml")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/Sunset.xml")));

        // A refused overwrite on rename leaves both files as they were.
        QVERIFY(app()->savePalette(warmColors(), QStringLiteral("Warm")));
        // Set only now, since saving Warm again meets no existing file: the rename above moved it
        // to Sunset.xml.
        app()->nextAnswer = false;
        QKvlPalette warm{warmColors(), QStringLiteral("Warm"), false};
        QVERIFY(!app()->renamePalette(warm, QStringLiteral("Sunset")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/Warm.xml")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/Sunset.xml")));
    }

    // The palette's own file is the one renamed, whatever name its NAME
    // gives (a preset file copied by hand keeps the NAME of the original).
    void renameTakesThePalettesOwnFile_data()
    {
        QTest::addColumn<QString>("file");    // the file of the palette renamed
        QTest::addColumn<QString>("other");   // another preset file of the same NAME, or none
        QTest::newRow("file named after its palette") << QStringLiteral("Warm.xml") << QString();
        QTest::newRow("a copy beside the original") << QStringLiteral("Warm copy.xml") << QStringLiteral("Warm.xml");
        QTest::newRow("the original beside a copy") << QStringLiteral("Warm.xml") << QStringLiteral("Warm copy.xml");
        QTest::newRow("file already named as asked") << QStringLiteral("Sunset.xml") << QString();
    }
    void renameTakesThePalettesOwnFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, other);
        const QString folder = QKvlApplication::palettesFolder();
        QVERIFY(QDir().mkpath(folder));
        // Both files name their palette "Warm"; their colours tell them apart.
        auto write = [&](const QString &name, const QList<QKvlColor> &colors) {
            QFile f(folder + QLatin1Char('/') + name);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            QByteArray xml = "<PRESETS VERSION=\"1\" NAME=\"Warm\" TYPE=\"1\">";
            for (const QKvlColor &c : colors)
                xml += "<PRESET VALUE=\"" + c.toString().toUtf8() + "\"/>";
            return f.write(xml + "</PRESETS>") > 0;
        };
        const QList<QKvlColor> mine = warmColors();
        const QList<QKvlColor> theirs = {QKvlColor(QColor(10, 20, 200))};
        QVERIFY(write(file, mine));
        if (!other.isEmpty())
            QVERIFY(write(other, theirs));
        app()->loadPalettes();
        QKvlPalette renamed;
        // With a second file present two palettes are called "Warm", so the name cannot pick the
        // right one. If no colours match, renamed stays default-constructed and the name check
        // below fails.
        for (const QKvlPalette &p : app()->palettes())
            if (texts(p.colors) == texts(mine))
                renamed = p;
        QCOMPARE(renamed.name, QStringLiteral("Warm"));

        QVERIFY(app()->renamePalette(renamed, QStringLiteral("Sunset")));
        app()->loadPalettes();
        QStringList names;
        for (const QKvlPalette &p : app()->userPalettes())
            names << p.name + QLatin1Char('=') + texts(p.colors).join(QLatin1Char(' '));
        // For the row "a copy beside the original", Warm copy.xml becomes Sunset with the warm
        // colours, while Warm.xml stays "Warm" with its single blue.
        QStringList expected{QStringLiteral("Sunset=") + texts(mine).join(QLatin1Char(' '))};
        if (!other.isEmpty())
            expected << QStringLiteral("Warm=") + texts(theirs).join(QLatin1Char(' '));
        // Both lists are sorted because the order in which files are loaded is not what this test
        // checks.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        QVERIFY(QFile::exists(folder + QStringLiteral("/Sunset.xml")));
        // In the last row the source is already Sunset.xml, so the old and new paths are the same
        // and the file must still exist.
        if (file != QLatin1String("Sunset.xml"))
            QVERIFY(!QFile::exists(folder + QLatin1Char('/') + file));
        if (!other.isEmpty())
            QVERIFY(QFile::exists(folder + QLatin1Char('/') + other));
    }

    void namesNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << QStringLiteral("../escape");
        QTest::newRow("absolute") << QStringLiteral("/tmp/escape");
        QTest::newRow("backslash") << QStringLiteral("..\\escape");
        QTest::newRow("dots") << QStringLiteral("..");
        QTest::newRow("empty") << QString();
    }
    void namesNeverLeaveTheFolder()
    {
        QFETCH(QString, name);
        // Qt Test fails the row if no matching warning arrives, so at least one of the two
        // refusals below has to be logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be used as a file name"));
        QVERIFY(!app()->savePalette(warmColors(), name));
        QVERIFY(!app()->deletePalette(name, false));
        QVERIFY(!QFile::exists(QKvlApplication::presetsFolder() + QStringLiteral("Presets/escape.xml")));
    }

    void deleteRemovesTheFile()
    {
        QVERIFY(app()->savePalette(warmColors(), QStringLiteral("Warm")));
        QVERIFY(app()->deletePalette(QStringLiteral("Warm"), false));
        QVERIFY(!QFile::exists(QKvlApplication::palettesFolder() + QStringLiteral("/Warm.xml")));
        // A second delete finds no file and must report false.
        QVERIFY(!app()->deletePalette(QStringLiteral("Warm"), false));
    }
};

int main(int argc, char **argv)
{
    // Palettes live under the user's documents folder: use a private home.
    QTemporaryDir home;
    // Must precede the first folder lookup: init deletes the palettes folder recursively, and with
    // the real home that would be the user's own presets.
    qputenv("HOME", QFile::encodeName(home.path()));
    // On Unix, Qt looks in this directory for user-dirs.dirs, which could send the documents
    // folder back outside the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    ScriptedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PaletteTest"));
    TestQKvlApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qkvlapplication.moc"
