/*
 * Supplies what scenes share: editable settings, a numeric play state and an XML element that
 * carries the name and enable flag. The compute hooks do nothing here, so playing comes from
 * overrides. getParams() and setParams() move the settings as one value, apart from the XML path
 * of read() and write().
 */
#include "CScene.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "QtKvlWord.h"

bool CScene::Params::operator==(const Params &other) const
{
    return enabled == other.enabled && name == other.name && color == other.color && fadeIn == other.fadeIn
        && fadeOut == other.fadeOut;
}

CScene::CScene()
    : name(QtKvlWord::tr(QStringLiteral("New Scene"), 0, -1, false))
{
}

// The lock, silent flag and fade state are not listed, so the copy gets them as a new scene does.
CScene::CScene(const CScene &other)
    : QKvlUuidManager()
    , show(other.show)
    , fadeInProgress(other.fadeInProgress)
    , fadeOutProgress(other.fadeOutProgress)
    , fadeIn(other.fadeIn)
    , fadeOut(other.fadeOut)
    , name(other.name)
    , color(other.color)
    , enabled(other.enabled)
    , fixtureData(CDmxFixtureData::copyMap(other.fixtureData))
    , attributeValue(other.attributeValue)
{
}

CScene::~CScene()
{
    CDmxFixtureData::deleteMap(fixtureData);
}

void CScene::compute()
{
}

bool CScene::prepareCompute(std::vector<CFixture *> *entered)
{
    // Cleared although nothing is added, so a reused vector keeps no fixtures from an earlier
    // call.
    if (entered)
        entered->clear();
    return false;
}

void CScene::noteFirstLookups()
{
}

void CScene::readFirstLookupsAhead()
{
}

void CScene::setCurrentTime(const KVLTime &time)
{
    currentTime = time;
}

bool CScene::read(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    setName(attributes.value(QLatin1String("NAME")).toString());
    bool ok = false;
    const int enable = attributes.value(QLatin1String("ENABLE")).toInt(&ok);
    // A missing or non-numeric ENABLE leaves ok false and disables the scene; "1" and "2" both
    // enable it.
    enabled = ok && enable != 0;
    return true;
}

bool CScene::write(QXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("SCENE"));
    writer->writeAttribute(QStringLiteral("NAME"), name);
    writer->writeAttribute(QStringLiteral("ENABLE"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    writer->writeEndElement();
    return true;
}

void CScene::setName(const QString &value)
{
    name = value;
}

KVLTime CScene::getDuration()
{
    return KVLTime();
}

void CScene::activate()
{
    state = 1;
}

void CScene::deactivate()
{
    // A state other than 1 is left as it is.
    if (state == 1)
        state = 0;
}

void CScene::setSilent(bool value)
{
    silent = value;
}

void CScene::computeSteps()
{
}

CScene::Params CScene::getParams() const
{
    Params params;
    params.enabled = enabled;
    params.name = name;
    params.color = color;
    params.fadeIn = fadeIn;
    params.fadeOut = fadeOut;
    return params;
}

void CScene::setParams(const Params &params)
{
    // The name is assigned directly, so an override of setName() is not called, unlike in read().
    enabled = params.enabled;
    name = params.name;
    color = params.color;
    fadeIn = params.fadeIn;
    fadeOut = params.fadeOut;
}
