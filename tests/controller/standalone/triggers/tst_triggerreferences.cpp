// Port patterns and DMX-input references: their texts, the "DMX" attribute
// and the device expressions that read a DMX input.

#include "CDmxAddr.h"
#include "CSADmxInTrigger.h"
#include "CSAPortTrigger.h"
#include "TriggerTestSupport.h"

#include <QTest>
#include <QXmlStreamAttributes>

using triggertest::TriggerFixture;

// Checks the two small value types that conditions and actions use to point at hardware: a port
// pattern of value and mask bits, and a DMX input given by address and universe, each a fixed
// number or a variable. Texts are read, normalised and written back, so the tables list the input
// beside the expected output. Validity is a separate question from loading: text with bad numbers
// still loads, and isValid() then decides whether the reference can be used.
class tst_triggerreferences : public QObject
{
    Q_OBJECT

private slots:
    void portTexts_data();
    void portTexts();
    void portCountAndMasks();
    void dmxInValidity();
    void dmxInAttribute_data();
    void dmxInAttribute();
    void dmxInExpressions();
};

// The first character is the lowest bit, so "0101" reads as 0xa. In the pattern a port outside the
// mask shows a dash whatever its value, which turns 0101 under 1110 into 010-. Only the character
// 1 sets a bit, and bits stop at sixteen even when the count goes on to 18.
void tst_triggerreferences::portTexts_data()
{
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("maskText");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("writtenValue");
    QTest::addColumn<QString>("writtenMask");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("short texts") << "1" << "11" << 4 << 1 << 3 << "1000" << "1100" << "10--";
    QTest::newRow("value outside the mask") << "0101" << "1110" << 4 << 0xa << 0x7 << "0101" << "1110" << "010-";
    QTest::newRow("other characters") << "1x1?" << "1111" << 4 << 0x5 << 0xf << "1010" << "1111" << "1010";
    QTest::newRow("seventeen characters") << "11111111111111111" << "11111111111111111" << 16 << 0xffff << 0xffff
                                          << "1111111111111111" << "1111111111111111" << "1111111111111111";
    QTest::newRow("count past sixteen") << "1" << "1" << 18 << 1 << 1 << "100000000000000000"
                                        << "100000000000000000" << "1-----------------";
    QTest::newRow("no ports") << "1" << "1" << 0 << 1 << 1 << "" << "" << "";
}

void tst_triggerreferences::portTexts()
{
    QFETCH(QString, valueText);
    QFETCH(QString, maskText);
    QFETCH(int, count);
    const CSAPortTrigger port(valueText, maskText, count);
    // QTEST needs the type of the column, so the 16-bit values are widened to int.
    QTEST(int(port.value()), "value");
    QTEST(int(port.mask()), "mask");
    QTEST(port.valueText(), "writtenValue");
    QTEST(port.maskText(), "writtenMask");
    QTEST(port.patternText(), "pattern");
    // This holds even for rows whose mask covers all ports: the mark comes from selectAllPorts(),
    // not from comparing the mask with the count.
    QVERIFY(!port.isMaskAll());
}

void tst_triggerreferences::portCountAndMasks()
{
    CSAPortTrigger port(0x5, 0x7);
    port.selectAllPorts();
    QVERIFY(port.isMaskAll());
    QCOMPARE(int(port.mask()), 0xffff);
    // The same count keeps value and mask, another one clears them.
    port.setPortCount(8);
    // Setting the count drops the mark for all ports even when the count stays at eight, while the
    // bits survive.
    QVERIFY(!port.isMaskAll());
    QCOMPARE(int(port.value()), 0x5);
    QCOMPARE(int(port.mask()), 0xffff);
    port.setPortCount(4);
    QCOMPARE(int(port.value()), 0);
    QCOMPARE(int(port.mask()), 0);
    port.maskAllPorts();
    // The mask follows the count: four ports give 0xf, and none give 0.
    QCOMPARE(int(port.mask()), 0xf);
    port.setPortCount(0);
    port.maskAllPorts();
    QCOMPARE(int(port.mask()), 0);
    QVERIFY(!port.hasMask());
    // A count claimed by a damaged file gives bounded texts.
    port.setPortCount(1 << 30);
    QVERIFY(port.valueText().size() <= 256);
    // With a value alone, the mask covers the eight default ports.
    QCOMPARE(CSAPortTrigger(0x3).mask(), uint16_t(0xff));
}

