#pragma once

#include "Frlk_NetworkSettings.h"
#include "Frlk_UdpSocket.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Sockets of the Art-Net and sACN traffic and the receive thread that reads
// them. Sockets open on first use; new settings close them so the next use
// reopens them with the new addresses.
class Frlk_NetworkEngine
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // Called on the receive thread, one datagram at a time.
        virtual void onArtNetDatagram(uint32_t from, uint16_t fromPort, const uint8_t *data, size_t size) = 0;
        virtual void onSacnDatagram(uint32_t from, uint16_t fromPort, const uint8_t *data, size_t size) = 0;
    };

    explicit Frlk_NetworkEngine(Handler &handler);
    ~Frlk_NetworkEngine();

    Frlk_NetworkEngine(const Frlk_NetworkEngine &) = delete;
    Frlk_NetworkEngine &operator=(const Frlk_NetworkEngine &) = delete;

    bool configure(const Frlk_NetworkSettings &settings);
    Frlk_NetworkSettings settings() const;
    // Read on every frame, so without copying the whole settings.
    uint16_t artNetDestinationPort() const;
    uint8_t sacnPriority() const;

    bool ensureArtNet();
    bool ensureSacn();
    // Bound ports (opening the sockets when needed); 0 when they cannot open.
    uint16_t artNetPort();
    uint16_t sacnPort();

    // False when the datagram was not sent; error (when given) receives the
    // errno of the failure.
    bool sendArtNet(uint32_t address, uint16_t port, const uint8_t *data, size_t size, int *error = nullptr);
    bool sendSacn(uint32_t address, uint16_t port, const uint8_t *data, size_t size, int *error = nullptr);
    bool joinSacnGroup(uint32_t group);

    // Output batch of the calling thread: between beginBatch and endBatch
    // its datagrams are queued (sends answer true), then endBatch sends
    // them in the order they were queued, with one system call per run of
    // datagrams of one socket. Batches nest; the outermost end sends. False
    // when a datagram could not be sent (error receives the errno).
    void beginBatch();
    bool endBatch(int *error = nullptr);

    // While set, outgoing datagrams go to the capture instead of the network
    // (the tests check broadcast and multicast destinations this way). It
    // answers 0 for a datagram sent, else the errno the send fails with.
    using SendCapture =
        std::function<int(bool sacn, uint32_t address, uint16_t port, const uint8_t *data, size_t size)>;
    void setSendCapture(SendCapture capture);

    void stop();
    bool isReceiveThread() const { return std::this_thread::get_id() == m_threadId.load(); }

private:
    bool openLocked(Frlk_UdpSocket &socket, uint16_t port);
    bool sendLocked(Frlk_UdpSocket &socket, uint16_t listenPort, bool sacn, uint32_t address, uint16_t port,
                    const uint8_t *data, size_t size, int *error);
    bool flushBatchLocked(int *error);
    void startThreadLocked();
    void stopThread();
    void wake();
    void run();

    Handler &m_handler;
    mutable std::mutex m_mutex;
    Frlk_NetworkSettings m_settings;
    uint32_t m_bindAddress = 0;
    Frlk_UdpSocket m_artNet;
    Frlk_UdpSocket m_sacn;
    SendCapture m_capture;
    std::thread m_thread;
    std::atomic<std::thread::id> m_threadId{std::thread::id()};
    int m_wakePipe[2] = {-1, -1};
    bool m_stopThread = false;
    bool m_stopped = false;
};
