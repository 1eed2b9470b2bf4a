/*
 * Wraps one bus command as an editable list entry and turns it into the frames to send. The
 * command object holds destination, command number, target type and value, so most roles are
 * worked out from it on request. Choosing a command by name can also change the destination, since
 * special commands have a fixed one. For sending, getCommandsToSend puts the register loads in
 * front of the command, and sendCommands passes the result to the bus in one transaction.
 */
#include "GW_DaliSequenceCommandItem.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliCommandInfos.h"
#include "GW_DaliSequenceListModel.h"

#include "Frlk_DaliUniverse.h"

GW_DaliSequenceCommandItem::GW_DaliSequenceCommandItem(GW_ApplicationManager *manager, QObject *parent)
    : AbstractListItem(parent), m_manager(manager)
{
    connectRoles();
}

// Copies the command and the enabled flag but not the parent, which decides where setCommandName
// looks names up first.
GW_DaliSequenceCommandItem::GW_DaliSequenceCommandItem(GW_ApplicationManager *manager,
                                                       const GW_DaliSequenceCommandItem &source, QObject *parent)
    : AbstractListItem(parent), m_manager(manager), m_command(source.m_command), m_enabled(source.m_enabled)
{
    connectRoles();
}

void GW_DaliSequenceCommandItem::connectRoles()
{
    connect(this, &GW_DaliSequenceCommandItem::addressTypeChanged, this, [this] { emit dataChanged(AddressTypeRole); });
    connect(this, &GW_DaliSequenceCommandItem::addressChanged, this, [this] { emit dataChanged(AddressRole); });
    // One signal for four roles, as name, code, target type and the need for a value all follow
    // from the command number and target type.
    connect(this, &GW_DaliSequenceCommandItem::commandChanged, this, [this] {
        emit dataChanged(CommandNameRole);
        emit dataChanged(CommandCodeRole);
        emit dataChanged(AppExtTargetTypeRole);
        emit dataChanged(TakesValueRole);
    });
    connect(this, &GW_DaliSequenceCommandItem::valueChanged, this, [this] { emit dataChanged(ValueRole); });
    connect(this, &GW_DaliSequenceCommandItem::enabledChanged, this, [this] { emit dataChanged(EnabledRole); });
}

// Judged by the command number, not by the destination, so it is right even before the destination
// has been adapted.
bool GW_DaliSequenceCommandItem::isSpecialCommand() const
{
    const auto type = Frlk_DaliTypeAndConstant::getDaliCommandType(m_command.getCommandId());
    return type == Frlk_DaliTypeAndConstant::CT_SPECIAL || type == Frlk_DaliTypeAndConstant::CT_SPECIAL_2BYTES;
}

GW_DaliTypesAndConstants::GW_DaliAddressType GW_DaliSequenceCommandItem::getAddressType() const
{
    return GW_DaliTypesAndConstants::GW_DaliAddressType(m_command.getDestination().type);
}

// Changes the type and keeps the address. For a special command the call is ignored, because its
// destination is fixed.
void GW_DaliSequenceCommandItem::setAddressType(int type)
{
    if (type == int(getAddressType()) || isSpecialCommand())
        return;
    m_command.setDestination(Frlk_DaliDestination(uint8_t(type & 0xFF), m_command.getDestination().address));
    emit addressTypeChanged();
}

// The counterpart of setAddressType: keeps the type, uses the low eight bits of the address, and
// is likewise ignored for special commands.
void GW_DaliSequenceCommandItem::setAddress(int address)
{
    if (address == getAddress() || isSpecialCommand())
        return;
    m_command.setDestination(Frlk_DaliDestination(m_command.getDestination().type, uint8_t(address & 0xFF)));
    emit addressChanged();
}

QString GW_DaliSequenceCommandItem::getCommandName() const
{
    const int id = m_command.getCommandId();
    // The extended command numbers are 1-based, the library's DT6 and DT8
    // records 0-based; 0 stands for no numbered extended command.
    if (m_command.getTargetType() == 6) {
        const int number = Frlk_DaliTypeAndConstant::getDaliAppExtDt6CommandId(id);
        if (number > 0)
            return QString::fromUtf8(Frlk_DaliTypeAndConstant::getDaliCommandDt6Infos(
                                         Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Id(number - 1))
                                         .name);
    } else if (m_command.getTargetType() == 8) {
        const int number = Frlk_DaliTypeAndConstant::getDaliAppExtDt8CommandId(id);
        if (number > 0)
            return QString::fromUtf8(Frlk_DaliTypeAndConstant::getDaliCommandDt8Infos(
                                         Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Id(number - 1))
                                         .name);
    }
    return QString::fromUtf8(Frlk_DaliTypeAndConstant::getDaliCommandName(id));
}

