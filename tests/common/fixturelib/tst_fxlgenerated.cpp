/*
 * Generates matrix and strip fixtures from a small base profile and checks the resulting pixels,
 * channels, names and files. The tests own each generated fixture through a unique_ptr and look
 * for failure in errorString(), since a refused or unsaved fixture is still returned as an object.
 * Files are written below a temporary library that is replaced for every test, and some are loaded
 * back by their relative name. pixelOrder has its own table and also serves as the reference for
 * the matrix positions.
 */
#include "FxlTestSupport.h"

#include "CFXLBeam.h"

#include <QtTest>

using namespace FxlTest;

class TestFxlGenerated : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void matrix();
    void strip();
    void channelsDriveOnlyTheirPixel();
    void writtenFileLoadsAgain();
    void sameMatrixTwiceRewritesTheFile();
    void emptySize();
    void baseWithoutCurrentModeChannels();
    void unwritableFolderIsReported();
    void absurdSizeIsRefused();
    void pixelOrder_data();
    void pixelOrder();

private:
    // Qt Test calls init() and cleanup() around every test function and data row, so each starts
    // with a new library. Tests that count the files in _temp or put a file in its place rely on
    // that.
    std::unique_ptr<TempLibrary> m_library;
};

namespace {

// A base with one beam and three channels. Generated names drop the folder and extension and use
// capitals, so the default name leads to names such as MATRIX_RGB PIXEL_2_3_1.fxl2.
std::unique_ptr<CFXLFixture> rgbPixel(const QString &fileName = "Pixels/RGB Pixel.fxl2")
{
    return profile({channel(25, "R", {{preset(65, 0, 255)}}), channel(26, "G", {{preset(66, 0, 255)}}),
                    channel(27, "B", {{preset(67, 0, 255)}})},
                   1, fileName);
}

} // namespace

void TestFxlGenerated::init()
{
    m_library = std::make_unique<TempLibrary>();
}

void TestFxlGenerated::cleanup()
{
    m_library.reset();
}

void TestFxlGenerated::matrix()
{
    auto base = rgbPixel();
    // The arguments are columns, rows and pixel order. pixelOrder takes rows first, which is why
    // the call below passes 3, 2, 1 for the same grid.
    std::unique_ptr<CFXLFixture> m(base->createMatrixProfile(2, 3, 1));
    QVERIFY2(m->errorString().isEmpty(), qPrintable(m->errorString()));
    QCOMPARE(m->fixtureType, 11);
    QCOMPARE(m->beams.size(), 6);
    QCOMPARE(m->getNumberOfChannels(), 18);
    const QList<QPoint> order = CFXLFixture::pixelOrder(3, 2, 1);
    for (int i = 0; i < 6; ++i) {
        // Beams are stored in wiring order, so beam i must sit at the i-th point of the order, and
        // beamPositions must stay parallel to beams.
        QCOMPARE(QPoint(int(m->beams.at(i)->x), int(m->beams.at(i)->y)), order.at(i));
        QCOMPARE(m->beamPositions.at(i), QPointF(order.at(i)));
    }
    for (int j = 0; j < 18; ++j) {
        QCOMPARE(m->getChannel(j)->index, j);
        // Channels are laid out pixel by pixel, three at a time: channels 0 to 2 belong to beam 0
        // and channel 17 to beam 5. The link must hold in both directions, from channel to beam
        // and from beam to channel.
        QCOMPARE(m->getChannel(j)->beamIndexes, QVector<int>({j / 3}));
        QVERIFY(m->getBeam(j / 3)->hasChannel(m->getChannel(j)));
    }
    QCOMPARE(m->fileName, QString("_temp/MATRIX_RGB PIXEL_2_3_1.fxl2"));
    QCOMPARE(m->objectFile2, QString(":/FIXTURES/OBJECTS/PANEL"));
    QCOMPARE(m->sizeX, 1);
    QCOMPARE(m->lampLux, 50);
    QCOMPARE(m->beamOpening2, 20);
    // QCOMPARE needs the same type on both sides, hence the qint8 casts.
    QCOMPARE(m->currentMode, qint8(0));
    QCOMPARE(m->getMode()->index, qint8(0));
    QVERIFY(m->uuid != base->uuid);
    // The base is not changed.
    QCOMPARE(base->getNumberOfChannels(), 3);
    QCOMPARE(base->beams.size(), 1);

    // path() is joined to the relative name without a separator, so it has to end in one.
    const QByteArray file = readAll(m_library->path() + m->fileName);
    QVERIFY(!file.isEmpty());
    // The bytes on disk are not searched directly; passing them through scrambled() yields the
    // text in which the attributes can be found.
    const QByteArray document = scrambled(file);
    QVERIFY(document.contains("FXLNBCHANNEL=\"18\""));
    QVERIFY(document.contains("FXLNAME=\"MATRIX_RGB PIXEL_2_3_1.fxl2\""));
}

