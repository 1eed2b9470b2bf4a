/*
 * Describes DALI commands, builds library objects from them, queues those for sending and keeps
 * the log. A target is resolved to a bus destination, each command becomes a library command for
 * it, and the resulting action is noted in m_builtActions until releaseBuilt(). enqueue() passes
 * actions to the CDaliThread, which sends and deletes them, while logCommands() makes the matching
 * text. Queue, log, bus list and built lists are all guarded by the mutex inside that thread
 * object, so it has to exist whenever one of them is used.
 */
#include "QtKvlGearwick.h"

#include "CDaliAction.h"
#include "CDaliAddr.h"
#include "CDaliGroupAddr.h"
#include "CDaliThread.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "Frlk_DaliAction.h"
#include "Frlk_DaliCommand.h"
#include "Frlk_DaliDestination.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_DaliUniverse.h"
#include "Frlk_TsaVariable.h"
#include "Frlk_WString.h"
#include "IDaliGroup.h"
#include "IDaliRack.h"
#include "QKvlUuidManager.h"
#include "sDaliCommand.h"
#include "sDaliTarget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QMutexLocker>

#include <atomic>

namespace {

// Atomic because the sender thread reads it while the manager may be starting up or going away.
std::atomic<QtKvlGearwick *> g_gearwickInstance{nullptr};
// Numbers the DALI log lines of the whole process, from 1.
std::atomic<int> g_gearwickLogCounter{1};

// Milliseconds by DALI fade-time code (code 1 rounded to 700).
constexpr int kGearwickFadeTimes[QtKvlGearwick::FadeTimeCount] = {
    0, 700, 1000, 1414, 2000, 2828, 4000, 5657, 8000, 11314, 16000, 22627, 32000, 45255, 64000, 90510};

// Indexed by the library's extended command number minus 1, so the order must follow that
// numbering.
const char *const kGearwickDt6Names[] = {"REFERENCE_SYSTEM_POWER (DT6)", "ENABLE_CURRENT_PROTECTOR (DT6)",
                                         "DISABLE_CURRENT_PROTECTOR (DT6)", "SELECT_DIMMING_CURVE (DT6)",
                                         "STORE_DTR_AS_FAST_FADE_TIME (DT6)"};

// Same indexing as above; the numbers are also the case labels of gearwickDt8Sentences(). Entry 3,
// for instance, is ACTIVATE in both places.
const char *const kGearwickDt8Names[] = {"SET_TEMPORARY_X_COORDINATE (DT8)",
                                         "SET_TEMPORARY_Y_COORDINATE (DT8)",
                                         "ACTIVATE (DT8)",
                                         "X_COORDINATE_STEP_UP (DT8)",
                                         "X_COORDINATE_STEP_DOWN (DT8)",
                                         "Y_COORDINATE_STEP_UP (DT8)",
                                         "Y_COORDINATE_STEP_DOWN (DT8)",
                                         "SET_TEMPORARY_COLOUR_TEMPERATURE_TC (DT8)",
                                         "COLOUR_TEMPERATURE_TC_STEP_COOLER (DT8)",
                                         "COLOUR_TEMPERATURE_TC_STEP_WARMER (DT8)",
                                         "SET_TEMPORARY_PRIMARY_N_DIMLEVEL (DT8)",
                                         "SET_TEMPORARY_RGB_DIMLEVEL (DT8)",
                                         "SET_TEMPORARY_WAF_DIMLEVEL (DT8)",
                                         "SET_TEMPORARY_RGBWAF_CONTROL (DT8)",
                                         "COPY_REPORT_TO_TEMPORARY (DT8)",
                                         "STORE_TY_PRIMARY_N (DT8)",
                                         "STORE_XY_COORDINATE_PRIMARY_N (DT8)",
                                         "STORE_COLOUR_TEMPERATURE_TC_LIMIT (DT8)",
                                         "STORE_GEAR_FEATURES (DT8)",
                                         "ASSIGN_COLOUR_TO_LINKED_CHANNEL (DT8)",
                                         "START_AUTO_CALIBRATION (DT8)"};

// Taken from the tables, so the range checks follow when a name is added.
constexpr int kGearwickDt6Count = int(sizeof(kGearwickDt6Names) / sizeof(kGearwickDt6Names[0]));
constexpr int kGearwickDt8Count = int(sizeof(kGearwickDt8Names) / sizeof(kGearwickDt8Names[0]));

QString gearwickTr(const char *text)
{
    // Free functions have no tr() of their own, so the context is named here and must match the
    // one in the translation files.
    return QCoreApplication::translate("QtKvlGearwick", text);
}

// Sentences of a description: each ended by a period (unless it carries
// its own), a line break between two.
QString gearwickSentences(const QStringList &sentences)
{
    // "A" and "B." give "A.", a line break, then "B.", with no break at the end.
    QString out;
    for (int i = 0; i < sentences.size(); ++i) {
        out += sentences.at(i);
        if (!sentences.at(i).endsWith(QLatin1Char('.')))
            out += QLatin1Char('.');
        if (i + 1 < sentences.size())
            out += QLatin1Char('\n');
    }
    return out;
}

QStringList gearwickAdvanced()
{
    return {gearwickTr("This is an advanced command which shouldn't be used from this software"),
            gearwickTr("If you wish to perform advanced settings, please use Gearwick")};
}

QStringList gearwickDt8Sentences(int n)
{
    const QString xy = gearwickTr("XY Chromaticity: colour type, representing the colour matching functions of a "
                                  "standard observer");
    switch (n) {
    case 1:
        return {xy, gearwickTr("Set the temporary %1 (0-65534)").arg(QStringLiteral("X chromaticity coordinate"))};
    case 2:
        return {xy, gearwickTr("Set the temporary %1 (0-65534)").arg(QStringLiteral("Y chromaticity coordinate"))};
    case 3:
        return {gearwickTr("Activate DT8 color setting"),
                gearwickTr("This command will stop any currently running fade, and start a new fade for colour only")};
    // Numbers 4 and 5 step X, 6 and 7 step Y; the even ones go up and the odd ones down.
    case 4:
    case 6:
        return {xy, gearwickTr("%1 is set 256 steps higher (256/65536) immediately without fading")
                        .arg(gearwickTr(n == 4 ? "X Coordinate" : "Y Coordinate"))};
    case 5:
    case 7:
        return {xy, gearwickTr("%1 is set 256 steps lower (256/65536) immediately without fading")
                        .arg(gearwickTr(n == 5 ? "X Coordinate" : "Y Coordinate"))};
    case 8:
        return {gearwickTr("Set temporary color temperature value."),
                gearwickTr("The value is expressed in units of 1 Mirek. A value of 0 will be ignored")};
    case 9:
        return {gearwickTr("The Color Temperature value is set 1 Mirek lower immediately without fading")};
    case 10:
        return {gearwickTr("The Color Temperature value is set 1 Mirek higher immediately without fading")};
    case 11:
        return {gearwickTr("The value (1-65536) is stored as Temporary Primary DIMLEVEL")};
    case 12:
        return {gearwickTr("The data in the DTR0 is set as Temporary RED DIMLEVEL"),
                gearwickTr("The data in the DTR1 is set as Temporary GREEN DIMLEVEL"),
                gearwickTr("The data in the DTR2 is set as Temporary BLUE DIMLEVEL")};
    case 13:
        return {gearwickTr("The data in the DTR0 is set as Temporary WHITE DIMLEVEL"),
                gearwickTr("The data in the DTR1 is set as Temporary AMBER DIMLEVEL"),
                gearwickTr("The data in the DTR2 is set as Temporary FREECOLOR DIMLEVEL")};
    // Within the name table this covers numbers 14 to 21, the storing and calibrating commands.
    default:
        return gearwickAdvanced();
    }
}

QString gearwickUnknownExtended()
{
    return gearwickTr("Unknown extended command") + QLatin1Char('.');
}

QString gearwickEnableDeviceType(int deviceType)
{
    return gearwickTr("This extended command must be preceded by command ENABLE DEVICE TYPE %1").arg(deviceType) +
           QLatin1Char('.');
}

QString gearwickExtendedDescription(int id, int deviceType)
{
    if (deviceType == 8) {
        const int n = Frlk_DaliTypeAndConstant::getDaliAppExtDt8CommandId(id);
        // Zero means the id does not belong to this device type. It then falls to the plain
        // "unknown" text at the end, without the device type heading.
        if (n != 0) {
            QString out = gearwickTr("Extended command") + QStringLiteral(" (") + gearwickTr("Device Type") +
                          QStringLiteral(": DT8)") + QLatin1Char('\n');
            // A number the name table does not reach keeps the heading but is described as
            // unknown.
            if (n < 1 || n > kGearwickDt8Count)
                return out + gearwickUnknownExtended();
            return out + gearwickSentences(gearwickDt8Sentences(n)) + QLatin1Char('\n') + gearwickEnableDeviceType(8);
        }
    } else if (deviceType == 6) {
        const int n = Frlk_DaliTypeAndConstant::getDaliAppExtDt6CommandId(id);
        if (n != 0) {
            QString out = gearwickTr("Extended command") + QStringLiteral(" (") + gearwickTr("Device Type") +
                          QStringLiteral(": DT6) ") + QLatin1Char('\n');
            // Numbers 1 to 4 share the warning against use from here; 5, the fast fade time, has a
            // text of its own.
            if (n >= 1 && n <= 4)
                out += gearwickSentences(gearwickAdvanced());
            else if (n == 5)
                out += gearwickSentences({gearwickTr("Saves the Fast Fade Time setting, which controls how quickly "
                                                     "lights dim when an emergency or quick-action command is given")});
            else
                return out + gearwickUnknownExtended();
            return out + QLatin1Char('\n') + gearwickEnableDeviceType(6);
        }
    }
    return gearwickUnknownExtended();
}

// The stand-alone variable a command names: the registered object of its
// UUID, and the text naming it in a device show.
bool gearwickVariableExists(const sDaliCommand &command)
{
    // A name whose object is no longer registered counts as no variable, so callers must handle
    // that case apart from a plain value.
    return !command.variable.isEmpty() && QKvlUuidManager::findObject(command.variable);
}

QString gearwickVariableName(const sDaliCommand &command)
{
    return gearwickVariableExists(command) ? command.variable : QString();
}

} // namespace

