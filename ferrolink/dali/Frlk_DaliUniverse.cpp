#include "Frlk_DaliUniverse.h"

#include "Frlk_DaliAction.h"
#include "Frlk_DaliBroadcast.h"
#include "Frlk_DaliFixture.h"
#include "Frlk_DaliGroup.h"
#include "Frlk_DaliInterface.h"
#include "Frlk_Device.h"
#include "Frlk_Log.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using FrlkDaliUTc = Frlk_DaliTypeAndConstant;

// Special command bytes (IEC 62386-102).
constexpr uint8_t FRLK_DALIU_TERMINATE = 0xA1;
constexpr uint8_t FRLK_DALIU_INITIALISE = 0xA5;
constexpr uint8_t FRLK_DALIU_RANDOMISE = 0xA7;
constexpr uint8_t FRLK_DALIU_COMPARE = 0xA9;
constexpr uint8_t FRLK_DALIU_WITHDRAW = 0xAB;
constexpr uint8_t FRLK_DALIU_SEARCHADDRH = 0xB1;
constexpr uint8_t FRLK_DALIU_SEARCHADDRM = 0xB3;
constexpr uint8_t FRLK_DALIU_SEARCHADDRL = 0xB5;
constexpr uint8_t FRLK_DALIU_PROGRAM_SHORT_ADDRESS = 0xB7;
constexpr uint8_t FRLK_DALIU_VERIFY_SHORT_ADDRESS = 0xB9;
// Commands.
constexpr uint8_t FRLK_DALIU_RESET = 0x20;
constexpr uint8_t FRLK_DALIU_SET_SHORT_ADDRESS = 0x80;
constexpr uint8_t FRLK_DALIU_QUERY_CONTROL_GEAR_PRESENT = 0x91;
// Gear with the same random address that keep drawing the same again are
// given up after this many new draws.
constexpr int FRLK_DALIU_MAX_REDRAWS = 32;

// Sets the error (12 not open, 14 gone) when the device cannot carry frames.
bool frlkDaliUIsDeviceOpen(Frlk_Device *device)
{
    const Frlk_DeviceState state = device->getDeviceState();
    if (state == Frlk_DS_Open || state == Frlk_DS_OpenPartial)
        return true;
    if (state == Frlk_DS_Destroyed || state == Frlk_DS_Error_Disconnected)
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "Device disconnected [" + device->getPathUid() + "]");
    else
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen, "Device not open [" + device->getPathUid() + "]");
    return false;
}

} // namespace

std::shared_ptr<Frlk_DaliUniverse> Frlk_DaliUniverse::create(Frlk_DaliInterface *dali, int universeNumber,
                                                             const std::shared_ptr<Frlk_DaliBusBackend> &backend,
                                                             const Poster &poster)
{
    std::shared_ptr<Frlk_DaliUniverse> u(new Frlk_DaliUniverse(dali, universeNumber, backend, poster));
    const std::weak_ptr<Frlk_DaliUniverse> weak = u;
    for (uint8_t g = 0; g < 16; ++g)
        u->m_groups[g] = std::make_shared<Frlk_DaliGroup>(weak, g);
    u->m_broadcast = std::make_shared<Frlk_DaliBroadcast>(weak);
    if (backend) {
        backend->setPowerChangeHandler(u.get(), [weak] {
            if (std::shared_ptr<Frlk_DaliUniverse> self = weak.lock())
                self->onPowerChanged();
        });
        u->m_status = backend->isPowered() ? FrlkDaliUTc::BS_IDLE : FrlkDaliUTc::BS_POWER_DOWN;
    }
    return u;
}

Frlk_DaliUniverse::Frlk_DaliUniverse(Frlk_DaliInterface *dali, int universeNumber,
                                     const std::shared_ptr<Frlk_DaliBusBackend> &backend, const Poster &poster)
    : m_number(universeNumber), m_backend(backend), m_dali(dali), m_poster(poster)
{
}

Frlk_DaliUniverse::~Frlk_DaliUniverse()
{
    if (m_backend)
        m_backend->setPowerChangeHandler(this, nullptr);
}

void Frlk_DaliUniverse::detach()
{
    if (m_backend)
        m_backend->setPowerChangeHandler(this, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        m_poster = nullptr;
    }
    std::lock_guard<std::recursive_mutex> bus(m_busMutex);
    std::lock_guard<std::mutex> attach(m_attachMutex);
    m_dali = nullptr;
}

