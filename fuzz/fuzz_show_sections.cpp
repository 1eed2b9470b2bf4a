// Project sections as the controller and the visualizer read them: patch
// (with its embedded profiles and fixtures), custom-profile list, beam
// selections, scenes, steps with channel data, 2D frames, and the
// visualizer's areas, fixtures, mapping items and selections.
// Input: first byte 'A' reads "PATCH" the visualizer's way, anything else
// the controller's; the rest is the project text.
// What reads is drawn (the DMX bytes of the steps, the outlines of frames
// and mapping items), written with the program's writers and read again:
// the second show must draw the same and write the same text.

#include "FuzzShowSupport.h"

#include "C2DFrameItem.h"
#include "C2DFrameItemSettings.h"
#include "CArea.h"
#include "CDmxFixtureData.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "CScene.h"
#include "CShowArchi.h"
#include "CStep.h"
#include "QKvlXmlDocument.h"

#include <QPainterPath>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdlib>
#include <memory>

namespace {

// Everything the sections hold, built through the program's classes.
QList<QByteArray> showSeeds()
{
    QList<QByteArray> seeds;
    std::unique_ptr<CFXLFixture> profile(trovafuzz::fuzzProfile(QStringLiteral("Seed/Bar.fxl2"), 2));
    CShowArchi show;
    auto *area = new CArea(&show, QStringLiteral("Stage"));
    show.addArea(area);
    QList<CDmxFixture *> fixtures;
    for (int i = 0; i < 3; ++i)
        fixtures << trovafuzz::fuzzPatched(show, profile.get(), 1 + 8 * i, 1 + i % 2, i + 1);
    auto *selection = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Front"));
    selection->setArea(area);
    selection->addBeam(fixtures[0]->getBeam(0));
    selection->addBeam(fixtures[1]->getBeam(1), 2);
    show.insertBeamSelection(selection, -1);
    QPainterPath outline;
    outline.addRect(0, 0, 40, 20);
    outline.lineTo(10, 30);
    auto *mapping = new CMappingItem(outline, 1);
    show.addMapping(mapping);
    C2DFrameItemSettings settings;
    settings.name = QStringLiteral("Truss");
    settings.text = QStringLiteral("Truss A");
    show.addFrame(new C2DFrameItem(outline, 1, settings));
    auto *scene = new CScene;
    scene->setName(QStringLiteral("Opening"));
    show.InsertScene(scene, -1);
    CStep step;
    CDmxFixtureData data(fixtures[0]);
    data.setIntensity(0.5f);
    data.setPan(0.25f);
    CDmxFixtureData::setMapEntry(step.getFixtureDatas(), data);

    QByteArray controller;
    {
        QXmlStreamWriter w(&controller);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("SHWFILE"));
        show.SavePatch(&w);
        show.SaveBeamSelections(&w);
        w.writeStartElement(QStringLiteral("SCENES"));
        scene->write(&w);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("STEPS"));
        step.write(&w);
        w.writeEndElement();
        show.saveFrames(&w);
        w.writeEndElement();
        w.writeEndDocument();
    }
    seeds << "C" + controller;
    QByteArray visualizer;
    {
        QXmlStreamWriter w(&visualizer);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("KVLTLPROJECT"));
        show.saveAreas(w);
        show.saveFixtures(w);
        show.saveMappings(w);
        show.saveSelections(w);
        show.saveFrames(&w);
        w.writeEndElement();
        w.writeEndDocument();
    }
    seeds << "A" + visualizer;
    return seeds;
}

void readShowSections(CShowArchi &show, QXmlStreamReader &r, bool visualizer, QList<std::shared_ptr<CStep>> &steps)
{
    while (!r.atEnd() && !r.hasError()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringRef name = r.name();
        if (name == QLatin1String("PATCH")) {
            if (visualizer)
                show.loadFixtures(r);
            else
                show.LoadPatch(&r);
        } else if (name == QLatin1String("CUSTOM")) {
            show.LoadCustomProfiles(&r);
        } else if (name == QLatin1String("BEAMSELECTION") || name == QLatin1String("FIXTUREGROUP")) {
            show.LoadBeamSelections(&r);
        } else if (name == QLatin1String("SCENE")) {
            auto *scene = new CScene;
            scene->read(&r);
            show.InsertScene(scene, -1);
        } else if (name == QLatin1String("STEP")) {
            auto step = std::make_shared<CStep>();
            step->read(&r);
            steps << step;
        } else if (name == QLatin1String("KVLTLFRAMES")) {
            show.loadFrames(&r);
        } else if (name == QLatin1String("KVLTLAREAS")) {
            show.loadAreas(r);
        } else if (name == QLatin1String("KVLTLMAPPINGS")) {
            show.loadMappings(r);
        } else if (name == QLatin1String("KVLTLSELECTIONS")) {
            show.loadSelections(r);
        }
    }
}