sDaliBusInfo::sDaliBusInfo(int busIndex)
    : bus(busIndex)
{
    // One empty name for each possible gear and group, so that both lists can be indexed by
    // address before anything has been discovered.
    for (int i = 0; i < Frlk_DaliTypeAndConstant::daliMaxGearOnBus(); ++i)
        gears << QString();
    for (int i = 0; i < Frlk_DaliTypeAndConstant::daliMaxGroupsOnBus(); ++i)
        groups << QString();
}

QtKvlGearwick::QtKvlGearwick(QObject *parent)
    : QObject(parent)
{
    // Comes first because mutex() reaches the lock through this object.
    m_thread = new CDaliThread(this);
    m_thread->start(QThread::HighPriority);
    // Published last; until then the running thread leaves its queue alone.
    g_gearwickInstance.store(this);
}

QtKvlGearwick::~QtKvlGearwick()
{
    // Needs the lock, so it has to run while m_thread is still set.
    releaseBuilt(true);
    CDaliThread *thread = m_thread;
    thread->stop();
    {
        QMutexLocker lock(&thread->mutex());
        // Cleared under the mutex, which is reached through the local pointer from here on because
        // mutex() would follow a null one.
        m_thread = nullptr;
    }
    QtKvlGearwick *self = this;
    // Withdraws this manager just when it is the published one; if another has taken its place,
    // that one stays. It precedes the deletion so that a send now ending does not write to the
    // log.
    g_gearwickInstance.compare_exchange_strong(self, nullptr);
    // Waits for the loop and deletes what is still queued.
    delete thread;
}

