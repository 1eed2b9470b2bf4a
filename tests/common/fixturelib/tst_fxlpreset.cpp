/*
 * Checks how a CFXLPreset is read from and written to an FXLPRESET element, and how it is
 * classified, generated and copied. The type number steers nearly everything: it decides which
 * attributes beyond the common nine are written and read, and whether an element is accepted at
 * all. written() turns a preset into bytes and readBack() parses bytes into a new preset, and the
 * round trip tests chain the two. A field that its type does not carry is lost on the way, which
 * is why many tests are driven by tables of types.
 */
#include "FxlTestSupport.h"

#include "CFXLPreset.h"
#include "QtFXLFunctions.h"

#include <QtTest>

using namespace FxlTest;

class TestFxlPreset : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void readsCommonAttributes();
    void rejectsGeneratedTypes_data();
    void rejectsGeneratedTypes();
    void eightBitFieldsKeepLowBits();
    void typeAttributesWritten_data();
    void typeAttributesWritten();
    void goboSelfRotaryAttributes();
    void prismReadsSelfRotary();
    void roundTripKeepsEveryField_data();
    void roundTripKeepsEveryField();
    void lampEffectTypeSurvivesRoundTrip_data();
    void lampEffectTypeSurvivesRoundTrip();
    void lampEffectTypeFromOlderFiles_data();
    void lampEffectTypeFromOlderFiles();
    void animationSurvivesRoundTrip();
    void targetWrittenFromResolvedChannel();
    void isVariable_data();
    void isVariable();
    void kindQueries();
    void generatedPresets();
    void copyKeepsEveryField();
};

// Returns the names in document order, so comparing the list also pins the order in which
// attributes are written.
static QStringList attributeNames(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    QStringList names;
    for (const QXmlStreamAttribute &a : reader.attributes())
        names << a.name().toString();
    return names;
}

static QByteArray written(CFXLPreset &p)
{
    // QVERIFY returns from the function it stands in without a value, which works in this lambda
    // but would not compile directly in a function returning QByteArray. After a failure the test
    // is marked as failed, yet written() still returns the bytes produced so far.
    return writeWith([&p](QXmlStreamWriter &xml) { QVERIFY(p.write(xml)); });
}

// Returns the preset even when read() fails, so a caller that cares must pass ok. The preset
// belongs to no channel and has no resolved target.
static std::unique_ptr<CFXLPreset> readBack(const QByteArray &xml, bool *ok = nullptr)
{
    ReaderOn on(xml, QStringLiteral("FXLPRESET"));
    auto p = std::make_unique<CFXLPreset>();
    const bool result = p->read(on.reader);
    if (ok)
        *ok = result;
    return p;
}

void TestFxlPreset::defaults()
{
    CFXLPreset p;
    QCOMPARE(p.type, 0);
    // The level maximum starts at its full value, and a target index of -1 stands for no target.
    // Reading can replace the former with 0, as eightBitFieldsKeepLowBits shows.
    QCOMPARE(p.levelMax, quint8(255));
    QCOMPARE(p.targetIndex, -1);
    QCOMPARE(p.color, QColor(Qt::white));
    QCOMPARE(p.color4, QColor(Qt::white));
    QVERIFY(!p.isDefault);
    QVERIFY(!p.channel);
    QVERIFY(!p.target);
}

