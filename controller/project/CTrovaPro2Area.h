#pragma once

#include "CArea.h"

class CSceneArchi;

// A zone of a controller project: a named, coloured area that saves and
// loads its own scenes ("KVLTLSCENES") with its fixtures.
class CTrovaPro2Area : public CArea
{
public:
    explicit CTrovaPro2Area(CShowArchi *project);
    CTrovaPro2Area(CShowArchi *project, const QString &name, const QColor &color);
    ~CTrovaPro2Area() override;

    // Every controller scene of the zone with its timelines, blocks, racks
    // and cues. False when a scene could not be written: the save fails.
    bool writeScenes(QXmlStreamWriter &writer) override;
    // Each "KVLTLSCENE" becomes a scene of its "KVLTLTYPE" (0 timeline
    // scene, 1 sequence, 2 DALI sequence, 3 DMX sequence, any other number a
    // plain controller scene of that kind). A scene that fails to read stops
    // the reading with false; the scenes read before it stay.
    bool readScenes(QXmlStreamReader &reader) override;

    // The scene of that kind for this zone, as the zone reads it.
    CSceneArchi *createScene(int kind);

    // The most scenes one zone reads from a file.
    static constexpr int MaxScenes = 100000;
};
