// The palettes: tiles drawn ahead, effect tiles as drag sources, lists that
// fold by their title, windows that show the lists of a kind.

#include <QFrame>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "QWidgetEffect.h"
#include "QWidgetEffectList.h"
#include "QWidgetEffectWindow.h"
#include "QWidgetFixtureType.h"
#include "QWidgetFixtureTypeList.h"
#include "QWidgetProtocolsWindow.h"

// Works the palette widgets on their own, with no project or main window. Tests that read
// visibility show their widget and wait for it first, because isVisible() is false for a child of
// a hidden window; the others draw or click an unshown tile directly.
class TestPalettes : public QObject
{
    Q_OBJECT
private slots:
    void effectMime_data();
    void effectMime();
    void effectIconReadWhenFirstDrawn_data();
    void effectIconReadWhenFirstDrawn();
    void elidedText();
    void fixtureTypeClicks();
    void foldByDoubleClick_data();
    void foldByDoubleClick();
    void listTitles_data();
    void listTitles();
    void showListsOfKind_data();
    void showListsOfKind();
    void patchButtons();
};

// Of these kinds only 6 sets the flag that refuses a drop on beams. The id -10 checks that a
// negative id travels as plain decimal text.
void TestPalettes::effectMime_data()
{
    QTest::addColumn<int>("tileKind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("beamDisabled");
    QTest::newRow("kind 6 refuses beams") << 6 << 12 << QStringLiteral("Fire") << QByteArray("1");
    QTest::newRow("kind 1") << 1 << -10 << QStringLiteral("Paint") << QByteArray("0");
    QTest::newRow("utf-8 name") << 3 << 130 << QStringLiteral("Arc-en-ciel \u00e9t\u00e9") << QByteArray("0");
}

// The drag data has two sources: the tile kind decides the beam flag, while "EffectType" is the
// descriptor's category. The category is fixed at 4, which no row uses as its tile kind, so mixing
// the two up would show.
void TestPalettes::effectMime()
{
    QFETCH(int, tileKind);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QByteArray, beamDisabled);
    QWidgetEffect tile;
    CEffectDescriptor descriptor;
    descriptor.name = name;
    descriptor.description = QStringLiteral("what it does");
    descriptor.kindId = id;
    descriptor.category = 4;
    tile.resize(120, 24);
    tile.setEffect(tileKind, descriptor);
    QCOMPARE(tile.toolTip(), QStringLiteral("what it does"));
    // The caller owns the returned data, since no drag takes it over here.
    std::unique_ptr<QMimeData> data(tile.createMimeData());
    QCOMPARE(data->data(QStringLiteral("EffectID")), QByteArray::number(id));
    QCOMPARE(data->data(QStringLiteral("EffectType")), QByteArray("4"));
    // Read back as UTF-8: the accented letters of the third row would not survive a different
    // encoding.
    QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("EffectName"))), name);
    QCOMPARE(data->data(QStringLiteral("EffectBeamDropDisabled")), beamDisabled);

    // The effect tile never clicks: the press is a drag start.
    QSignalSpy clicks(&tile, &QAbstractButton::clicked);
    QSignalSpy doubles(&tile, &QWidgetEffect::doubleClicked);
    QTest::mouseClick(&tile, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!tile.isDown());
    QTest::mouseDClick(&tile, Qt::LeftButton);
    QCOMPARE(doubles.count(), 1);
}

void TestPalettes::effectIconReadWhenFirstDrawn_data()
{
    QTest::addColumn<bool>("asked"); // the icon asked for, else the tile drawn
    QTest::newRow("icon asked for") << true;
    QTest::newRow("tile drawn") << false;
}

