#pragma once

#include "Frlk_ArtNetPacket.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

// Art-Net nodes heard from in ArtPollReply packets, keyed by the address the
// reply came from (never by the address a packet claims). A node with more
// ports than one reply holds answers once per bind index; its replies are
// merged in bind-index order. Bounded in nodes and in replies per node (the
// stalest goes first); replies of a node that stopped coming expire on their
// own, even while the node answers with others.
class Frlk_ArtNetDiscovery
{
public:
    static constexpr size_t MaxNodes = 1024;
    // Replies (bind indexes) kept per node: 256 ports at four a reply.
    static constexpr size_t MaxPartsPerNode = 64;

    void addReply(uint32_t from, const Frlk_ArtNetPacket::PollReply &reply, uint64_t nowMs);
    // Nodes whose last reply came at or after sinceMs, each as one reply
    // holding the ports of the bind indexes heard since then; its address is
    // the sender's.
    std::map<uint32_t, Frlk_ArtNetPacket::PollReply> nodesSince(uint64_t sinceMs) const;
    // Forgets the replies, and the nodes, silent since before beforeMs.
    void expire(uint64_t beforeMs);
    size_t size() const;
    // Replies kept over all nodes.
    size_t partCount() const;

private:
    struct Part
    {
        Frlk_ArtNetPacket::PollReply reply;
        uint64_t lastSeenMs = 0;
    };
    struct Node
    {
        std::map<uint8_t, Part> parts; // by bind index
        uint64_t lastSeenMs = 0;
    };

    mutable std::mutex m_mutex;
    std::map<uint32_t, Node> m_nodes;
};