QtKvlGearwick *daliCommandManager()
{
    return g_gearwickInstance.load();
}

QMutex &QtKvlGearwick::mutex() const
{
    // Must not be called once the destructor has cleared m_thread.
    return m_thread->mutex();
}

// --- command catalogue -------------------------------------------------

bool QtKvlGearwick::hasAnswer(int id) const
{
    return Frlk_DaliTypeAndConstant::getDaliCommandAnswerType(id) != Frlk_DaliTypeAndConstant::NO_ANSWER;
}

bool QtKvlGearwick::isCommandOffered(int id) const
{
    // Commands that expect a reply are left out, as are ids outside the table. The range test
    // comes first, before the library is asked about the id.
    if (id < 0 || id >= CommandCount || hasAnswer(id))
        return false;
    const int type = Frlk_DaliTypeAndConstant::getDaliCommandType(id);
    if (type < 1 || type > 5)
        return false;
    if (Frlk_DaliTypeAndConstant::getDaliFrameFormat(id) != Frlk_DaliTypeAndConstant::FF_CONTROLGEAR)
        return false;
    // The checks above are not enough to be offered: the id must also be on this list, which holds
    // the level and scene commands, the device type 8 range and the three DTR loads among others.
    return (id >= 0 && id <= 28) || (id >= 156 && id <= 186) || id == 189 || id == 202 || id == 203 || id == 292 ||
           id == 293;
}

