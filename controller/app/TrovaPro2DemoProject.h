#pragma once

#include <QString>

class CSceneArchi;
class CTLScenario;
class CTrovaPro2Project;

#include <vector>

namespace ferrolink {
namespace sim {
struct SimDeviceConfig;
struct SimRdmResponderConfig;
} // namespace sim
} // namespace ferrolink

// The built-in demonstration project: moving heads and RGB washes spread over
// a number of universes, all in one zone, and a playing timeline scene of
// that zone with three timelines: a rainbow pixel effect block on the
// first, a circle position effect block on the second and a feature block
// holding every dimmer at full on the third, each over every beam, then an
// empty timeline, as every scene ends.
// The profiles come from the library (built-in copies stand in) and live
// until the program ends.
class TrovaPro2DemoProject
{
public:
    struct Layout
    {
        int universes = 2;
        int fixtures = 12;
        // RGB pars (red, green, blue; up to 170 a universe) lit by the
        // colour block alone, in place of the heads and washes.
        bool rgbPars = false;
    };

    // A new project (the current show from now on) with the layout's
    // fixtures, alternately a moving head and an RGB wash, filled universe by
    // universe in equal shares; the demo scene is listed and started. More
    // beams than one colour strip holds take their colour from several
    // blocks, each over an equal run of them. The
    // effect tables are computed before it returns (waiting at most
    // TableWaitMsecs), so that the first frames are lit.
    // Null when the layout does not fit (universes 1 to 100, at most 64
    // fixtures per universe, 170 pars).
    static CTrovaPro2Project *create(const Layout &layout);
    static CTrovaPro2Project *create() { return create(Layout()); }

    static CTLScenario *demoScene(CTrovaPro2Project *project);

    // Gives the stand-alone manager the demo's configuration, as the
    // project's stand-alone part: one controller of the demo's model on the
    // demo interface (USB serial, its two DMX ports carrying the two
    // universes, the model's defaults from the manager's model table) with
    // two pages of the demo scene, and a touch panel following it with one
    // scene button per page. False when there is no manager or no demo
    // scene.
    static bool addStandAloneConfiguration(CTrovaPro2Project *project, const QString &serial);
    static QString standAloneControllerName() { return QStringLiteral("Demo controller"); }
    static QString standAloneTouchPanelName() { return QStringLiteral("Demo touch panel"); }
    // The demo interface: a simulated stand-alone controller of the demo's
    // model (a show memory, stand-alone interfaces, native trigger rules),
    // so that its show is written, tested and read back; its first DMX
    // port carries the RDM responders, and a cable joins its two ports (a
    // port set to input receives what the other sends).
    static ferrolink::sim::SimDeviceConfig controllerDevice(unsigned serial);
    // The demo's stand-alone model (Touch Core) and its library ids.
    static constexpr int StandAloneModel = 12;
    static constexpr int StandAloneTypeId = 59;
    static constexpr int StandAloneProductCode = 51;
    static constexpr int StandAlonePorts = 2;

    // The two profiles, as library names. The demo takes them from the
    // shipped profile library (with the settings the 3D visualizer draws
    // them by) and falls back to built-in copies when the files are missing.
    static QString headProfileName() { return QStringLiteral("Demo/Moving head.fxl2"); }
    static QString washProfileName() { return QStringLiteral("Demo/RGB wash.fxl2"); }
    // Writes both profiles below a library folder (the build ships them).
    static bool writeLibraryProfiles(const QString &libraryFolder, QString *error);

    // Channels of the two built-in profiles.
    static constexpr int HeadChannels = 8;
    static constexpr int WashChannels = 4;
    static constexpr int MaxFixturesPerUniverse = 64;
    static constexpr int ParChannels = 3;
    static constexpr int MaxParsPerUniverse = 170;

    // Length of the scene and of its blocks (ten seconds), the effect kinds
    // and their cycles; the blocks repeat their effect's cycle.
    static constexpr int LengthTicks = 250;
    static constexpr int ColourEffectKind = 130;
    static constexpr uint ColourCycleMsecs = 5000;
    static constexpr int PositionEffectKind = 221;
    static constexpr uint PositionCycleMsecs = 2000;
    static constexpr int TableWaitMsecs = 5000;
    // The level of the feature block's dimmer line.
    static constexpr float Level = 1.0f;

    static QString sceneName() { return QStringLiteral("Demo"); }

    // --- RDM part (TrovaPro2DemoProjectRdm.cpp) ---------------------------
    // The RDM responders on the first DMX port of the demo interface: two
    // spots and a wash at free addresses of universe 1, with sensors; their
    // manufacturer labels and model descriptions name the demo's two
    // profiles in the library ("Demo", "Moving head" and "RGB wash"), so
    // that discovery matches them to those.
    static std::vector<ferrolink::sim::SimRdmResponderConfig> rdmResponders();

    // --- DALI part (TrovaPro2DemoProjectDali.cpp) -------------------------
    // The simulated DALI interface the demo plugs beside its DMX one: one
    // DALI bus (show bus 1) with two LED gear (device type 6, short
    // addresses 0 and 1, in group 0) and two colour gear (device types 6
    // and 8, RGBWAF, short addresses 2 and 3).
    static ferrolink::sim::SimDeviceConfig daliInterface();
    static constexpr unsigned DaliSerial = 4243;
    static constexpr int DaliGear = 4;
    // Patches that gear (and the group) into the project and lists the
    // DALI scene in its first zone: a timeline scene whose DALI timeline
    // holds an On block to the whole bus (at 0), a Dimmer block to the LED
    // group (at 1 s) and a Color block to both colour gear (at 2 s), three
    // seconds long. False when the project has no zone or the DALI profile
    // cannot be had.
    static bool addDali(CTrovaPro2Project *project);
    static CSceneArchi *daliScene(CTrovaPro2Project *project);
    static QString daliSceneName() { return QStringLiteral("DALI"); }
    static constexpr int DaliLevel = 128;
    static constexpr int DaliStepTicks = 25;
    static constexpr int DaliLengthTicks = 75;
};
