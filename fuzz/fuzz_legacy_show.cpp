// Shows of the previous product generation (".shw") as the controller
// imports them into a new project: the scrambled forms, the patch with
// library and embedded profiles, fixture groups, and step scenes with
// their DMX frames.
// Input: the first byte's lowest bit picks the blocked form (the magic,
// then 10000-byte blocks scrambled each on its own; "1"), else the whole
// form ("0");
// the rest is the show's text, which the target scrambles as the old
// program did, so that mutations reach the XML reader.
// A refused file leaves the project as it was and says why; an imported
// one holds one zone and stays within the importer's bounds (its step
// frames, and its steps times the fixtures it really patched).

#include "FuzzShowSupport.h"
#include "LegacyShowTestSupport.h"

#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithDmxIn.h"
#include "CSceneArchi.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "CTrovaShowLoader.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QColor>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const char legacyShowFuzzProfile[] = "Seed/Bar.fxl2";

// A "FIXTURE" element as the controller's fixture writes it.
QByteArray legacyShowFuzzFixture(CFXLFixture *profile, int address, int universe)
{
    return legacyShowFixture(profile, address, universe, QPoint(40 * address, 20 * universe));
}

// An "FXLLIBRARY" element: the profile as the profile writer puts it inline.
QByteArray legacyShowFuzzInline(CFXLFixture *profile)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    profile->writeLibrary(writer, true);
    return xml;
}

QByteArray legacyShowFuzzScramble(const QByteArray &text, bool blocked)
{
    return blocked ? legacyShowBlocked(text) : legacyShowScrambled(text);
}

QList<QByteArray> legacyShowSeeds()
{
    std::unique_ptr<CFXLFixture> bar(trovafuzz::fuzzProfile(QString::fromLatin1(legacyShowFuzzProfile), 2));
    std::unique_ptr<CFXLFixture> custom(trovafuzz::fuzzProfile(QStringLiteral("Maker/Spot.fxl2"), 1));
    std::unique_ptr<CFXLFixture> generic(trovafuzz::fuzzProfile(QStringLiteral("_Generic/RGB.fxl2"), 1));
    QByteArray frame(512, '\0');
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 7);
    const QByteArray patch =
        "<CONFIGURATION NBUNIVERS=\"2\" SAVELTP=\"0\" NBCHANNEL=\"1024\"><FLAG UNIVERSC_0=\""
        + legacyShowHexZip(QByteArray(512, '\x01')) + "\"/></CONFIGURATION>"
        + "<PATCH NBFIXTURE=\"4\"><FIXTURES>" + legacyShowFuzzFixture(bar.get(), 1, 1)
        + "<LIBRARY NAME=\"Seed/Bar.fxl\"/>" + legacyShowFuzzFixture(bar.get(), 10, 1)
        + legacyShowFuzzFixture(bar.get(), 509, 1) + legacyShowFuzzInline(custom.get())
        + legacyShowFuzzFixture(custom.get(), 1, 2) + legacyShowFuzzInline(generic.get())
        + legacyShowFuzzFixture(generic.get(), 40, 2) + "</FIXTURES></PATCH>";
    const QByteArray groups = "<FIXTUREGROUP TYPE=\"0\"><GROUP NAME=\"Front\"><FIXTURE NAME=\"a\" ADDRESS=\"10\" "
                              "UNIVERS=\"1\" KVLINDEX=\"1\" INDEX=\"1\"/><FIXTURE ADDRESS=\"1\" UNIVERS=\"2\"/>"
                              "</GROUP><GROUP NAME=\"None\"><FIXTURE ADDRESS=\"300\" UNIVERS=\"3\"/></GROUP>"
                              "</FIXTUREGROUP>";
    const QByteArray scenes =
        "<SCENES NBSCENE=\"2\"><SCENE NAME=\"Intro\" NBSTEP=\"2\" COLOR=\"#ff0000\">"
        "<STEP FADETIME=\"25\" WAITTIME=\"50\" DIMMERVAL=\"255\"><DMX UNIVERSC_0=\""
        + legacyShowHexZip(frame) + "\" UNIVERSC_1=\"" + legacyShowHexZip("\x21\x22")
        + "\"/><DMX UNIVERS_0=\",,5,300\"/><FIXDMX UNIVERS=\"1\" ADDRESS=\"509\" DATA=\""
        + legacyShowHexZip(QByteArray("\x01\x02\x03\x04\x05", 5))
        + "\"/></STEP><STEP FADETIME=\"0\" WAITTIME=\"0\"/></SCENE><SCENE NAME=\"Empty\"/></SCENES>";
    auto show = [](const QByteArray &body, const QByteArray &version, const QByteArray &declaration) {
        return declaration + "<SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"" + version + "\">" + body
            + "</SHWFILE>";
    };
    const QByteArray declared = "<?xml version=\"1.0\"?>";
    // Refused: steps over the most universes, a smaller count behind them;
    // more steps than their fixtures' values may fill.
    const QByteArray manyUniverses = QByteArray::number(int(CShow::maxUniverse));
    const int framesOver = int(CTrovaShowLoader::MaxStepFrameBytes / (qint64(CShow::maxUniverse) * 512)) + 1;
    const QByteArray fewerAfter = "<CONFIGURATION NBUNIVERS=\"" + manyUniverses + "\"/><SCENES><SCENE>"
        + QByteArray("<STEP/>").repeated(framesOver) + "</SCENE></SCENES><CONFIGURATION NBUNIVERS=\"1\"/>";
    const int valuesOver = int(std::sqrt(double(CTrovaShowLoader::MaxStepFixtureValues))) + 1;
    const QByteArray valuesPast = "<PATCH><FIXTURES><LIBRARY NAME=\"Seed/Bar.fxl\"/>"
        + QByteArray("<FIXTURE ADDRESS=\"1\"/>").repeated(valuesOver) + "</FIXTURES></PATCH><SCENES><SCENE>"
        + QByteArray("<STEP/>").repeated(valuesOver) + "</SCENE></SCENES>";
    // Values that expand to 1 MiB each, of which a step uses a universe's
    // channels (or a fixture's up to the universe's end).
    QByteArray mib(1024 * 1024, '\0');
    for (int i = 0; i < mib.size(); ++i)
        mib[i] = char(i % 253);
    const QByteArray bomb = legacyShowHexZip(mib);
    const QByteArray expanding = "<SCENES><SCENE NAME=\"Big\">"
        + QByteArray("<STEP><DMX UNIVERSC_0=\"" + bomb + "\" UNIVERSC_1=\"" + bomb + "\"/><FIXDMX UNIVERS=\"1\" "
                     "ADDRESS=\"10\" DATA=\"" + bomb + "\"/></STEP>").repeated(8)
        + "<STEP><DMX UNIVERSC_0=\"" + bomb.left(2048) + "zz" + bomb.mid(2050) + "\"/></STEP></SCENE></SCENES>";
    return {
        "0" + show(patch + groups + scenes, "15.800", declared),
        "1" + show(patch + expanding, "15.800", declared),
        "1" + show(patch + groups + scenes, "15.700", declared),
        "0" + show(patch + "<SCENES><SCENE NAME=\"Caf\xe9\"/></SCENES>", "14.2", QByteArray()),
        "0" + show("<CONFIGURATION NBUNIVERS=\"100000\"/>" + scenes, "", declared),
        "0" + show(fewerAfter, "15.800", declared),
        "0" + show(valuesPast, "15.800", declared),
    };
}