// The sections as the program writes them, in the order its project
// writers use.
QByteArray writeShowSections(CShowArchi &show, bool visualizer, const QList<std::shared_ptr<CStep>> &steps)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    if (visualizer) {
        w.writeStartElement(QStringLiteral("KVLTLPROJECT"));
        show.saveFixtures(w);
        show.saveMappings(w);
        show.saveSelections(w);
        show.saveFrames(&w);
        show.saveAreas(w);
    } else {
        w.writeStartElement(QStringLiteral("SHWFILE"));
        show.SavePatch(&w);
        show.SaveBeamSelections(&w);
        show.saveFrames(&w);
    }
    // Both ways of reading take scenes and steps.
    w.writeStartElement(QStringLiteral("SCENES"));
    for (int i = 0; i < show.getScenes().count(); ++i)
        show.getScenes().at(i)->write(&w);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("STEPS"));
    for (const std::shared_ptr<CStep> &step : steps)
        step->write(&w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void drawShowPath(QByteArray &out, const QPainterPath &path)
{
    out += QByteArray::number(path.elementCount()) + ':';
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        out += QByteArray::number(int(e.type)) + ' ' + QByteArray::number(e.x, 'g', 9) + ' '
               + QByteArray::number(e.y, 'g', 9) + ';';
    }
}

// What the show puts out: the patch, the DMX bytes each step sends to each
// fixture, and the outlines the 2D plan draws.
QByteArray drawShowSections(CShowArchi &show, const QList<std::shared_ptr<CStep>> &steps)
{
    QByteArray out;
    const QList<CFixture *> &patch = show.getFixtures()->toList();
    for (CFixture *f : patch) {
        out += f->getUuid().toUtf8() + '@';
        out += (f->getAddress() ? f->getAddress()->toString().toUtf8() : QByteArray("-")) + '/';
        out += QByteArray::number(f->getNumberOfBeams()) + '\n';
    }
    for (const std::shared_ptr<CStep> &step : steps) {
        out += "step " + QByteArray::number(step->getWaitTime().toTicks()) + ' '
               + QByteArray::number(step->getFadeTime().toTicks()) + '\n';
        const CFixtureDataMap &datas = step->fixtureDatas();
        for (CFixture *f : patch) {
            const CDmxFixtureData *data = datas.value(f);
            out += data ? '+' : '-';
            for (int c = 0; data && c < data->getNumberOfChannels(); ++c)
                out += char(data->getChannelDmxValue(c));
        }
        out += '\n';
    }
    for (const C2DFrameItem *frame : show.getFrames()) {
        out += "frame ";
        drawShowPath(out, frame->outline());
        out += '\n';
    }
    QList<CMappingItem *> mappings = show.getMappingsOfArea(nullptr);
    for (int i = 0; i < show.getNumberOfAreas(); ++i)
        mappings += show.getMappingsOfArea(show.getArea(i));
    for (const CMappingItem *mapping : mappings) {
        out += "mapping ";
        drawShowPath(out, mapping->getTransformedPath());
        out += '\n';
    }
    return out;
}

struct ShowSectionsPass
{
    QByteArray drawn;
    QByteArray written;
};

ShowSectionsPass passShowSections(const QByteArray &text, bool visualizer)
{
    ShowSectionsPass pass;
    QList<std::shared_ptr<CStep>> steps;
    {
        CShowArchi show;
        // Read as the program reads documents.
        QXmlStreamReader reader;
        QKvlXmlDocument::open(reader, text);
        readShowSections(show, reader, visualizer, steps);
        pass.drawn = drawShowSections(show, steps);
        pass.written = writeShowSections(show, visualizer, steps);
        steps.clear(); // the steps' data refer to the show's fixtures
    }
    CShow::destroyCurrent();
    return pass;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("show_sections", trovafuzz::seedsOf(showSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1024 * 1024)
        return trovafuzz::PassedOver;
    const bool visualizer = data[0] == 'A';
    const ShowSectionsPass first = passShowSections(trovafuzz::bytesOf(data + 1, size - 1), visualizer);
    const ShowSectionsPass again = passShowSections(first.written, visualizer);
    if (again.drawn != first.drawn)
        std::abort(); // what the program wrote reads back as another show
    if (again.written != first.written)
        std::abort(); // a show changes from one save and reload to the next
    return 0;
}
