/*
 * Resolves the UUIDs that rule elements hold to live objects, and objects to names for display and
 * log lines. The object lookups give null for missing input, which the name functions turn into a
 * placeholder, a fallback or an empty text. A scene takes two steps: the registry finds the show
 * scene, then the zone is searched for an entry that plays it. Nothing is cached here, so a result
 * reflects the model at the time of the call.
 */
#include "CSATriggerLookup.h"

#include "CSAAttributeCursor.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerLimits.h"
#include "CSAVariable.h"
#include "CScene.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QXmlStreamAttributes>

QString CSATriggerLookup::word(const char *text)
{
    // The bytes are read as Latin-1, so a UTF-8 literal with non-ASCII characters would give a
    // different key and miss its translation.
    return QtKvlWord::tr(QString::fromLatin1(text));
}

CSAVariable *CSATriggerLookup::variable(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    return dynamic_cast<CSAVariable *>(QKvlUuidManager::findObject(uuid));
}

CScene *CSATriggerLookup::showScene(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    return dynamic_cast<CScene *>(QKvlUuidManager::findObject(uuid));
}

CSAConfigScene *CSATriggerLookup::entryOfScene(const CSADevicePage *zone, const QString &sceneUuid)
{
    if (!zone || sceneUuid.isEmpty())
        return nullptr;
    const CScene *scene = showScene(sceneUuid);
    if (!scene)
        return nullptr;
    // Compares scene pointers, so the UUID is looked up once, not per entry. If entries 1 and 4
    // play the same scene, entry 1 is returned.
    for (int i = 0; i < zone->sceneCount(); ++i) {
        CSAConfigScene *entry = zone->sceneAt(i);
        if (entry && entry->scene() == scene)
            return entry;
    }
    return nullptr;
}

CSADevicePage *CSATriggerLookup::page(const CSAControllerDevice *device, const QString &uuid)
{
    if (!device || uuid.isEmpty())
        return nullptr;
    for (int i = 0; i < device->pageCount(); ++i) {
        CSADevicePage *p = device->pageAt(i);
        if (p && p->getUuid() == uuid)
            return p;
    }
    return nullptr;
}

CSAControllerDevice *CSATriggerLookup::device(const CSATrigger *trigger)
{
    return trigger ? trigger->device() : nullptr;
}

QString CSATriggerLookup::zoneName(const CSADevicePage *zone)
{
    return zone ? zone->name() : QStringLiteral("-");
}

QString CSATriggerLookup::variableName(const QString &uuid)
{
    const CSAVariable *v = variable(uuid);
    return v ? v->name() : QtKvlWord::tr(QStringLiteral("Unknown"));
}

QString CSATriggerLookup::sceneName(const CSAConfigScene *entry, const QString &fallback)
{
    // An entry that has lost its show scene is treated like no entry.
    if (!entry || !entry->scene())
        return fallback;
    return entry->scene()->getName();
}

QString CSATriggerLookup::deviceName(const CSATrigger *trigger)
{
    const CSAControllerDevice *d = device(trigger);
    return d ? d->name() : QString();
}

QString CSATriggerLookup::text(CSAAttributeCursor &attributes, const char *name, const CSATrigger *trigger)
{
    const QStringRef value = attributes.value(name);
    // The length is tested on the view, before any copy is made: 4096 characters pass whole, 4097
    // are logged and cut to 4096.
    if (value.size() <= CSATriggerLimits::MaxTextLength)
        return value.toString();
    qWarning().noquote() << QStringLiteral("Trigger rules of \"%1\": the attribute %2 of \"%3\" is longer than %4 "
                                           "characters and is cut")
                                .arg(deviceName(trigger), QLatin1String(name),
                                     trigger ? trigger->name() : QString())
                                .arg(CSATriggerLimits::MaxTextLength);
    return value.left(CSATriggerLimits::MaxTextLength).toString();
}
