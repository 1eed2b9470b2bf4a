/*
 * Builds the text of the UDP message that makes a stand-alone controller carry out a command on
 * one of its scenes. Each udpRemoteMessage() overload stores its arguments in m_command through
 * begin(), and compose() then picks the message class by device type, fills its numbered fields
 * and renders it as plain text or HTML. The fill methods read m_command, so begin() has to run
 * first. m_hexMode decides whether number() writes hex byte groups or padded decimals. Static
 * tables give the names, value kinds, maxima and availability of commands.
 */
#include "QtKvlUDPRemoteManager.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "QtKvlWord.h"
#include "sUDPRemoteMessage_CSA.h"
#include "sUDPRemoteMessage_KU1.h"
#include "sUDPRemoteMessage_TSA.h"
#include "sStandAloneModelInfo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The message layouts. CsaShortMessage is the PocketDmx variant, which uses the same message class
// as CsaMessage but other fields.
enum UdpMessageKind { NoMessage, Ku1Message, CsaMessage, CsaShortMessage, TsaMessage };

bool udpIsKu1Type(int type)
{
    return type == sStandAloneModelInfo::StagePad || type == sStandAloneModelInfo::StagePadPlus;
}

bool udpIsTsaType(int type)
{
    // The middle test is a range over the enumeration, so it depends on the order of the
    // enumerators from TouchCore8 to NodeQuad.
    return type == sStandAloneModelInfo::TouchCore
           || (type >= sStandAloneModelInfo::TouchCore8 && type <= sStandAloneModelInfo::NodeQuad)
           || type == sStandAloneModelInfo::TouchCoreMini;
}

bool udpIsCsaType(int type)
{
    return type == sStandAloneModelInfo::ShowBox || type == sStandAloneModelInfo::ShowBoxRack
           || type == sStandAloneModelInfo::PocketDmx || type == sStandAloneModelInfo::WallPanel;
}

UdpMessageKind udpMessageKind(int type)
{
    if (udpIsKu1Type(type))
        return Ku1Message;
    // Must come before the general test below, because udpIsCsaType() accepts PocketDmx too and
    // would give it the long layout.
    if (type == sStandAloneModelInfo::PocketDmx)
        return CsaShortMessage;
    if (udpIsCsaType(type))
        return CsaMessage;
    if (udpIsTsaType(type))
        return TsaMessage;
    return NoMessage;
}

bool udpNativeOf(const CSAControllerDevice *device)
{
    return device && device->nativeTsa();
}

QString udpJoined(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '));
}

// Fractions outside 0 to 1 are clamped and halves round up: 0.5 of 255 is 127.5 and gives 128.
qint64 udpComponentValue(double fraction, int max)
{
    return qint64(std::lround(std::clamp(fraction, 0.0, 1.0) * max));
}

} // namespace

// Writes the value as two-digit hex groups. 266 with 4 digits is "01 0A", or "0A 01" in little
// endian order. Negative values become 0. The digit count is a minimum: it grows to fit the value
// and is rounded up to whole bytes, so 0x12345 with 4 digits gives "01 23 45" rather than losing
// its top.
QString hexBytesText(qint64 value, int digits, bool littleEndian)
{
    QString hex = QString::number(std::max<qint64>(value, 0), 16).toUpper();
    int width = std::max(digits, 1);
    if (hex.size() > width)
        width = hex.size();
    if (width % 2)
        ++width;
    hex = hex.rightJustified(width, QLatin1Char('0'));
    QStringList groups;
    for (int i = 0; i < hex.size(); i += 2)
        groups << hex.mid(i, 2);
    if (littleEndian)
        std::reverse(groups.begin(), groups.end());
    return udpJoined(groups);
}

QString paddedDecimalText(qint64 value, int digits)
{
    // Padding does not cut: 7 with 3 digits is "007", while 1234 stays "1234".
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

QtKvlUDPRemoteManager::~QtKvlUDPRemoteManager() = default;

void QtKvlUDPRemoteManager::begin(const CSAControllerDevice *device, const CSAConfigScene *entry, int command,
                                  bool html)
{
    // The reset keeps a colour, value or extra colour of the previous message from reaching this
    // one, since each overload sets only what it was given.
    m_command.reset();
    m_command.device = device;
    m_command.entry = entry;
    m_command.command = command;
    m_command.html = html;
}

QString QtKvlUDPRemoteManager::udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry,
                                                int command, bool html)
{
    begin(device, entry, command, html);
    return compose();
}

// The value is a fraction from 0 to 1; scaledValue() turns it into the range of the device and
// command.
QString QtKvlUDPRemoteManager::udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry,
                                                int command, float value, bool html)
{
    begin(device, entry, command, html);
    m_command.value = value;
    return compose();
}