void GW_DaliSequenceCommandItem::setCommandName(const QString &name)
{
    if (!m_manager)
        return;
    // The owning target's own command first: a name its kind of target
    // offers must not resolve to a namesake of another device type.
    const auto *list = qobject_cast<const GW_DaliSequenceListModel *>(parent());
    const GW_DaliCommandInfos *row = list ? list->findTargetCommand(name) : nullptr;
    if (!row)
        row = qobject_cast<const GW_DaliCommandInfos *>(
            m_manager->daliTypesAndConstants()->getDaliCommands()->findItemByRoleValue(
                name, GW_DaliCommandInfos::CommandNameRole));
    // An unknown name leaves the command as it was, without a signal.
    if (!row)
        return;
    // getAppExtTargetType maps these numbers back, so the two have to stay in step.
    const int targetType = row->getAppExtCommandType() == GW_DaliTypesAndConstants::DT6_COMMAND   ? 6
                           : row->getAppExtCommandType() == GW_DaliTypesAndConstants::DT8_COMMAND ? 8
                                                                                                  : 0;
    // Both parts are compared, since the same command number under another target type is a
    // different choice.
    if (row->getCommandId() == m_command.getCommandId() && targetType == m_command.getTargetType())
        return;
    m_command.setCommandId(row->getCommandId());
    m_command.setTargetType(targetType);
    // Read before the destination is overwritten below, otherwise it would be true for each
    // special command.
    const bool wasSpecial = getAddressType() == GW_DaliTypesAndConstants::AT_SPECIAL;
    bool readdressed = false;
    // Tests the new command, so it has to come after setCommandId.
    if (isSpecialCommand()) {
        const Frlk_DaliDestination special(Frlk_DaliDestination::Special, 0);
        readdressed = m_command.getDestination() != special && !wasSpecial;
        m_command.setDestination(special);
    }
    emit commandChanged();
    // Address signals go out only when the destination really moved to the special one, and after
    // commandChanged. By then the whole command is consistent for whoever reads it in a slot.
    if (readdressed) {
        emit addressTypeChanged();
        emit addressChanged();
    }
}

int GW_DaliSequenceCommandItem::getCommandCode() const
{
    return Frlk_DaliTypeAndConstant::getDaliCommandCode(m_command.getCommandId());
}

void GW_DaliSequenceCommandItem::setValue(int value)
{
    if (value == getValue())
        return;
    m_command.setValue(Frlk_TsaVariable(value));
    emit valueChanged();
}

// Depends on the target type as well as the number, so it can change with each newly chosen
// command.
bool GW_DaliSequenceCommandItem::takesValue() const
{
    return GW_DaliCommandInfos::takesValue(m_command.getCommandId(), m_command.getTargetType());
}

// The register loads come first and the command itself last, as it reads them when it arrives. A
// value of 5 for Dtr1Dtr0 gives three entries: DTR0 with 5, DTR1 with 0, then the command. The
// enabled flag plays no part here.
std::vector<Frlk_DaliCommand> GW_DaliSequenceCommandItem::getCommandsToSend() const
{
    using Infos = GW_DaliCommandInfos;
    std::vector<Frlk_DaliCommand> commands;
    // Every register the command reads is loaded, so that nothing an
    // earlier command left there (a colour's DTR1 and DTR2) reaches it.
    auto load = [&commands](Frlk_DaliTypeAndConstant::Frlk_DaliCommandId dtr, const Frlk_TsaVariable &value) {
        // Register loads are special commands and carry no gear address, whatever the destination
        // of the command that follows.
        commands.emplace_back(Frlk_DaliDestination(Frlk_DaliDestination::Special, 0), dtr, value);
    };
    const Frlk_TsaVariable value = m_command.getValue();
    const Frlk_TsaVariable zero(0);
    switch (Infos::valueRegisters(m_command.getCommandId(), m_command.getTargetType())) {
    // Nothing to load; the command goes out alone, still holding its value.
    case Infos::NoRegister:
        break;
    case Infos::Dtr0:
        load(Frlk_DaliTypeAndConstant::DCI_DTR0, value);
        break;
    case Infos::Dtr1Dtr0:
        load(Frlk_DaliTypeAndConstant::DCI_DTR0, value);
        load(Frlk_DaliTypeAndConstant::DCI_DTR1, zero);
        break;
    case Infos::Dtr1Dtr0Dtr2:
        load(Frlk_DaliTypeAndConstant::DCI_DTR0, value);
        load(Frlk_DaliTypeAndConstant::DCI_DTR1, zero);
        load(Frlk_DaliTypeAndConstant::DCI_DTR2, zero);
        break;
    // One value serves for all three levels, so each register gets the same number.
    case Infos::ThreeLevels:
        load(Frlk_DaliTypeAndConstant::DCI_DTR0, value);
        load(Frlk_DaliTypeAndConstant::DCI_DTR1, value);
        load(Frlk_DaliTypeAndConstant::DCI_DTR2, value);
        break;
    case Infos::Dtr2:
        load(Frlk_DaliTypeAndConstant::DCI_DTR2, value);
        break;
    }
    commands.push_back(m_command);
    return commands;
}

