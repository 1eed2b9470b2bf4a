/*
 * Sends RDM requests over a universe's port backend, matches the answers, and finds responders by
 * a binary search over the UID space. Requests and discovery both go through send, which turns
 * late answers into silence. m_wireMutex keeps one exchange or one whole discovery on the line at
 * a time, while m_stackMutex guards the fixture lists and is held only briefly. Where both are
 * needed, the wire mutex is taken first. Fixtures taken off the list by retireLocked are parked in
 * m_retired, since getFixture hands out raw pointers.
 */
#include "Frlk_Rdm.h"

#include "Frlk_Device.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_RdmConstant.h"
#include "Frlk_RdmFixture.h"
#include "Frlk_RdmPacket.h"
#include "Frlk_RdmPortBackend.h"

#include <algorithm>
#include <utility>

Frlk_Rdm::Frlk_Rdm(Frlk_DmxUniverse *universe)
    : m_universe(universe)
{
}

Frlk_Rdm::~Frlk_Rdm() = default;

// Looks the port up anew for each use, since mode and device state may change between requests.
// error is written only when the result is null.
std::shared_ptr<Frlk_RdmPortBackend> Frlk_Rdm::backend(Frlk_ErrorCode &error) const
{
    Frlk_Device *device = m_universe->getDevice();
    if (m_universe->getIoMode() != Frlk_DMXIO_Rdm) {
        error = Frlk_Error_WrongDmxIoMode;
        return nullptr;
    }
    if (!device->isUsable()) {
        error = device->getDeviceState() == Frlk_DS_Destroyed ? Frlk_Error_Frlk_DeviceDisconnected
                                                               : Frlk_Error_Frlk_DeviceNotOpen;
        return nullptr;
    }
    std::shared_ptr<Frlk_RdmPortBackend> port = device->rdmBackend(m_universe->getUniverseNumber());
    if (!port)
        error = Frlk_Error_FeatureNotSupported;
    return port;
}

// True means the bytes went out, not that an answer came; callers still have to look at
// reply.kind. request and rdmDiscovery hold m_wireMutex around it.
bool Frlk_Rdm::send(const std::vector<uint8_t> &bytes, Frlk_RdmReply &reply)
{
    Frlk_ErrorCode error = Frlk_Error_NoError;
    std::shared_ptr<Frlk_RdmPortBackend> port = backend(error);
    if (!port) {
        reply.kind = Frlk_RdmReply::NotSent;
        FRLK_SET_ERROR(error, "RDM: universe " + std::to_string(m_universe->getUniverseNumber())
                                  + " cannot carry RDM requests");
        return false;
    }
    // Counted before the exchange, so a packet the line then fails to take is included.
    ++m_sent;
    reply = port->transact(bytes);
    if (reply.kind == Frlk_RdmReply::NotSent) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "RDM: the line of universe "
                                                              + std::to_string(m_universe->getUniverseNumber())
                                                              + " is gone");
        return false;
    }
    // An answer that starts after the controller stopped listening is lost.
    if (reply.kind != Frlk_RdmReply::NoAnswer && reply.delayUs > ResponseTimeoutUs) {
        // Callers need to handle only one kind of silence; the bytes are dropped so that nothing
        // late is parsed.
        reply.kind = Frlk_RdmReply::NoAnswer;
        reply.bytes.clear();
    }
    return true;
}

