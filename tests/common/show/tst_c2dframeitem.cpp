/*
 * Tests a 2D plan frame: what its constructors do to the settings by kind, how it is written to
 * and read from one XML element, and how its media path is counted in the resource manager. Small
 * helpers carry the XML path: saveFrame turns a frame into bytes, attributesOf picks those bytes
 * apart, and loadFrame builds a frame from them. Use counts live in one shared CRessourceManager
 * instance, so a frame left alive by one test would change the counts another expects. The picture
 * tests depend on initTestCase having written two PNG files into the temporary folder.
 */
#include "C2DFrameItem.h"
#include "CRessourceManager.h"

#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sys/stat.h>

// Data columns hold polygons, and QTest::addColumn and QFETCH look a column's type up in the
// meta-type system.
Q_DECLARE_METATYPE(QPolygonF)

namespace {

// No document start is written, so the bytes are just what save puts out and two saves can be
// compared byte for byte.
QByteArray saveFrame(const C2DFrameItem &frame)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    frame.save(writer);
    return xml;
}

// Only the first start element is looked at. The attributes are returned by value, and value() on
// them gives a view, so callers use that view while the returned object still lives.
QXmlStreamAttributes attributesOf(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    return reader.attributes();
}

// Loads a frame from one element; the frame registers its media path.
std::unique_ptr<C2DFrameItem> loadFrame(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // Text without an element gives null, which callers check before they use the frame. Otherwise
    // the reader now stands on the start element whose attributes load takes.
    if (!reader.readNextStartElement())
        return nullptr;
    auto frame = std::make_unique<C2DFrameItem>();
    frame->load(reader);
    return frame;
}

// An outline without subpaths gives an empty polygon, because first() must not be called on an
// empty list.
QPolygonF firstPolygon(const C2DFrameItem &frame)
{
    const QList<QPolygonF> polygons = frame.outline().toSubpathPolygons();
    return polygons.isEmpty() ? QPolygonF() : polygons.first();
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first. A slot ending in _data
// fills the table for its namesake, which then runs once per row.
class TestC2DFrameItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultSettings();
    void kindRules_data();
    void kindRules();
    void imageFrameTakesPictureSize_data();
    void imageFrameTakesPictureSize();
    void copyConstructor();
    void setSize_data();
    void setSize();
    void fontFlags();
    void fontFallbacks();
    void roundTrip_data();
    void roundTrip();
    void pointsText();
    void pointsFromText_data();
    void pointsFromText();
    void readingWithMissingOrBadValues();
    void writtenAttributeOrder();
    void mediaRegistration();
    void mediaPathsThatAreNoPictureFilesAreNotRead_data();
    void mediaPathsThatAreNoPictureFilesAreNotRead();
    void equality();

private:
    // Deletes the folder with its pictures when the test object goes, so the paths below stay
    // usable through all tests.
    QTemporaryDir m_dir;
    QString m_picture;      // 30 x 20
    QString m_smallPicture; // 5 x 40
};

void TestC2DFrameItem::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the tests after it, so none runs without
    // its pictures.
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("plan.png"));
    QImage image(30, 20, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, hence the fill before saving.
    image.fill(Qt::red);
    QVERIFY(image.save(m_picture));
    m_smallPicture = m_dir.filePath(QStringLiteral("thin.png"));
    // Narrower than the minimum side of 12 but taller, so a test can see one side raised and the
    // other kept.
    QImage thin(5, 40, QImage::Format_ARGB32);
    thin.fill(Qt::blue);
    QVERIFY(thin.save(m_smallPicture));
}