Frlk_DaliInterface *Frlk_DaliUniverse::getDaliInterface() const
{
    std::lock_guard<std::mutex> lock(m_attachMutex);
    return m_dali;
}

void Frlk_DaliUniverse::onPowerChanged()
{
    // Tell the listeners on the library's thread, not the one that switched
    // the power.
    std::lock_guard<std::mutex> lock(m_postMutex);
    if (!m_poster)
        return;
    const std::weak_ptr<Frlk_DaliUniverse> weak = shared_from_this();
    m_poster([weak] {
        if (std::shared_ptr<Frlk_DaliUniverse> self = weak.lock())
            self->refreshBusStatus();
    });
}

void Frlk_DaliUniverse::setStatus(Frlk_DaliBusStatus status)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_statusMutex);
        changed = m_status.exchange(status) != status;
    }
    if (changed) {
        m_statusListeners.notify(
            [this, status](BusStatusListener *listener) { listener->onBusStatusChanged(this, status); });
    }
}

bool Frlk_DaliUniverse::refreshBusStatus()
{
    {
        std::lock_guard<std::mutex> lock(m_attachMutex);
        if (!m_dali) {
            FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
            return false;
        }
        if (!frlkDaliUIsDeviceOpen(m_dali->getDevice()))
            return false;
    }
    setStatus(m_backend && m_backend->isPowered() ? FrlkDaliUTc::BS_IDLE : FrlkDaliUTc::BS_POWER_DOWN);
    return true;
}

bool Frlk_DaliUniverse::checkUsable()
{
    {
        std::lock_guard<std::mutex> lock(m_attachMutex);
        if (!m_dali || !m_backend) {
            FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
            return false;
        }
        if (!frlkDaliUIsDeviceOpen(m_dali->getDevice()))
            return false;
    }
    if (!m_backend->isPowered()) {
        setStatus(FrlkDaliUTc::BS_POWER_DOWN);
        FRLK_SET_ERROR(Frlk_Error_Dali_BusNotPowered, "DALI bus " + std::to_string(m_number + 1) + " is not powered");
        return false;
    }
    return true;
}

bool Frlk_DaliUniverse::runOnBus(const std::function<bool(Transaction &)> &exchange)
{
    std::lock_guard<std::recursive_mutex> bus(m_busMutex);
    if (!checkUsable())
        return false;
    Transaction t(*this);
    const bool ok = exchange(t);
    if (!t.isLost() && getBusStatus() != FrlkDaliUTc::BS_IDLE)
        setStatus(FrlkDaliUTc::BS_IDLE);
    return ok;
}

// Transaction -----------------------------------------------------------

bool Frlk_DaliUniverse::Transaction::exchange(const Frlk_DaliFrame &frame, Frlk_DaliReply &reply, bool twice)
{
    if (m_lost) {
        if (m_deviceGone)
            FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
        else
            FRLK_SET_ERROR(Frlk_Error_Dali_BusNotPowered, "DALI bus not powered");
        return false;
    }
    reply = twice ? m_universe.m_backend->transmitTwice(frame) : m_universe.m_backend->transmit(frame);
    if (reply.kind == Frlk_DaliReply::NotSent) {
        m_sentAny = false;
        m_lost = true;
        // A powered bus that carries nothing went with its device: the
        // bus keeps its status, the job ends as the device's did.
        if (m_universe.m_backend->isPowered()) {
            m_deviceGone = true;
            FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
            return false;
        }
        m_universe.setStatus(FrlkDaliUTc::BS_POWER_DOWN);
        FRLK_SET_ERROR(Frlk_Error_Dali_BusNotPowered,
                       "DALI bus " + std::to_string(m_universe.m_number + 1) + " is not powered");
        return false;
    }
    m_sentAny = true;
    m_last = frame;
    return true;
}

bool Frlk_DaliUniverse::Transaction::enableDeviceType(uint8_t type)
{
    const Frlk_DaliFrame enable = Frlk_DaliFrame::gear(0xC1, type);
    if (m_sentAny && m_last == enable)
        return true;
    return send(0xC1, type);
}

bool Frlk_DaliUniverse::Transaction::send(uint8_t addressByte, uint8_t opcodeByte)
{
    Frlk_DaliReply reply;
    return exchange(Frlk_DaliFrame::gear(addressByte, opcodeByte), reply);
}