void TestFxlPreset::readsCommonAttributes()
{
    const QByteArray xml = "<FXLPRESET FXLPRESETTYPE=\"7\" FXLPRESETNAME=\"Star\" FXLPRESETICON=\"Merovande\\icon\\Gobo\\star\" "
                           "FXLPRESETDMXSTART=\"10\" FXLPRESETDMXEND=\"19\" FXLPRESETDMXDEFAULT=\"15\" "
                           "FXLPRESETSHOWDIMMER=\"1\" FXLPRESETID=\"g-1\" FXLPRESETDEFAULTPRESET=\"1\" "
                           "FXLPRESETCOLOR=\"255\"/>";
    bool ok = false;
    auto p = readBack(xml, &ok);
    QVERIFY(ok);
    QCOMPARE(p->type, 7);
    QCOMPARE(p->name, QString("Star"));
    QCOMPARE(p->icon, QString("Merovande\\icon\\Gobo\\star"));
    QCOMPARE(p->dmxStart, quint8(10));
    QCOMPARE(p->dmxEnd, quint8(19));
    QCOMPARE(p->dmxDefault, quint8(15));
    QVERIFY(p->showDimmer);
    QCOMPARE(p->id, QString("g-1"));
    QVERIFY(p->isDefault);
    // The colour is one integer with red in the lowest byte, so 255 is pure red and not blue.
    QCOMPARE(p->color, QColor(255, 0, 0));
}

void TestFxlPreset::rejectsGeneratedTypes_data()
{
    // The refused types do not form one block. Types 68, 75, 77 and 84 lie between or just after
    // refused ones and must still load, so a simple range check would not do.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("63 pan") << 63 << false;
    QTest::newRow("65 red") << 65 << false;
    QTest::newRow("67 blue") << 67 << false;
    QTest::newRow("68 unnamed") << 68 << true;
    QTest::newRow("74 generated") << 74 << false;
    QTest::newRow("75 unnamed") << 75 << true;
    QTest::newRow("77 unnamed") << 77 << true;
    QTest::newRow("83 extra colour") << 83 << false;
    QTest::newRow("84 lime") << 84 << true;
    QTest::newRow("0 other") << 0 << true;
}

void TestFxlPreset::rejectsGeneratedTypes()
{
    QFETCH(int, type);
    QFETCH(bool, accepted);
    bool ok = false;
    auto p = readBack(QStringLiteral("<FXLPRESET FXLPRESETTYPE=\"%1\" FXLPRESETCOLOR=\"255\"/>").arg(type).toUtf8(), &ok);
    QCOMPARE(ok, accepted);
    // Type 0 is accepted too but lies below this limit, so its colour is not checked here.
    if (accepted && type >= 62) {
        // Types from 62 up carry no type attributes.
        QCOMPARE(p->color, QColor(Qt::white));
    }
}

void TestFxlPreset::eightBitFieldsKeepLowBits()
{
    // Values are cut to eight bits, not clamped: 300 - 256 = 44, -1 becomes 255, and 511 keeps
    // 255.
    auto p = readBack("<FXLPRESET FXLPRESETTYPE=\"21\" FXLPRESETDMXEND=\"300\" FXLPRESETDMXSTART=\"-1\" "
                      "FXLPRESETLEVELMAX=\"511\"/>");
    QCOMPARE(p->dmxEnd, quint8(44));
    QCOMPARE(p->dmxStart, quint8(255));
    QCOMPARE(p->levelMax, quint8(255));
    // An absent attribute is read as 0 and overwrites the constructor's 255, so a strobe without a
    // level maximum ends up with 0.
    auto missing = readBack("<FXLPRESET FXLPRESETTYPE=\"21\"/>");
    QCOMPARE(missing->levelMax, quint8(0));
    QCOMPARE(missing->paramMax, 0);
}

