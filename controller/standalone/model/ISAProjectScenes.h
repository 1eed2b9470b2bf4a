#pragma once

#include <QString>

class CArea;
class CScene;

// What the stand-alone model needs of the project's scenes: the scene a
// stored entry names while a project is read, a scene's zone and its kind
// (0 timeline scene, 1 sequence, 2 DALI sequence, 3 DMX step sequence). The
// stand-alone manager gives it to its configurations; the model reaches it
// through an entry's page, the page's device and the device's configuration.
class ISAProjectScenes
{
public:
    virtual ~ISAProjectScenes() = default;

    // The scene of the project being read with that UUID; null when none,
    // or when no project is being read.
    virtual CScene *loadScene(const QString &uuid) const = 0;
    virtual CArea *zoneOfScene(const CScene *scene) const = 0;
    virtual int kindOfScene(const CScene *scene) const = 0;
};