// Pins the values a new settings object starts with. Reading a file does not fall back on them:
// readingWithMissingOrBadValues expects layer 0 and flags 0 for missing attributes, not 1 and 7.
void TestC2DFrameItem::defaultSettings()
{
    const C2DFrameItemSettings s;
    QCOMPARE(s.layer, 1);
    QCOMPARE(s.kind, 0);
    QVERIFY(s.name.isEmpty());
    QVERIFY(s.displayedName.isEmpty());
    QCOMPARE(s.borderColor, QColor(255, 255, 255, 255));
    QCOMPARE(s.backColor, QColor(0x2B, 0xE0, 0xE7, 100));
    QCOMPARE(s.cornerRoundness, 0.0f);
    QCOMPARE(s.borderThickness, 2.0f);
    QCOMPARE(s.text, QStringLiteral("Text"));
    QCOMPARE(s.fontFamily, QStringLiteral("Open Sans"));
    QCOMPARE(s.fontSize, 24);
    QCOMPARE(s.fontStyle, QStringLiteral("Regular"));
    QCOMPARE(s.fontFlags, quint8(0));
    QCOMPARE(s.textColor, QColor(0, 0, 0, 255));
    QCOMPARE(s.position, QPointF(0, 0));
    QCOMPARE(s.size, QSize(-1, -1));
    QCOMPARE(s.angle, 0.0f);
    QCOMPARE(s.transformFlags, quint16(7));

    // A bare frame has no outline yet but already has an identity, which it keeps when a file
    // brings no UUID.
    const C2DFrameItem frame;
    QVERIFY(!frame.isSelected());
    QVERIFY(frame.outline().isEmpty());
    QVERIFY(!frame.getUuid().isEmpty());
}

void TestC2DFrameItem::kindRules_data()
{
    // Values streamed into a row must match the column types exactly, so flags are wrapped in
    // quint16. Plain string literals are the exception, as Qt Test stores them as QString.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<quint16>("givenFlags");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint16>("flags");
    QTest::addColumn<bool>("transparent");

    // The settings carry the default text "Text", yet the kinds before the label rows are expected
    // to end with none. An empty name is filled from the kind.
    QTest::newRow("rectangle") << 0 << QString() << quint16(7) << "Rectangle" << 1 << "" << quint16(7) << false;
    QTest::newRow("rectangle keeps its name") << 0 << "Stage" << quint16(7) << "Stage" << 1 << "" << quint16(7) << false;
    QTest::newRow("circle") << 1 << QString() << quint16(7) << "Circle" << 1 << "" << quint16(7) << false;
    QTest::newRow("custom") << 2 << QString() << quint16(7) << "Custom" << 1 << "" << quint16(1) << false;
    // 0x1F9 is the low nine bits, 0x1FF, without the bits 2 and 4. In the row above, the same two
    // bits are dropped from 7, which leaves 1.
    QTest::newRow("custom keeps low nine bits") << 2 << QString() << quint16(0xFFFF) << "Custom" << 1 << ""
                                                << quint16(0x1F9) << false;
    QTest::newRow("label") << 3 << QString() << quint16(7) << "Label" << 2 << "Text" << quint16(1) << true;
    // 15 is 1 + 2 + 4 + 8; dropping 2 and 4 leaves 9, so the bit of value 8 gets through.
    QTest::newRow("label with move lock") << 3 << "Door" << quint16(15) << "Door" << 2 << "Text" << quint16(9) << true;
}

void TestC2DFrameItem::kindRules()
{
    QFETCH(int, kind);
    QFETCH(QString, givenName);
    QFETCH(quint16, givenFlags);
    QFETCH(QString, name);
    QFETCH(int, layer);
    QFETCH(QString, text);
    QFETCH(quint16, flags);
    QFETCH(bool, transparent);

    C2DFrameItemSettings settings;
    settings.name = givenName;
    settings.transformFlags = givenFlags;
    QPainterPath outline;
    outline.addRect(0, 0, 50, 50);
    const C2DFrameItem frame(outline, kind, settings);
    QCOMPARE(frame.kind(), kind);
    QCOMPARE(frame.name(), name);
    // The settings leave displayedName empty, so the frame fills it from the name, given or
    // derived.
    QCOMPARE(frame.displayedName(), name);
    QCOMPARE(frame.layer(), layer);
    QCOMPARE(frame.text(), text);
    QCOMPARE(frame.transformFlags(), flags);
    // The constructor stores the outline as given: even a circle keeps this 50 x 50 rectangle.
    QCOMPARE(frame.outline(), outline);
    QVERIFY(!frame.isSelected());
    if (transparent) {
        // Only alpha is checked, since a label is made see-through whatever its other colour parts
        // are.
        QCOMPARE(frame.borderColor().alpha(), 0);
        QCOMPARE(frame.backColor().alpha(), 0);
        QCOMPARE(frame.cornerRoundness(), 0.0f);
        QCOMPARE(frame.borderThickness(), 0.0f);
    } else {
        QCOMPARE(frame.borderColor(), settings.borderColor);
        QCOMPARE(frame.backColor(), settings.backColor);
        QCOMPARE(frame.borderThickness(), 2.0f);
    }
}