void TestFxlPreset::typeAttributesWritten_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("extra");
    // The block of seven attributes shared by the effect types. Types that also have a target or a
    // colour write those first and then this block.
    const QStringList effect = {"FXLPRESETPARAMMIN", "FXLPRESETPARAMMAX", "FXLPRESETLEVELMIN", "FXLPRESETLEVELMAX",
                                "FXLPRESETEFFECTTYPE", "FXLPRESETRANDOM", "FXLPRESETPRIORITY"};
    QTest::newRow("0") << 0 << QStringList();
    QTest::newRow("1 colour") << 1 << QStringList{"FXLPRESETCOLOR"};
    QTest::newRow("2 half colour") << 2 << QStringList{"FXLPRESETCOLOR", "FXLPRESETCOLOR2"};
    QTest::newRow("43 tricolor") << 43 << QStringList{"FXLPRESETCOLOR", "FXLPRESETCOLOR2", "FXLPRESETCOLOR3"};
    QTest::newRow("44 quadcolor") << 44
                                  << QStringList{"FXLPRESETCOLOR", "FXLPRESETCOLOR2", "FXLPRESETCOLOR3", "FXLPRESETCOLOR4"};
    QTest::newRow("4 dimmer") << 4 << QStringList{"FXLPRESETCOLOR", "FXLPRESETPARAMMIN", "FXLPRESETPARAMMAX"};
    QTest::newRow("12 iris") << 12 << QStringList{"FXLPRESETPARAMMIN", "FXLPRESETPARAMMAX"};
    QTest::newRow("37 smoke") << 37 << QStringList{"FXLPRESETPARAMMIN", "FXLPRESETPARAMMAX"};
    QTest::newRow("5 dimmer fix") << 5 << QStringList{"FXLPRESETCOLOR", "FXLPRESETPARAMMIN"};
    QTest::newRow("13 iris fix") << 13 << QStringList{"FXLPRESETPARAMMIN"};
    // Here the parameter comes before the colour, the reverse of type 5. The order is part of what
    // is compared.
    QTest::newRow("35 filter fix") << 35 << QStringList{"FXLPRESETPARAMMIN", "FXLPRESETCOLOR"};
    QTest::newRow("21 strobe") << 21 << effect;
    QTest::newRow("39 frost pulse") << 39 << effect;
    // Only the attributes written for a preset with default fields are listed. The self-rotary
    // attribute and its parameters depend on other flags and are checked in
    // goboSelfRotaryAttributes.
    QTest::newRow("7 gobo") << 7
                            << QStringList{"FXLPRESETCOLOR", "FXLPRESETROTARY", "FXLPRESETSHAKE", "FXLPRESETBOUNCE",
                                           "FXLPRESETINDEX"};
    QTest::newRow("31 prism") << 31 << QStringList{"FXLPRESETPRISMTYPE", "FXLPRESETROTARY", "FXLPRESETINDEX"};
    // With the effect type clear no parameter follows; the lamp tests below cover the case where
    // it is set.
    QTest::newRow("17 lamp on") << 17 << QStringList{"FXLPRESETEFFECTTYPE"};
    QTest::newRow("8 gobo rotation") << 8 << (QStringList{"FXLPRESETTARGET"} + effect);
    QTest::newRow("57 blade rotation") << 57 << (QStringList{"FXLPRESETTARGET"} + effect);
    QTest::newRow("19 shutter open") << 19 << QStringList();
    QTest::newRow("50 blackout strobe") << 50 << QStringList();
    QTest::newRow("46 animation") << 46 << (QStringList{"FXLPRESETCOLOR", "FXLPRESETROTARY"} + effect);
    QTest::newRow("62 roller tilt") << 62 << QStringList();
    QTest::newRow("84 lime") << 84 << QStringList();
}

void TestFxlPreset::typeAttributesWritten()
{
    QFETCH(int, type);
    QFETCH(QStringList, extra);
    // All fields but the type keep their defaults, so attributes that depend on a flag stay out of
    // the expected lists.
    CFXLPreset p;
    p.type = type;
    const QStringList common = {"FXLPRESETTYPE",       "FXLPRESETNAME",       "FXLPRESETICON",
                                "FXLPRESETDMXSTART",   "FXLPRESETDMXEND",     "FXLPRESETDMXDEFAULT",
                                "FXLPRESETSHOWDIMMER", "FXLPRESETID",         "FXLPRESETDEFAULTPRESET"};
    QCOMPARE(attributeNames(written(p)), common + extra);
}

