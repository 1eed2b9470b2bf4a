/*
 * Owns one UDP socket for Art-Net and one for sACN, sends from whichever thread calls, and hands
 * received datagrams to the Handler from a background thread. A send opens its socket if needed,
 * then goes to the calling thread's batch, the capture or the socket, in that order of preference.
 * m_mutex guards the settings, sockets, capture and thread state, and methods ending in Locked
 * expect the caller to hold it. A pipe interrupts the receive loop's poll when a socket opens or
 * the thread has to end. After stop, no socket opens again.
 */
#include "Frlk_NetworkEngine.h"

#include "Frlk_ThreadStart.h"

#include "Frlk_HostAddress.h"
#include "Frlk_Log.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

namespace {

// Datagrams of interest are at most 638 bytes; longer ones are dropped.
constexpr size_t kReceiveBufferSize = 2048;
// Bounded so one busy socket cannot starve the other.
constexpr int kDatagramsPerRound = 64;

// Datagrams queued by one thread's output batch; the storage is kept from
// one batch to the next, so a steady tick allocates nothing.
struct NetworkEngineBatch
{
    // One queued datagram. Its payload is kept as an offset into bytes, not a pointer, because
    // bytes may move in memory as more datagrams are appended.
    struct Entry
    {
        bool sacn;
        uint32_t address;
        uint16_t port;
        size_t offset;
        size_t size;
    };
    // The engine that the queued entries belong to. The batch is per thread, not per engine, so
    // sends and endBatch compare this before they touch it.
    const Frlk_NetworkEngine *engine = nullptr;
    // Number of beginBatch calls not yet ended; 0 means sends go out at once.
    int depth = 0;
    std::vector<Entry> entries;
    std::vector<uint8_t> bytes;
    // Scratch list for sendMany, filled with pointers into bytes only at flush time, when bytes no
    // longer grows.
    std::vector<Frlk_UdpSocket::Datagram> run;
};

thread_local NetworkEngineBatch t_networkEngineBatch;

} // namespace

Frlk_NetworkEngine::Frlk_NetworkEngine(Handler &handler) : m_handler(handler)
{
    // Non-blocking on both ends: wake must not block on a full pipe while its caller holds
    // m_mutex, and the drain loop in run ends only because reading an empty pipe fails at once.
    if (::pipe2(m_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_wakePipe[0] = m_wakePipe[1] = -1;
        Frlk_Log::write(Frlk_Log::Error, "cannot create the network wake-up pipe");
    }
}

Frlk_NetworkEngine::~Frlk_NetworkEngine()
{
    // The thread has to be stopped before the pipe closes, since it polls and reads the pipe's
    // descriptor.
    stop();
    for (int &fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Parses every address before changing anything, so a false return leaves the old settings, open
// sockets and running thread as they were.
bool Frlk_NetworkEngine::configure(const Frlk_NetworkSettings &settings)
{
    Frlk_HostAddress bind;
    if (!Frlk_HostAddress::parse(settings.bindAddress, bind))
        return false;
    for (const std::string &a : settings.artNetPollAddresses) {
        Frlk_HostAddress poll;
        if (!Frlk_HostAddress::parse(a, poll))
            return false;
    }
    // Comes before the lock because stopThread takes m_mutex itself, and before the closes because
    // run uses the sockets without holding the lock.
    stopThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_artNet.close();
    m_sacn.close();
    m_settings = settings;
    m_bindAddress = bind.toIPv4Address();
    return true;
}

Frlk_NetworkSettings Frlk_NetworkEngine::settings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

uint16_t Frlk_NetworkEngine::artNetDestinationPort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings.artNetDestinationPort;
}

uint8_t Frlk_NetworkEngine::sacnPriority() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings.sacnPriority;
}

// Makes sure the socket is open and the receive thread is running. Calling it for an open socket
// costs only two checks, so every send can go through it. A failed bind is logged and leaves the
// thread alone; the next call tries again.
bool Frlk_NetworkEngine::openLocked(Frlk_UdpSocket &socket, uint16_t port)
{
    if (m_stopped)
        return false;
    if (socket.isOpen())
        return true;
    if (!socket.open(m_bindAddress, port)) {
        Frlk_Log::write(Frlk_Log::Error, "cannot bind UDP port " + std::to_string(port) + " on "
                                             + Frlk_HostAddress(m_bindAddress).toString() + " (errno "
                                             + std::to_string(socket.lastSystemError()) + ")");
        return false;
    }
    startThreadLocked();
    // A thread already waiting in poll has a descriptor list built before this socket existed; the
    // wake-up makes it build a new one.
    wake(); // the receive thread picks the new socket up
    return true;
}

bool Frlk_NetworkEngine::ensureArtNet()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return openLocked(m_artNet, m_settings.artNetListenPort);
}

bool Frlk_NetworkEngine::ensureSacn()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return openLocked(m_sacn, m_settings.sacnListenPort);
}

