#pragma once

#include "KVLTime.h"
#include "QKvlUuidManager.h"

#include <QColor>
#include <QString>

class CRackForSceneWithTimeline;
class QXmlStreamReader;
class QXmlStreamWriter;

// A named, coloured mark at a point of a scene's time ("KVLTLCUE").
class CTimeLineCue : public QKvlUuidManager
{
public:
    // An empty name becomes "New Cue".
    CTimeLineCue(const KVLTime &time, const QString &name = QString(), CRackForSceneWithTimeline *owner = nullptr);
    // A new identity with the source's owner, time, name and colour.
    CTimeLineCue(const CTimeLineCue &source);
    CTimeLineCue &operator=(const CTimeLineCue &) = delete;
    ~CTimeLineCue() override;

    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    KVLTime getTime() const { return m_time; }
    void setTime(const KVLTime &time) { m_time = time; }
    QColor getColor() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    CRackForSceneWithTimeline *getOwner() const { return m_owner; }
    void setOwner(CRackForSceneWithTimeline *owner) { m_owner = owner; }

    bool save(QXmlStreamWriter &writer) const;
    // Reads the attributes of the current "KVLTLCUE"; does not move on.
    bool load(QXmlStreamReader &reader);

private:
    QString m_name;
    KVLTime m_time;
    QColor m_color;
    CRackForSceneWithTimeline *m_owner;
};