// extraColor counts from 1; fillTsa() sends it counted from 0.
QString QtKvlUDPRemoteManager::udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry,
                                                int command, int extraColor, float value, bool html)
{
    begin(device, entry, command, html);
    m_command.extraColor = extraColor;
    m_command.value = value;
    return compose();
}

QString QtKvlUDPRemoteManager::udpRemoteMessage(const CSAControllerDevice *device, const CSAConfigScene *entry,
                                                int command, const QColor &color, bool html)
{
    begin(device, entry, command, html);
    m_command.color = color;
    return compose();
}

QString QtKvlUDPRemoteManager::udpCommandName(int command)
{
    switch (command) {
    case 0: return QtKvlWord::tr(QStringLiteral("Stop"));
    case 1: return QtKvlWord::tr(QStringLiteral("Start"));
    case 2: return QtKvlWord::tr(QStringLiteral("Resume"));
    case 3: return QtKvlWord::tr(QStringLiteral("Pause"));
    case 4: return QtKvlWord::tr(QStringLiteral("Reset"));
    case 5: return QtKvlWord::tr(QStringLiteral("Set Dimmer"));
    case 6: return QtKvlWord::tr(QStringLiteral("Set Speed"));
    case 7: return QtKvlWord::tr(QStringLiteral("Set Color"));
    case 8: return QtKvlWord::tr(QStringLiteral("Blackout")) + QStringLiteral(": ") + QtKvlWord::tr(QStringLiteral("OFF"));
    case 9: return QtKvlWord::tr(QStringLiteral("Blackout")) + QStringLiteral(": ") + QtKvlWord::tr(QStringLiteral("ON"));
    case 10: return QtKvlWord::tr(QStringLiteral("Set Saturation"));
    case 11: return QtKvlWord::tr(QStringLiteral("Set Hue"));
    case 12: return QtKvlWord::tr(QStringLiteral("Set ExtraColor"));
    default: return QString();
    }
}

// Tells which input a command takes: 0 none, 1 a single fraction, 2 the blackout pair, 3 a colour,
// 5 an extra colour with its value. Command 4 has a name but no kind, so it gives -1 like an
// unknown one.
int QtKvlUDPRemoteManager::udpCommandValueKind(int command)
{
    switch (command) {
    case 0:
    case 1:
    case 2:
    case 3: return 0;
    case 5:
    case 6:
    case 10:
    case 11: return 1;
    case 7: return 3;
    case 8:
    case 9: return 2;
    case 12: return 5;
    default: return -1;
    }
}

// The full-scale number that a fraction of 1 is sent as; -1 for commands without a value. A native
// device is tested before its type, so its 16-bit range wins over the ranges of single models.
int QtKvlUDPRemoteManager::udpCommandMaxValue(const CSAControllerDevice *device, int command)
{
    const bool native = udpNativeOf(device);
    const int type = device ? device->deviceType() : -1;
    switch (command) {
    case 5:
    case 6:
    case 10:
        if (native)
            return 65535;
        if (type == sStandAloneModelInfo::ShowBox)
            return command == 6 ? 6000 : 2000;
        if (type == sStandAloneModelInfo::PocketDmx)
            return 1000;
        return 255;
    case 7:
    case 12: return native ? 65535 : 255;
    // Six runs of the component range, counted from 0: up to 1529, or up to 393209 on a native
    // device. The latter needs three bytes, hence the 6 hex digits for command 11 in fillTsa().
    case 11: return native ? 6 * 65535 - 1 : 6 * 255 - 1;
    default: return -1;
    }
}

// Command 4 is refused for every device. compose() does not consult this table but has its own
// checks, so a caller that wants only the commands listed here has to ask first.
bool QtKvlUDPRemoteManager::udpCommandAvailable(const CSAControllerDevice *device, int command)
{
    if (!device || command == 4)
        return false;
    const int type = device->deviceType();
    switch (type) {
    case sStandAloneModelInfo::StagePad:
    case sStandAloneModelInfo::StagePadPlus: return command == 1;
    case sStandAloneModelInfo::ShowBox: return command >= 0 && command <= 11;
    case sStandAloneModelInfo::ShowBoxRack: return command == 1 || command == 5 || (command >= 7 && command <= 11);
    case sStandAloneModelInfo::PocketDmx: return command == 1 || command == 5 || command == 6 || command == 7;
    case sStandAloneModelInfo::WallPanel: return command == 1 || command == 5;
    default: break;
    }
    if (udpIsTsaType(type))
        return command >= 0 && command <= 12;
    return false;
}