// An effect tile reads its picture when it is first drawn (or its icon is
// asked for), once: the picture on file then is the one it shows.
void TestPalettes::effectIconReadWhenFirstDrawn()
{
    QFETCH(bool, asked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("effect.png"));
    // Writes over the same path each time, so the colour a tile shows tells when it read the file.
    const auto writePicture = [&path](const QColor &colour) {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(colour);
        return picture.save(path);
    };
    QVERIFY(writePicture(Qt::red));
    QWidgetEffect tile;
    tile.resize(120, 24);
    CEffectDescriptor descriptor;
    descriptor.name = QStringLiteral("Chase");
    descriptor.iconPath = path;
    tile.setEffect(1, descriptor);
    // The file changes from red to blue between setEffect() and the first drawing. A red tile
    // would mean that setEffect() had already read it.
    QVERIFY(writePicture(Qt::blue));

    const qreal ratio = qApp->devicePixelRatio();
    // Pixmap images are measured in device pixels, so the point is scaled: on a tile 24 high it is
    // (12, 12) at ratio 1 and (24, 24) at ratio 2.
    const QPoint iconCentre = QPoint(tile.height() / 2, tile.height() / 2) * ratio;
    const auto tileColour = [&tile, &iconCentre] { return tile.normalPixmap().toImage().pixelColor(iconCentre); };
    // Just one of the two calls runs, so each data row tests one way of causing the first read.
    const QColor first = asked ? tile.iconPixmap().toImage().pixelColor(4, 4) : tileColour();
    QCOMPARE(first, QColor(Qt::blue));
    // Green is on file from here on, and blue must stay, both in the icon and in a tile drawn anew
    // by renderTile().
    QVERIFY(writePicture(Qt::green));
    QCOMPARE(tile.iconPixmap().width(), int(QWidgetFoldableListItem::IconSize * ratio));
    QCOMPARE(tile.iconPixmap().toImage().pixelColor(4, 4), QColor(Qt::blue));
    tile.renderTile();
    QCOMPARE(tileColour(), QColor(Qt::blue));

    // Without a picture, or with one that cannot be read, no icon.
    for (const QString &none : {QString(), dir.filePath(QStringLiteral("missing.png"))}) {
        descriptor.iconPath = none;
        // Setting an effect again must also drop the blue picture kept from before. The tile
        // itself is still drawn, just without an icon.
        tile.setEffect(1, descriptor);
        QVERIFY(tile.iconPixmap().isNull());
        QVERIFY(!tile.normalPixmap().isNull());
    }
}

// Qt holds back the resize event of a widget that is not shown, so shownText() has to work from
// the current width rather than wait for that event.
void TestPalettes::elidedText()
{
    QWidgetFixtureType tile;
    tile.resize(40, 24);
    tile.setItem(QPixmap(), QStringLiteral("A rather long fixture type name"), 3, true);
    // 0x2026 is the single ellipsis character, not three dots.
    QVERIFY(tile.shownText().endsWith(QChar(0x2026)));
    tile.resize(400, 24);
    QCOMPARE(tile.shownText(), QStringLiteral("A rather long fixture type name"));
    tile.renderTile();
    QVERIFY(!tile.normalPixmap().isNull());
    // The drawn pixmap is in device pixels: 400 x 24 becomes 800 x 48 at ratio 2.
    QCOMPARE(tile.normalPixmap().size(), tile.size() * qApp->devicePixelRatio());
}

