#pragma once

#include <QString>

class CSAConfigScene;
class CSAControllerDevice;
class CSADevicePage;
class CSATrigger;
class CSAVariable;
class CScene;
class CSAAttributeCursor;

// What the rule elements look up in the stand-alone model and the project,
// and how they read attributes that a damaged file could make too long.
// Lookups of a UUID ask the identity registry and accept only objects of the
// expected class. GUI thread.
class CSATriggerLookup
{
public:
    // A fixed word or phrase, translated.
    static QString word(const char *text);

    static CSAVariable *variable(const QString &uuid);
    static CScene *showScene(const QString &uuid);
    // The first entry of the zone whose show scene has the UUID; null for an
    // empty UUID, no zone or no such entry.
    static CSAConfigScene *entryOfScene(const CSADevicePage *zone, const QString &sceneUuid);
    // The first page of the device with the UUID text; null when none.
    static CSADevicePage *page(const CSAControllerDevice *device, const QString &uuid);
    // The device of the rule, or null.
    static CSAControllerDevice *device(const CSATrigger *trigger);
    // The page's display name, or "-".
    static QString zoneName(const CSADevicePage *zone);
    // The variable's name, or the translated "Unknown".
    static QString variableName(const QString &uuid);
    // The show scene's name of the entry, or the fallback.
    static QString sceneName(const CSAConfigScene *entry, const QString &fallback);

    // An attribute's text cut to the longest text a rule keeps; a longer one
    // is logged with the device's name.
    static QString text(CSAAttributeCursor &attributes, const char *name, const CSATrigger *trigger);
    // The name of the rule's device for messages.
    static QString deviceName(const CSATrigger *trigger);
};
