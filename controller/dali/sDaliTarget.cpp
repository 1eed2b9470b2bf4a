#include "sDaliTarget.h"

#include "CFixture.h"
#include "QKvlUuidManager.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A DALI gear is a patched fixture of the DALI kind.
constexpr int DaliTargetDaliFixtureKind = 1;

CFixture *daliTargetGear(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid));
    return fixture && fixture->getKind() == DaliTargetDaliFixtureKind ? fixture : nullptr;
}

QKvlUuidManager *daliTargetGroup(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    QKvlUuidManager *object = QKvlUuidManager::findObject(uuid);
    return dynamic_cast<CFixture *>(object) ? nullptr : object;
}

int daliTargetNumber(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toInt();
}

} // namespace

sDaliTarget::sDaliTarget(qint32 kind, qint32 index, qint32 bus)
    : kind(kind)
    , index(index)
    , bus(bus)
{
}

sDaliTarget::sDaliTarget(const sDaliTarget &other)
{
    *this = other;
}

sDaliTarget &sDaliTarget::operator=(const sDaliTarget &other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    index = other.index;
    bus = other.bus;
    fixture = daliTargetGear(other.fixture) ? other.fixture : QString();
    group = daliTargetGroup(other.group) ? other.group : QString();
    return *this;
}

bool sDaliTarget::operator==(const sDaliTarget &other) const
{
    return kind == other.kind && index == other.index && bus == other.bus && fixture == other.fixture &&
           group == other.group;
}

CFixture *sDaliTarget::fixtureObject() const
{
    return daliTargetGear(fixture);
}

QKvlUuidManager *sDaliTarget::groupObject() const
{
    return daliTargetGroup(group);
}

void sDaliTarget::setFixture(QKvlUuidManager *object)
{
    fixture = object ? object->getUuid() : QString();
}

void sDaliTarget::setGroup(QKvlUuidManager *object)
{
    group = object ? object->getUuid() : QString();
}

int sDaliTarget::busIndex() const
{
    return kind == 4 ? bus : -1;
}

bool sDaliTarget::load(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    kind = daliTargetNumber(a, "TYPE");
    index = daliTargetNumber(a, "INDEX");
    bus = daliTargetNumber(a, "UNIVERS");
    fixture.clear();
    group.clear();
    if (a.hasAttribute(QLatin1String("FIXTURE"))) {
        const QString uuid = a.value(QLatin1String("FIXTURE")).toString();
        if (daliTargetGear(uuid))
            fixture = uuid;
    } else if (a.hasAttribute(QLatin1String("GROUP"))) {
        const QString uuid = a.value(QLatin1String("GROUP")).toString();
        if (daliTargetGroup(uuid))
            group = uuid;
    }
    return true;
}

bool sDaliTarget::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("TARGET"));
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(kind));
    writer.writeAttribute(QStringLiteral("INDEX"), QString::number(index));
    writer.writeAttribute(QStringLiteral("UNIVERS"), QString::number(bus));
    if (!fixture.isEmpty())
        writer.writeAttribute(QStringLiteral("FIXTURE"), fixture);
    else if (!group.isEmpty())
        writer.writeAttribute(QStringLiteral("GROUP"), group);
    writer.writeEndElement();
    return true;
}

bool readDaliTargets(QList<sDaliTarget> &list, QXmlStreamReader &reader)
{
    list.clear();
    const int expected = daliTargetNumber(reader.attributes(), "NB");
    int read = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("TARGETS"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("TARGET") && list.size() < DaliTargetsMax) {
            sDaliTarget target;
            target.load(reader);
            list.append(target);
            ++read;
        }
        reader.skipCurrentElement();
    }
    if (read != expected) {
        qDebug() << "Wrong number of targets";
        return false;
    }
    return true;
}

bool writeDaliTargets(const QList<sDaliTarget> &list, QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("TARGETS"));
    writer.writeAttribute(QStringLiteral("NB"), QString::number(list.size()));
    for (const sDaliTarget &target : list)
        target.save(writer);
    writer.writeEndElement();
    return true;
}
