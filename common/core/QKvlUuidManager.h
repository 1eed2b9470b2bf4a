#pragma once

#include <QString>

// Base of every model object that can be referred to across the show file:
// each object gets a UUID at construction and is entered in one process-wide
// registry, from which findObject() returns it again. Loading replaces the
// fresh UUID by the stored one (setUuid) so that stored references resolve.
// The registry does not own the objects. Thread-safe.
class QKvlUuidManager
{
public:
    QKvlUuidManager();
    QKvlUuidManager(const QKvlUuidManager &) = delete;
    QKvlUuidManager &operator=(const QKvlUuidManager &) = delete;
    virtual ~QKvlUuidManager();

    // Replaces the object's UUID and re-enters it; an empty text is ignored.
    // An object that held the new UUID before is no longer found by it.
    void setUuid(const QString &uuid);
    const QString &getUuid() const { return uuid; }

    static QKvlUuidManager *findObject(const QString &uuid);

    // The 36-character text form, without braces, lower case.
    QString uuid;
};