// One transaction holds the bus for the whole list, so no other sender can overwrite a register
// between its load and the command that reads it. The first failure ends the run with false, and
// what was sent before stays sent. An empty list gives true.
bool GW_DaliSequenceCommandItem::sendCommands(Frlk_DaliUniverse &bus, const std::vector<Frlk_DaliCommand> &commands)
{
    // The bus lock is recursive: each command's own exchange runs inside
    // this one.
    return bus.runOnBus([&bus, &commands](Frlk_DaliUniverse::Transaction &) {
        for (const Frlk_DaliCommand &command : commands) {
            if (!bus.sendDaliCommand(command))
                return false;
        }
        return true;
    });
}

// A command with a value reads like a call, its name followed by (5) for a value of 5; others give
// the name alone.
QString GW_DaliSequenceCommandItem::getLogText() const
{
    if (!takesValue())
        return getCommandName();
    return QStringLiteral("%1(%2)").arg(getCommandName()).arg(getValue());
}

GW_DaliTypesAndConstants::GW_DaliCommandAppExtDeviceType GW_DaliSequenceCommandItem::getAppExtTargetType() const
{
    switch (m_command.getTargetType()) {
    case 6:
        return GW_DaliTypesAndConstants::DT6_COMMAND;
    case 8:
        return GW_DaliTypesAndConstants::DT8_COMMAND;
    // Target type 0 lands here, as does a number other than 6 and 8.
    default:
        return GW_DaliTypesAndConstants::COMMON_COMMAND;
    }
}

void GW_DaliSequenceCommandItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

QVariant GW_DaliSequenceCommandItem::data(int role) const
{
    switch (role) {
    case DataObjectRole:
        return QVariant::fromValue(const_cast<GW_DaliSequenceCommandItem *>(this));
    case AddressTypeRole:
        return QVariant::fromValue(getAddressType());
    case AddressRole:
        return getAddress();
    case CommandNameRole:
        return getCommandName();
    case CommandCodeRole:
        return getCommandCode();
    case ValueRole:
        return getValue();
    case AppExtTargetTypeRole:
        return QVariant::fromValue(getAppExtTargetType());
    case EnabledRole:
        return m_enabled;
    case TakesValueRole:
        return takesValue();
    default:
        return {};
    }
}

// As with data, roles go straight to the matching accessor. True is returned for a writable role
// even if the setter ignores the value, such as an address for a special command. Code, target
// type and takesValue follow from the command and cannot be written.
bool GW_DaliSequenceCommandItem::setData(const QVariant &value, int role)
{
    switch (role) {
    case AddressTypeRole:
        setAddressType(value.toInt());
        return true;
    case AddressRole:
        setAddress(value.toInt());
        return true;
    case CommandNameRole:
        setCommandName(value.toString());
        return true;
    case ValueRole:
        setValue(value.toInt());
        return true;
    case EnabledRole:
        setEnabled(value.toBool());
        return true;
    default:
        return false;
    }
}

// QML delegates use these names, so renaming one breaks the bindings that read it.
QHash<int, QByteArray> GW_DaliSequenceCommandItem::roleNames() const
{
    return {{DataObjectRole, "dataObject"}, {AddressTypeRole, "addressType"},
            {AddressRole, "address"},       {CommandNameRole, "commandName"},
            {CommandCodeRole, "commandCode"}, {ValueRole, "value"},
            {AppExtTargetTypeRole, "appExtTargetType"}, {EnabledRole, "enabled"},
            {TakesValueRole, "takesValue"}};
}
