/*
 * Turns bytes into a configuration with its variables, writes such a pair out again as one SHWFILE
 * document, and builds a filled pair without any input. FuzzStandAloneRead is the form shared by
 * all three functions, so what the reader or the sample returns can go straight to the writer.
 * Reader and sample both set the same process-wide scenes object as the configuration's manager,
 * and the reader does so before loading. The fixed UUIDs therefore name the same scenes for every
 * input of a run.
 */
#pragma once

// The stand-alone configuration of the fuzz targets: the project's scenes
// a configuration's entries name (two zones of two scenes, under fixed
// UUIDs), the reader and writer of a configuration element and variable
// elements as a project holds them, and a sample configuration for seeds.

#include "FuzzQtSupport.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSAVariable.h"
#include "CScene.h"
#include "ISAProjectScenes.h"
#include "QKvlXmlDocument.h"

#include <QColor>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace trovafuzz {


// Two zones with two scenes each, under fixed UUIDs the seeds name.
class FuzzStandAloneScenes : public ISAProjectScenes
{
public:
    FuzzStandAloneScenes()
    {
        for (int z = 0; z < 2; ++z) {
            zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Zone %1").arg(z)));
            for (int s = 0; s < 2; ++s) {
                auto scene = std::make_unique<CScene>();
                // The last digit is z * 2 + s, the scene's index in the list: zone 1, scene 0 ends
                // in 2. The zone is recorded in the same step as the scene, which keeps both lists
                // aligned.
                scene->setUuid(QStringLiteral("00000000-0000-4000-8000-00000000000%1").arg(z * 2 + s));
                zoneOf.push_back(zones.back().get());
                scenes.push_back(std::move(scene));
            }
        }
    }
    CScene *loadScene(const QString &uuid) const override
    {
        // Compares the text exactly, so a UUID written in another form finds nothing and yields
        // null. The scene returned stays owned by this object.
        for (const auto &s : scenes) {
            if (s->getUuid() == uuid)
                return s.get();
        }
        return nullptr;
    }
    CArea *zoneOfScene(const CScene *scene) const override
    {
        for (size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i].get() == scene)
                return zoneOf[i];
        }
        return nullptr;
    }
    // A scene that is not in the list has a null zone and so counts as kind 1, like those of the
    // second zone.
    int kindOfScene(const CScene *scene) const override { return zoneOfScene(scene) == zones.front().get() ? 0 : 1; }

    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<CScene>> scenes;
    // Borrowed pointers into zones, parallel to scenes: entry i is the zone of scene i.
    std::vector<CArea *> zoneOf;
};

inline FuzzStandAloneScenes &fuzzStandAloneScenes()
{
    // Created on first use and never deleted, so it outlives every configuration that was given
    // its address, whatever the order of destruction at exit.
    static FuzzStandAloneScenes *scenes = new FuzzStandAloneScenes;
    return *scenes;
}

struct FuzzStandAloneRead
{
    std::unique_ptr<CSAConfig> config;
    std::vector<std::unique_ptr<CSAVariable>> variables;
};

inline FuzzStandAloneRead fuzzStandAloneRead(const QByteArray &bytes)
{
    FuzzStandAloneRead read;
    read.config = std::make_unique<CSAConfig>(QString(), QColor(Qt::white), QString());
    read.config->setManager(&fuzzStandAloneScenes());
    // Read as the program reads documents.
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, bytes);
    // Only the first configuration element is loaded. A later one is not skipped as a whole: the
    // loop walks on into its children, and variable elements found there are still taken.
    bool configRead = false;
    // Malformed input ends the loop and keeps what was read so far; config is set even when no
    // element matched. Variables past the 64th are ignored, which bounds the work one input can
    // cause.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLCONFIG") && !configRead) {
            configRead = true;
            read.config->load(reader);
        } else if (reader.name() == QLatin1String("KVLVARIABLE") && read.variables.size() < 64) {
            auto v = std::make_unique<CSAVariable>(QString(), 0);
            v->load(reader);
            read.variables.push_back(std::move(v));
        }
    }
    return read;
}

// Needs a non-null config. The variables go first, with their count taken from the list, and the
// configuration follows as a sibling of their element.
inline QByteArray fuzzStandAloneWrite(const FuzzStandAloneRead &read)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    writer.writeStartElement(QStringLiteral("KVLVARIABLES"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(read.variables.size()));
    for (const auto &v : read.variables)
        v->save(writer);
    writer.writeEndElement();
    read.config->save(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

// A configuration of one controller with a node, a touch panel, two pages
// of two entries (one jumping to another) and a variable of every type.
inline FuzzStandAloneRead fuzzStandAloneSample()
{
    FuzzStandAloneScenes &scenes = fuzzStandAloneScenes();
    FuzzStandAloneRead seed;
    seed.config = std::make_unique<CSAConfig>(QStringLiteral("Config 1"), QColor(Qt::white), QString());
    seed.config->setManager(&scenes);
    auto *controller = new CSAControllerDevice(seed.config.get(), QStringLiteral("Main"), QString());
    controller->setDeviceType(4);
    controller->setNativeTsa(true);
    controller->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 0), -1);
    controller->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::LedPixel, 1), -1);
    seed.config->insertDevice(controller, -1);
    auto *node = new CSASubDevice(controller, QStringLiteral("Node"), QString());
    node->setDeviceType(21);
    node->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::ArtNet, 2), -1);
    controller->addFollower(node, -1);
    controller->addFollower(new CSATouchDevice(CSATouchDevice::GenericController, QStringLiteral("Panel")), -1);
    for (int p = 0; p < 2; ++p) {
        auto *page = new CSADevicePage(controller, QStringLiteral("Zone %1").arg(p + 1), 8);
        controller->insertPage(page, -1);
        for (int s = 0; s < 2; ++s) {
            // Page p takes its entries from zone p: p = 1, s = 0 picks scene 2. The second
            // argument thus equals what kindOfScene answers for that scene.
            auto *entry = new CSAConfigScene(scenes.scenes[size_t(p * 2 + s)].get(), p);
            page->addScene(entry, -1);
            entry->setPage(page);
            entry->setLoop(s);
        }
    }
    // Set only after the loop, because the target on the second page does not exist while the
    // first page is being filled.
    controller->pageAt(0)->sceneAt(0)->setJumpMode(CSAConfigScene::JumpToScene);
    controller->pageAt(0)->sceneAt(0)->setJumpScene(controller->pageAt(1)->sceneAt(1));
    // Ten variables, v0 to v9, well under the reader's limit of 64.
    for (int type = 0; type <= 9; ++type)
        seed.variables.push_back(std::make_unique<CSAVariable>(QStringLiteral("v%1").arg(type), type));
    return seed;
}

} // namespace trovafuzz