// A new project as the main window makes one for the import: one zone.
std::unique_ptr<CTrovaPro2Project> legacyShowProject()
{
    auto project = std::make_unique<CTrovaPro2Project>();
    project->addArea(new CTrovaPro2Area(project.get(), QStringLiteral("Old"), Qt::red));
    return project;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    // The model as the controller installs it at start-up.
    QtFXL::instance()->setBuilder(new QtFXLBuilder);
    QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    CBlockRackKinds::registerAll();
    // The profile a "LIBRARY" element of the seeds names.
    std::unique_ptr<CFXLFixture> bar(trovafuzz::fuzzProfile(QString::fromLatin1(legacyShowFuzzProfile), 2));
    if (!bar->saveFile(QString::fromLatin1(legacyShowFuzzProfile)))
        std::abort();
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("legacy_show", trovafuzz::seedsOf(legacyShowSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1024 * 1024)
        return trovafuzz::PassedOver;
    const bool blocked = (data[0] & 1) != 0;
    const QByteArray text = trovafuzz::bytesOf(data + 1, size - 1);
    const QString path = trovafuzz::scratchFile(QStringLiteral("Input.shw"), legacyShowFuzzScramble(text, blocked));
    std::unique_ptr<CTrovaPro2Project> project = legacyShowProject();
    CArea *before = project->getArea(0);
    CTrovaShowLoader loader;
    const bool ok = loader.openFile(path);
    if (!ok) {
        if (loader.errorString().isEmpty())
            std::abort(); // a refusal names its cause
        // The whole document is checked before the project is touched.
        if (project->getNumberOfAreas() != 1 || project->getArea(0) != before || project->getFixtures()->count() != 0
            || !project->getScenesOfArea(nullptr).isEmpty())
            std::abort();
        return 0;
    }
    // The import's one zone, not the project's red one (told apart by its
    // colour: the new zone may take the memory of the old one).
    if (project->getNumberOfAreas() != 1 || project->getArea(0)->getColor() != QColor(Qt::white))
        std::abort();
    if (CShow::getNumberOfUniverses() < 1 || CShow::getNumberOfUniverses() > CShow::maxUniverse)
        std::abort();
    const QList<CScene *> scenes = project->getScenesOfArea(nullptr);
    if (project->getFixtures()->count() > CTrovaShowLoader::MaxFixtures || scenes.size() > CTrovaShowLoader::MaxScenes)
        std::abort();
    qint64 frameBytes = 0;
    qint64 steps = 0;
    for (CScene *scene : scenes) {
        auto *stepScene = dynamic_cast<CSceneArchi *>(scene);
        auto *rack = stepScene ? dynamic_cast<CBlockRackWithDmxIn *>(stepScene->recordedDmxRack()) : nullptr;
        if (!rack)
            std::abort(); // every legacy scene is a step scene
        frameBytes += qint64(rack->stepCount()) * CShow::getNumberOfUniverses() * 512;
        steps += rack->stepCount();
    }
    if (frameBytes > CTrovaShowLoader::MaxStepFrameBytes)
        std::abort();
    // Every step holds the values of every fixture patched, every scene
    // drives them all.
    if (steps * project->getFixtures()->count() > CTrovaShowLoader::MaxStepFixtureValues
        || qint64(scenes.size()) * project->getFixtures()->count() > CTrovaShowLoader::MaxSceneFixtures)
        std::abort();
    return 0;
}
