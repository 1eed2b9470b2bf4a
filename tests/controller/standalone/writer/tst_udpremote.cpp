/*
 * Checks the text of the UDP messages that remote-control a stand-alone controller, for several
 * controller types and commands. A set-up object supplies the controller, its scene entries and
 * the message manager, and a helper turns a row's call number into one of the composer's
 * overloads. Further tests cover number formatting, the HTML and decimal output, refused input,
 * and the tables that say which commands a type offers and how large their values may be.
 */
#include "CSAControllerDevice.h"
#include "QtKvlUDPRemoteManager.h"
#include "QtKvlWord.h"
#include "StandAloneTextTestSupport.h"

#include <QTest>

using satexttest::ControllerSetUp;

namespace {

// How a row calls the composer.
enum UdpCall { PlainCall, ValueCall, ExtraColorCall, ColorCall };

// The identifiers are written as they appear in a message: byte groups in upper-case hexadecimal,
// separated by spaces. They stay like this in decimal mode too.
const QString kBoxUid = QStringLiteral("54 52 53 48 57 42 4F 58");   // type 4
const QString kPocketUid = QStringLiteral("54 52 50 43 4B 44 4D 58"); // type 7
const QString kPadUid = QStringLiteral("54 52 53 54 47 50 41 44");    // types 0, 1
const QString kCoreUid = QStringLiteral("54 52 54 43 48 43 4F 52");   // types 12, 14, 15

// Picks the overload to call, so that one table can cover them all. Arguments that the chosen call
// does not take are ignored, which is why rows can fill them with any value. An entry index
// outside the list gives a null entry.
QString udpCompose(ControllerSetUp &s, int entryIndex, UdpCall call, int command, double value, int extra,
                   const QColor &colour, bool html)
{
    const CSAConfigScene *entry = s.entries.value(entryIndex);
    switch (call) {
    case PlainCall: return s.manager.udpRemoteMessage(s.controller, entry, command, html);
    case ValueCall: return s.manager.udpRemoteMessage(s.controller, entry, command, float(value), html);
    case ExtraColorCall: return s.manager.udpRemoteMessage(s.controller, entry, command, extra, float(value), html);
    case ColorCall: return s.manager.udpRemoteMessage(s.controller, entry, command, colour, html);
    }
    // Reached when the number from a row matches none of the enumerators, since the cast from int
    // does not check it.
    return QString();
}

} // namespace

// Qt Test pairs each function with the one whose name ends in _data and runs it once per row. The
// two without such a partner run once.
class tst_udpremote : public QObject
{
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
    void plainMessages_data();
    void plainMessages();
    void htmlRows_data();
    void htmlRows();
    void decimalMode();
    void entryOfAnotherController();
    void catalogue_data();
    void catalogue();
    void availability_data();
    void availability();
};

// The digit count is a minimum, rounded up to whole bytes: 0x12345 asked for in 4 digits becomes
// 01 23 45 instead of losing its top. Little-endian reverses the byte groups, so 4660, which is
// 0x1234, gives 34 12. Negative numbers count as zero.
void tst_udpremote::numberTexts_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("little");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4660 LE") << qint64(4660) << 4 << true << "34 12";
    QTest::newRow("4660 BE") << qint64(4660) << 4 << false << "12 34";
    QTest::newRow("6 LE") << qint64(6) << 4 << true << "06 00";
    QTest::newRow("255 two") << qint64(255) << 2 << true << "FF";
    QTest::newRow("hue native BE six") << qint64(393209) << 6 << false << "05 FF F9";
    QTest::newRow("too wide grows") << qint64(0x12345) << 4 << false << "01 23 45";
    QTest::newRow("negative is zero") << qint64(-5) << 4 << true << "00 00";
}

void tst_udpremote::numberTexts()
{
    QFETCH(qint64, value);
    QFETCH(int, digits);
    QFETCH(bool, little);
    QFETCH(QString, expected);
    QCOMPARE(hexBytesText(value, digits, little), expected);
    // This check does not depend on the row and is simply repeated with each.
    QCOMPARE(paddedDecimalText(7, 3), QStringLiteral("007"));
}

