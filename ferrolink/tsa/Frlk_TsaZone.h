#pragma once

#include "Frlk_WString.h"

#include <cstdint>
#include <set>
#include <vector>

class Frlk_TsaScene;
class Frlk_TsaShow;

// A zone of a stand-alone show: the channels its scenes drive, its start
// scene and its synchronisation with other devices. The show owns it once
// added.
class Frlk_TsaZone
{
public:
    // Special start scenes: the scene last played, blackout, and the third
    // and fourth start modes of the device.
    static constexpr int StartLastPlayed = 0xFFFF;
    static constexpr int StartBlackout = 0xFFFE;
    static constexpr int StartSpecial2 = 0xFFFD;
    static constexpr int StartSpecial3 = 0xFFFC;

    // The flag is kept for callers that pass it; zones are never shared.
    Frlk_TsaZone(Frlk_TsaShow *show, bool shared);

    Frlk_TsaShow *getShow() const { return m_show; }
    void setName(const Frlk_WString &name) { m_name = name; }
    const Frlk_WString &getName() const { return m_name; }
    void setAffectedChannel(uint32_t channel, bool affected);
    bool isAffectedChannel(uint32_t channel) const { return m_channels.count(channel) != 0; }
    const std::set<uint32_t> &getAffectedChannels() const { return m_channels; }
    void setSynchronisationId(uint16_t id) { m_syncId = id; }
    uint16_t getSynchronisationId() const { return m_syncId; }
    void setSynchronisationEnabled(bool enabled) { m_syncEnabled = enabled; }
    bool isSynchronisationEnabled() const { return m_syncEnabled; }

    // The show's scenes of this zone, in show order.
    std::vector<Frlk_TsaScene *> getAffectedScenes() const;

    // A scene of this zone (cleared by null), or one of the special indices.
    void setStartScene(Frlk_TsaScene *scene);
    // 0xFFFF, 0xFFFE, 0xFFFD or 0xFFFC; false for any other number.
    bool setStartScene(int specialIndex);
    Frlk_TsaScene *getStartScene() const { return m_startScene; }
    // 0 when there is no special start.
    int getStartSpecialIndex() const { return m_startSpecial; }

private:
    Frlk_TsaShow *m_show;
    Frlk_WString m_name;
    std::set<uint32_t> m_channels;
    uint16_t m_syncId = 0;
    bool m_syncEnabled = false;
    Frlk_TsaScene *m_startScene = nullptr;
    int m_startSpecial = 0;
};