bool QtKvlGearwick::valueRange(int id, int &lowest, int &highest) const
{
    if (id < 0 || id >= CommandCount)
        return false;
    // On false the two outputs are left untouched, so the caller must test the result before using
    // them.
    switch (Frlk_DaliTypeAndConstant::getDaliCommandType(id)) {
    case Frlk_DaliTypeAndConstant::CT_LEVEL:
    case Frlk_DaliTypeAndConstant::CT_SPECIAL:
        lowest = 0;
        highest = 255;
        return true;
    case Frlk_DaliTypeAndConstant::CT_SPECIAL_2BYTES:
        lowest = 0;
        highest = 65535;
        return true;
    default:
        return false;
    }
}

namespace {

// The display name's 8-bit text (see QtKvlGearwick::commandName).
const char *gearwickCommandName(int id, int deviceType)
{
    // An id that is not part of the device type's extension falls through to the standard name, so
    // a level command marked with type 8 still reads correctly.
    if (deviceType == 6) {
        const int n = Frlk_DaliTypeAndConstant::getDaliAppExtDt6CommandId(id);
        if (n >= 1 && n <= kGearwickDt6Count)
            return kGearwickDt6Names[n - 1];
    } else if (deviceType == 8) {
        const int n = Frlk_DaliTypeAndConstant::getDaliAppExtDt8CommandId(id);
        if (n >= 1 && n <= kGearwickDt8Count)
            return kGearwickDt8Names[n - 1];
    }
    return Frlk_DaliTypeAndConstant::getDaliCommandName(id);
}

} // namespace

QString QtKvlGearwick::commandName(int id, int deviceType) const
{
    return QString::fromLatin1(gearwickCommandName(id, deviceType));
}

QString QtKvlGearwick::commandDescription(int id, int deviceType) const
{
    // The device type matters to the extended range alone; ids handled here read the same whatever
    // type they carry.
    switch (id) {
    case 1:
        return gearwickSentences({gearwickTr("Direct Arc Power Control (DAPC)"),
                                  gearwickTr("Set targetLevel (0-254) to DALI gear(s) using the current fade time, "
                                             "or stop a running fade (255)")});
    case 2:
        return gearwickSentences({gearwickTr("Set targetLevel to 0 without fading")});
    case 3:
        return gearwickSentences({gearwickTr("Start or continue a fade up for 200ms at the current fade rate")});
    case 4:
        return gearwickSentences({gearwickTr("Start or continue a fade down for 200ms at the current fade rate")});
    case 5:
        return gearwickSentences({gearwickTr("Increment targetLevel by 1 without fading")});
    case 6:
        return gearwickSentences({gearwickTr("Decrement targetLevel by 1 without fading")});
    case 7:
        return gearwickSentences({gearwickTr("Set targetLevel to MAX level without fading")});
    case 8:
        return gearwickSentences({gearwickTr("Set targetLevel to MIN level without fading")});
    case 9:
        return gearwickSentences(
            {gearwickTr("Decrement targetLevel by 1 without fading, turning off if already at MIN level")});
    case 10:
        return gearwickSentences(
            {gearwickTr("Increments targetLevel by 1 without fading, turning on to MIN level if currently off")});
    case 12:
        return gearwickSentences(
            {gearwickTr("Set targetLevel to the last active (non-zero) level, using the current fade time")});
    case 189:
    case 202:
    case 203:
        return gearwickSentences({gearwickTr("Store targetLevel into DTR (Data Transfer Register) %1")
                                      .arg(id == 189 ? 0 : id == 202 ? 1 : 2)});
    default:
        break;
    }
    // Scenes are shown counted from 1: id 13 is scene 1 and id 28 is scene 16. A scene preset with
    // parameter 0 therefore shows as scene 1.
    if (id >= 13 && id <= 28) {
        return gearwickSentences({gearwickTr("Set targetLevel to the value stored in scene %1, using the current fade "
                                             "time, or no change if the value stored in the scene is 255")
                                      .arg(id - 12)});
    }
    if (id >= 156 && id <= 186)
        return gearwickExtendedDescription(id, deviceType);
    return QString();
}

