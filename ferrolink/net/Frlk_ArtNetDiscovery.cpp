#include "Frlk_ArtNetDiscovery.h"

void Frlk_ArtNetDiscovery::addReply(uint32_t from, const Frlk_ArtNetPacket::PollReply &reply, uint64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_nodes.find(from);
    if (it == m_nodes.end()) {
        if (m_nodes.size() >= MaxNodes) {
            // Make room by forgetting the node silent for the longest time.
            auto stalest = m_nodes.begin();
            for (auto n = m_nodes.begin(); n != m_nodes.end(); ++n) {
                if (n->second.lastSeenMs < stalest->second.lastSeenMs)
                    stalest = n;
            }
            m_nodes.erase(stalest);
        }
        it = m_nodes.emplace(from, Node()).first;
    }
    // Nodes of older protocol versions send 0: the same as the first group.
    const uint8_t bindIndex = reply.bindIndex == 0 ? 1 : reply.bindIndex;
    std::map<uint8_t, Part> &parts = it->second.parts;
    if (parts.size() >= MaxPartsPerNode && parts.find(bindIndex) == parts.end()) {
        auto stalest = parts.begin();
        for (auto p = parts.begin(); p != parts.end(); ++p) {
            if (p->second.lastSeenMs < stalest->second.lastSeenMs)
                stalest = p;
        }
        parts.erase(stalest);
    }
    Part &part = parts[bindIndex];
    part.reply = reply;
    part.reply.ipAddress = from;
    part.reply.bindIndex = bindIndex;
    part.lastSeenMs = nowMs;
    it->second.lastSeenMs = nowMs;
}

std::map<uint32_t, Frlk_ArtNetPacket::PollReply> Frlk_ArtNetDiscovery::nodesSince(uint64_t sinceMs) const
{
    std::map<uint32_t, Frlk_ArtNetPacket::PollReply> result;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &n : m_nodes) {
        if (n.second.lastSeenMs < sinceMs)
            continue;
        Frlk_ArtNetPacket::PollReply merged;
        bool first = true;
        for (const auto &p : n.second.parts) {
            if (p.second.lastSeenMs < sinceMs)
                continue;
            if (first) {
                merged = p.second.reply;
                first = false;
            } else {
                merged.portUniverses.insert(merged.portUniverses.end(), p.second.reply.portUniverses.begin(),
                                            p.second.reply.portUniverses.end());
            }
        }
        if (!first)
            result.emplace(n.first, std::move(merged));
    }
    return result;
}

void Frlk_ArtNetDiscovery::expire(uint64_t beforeMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        std::map<uint8_t, Part> &parts = it->second.parts;
        for (auto p = parts.begin(); p != parts.end();) {
            if (p->second.lastSeenMs < beforeMs)
                p = parts.erase(p);
            else
                ++p;
        }
        if (it->second.lastSeenMs < beforeMs || parts.empty())
            it = m_nodes.erase(it);
        else
            ++it;
    }
}

size_t Frlk_ArtNetDiscovery::partCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const auto &node : m_nodes)
        n += node.second.parts.size();
    return n;
}

size_t Frlk_ArtNetDiscovery::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nodes.size();
}
