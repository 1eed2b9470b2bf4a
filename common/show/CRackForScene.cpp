/*
 * Adds to the base rack the link to its scene and the expanded state, which it carries through
 * reading and writing as one attribute.
 */
#include "CRackForScene.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CRackForScene::CRackForScene(CSceneWithRack *scene)
    : m_scene(scene)
    , m_expanded(true)
{
}

CRackForScene::CRackForScene(const CRackForScene &other, CSceneWithRack *scene)
    : m_scene(scene)
    , m_expanded(other.m_expanded)
{
}

CRackForScene::~CRackForScene() = default;

bool CRackForScene::loadContent(QXmlStreamReader &reader)
{
    // A missing attribute reads as 0, so such a rack comes up collapsed.
    m_expanded = reader.attributes().value(QLatin1String("EXPAND_RACK")).toInt() != 0;
    return true;
}

bool CRackForScene::saveContent(QXmlStreamWriter &writer)
{
    writer.writeAttribute(QStringLiteral("EXPAND_RACK"), m_expanded ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}
