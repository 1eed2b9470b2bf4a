/*
 * Keeps a zone's channels and start choice; its scenes are looked up in the show on each call, as
 * each scene names its own zone.
 */
#include "Frlk_TsaZone.h"

#include "Frlk_TsaScene.h"
#include "Frlk_TsaShow.h"

Frlk_TsaZone::Frlk_TsaZone(Frlk_TsaShow *show, bool shared) : m_show(show)
{
    (void)shared;
}

void Frlk_TsaZone::setAffectedChannel(uint32_t channel, bool affected)
{
    if (affected)
        m_channels.insert(channel);
    else
        m_channels.erase(channel);
}

std::vector<Frlk_TsaScene *> Frlk_TsaZone::getAffectedScenes() const
{
    std::vector<Frlk_TsaScene *> result;
    if (!m_show)
        return result;
    for (Frlk_TsaScene *s : m_show->getScenes()) {
        if (s->getAffectedZone() == this)
            result.push_back(s);
    }
    return result;
}

void Frlk_TsaZone::setStartScene(Frlk_TsaScene *scene)
{
    // Scene and special index exclude each other, so setting null here leaves no start at all.
    m_startScene = scene;
    m_startSpecial = 0;
}

bool Frlk_TsaZone::setStartScene(int specialIndex)
{
    // A literal 0 selects this overload, not the null scene, and is refused with the earlier start
    // kept.
    if (specialIndex != StartLastPlayed && specialIndex != StartBlackout && specialIndex != StartSpecial2
        && specialIndex != StartSpecial3)
        return false;
    m_startScene = nullptr;
    m_startSpecial = specialIndex;
    return true;
}
