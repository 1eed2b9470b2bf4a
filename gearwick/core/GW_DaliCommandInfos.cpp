/*
 * Describes catalogue commands to the list views and decides how a command uses its value byte.
 * Three constructors bring common, DT6 and DT8 entries into one form with a common command id and
 * a mark for the extension. That mark becomes the device type given to the static takesValue,
 * which relies on valueRegisters for commands that read their argument from the data transfer
 * registers. Both statics work from the id alone, so they can be used without a catalogue object.
 */
#include "GW_DaliCommandInfos.h"

// Only the pointer to the name is kept, so the text must outlive this object; the same holds for
// the other two constructors.
GW_DaliCommandInfos::GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandInfos &infos,
                                         QObject *parent)
    : AbstractListItem(parent),
      m_commandId(infos.id),
      m_commandCode(infos.code),
      m_commandName(infos.name),
      m_commandType(GW_DaliTypesAndConstants::GW_DaliCommandType(infos.type)),
      m_frameFormat(GW_DaliTypesAndConstants::GW_DaliFrameFormat(infos.frameFormat)),
      m_answerType(GW_DaliTypesAndConstants::GW_DaliAnswerType(infos.answer)),
      m_sendTwice(infos.sendTwice),
      m_appExt(GW_DaliTypesAndConstants::COMMON_COMMAND)
{
}

// The DT6 id is translated to the common id range because takesValue looks up type, frame format
// and opcode by common id. Command type and frame format are fixed here for the whole extension.
GW_DaliCommandInfos::GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Infos &infos,
                                         QObject *parent)
    : AbstractListItem(parent),
      m_commandId(Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt6CommandId(infos.id)),
      m_commandCode(infos.code),
      m_commandName(infos.name),
      m_commandType(GW_DaliTypesAndConstants::CT_STANDARD_APPEXT),
      m_frameFormat(GW_DaliTypesAndConstants::FF_CONTROLGEAR),
      m_answerType(GW_DaliTypesAndConstants::GW_DaliAnswerType(infos.answer)),
      m_sendTwice(infos.sendTwice),
      m_appExt(GW_DaliTypesAndConstants::DT6_COMMAND)
{
}

GW_DaliCommandInfos::GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Infos &infos,
                                         QObject *parent)
    : AbstractListItem(parent),
      m_commandId(Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt8CommandId(infos.id)),
      m_commandCode(infos.code),
      m_commandName(infos.name),
      m_commandType(GW_DaliTypesAndConstants::CT_STANDARD_APPEXT),
      m_frameFormat(GW_DaliTypesAndConstants::FF_CONTROLGEAR),
      m_answerType(GW_DaliTypesAndConstants::GW_DaliAnswerType(infos.answer)),
      m_sendTwice(infos.sendTwice),
      m_appExt(GW_DaliTypesAndConstants::DT8_COMMAND)
{
}

GW_DaliCommandInfos::ValueRegisters GW_DaliCommandInfos::valueRegisters(int commandId, int deviceType)
{
    using Tc = Frlk_DaliTypeAndConstant;
    // The opcodes tested below are those of control gear; any other frame format ends here, even
    // if its opcode has the same number.
    if (Tc::getDaliFrameFormat(commandId) != Tc::FF_CONTROLGEAR)
        return NoRegister;
    const Tc::Frlk_DaliCommandType type = Tc::getDaliCommandType(commandId);
    const int code = Tc::getDaliCommandCode(commandId);
    // Extended opcodes mean different things per device type, so the type is asked first. 0xE3
    // gives Dtr0 for type 6 but NoRegister for type 8 or 0.
    if (type == Tc::CT_STANDARD_APPEXT) {
        if (deviceType == 6)
            return code == 0xE3 || code == 0xE4 ? Dtr0 : NoRegister; // dimming curve, fast fade time
        if (deviceType == 8) {
            switch (code) {
            case 0xE0: // temporary x, y
            case 0xE1:
            case 0xE7: // temporary colour temperature
                return Dtr1Dtr0;
            case 0xEA: // temporary primary N level
            case 0xF0: // primary N's TY
            case 0xF2: // colour temperature limit
                return Dtr1Dtr0Dtr2;
            case 0xEB: // temporary RGB, WAF
            case 0xEC:
                return ThreeLevels;
            case 0xF1: // xy of primary N
                return Dtr2;
            case 0xED: // temporary RGBWAF control
            case 0xF3: // gear features
            case 0xF5: // colour of a linked channel
            case 0xFA: // the colour value DTR0 selects
            case 0xFC: // the colour assigned to the channel in DTR0
                return Dtr0;
            default:
                return NoRegister;
            }
        }
        return NoRegister;
    }
    // Level and special commands leave here too: they load no register first, yet takesValue
    // reports a value for them.
    if (type != Tc::CT_STANDARD)
        return NoRegister;
    // A memory location's bank in DTR1 is left as an earlier line set it.
    const bool dtr0 = code == 0x23 || code == 0x24 // operating mode, memory bank reset
                      || (code >= 0x2A && code <= 0x30) // levels, fade time, rate and extended fade
                      || (code >= 0x40 && code <= 0x4F) // scene levels
                      || code == 0x80 // short address
                      || code == 0xC5; // memory location
    // Scene opcode 0x45 lies within 0x40 to 0x4F and gives Dtr0; 0x31 lies just past the fade
    // range and gives NoRegister.
    return dtr0 ? Dtr0 : NoRegister;
}