QString QtKvlUDPRemoteManager::udpCommandCode(const CSAControllerDevice *device, int command) const
{
    const int type = device ? device->deviceType() : -1;
    // For this family the code is hex in either mode, two bytes for PocketDmx and one for the
    // others: command 5 is "05 00" or "05". The TSA code below follows m_hexMode.
    if (udpIsCsaType(type) && command >= 0 && command < 12)
        return hexBytesText(command, type == sStandAloneModelInfo::PocketDmx ? 4 : 2, true);
    if (udpIsTsaType(type))
        return number(command, 2, 2);
    return QString();
}

// One code per family, low byte first in hex mode: 6 is "06 00", 109 is "6D 00" and 266 is "0A
// 01". Other types have none and give an empty string.
QString QtKvlUDPRemoteManager::udpOpCode(const CSAControllerDevice *device) const
{
    const int type = device ? device->deviceType() : -1;
    if (udpIsKu1Type(type))
        return number(6, 4, 1);
    if (udpIsCsaType(type))
        return number(109, 4, 3);
    if (udpIsTsaType(type))
        return number(266, 4, 3);
    return QString();
}

// Counts the groups between spaces, one per byte when the text is hex pairs. Empty parts from
// doubled or outer spaces are not counted.
int QtKvlUDPRemoteManager::tsaPacketByteCount(const QString &plainText)
{
    int count = 0;
    for (const QString &part : plainText.split(QLatin1Char(' '))) {
        if (!part.isEmpty())
            ++count;
    }
    return count;
}

// The two widths are separate because the same field needs different lengths in each notation: 109
// with widths 4 and 3 is "6D 00" or "109".
QString QtKvlUDPRemoteManager::number(qint64 value, int hexDigits, int decimalDigits) const
{
    return m_hexMode ? hexBytesText(value, hexDigits, true) : paddedDecimalText(value, decimalDigits);
}

qint64 QtKvlUDPRemoteManager::scaledValue() const
{
    const int max = udpCommandMaxValue(m_command.device, m_command.command);
    // A command without a value has the maximum -1 and yields 0 here, so the fill methods can call
    // this before looking at the command.
    if (max <= 0)
        return 0;
    return udpComponentValue(m_command.value, max);
}

// An empty string is the answer whenever no message can be made: a missing device or scene, a
// scene whose page belongs to another device, a type without a hardware uid or layout, or a
// command outside the family's range.
QString QtKvlUDPRemoteManager::compose()
{
    const CSAControllerDevice *device = m_command.device;
    const CSAConfigScene *entry = m_command.entry;
    if (!device || !entry || !entry->page() || entry->page()->device() != device)
        return QString();
    const int type = device->deviceType();
    const QString uid = CSAControllerDevice::defaultHardwareUid(type);
    if (uid.isEmpty())
        return QString();
    const int command = m_command.command;

    std::unique_ptr<sUDPRemoteMessage> message;
    switch (udpMessageKind(type)) {
    case Ku1Message:
        // This family can only start a scene, and its message carries just the scene number,
        // without a command field.
        if (command != 1)
            return QString();
        message = std::make_unique<sUDPRemoteMessage_KU1>();
        break;
    case CsaMessage:
    case CsaShortMessage:
        if (command < 0 || command > 11)
            return QString();
        message = std::make_unique<sUDPRemoteMessage_CSA>(type == sStandAloneModelInfo::PocketDmx);
        break;
    // No range check here: an unlisted command gets an empty parameter in fillTsa().
    case TsaMessage: message = std::make_unique<sUDPRemoteMessage_TSA>(); break;
    case NoMessage: return QString();
    }
    message->name = CSAControllerDevice::hardwareUidText(type);
    // The first two fields are common to the layouts; the others are filled per family below.
    message->fields[0] = uid;
    message->fields[1] = udpOpCode(device);

    switch (udpMessageKind(type)) {
    case Ku1Message: message->fields[2] = number(device->sceneNumber(entry), 2, 3); break;
    case CsaMessage: fillCsa(*message); break;
    case CsaShortMessage: fillCsaShort(*message); break;
    case TsaMessage: fillTsa(*message); break;
    case NoMessage: break;
    }
    return m_command.html ? message->toHtml() : message->toText();
}