void tst_udpremote::plainMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("native");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("command");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("extra");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");
    // An invalid colour for rows whose call does not use one.
    const QColor none;
    // Type 4 numbers its first entry 1; its fields: UID, op code 109, scene,
    // zone, command, modifier, speed, stamp, colour.
    QTest::newRow("box start") << 4 << false << 0 << int(PlainCall) << 1 << 0.0 << 1 << none
                               << kBoxUid + " 6D 00 01 00 00 01 00 00 00 00 FF FF 00 00 00 00";
    // The value is a fraction of the command's maximum. Half of 2000 is 1000, or 0x03E8, written
    // low byte first as E8 03. Entry index 1 appears as scene 2.
    QTest::newRow("box dimmer half") << 4 << false << 1 << int(ValueCall) << 5 << 0.5 << 1 << none
                                     << kBoxUid + " 6D 00 02 00 00 05 E8 03 00 00 FF FF 00 00 00 00";
    // Speed has its own field and a maximum of 6000, which is 0x1770 and is written as 70 17. The
    // modifier field before it stays zero.
    QTest::newRow("box speed full") << 4 << false << 0 << int(ValueCall) << 6 << 1.0 << 1 << none
                                    << kBoxUid + " 6D 00 01 00 00 06 00 00 70 17 FF FF 00 00 00 00";
    // The colour is written as blue, green, red and a zero byte, so 255, 0, 16 becomes 10 00 FF
    // 00.
    QTest::newRow("box colour") << 4 << false << 0 << int(ColorCall) << 7 << 0.0 << 1 << QColor(255, 0, 16)
                                << kBoxUid + " 6D 00 01 00 00 07 00 00 00 00 FF FF 10 00 FF 00";
    QTest::newRow("box blackout on") << 4 << false << 0 << int(PlainCall) << 9 << 0.0 << 1 << none
                                     << kBoxUid + " 6D 00 01 00 00 09 00 00 00 00 FF FF 00 00 00 00";
    // This type has no extra colours, so the result is an empty text and not a message with the
    // field left out.
    QTest::newRow("box extra colour refused") << 4 << false << 0 << int(ExtraColorCall) << 12 << 0.5 << 2 << none
                                              << QString();
    // A fraction of 3.0 is held at 1.0, which gives the maximum 2000, or 0x07D0, written as D0 07.
    QTest::newRow("box value over range held") << 4 << false << 0 << int(ValueCall) << 10 << 3.0 << 1 << none
                                               << kBoxUid + " 6D 00 01 00 00 0A D0 07 00 00 FF FF 00 00 00 00";
    // Type 7: the entry's place on its page from 1, the page index, a
    // two-byte command and one four-byte value.
    QTest::newRow("pocket colour") << 7 << false << 1 << int(ColorCall) << 7 << 0.0 << 1 << QColor(255, 0, 16)
                                   << kPocketUid + " 6D 00 02 00 00 00 07 00 00 10 00 FF   ";
    QTest::newRow("pocket dimmer") << 7 << false << 0 << int(ValueCall) << 5 << 1.0 << 1 << none
                                   << kPocketUid + " 6D 00 01 00 00 00 05 00 E8 03 00 00   ";
    QTest::newRow("pocket start") << 7 << false << 0 << int(PlainCall) << 1 << 0.0 << 1 << none
                                  << kPocketUid + " 6D 00 01 00 00 00 01 00 00 00 00 00   ";
    // Types 0 and 1: only Start, one byte of scene number.
    QTest::newRow("pad start") << 0 << false << 1 << int(PlainCall) << 1 << 0.0 << 1 << none
                               << kPadUid + " 06 00 02";
    QTest::newRow("pad stop refused") << 0 << false << 0 << int(PlainCall) << 0 << 0.0 << 1 << none << QString();
    // Native engine: framed packet; its size counts the byte groups.
    QTest::newRow("core start") << 12 << false << 0 << int(PlainCall) << 1 << 0.0 << 1 << none
                                << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 1B 00 01 03 00 00 64";
    // The first parameter byte is 01 for entry index 1, so this format counts entries from 0,
    // where the types above count from 1. Five parameter bytes make the size 29, or 0x1D.
    QTest::newRow("core dimmer native") << 12 << true << 1 << int(ValueCall) << 5 << 0.5 << 1 << none
                                        << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 1D 00 05 05 01 00 00 00 80";
    // The full native hue of 393209 is 0x05FFF9. It takes three bytes with the highest first,
    // unlike the low-byte-first values of types 4 and 7.
    QTest::newRow("core hue native") << 12 << true << 0 << int(ValueCall) << 11 << 1.0 << 1 << none
                                     << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 1E 00 0B 06 00 00 00 05 FF F9";
    // Each colour part takes two bytes with the high one first, so 255 is 00 FF and 51 is 00 33.
    // Nine parameter bytes give the size 33, or 0x21.
    QTest::newRow("core colour") << 12 << false << 0 << int(ColorCall) << 7 << 0.0 << 1 << QColor(255, 0, 51)
                                 << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 21 00 07 09 00 00 00 00 FF 00 00 00 33";
    QTest::newRow("core extra colour") << 12 << false << 0 << int(ExtraColorCall) << 12 << 1.0 << 3 << none
                                       << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 1F 00 0C 07 00 00 00 02 00 00 FF";
    // No parameter: the size counts the 24 byte groups, not the empty part.
    QTest::newRow("core blackout off") << 12 << false << 0 << int(PlainCall) << 8 << 0.0 << 1 << none
                                       << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 18 00 08 00 ";
    // Reset is composed when asked for, although the catalogue below gives it a value kind of -1.
    QTest::newRow("core reset") << 14 << false << 0 << int(PlainCall) << 4 << 0.0 << 1 << none
                                << kCoreUid + " 0A 01 FF FF FF FF FF FF FF FF 01 00 18 00 04 00 ";
    QTest::newRow("type 2 nothing") << 2 << false << 0 << int(PlainCall) << 1 << 0.0 << 1 << none << QString();
    QTest::newRow("type 5 nothing") << 5 << false << 0 << int(PlainCall) << 1 << 0.0 << 1 << none << QString();
}