uint16_t Frlk_NetworkEngine::artNetPort()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The port is asked of the socket, not the settings, because a listen port of 0 lets the
    // system choose one.
    return openLocked(m_artNet, m_settings.artNetListenPort) ? m_artNet.localPort() : 0;
}

uint16_t Frlk_NetworkEngine::sacnPort()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return openLocked(m_sacn, m_settings.sacnListenPort) ? m_sacn.localPort() : 0;
}

// Common path of both protocols. The data is copied only when a batch is open on this thread;
// otherwise it is handed over before the call returns.
bool Frlk_NetworkEngine::sendLocked(Frlk_UdpSocket &socket, uint16_t listenPort, bool sacn, uint32_t address,
                                    uint16_t port, const uint8_t *data, size_t size, int *error)
{
    if (!openLocked(socket, listenPort)) {
        if (error)
            *error = socket.lastSystemError() ? socket.lastSystemError() : EBADF;
        return false;
    }
    NetworkEngineBatch &batch = t_networkEngineBatch;
    if (batch.depth > 0 && batch.engine == this) {
        // The offset is the size of bytes before this payload is appended, so the entry has to be
        // pushed first. Two datagrams of 638 and 530 bytes get offsets 0 and 638, and bytes ends
        // at 1168.
        batch.entries.push_back(NetworkEngineBatch::Entry{sacn, address, port, batch.bytes.size(), size});
        batch.bytes.insert(batch.bytes.end(), data, data + size);
        if (error)
            *error = 0;
        // True means queued here; a later network failure shows up only in the result of the
        // outermost endBatch.
        return true;
    }
    if (m_capture) {
        const int result = m_capture(sacn, address, port, data, size);
        if (error)
            *error = result;
        return result == 0;
    }
    if (socket.sendTo(address, port, data, size)) {
        if (error)
            *error = 0;
        return true;
    }
    if (error)
        *error = socket.lastSystemError();
    return false;
}

bool Frlk_NetworkEngine::sendArtNet(uint32_t address, uint16_t port, const uint8_t *data, size_t size, int *error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return sendLocked(m_artNet, m_settings.artNetListenPort, false, address, port, data, size, error);
}

bool Frlk_NetworkEngine::sendSacn(uint32_t address, uint16_t port, const uint8_t *data, size_t size, int *error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return sendLocked(m_sacn, m_settings.sacnListenPort, true, address, port, data, size, error);
}

void Frlk_NetworkEngine::beginBatch()
{
    NetworkEngineBatch &batch = t_networkEngineBatch;
    if (batch.depth > 0 && batch.engine != this) {
        // A batch of another (destroyed) instance: drop it.
        batch.depth = 0;
        batch.entries.clear();
        batch.bytes.clear();
    }
    batch.engine = this;
    ++batch.depth;
}

// An end without a matching begin does nothing and answers true. With two begins, the first end
// lowers depth from 2 to 1 and sends nothing; the second reaches 0 and flushes.
bool Frlk_NetworkEngine::endBatch(int *error)
{
    NetworkEngineBatch &batch = t_networkEngineBatch;
    if (error)
        *error = 0;
    if (batch.depth <= 0 || batch.engine != this)
        return true;
    if (--batch.depth > 0)
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    return flushBatchLocked(error);
}

// Sends the calling thread's queue in runs. Entries Art-Net, Art-Net, sACN, Art-Net form the runs
// 0 to 1, 2 and 3, which keeps the order across both sockets. When several runs fail, error keeps
// the errno of the last one.
bool Frlk_NetworkEngine::flushBatchLocked(int *error)
{
    NetworkEngineBatch &batch = t_networkEngineBatch;
    bool ok = true;
    size_t i = 0;
    while (i < batch.entries.size()) {
        // One run: consecutive datagrams of the same socket.
        const bool sacn = batch.entries[i].sacn;
        size_t end = i;
        while (end < batch.entries.size() && batch.entries[end].sacn == sacn)
            ++end;
        Frlk_UdpSocket &socket = sacn ? m_sacn : m_artNet;
        const uint16_t listenPort = sacn ? m_settings.sacnListenPort : m_settings.artNetListenPort;
        int failure = 0;
        // Opened again here because configure or stop may have closed the socket since the
        // datagrams were queued.
        if (!openLocked(socket, listenPort)) {
            failure = socket.lastSystemError() ? socket.lastSystemError() : EBADF;
        } else if (m_capture) {
            for (size_t k = i; k < end && failure == 0; ++k) {
                const NetworkEngineBatch::Entry &e = batch.entries[k];
                failure = m_capture(e.sacn, e.address, e.port, batch.bytes.data() + e.offset, e.size);
            }
        } else {
            batch.run.clear();
            for (size_t k = i; k < end; ++k) {
                const NetworkEngineBatch::Entry &e = batch.entries[k];
                batch.run.push_back(Frlk_UdpSocket::Datagram{e.address, e.port, batch.bytes.data() + e.offset, e.size});
            }
            size_t sent = 0;
            // sendMany may take only part of the run. With five datagrams and a return of 2, the
            // third is skipped, sent becomes 3 and the next call starts at the fourth.
            while (sent < batch.run.size()) {
                sent += socket.sendMany(batch.run.data() + sent, batch.run.size() - sent);
                if (sent < batch.run.size()) {
                    // Skip the datagram that failed, as single sends would.
                    failure = socket.lastSystemError();
                    ++sent;
                }
            }
        }
        if (failure != 0) {
            ok = false;
            if (error)
                *error = failure;
        }
        i = end;
    }
    // clear keeps the capacity, which is what lets the next batch reuse the storage.
    batch.entries.clear();
    batch.bytes.clear();
    return ok;
}