bool Frlk_DaliUniverse::Transaction::sendTwice(uint8_t addressByte, uint8_t opcodeByte)
{
    Frlk_DaliReply reply;
    return exchange(Frlk_DaliFrame::gear(addressByte, opcodeByte), reply, true);
}

bool Frlk_DaliUniverse::Transaction::send24(uint8_t addressByte, uint8_t instanceByte, uint8_t opcodeByte)
{
    Frlk_DaliReply reply;
    return exchange(Frlk_DaliFrame::device(addressByte, instanceByte, opcodeByte), reply);
}

bool Frlk_DaliUniverse::Transaction::queryValue(uint8_t addressByte, uint8_t opcodeByte, uint8_t &value)
{
    Frlk_DaliReply reply;
    if (!exchange(Frlk_DaliFrame::gear(addressByte, opcodeByte), reply))
        return false;
    if (reply.kind == Frlk_DaliReply::Answer) {
        value = reply.value;
        return true;
    }
    if (reply.kind == Frlk_DaliReply::Collision)
        FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "Several DALI gear answered at once");
    else
        FRLK_SET_ERROR(Frlk_Error_Timeout, "No answer from the DALI gear");
    return false;
}

bool Frlk_DaliUniverse::Transaction::queryYes(uint8_t addressByte, uint8_t opcodeByte, bool &yes)
{
    Frlk_DaliReply reply;
    if (!exchange(Frlk_DaliFrame::gear(addressByte, opcodeByte), reply))
        return false;
    yes = reply.kind != Frlk_DaliReply::NoAnswer;
    return true;
}

// Commands --------------------------------------------------------------

bool Frlk_DaliUniverse::sendDaliCommand(const Frlk_DaliCommand &command, uint8_t &answer, bool)
{
    answer = 0;
    uint8_t got = 0;
    const bool ok = runOnBus([&](Transaction &t) { return sendCommandOnBus(t, command, got); });
    answer = got;
    return ok;
}

bool Frlk_DaliUniverse::sendDaliCommand(const Frlk_DaliCommand &command, bool wait)
{
    uint8_t answer = 0;
    return sendDaliCommand(command, answer, wait);
}

int Frlk_DaliUniverse::deviceTypeToEnable(int commandId, int targetType)
{
    if ((targetType != 6 && targetType != 8) || commandId < 0 || commandId >= FrlkDaliUTc::DCI_COUNT)
        return 0;
    const FrlkDaliUTc::Frlk_DaliCommandInfos info =
        FrlkDaliUTc::getDaliCommandInfos(FrlkDaliUTc::Frlk_DaliCommandId(commandId));
    // Application extended commands (opcodes 0xE0 up) of control gear.
    const bool standard = info.type != FrlkDaliUTc::CT_SPECIAL && info.type != FrlkDaliUTc::CT_SPECIAL_2BYTES;
    return standard && info.frameFormat == FrlkDaliUTc::FF_CONTROLGEAR && info.code >= 0xE0 ? targetType : 0;
}

bool Frlk_DaliUniverse::sendAction(const Frlk_DaliAction &action)
{
    return runOnBus([&](Transaction &t) {
        bool ok = true;
        for (const Frlk_DaliCommand &command : action.getCommands()) {
            uint8_t answer = 0;
            if (!sendCommandOnBus(t, command, answer)) {
                ok = false;
                if (t.isLost())
                    break;
            }
        }
        return ok;
    });
}