void TestC2DFrameItem::imageFrameTakesPictureSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("picture") << "plan.png" << QSize(30, 20);
    // The sides are raised one by one, without scaling: 5 x 40 becomes 12 x 40, not 12 x 96.
    QTest::newRow("thin picture raised to 12") << "thin.png" << QSize(12, 40);
    // With no picture to measure, both sides end at the minimum of 12 and construction still
    // succeeds.
    QTest::newRow("missing picture") << "missing.png" << QSize(12, 12);
    QTest::newRow("no path") << "" << QSize(12, 12);
}

void TestC2DFrameItem::imageFrameTakesPictureSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    C2DFrameItemSettings settings;
    // filePath would turn an empty name into the folder's path, so that case passes no path at
    // all.
    settings.mediaPath = file.isEmpty() ? QString() : m_dir.filePath(file);
    const C2DFrameItem frame(QPainterPath(), C2DFrameItem::Image, settings);
    QCOMPARE(frame.size(), size);
    QCOMPARE(frame.name(), QStringLiteral("Image"));
    QCOMPARE(frame.backColor(), QColor(0, 0, 0, 255));
    QCOMPARE(frame.borderColor().alpha(), 0);
    QCOMPARE(frame.cornerRoundness(), 0.0f);
    QCOMPARE(frame.borderThickness(), 0.0f);
}

// A copy goes through the kind rules again, so it need not equal its source. It gets its own UUID
// and its own use of the media path, while outline and selection are taken over.
void TestC2DFrameItem::copyConstructor()
{
    C2DFrameItemSettings settings;
    settings.mediaPath = m_picture;
    QPainterPath outline;
    outline.addEllipse(0, 0, 40, 40);
    C2DFrameItem source(outline, C2DFrameItem::Circle, settings);
    // Text set after construction does not reach the copy, since the rules clear it for a circle.
    source.setText(QStringLiteral("kept on the source"));
    source.setSelected(true);
    CRessourceManager *manager = CRessourceManager::instance();
    // A circle registers its media path just as an image does. The count of 1 holds only if
    // earlier frames with this picture are gone, as the manager is shared.
    QCOMPARE(manager->useCountOf(CRessourceManager::Images, m_picture), 1);
    {
        // The braces end the copy's life before the next count, which must fall from 2 back to 1.
        const C2DFrameItem copy(source);
        QVERIFY(copy.getUuid() != source.getUuid());
        QCOMPARE(copy.outline(), source.outline());
        QVERIFY(copy.isSelected());
        QVERIFY(copy.text().isEmpty());
        QCOMPARE(manager->useCountOf(CRessourceManager::Images, m_picture), 2);
    }
    QCOMPARE(manager->useCountOf(CRessourceManager::Images, m_picture), 1);

    C2DFrameItem label(QPainterPath(), C2DFrameItem::Label, C2DFrameItemSettings());
    // These setters go against the label rules after construction; the copy is back at layer 2
    // with a transparent back and no border.
    label.setLayer(5);
    label.setBackColor(Qt::green);
    label.setBorderThickness(3.0f);
    const C2DFrameItem labelCopy(label);
    QCOMPARE(labelCopy.layer(), 2);
    QCOMPARE(labelCopy.backColor().alpha(), 0);
    QCOMPARE(labelCopy.borderThickness(), 0.0f);
    QCOMPARE(labelCopy.text(), QStringLiteral("Text"));
}