Frlk_Rdm::Outcome Frlk_Rdm::request(uint64_t uid, uint8_t commandClass, uint16_t pid,
                                    const std::vector<uint8_t> &data, std::vector<uint8_t> &answer,
                                    uint16_t *nackReason)
{
    // Cleared first, so answer holds data only when the outcome is Acked.
    answer.clear();
    // A broadcast is refused because nobody answers it, and this method waits for an answer.
    if (data.size() > Frlk_RdmConstant::MaxParameterDataLength || uid == Frlk_RdmConstant::BroadcastUid
        || (commandClass != Frlk_RdmConstant::GetCommand && commandClass != Frlk_RdmConstant::SetCommand)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "RDM: request not sent");
        return Refused;
    }
    // Held until the answer is judged. A request made during a discovery waits here until that
    // discovery ends.
    std::lock_guard<std::mutex> wire(m_wireMutex);
    Frlk_RdmPacket packet;
    packet.destination = uid;
    packet.source = ControllerUid;
    packet.transactionNumber = nextTransaction();
    packet.portOrResponseType = 1;
    packet.commandClass = commandClass;
    packet.pid = pid;
    packet.data = data;
    Frlk_RdmReply reply;
    if (!send(packet.toBytes(), reply))
        return NotSent;
    if (reply.kind == Frlk_RdmReply::NoAnswer) {
        ++m_failed;
        return NoReply;
    }
    Frlk_RdmPacket in;
    // The answer must mirror the request: swapped UIDs, same PID and transaction number, and a
    // command class one higher, as RDM numbers each response class right after its command. The
    // transaction number keeps a leftover answer to an earlier request from being taken for this
    // one.
    if (reply.kind != Frlk_RdmReply::Answer || Frlk_RdmPacket::parse(reply.bytes, in) != Frlk_RdmPacket::Ok
        || in.source != uid || in.destination != ControllerUid
        || in.transactionNumber != packet.transactionNumber || in.commandClass != commandClass + 1
        || in.pid != pid || in.subDevice != 0) {
        ++m_failed;
        return BadReply;
    }
    switch (in.portOrResponseType) {
    case Frlk_RdmConstant::Ack:
        answer = std::move(in.data);
        return Acked;
    case Frlk_RdmConstant::NackReason:
        // The reason is one 16-bit number, so any other length is a malformed answer and not a
        // refusal by the responder.
        if (in.data.size() != 2) {
            ++m_failed;
            return BadReply;
        }
        if (nackReason)
            *nackReason = Frlk_RdmPacket::read16(in.data.data());
        return Nacked;
    default:
        // Deferred and split answers are not taken.
        ++m_failed;
        return BadReply;
    }
}

bool Frlk_Rdm::sendUnMuteAll()
{
    Frlk_RdmPacket packet;
    packet.destination = Frlk_RdmConstant::BroadcastUid;
    packet.source = ControllerUid;
    packet.transactionNumber = nextTransaction();
    packet.commandClass = Frlk_RdmConstant::DiscoveryCommand;
    packet.pid = Frlk_RdmConstant::DiscUnMute;
    Frlk_RdmReply reply;
    // Broadcasts are not answered.
    return send(packet.toBytes(), reply);
}

// Silences one responder for the discovery search and proves that it exists. Silence is an
// expected outcome here and, unlike in request, does not count in m_failed.
Frlk_Rdm::Outcome Frlk_Rdm::mute(uint64_t uid)
{
    Frlk_RdmPacket packet;
    packet.destination = uid;
    packet.source = ControllerUid;
    packet.transactionNumber = nextTransaction();
    packet.commandClass = Frlk_RdmConstant::DiscoveryCommand;
    packet.pid = Frlk_RdmConstant::DiscMute;
    Frlk_RdmReply reply;
    if (!send(packet.toBytes(), reply))
        return NotSent;
    if (reply.kind == Frlk_RdmReply::NoAnswer)
        return NoReply;
    Frlk_RdmPacket in;
    // The answer holds the control field, and a binding UID when the
    // responder has several ports.
    if (reply.kind != Frlk_RdmReply::Answer || Frlk_RdmPacket::parse(reply.bytes, in) != Frlk_RdmPacket::Ok
        || in.source != uid || in.destination != ControllerUid
        || in.transactionNumber != packet.transactionNumber
        || in.commandClass != Frlk_RdmConstant::DiscoveryCommandResponse || in.pid != Frlk_RdmConstant::DiscMute
        || in.portOrResponseType != Frlk_RdmConstant::Ack || (in.data.size() != 2 && in.data.size() != 8)) {
        ++m_failed;
        return BadReply;
    }
    return Acked;
}