// The attributes build on each other: the shake flag brings in the self-rotary attribute, and only
// a set self-rotary flag brings in the parameters.
void TestFxlPreset::goboSelfRotaryAttributes()
{
    CFXLPreset p;
    p.type = 7;
    p.shake = true;
    QStringList names = attributeNames(written(p));
    QVERIFY(names.contains("FXLPRESETSELFROTARY"));
    QVERIFY(!names.contains("FXLPRESETPARAMMIN"));
    p.selfRotary = true;
    p.paramMin = 12;
    p.paramMax = 34;
    names = attributeNames(written(p));
    QVERIFY(names.contains("FXLPRESETPARAMMIN"));
    auto back = readBack(written(p));
    QVERIFY(back->shake);
    QVERIFY(back->selfRotary);
    QCOMPARE(back->paramMin, 12);
    QCOMPARE(back->paramMax, 34);
}

void TestFxlPreset::prismReadsSelfRotary()
{
    // The index flag alone, without rotation, is enough for the self-rotary flag to be read, and
    // that flag in turn lets the parameter be read.
    auto p = readBack("<FXLPRESET FXLPRESETTYPE=\"31\" FXLPRESETPRISMTYPE=\"5\" FXLPRESETINDEX=\"1\" "
                      "FXLPRESETSELFROTARY=\"1\" FXLPRESETPARAMMIN=\"3\"/>");
    QCOMPARE(p->prismType, 5);
    QVERIFY(p->indexed);
    QVERIFY(p->selfRotary);
    QCOMPARE(p->paramMin, 3);
    // Without rotation or index the self-rotary flag is not read.
    auto still = readBack("<FXLPRESET FXLPRESETTYPE=\"31\" FXLPRESETSELFROTARY=\"1\"/>");
    QVERIFY(!still->selfRotary);
}

void TestFxlPreset::roundTripKeepsEveryField_data()
{
    QTest::addColumn<int>("type");
    for (int type : {1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 19, 21, 22, 31, 35, 43, 44, 45, 46, 61})
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void TestFxlPreset::roundTripKeepsEveryField()
{
    QFETCH(int, type);
    CFXLPreset p;
    p.type = type;
    // The name has characters outside ASCII, so a wrong encoding on either side would change it.
    p.name = QStringLiteral("Röd ✓");
    p.icon = QStringLiteral("Merovande/icon/Presets/x");
    p.dmxStart = 3;
    p.dmxEnd = 200;
    p.dmxDefault = 100;
    p.showDimmer = true;
    p.id = QStringLiteral("id-7");
    p.isDefault = true;
    // Each colour component has its own value, so colours or channels that get mixed up show in
    // the bytes.
    p.color = QColor(1, 2, 3);
    p.color2 = QColor(4, 5, 6);
    p.color3 = QColor(7, 8, 9);
    p.color4 = QColor(10, 11, 12);
    p.paramMin = 5;
    p.paramMax = 95;
    p.levelMin = 7;
    p.levelMax = 200;
    p.effectType = true;
    p.random = true;
    p.priority = true;
    p.prismType = 4;
    p.rotary = true;
    p.selfRotary = true;
    p.targetIndex = 2;
    const QByteArray first = written(p);
    auto back = readBack(first);
    // What the reader takes must be written again to the same bytes.
    QCOMPARE(written(*back), first);
    QCOMPARE(back->name, p.name);
    QCOMPARE(back->isDefault, true);
}

void TestFxlPreset::lampEffectTypeSurvivesRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("effectType");
    QTest::newRow("lamp on, clear") << 17 << false;
    QTest::newRow("lamp on, set") << 17 << true;
    QTest::newRow("lamp off, clear") << 18 << false;
    QTest::newRow("lamp off, set") << 18 << true;
}

void TestFxlPreset::lampEffectTypeSurvivesRoundTrip()
{
    QFETCH(int, type);
    QFETCH(bool, effectType);
    CFXLPreset p;
    p.type = type;
    p.effectType = effectType;
    // The parameter is written only while the effect type is set. When it is clear, the 42 is
    // dropped and reads back as 0.
    p.paramMin = 42;
    const QByteArray xml = written(p);
    QCOMPARE(attributeNames(xml).contains("FXLPRESETPARAMMIN"), effectType);
    auto back = readBack(xml);
    QCOMPARE(back->effectType, effectType);
    QCOMPARE(back->paramMin, effectType ? 42 : 0);
}