void TestC2DFrameItem::setSize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("rectangle") << 0 << QSize(5, 40) << QSize(12, 40);
    // A label has no minimum, so 5 stays 5, while the same size on the rectangle above gives 12.
    QTest::newRow("label") << 3 << QSize(5, 40) << QSize(5, 40);
    QTest::newRow("circle both small") << 1 << QSize(0, -3) << QSize(12, 12);
    QTest::newRow("image") << 4 << QSize(100, 11) << QSize(100, 12);
}

void TestC2DFrameItem::setSize()
{
    QFETCH(int, kind);
    QFETCH(QSize, given);
    QFETCH(QSize, stored);
    C2DFrameItem frame(QPainterPath(), kind, C2DFrameItemSettings());
    frame.setSize(given);
    QCOMPARE(frame.size(), stored);
}

// The flags share one byte: vertical is 1, underline 4 and strike-out 8. All three give 13,
// clearing underline leaves 9 and clearing strike-out leaves 1, so each setter must touch its own
// bit alone.
void TestC2DFrameItem::fontFlags()
{
    C2DFrameItem frame;
    frame.setFontFlags(C2DFrameItemSettings::VerticalText);
    frame.setUnderline(true);
    frame.setStrikeOut(true);
    QCOMPARE(frame.fontFlags(), quint8(1 | 4 | 8));
    frame.setUnderline(false);
    QCOMPARE(frame.fontFlags(), quint8(1 | 8));
    QVERIFY(!frame.isUnderline());
    QVERIFY(frame.isStrikeOut());
    frame.setStrikeOut(false);
    QCOMPARE(frame.fontFlags(), quint8(1));
}

void TestC2DFrameItem::fontFallbacks()
{
    C2DFrameItem frame;
    // The settings keep the unknown name while the saved attribute carries the fallback, so the
    // file does not preserve the original name.
    frame.setFontFamily(QStringLiteral("No Such Family 12345"));
    frame.setFontStyle(QStringLiteral("No Such Style"));
    const QXmlStreamAttributes a = attributesOf(saveFrame(frame));
    QCOMPARE(a.value(QLatin1String("FFamily")), QLatin1String("Open Sans"));
    QCOMPARE(frame.settings().fontFamily, QStringLiteral("No Such Family 12345"));

    const QFontDatabase database;
    const QStringList families = database.families();
    // The rest needs an installed family. QSKIP ends the test here, after the checks above have
    // been made.
    if (families.isEmpty())
        QSKIP("no fonts installed");
    const QString family = families.first();
    const QStringList styles = database.styles(family);
    frame.setFontFamily(family);
    QCOMPARE(frame.fontFamily(), family);
    // The style set earlier does not exist, so the getter is expected to give the family's first
    // one. A family may list no styles, and first() needs at least one.
    if (!styles.isEmpty())
        QCOMPARE(frame.fontStyle(), styles.first());
}

void TestC2DFrameItem::roundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPolygonF>("polygon");

    // Only custom rows carry a polygon; for the other kinds the reader builds the outline from
    // position and size.
    QTest::newRow("rectangle") << 0 << QPointF(100, 200) << QPolygonF();
    QTest::newRow("circle at a fractional position") << 1 << QPointF(10.25, -7.5) << QPolygonF();
    QTest::newRow("label") << 3 << QPointF(-40, 3) << QPolygonF();
    QTest::newRow("image") << 4 << QPointF(0.5, 0.5) << QPolygonF();
    // A custom row's position is the polygon's first point, not the corner of its bounds: in the
    // next row y is -3.5 though the polygon reaches -20.
    QTest::newRow("custom polygon") << 2 << QPointF(10, 20)
                                    << QPolygonF({QPointF(10, 20), QPointF(30.5, 40), QPointF(10, 20)});
    QTest::newRow("custom polygon with negative points")
        << 2 << QPointF(-5, -3.5)
        << QPolygonF({QPointF(-5, -3.5), QPointF(10, -20), QPointF(-0.25, 7), QPointF(-5, -3.5)});
    // Values this small can be written with an exponent, whose minus must not be taken for the
    // separator between points. This polygon is also left open.
    QTest::newRow("custom polygon with tiny values")
        << 2 << QPointF(0.00001, 3) << QPolygonF({QPointF(0.00001, 3), QPointF(-0.00002, 1e-7), QPointF(5, 5)});
}

