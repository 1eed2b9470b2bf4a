#pragma once

#include "CXmlElementRecord.h"
#include "QKvlUuidManager.h"

#include <QString>

class CSAControllerDevice;
class QXmlStreamReader;
class QXmlStreamWriter;

// A trigger rule of a controller, in the form this program knows so far:
// its name, UUID, active flag and owner, and the whole "KVLTLTRIGGER"
// element as it was read, written back unchanged. Owned by its controller.
class CSATrigger : public QKvlUuidManager
{
public:
    // Active, no element yet. A non-empty uidText replaces the fresh UUID.
    CSATrigger(const QString &name, const QString &uidText);
    ~CSATrigger() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isActive() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    CSAControllerDevice *owner() const { return m_owner; }
    void setOwner(CSAControllerDevice *device) { m_owner = device; }

    // Reads the "KVLTLTRIGGER" element on whose start tag the reader stands.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer);

private:
    QString m_name;
    bool m_active = true;
    CSAControllerDevice *m_owner = nullptr;
    CXmlElementRecord m_element;
};