void TestFxlPreset::lampEffectTypeFromOlderFiles_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("effectType");
    // None of these rows has the effect type attribute, so read() has to derive the flag from the
    // colour: absent or 0 means set, 1 means clear. Files written by this class carry the
    // attribute and do not need this fallback.
    QTest::newRow("no colour attribute") << QByteArray("") << true;
    QTest::newRow("colour 0") << QByteArray("FXLPRESETCOLOR=\"0\"") << true;
    QTest::newRow("colour 1") << QByteArray("FXLPRESETCOLOR=\"1\"") << false;
}

void TestFxlPreset::lampEffectTypeFromOlderFiles()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, effectType);
    auto p = readBack("<FXLPRESET FXLPRESETTYPE=\"17\" FXLPRESETPARAMMIN=\"9\" " + attributes + "/>");
    QCOMPARE(p->effectType, effectType);
    // The parameter follows the derived flag: 9 is taken when it is set and ignored when it is
    // clear.
    QCOMPARE(p->paramMin, effectType ? 9 : 0);
}

void TestFxlPreset::animationSurvivesRoundTrip()
{
    CFXLPreset p;
    p.type = 46;
    // Every value differs from its default and from the others, so a swapped pair such as minimum
    // and maximum would be noticed.
    p.color = QColor(9, 8, 7);
    p.rotary = true;
    p.paramMin = 11;
    p.paramMax = 22;
    p.levelMin = 1;
    p.levelMax = 2;
    p.random = true;
    auto back = readBack(written(p));
    QCOMPARE(back->color, QColor(9, 8, 7));
    QVERIFY(back->rotary);
    QCOMPARE(back->paramMin, 11);
    QCOMPARE(back->paramMax, 22);
    QCOMPARE(back->levelMin, quint8(1));
    QCOMPARE(back->levelMax, quint8(2));
    QVERIFY(back->random);
}

void TestFxlPreset::targetWrittenFromResolvedChannel()
{
    auto target = readBack("<FXLPRESET FXLPRESETTYPE=\"8\" FXLPRESETTARGET=\"4\"/>");
    QCOMPARE(target->targetIndex, 4);

    CFXLChannel resolved;
    resolved.index = 6;
    CFXLPreset p;
    p.type = 8;
    // The stored index deliberately disagrees with the resolved channel's index of 6. The channel
    // wins, because its index may have changed since the file was read.
    p.targetIndex = 1;
    p.target = &resolved;
    QCOMPARE(readBack(written(p))->targetIndex, 6);

    // Never resolved: the stored index still names the channel.
    p.target = nullptr;
    // With no channel set there is no mode to check the index against, so the stored 1 is written
    // unchanged.
    QCOMPARE(readBack(written(p))->targetIndex, 1);

    // An index outside the preset's mode is written as no target.
    CFXLMode mode;
    auto *owner = new CFXLChannel();
    mode.appendChannel(owner);
    // Through its channel the preset can now reach the mode, which holds one channel. Index 5 is
    // therefore out of range, while 0 is valid.
    p.channel = owner;
    p.targetIndex = 5;
    QCOMPARE(readBack(written(p))->targetIndex, -1);
    p.targetIndex = 0;
    QCOMPARE(readBack(written(p))->targetIndex, 0);
}

void TestFxlPreset::isVariable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("showDimmer");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("variable");
    // With the dimmer flag set, the range decides: 10 to 20 can vary, while 10 to 10 is a single
    // value and cannot.
    QTest::newRow("gobo with level, span") << 7 << true << 10 << 20 << true;
    QTest::newRow("gobo with level, one value") << 7 << true << 10 << 10 << false;
    // A dimmer counts as variable by its type alone, even when its range is one value.
    QTest::newRow("dimmer, one value") << 4 << false << 10 << 10 << true;
    // Without the dimmer flag the width of the range does not matter. A gobo covering 0 to 255 is
    // still fixed, while a strobe over the same range is variable.
    QTest::newRow("gobo") << 7 << false << 0 << 255 << false;
    QTest::newRow("strobe") << 21 << false << 0 << 255 << true;
    QTest::newRow("gobo bounce") << 61 << false << 0 << 255 << true;
    QTest::newRow("other") << 0 << false << 0 << 255 << false;
    QTest::newRow("red") << 65 << false << 0 << 255 << false;
    QTest::newRow("animation") << 46 << false << 0 << 255 << true;
}

