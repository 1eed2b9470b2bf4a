/*
 * Checks how CShow stores, names, finds and reloads custom profiles, and how gridCellOrder lists
 * the cells of a grid. The profile tests work in a temporary library folder that init makes and
 * cleanup removes, so files written by one test or data row don't reach the next. A custom profile
 * goes in through addCustomProfile, which returns the profile in use, be it the one given or an
 * earlier one of the same key, or null when it refuses. Several tests then ask a second show for
 * the stored name, to see that the stored profile can be found by a show that was never given it.
 */
#include <QtTest>

#include "CDmxFixture.h"
#include "CShow.h"
#include "GridCellOrder.h"
#include "QKvlUuidManager.h"
#include "ShowPatchTestSupport.h"

#include "CFXLProfileFile.h"

#include <QDirIterator>
#include <memory>

using namespace ShowTest;

using Cells = QList<QPoint>;

namespace {
// The iteration order of QDirIterator isn't defined, so the list is sorted before anyone compares
// it. Hidden files are included so that a stray one counts too. A folder that doesn't exist gives
// an empty list.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
} // namespace

class TestCustomProfiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLibrary> library;

private slots:
    // Qt Test calls this before each test function and, for data-driven ones, before each row, so
    // a row starts with a fresh library.
    void init() { library = std::make_unique<TempLibrary>(); }
    void cleanup()
    {
        // Runs after a failed check as well. The current show goes first, while the library folder
        // still exists.
        CShow::destroyCurrent();
        library.reset();
    }

    void customProfileIsStoredAndShared()
    {
        CShow show;
        QCOMPARE(show.addCustomProfile(nullptr), nullptr);
        // A refused profile isn't taken over, so the unique_ptr stays its only owner and deletes
        // it at the end of the test.
        std::unique_ptr<CFXLFixture> keyless(dimmerProfile(QString(), 2));
        QCOMPARE(show.addCustomProfile(keyless.get()), nullptr); // stays the caller's

        CFXLFixture *mine = dimmerProfile(QStringLiteral("MyPar"), 3);
        QCOMPARE(show.addCustomProfile(mine), mine);
        // The key is the folder with a backslash, the name in upper case and the extension. On
        // disk the same profile lies under a real _custom folder, hence the forward slash in the
        // path below.
        QCOMPARE(mine->fileName, QStringLiteral("_custom\\MYPAR.fxl2"));
        QCOMPARE(show.getCustomProfiles(), QList<CFXLFixture *>{mine});
        QVERIFY(show.getProfileCache().contains(mine));
        const QString file = library->path() + QStringLiteral("_custom/MYPAR.fxl2");
        // addCustomProfile itself writes the file; no save of the show comes before this check.
        QVERIFY(QFileInfo(file).isFile());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().startsWith("<")); // scrambled

        // The same name again: the new one is dropped, the first one used.
        CFXLFixture *again = dimmerProfile(QStringLiteral("mypar"), 3);
        // Read before the add, which deletes the duplicate; afterwards the pointer must not be
        // used. Looking the uuid up then shows that the object is gone.
        const QString againUuid = again->getUuid();
        // Names are compared without case: "mypar" turns into MYPAR, the key already held.
        QCOMPARE(show.addCustomProfile(again), mine);
        QCOMPARE(QKvlUuidManager::findObject(againUuid), nullptr);
        QCOMPARE(show.getCustomProfiles().size(), 1);
        // The cached profile itself is never deleted.
        QCOMPARE(show.addCustomProfile(mine), mine);
        QCOMPARE(show.getProfileCache().size(), 1);
    }

    // An empty stored name means that the profile must be refused.
    void customNamesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("stored");
        // The backslashes become %5C instead of separating folders, and the dots at the start
        // become %2E. The later pair comes out as ".%2E", so no two dots stay side by side.
        QTest::newRow("backslash climb") << "..\\..\\evil" << "_custom\\%2E%2E%5C.%2E%5CEVIL.fxl2";
        QTest::newRow("dots only") << ".." << "";
        QTest::newRow("odd characters") << "a:b*c?<d>|e" << "_custom\\A%3AB%2AC%3F%3CD%3E%7CE.fxl2";
        QTest::newRow("letters of any script stay") << "Лампа" << "_custom\\ЛАМПА.fxl2";
        QTest::newRow("accented letters and digits stay") << "Projecteur été 2" << "_custom\\PROJECTEUR ÉTÉ 2.fxl2";
        // Percent is the escape sign, so it has to be escaped itself (0x25); otherwise a literal
        // "%3A" and an escaped colon would give one name.
        QTest::newRow("percent is escaped too") << "50%" << "_custom\\50%25.fxl2";
        // NUL is a reserved device name on Windows whatever its extension. Writing the N as %4E
        // gives an ordinary name.
        QTest::newRow("device name") << "nul" << "_custom\\%4EUL.fxl2";
        // A forward slash does separate folders: "Maker/" is cut off, and the extension isn't
        // doubled.
        QTest::newRow("folder and extension") << "Maker/Spot Mk2.fxl2" << "_custom\\SPOT MK2.fxl2";
    }
    void customNamesStayInTheirFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, stored);
        CShow show;
        CFXLFixture *p = dimmerProfile(fileName, 1);
        CFXLFixture *used = show.addCustomProfile(p);
        if (stored.isEmpty()) {
            QCOMPARE(used, nullptr);
            // Refused, so it still belongs to the test.
            delete p;
        } else {
            QCOMPARE(used, p);
            QCOMPARE(p->fileName, stored);
            // Listed from the parent of the library, so a file that had climbed out of the library
            // would show up here and fail the count or the prefix check.
            const QStringList files = filesBelow(library->parent());
            QCOMPARE(files.size(), 1);
            QVERIFY2(files.first().startsWith(QStringLiteral("Merovande/_custom/")), qPrintable(files.first()));
            // Found again under the name it was stored under.
            CShow other;
            QVERIFY(other.getFXLFixture(p->fileName, 0));
        }
    }

    // Pairs that would fall together if unusual characters were replaced by one filler or long
    // names were cut off. "a:b" becomes A%3AB and "a*b" becomes A%2AB, while a typed "a%3Ab"
    // becomes A%253AB.
    void distinctKeysKeepTheirOwnProfiles_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("two Cyrillic names") << QStringLiteral("Лампа") << QStringLiteral("Пушка");
        QTest::newRow("Greek and Japanese") << QStringLiteral("Φως") << QStringLiteral("照明");
        QTest::newRow("names apart only in unsafe characters") << "a:b" << "a*b";
        QTest::newRow("escape look-alike") << "a:b" << "a%3Ab";
        QTest::newRow("long names apart at their end") << QString(150, QLatin1Char('x')) + QLatin1Char('1')
                                                       << QString(150, QLatin1Char('x')) + QLatin1Char('2');
    }
    void distinctKeysKeepTheirOwnProfiles()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        CShow show;
        // One channel against two, so that the lookups at the end can tell which profile came
        // back.
        CFXLFixture *a = dimmerProfile(first, 1);
        CFXLFixture *b = dimmerProfile(second, 2);
        QCOMPARE(show.addCustomProfile(a), a);
        // The second is a profile of its own: neither is deleted for the other.
        QCOMPARE(show.addCustomProfile(b), b);
        // The order of adding is part of the check, as the lists are compared element by element.
        QCOMPARE(show.getCustomProfiles(), (QList<CFXLFixture *>{a, b}));
        QVERIFY(a->fileName != b->fileName);
        QCOMPARE(filesBelow(library->path() + QStringLiteral("_custom")).size(), 2);
        // Each is found again under its own name, with its own channels.
        CShow other;
        CFXLFixture *foundA = other.getFXLFixture(a->fileName, 0);
        CFXLFixture *foundB = other.getFXLFixture(b->fileName, 0);
        QVERIFY(foundA && foundB);
        QCOMPARE(foundA->getNumberOfChannels(), 1);
        QCOMPARE(foundB->getNumberOfChannels(), 2);
    }

    void oneProfileUnderEitherSeparator()
    {
        // The library's folder names the file "_custom/QUICK.fxl2" (a drop
        // from the profile finder), the project "_custom\\QUICK.fxl2": one
        // profile, stored once.
        CShow show;
        CFXLFixture *mine = show.addCustomProfile(dimmerProfile(QStringLiteral("Quick"), 2));
        QCOMPARE(mine->fileName, QStringLiteral("_custom\\QUICK.fxl2"));
        QCOMPARE(show.getFXLFixture(QStringLiteral("_custom/QUICK.fxl2"), 0), mine);
        // A profile read under its custom name keeps that name.
        CFXLFixture *read = dimmerProfile(QStringLiteral("_custom\\QUICK.fxl2"), 2);
        // A second object with a key already held: the first one is returned, and "read" must not
        // be used from here on.
        QCOMPARE(show.addCustomProfile(read), mine);
        CFXLFixture *other = dimmerProfile(QStringLiteral("_custom/Other.fxl2"), 1);
        // The slash form is normalised on the way in: backslash as separator, base name in upper
        // case, extension unchanged.
        QCOMPARE(show.addCustomProfile(other), other);
        QCOMPARE(other->fileName, QStringLiteral("_custom\\OTHER.fxl2"));
        show.AddFixture(new CDmxFixture(show.getFXLFixture(QStringLiteral("_custom/QUICK.fxl2"), 0)));
        show.AddFixture(new CDmxFixture(mine));
        const QByteArray xml = written([&](QXmlStreamWriter &w) { show.SavePatch(&w); });
        // Two fixtures were patched, one through each spelling, yet the library element is written
        // once because both hold the same profile.
        QCOMPARE(xml.count("<FXLLIBRARY"), 1);
        QCOMPARE(show.getProfileCache().size(), 2);
        QCOMPARE(filesBelow(library->path() + QStringLiteral("_custom")),
                 (QStringList{QStringLiteral("OTHER.fxl2"), QStringLiteral("QUICK.fxl2")}));
    }

    void customProfilesComeBackWithTheProject()
    {
        QByteArray xml;
        // Kept outside the inner block, since the saving show is destroyed at its end and loading
        // must manage with the XML and the library folder.
        QString uuid;
        {
            CShow show;
            CFXLFixture *p = show.addCustomProfile(dimmerProfile(QStringLiteral("Quick"), 2));
            auto *fixture = new CDmxFixture(p);
            show.AddFixture(fixture);
            uuid = fixture->getUuid();
            xml = written([&](QXmlStreamWriter &w) { show.SavePatch(&w); });
            QVERIFY(xml.contains("<CUSTOM NBFIXTURE=\"1\"><FIXTURE NAME=\"_custom\\QUICK.fxl2\"/></CUSTOM>"));
        }
        CShow loaded;
        QXmlStreamReader reader(xml);
        QVERIFY(loaded.LoadFile(&reader));
        QCOMPARE(loaded.getCustomProfiles().size(), 1);
        // One entry, so the patched fixture and the custom list share a single object rather than
        // a copy each.
        QCOMPARE(loaded.getProfileCache().size(), 1);
        QCOMPARE(loaded.GetFixtureByIndex(0)->getFXLFixture(), loaded.getCustomProfiles().first());
        QCOMPARE(loaded.GetFixtureByIndex(0)->getUuid(), uuid);

        // The custom list alone finds the stored file.
        CShow listOnly;
        QXmlStreamReader custom(xml.mid(xml.indexOf("<CUSTOM")));
        // The cut-out text starts at CUSTOM but runs on past its end, which a reader may report as
        // an error after the root element. A reader error is therefore accepted, and the list
        // decides.
        QVERIFY(listOnly.LoadCustomProfiles(&custom) || custom.hasError());
        QCOMPARE(listOnly.getCustomProfiles().size(), 1);
        QCOMPARE(listOnly.getCustomProfiles().first()->getNumberOfChannels(), 2);
    }

    void generatedProfilesAreCached()
    {
        CShow show;
        std::unique_ptr<CFXLFixture> pixel(
            profile(QStringLiteral("Pixel.fxl2"), {channel(25), channel(26), channel(27)}));
        CFXLFixture *m1 = show.getMatrixProfile(pixel.get(), 16, 8, 1);
        QVERIFY(m1);
        // Same pixel, size and order give the cached object again; order 5 instead of 1 makes a
        // new one.
        QCOMPARE(show.getMatrixProfile(pixel.get(), 16, 8, 1), m1);
        CFXLFixture *m2 = show.getMatrixProfile(pixel.get(), 16, 8, 5);
        QVERIFY(m2 && m2 != m1);
        CFXLFixture *s1 = show.getStripProfile(pixel.get(), 30);
        QVERIFY(s1);
        QCOMPARE(show.getStripProfile(pixel.get(), 30), s1);
        // Two matrices and one strip. The pixel profile they are built from isn't entered, and
        // generated profiles don't count as custom ones.
        QCOMPARE(show.getProfileCache().size(), 3);
        QCOMPARE(show.getMatrixProfile(nullptr, 1, 1, 1), nullptr);
        QVERIFY(show.getCustomProfiles().isEmpty());
    }

    // Cells are (column, row). Orders 1 to 8 shown here run along rows, 9 to 16 along columns; a
    // zigzag turns back on every second line, so order 5 goes from (2, 0) to (2, 1). The u
    // suffixes are needed, as Qt Test wants values of exactly the column's type.
    void gridOrder_data()
    {
        QTest::addColumn<uint>("rows");
        QTest::addColumn<uint>("columns");
        QTest::addColumn<uint>("order");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("1") << 2u << 3u << 1u << Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
        QTest::newRow("2") << 2u << 3u << 2u << Cells{{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}};
        QTest::newRow("4") << 2u << 3u << 4u << Cells{{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}};
        QTest::newRow("5 zigzag") << 2u << 3u << 5u << Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
        QTest::newRow("8") << 2u << 3u << 8u << Cells{{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
        QTest::newRow("9") << 2u << 3u << 9u << Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
        QTest::newRow("12") << 2u << 3u << 12u << Cells{{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};
        QTest::newRow("13 zigzag") << 2u << 3u << 13u << Cells{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}};
        QTest::newRow("16") << 2u << 3u << 16u << Cells{{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        // Orders outside 1 to 16 and grids without cells give an empty list.
        QTest::newRow("order 0") << 2u << 3u << 0u << Cells{};
        QTest::newRow("order 17") << 2u << 3u << 17u << Cells{};
        QTest::newRow("no rows") << 0u << 3u << 1u << Cells{};
        QTest::newRow("no columns") << 2u << 0u << 1u << Cells{};
        // 100000 times 100000 is 10000000000, more than 32 bits hold; a 32-bit product would wrap
        // to 1410065408. The expected answer is an empty list.
        QTest::newRow("too large") << 100000u << 100000u << 1u << Cells{};
    }
    void gridOrder()
    {
        QFETCH(uint, rows);
        QFETCH(uint, columns);
        QFETCH(uint, order);
        QFETCH(Cells, cells);
        QCOMPARE(gridCellOrder(rows, columns, order), cells);
    }

    void everyOrderHoldsEveryCellOnce()
    {
        for (unsigned order = 1; order <= 16; ++order) {
            const Cells cells = gridCellOrder(4, 5, order);
            QCOMPARE(cells.size(), 20);
            // The set drops repeats, so 20 entries here mean that no cell of the 4 by 5 grid is
            // listed twice.
            QCOMPARE(QSet<QPoint>(cells.begin(), cells.end()).size(), 20);
        }
    }
};

// Lets QSet hold points. It has to be in the global namespace like QPoint itself, because the
// template code of QSet finds it through its argument.
inline uint qHash(const QPoint &p, uint seed = 0)
{
    return qHash(qMakePair(p.x(), p.y()), seed);
}

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
SHOW_TEST_MAIN(TestCustomProfiles)
#include "tst_customprofiles.moc"
