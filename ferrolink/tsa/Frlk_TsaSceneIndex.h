#pragma once

#include <cstdint>

// Where the scenes of a stand-alone show go: scene k of page (zone) p is
// scene p x entriesPerPage + k of the show. Handed out by the
// model's capabilities; the caller deletes it.
class Frlk_TsaSceneIndex
{
public:
    explicit Frlk_TsaSceneIndex(uint16_t entriesPerPage) : m_entriesPerPage(entriesPerPage ? entriesPerPage : 1) {}

    uint16_t getEntriesPerPage() const { return m_entriesPerPage; }
    // -1 for a negative page or entry, or an entry past the page.
    int64_t getPosition(int page, int entry) const
    {
        if (page < 0 || entry < 0 || entry >= m_entriesPerPage)
            return -1;
        return int64_t(page) * m_entriesPerPage + entry;
    }

private:
    uint16_t m_entriesPerPage;
};
