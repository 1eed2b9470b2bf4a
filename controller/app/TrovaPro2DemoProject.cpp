#include "TrovaPro2DemoProject.h"

#include "CDemoScene.h"
#include "CDmxAddr.h"
#include "CFXLCodeProfile.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"

#include <memory>
#include <mutex>

namespace {

// 16-bit pan and tilt, dimmer, red, green and blue.
CFXLFixture *demoProjectHead()
{
    CFXLChannel *pan = CFXLCodeProfile::fullRangeChannel(1, 63);
    CFXLChannel *panFine = CFXLCodeProfile::fullRangeChannel(1, 63);
    CFXLChannel *tilt = CFXLCodeProfile::fullRangeChannel(2, 64);
    CFXLChannel *tiltFine = CFXLCodeProfile::fullRangeChannel(2, 64);
    CFXLCodeProfile::pair(pan, 0, panFine, 1);
    CFXLCodeProfile::pair(tilt, 2, tiltFine, 3);
    return CFXLCodeProfile::profile(QStringLiteral("Demo/Moving head.fxl2"),
                                    {pan, panFine, tilt, tiltFine, CFXLCodeProfile::fullRangeChannel(7, 4),
                                     CFXLCodeProfile::fullRangeChannel(25, 65), CFXLCodeProfile::fullRangeChannel(26, 66),
                                     CFXLCodeProfile::fullRangeChannel(27, 67)});
}

// Dimmer, red, green and blue.
CFXLFixture *demoProjectWash()
{
    return CFXLCodeProfile::profile(QStringLiteral("Demo/RGB wash.fxl2"),
                                    {CFXLCodeProfile::fullRangeChannel(7, 4), CFXLCodeProfile::fullRangeChannel(25, 65),
                                     CFXLCodeProfile::fullRangeChannel(26, 66), CFXLCodeProfile::fullRangeChannel(27, 67)});
}

struct DemoProjectProfiles
{
    std::unique_ptr<CFXLFixture> head;
    std::unique_ptr<CFXLFixture> wash;
};

// Built once; the fixtures of every demo project point to them.
DemoProjectProfiles &demoProjectProfiles()
{
    static DemoProjectProfiles profiles;
    static std::once_flag once;
    std::call_once(once, [] {
        profiles.head.reset(demoProjectHead());
        profiles.wash.reset(demoProjectWash());
    });
    return profiles;
}

} // namespace

CTrovaPro2Project *TrovaPro2DemoProject::create(const Layout &layout)
{
    if (layout.universes < 1 || layout.universes > 100 || layout.fixtures < 0
        || layout.fixtures > layout.universes * MaxFixturesPerUniverse)
        return nullptr;
    DemoProjectProfiles &profiles = demoProjectProfiles();
    auto *project = new CTrovaPro2Project;
    project->setNumberOfUniverses(layout.universes);
    const int base = layout.fixtures / layout.universes;
    const int extra = layout.fixtures % layout.universes;
    int number = 0;
    for (int u = 0; u < layout.universes; ++u) {
        const int here = base + (u < extra ? 1 : 0);
        int address = 1;
        for (int i = 0; i < here; ++i, ++number) {
            const bool head = number % 2 == 0;
            auto *f = new CTrovaPro2DmxFixture(head ? profiles.head.get() : profiles.wash.get());
            const CDmxAddr at{quint16(address), quint8(u + 1)};
            f->setAddress(&at);
            project->AddFixture(f);
            address += head ? HeadChannels : WashChannels;
        }
    }
    auto *scene = new CDemoScene;
    scene->setName(sceneName());
    CDemoScene::Block colour;
    colour.kind = CDemoScene::Block::Colour;
    colour.lengthTicks = CDemoScene::DefaultLengthTicks;
    colour.cycleTicks = 125;
    scene->addBlock(colour);
    CDemoScene::Block position;
    position.kind = CDemoScene::Block::Position;
    position.lengthTicks = CDemoScene::DefaultLengthTicks;
    position.cycleTicks = 50;
    scene->addBlock(position);
    project->InsertScene(scene, -1);
    project->startScene(scene);
    return project;
}

CDemoScene *TrovaPro2DemoProject::demoScene(CTrovaPro2Project *project)
{
    if (!project)
        return nullptr;
    const int index = project->findScene(sceneName(), false);
    return index < 0 ? nullptr : dynamic_cast<CDemoScene *>(project->GetScene(index));
}
