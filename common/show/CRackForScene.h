#pragma once

#include "CRack.h"

#include <QMutex>

class CSceneWithRack;

// The rack kind a scene owns. Remembers whether the rack is shown expanded
// ("EXPAND_RACK") and the scene it belongs to for its whole life.
class CRackForScene : public CRack
{
public:
    explicit CRackForScene(CSceneWithRack *scene);
    // Expanded state of the other rack, empty selection, for the scene.
    CRackForScene(const CRackForScene &other, CSceneWithRack *scene);
    ~CRackForScene() override;

    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // The kind number the owning scene reports (1 for a timeline rack).
    virtual int sceneRackKind() const = 0;
    // A new rack of the same class with copied content, for the scene.
    virtual CRackForScene *cloneForScene(CSceneWithRack *scene) const = 0;

    CSceneWithRack *scene() const { return m_scene; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }
    QMutex *mutex() { return &m_mutex; }

protected:
    CSceneWithRack *m_scene;
    bool m_expanded;
    QMutex m_mutex;
};