bool Frlk_DaliUniverse::sendCommandOnBus(Transaction &t, const Frlk_DaliCommand &command, uint8_t &answer)
{
    const int id = command.getCommandId();
    if (id < 0 || id >= FrlkDaliUTc::DCI_COUNT) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DALI command " + std::to_string(id));
        return false;
    }
    if (command.getValue().isVariable()) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter,
                       "The value of a stand-alone variable is only known on the device that runs the show");
        return false;
    }
    const FrlkDaliUTc::Frlk_DaliCommandInfos info = FrlkDaliUTc::getDaliCommandInfos(FrlkDaliUTc::Frlk_DaliCommandId(id));
    const int32_t value = command.getValue().toInt32();
    auto valueByte = [&](uint8_t &out) {
        if (value < 0 || value > 255) {
            FRLK_SET_ERROR(Frlk_Error_InvalidParameter, std::string("Value ") + std::to_string(value) + " out of 0-255 for "
                                                            + info.name);
            return false;
        }
        out = uint8_t(value);
        return true;
    };
    auto interpret = [&](FrlkDaliUTc::Frlk_DaliAnswerType type, const Frlk_DaliReply &reply) {
        switch (type) {
        case FrlkDaliUTc::VALUE_ANSWER:
        case FrlkDaliUTc::VALUE_OR_NO_ANSWER:
            if (reply.kind == Frlk_DaliReply::Answer) {
                answer = reply.value;
                return true;
            }
            if (reply.kind == Frlk_DaliReply::Collision) {
                FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "Several DALI gear answered at once");
                return false;
            }
            if (type == FrlkDaliUTc::VALUE_OR_NO_ANSWER)
                return true;
            FRLK_SET_ERROR(Frlk_Error_Timeout, "No answer from the DALI gear");
            return false;
        case FrlkDaliUTc::BOOL_ANSWER:
            if (reply.kind == Frlk_DaliReply::Collision) {
                FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "Several DALI gear answered at once");
                return false;
            }
            answer = reply.kind == Frlk_DaliReply::Answer ? 0xFF : 0;
            return true;
        case FrlkDaliUTc::BOOL_ANSWER_WITH_COLLISIONS:
            answer = reply.kind == Frlk_DaliReply::NoAnswer ? 0 : 0xFF;
            return true;
        default: return true;
        }
    };

    if (info.frameFormat == FrlkDaliUTc::FF_CONTROLDEVICE) {
        if (info.type == FrlkDaliUTc::CT_SPECIAL) {
            uint8_t data = 0;
            return valueByte(data) && t.send24(0xC1, info.code, data);
        }
        if (info.type == FrlkDaliUTc::CT_SPECIAL_2BYTES) {
            if (value < 0 || value > 0xFFFF) {
                FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Value " + std::to_string(value) + " out of 0-65535");
                return false;
            }
            return t.send24(info.code, uint8_t(value >> 8), uint8_t(value));
        }
        uint8_t a = 0;
        const Frlk_DaliDestination &d = command.getDestination();
        switch (d.type) {
        case Frlk_DaliDestination::ShortAddress:
        case Frlk_DaliDestination::Group:
            if (!Frlk_DaliTarget::addressByteOf(d, true, a))
                return false;
            break;
        case Frlk_DaliDestination::BroadcastUnaddressed: a = 0xFD; break;
        case Frlk_DaliDestination::Broadcast: a = 0xFF; break;
        default:
            return Frlk_DaliTarget::addressByteOf(d, true, a);
        }
        // Device commands go to instance byte 0xFE; instance commands to the
        // instance given as the value.
        uint8_t instance = 0xFE;
        if (info.code >= 0x60) {
            if (value < 0 || value > 31) {
                FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Instance " + std::to_string(value) + " out of 0-31");
                return false;
            }
            instance = uint8_t(value);
        }
        if (info.sendTwice)
            return t.send24(a, instance, info.code) && t.send24(a, instance, info.code);
        Frlk_DaliReply reply;
        return t.exchange(Frlk_DaliFrame::device(a, instance, info.code), reply) && interpret(info.answer, reply);
    }

    switch (info.type) {
    case FrlkDaliUTc::CT_UNKNOWN: return true; // "NONE" sends nothing
    case FrlkDaliUTc::CT_LEVEL: {
        uint8_t a = 0;
        uint8_t level = 0;
        return Frlk_DaliTarget::addressByteOf(command.getDestination(), false, a) && valueByte(level) && t.send(a, level);
    }
    case FrlkDaliUTc::CT_SPECIAL: {
        uint8_t data = 0;
        if (!valueByte(data))
            return false;
        if (info.sendTwice)
            return t.sendTwice(info.code, data);
        Frlk_DaliReply reply;
        return t.exchange(Frlk_DaliFrame::gear(info.code, data), reply) && interpret(info.answer, reply);
    }
    case FrlkDaliUTc::CT_SPECIAL_2BYTES:
        if (value < 0 || value > 0xFFFF) {
            FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Value " + std::to_string(value) + " out of 0-65535");
            return false;
        }
        if (id == FrlkDaliUTc::DCI_DTR2_DTR1)
            return t.dtr1(uint8_t(value)) && t.dtr2(uint8_t(value >> 8));
        return t.dtr16(uint16_t(value));
    default: break;
    }

    // Standard and application-extended commands.
    uint8_t a = 0;
    if (!Frlk_DaliTarget::addressByteOf(command.getDestination(), true, a))
        return false;
    const int targetType = command.getTargetType();
    const bool deviceTypeCommand = deviceTypeToEnable(id, targetType) != 0;
    FrlkDaliUTc::Frlk_DaliAnswerType answerType = info.answer;
    bool twice = info.sendTwice;
    if (deviceTypeCommand) {
        answerType = FrlkDaliUTc::NO_ANSWER;
        twice = false;
        const int count = targetType == 6 ? int(FrlkDaliUTc::DT6_COUNT) : int(FrlkDaliUTc::DT8_COUNT);
        for (int i = 0; i < count; ++i) {
            if (targetType == 6) {
                const auto r = FrlkDaliUTc::getDaliCommandDt6Infos(FrlkDaliUTc::Frlk_DaliCommandDt6Id(i));
                if (r.code == info.code) {
                    answerType = r.answer;
                    twice = r.sendTwice;
                    break;
                }
            } else {
                const auto r = FrlkDaliUTc::getDaliCommandDt8Infos(FrlkDaliUTc::Frlk_DaliCommandDt8Id(i));
                if (r.code == info.code) {
                    answerType = r.answer;
                    twice = r.sendTwice;
                    break;
                }
            }
        }
        if (!t.enableDeviceType(uint8_t(targetType)))
            return false;
    }
    if (answerType == FrlkDaliUTc::NO_ANSWER)
        return twice ? t.sendTwice(a, info.code) : t.send(a, info.code);
    Frlk_DaliReply reply;
    return t.exchange(Frlk_DaliFrame::gear(a, info.code), reply) && interpret(answerType, reply);
}