// Checks the loaded frame's fields, then its equality with the first frame, then that saving it
// again gives the same bytes. The last step covers what operator== leaves out, such as names and
// kind.
void TestC2DFrameItem::roundTrip()
{
    QFETCH(int, kind);
    QFETCH(QPointF, position);
    QFETCH(QPolygonF, polygon);

    C2DFrameItemSettings settings;
    // The angle brackets, ampersand and quotes have to be escaped in the attribute and come back
    // unchanged.
    settings.name = QStringLiteral("Front <truss> & \"bar\"");
    settings.position = position;
    settings.size = QSize(120, 60);
    // 12.5 is exact in binary, like the 0.25 and 3.5 below, so the text form reads back to the
    // same float.
    settings.angle = 12.5f;
    settings.layer = 4;
    settings.borderColor = QColor(1, 2, 3, 4);
    settings.backColor = QColor(250, 251, 252, 253);
    settings.textColor = QColor(9, 8, 7, 6);
    settings.cornerRoundness = 0.25f;
    settings.borderThickness = 3.5f;
    settings.text = QStringLiteral("FOH");
    settings.fontSize = 31;
    settings.fontFlags = 0x84; // written as a signed 8-bit value
    settings.transformFlags = 0xFFF1;
    QPainterPath outline;
    if (kind == C2DFrameItem::Custom)
        outline.addPolygon(polygon);
    C2DFrameItem frame(outline, kind, settings);
    // Make the stored outline the one the reader builds from the settings.
    if (kind != C2DFrameItem::Custom) {
        QPainterPath rebuilt;
        // Taken from the frame, not from the settings, because construction may change the size,
        // as it does for an image frame.
        const QRectF rect(frame.position(), QSizeF(frame.size()));
        if (kind == C2DFrameItem::Circle)
            rebuilt.addEllipse(rect);
        else
            rebuilt.addRect(rect);
        frame.setOutline(rebuilt);
    }
    // Stores the font that is really in effect. Saving writes a fallback for a family that is not
    // installed, so without this the loaded settings would differ from the frame's on such a
    // machine. The family goes first, as the styles depend on it.
    frame.setFontFamily(frame.fontFamily());
    frame.setFontStyle(frame.fontStyle());

    const QByteArray xml = saveFrame(frame);
    // 0x84 is 132; as a signed byte that is 132 - 256 = -124, and the reader has to turn it back
    // into 0x84.
    if (settings.fontFlags == 0x84)
        QCOMPARE(attributesOf(xml).value(QLatin1String("FFlags")), QLatin1String("-124"));
    auto loaded = loadFrame(xml);
    QVERIFY(loaded);
    QCOMPARE(loaded->getUuid(), frame.getUuid());
    QCOMPARE(loaded->kind(), kind);
    QCOMPARE(loaded->name(), frame.name());
    QCOMPARE(loaded->displayedName(), frame.displayedName());
    QCOMPARE(loaded->position(), position);
    QCOMPARE(loaded->fontFlags(), quint8(0x84));
    // Compared with the frame's flags, not with 0xFFF1, since custom and label frames drop bits on
    // construction.
    QCOMPARE(loaded->settings().transformFlags, frame.transformFlags());
    if (kind == C2DFrameItem::Custom)
        QCOMPARE(firstPolygon(*loaded), polygon);
    QVERIFY2(*loaded == frame, xml.constData());
    QCOMPARE(saveFrame(*loaded), xml);
}

