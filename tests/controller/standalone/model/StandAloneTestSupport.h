#pragma once

#include "CArea.h"
#include "CSAConfig.h"
#include "CScene.h"
#include "ISAProjectScenes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace standalonetest {

// The project's scenes as the model sees them: plain scenes, each in a zone
// and of a kind, found by UUID while a configuration is read.
class TestProjectScenes : public ISAProjectScenes
{
public:
    CScene *addScene(const QString &name, CArea *zone, int kind = 0)
    {
        auto scene = std::make_unique<CScene>();
        scene->setName(name);
        CScene *s = scene.get();
        scenes.push_back(std::move(scene));
        zones.insert(s, zone);
        kinds.insert(s, kind);
        return s;
    }
    CArea *addZone(const QString &name)
    {
        areas.push_back(std::make_unique<CArea>(nullptr, name));
        return areas.back().get();
    }
    CScene *loadScene(const QString &uuid) const override
    {
        for (const auto &s : scenes) {
            if (s->getUuid() == uuid)
                return s.get();
        }
        return nullptr;
    }
    CArea *zoneOfScene(const CScene *scene) const override { return zones.value(scene, nullptr); }
    int kindOfScene(const CScene *scene) const override { return kinds.value(scene, 0); }

    std::vector<std::unique_ptr<CArea>> areas;
    std::vector<std::unique_ptr<CScene>> scenes;
    QHash<const CScene *, CArea *> zones;
    QHash<const CScene *, int> kinds;
};

// A configuration as the project writes it: auto-formatted, in a root.
inline QByteArray configBytes(CSAConfig &config)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    config.save(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

// Reads the first KVLTLCONFIG of the text into a new configuration.
inline std::unique_ptr<CSAConfig> configFromBytes(const QByteArray &bytes, ISAProjectScenes *scenes,
                                                  bool *ok = nullptr)
{
    auto config = std::make_unique<CSAConfig>(QString(), QColor(Qt::white), QString());
    config->setManager(scenes);
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("KVLTLCONFIG")))
        reader.readNext();
    const bool result = reader.isStartElement() && config->load(reader);
    if (ok)
        *ok = result;
    return config;
}

// A document holding one configuration element written by hand.
inline QByteArray configDocument(const QString &configBody, const QString &configAttributes = QString())
{
    return QStringLiteral("<?xml version=\"1.0\"?><SHWFILE><KVLTLCONFIG KVLUID=\"c1\" KVLTLNAME=\"Test\" "
                          "KVLTLCOLOR=\"#ffffff\" %1>%2</KVLTLCONFIG></SHWFILE>")
        .arg(configAttributes, configBody)
        .toUtf8();
}

} // namespace standalonetest