// Cache -----------------------------------------------------------------

std::shared_ptr<Frlk_DaliFixture> Frlk_DaliUniverse::getFixture(int shortAddress) const
{
    if (shortAddress < 0 || shortAddress > 63)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_fixtures[size_t(shortAddress)];
}

std::shared_ptr<Frlk_DaliGroup> Frlk_DaliUniverse::getGroup(int group) const
{
    if (group < 0 || group > 15)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    for (const std::shared_ptr<Frlk_DaliFixture> &f : m_fixtures) {
        if (f && f->isFixtureInGroup(group))
            return m_groups[size_t(group)];
    }
    return nullptr;
}

std::shared_ptr<Frlk_DaliBroadcast> Frlk_DaliUniverse::getBroadcast() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_broadcast;
}

int Frlk_DaliUniverse::getFixtureCount() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    int n = 0;
    for (const std::shared_ptr<Frlk_DaliFixture> &f : m_fixtures)
        n += f ? 1 : 0;
    return n;
}

int Frlk_DaliUniverse::getGroupCount() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    uint16_t used = 0;
    for (const std::shared_ptr<Frlk_DaliFixture> &f : m_fixtures) {
        if (f)
            used |= f->cache().groups;
    }
    int n = 0;
    for (int g = 0; g < 16; ++g)
        n += (used >> g) & 1;
    return n;
}

void Frlk_DaliUniverse::installFixtures(const std::array<std::shared_ptr<Frlk_DaliFixture>, 64> &fixtures)
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    for (size_t a = 0; a < 64; ++a) {
        if (m_fixtures[a] && m_fixtures[a] != fixtures[a]) {
            // A gear object the bus no longer has at its address: it keeps
            // no address, so its bus operations are refused.
            bool elsewhere = false;
            for (const std::shared_ptr<Frlk_DaliFixture> &f : fixtures)
                elsewhere = elsewhere || f == m_fixtures[a];
            if (!elsewhere)
                m_fixtures[a]->updateCache([](Frlk_DaliFixture::Cache &c) { c.shortAddress = 255; });
        }
    }
    m_fixtures = fixtures;
}

void Frlk_DaliUniverse::rekeyFixture(Frlk_DaliFixture *fixture, uint8_t oldAddress, uint8_t newAddress)
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    if (oldAddress > 63 || m_fixtures[oldAddress].get() != fixture)
        return;
    // A gear already at the new address takes the old one (a swap).
    if (newAddress <= 63)
        std::swap(m_fixtures[oldAddress], m_fixtures[newAddress]);
    else
        m_fixtures[oldAddress] = nullptr;
}