void TestC2DFrameItem::pointsText()
{
    // An x joins the two coordinates and a minus joins the points; the closing point is written
    // out like the others.
    const QPolygonF polygon({QPointF(10, 20), QPointF(30.5, 40), QPointF(10, 20)});
    QCOMPARE(C2DFrameItem::pointsToText(polygon), QStringLiteral("10x20-30.5x40-10x20"));

    QPainterPath outline;
    outline.addPolygon(polygon);
    const C2DFrameItem frame(outline, C2DFrameItem::Custom, C2DFrameItemSettings());
    QCOMPARE(attributesOf(saveFrame(frame)).value(QLatin1String("KVLTLPOINTS")), QLatin1String("10x20-30.5x40-10x20"));

    // The points attribute needs both the custom kind and a non-empty outline: the same polygon in
    // a rectangle frame is not written, and neither is an empty custom outline.
    const C2DFrameItem rectangle(outline, C2DFrameItem::Rectangle, C2DFrameItemSettings());
    QVERIFY(!attributesOf(saveFrame(rectangle)).hasAttribute(QLatin1String("KVLTLPOINTS")));
    const C2DFrameItem emptyCustom(QPainterPath(), C2DFrameItem::Custom, C2DFrameItemSettings());
    QVERIFY(!attributesOf(saveFrame(emptyCustom)).hasAttribute(QLatin1String("KVLTLPOINTS")));
}

// A minus can be a separator, a sign or part of an exponent, and its place decides: after a
// complete number it separates, at the start of a number it is a sign, and after an e it belongs
// to the exponent.
void TestC2DFrameItem::pointsFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPolygonF>("points");
    QTest::newRow("plain") << "10x20-30.5x40-10x20" << QPolygonF({QPointF(10, 20), QPointF(30.5, 40), QPointF(10, 20)});
    // Splits into -5x-3.5, 10x-20 and -0.25x7; in the double minus the first separates and the
    // second is the sign.
    QTest::newRow("negative coordinates") << "-5x-3.5-10x-20--0.25x7"
                                          << QPolygonF({QPointF(-5, -3.5), QPointF(10, -20), QPointF(-0.25, 7)});
    QTest::newRow("exponents") << "1e-05x3-2x-1e-07-1.5e+06x0"
                               << QPolygonF({QPointF(1e-05, 3), QPointF(2, -1e-07), QPointF(1.5e+06, 0)});
    // The pieces -abc, 1x2x3 and 7 are dropped without ending the parse, so 30x40 survives. The
    // vector type is named because two points in bare braces could also build a QRectF, which
    // QPolygonF accepts too.
    QTest::newRow("bad pieces skipped") << "10x20--abc-1x2x3-30x40-7"
                                        << QPolygonF(QVector<QPointF>{QPointF(10, 20), QPointF(30, 40)});
    QTest::newRow("empty") << "" << QPolygonF(QVector<QPointF>());
    QTest::newRow("separators only") << "---" << QPolygonF(QVector<QPointF>());
    QTest::newRow("signs and bare points") << "+3x+4-.5x-.25-1.x2."
                                           << QPolygonF({QPointF(3, 4), QPointF(0.5, -0.25), QPointF(1, 2)});
    // 4E+1 is 40, but an e without digits spoils its whole point: 1ex2 and 5x6e are dropped, not
    // read as 1 and 6.
    QTest::newRow("exponent without digits") << "1ex2-3x4E+1-5x6e" << QPolygonF(QVector<QPointF>{QPointF(3, 40)});
    QTest::newRow("point or sign alone") << ".x1-+x2--x3-7x8" << QPolygonF(QVector<QPointF>{QPointF(7, 8)});
    QTest::newRow("trailing separator") << "5x6-" << QPolygonF(QVector<QPointF>{QPointF(5, 6)});
    QString many;
    QVector<QPointF> manyPoints;
    for (int i = 0; i < 80000; ++i) {
        if (i)
            many += QLatin1Char('-');
        // For i = 1234 this appends 1234x-234.5, which matches the point (1234, -234.5). The .5
        // after %2 is plain text.
        many += QStringLiteral("%1x-%2.5").arg(i).arg(i % 1000);
        manyPoints << QPointF(i, -(i % 1000) - 0.5);
    }
    QTest::newRow("80,000 points") << many << QPolygonF(manyPoints);
}

void TestC2DFrameItem::pointsFromText()
{
    QFETCH(QString, text);
    QFETCH(QPolygonF, points);
    QCOMPARE(C2DFrameItem::pointsFromText(text), points);
}