void tst_udpremote::plainMessages()
{
    QFETCH(int, type);
    QFETCH(bool, native);
    QFETCH(int, entry);
    QFETCH(int, call);
    QFETCH(int, command);
    QFETCH(double, value);
    QFETCH(int, extra);
    QFETCH(QColor, colour);
    QFETCH(QString, expected);
    ControllerSetUp s(type);
    // Must be set before composing, because the engine changes the maximum by which the fraction
    // is multiplied.
    s.controller->setNativeTsa(native);
    QCOMPARE(udpCompose(s, entry, UdpCall(call), command, value, extra, colour, false), expected);
}

// Expected labels go through the same translation as the program's, so the rows hold in whichever
// language is loaded. The UID row adds a readable text in brackets after the bytes.
void tst_udpremote::htmlRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("rows");
    const auto b = [](const char *name, const QString &bytes) {
        return QStringLiteral("<b>%1:</b> %2").arg(QtKvlWord::tr(QString::fromLatin1(name)), bytes);
    };
    // Fields with no content get no row at all here, whereas the plain text of the same type keeps
    // their separators at its end.
    QTest::newRow("pocket skips empty fields")
        << 7 << 1
        << QStringList{b("Hardware UID", kPocketUid) + " (TRPCKDMX)", b("OP Code", "6D 00"), b("Scene ID", "01 00"),
                       b("Zone ID", "00 00"), b("Command", "01 00"), b("Value", "00 00 00 00")};
    // Built apart from the helper because the label joins two translated words with brackets. It
    // is escaped as a whole before it goes into the HTML.
    const QString stamp = QtKvlWord::tr(QStringLiteral("Stamp")) + " (" + QtKvlWord::tr(QStringLiteral("Reserved")) + ")";
    QTest::newRow("box")
        << 4 << 0
        << QStringList{b("Hardware UID", kBoxUid) + " (TRSHWBOX)", b("OP Code", "6D 00"), b("Scene ID", "01 00"),
                       b("Zone ID", "00"), b("Command", "00"), b("Modifier value", "00 00"), b("Speed value", "00 00"),
                       QStringLiteral("<b>%1:</b> FF FF").arg(stamp.toHtmlEscaped()), b("Color Value", "00 00 00 00")};
    // The command has no parameter, so the size is 0x18, or 24, and the parameter size of 00 is
    // the last row.
    QTest::newRow("core blackout without param")
        << 12 << 9
        << QStringList{b("Hardware UID", kCoreUid) + " (TRTCHCOR)", b("OP Code", "0A 01"),
                       QStringLiteral("<b>%1:</b> FF FF FF FF FF FF FF FF").arg(stamp.toHtmlEscaped()),
                       b("Version", "01 00"), b("Packet size", "18 00"), b("Command", "09"), b("Param size", "00")};
}

void tst_udpremote::htmlRows()
{
    QFETCH(int, type);
    QFETCH(int, command);
    QFETCH(QStringList, rows);
    ControllerSetUp s(type);
    QCOMPARE(s.manager.udpRemoteMessage(s.controller, s.entries.first(), command, true), rows.join("<br/>"));
}

void tst_udpremote::decimalMode()
{
    ControllerSetUp s(4);
    // The other tests leave this mode alone and expect hexadecimal, so it has to be switched off
    // here on each manager that is used.
    s.manager.setHexMode(false);
    // Scene 2 in three digits, op code 109, the command stays hexadecimal,
    // modifier 1000 of 2000, speed 0 in four digits.
    QCOMPARE(s.manager.udpRemoteMessage(s.controller, s.entries.at(1), 5, 0.5f, false),
             kBoxUid + " 109 002 00 05 1000 0000 FF FF 00 00 00 00");
    // With a colour command the three-digit form applies to the colour parts, again in the order
    // blue, green, red, zero. Modifier and speed, which this command does not use, stay as byte
    // groups.
    QCOMPARE(s.manager.udpRemoteMessage(s.controller, s.entries.at(0), 7, QColor(1, 2, 3), false),
             kBoxUid + " 109 001 00 07 00 00 00 00 FF FF 003 002 001 000");
    ControllerSetUp pad(1);
    pad.manager.setHexMode(false);
    // Type 1 writes the op code without padding and the scene in three digits.
    QCOMPARE(pad.manager.udpRemoteMessage(pad.controller, pad.entries.at(0), 1, false), kPadUid + " 6 001");
}