// Listeners -------------------------------------------------------------

bool Frlk_DaliUniverse::addDiscoveryProgressListener(DiscoveryProgressListener *listener)
{
    return m_discoveryListeners.add(listener);
}

bool Frlk_DaliUniverse::removeDiscoveryProgressListener(DiscoveryProgressListener *listener)
{
    return m_discoveryListeners.remove(listener);
}

bool Frlk_DaliUniverse::addBusStatusListener(BusStatusListener *listener)
{
    return m_statusListeners.add(listener);
}

bool Frlk_DaliUniverse::removeBusStatusListener(BusStatusListener *listener)
{
    return m_statusListeners.remove(listener);
}

void Frlk_DaliUniverse::progress(Frlk_DaliDiscoveryMode mode, int value, int maximum, const std::wstring &message)
{
    const Frlk_WString text(message);
    m_discoveryListeners.notify([&](DiscoveryProgressListener *listener) {
        listener->onDiscoveryProgress(this, mode, value, maximum, text);
    });
}

// Discovery -------------------------------------------------------------

bool Frlk_DaliUniverse::daliDiscovery(Frlk_DaliDiscoveryMode mode)
{
    ++m_discovering;
    bool ok = false;
    Frlk_ErrorCode code = Frlk_Error_NoError;
    std::string text;
    if (mode != FrlkDaliUTc::DDM_FULL && mode != FrlkDaliUTc::DDM_PARTIAL && mode != FrlkDaliUTc::DDM_PASSIVE) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "No DALI discovery mode " + std::to_string(int(mode)));
    } else {
        ok = runOnBus([&](Transaction &t) { return discover(t, mode); });
    }
    if (!ok) {
        code = Frlk_Object::lastError();
        text = code == Frlk_Error_Dali_BusNotPowered ? "The DALI bus is not powered"
                                                     : Frlk_Object::lastErrorDescription();
    }
    --m_discovering;
    if (ok) {
        m_discoveryListeners.notify([this](DiscoveryProgressListener *listener) { listener->onDiscoverySuccess(this); });
    } else {
        const Frlk_WString information = Frlk_WString::fromUtf8(text);
        m_discoveryListeners.notify([&](DiscoveryProgressListener *listener) {
            listener->onDiscoveryFailure(this, mode, code, information);
        });
    }
    return ok;
}

bool Frlk_DaliUniverse::scanPresent(Transaction &t, std::array<bool, 64> &present)
{
    for (uint8_t a = 0; a < 64; ++a) {
        bool yes = false;
        if (!t.queryYes(uint8_t(a << 1 | 1), FRLK_DALIU_QUERY_CONTROL_GEAR_PRESENT, yes))
            return false;
        present[a] = yes;
    }
    return true;
}