QString QtKvlGearwick::targetText(const sDaliTarget &target) const
{
    // Addresses read as everywhere else in DALI texts: "bus:address" with
    // the address counted from 0, "-" when not patched.
    switch (target.kind) {
    case 1: {
        // The gear may have been deleted or be unpatched. Either way a default address is shown,
        // and a missing gear also gives an empty name.
        const CFixture *gear = target.fixtureObject();
        const CDaliAddr address = gear && gear->getAddress() ? CDaliAddr(*gear->getAddress()) : CDaliAddr();
        // Both texts go in with one arg() call, so a percent sign and digit inside the name are
        // not taken for a placeholder.
        return QStringLiteral("%1 (%2)").arg(gear ? gear->getName() : QString(), address.toString());
    }
    case 2: {
        const IDaliGroup *group = target.groupInfo();
        const CDaliGroupAddr address = group ? group->daliGroupAddress() : CDaliGroupAddr();
        return QStringLiteral("%1 (%2)").arg(group ? group->daliGroupName() : QString(), address.toString());
    }
    default:
        // Buses are counted from 0 inside and from 1 in the text: bus 0 reads "BROADCAST BUS(1)".
        return QStringLiteral("BROADCAST BUS(%1)").arg(target.bus + 1);
    }
}

QString QtKvlGearwick::commandText(const sDaliCommand *command, const sDaliTarget &target, bool targetOnly) const
{
    if (!command)
        return QString();
    QString text = targetText(target);
    if (targetOnly)
        return text;
    text += QStringLiteral(" - ") + commandName(command->id, command->deviceType);
    // Value type 0 is a plain number; otherwise the variable is shown. If that variable is not
    // registered, the text ends without brackets.
    if (command->valueType == 0)
        text += QStringLiteral("(%1)").arg(command->value);
    else if (gearwickVariableExists(*command))
        text += QStringLiteral("(%1)").arg(gearwickVariableName(*command));
    return text;
}

QString QtKvlGearwick::commandTextForTarget(const sDaliCommand *command, int targetIndex, bool targetOnly) const
{
    if (!command)
        return QString();
    // A negative index means the first target, while one past the end gives an empty text.
    const int index = qMax(0, targetIndex);
    if (index >= command->targets.size())
        return QString();
    return commandText(command, command->targets.at(index), targetOnly);
}

QString QtKvlGearwick::commandsSummary(const QList<sDaliCommand *> &commands) const
{
    if (commands.isEmpty())
        return QStringLiteral("-");
    QStringList parts;
    for (const sDaliCommand *command : commands) {
        if (!command)
            continue;
        QString name = commandName(command->id, command->deviceType);
        // Drops the device type suffix so the value can take its place: "ACTIVATE (DT8)" with
        // value 0 becomes "ACTIVATE (0)". The space before the bracket survives the cut.
        const int bracket = name.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            name.truncate(bracket);
        if (command->valueType == 0)
            name += QStringLiteral("(%1)").arg(command->value);
        else if (gearwickVariableExists(*command))
            name += QStringLiteral("(%1)").arg(gearwickVariableName(*command));
        else
            name += QStringLiteral("(%1)").arg(gearwickTr("Unknown"));
        parts << name;
    }
    return parts.join(QStringLiteral(", "));
}

// --- building ------------------------------------------------------------

namespace {

// Where a target's commands go; false when it cannot be addressed (no gear
// or group, not patched).
bool gearwickDestination(const sDaliTarget &target, Frlk_DaliDestination &out)
{
    switch (target.kind) {
    case 1: {
        const CFixture *gear = target.fixtureObject();
        const CFixtureAddr *a = gear ? gear->getAddress() : nullptr;
        // Patch addresses count from 1 and 0 means not patched, while the bus counts from 0:
        // address 1 goes out as short address 0. The upper bound must be tested before the value
        // is narrowed to 8 bits.
        if (!a || a->getAddress() == 0 || a->getAddress() > CDaliAddr::ChannelsPerUniverse)
            return false;
        out = Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, quint8(a->getAddress() - 1));
        return true;
    }
    case 2: {
        const IDaliGroup *group = target.groupInfo();
        const int address = group ? group->daliGroupAddress().getAddress() : 0;
        // Groups follow the same rule, so group 16 of the patch would be 15 on the bus if the
        // bound allows it.
        if (address == 0 || address > CDaliGroupAddr::ChannelsPerUniverse)
            return false;
        out = Frlk_DaliDestination(Frlk_DaliDestination::Group, quint8(address - 1));
        return true;
    }
    case 4:
        out = Frlk_DaliDestination(Frlk_DaliDestination::Broadcast, 0);
        return true;
    // Any other kind still succeeds, with a destination of type None, so its commands are built
    // rather than dropped.
    default:
        out = Frlk_DaliDestination(Frlk_DaliDestination::None, 255);
        return true;
    }
}