void TestFxlGenerated::strip()
{
    auto base = profile({channel(25, "R"), channel(26, "G"), channel(27, "B"), channel(31, "W")}, 1, "Pixels/RGBW.fxl2");
    std::unique_ptr<CFXLFixture> s(base->createStripProfile(10));
    QVERIFY(s->errorString().isEmpty());
    QCOMPARE(s->fixtureType, 10);
    QCOMPARE(s->beams.size(), 10);
    for (int e = 0; e < 10; ++e) {
        QCOMPARE(s->beams.at(e)->x, float(e));
        QCOMPARE(s->beams.at(e)->y, 0.0f);
    }
    // Ten pixels with the four channels of the base make 40.
    QCOMPARE(s->getNumberOfChannels(), 40);
    QCOMPARE(s->fileName, QString("_temp/STRIP_RGBW_10.fxl2"));
    QVERIFY(QFileInfo::exists(m_library->path() + "_temp/STRIP_RGBW_10.fxl2"));
}

void TestFxlGenerated::channelsDriveOnlyTheirPixel()
{
    // The base channels differ in their beam lists: two name beam 0 and one names none. The copies
    // must ignore this and each point at exactly their own pixel, so channel 7 gets 7 / 3 = 2.
    auto base = profile({channel(7, "D", {}, {0}), channel(25, "R", {}, {0}), channel(26, "G", {}, {})}, 1);
    std::unique_ptr<CFXLFixture> s(base->createStripProfile(4));
    for (int j = 0; j < s->getNumberOfChannels(); ++j)
        QCOMPARE(s->getChannel(j)->beamIndexes, QVector<int>({j / 3}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s->getBeam(i)->getChannels().size(), 3);
}

void TestFxlGenerated::writtenFileLoadsAgain()
{
    auto base = rgbPixel();
    std::unique_ptr<CFXLFixture> m(base->createMatrixProfile(4, 2, 5));
    // Order 5 reverses every second row, so comparing x and y beam by beam also shows that the
    // file keeps the wiring order. The uuid must be read from the file, not created anew on
    // loading.
    CFXLFixture loaded(m->fileName, false);
    QVERIFY2(loaded.isValid(), qPrintable(loaded.errorString()));
    QCOMPARE(loaded.fixtureType, 11);
    QCOMPARE(loaded.objectFile2, QString(":/FIXTURES/OBJECTS/PANEL"));
    QCOMPARE(loaded.modes.size(), 1);
    QCOMPARE(loaded.getMode()->index, qint8(0));
    QCOMPARE(loaded.getNumberOfChannels(), m->getNumberOfChannels());
    QCOMPARE(loaded.beams.size(), m->beams.size());
    for (int i = 0; i < loaded.beams.size(); ++i) {
        QCOMPARE(loaded.beams.at(i)->x, m->beams.at(i)->x);
        QCOMPARE(loaded.beams.at(i)->y, m->beams.at(i)->y);
        QCOMPARE(loaded.getBeam(i)->getChannels().size(), 3);
    }
    QCOMPARE(loaded.uuid, m->uuid);

    std::unique_ptr<CFXLFixture> s(base->createStripProfile(3));
    CFXLFixture strip(s->fileName, false);
    QCOMPARE(strip.fixtureType, 10);
}

void TestFxlGenerated::sameMatrixTwiceRewritesTheFile()
{
    auto base = rgbPixel();
    std::unique_ptr<CFXLFixture> first(base->createMatrixProfile(2, 2, 1));
    std::unique_ptr<CFXLFixture> second(base->createMatrixProfile(2, 2, 1));
    QCOMPARE(first->fileName, second->fileName);
    QVERIFY(second->errorString().isEmpty());
    // An existing file of the same name is no error and is replaced; a count of one rules out a
    // second copy under another name.
    QCOMPARE(QDir(m_library->path() + "_temp").entryList(QDir::Files).size(), 1);
}

void TestFxlGenerated::emptySize()
{
    auto base = rgbPixel();
    // A size of zero, or a negative strip length, still returns a fixture with no pixels, and the
    // matrix keeps its one mode.
    std::unique_ptr<CFXLFixture> m(base->createMatrixProfile(0, 3, 1));
    QVERIFY(m->beams.isEmpty());
    QCOMPARE(m->getNumberOfChannels(), 0);
    QCOMPARE(m->modes.size(), 1);
    std::unique_ptr<CFXLFixture> s(base->createStripProfile(0));
    QVERIFY(s->beams.isEmpty());
    std::unique_ptr<CFXLFixture> negative(base->createStripProfile(-4));
    QVERIFY(negative->beams.isEmpty());
}

void TestFxlGenerated::baseWithoutCurrentModeChannels()
{
    // The current mode has no channels while the last mode has: the pixel
    // number must not divide by zero.
    auto base = profile({}, 1);
    // The strip takes its channels from this mode: 3 pixels of 2 channels make 6, and channel 5
    // belongs to pixel 5 / 2 = 2.
    auto *last = new CFXLMode();
    last->index = 1;
    last->appendChannel(channel(25, "R"));
    last->appendChannel(channel(26, "G"));
    base->modes.append(last);
    std::unique_ptr<CFXLFixture> s(base->createStripProfile(3));
    QCOMPARE(s->getNumberOfChannels(), 6);
    QCOMPARE(s->getChannel(5)->beamIndexes, QVector<int>({2}));
}

void TestFxlGenerated::unwritableFolderIsReported()
{
    // A plain file with the folder's name keeps the folder from being created, so it must exist
    // before the profile is generated. The fixture is still complete with 4 * 3 = 12 channels, but
    // its file name lacks the _temp/ prefix.
    m_library->writeFile("_temp", "not a folder");
    auto base = rgbPixel();
    std::unique_ptr<CFXLFixture> m(base->createMatrixProfile(2, 2, 1));
    QVERIFY(m);
    QVERIFY(!m->errorString().isEmpty());
    QCOMPARE(m->fileName, QString("MATRIX_RGB PIXEL_2_2_1.fxl2"));
    QCOMPARE(m->getNumberOfChannels(), 12);
}

void TestFxlGenerated::absurdSizeIsRefused()
{
    auto base = rgbPixel();
    // The product is 10^10, which does not fit in 32 bits; wrapped, it would be 1410065408. The
    // request must be refused before beams are built or a file is written.
    std::unique_ptr<CFXLFixture> m(base->createMatrixProfile(100000, 100000, 1));
    QVERIFY(m);
    QVERIFY(m->errorString().contains("too many pixels"));
    QVERIFY(m->beams.isEmpty());
    QVERIFY(!QFileInfo::exists(m_library->path() + "_temp/MATRIX_RGB PIXEL_100000_100000_1.fxl2"));
    // 30000 pixels would not overflow anything like that, yet they are over the limit too.
    std::unique_ptr<CFXLFixture> s(base->createStripProfile(30000));
    QVERIFY(s->errorString().contains("too many pixels"));
}

void TestFxlGenerated::pixelOrder_data()
{
    // The columns are unsigned, so the row values need the u suffix; Qt Test rejects data whose
    // type differs from its column.
    QTest::addColumn<unsigned>("rows");
    QTest::addColumn<unsigned>("columns");
    QTest::addColumn<unsigned>("order");
    QTest::addColumn<QList<QPoint>>("expected");
    // Points are (column, row) on a grid of 2 rows and 3 columns. Order 1 goes row by row from the
    // top left, and 4 is its exact reverse. Orders 5 and 8 turn around at the end of each row.
    QTest::newRow("1") << 2u << 3u << 1u
                       << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    QTest::newRow("4") << 2u << 3u << 4u
                       << QList<QPoint>{{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}};
    QTest::newRow("5") << 2u << 3u << 5u
                       << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
    QTest::newRow("8") << 2u << 3u << 8u
                       << QList<QPoint>{{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
    // From here on the path runs along columns. Order 10 goes down each column, starting at the
    // right, while 13, 15 and 16 switch direction from one column to the next.
    QTest::newRow("10") << 2u << 3u << 10u
                        << QList<QPoint>{{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
    QTest::newRow("13") << 2u << 3u << 13u
                        << QList<QPoint>{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}};
    QTest::newRow("15") << 2u << 3u << 15u
                        << QList<QPoint>{{0, 1}, {0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}};
    QTest::newRow("16") << 2u << 3u << 16u
                        << QList<QPoint>{{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // Valid orders are 1 to 16. Numbers outside that range, or a grid without rows, give an empty
    // list.
    QTest::newRow("order 0") << 2u << 3u << 0u << QList<QPoint>();
    QTest::newRow("order 17") << 2u << 3u << 17u << QList<QPoint>();
    QTest::newRow("no rows") << 0u << 3u << 1u << QList<QPoint>();
}

void TestFxlGenerated::pixelOrder()
{
    QFETCH(unsigned, rows);
    QFETCH(unsigned, columns);
    QFETCH(unsigned, order);
    QFETCH(QList<QPoint>, expected);
    QCOMPARE(CFXLFixture::pixelOrder(rows, columns, order), expected);
}

QTEST_MAIN(TestFxlGenerated)
#include "tst_fxlgenerated.moc"