void tst_udpremote::entryOfAnotherController()
{
    ControllerSetUp a(4);
    ControllerSetUp b(4);
    // First proves that the entry gives a message with its own controller, so the empty results
    // below can only come from the foreign or missing argument. Both set-ups have the same type,
    // which rules out a difference in format.
    QVERIFY(!a.manager.udpRemoteMessage(a.controller, a.entries.first(), 1, false).isEmpty());
    QVERIFY(a.manager.udpRemoteMessage(a.controller, b.entries.first(), 1, false).isEmpty());
    QVERIFY(a.manager.udpRemoteMessage(nullptr, a.entries.first(), 1, false).isEmpty());
    QVERIFY(a.manager.udpRemoteMessage(a.controller, nullptr, 1, false).isEmpty());
}

// The kind tells what sort of value a command takes: 1 for the levels, 3 for a colour, 5 for an
// extra colour. A maximum of -1 means that there is no number to scale. The maximum depends on
// type and engine, for example 2000, 255 or 65535 for a dimmer, while the kind depends on the
// command alone.
void tst_udpremote::catalogue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("native");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maximum");
    QTest::newRow("box dimmer") << 4 << false << 5 << 1 << 2000;
    QTest::newRow("box speed") << 4 << false << 6 << 1 << 6000;
    QTest::newRow("pocket saturation") << 7 << false << 10 << 1 << 1000;
    QTest::newRow("rack dimmer") << 6 << false << 5 << 1 << 255;
    QTest::newRow("native dimmer") << 4 << true << 5 << 1 << 65535;
    QTest::newRow("hue") << 12 << false << 11 << 1 << 1529;
    QTest::newRow("native hue") << 12 << true << 11 << 1 << 393209;
    QTest::newRow("colour") << 12 << false << 7 << 3 << 255;
    QTest::newRow("extra colour native") << 12 << true << 12 << 5 << 65535;
    QTest::newRow("blackout") << 12 << false << 8 << 2 << -1;
    QTest::newRow("stop") << 12 << false << 0 << 0 << -1;
    QTest::newRow("reset") << 12 << false << 4 << -1 << -1;
    QTest::newRow("unknown") << 12 << false << 13 << -1 << -1;
}

void tst_udpremote::catalogue()
{
    QFETCH(int, type);
    QFETCH(bool, native);
    QFETCH(int, command);
    QFETCH(int, kind);
    QFETCH(int, maximum);
    ControllerSetUp s(type);
    s.controller->setNativeTsa(native);
    QCOMPARE(QtKvlUDPRemoteManager::udpCommandValueKind(command), kind);
    QCOMPARE(QtKvlUDPRemoteManager::udpCommandMaxValue(s.controller, command), maximum);
    QCOMPARE(QtKvlUDPRemoteManager::udpCommandName(8),
             QtKvlWord::tr(QStringLiteral("Blackout")) + ": " + QtKvlWord::tr(QStringLiteral("OFF")));
    // Command 13 lies just past the last known one, 12, and must give an empty name.
    QVERIFY(QtKvlUDPRemoteManager::udpCommandName(13).isEmpty());
}

// The numbers are listed in rising order, because the test collects them that way and compares the
// lists as they are.
void tst_udpremote::availability_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("offered");
    QTest::newRow("0") << 0 << QList<int>{1};
    QTest::newRow("1") << 1 << QList<int>{1};
    QTest::newRow("4") << 4 << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("6") << 6 << QList<int>{1, 5, 7, 8, 9, 10, 11};
    QTest::newRow("7") << 7 << QList<int>{1, 5, 6, 7};
    QTest::newRow("10") << 10 << QList<int>{1, 5};
    QTest::newRow("12") << 12 << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("25") << 25 << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("2") << 2 << QList<int>{};
    QTest::newRow("13") << 13 << QList<int>{};
}

void tst_udpremote::availability()
{
    QFETCH(int, type);
    QFETCH(QList<int>, offered);
    ControllerSetUp s(type);
    QList<int> got;
    // The range goes one step beyond the known commands 0 to 12 on both sides, so a bounds error
    // at either end would add a number and fail the comparison.
    for (int command = -1; command <= 13; ++command) {
        if (QtKvlUDPRemoteManager::udpCommandAvailable(s.controller, command))
            got << command;
    }
    QCOMPARE(got, offered);
    // Without a controller no command is offered, not even Start.
    QVERIFY(!QtKvlUDPRemoteManager::udpCommandAvailable(nullptr, 1));
}

// The moc file is included after this because the class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(tst_udpremote)
#include "tst_udpremote.moc"