// The library command of an entry to a destination already worked out.
Frlk_DaliCommand gearwickCommand(const sDaliCommand &command, Frlk_DaliDestination destination, bool live)
{
    const int type = Frlk_DaliTypeAndConstant::getDaliCommandType(command.id);
    // Special commands, such as the DTR loads, are not addressed to a gear or group, so the
    // target's type is replaced. The destination is a copy, and the next command starts from the
    // target's own again.
    if (type == Frlk_DaliTypeAndConstant::CT_SPECIAL || type == Frlk_DaliTypeAndConstant::CT_SPECIAL_2BYTES)
        destination.type = Frlk_DaliDestination::Special;
    Frlk_TsaVariable value(qint32(command.value));
    // A live build puts 0 in place of the variable; the other builds refer to it by name. When the
    // variable is not registered, the stored number set above is used.
    if (command.valueType == 1 && gearwickVariableExists(command)) {
        value = live ? Frlk_TsaVariable(0)
                     : Frlk_TsaVariable(Frlk_WString(gearwickVariableName(command).toStdWString()));
    }
    Frlk_DaliCommand built(destination, command.id, value, Frlk_DaliTypeAndConstant::DFT_ANY);
    // Only types 6 and 8 are passed on; another value is sent as a standard command with type 0.
    built.setTargetType(command.deviceType == 6 || command.deviceType == 8 ? command.deviceType : 0);
    return built;
}

} // namespace

Frlk_DaliCommand *QtKvlGearwick::buildCommand(const sDaliCommand *command, const sDaliTarget &target, bool live)
{
    Frlk_DaliDestination destination;
    // Null tells the caller that the target cannot be addressed. buildFrom() differs here: it
    // returns an action without commands.
    if (!command || !gearwickDestination(target, destination))
        return nullptr;
    auto *built = new Frlk_DaliCommand(gearwickCommand(*command, destination, live));
    QMutexLocker lock(&mutex());
    // The list remembers the object until releaseBuilt() deletes it, so callers must not delete it
    // themselves.
    m_builtCommands.append(built);
    return built;
}

Frlk_DaliAction *QtKvlGearwick::buildPresetAction(const CDaliAction *action, const sDaliTarget &target,
                                                 int universeIndex)
{
    return buildFrom(action, target, false, universeIndex);
}

Frlk_DaliAction *QtKvlGearwick::buildAction(const IDaliRack *rack, const sDaliTarget &target, bool live,
                                           int universeIndex)
{
    return buildFrom(rack ? rack->daliAction() : nullptr, target, live, universeIndex);
}

Frlk_DaliAction *QtKvlGearwick::buildFrom(const CDaliAction *action, const sDaliTarget &target, bool live,
                                         int universeIndex)
{
    auto *built = new Frlk_DaliAction;
    // A negative index asks for the target's own bus, and a bus that is negative too becomes 0:
    // index -1 with bus 2 gives universe 2.
    built->setUniverseIndex(quint8(universeIndex >= 0 ? universeIndex : qMax(0, target.busIndex())));
    // The target resolves once for all the commands (the commands are
    // copies, as buildCommand's would be).
    Frlk_DaliDestination destination;
    // With no action or an unreachable target the result stays empty but is not null; enqueue()
    // later deletes such an action instead of queueing it.
    if (action && gearwickDestination(target, destination)) {
        for (const sDaliCommand *command : action->commands()) {
            // Commands past the library's limit are left out, and those before it are kept in
            // order.
            if (built->getCommands().size() >= Frlk_DaliAction::MaxCommands)
                break;
            if (command)
                built->addCommand(gearwickCommand(*command, destination, live));
        }
    }
    QMutexLocker lock(&mutex());
    m_builtActions.append(built);
    return built;
}

void QtKvlGearwick::releaseBuilt(bool deleteActions)
{
    QList<Frlk_DaliAction *> actions;
    QList<Frlk_DaliCommand *> commands;
    {
        // The lists are swapped out under the lock and deleted after it, so the sender thread is
        // not held up by the deletions.
        QMutexLocker lock(&mutex());
        actions.swap(m_builtActions);
        commands.swap(m_builtCommands);
    }
    // Pass false once the actions have gone to enqueue(): the queue deletes them, and deleting
    // them here too would free them twice. The single commands are deleted in both cases.
    if (deleteActions)
        qDeleteAll(actions);
    qDeleteAll(commands);
}

int QtKvlGearwick::builtActionCount() const
{
    QMutexLocker lock(&mutex());
    return m_builtActions.size();
}

// --- send queue ----------------------------------------------------------

