#pragma once

#include "CArea.h"

#include <QHash>

// A zone of a controller project: a named, coloured area that saves and
// loads its own scenes ("KVLTLSCENES") with its fixtures.
class CTrovaPro2Area : public CArea
{
public:
    explicit CTrovaPro2Area(CShowArchi *project);
    CTrovaPro2Area(CShowArchi *project, const QString &name, const QColor &color);
    ~CTrovaPro2Area() override;

    bool readScenes(QXmlStreamReader &reader) override;
    bool writeScenes(QXmlStreamWriter &writer) override;

    // Scene kind stored with a scene of this zone: 0 timeline scene,
    // 1 sequence, 2 DALI sequence, 3 DMX step sequence (0 when unknown).
    int sceneKind(CScene *scene) const { return sceneKinds.value(scene, 0); }
    void setSceneKind(CScene *scene, int kind) { sceneKinds.insert(scene, kind); }

    // The most scenes one zone reads from a file.
    static constexpr int MaxScenes = 100000;

private:
    QHash<CScene *, int> sceneKinds;
};