// Covers both ways a value can travel: within the command itself, or loaded into registers ahead
// of it. Command types not listed take none.
bool GW_DaliCommandInfos::takesValue(int commandId, int deviceType)
{
    using Tc = Frlk_DaliTypeAndConstant;
    switch (Tc::getDaliCommandType(commandId)) {
    case Tc::CT_LEVEL:
    case Tc::CT_SPECIAL:
    case Tc::CT_SPECIAL_2BYTES:
        return true;
    // Control devices must be handled before valueRegisters, which returns NoRegister for their
    // frames. Opcode 0x60 takes a value, 0x5F does not.
    case Tc::CT_STANDARD:
        // A control device's instance commands take the instance.
        if (Tc::getDaliFrameFormat(commandId) == Tc::FF_CONTROLDEVICE)
            return Tc::getDaliCommandCode(commandId) >= 0x60;
        return valueRegisters(commandId, deviceType) != NoRegister;
    case Tc::CT_STANDARD_APPEXT:
        return valueRegisters(commandId, deviceType) != NoRegister;
    default:
        return false;
    }
}

bool GW_DaliCommandInfos::takesAValue() const
{
    // Common commands pass 0, which matches neither extension; a DT6 or DT8 entry must pass its
    // own type or its extended opcode would count as taking no value.
    const int deviceType = m_appExt == GW_DaliTypesAndConstants::DT6_COMMAND   ? 6
                           : m_appExt == GW_DaliTypesAndConstants::DT8_COMMAND ? 8
                                                                               : 0;
    return takesValue(m_commandId, deviceType);
}

QString GW_DaliCommandInfos::getCommandName() const
{
    // A null name becomes an empty string.
    return QString::fromUtf8(m_commandName ? m_commandName : "");
}

QVariant GW_DaliCommandInfos::data(int role) const
{
    switch (role) {
    case CommandCodeRole:
        return m_commandCode;
    case CommandNameRole:
        return getCommandName();
    case CommandTypeRole:
        return QVariant::fromValue(m_commandType);
    case FrameFormatRole:
        return QVariant::fromValue(m_frameFormat);
    case AnswerTypeRole:
        return QVariant::fromValue(m_answerType);
    case SendTwiceRole:
        return m_sendTwice;
    case AppExtCommandTypeRole:
        return QVariant::fromValue(m_appExt);
    case TakesValueRole:
        return takesAValue();
    default:
        return {};
    }
}

// Refuses every write, since the entry is constant after construction.
bool GW_DaliCommandInfos::setData(const QVariant &, int)
{
    return false;
}

// Each role named here needs its case in data, or QML would read an undefined value for it.
QHash<int, QByteArray> GW_DaliCommandInfos::roleNames() const
{
    return {{CommandCodeRole, "commandCode"}, {CommandNameRole, "commandName"},
            {CommandTypeRole, "commandType"}, {FrameFormatRole, "frameFormat"},
            {AnswerTypeRole, "answerType"},   {SendTwiceRole, "sendTwice"},
            {AppExtCommandTypeRole, "appExtCommandType"}, {TakesValueRole, "takesValue"}};
}