// Fields 5 and 6 are a pair: command 6 puts its value in field 6, commands 5, 10 and 11 in field
// 5, and the other of the two is written as zero. Remaining commands leave both untouched.
void QtKvlUDPRemoteManager::fillCsa(sUDPRemoteMessage &message) const
{
    const CSAControllerDevice *device = m_command.device;
    const int command = m_command.command;
    message.fields[4] = udpCommandCode(device, command);
    message.fields[2] = number(device->sceneNumber(m_command.entry), 4, 3);
    const qint64 v = scaledValue();
    switch (command) {
    case 5:
    case 10:
    case 11:
        message.fields[5] = number(v, 4, 3);
        message.fields[6] = number(0, 4, 4);
        break;
    case 6:
        message.fields[5] = number(0, 4, 3);
        message.fields[6] = number(v, 4, 4);
        break;
    case 7: {
        const QColor &c = m_command.color;
        // Blue comes first and a zero byte closes the group. Red 255, green 128, blue 0 gives "00
        // 80 FF 00" in hex or "000 128 255 000" in decimal.
        const QList<int> parts{c.blue(), c.green(), c.red(), 0};
        QStringList groups;
        for (int part : parts)
            groups << (m_hexMode ? hexBytesText(part, 2, true) : paddedDecimalText(part, 3));
        message.fields[8] = udpJoined(groups);
        break;
    }
    default: break;
    }
}

// This layout names a scene by its place rather than by sceneNumber(): the entry counts from 1
// within its page and the page from 0. The third entry of the first page is sent as 3 and 0.
void QtKvlUDPRemoteManager::fillCsaShort(sUDPRemoteMessage &message) const
{
    const CSAControllerDevice *device = m_command.device;
    const CSAConfigScene *entry = m_command.entry;
    const int command = m_command.command;
    message.fields[4] = udpCommandCode(device, command);
    message.fields[2] = number(entry->page()->indexOfEntry(entry) + 1, 4, 2);
    message.fields[3] = number(device->indexOfPage(entry->page()), 4, 2);
    switch (command) {
    case 5:
    case 6:
    case 10:
    case 11: message.fields[5] = number(scaledValue(), 8, 4); break;
    case 7: {
        const QColor &c = m_command.color;
        // Here the zero byte leads, unlike in fillCsa(): red 255, green 128, blue 0 gives "00 00
        // 80 FF".
        const QList<int> parts{0, c.blue(), c.green(), c.red()};
        QStringList groups;
        for (int part : parts)
            groups << (m_hexMode ? hexBytesText(part, 2, true) : paddedDecimalText(part, 3));
        message.fields[5] = udpJoined(groups);
        break;
    }
    // Commands without a value still send four zero bytes, so the field keeps its width.
    default: message.fields[5] = number(0, 8, 4); break;
    }
    // All values of this layout go into field 5, so these are blanked whatever the message object
    // started with.
    message.fields[6].clear();
    message.fields[7].clear();
    message.fields[8].clear();
}

// The order matters: the parameter is built first, its byte count goes into field 6, and the count
// over the rendered message comes last. The scene and the parameter are hex in either mode,
// because the counts rely on one group per byte.
void QtKvlUDPRemoteManager::fillTsa(sUDPRemoteMessage &message) const
{
    const CSAControllerDevice *device = m_command.device;
    const int command = m_command.command;
    message.fields[5] = udpCommandCode(device, command);
    const QString scene = hexBytesText(device->sceneNumber(m_command.entry), 4, true);
    const QString pad = QStringLiteral("00");
    const qint64 v = scaledValue();
    QStringList param;
    switch (command) {
    case 0:
    case 1:
    case 2:
    // Scene 1 gives "01 00 64", a parameter of three bytes.
    case 3: param << scene << hexBytesText(100, 2, true); break;
    case 5:
    case 6:
    case 10: param << scene << pad << hexBytesText(v, 4, true); break;
    case 7: {
        const int max = udpCommandMaxValue(device, 7);
        const QColor &c = m_command.color;
        // Colour components are written high byte first, unlike the value of commands 5, 6 and 10:
        // 32768 is "80 00" here and "00 80" there. On a device that is not native a full component
        // is 255, sent as "00 FF".
        param << scene << pad << hexBytesText(udpComponentValue(c.redF(), max), 4, false)
              << hexBytesText(udpComponentValue(c.greenF(), max), 4, false)
              << hexBytesText(udpComponentValue(c.blueF(), max), 4, false);
        break;
    }
    case 11: param << scene << pad << hexBytesText(v, 6, false); break;
    case 12:
        // Extra colour 3 is sent as "02 00"; 0 and negative numbers are held at the first one.
        param << scene << pad << hexBytesText(std::max(m_command.extraColor - 1, 0), 4, true)
              << hexBytesText(v, 4, false);
        break;
    // Commands such as 8 and 9 say everything by their code, so the parameter stays empty and its
    // length is 0.
    default: break;
    }
    const QString paramText = udpJoined(param);
    message.fields[7] = paramText;
    message.fields[6] = hexBytesText(paramText.isEmpty() ? 0 : tsaPacketByteCount(paramText), 2, true);
    // Has to stay the last step, since it counts the bytes of the message as filled so far; a
    // field set afterwards would be missing from the length.
    message.fields[4] = hexBytesText(tsaPacketByteCount(message.toText()), 4, true);
}
