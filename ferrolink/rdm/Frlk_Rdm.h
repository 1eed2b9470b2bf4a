#pragma once

#include "Frlk_Object.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class Frlk_DmxUniverse;
class Frlk_RdmFixture;
class Frlk_RdmPortBackend;

// The RDM controller of one DMX universe (ANSI E1.20): finds the responders
// on the line by binary search with DISC_UNIQUE_BRANCH, DISC_MUTE and
// DISC_UN_MUTE, keeps one Frlk_RdmFixture per responder found, and carries
// their GET and SET requests. Works only while the universe is in I/O mode 4
// (RDM) and its device is open.
//
// An answer whose checksum, length, UIDs, transaction number, command class
// or parameter id do not fit the request is thrown away and counted as a
// failed reply; it is never read past its end.
class Frlk_Rdm : public Frlk_Object
{
public:
    // Responders kept per universe at most; discovery stops there.
    static constexpr int MaxFixtures = 512;
    // Longest wait for the start of an answer (E1.20 controllers wait
    // 2.8 ms); a later answer counts as none.
    static constexpr uint32_t ResponseTimeoutUs = 2800;
    // The UID the library sends from (a prototype manufacturer id).
    static constexpr uint64_t ControllerUid = 0x7FF000000001ull;
    // Requests one discovery pass sends at most.
    static constexpr uint64_t MaxDiscoveryRequests = 200000;

    enum Outcome { Acked, Nacked, NoReply, BadReply, NotSent, Refused };

    explicit Frlk_Rdm(Frlk_DmxUniverse *universe);
    ~Frlk_Rdm() override;

    Frlk_Rdm(const Frlk_Rdm &) = delete;
    Frlk_Rdm &operator=(const Frlk_Rdm &) = delete;

    Frlk_DmxUniverse *getUniverse() const { return m_universe; }

    // Blocks until the pass ends. full: forget the responders and search the
    // whole line; otherwise keep the responders that still answer and add
    // the new ones. False when the pass could not run to its end (wrong I/O
    // mode, device closed or gone, aborted), with the reason in the last
    // error; the responders found up to then are kept.
    bool rdmDiscovery(bool full);
    // Ends a running pass at its next request (from any thread).
    void abortDiscovery();
    bool isDiscoveryRunning() const { return m_running.load(); }

    int getFixtureCount() const;
    // Valid until the stack is cleared or the next full discovery; null
    // outside the count.
    Frlk_RdmFixture *getFixture(int index) const;
    // Forgets the responders. Their objects answer no request from then on
    // and stay allocated until the next discovery pass starts, so that a
    // pointer still held by another thread never dangles.
    void rdmClearFixtureStack();

    // Counters since the universe exists.
    uint64_t getSentRequestCount() const { return m_sent.load(); }
    uint64_t getFailedReplyCount() const { return m_failed.load(); }
    uint64_t getCollisionCount() const { return m_collisions.load(); }

    // One GET or SET request to a responder (sub-device 0) and its answer's
    // parameter data; a NACK gives its reason code.
    Outcome request(uint64_t uid, uint8_t commandClass, uint16_t pid, const std::vector<uint8_t> &data,
                    std::vector<uint8_t> &answer, uint16_t *nackReason = nullptr);

private:
    enum class Branch { None, Found, Collision, Gone };

    std::shared_ptr<Frlk_RdmPortBackend> backend(Frlk_ErrorCode &error) const;
    bool send(const std::vector<uint8_t> &bytes, struct Frlk_RdmReply &reply);
    uint8_t nextTransaction() { return m_transaction++; }
    bool sendUnMuteAll();
    Outcome mute(uint64_t uid);
    Branch uniqueBranch(uint64_t lower, uint64_t upper, uint64_t &uid);
    bool knowsUid(uint64_t uid) const;
    void retireLocked();

    Frlk_DmxUniverse *const m_universe;
    std::mutex m_wireMutex;      // one request at a time on the line
    mutable std::mutex m_stackMutex;
    std::vector<std::unique_ptr<Frlk_RdmFixture>> m_fixtures;
    std::vector<std::unique_ptr<Frlk_RdmFixture>> m_retired;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_running{false};
    std::atomic<uint64_t> m_sent{0};
    std::atomic<uint64_t> m_failed{0};
    std::atomic<uint64_t> m_collisions{0};
    uint8_t m_transaction = 0;
};