bool Frlk_DaliUniverse::addressGear(Transaction &t, bool all, std::array<bool, 64> &used,
                                    Frlk_DaliDiscoveryMode mode)
{
    int sent[3] = {-1, -1, -1};
    auto setSearch = [&](uint32_t v) {
        const uint8_t bytes[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        const uint8_t codes[3] = {FRLK_DALIU_SEARCHADDRH, FRLK_DALIU_SEARCHADDRM, FRLK_DALIU_SEARCHADDRL};
        for (int i = 0; i < 3; ++i) {
            if (sent[i] != bytes[i]) {
                if (!t.send(codes[i], bytes[i]))
                    return false;
                sent[i] = bytes[i];
            }
        }
        return true;
    };
    auto compare = [&](bool &yes) {
        Frlk_DaliReply reply;
        if (!t.exchange(Frlk_DaliFrame::gear(FRLK_DALIU_COMPARE, 0x00), reply))
            return false;
        yes = reply.kind != Frlk_DaliReply::NoAnswer;
        return true;
    };
    if (!t.send(FRLK_DALIU_TERMINATE, 0x00) || !t.sendTwice(FRLK_DALIU_INITIALISE, all ? 0x00 : 0xFF)
        || !t.sendTwice(FRLK_DALIU_RANDOMISE, 0x00))
        return false;
    int found = 0;
    int redraws = 0;
    // Each pass addresses one gear or draws new random addresses; the
    // passes are bounded by the gear a bus can have and the redraws.
    for (int pass = 0; pass < 64 + FRLK_DALIU_MAX_REDRAWS + 1; ++pass) {
        bool yes = false;
        if (!setSearch(0xFFFFFF) || !compare(yes))
            return false;
        if (!yes)
            break;
        uint32_t lo = 0;
        uint32_t hi = 0xFFFFFF;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            if (!setSearch(mid) || !compare(yes))
                return false;
            if (yes)
                hi = mid;
            else
                lo = mid + 1;
        }
        if (!setSearch(lo))
            return false;
        int free = -1;
        for (int a = 0; a < 64 && free < 0; ++a) {
            if (!used[size_t(a)])
                free = a;
        }
        if (free < 0) {
            t.send(FRLK_DALIU_TERMINATE, 0x00);
            FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "More than 64 gear on DALI bus " + std::to_string(m_number + 1));
            return false;
        }
        const uint8_t programmed = uint8_t(free << 1 | 1);
        Frlk_DaliReply verify;
        if (!t.send(FRLK_DALIU_PROGRAM_SHORT_ADDRESS, programmed)
            || !t.exchange(Frlk_DaliFrame::gear(FRLK_DALIU_VERIFY_SHORT_ADDRESS, programmed), verify))
            return false;
        if (verify.kind == Frlk_DaliReply::Collision) {
            // Several gear drew the same random address: unaddress them and
            // let every gear still searched draw again.
            if (++redraws > FRLK_DALIU_MAX_REDRAWS) {
                t.send(FRLK_DALIU_TERMINATE, 0x00);
                FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "DALI gear keep drawing the same random address");
                return false;
            }
            progress(mode, found, 64, L"Gear with the same random address: drawing new addresses");
            if (!t.send(FRLK_DALIU_PROGRAM_SHORT_ADDRESS, 0xFF) || !t.sendTwice(FRLK_DALIU_RANDOMISE, 0x00))
                return false;
            sent[0] = sent[1] = sent[2] = -1;
            continue;
        }
        if (verify.kind == Frlk_DaliReply::NoAnswer) {
            // The gear did not take the address (or left the bus): it is
            // left out of this search.
            if (!t.send(FRLK_DALIU_WITHDRAW, 0x00))
                return false;
            continue;
        }
        if (!t.send(FRLK_DALIU_WITHDRAW, 0x00))
            return false;
        used[size_t(free)] = true;
        ++found;
        progress(mode, found, 64, L"Gear found at short address " + std::to_wstring(free));
    }
    return t.send(FRLK_DALIU_TERMINATE, 0x00);
}

std::vector<int> Frlk_DaliUniverse::getSharedShortAddresses() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_sharedAddresses;
}