// Unlike an effect tile, a fixture type tile is an ordinary button that clicks, but a disabled one
// must ignore the mouse: the count stays at 1.
void TestPalettes::fixtureTypeClicks()
{
    QWidgetFixtureType tile;
    tile.resize(120, 24);
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    tile.setItem(icon, QStringLiteral("RGB"), 1, true);
    QCOMPARE(tile.typeId(), 1);
    QCOMPARE(tile.iconPixmap().width(), int(QWidgetFoldableListItem::IconSize * qApp->devicePixelRatio()));
    QSignalSpy clicks(&tile, &QAbstractButton::clicked);
    QTest::mouseClick(&tile, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    tile.setEnabled(false);
    QTest::mouseClick(&tile, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestPalettes::foldByDoubleClick_data()
{
    QTest::addColumn<bool>("onTitle");
    QTest::addColumn<bool>("expandedAfter");
    QTest::newRow("title folds") << true << false;
    QTest::newRow("tiles do nothing") << false << true;
}

// A double click on the title folds the list, and one among the tiles leaves it open. The state,
// the content and the separator must all agree.
void TestPalettes::foldByDoubleClick()
{
    QFETCH(bool, onTitle);
    QFETCH(bool, expandedAfter);
    QWidgetEffectList list;
    list.setTitle(QStringLiteral("Pixel"));
    for (int i = 0; i < 3; ++i)
        list.addEffect(new QWidgetEffect);
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Both points are in the list's own coordinates, the content lying under the title. With a
    // title 24 high and content 80 high, y is 12 or 24 + 40 = 64. The heights are read after the
    // list is exposed, when its layout is done.
    const QPoint at = onTitle ? QPoint(20, list.titleWidget()->height() / 2)
                              : QPoint(20, list.titleWidget()->height() + list.contentWidget()->height() / 2);
    QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(list.isExpanded(), expandedAfter);
    QCOMPARE(list.contentWidget()->isVisible(), expandedAfter);
    QCOMPARE(list.separator()->isVisible(), expandedAfter);
    // The fold button unfolds again.
    if (!expandedAfter) {
        list.foldButton()->click();
        QVERIFY(list.isExpanded());
        QVERIFY(list.contentWidget()->isVisible());
    }
}

// Protocols 0 to 3 have a title; a number on either side of that range gives an empty one.
void TestPalettes::listTitles_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << QStringLiteral("DMX");
    QTest::newRow("1") << 1 << QStringLiteral("Dali");
    QTest::newRow("2") << 2 << QStringLiteral("Led Pixel");
    QTest::newRow("3") << 3 << QStringLiteral("Relay");
    QTest::newRow("4 none") << 4 << QString();
    QTest::newRow("-1 none") << -1 << QString();
}

void TestPalettes::listTitles()
{
    QFETCH(int, protocol);
    QFETCH(QString, title);
    QWidgetFixtureTypeList list(nullptr, protocol);
    QCOMPARE(list.title(), title);
    // The object name differs from the class name. A style sheet rule or findChild() that goes by
    // this name needs exactly this text.
    QCOMPARE(list.objectName(), QStringLiteral("QWidgetEffectList"));
}

void TestPalettes::showListsOfKind_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0: plain lists") << 0 << QStringLiteral("plain,plain2");
    QTest::newRow("1: colour") << 1 << QStringLiteral("colour");
    QTest::newRow("2: DALI") << 2 << QStringLiteral("dali");
    // A filter with no lists of its own falls back to the plain lists, as 0 does.
    QTest::newRow("7: plain lists") << 7 << QStringLiteral("plain,plain2");
}

void TestPalettes::showListsOfKind()
{
    QFETCH(int, filter);
    QFETCH(QString, shown);
    QWidgetEffectWindow window;
    // The plain lists stand first and last, with the two special kinds between them, so a filter
    // that stopped at its first match would be caught.
    const QStringList names = {QStringLiteral("plain"), QStringLiteral("colour"), QStringLiteral("dali"),
                               QStringLiteral("plain2")};
    for (const QString &name : names) {
        auto *list = new QWidgetEffectList;
        list->setTitle(name);
        if (name == QLatin1String("colour"))
            list->setKindColor();
        if (name == QLatin1String("dali"))
            list->setKindDali();
        window.addList(list);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showListsOfKind(filter);
    QStringList visible;
    // Titles are gathered in the window's own order, so the comparison covers the order as well as
    // the choice.
    for (QWidgetEffectList *list : window.lists()) {
        if (list->isVisible())
            visible << list->title();
    }
    QCOMPARE(visible.join(QLatin1Char(',')), shown);
}

// Adding the patch button twice must leave one Patch and one RDM button: two in all, where a
// second pair would make four.
void TestPalettes::patchButtons()
{
    QWidgetProtocolsWindow window;
    window.addList(new QWidgetFixtureTypeList(nullptr, 0));
    window.addPatchButton();
    window.addPatchButton();
    QVERIFY(window.patchButton());
    QCOMPARE(window.patchButton()->text(), QStringLiteral("Patch"));
    QCOMPARE(window.rdmButton()->text(), QStringLiteral("RDM"));
    QCOMPARE(window.findChildren<QPushButton *>(QStringLiteral("StandardButton")).size(), 2);
}

QTEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