void Frlk_NetworkEngine::setSendCapture(SendCapture capture)
{
    // The capture is called with m_mutex held, so it must not call back into this engine's locking
    // methods.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_capture = std::move(capture);
}

bool Frlk_NetworkEngine::joinSacnGroup(uint32_t group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return openLocked(m_sacn, m_settings.sacnListenPort) && m_sacn.joinMulticast(group);
}

void Frlk_NetworkEngine::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the thread ends, so that a send on another thread cannot reopen a socket or
        // start a new thread in between. Nothing sets it back.
        m_stopped = true;
    }
    stopThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_artNet.close();
    m_sacn.close();
}

void Frlk_NetworkEngine::startThreadLocked()
{
    // A joinable handle means a thread has been started and not yet stopped, so both sockets share
    // it.
    if (m_thread.joinable())
        return;
    m_stopThread = false;
    // The new thread waits at its first lock in run until the caller releases m_mutex, so it sees
    // the socket that was just opened.
    m_thread = std::thread([this] {
        Frlk_ThreadStart::threadStarted();
        run();
    });
    m_threadId.store(m_thread.get_id());
}

void Frlk_NetworkEngine::stopThread()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            return;
        m_stopThread = true;
        // The handle is moved out so that the join happens without m_mutex. run needs that mutex
        // to see m_stopThread, and joining while holding it would deadlock.
        thread = std::move(m_thread);
    }
    wake();
    // A thread cannot join itself, hence the separate branch.
    if (thread.get_id() == std::this_thread::get_id()) {
        // Asked from inside a receive callback: the loop ends by itself.
        thread.detach();
        return;
    }
    thread.join();
    m_threadId.store(std::thread::id());
}

void Frlk_NetworkEngine::wake()
{
    if (m_wakePipe[1] >= 0) {
        const char c = 1;
        // EAGAIN means the pipe is full of unread wake-ups, so poll will return anyway and nothing
        // is lost.
        if (::write(m_wakePipe[1], &c, 1) < 0 && errno != EAGAIN)
            Frlk_Log::write(Frlk_Log::Warning, "cannot wake the network thread");
    }
}

// Each round rebuilds the poll list under the lock, waits without it, then reads what arrived.
// Handlers also run without m_mutex, so they may send through this engine.
void Frlk_NetworkEngine::run()
{
    uint8_t buffer[kReceiveBufferSize];
    for (;;) {
        Frlk_UdpSocket *sockets[2] = {nullptr, nullptr};
        pollfd fds[3];
        int count = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopThread)
                return;
            fds[count++] = pollfd{m_wakePipe[0], POLLIN, 0};
            if (m_artNet.isOpen()) {
                sockets[0] = &m_artNet;
                fds[count++] = pollfd{m_artNet.descriptor(), POLLIN, 0};
            }
            if (m_sacn.isOpen()) {
                sockets[1] = &m_sacn;
                fds[count++] = pollfd{m_sacn.descriptor(), POLLIN, 0};
            }
        }
        // There is no timeout: only a datagram, a wake-up byte, an error or a signal ends the
        // wait.
        const int ready = ::poll(fds, nfds_t(count), -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            Frlk_Log::write(Frlk_Log::Error, "network receive loop stopped (errno " + std::to_string(errno) + ")");
            return;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // Unread bytes would make every later poll return at once, turning the loop into a
            // busy one.
            while (::read(m_wakePipe[0], drain, sizeof(drain)) > 0) {
            }
        }
        int slot = 1;
        for (int kind = 0; kind < 2; ++kind) {
            if (!sockets[kind])
                continue;
            // slot advances only for sockets that were open. With sACN alone, kind 0 is skipped
            // and kind 1 reads fds[1], right after the pipe.
            const pollfd &p = fds[slot++];
            if (!(p.revents & POLLIN))
                continue;
            // Datagrams left after 64 are not lost: poll reports the socket readable again in the
            // next round.
            for (int i = 0; i < kDatagramsPerRound; ++i) {
                uint32_t from = 0;
                uint16_t fromPort = 0;
                const long n = sockets[kind]->receive(buffer, sizeof(buffer), from, fromPort);
                if (n < 0)
                    break;
                if (size_t(n) > sizeof(buffer))
                    continue; // no packet of either protocol is that long
                if (kind == 0)
                    m_handler.onArtNetDatagram(from, fromPort, buffer, size_t(n));
                else
                    m_handler.onSacnDatagram(from, fromPort, buffer, size_t(n));
            }
        }
    }
}
