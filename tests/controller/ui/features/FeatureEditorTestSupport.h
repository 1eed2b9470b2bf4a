#pragma once

// What the feature editor tests share: the built-in demo project with its
// feature block ("Levels", a feature block over the whole demo scene),
// a canvas whose duration question is answered by the test, and a helper
// that answers the next modal dialog.

#include "CBlockRackWithFeature.h"
#include "CArea.h"
#include "CFeatureGroup.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineCue.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QtFeatureManager.h"
#include "QtFeatureView.h"
#include "QtFeatureWidget.h"
#include "TrovaPro2DemoProject.h"

#include <QDialog>
#include <functional>

// The demo project, its scene and its feature block; the undo stack is
// cleared before and after.
struct FeatureDemoStage
{
    CTrovaPro2Project *project = nullptr;
    CTLScenario *scene = nullptr;
    CTimeLineBlockArchi *block = nullptr;

    FeatureDemoStage()
    {
        // The demo's built-in profiles outlive the identity registry unless
        // a first identity was taken before them.
        delete new CTimeLineCue(KVLTime());
        clearUndoStack();
        project = TrovaPro2DemoProject::create();
        scene = project ? TrovaPro2DemoProject::demoScene(project) : nullptr;
        for (int i = 0; scene && i < scene->timeLineCount() && !block; ++i) {
            for (CTimeLineBlock *b : scene->timeLine(i)->blocks()) {
                auto *archi = static_cast<CTimeLineBlockArchi *>(b);
                if (archi->rackType() == 1) {
                    block = archi;
                    break;
                }
            }
        }
    }
    ~FeatureDemoStage()
    {
        clearUndoStack();
        delete project;
    }
    FeatureDemoStage(const FeatureDemoStage &) = delete;
    FeatureDemoStage &operator=(const FeatureDemoStage &) = delete;

    // Puts a group for the profile of the scene's first fixture before the
    // generic group, every line shown.
    CFeatureGroup *addProfileGroup()
    {
        CFXLFixture *profile = nullptr;
        for (CFixtureBeam *beam : scene->area()->getBeams()) {
            if (beam && beam->getFixture() && beam->getFixture()->getFXLFixture()) {
                profile = beam->getFixture()->getFXLFixture();
                break;
            }
        }
        if (!profile || !rack())
            return nullptr;
        auto *group = new CFeatureGroup(profile, rack());
        group->setShownLines(group->lines());
        rack()->insertFeatureGroup(group, -1);
        return group;
    }

    CBlockRackWithFeature *rack() const { return block ? dynamic_cast<CBlockRackWithFeature *>(block->rack()) : nullptr; }
    CTimeLineAutomationArchi *genericLine(int index) const { return rack() ? rack()->genericGroup()->line(index) : nullptr; }
};

// A canvas whose "Apply new duration to the block ?" gets the test's answer.
class FeatureTestView : public QtFeatureView
{
public:
    using QtFeatureView::QtFeatureView;
    bool answer = false;
    int asked = 0;

protected:
    bool confirmBlockDuration() override
    {
        ++asked;
        return answer;
    }
};

// An editor widget whose duration question gets the test's answer.
class FeatureTestWidget : public QtFeatureWidget
{
public:
    using QtFeatureWidget::QtFeatureWidget;
    bool answer = false;
    int asked = 0;

protected:
    bool confirmBlockDuration() override
    {
        ++asked;
        return answer;
    }
};

// Key point times of a line, in ticks.
inline QList<float> featureKeyTimes(const CTimeLineAutomationArchi *line)
{
    QList<float> times;
    if (line) {
        for (const CTimeLineKeyPoint *key : line->keyPoints())
            times.append(key->position());
    }
    return times;
}