void TestC2DFrameItem::readingWithMissingOrBadValues()
{
    // BorderR 300 is out of range and makes the whole border colour invalid, while abc for KVLTLX
    // counts as 0.
    auto frame = loadFrame(
        "<KVLTLFRAME KVLTLTYPE=\"0\" BorderR=\"300\" BorderG=\"0\" BorderB=\"0\" BorderA=\"255\" "
        "BackR=\"1\" BackG=\"2\" BackB=\"3\" BackA=\"4\" KVLTLX=\"abc\" KVLTLY=\"7\" "
        "KVLTLWIDTH=\"5\" KVLTLHEIGHT=\"6\"/>");
    QVERIFY(frame);
    QCOMPARE(frame->transformFlags(), quint16(0));
    QVERIFY(!frame->borderColor().isValid());
    QCOMPARE(frame->backColor(), QColor(1, 2, 3, 4));
    QCOMPARE(frame->position(), QPointF(0, 7));
    QCOMPARE(frame->size(), QSize(5, 6)); // taken as stored, no minimum
    // Missing attributes read as zero or empty, not as the 1, 7 and "Text" of a new settings
    // object.
    QCOMPARE(frame->layer(), 0);
    QVERIFY(frame->text().isEmpty());
    QPainterPath expected;
    expected.addRect(QRectF(0, 7, 5, 6));
    QCOMPARE(frame->outline(), expected);

    // An empty UUID keeps the fresh one.
    QVERIFY(!frame->getUuid().isEmpty());
}

// Pins the names and the order of the attributes. The outline is empty, so KVLTLPOINTS is absent,
// while an empty media path is written all the same.
void TestC2DFrameItem::writtenAttributeOrder()
{
    const C2DFrameItem frame(QPainterPath(), C2DFrameItem::Custom, C2DFrameItemSettings());
    QStringList names;
    for (const QXmlStreamAttribute &a : attributesOf(saveFrame(frame)))
        names << a.name().toString();
    QCOMPARE(names, QStringList({"KVLUID", "KVLTLTYPE", "NAME", "DisplayedName", "Layer", "KVLTLMEDIAPATH",
                                 "BorderR", "BorderG", "BorderB", "BorderA", "BackR", "BackG", "BackB", "BackA",
                                 "CornerRoundness", "BorderThickness", "Text", "FFamily", "FSize", "FStyle",
                                 "FFlags", "TextColorR", "TextColorG", "TextColorB", "TextColorA", "KVLTLX",
                                 "KVLTLY", "KVLTLWIDTH", "KVLTLHEIGHT", "KVLTLANGLE", "TransfoFlags"}));
}

// The first three are not regular files and must not be registered at all; the oversized one is
// registered but gives no data.
void TestC2DFrameItem::mediaPathsThatAreNoPictureFilesAreNotRead_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("useCount"); // -1: not registered
    QTest::newRow("endless device") << "/dev/zero" << -1;
    QTest::newRow("FIFO without writer") << "fifo" << -1;
    QTest::newRow("folder") << "folder" << -1;
    QTest::newRow("picture file over the size bound") << "huge" << 1;
}