void QtKvlGearwick::enqueue(const QList<sDaliQueuedAction> &entries)
{
    QList<Frlk_DaliAction *> refused;
    int queued = 0;
    bool warn = false;
    qint64 behindUs = 0;
    {
        QMutexLocker lock(&mutex());
        for (const sDaliQueuedAction &entry : entries) {
            if (!entry.action)
                continue;
            // Ownership has passed to this call, so an entry with no interface or no commands is
            // collected for deletion. Entries without an action are simply skipped.
            if (!entry.dali || entry.action->getCommands().empty()) {
                refused.append(entry.action);
                continue;
            }
            // The whole batch goes in under one lock, so entries from another thread cannot land
            // in the middle of it.
            m_thread->m_queue.append(entry);
        }
        queued = m_thread->m_queue.size();
        if (queued <= BacklogWarning) {
            // Re-arms the warning. The exchange below lets it through once for each backlog,
            // however many calls find the queue too long.
            m_backlogWarned = false;
        } else if (!m_backlogWarned.exchange(true)) {
            warn = true;
            // Each waits for the pause and for its frames on the line.
            const qint64 perFrameUs = m_thread->averageCommandUs();
            // Two waiting actions of one frame each at 29333 us add 2 * (40000 + 29333) = 138666
            // us, reported as 139 ms. The action being sent has left the queue and is not counted.
            for (const sDaliQueuedAction &waiting : qAsConst(m_thread->m_queue))
                behindUs += CDaliThread::IntervalMs * 1000 + CDaliThread::frameCount(*waiting.action) * perFrameUs;
        }
    }
    qDeleteAll(refused);
    if (warn) {
        qWarning().noquote() << QStringLiteral("QtKvlGearwick::enqueue: %1 DALI actions waiting, sending is %2 ms "
                                               "behind")
                                    .arg(queued)
                                    .arg((behindUs + 500) / 1000);
    }
}

void QtKvlGearwick::clearQueue(bool deleteActions)
{
    Q_UNUSED(deleteActions)
    QList<sDaliQueuedAction> dropped;
    {
        QMutexLocker lock(&mutex());
        // An action already being sent is no longer in the queue, so it runs to its end and the
        // thread deletes it.
        dropped.swap(m_thread->m_queue);
        m_backlogWarned = false;
        m_thread->m_idle.wakeAll();
    }
    // Nobody else holds a queued action: dropping it without deleting it
    // would only lose it.
    for (const sDaliQueuedAction &entry : qAsConst(dropped))
        delete entry.action;
}

void QtKvlGearwick::purgeInterface(Frlk_DaliInterface *dali)
{
    if (!dali)
        return;
    QList<Frlk_DaliAction *> dropped;
    {
        QMutexLocker lock(&mutex());
        QList<sDaliQueuedAction> &queue = m_thread->m_queue;
        // Runs backwards so that taking an entry out does not shift those still to be looked at.
        for (int i = queue.size() - 1; i >= 0; --i) {
            if (queue.at(i).dali == dali)
                dropped.append(queue.takeAt(i).action);
        }
        // Waits out a send under way on this interface. The wait releases the mutex, which the
        // thread needs to clear m_sending, so this must not be called from the sender thread.
        while (m_thread->m_sending == dali)
            m_thread->m_idle.wait(&mutex());
    }
    qDeleteAll(dropped);
}

int QtKvlGearwick::queuedCount() const
{
    QMutexLocker lock(&mutex());
    return m_thread->m_queue.size();
}

bool QtKvlGearwick::waitIdle(int timeoutMs) const
{
    // One deadline for the whole call, so repeated wakes do not lengthen it.
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&mutex());
    while (!m_thread->m_queue.isEmpty() || m_thread->m_sending) {
        // After a timeout the state is tested once more, since the last send may have ended just
        // as the time ran out.
        if (!m_thread->m_idle.wait(&mutex(), deadline))
            return m_thread->m_queue.isEmpty() && !m_thread->m_sending;
    }
    return true;
}

// Counts attempts: the thread adds one for each action it tried, including those the interface
// refused.
quint64 QtKvlGearwick::sentCount() const
{
    QMutexLocker lock(&mutex());
    return m_thread->m_sent;
}

// --- DALI log ------------------------------------------------------------

