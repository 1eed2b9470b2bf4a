/*
 * Maps UUID texts to live objects in one hash guarded by a mutex. The constructor enters the
 * object, setUuid() moves it to another key and the destructor takes it out. The uuid member is
 * also the key of the object's entry, so the two must change together under the lock; writing uuid
 * directly would leave the entry under the old text.
 */
#include "QKvlUuidManager.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QUuid>

namespace {

struct UuidRegistry
{
    QMutex mutex;
    QHash<QString, QKvlUuidManager *> objects;
};

UuidRegistry &registry()
{
    // Built on first use, inside the first object's constructor, so it outlives objects with
    // static storage.
    static UuidRegistry r;
    return r;
}

QString freshUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

QKvlUuidManager::QKvlUuidManager()
{
    UuidRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    uuid = freshUuid();
    while (r.objects.contains(uuid)) {
        qDebug() << "UUID already exists";
        uuid = freshUuid();
    }
    r.objects.insert(uuid, this);
}

QKvlUuidManager::~QKvlUuidManager()
{
    UuidRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Only drop the entry while it still maps to this object: another object
    // that took the UUID over through setUuid() must stay reachable.
    auto it = r.objects.find(uuid);
    if (it != r.objects.end() && it.value() == this)
        r.objects.erase(it);
}

void QKvlUuidManager::setUuid(const QString &newUuid)
{
    if (newUuid.isEmpty())
        return;
    UuidRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    auto it = r.objects.find(uuid);
    if (it != r.objects.end() && it.value() == this)
        r.objects.erase(it);
    // insert() replaces the value of a key already in use, so the text now finds this object and
    // no longer the earlier holder.
    r.objects.insert(newUuid, this);
    uuid = newUuid;
}

QKvlUuidManager *QKvlUuidManager::findObject(const QString &key)
{
    UuidRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    if (r.objects.isEmpty())
        return nullptr;
    // An exact match, case included. The lock ends with this call, so the caller must see to it
    // that the object lives on.
    return r.objects.value(key, nullptr);
}
