#pragma once

// Stand-alone scene entries for the scene grid and simulator tests: a scene
// of a zone with a length in ticks and a fade-in in milliseconds, and the
// entry that places it on a page.

#include "CArea.h"
#include "CSAConfigScene.h"
#include "CSceneArchi.h"
#include "KVLTime.h"

#include <memory>
#include <vector>

namespace scenegridtest {

class LengthScene : public CSceneArchi
{
public:
    LengthScene(CArea *zone, const QString &name, int ticks, int fadeInMsecs)
        : CSceneArchi(nullptr, zone, 0, false)
        , m_ticks(ticks)
    {
        setName(name);
        setFadeIn(KVLTime(0, 0, fadeInMsecs));
    }
    KVLTime getDuration() override { return KVLTime(m_ticks); }
    void setTicks(int ticks) { m_ticks = ticks; }

private:
    int m_ticks;
};

// Owns the zone and the scenes; the entries belong to whoever takes them
// (a page), or to the set when nobody does.
struct SceneSet
{
    std::unique_ptr<CArea> zone = std::make_unique<CArea>(nullptr, QStringLiteral("Zone"));
    std::vector<std::unique_ptr<LengthScene>> scenes;
    std::vector<std::unique_ptr<CSAConfigScene>> loose;

    LengthScene *scene(const QString &name, int ticks = 100, int fadeInMsecs = 0)
    {
        scenes.push_back(std::make_unique<LengthScene>(zone.get(), name, ticks, fadeInMsecs));
        return scenes.back().get();
    }
    // An entry that no page owns.
    CSAConfigScene *entry(const QString &name, int ticks = 100, int fadeInMsecs = 0, int kind = 0)
    {
        loose.push_back(std::make_unique<CSAConfigScene>(scene(name, ticks, fadeInMsecs), kind));
        return loose.back().get();
    }
};

} // namespace scenegridtest