void TestC2DFrameItem::mediaPathsThatAreNoPictureFilesAreNotRead()
{
    QFETCH(QString, what);
    QFETCH(int, useCount);
    QString path = what;
    if (what == QLatin1String("fifo")) {
        path = m_dir.filePath(QStringLiteral("plan.fifo"));
        // mkfifo fails when the path already exists.
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (what == QLatin1String("folder")) {
        path = m_dir.path();
    } else if (what == QLatin1String("huge")) {
        path = m_dir.filePath(QStringLiteral("huge.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(CRessourceManager::MaxPictureSize + 1)); // sparse: no disk used
    }
    // A missing path could give the same empty data, and the row would then prove nothing.
    QVERIFY(QFileInfo::exists(path));

    // A project names the picture: reading the frame returns (it used to
    // read such a path whole, or wait on it forever).
    const QByteArray xml = "<KVLTLFRAME KVLTLTYPE=\"4\" KVLTLMEDIAPATH=\"" + path.toUtf8() + "\"/>";
    // The path went into the XML unescaped, so it must not contain an ampersand, a less-than sign
    // or a double quote.
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    C2DFrameItem frame;
    QVERIFY(frame.load(reader));
    QCOMPARE(frame.mediaPath(), path);
    CRessourceManager *manager = CRessourceManager::instance();
    QCOMPARE(manager->useCountOf(CRessourceManager::Images, path), useCount);
    QVERIFY(manager->dataOf(CRessourceManager::Images, path).isEmpty());
    QVERIFY(frame.size().width() <= 10000);
}

// Follows one frame through its changes of picture: at each change the old path loses its use and
// the new one gains exactly one. A count of -1 means not registered, so the first check also needs
// earlier frames with this picture to be gone.
void TestC2DFrameItem::mediaRegistration()
{
    CRessourceManager *manager = CRessourceManager::instance();
    const int images = CRessourceManager::Images;
    QCOMPARE(manager->useCountOf(images, m_smallPicture), -1);

    C2DFrameItemSettings settings;
    settings.mediaPath = m_smallPicture;
    auto frame = std::make_unique<C2DFrameItem>(QPainterPath(), C2DFrameItem::Image, settings);
    QCOMPARE(manager->useCountOf(images, m_smallPicture), 1);

    // Same path again: the one use stays one.
    frame->setMediaPath(m_smallPicture, false);
    QCOMPARE(manager->useCountOf(images, m_smallPicture), 1);

    // Set before the path changes, so that the outline, rebuilt as a rectangle of the frame's
    // size, shows that it starts at this position.
    frame->setPosition(QPointF(2.5, 3));
    frame->setMediaPath(m_picture, true);
    QCOMPARE(manager->useCountOf(images, m_smallPicture), -1);
    QCOMPARE(manager->useCountOf(images, m_picture), 1);
    QPainterPath expected;
    expected.addRect(QRectF(QPointF(2.5, 3), QSizeF(frame->size())));
    QCOMPARE(frame->outline(), expected);

    // Taking over whole settings is a path change like any other.
    C2DFrameItemSettings changed = frame->settings();
    changed.mediaPath = m_smallPicture;
    frame->setSettings(changed);
    QCOMPARE(manager->useCountOf(images, m_picture), -1);
    QCOMPARE(manager->useCountOf(images, m_smallPicture), 1);
    QCOMPARE(frame->mediaPath(), m_smallPicture);

    // Loading replaces the path with its registration.
    QXmlStreamReader reader(QStringLiteral("<KVLTLFRAME KVLTLTYPE=\"4\" KVLTLMEDIAPATH=\"%1\"/>").arg(m_picture));
    reader.readNextStartElement();
    frame->load(reader);
    QCOMPARE(manager->useCountOf(images, m_smallPicture), -1);
    QCOMPARE(manager->useCountOf(images, m_picture), 1);

    // Destroying the frame gives back its last use, and the path leaves the manager.
    frame.reset();
    QCOMPARE(manager->useCountOf(images, m_picture), -1);
}

void TestC2DFrameItem::equality()
{
    QPainterPath outline;
    outline.addRect(0, 0, 10, 10);
    C2DFrameItem a(outline, C2DFrameItem::Rectangle, C2DFrameItemSettings());
    C2DFrameItem b(outline, C2DFrameItem::Circle, C2DFrameItemSettings());
    b.setName(QStringLiteral("Other"));
    b.setSelected(true);
    QVERIFY(a == b); // kind, names, selection and identity do not count
    // Each change is undone before the next, so the inequalities come from one field at a time:
    // position, angle, then outline.
    b.setPosition(QPointF(0.5, 0));
    QVERIFY(a != b);
    b.setPosition(QPointF(0, 0));
    b.setAngle(1.0f);
    QVERIFY(a != b);
    b.setAngle(0.0f);
    b.setOutline(QPainterPath());
    QVERIFY(a != b);
}

// The macro creates the application object that the font database needs. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestC2DFrameItem)
#include "tst_c2dframeitem.moc"