void QtKvlGearwick::logCommands(const CDaliAction *action, int targetIndex, QStringList *pending)
{
    const IDaliRack *rack = action ? action->rack() : nullptr;
    // Without a rack or targets there is nobody to name in the lines, so nothing is logged and no
    // numbers are used up.
    if (!rack || rack->daliTargets().isEmpty())
        return;
    const QList<sDaliTarget> &targets = rack->daliTargets();
    // An index outside the list is held at its ends: 5 with three targets logs the third.
    const sDaliTarget &target = targets.at(qBound(0, targetIndex, targets.size() - 1));
    // commandText() of each command, the target's part made once; the
    // engine tick logs every command it queues, so each line is made in
    // one buffer.
    const QString targetPart = targetText(target) + QStringLiteral(" - ");
    QStringList lines;
    lines.reserve(action->commandCount());
    // The number is taken when the line is made, so lines held back in pending can reach the log
    // after higher numbers.
    const auto startLine = [&targetPart](int id, int deviceType) {
        QString line;
        line.reserve(targetPart.size() + 64);
        line += QString::number(g_gearwickLogCounter.fetch_add(1));
        line += QLatin1String(" : ");
        line += targetPart;
        line += QLatin1String(gearwickCommandName(id, deviceType));
        return line;
    };
    // The lines follow the frames: the library sends ENABLE DEVICE TYPE
    // before a device-type command unless the action's own enable of that
    // type is the command right before (Frlk_DaliUniverse).
    int enabled = 0;
    for (const sDaliCommand *command : action->commands()) {
        if (!command)
            continue;
        // A lone type 8 command gets an extra enable line in front. When the action has its own
        // enable with value 8 just before, the two agree and no line is added.
        const int toEnable = Frlk_DaliUniverse::deviceTypeToEnable(command->id, command->deviceType);
        if (toEnable != 0 && toEnable != enabled)
            lines << startLine(Frlk_DaliTypeAndConstant::DCI_ENABLE_DEVICE_TYPE, 0) + QLatin1Char('(') +
                         QString::number(toEnable) + QLatin1Char(')');
        QString line = startLine(command->id, command->deviceType);
        if (command->valueType == 0) {
            line += QLatin1Char('(');
            line += QString::number(command->value);
            line += QLatin1Char(')');
        } else if (gearwickVariableExists(*command)) {
            line += QLatin1Char('(');
            line += gearwickVariableName(*command);
            line += QLatin1Char(')');
        }
        lines << line;
        // Recomputed for each command, so an enable counts for the next one alone. An enable whose
        // value comes from a variable counts as 0, because its type is not known here.
        enabled = command->id == Frlk_DaliTypeAndConstant::DCI_ENABLE_DEVICE_TYPE && command->valueType == 0
                      ? command->value
                      : 0;
    }
    // Lets the caller keep the lines with a queued entry; the thread writes an entry's lines to
    // the log after the send, marked if it failed.
    if (pending) {
        *pending += lines;
        return;
    }
    QMutexLocker lock(&mutex());
    appendLogLocked(lines);
}

void QtKvlGearwick::appendLogLocked(const QStringList &lines)
{
    // The caller must hold the mutex. The oldest lines go first, so a batch longer than the limit
    // keeps its last lines.
    m_log += lines;
    while (m_log.size() > MaxLogLines)
        m_log.removeFirst();
}

QStringList QtKvlGearwick::logLines() const
{
    QMutexLocker lock(&mutex());
    return m_log;
}

int QtKvlGearwick::fadeTimeMs(int code) const
{
    // A code outside the table gives 0, the same as code 0, so the result alone does not tell them
    // apart.
    return code >= 0 && code < FadeTimeCount ? kGearwickFadeTimes[code] : 0;
}

// --- discovered buses ------------------------------------------------------

sDaliBusInfo QtKvlGearwick::busInfo(int bus)
{
    QMutexLocker lock(&mutex());
    for (const sDaliBusInfo &info : qAsConst(m_buses)) {
        if (info.bus == bus)
            return info;
    }
    // Asking for an unknown bus adds an entry with empty names. The result is a copy, so changes
    // to it count only after setBusInfo().
    m_buses.append(sDaliBusInfo(bus));
    return m_buses.last();
}

void QtKvlGearwick::setBusInfo(const sDaliBusInfo &info)
{
    QMutexLocker lock(&mutex());
    // Replaces the whole entry, names included. Searching before appending keeps one entry per
    // bus, which removeBusInfo() relies on.
    for (sDaliBusInfo &existing : m_buses) {
        if (existing.bus == info.bus) {
            existing = info;
            return;
        }
    }
    m_buses.append(info);
}

void QtKvlGearwick::removeBusInfo(int bus)
{
    QMutexLocker lock(&mutex());
    for (int i = 0; i < m_buses.size(); ++i) {
        // The first match is the sole one, so the loop can end here, before the removal shifts the
        // indices.
        if (m_buses.at(i).bus == bus) {
            m_buses.removeAt(i);
            return;
        }
    }
}