// Asks the unmuted responders from lower to upper, both included, to answer at once. Silence means
// the range is empty, one readable answer gives a UID, and anything else counts as a collision.
Frlk_Rdm::Branch Frlk_Rdm::uniqueBranch(uint64_t lower, uint64_t upper, uint64_t &uid)
{
    Frlk_RdmPacket packet;
    packet.destination = Frlk_RdmConstant::BroadcastUid;
    packet.source = ControllerUid;
    packet.transactionNumber = nextTransaction();
    packet.commandClass = Frlk_RdmConstant::DiscoveryCommand;
    packet.pid = Frlk_RdmConstant::DiscUniqueBranch;
    Frlk_RdmPacket::putUid(packet.data, lower);
    Frlk_RdmPacket::putUid(packet.data, upper);
    Frlk_RdmReply reply;
    if (!send(packet.toBytes(), reply))
        return Branch::Gone;
    if (reply.kind == Frlk_RdmReply::NoAnswer)
        return Branch::None;
    // A UID outside the asked range can't be a proper answer, so it is handled like garbled bytes.
    if (reply.kind == Frlk_RdmReply::Answer && Frlk_RdmPacket::decodeDiscoveryAnswer(reply.bytes, uid)
        && uid >= lower && uid <= upper)
        return Branch::Found;
    ++m_collisions;
    return Branch::Collision;
}

// Takes no lock itself; the caller holds m_stackMutex.
bool Frlk_Rdm::knowsUid(uint64_t uid) const
{
    for (const auto &fixture : m_fixtures)
        if (fixture->getFixtureUid() == uid)
            return true;
    return false;
}

void Frlk_Rdm::retireLocked()
{
    // Fixtures are moved and not destroyed, because callers may still hold pointers from
    // getFixture. The caller holds m_stackMutex.
    for (auto &fixture : m_fixtures) {
        fixture->detach();
        m_retired.push_back(std::move(fixture));
    }
    m_fixtures.clear();
}