void tst_triggerreferences::dmxInValidity()
{
    TriggerFixture f;
    CSADmxInTrigger reference;
    QVERIFY(reference.isValid());
    QCOMPARE(reference.address(), 1);
    QCOMPARE(reference.universe(), 1);
    reference.setUniverse(101);
    QVERIFY(!reference.isValid());
    reference.setUniverseVariable(f.counter);
    QVERIFY(reference.isValid());
    // Switching to a variable resets the fixed number, so the 101 that was out of range no longer
    // matters.
    QCOMPARE(reference.universe(), 0);
    reference.setAddress(0);
    QVERIFY(!reference.isValid());
    reference.setAddressVariable(nullptr);
    // A null variable still switches the type to variable, which leaves the reference invalid
    // instead of falling back to a number.
    QCOMPARE(reference.addressType(), 1);
    QVERIFY(!reference.isValid());
    // Address 512 and universe 100 are the highest valid pair. The call also returns both parts to
    // fixed numbers and clears the variable.
    reference.setFromAddress(CDmxAddr(512, 100));
    QVERIFY(reference.isValid());
    QVERIFY(reference.universeVariableUuid().isEmpty());
    // A deleted variable leaves its UUID and makes the reference invalid.
    auto *gone = new CSAVariable(QStringLiteral("gone"), 0);
    reference.setAddressVariable(gone);
    QVERIFY(reference.isValid());
    // The UUID has to be read before the delete, since the object cannot be asked afterwards.
    const QString uuid = gone->getUuid();
    delete gone;
    QCOMPARE(reference.addressVariableUuid(), uuid);
    QVERIFY(!reference.isValid());
}

// Each half holds type, number and variable UUID, and every field ends with a bar. Absent or
// unreadable numbers become 0, while unknown types are kept as read. Cut to 16 bits, 65546 would
// become 10, a valid address, so it is held at 65535 instead.
void tst_triggerreferences::dmxInAttribute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("addressType");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("addressVariable");
    QTest::addColumn<int>("universeType");
    QTest::addColumn<int>("universe");
    QTest::addColumn<QString>("written");
    QTest::newRow("fixed") << "0|10||0|2|" << 0 << 10 << "" << 0 << 2 << "0|10||0|2|";
    QTest::newRow("variable address") << QStringLiteral("1|0|%1|0|3|").arg(triggertest::fixedUuid(11)) << 1 << 0
                                      << triggertest::fixedUuid(11) << 0 << 3
                                      << QStringLiteral("1|0|%1|0|3|").arg(triggertest::fixedUuid(11));
    QTest::newRow("fewer fields") << "0|7" << 0 << 7 << "" << 0 << 0 << "0|7||0|0|";
    QTest::newRow("empty") << "" << 0 << 0 << "" << 0 << 0 << "0|0||0|0|";
    QTest::newRow("no numbers") << "a|b||c|d|" << 0 << 0 << "" << 0 << 0 << "0|0||0|0|";
    // Beyond 16 bits a number is held, never wrapped into a valid channel.
    QTest::newRow("beyond 16 bits") << "0|65546||0|65537|" << 0 << 65535 << "" << 0 << 65535 << "0|65535||0|65535|";
    QTest::newRow("negative") << "0|-5||0|-1|" << 0 << 0 << "" << 0 << 0 << "0|0||0|0|";
    QTest::newRow("unknown type") << "-1|5||7|5|" << -1 << 5 << "" << 7 << 5 << "-1|5||7|5|";
}

void tst_triggerreferences::dmxInAttribute()
{
    TriggerFixture f;
    QFETCH(QString, text);
    QXmlStreamAttributes attributes;
    attributes.append(QStringLiteral("DMX"), text);
    CSADmxInTrigger reference;
    // Loading succeeds for the empty text too, so a true result says nothing about validity.
    QVERIFY(reference.load(attributes));
    QTEST(reference.addressType(), "addressType");
    QTEST(reference.address(), "address");
    QTEST(reference.addressVariableUuid(), "addressVariable");
    QTEST(reference.universeType(), "universeType");
    QTEST(reference.universe(), "universe");
    QTEST(reference.text(), "written");
}

void tst_triggerreferences::dmxInExpressions()
{
    TriggerFixture f;
    CSADmxInTrigger reference;
    reference.setAddress(10);
    reference.setUniverse(2);
    QCOMPARE(reference.dmxInExpression(), QStringLiteral("hard_DmxIn(9,1)"));
    QCOMPARE(reference.dmxInVariableName(), QStringLiteral("AUTOVAR_DMX_IN_9_1"));
    reference.setAddressVariable(f.level);
    reference.setUniverse(1);
    // A fixed number is lowered by one, but a variable goes in by name with nothing subtracted.
    QCOMPARE(reference.dmxInExpression(), QStringLiteral("hard_DmxIn(level,0)"));
    // The automatic name uses the variable's UUID, so it does not depend on what the user calls
    // the variable.
    QCOMPARE(reference.dmxInVariableName(), QStringLiteral("AUTOVAR_DMX_IN_%1_0").arg(f.level->getUuid()));
    reference.setUniverseVariable(f.counter);
    QCOMPARE(reference.dmxInExpression(), QStringLiteral("hard_DmxIn(level,Counter)"));
}

QTEST_GUILESS_MAIN(tst_triggerreferences)
#include "tst_triggerreferences.moc"