void TestFxlPreset::isVariable()
{
    QFETCH(int, type);
    QFETCH(bool, showDimmer);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, variable);
    CFXLPreset p;
    p.type = type;
    p.showDimmer = showDimmer;
    p.dmxStart = quint8(start);
    p.dmxEnd = quint8(end);
    QCOMPARE(p.isVariable(), variable);
}

void TestFxlPreset::kindQueries()
{
    CFXLPreset p;
    // Going through all types from 0 to 99 also checks the gaps: 68 and 72 to 77 lie between the
    // colour mix runs and must not be counted.
    for (int t = 0; t < 100; ++t) {
        p.type = t;
        QCOMPARE(p.isColorMixPreset(), (t >= 65 && t <= 67) || (t >= 69 && t <= 71) || (t >= 78 && t <= 82));
        QCOMPARE(p.isPanTiltPreset(), t == 63 || t == 64);
        QCOMPARE(p.isDimmerPreset(), t == 4);
    }
}

void TestFxlPreset::generatedPresets()
{
    // The create functions return a new preset that the caller owns, hence the unique_ptr. The
    // result covers 0 to 255, with 255 as its default value.
    std::unique_ptr<CFXLPreset> c(CFXLPreset::createColorPreset("R", QColor(255, 0, 0), QColor(0, 0, 0)));
    QCOMPARE(c->type, 1);
    QCOMPARE(c->dmxStart, quint8(0));
    QCOMPARE(c->dmxEnd, quint8(255));
    QCOMPARE(c->dmxDefault, quint8(255));
    QVERIFY(c->isDefault);
    QVERIFY(c->showDimmer);
    QCOMPARE(c->paramMax, 100);
    QCOMPARE(c->color2, QColor(0, 0, 0));
    std::unique_ptr<CFXLPreset> pan(CFXLPreset::createPanPreset());
    // Type 63 is one that read() refuses, so this preset comes from code and not from a preset
    // element in a file.
    QCOMPARE(pan->type, 63);
    QCOMPARE(pan->name, QString("Pan"));
    // The path is expected with the platform's own separators, so it has backslashes on Windows
    // and slashes elsewhere.
    QCOMPARE(pan->icon, QDir::toNativeSeparators("Merovande/icon/Presets/PanTilt/pan"));
    std::unique_ptr<CFXLPreset> tilt(CFXLPreset::createTiltPreset());
    QCOMPARE(tilt->type, 64);
    QCOMPARE(tilt->name, QString("Tilt"));
    // No colour is passed for this preset, so it keeps the white it was constructed with.
    QCOMPARE(tilt->color, QColor(Qt::white));
}

void TestFxlPreset::copyKeepsEveryField()
{
    CFXLChannel owner;
    CFXLChannel target;
    CFXLPreset p;
    p.type = 9;
    p.name = "Index";
    p.dmxEnd = 99;
    p.channel = &owner;
    p.target = &target;
    p.targetIndex = 3;
    p.bounce = true;
    p.id = "x";
    CFXLPreset copy(&p);
    QCOMPARE(copy.type, 9);
    QCOMPARE(copy.name, QString("Index"));
    QCOMPARE(copy.dmxEnd, quint8(99));
    // The channel and target are copied as plain pointers. The copy still names the original
    // owner, so code that moves it to another channel has to set the pointer itself.
    QCOMPARE(copy.channel, &owner);
    QCOMPARE(copy.target, &target);
    QCOMPARE(copy.targetIndex, 3);
    QVERIFY(copy.bounce);
    QCOMPARE(copy.id, QString("x"));
}

QTEST_MAIN(TestFxlPreset)
#include "tst_fxlpreset.moc"