bool Frlk_DaliUniverse::findSharedAddresses(Transaction &t, const std::array<bool, 64> &used,
                                            std::vector<int> &shared, std::array<bool, 64> &redrawn)
{
    shared.clear();
    redrawn.fill(false);
    int sent[3] = {-1, -1, -1};
    auto setSearch = [&](uint32_t v) {
        const uint8_t bytes[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        const uint8_t codes[3] = {FRLK_DALIU_SEARCHADDRH, FRLK_DALIU_SEARCHADDRM, FRLK_DALIU_SEARCHADDRL};
        for (int i = 0; i < 3; ++i) {
            if (sent[i] != bytes[i]) {
                if (!t.send(codes[i], bytes[i]))
                    return false;
                sent[i] = bytes[i];
            }
        }
        return true;
    };
    // Any answer (one gear or several at once) is a yes.
    auto anyAtOrBelow = [&](uint32_t v, bool &yes) {
        Frlk_DaliReply reply;
        if (!setSearch(v) || !t.exchange(Frlk_DaliFrame::gear(FRLK_DALIU_COMPARE, 0x00), reply))
            return false;
        yes = reply.kind != Frlk_DaliReply::NoAnswer;
        return true;
    };
    for (uint8_t a = 0; a < 64; ++a) {
        if (!used[a])
            continue;
        // Only the gear of this short address take part.
        if (!t.send(FRLK_DALIU_TERMINATE, 0x00) || !t.sendTwice(FRLK_DALIU_INITIALISE, uint8_t(a << 1 | 1)))
            return false;
        bool yes = false;
        if (!anyAtOrBelow(0xFFFFFF, yes))
            return false;
        if (!yes)
            continue;
        uint32_t lo = 0;
        for (int draw = 0; draw < 2; ++draw) {
            lo = 0;
            uint32_t hi = 0xFFFFFF;
            while (lo < hi) {
                const uint32_t mid = lo + (hi - lo) / 2;
                if (!anyAtOrBelow(mid, yes))
                    return false;
                if (yes)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            // Every gear of the address is without random address (it was
            // addressed otherwise): they draw one, so that they differ.
            if (lo != 0xFFFFFF || draw > 0)
                break;
            if (!t.sendTwice(FRLK_DALIU_RANDOMISE, 0x00))
                return false;
            redrawn[a] = true;
            sent[0] = sent[1] = sent[2] = -1;
        }
        if (!setSearch(lo) || !t.send(FRLK_DALIU_WITHDRAW, 0x00) || !anyAtOrBelow(0xFFFFFF, yes))
            return false;
        if (yes)
            shared.push_back(a);
    }
    return t.send(FRLK_DALIU_TERMINATE, 0x00);
}

bool Frlk_DaliUniverse::discover(Transaction &t, Frlk_DaliDiscoveryMode mode)
{
    progress(mode, 0, 64, L"Discovery started");
    std::array<bool, 64> used{};
    std::vector<int> shared;
    std::array<bool, 64> redrawn{};
    switch (mode) {
    case FrlkDaliUTc::DDM_FULL:
        // Every gear goes back to its reset values (no group, no scene,
        // levels and fades as new) and loses its short address, which RESET
        // keeps; then all are addressed anew.
        if (!t.sendTwice(0xFF, FRLK_DALIU_RESET) || !t.dtr0(0xFF) || !t.sendTwice(0xFF, FRLK_DALIU_SET_SHORT_ADDRESS)
            || !addressGear(t, true, used, mode))
            return false;
        break;
    case FrlkDaliUTc::DDM_PARTIAL:
        // Gear that kept their short address may share it with other gear
        // (addressed elsewhere, buses joined): found after the addressing,
        // and told.
        if (!scanPresent(t, used) || !addressGear(t, false, used, mode) || !findSharedAddresses(t, used, shared, redrawn))
            return false;
        for (int a : shared) {
            const std::string text = "Short address " + std::to_string(a)
                                     + " is shared by several gear: a full discovery gives each an address of its own";
            Frlk_Log::write(Frlk_Log::Warning, "DALI bus " + std::to_string(m_number + 1) + ": " + text);
            progress(mode, 0, 64, std::wstring(text.begin(), text.end()));
        }
        break;
    default:
        if (!scanPresent(t, used))
            return false;
        break;
    }
    int count = 0;
    for (bool u : used)
        count += u ? 1 : 0;
    std::array<std::shared_ptr<Frlk_DaliFixture>, 64> fixtures;
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        fixtures = m_fixtures;
    }
    int read = 0;
    for (uint8_t a = 0; a < 64; ++a) {
        if (!used[a]) {
            fixtures[a] = nullptr;
            continue;
        }
        progress(mode, read, count, L"Reading gear " + std::to_wstring(a));
        Frlk_DaliFixture::Cache c;
        c.shortAddress = a;
        if (!Frlk_DaliFixture::readInformations(t, a, c) || !Frlk_DaliFixture::readScenes(t, a, c)) {
            if (t.isLost())
                return false;
            // Gear that cannot be read (two gear sharing the address answer
            // at once) is left out.
            fixtures[a] = nullptr;
            continue;
        }
        // The object of the gear read before at this address stays when it
        // is the same gear (same random address); other gear gets a new one.
        // A gear alone at its address that drew its first random address
        // during the check above is the same gear.
        const bool firstDraw = redrawn[a] && fixtures[a] && fixtures[a]->getRandomAddress() == 0xFFFFFF;
        if (fixtures[a] && fixtures[a]->getRandomAddress() != c.randomAddress && !firstDraw)
            fixtures[a] = nullptr;
        if (!fixtures[a])
            fixtures[a] = std::make_shared<Frlk_DaliFixture>(shared_from_this(), a);
        fixtures[a]->setCache(c);
        ++read;
    }
    installFixtures(fixtures);
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        m_sharedAddresses = shared;
    }
    progress(mode, count, count, L"Discovery done");
    return true;
}
