/*
 * Tells whether an area, fixture, scene, timeline, block or cue still belongs to the current show
 * by comparing pointers. Areas and fixtures are asked of the show directly, while the rest are
 * reached through its list of architectural scenes, so a timeline, block or cue counts only while
 * its scene is in that list. The list is built anew for each question and nothing is kept between
 * calls.
 */
#include "PropertiesShowLookup.h"

#include "CArea.h"
#include "CDaliFixture.h"
#include "CFixture.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlock.h"
#include "CTrovaPro2Project.h"

namespace {

// Leaves out scenes of other kinds, and is empty without a suitable show, so the searches below
// then simply find nothing.
QList<CSceneArchi *> propertiesLookupScenes()
{
    QList<CSceneArchi *> scenes;
    CShowArchi *show = PropertiesShowLookup::show();
    if (!show)
        return scenes;
    for (CScene *scene : show->getScenesOfArea(nullptr)) {
        if (auto *archi = dynamic_cast<CSceneArchi *>(scene))
            scenes.append(archi);
    }
    return scenes;
}

} // namespace

CShowArchi *PropertiesShowLookup::show()
{
    // Null when there is no current show or it is of another kind; the callers test for both at
    // once.
    return dynamic_cast<CShowArchi *>(currentShow());
}

bool PropertiesShowLookup::containsArea(const CArea *area)
{
    CShowArchi *current = show();
    // The const_cast only fits the parameter type of indexOfArea; the area is searched for, not
    // changed.
    return area && current && current->indexOfArea(const_cast<CArea *>(area)) >= 0;
}

bool PropertiesShowLookup::containsFixture(const CFixture *fixture)
{
    CShowArchi *current = show();
    if (!fixture || !current)
        return false;
    if (current->containsFixture(const_cast<CFixture *>(fixture)))
        return true;
    // DALI gear are patched apart from the DMX and LED-pixel fixtures.
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(current)) {
        // The gear is converted to its CFixture base before comparing, so both sides are pointers
        // of the same type. The searched fixture is not cast, as that could require reading an
        // object already deleted.
        for (CDaliFixture *gear : project->getDaliFixtures()) {
            if (static_cast<const CFixture *>(gear) == fixture)
                return true;
        }
    }
    return false;
}

bool PropertiesShowLookup::containsScene(const CSceneArchi *scene)
{
    if (!scene)
        return false;
    const QList<CSceneArchi *> scenes = propertiesLookupScenes();
    for (CSceneArchi *candidate : scenes) {
        if (candidate == scene)
            return true;
    }
    return false;
}

CSceneArchi *PropertiesShowLookup::sceneOfTimeLine(const CTimeLineArchi *timeLine)
{
    if (!timeLine)
        return nullptr;
    const QList<CSceneArchi *> scenes = propertiesLookupScenes();
    for (CSceneArchi *scene : scenes) {
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            if (scene->timeLine(i) == timeLine)
                return scene;
        }
    }
    return nullptr;
}

bool PropertiesShowLookup::containsTimeLine(const CTimeLineArchi *timeLine)
{
    return sceneOfTimeLine(timeLine) != nullptr;
}

bool PropertiesShowLookup::containsBlock(const CTimeLineBlock *block)
{
    if (!block)
        return false;
    const QList<CSceneArchi *> scenes = propertiesLookupScenes();
    for (CSceneArchi *scene : scenes) {
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            CTimeLineArchi *timeLine = scene->timeLine(i);
            // A null timeline entry is passed over, since its blocks are read here; the other
            // searches only compare the pointer.
            if (timeLine && timeLine->blocks().contains(const_cast<CTimeLineBlock *>(block)))
                return true;
        }
    }
    return false;
}

bool PropertiesShowLookup::containsCue(const CTimeLineCue *cue)
{
    if (!cue)
        return false;
    const QList<CSceneArchi *> scenes = propertiesLookupScenes();
    for (CSceneArchi *scene : scenes) {
        for (int i = 0; i < scene->cueCount(); ++i) {
            if (scene->cue(i) == cue)
                return true;
        }
    }
    return false;
}