bool Frlk_Rdm::rdmDiscovery(bool full)
{
    bool expected = false;
    // A second caller is turned away at once instead of queuing on the wire mutex.
    if (!m_running.compare_exchange_strong(expected, true)) {
        FRLK_SET_ERROR(Frlk_Error_TryAgain, "RDM: a discovery already runs on this universe");
        return false;
    }
    // Reset only by the caller that won the flag. An abort asked for before this point has no
    // effect on this run.
    m_abort = false;
    // Clears the flag on every return path. It is declared before the wire lock and so destroyed
    // after it: the next discovery can start only once the line is released.
    struct Running
    {
        std::atomic<bool> &flag;
        ~Running() { flag = false; }
    } running{m_running};

    Frlk_ErrorCode error = Frlk_Error_NoError;
    // Checked before the lists are touched, so a universe that can't run a discovery keeps its
    // fixtures.
    if (!backend(error)) {
        FRLK_SET_ERROR(error, "RDM: universe " + std::to_string(m_universe->getUniverseNumber())
                                  + " cannot run a discovery");
        return false;
    }

    std::lock_guard<std::mutex> wire(m_wireMutex);
    std::vector<std::unique_ptr<Frlk_RdmFixture>> kept;
    {
        std::lock_guard<std::mutex> lock(m_stackMutex);
        // Objects let go before this pass were handed out no later than the
        // pass before; nobody holds them any more.
        m_retired.clear();
        // A full run starts from an empty list and creates new objects for all responders;
        // otherwise known ones keep their object if they still answer.
        if (full)
            retireLocked();
        else
            kept.swap(m_fixtures);
    }
    // Muted responders ignore the branch requests, so without this those muted by an earlier run
    // would stay hidden.
    if (!sendUnMuteAll())
        return false;
    // Responders still known answer their mute and stay; the others go.
    for (auto &fixture : kept) {
        // Only leaves this loop; the rest are retired below, and the search loop then reports the
        // abort.
        if (m_abort)
            break;
        const Outcome outcome = mute(fixture->getFixtureUid());
        if (outcome == NotSent)
            return false;
        // Taken after the mute, so getFixture and getFixtureCount don't wait for the line.
        std::lock_guard<std::mutex> lock(m_stackMutex);
        if (outcome == Acked) {
            m_fixtures.push_back(std::move(fixture));
        } else {
            fixture->detach();
            m_retired.push_back(std::move(fixture));
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_stackMutex);
        // Entries handled above were moved from and are null; only those skipped by an abort
        // remain.
        for (auto &fixture : kept)
            if (fixture) {
                fixture->detach();
                m_retired.push_back(std::move(fixture));
            }
    }

    // Ranges still to be searched, used as a stack that starts with the whole UID space.
    std::vector<std::pair<uint64_t, uint64_t>> ranges{{0, Frlk_RdmConstant::MaxUid}};
    uint64_t requests = 0;
    bool limitReached = false;
    while (!ranges.empty()) {
        if (m_abort) {
            FRLK_SET_ERROR(Frlk_Error_Network_Aborted, "RDM: discovery aborted");
            return false;
        }
        // Bounds the run on a line that keeps producing collisions. Only branch requests count,
        // not mutes.
        if (++requests > MaxDiscoveryRequests) {
            FRLK_SET_ERROR(Frlk_Error_Timeout, "RDM: discovery gave up after too many requests");
            return false;
        }
        const std::pair<uint64_t, uint64_t> range = ranges.back();
        ranges.pop_back();
        uint64_t uid = 0;
        Branch branch = uniqueBranch(range.first, range.second, uid);
        if (branch == Branch::Gone)
            return false;
        if (branch == Branch::None)
            continue;
        if (branch == Branch::Found) {
            bool known;
            {
                std::lock_guard<std::mutex> lock(m_stackMutex);
                known = knowsUid(uid);
            }
            // A responder that keeps answering after its mute is treated
            // like a collision, so that the search narrows past it.
            const Outcome outcome = known ? BadReply : mute(uid);
            if (outcome == NotSent)
                return false;
            // The responder is now muted, so asking the same range again shows whether others are
            // left in it.
            if (outcome == Acked) {
                std::lock_guard<std::mutex> lock(m_stackMutex);
                // Checked after the mute: reaching the limit takes one responder more than the
                // list can hold, and that one is not added.
                if (int(m_fixtures.size()) >= MaxFixtures) {
                    limitReached = true;
                    break;
                }
                m_fixtures.emplace_back(new Frlk_RdmFixture(this, uid));
                // Others may hide in the same range.
                ranges.push_back(range);
                continue;
            }
            // A line passes what several responders sent at once on as
            // bytes; some read as one answer with a valid checksum, from a
            // UID nobody has (its mute goes unanswered): a collision.
            ++m_collisions;
            // uniqueBranch reported this as Found and so did not count it; the increment above
            // makes up for that.
            branch = Branch::Collision;
        }
        if (range.first == range.second)
            continue; // a single UID that never answers cleanly
        // Halves the range without adding the two bounds: 0 to 7 gives a middle of 3, hence 0 to 3
        // and 4 to 7. The lower half is pushed last and so searched first.
        const uint64_t middle = range.first + (range.second - range.first) / 2;
        ranges.push_back({middle + 1, range.second});
        ranges.push_back({range.first, middle});
    }
    // Too many responders is not a failure: the error is set, but the fixtures found are kept and
    // the result is true.
    if (limitReached)
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange,
                       "RDM: more than " + std::to_string(MaxFixtures) + " responders on universe "
                           + std::to_string(m_universe->getUniverseNumber()) + "; the others are left out");
    return true;
}

void Frlk_Rdm::abortDiscovery()
{
    // Only sets a flag that the discovery reads between exchanges, so an exchange under way still
    // finishes.
    m_abort = true;
}

int Frlk_Rdm::getFixtureCount() const
{
    std::lock_guard<std::mutex> lock(m_stackMutex);
    return int(m_fixtures.size());
}

Frlk_RdmFixture *Frlk_Rdm::getFixture(int index) const
{
    std::lock_guard<std::mutex> lock(m_stackMutex);
    // An index from an earlier getFixtureCount may be out of range by now, as a discovery can
    // change the list between the two calls; null covers that.
    if (index < 0 || index >= int(m_fixtures.size()))
        return nullptr;
    return m_fixtures[size_t(index)].get();
}

void Frlk_Rdm::rdmClearFixtureStack()
{
    // Doesn't wait for the line. The parked objects are freed when a later discovery gets past its
    // checks.
    std::lock_guard<std::mutex> lock(m_stackMutex);
    retireLocked();
}
