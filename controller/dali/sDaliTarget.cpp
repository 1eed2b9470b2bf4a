/*
 * Resolves, describes, stores and searches the targets of DALI commands. The two lookup helpers
 * turn a UUID into a live object of the right type or null, and nearly everything else goes
 * through them, so results can change as objects are registered or removed. Single targets read
 * and write their own element, while the list functions add the count, the size limit and the
 * matching by object. Matching needs the objects to be registered still.
 */
#include "sDaliTarget.h"

#include "CDaliGroupAddr.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "IDaliGroup.h"
#include "QKvlUuidManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A DALI gear is a patched fixture of the DALI kind.
constexpr int DaliTargetDaliFixtureKind = 1;

CFixture *daliTargetGear(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    // The cast rejects objects that are not fixtures; the kind check then rejects fixtures that
    // are not DALI gear.
    auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid));
    return fixture && fixture->getKind() == DaliTargetDaliFixtureKind ? fixture : nullptr;
}

QKvlUuidManager *daliTargetGroup(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    QKvlUuidManager *object = QKvlUuidManager::findObject(uuid);
    // The cast only tests for the group interface. The registry pointer itself is returned, so
    // callers can compare it with other QKvlUuidManager pointers.
    return dynamic_cast<IDaliGroup *>(object) ? object : nullptr;
}

QString daliTargetTr(const char *text)
{
    return QCoreApplication::translate("sDaliTarget", text);
}

int daliTargetNumber(const QXmlStreamAttributes &attributes, const char *name)
{
    // A missing or non-numeric attribute gives 0.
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
    // Self-assignment returns early and so does not recheck the UUIDs.
    if (this == &other)
        return *this;
    kind = other.kind;
    index = other.index;
    bus = other.bus;
    // The lookup happens at copy time, so copying a target whose gear is gone gives an empty UUID
    // while the source keeps its own. Such a copy no longer compares equal to its source if kind,
    // index and bus match.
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
    // The object's type is not checked here and kind is left alone. The UUID of something other
    // than a DALI gear is stored, but fixtureObject() gives null for it and the next copy drops
    // it.
    fixture = object ? object->getUuid() : QString();
}

void sDaliTarget::setGroup(QKvlUuidManager *object)
{
    group = object ? object->getUuid() : QString();
}

IDaliGroup *sDaliTarget::groupInfo() const
{
    return dynamic_cast<IDaliGroup *>(daliTargetGroup(group));
}

int sDaliTarget::busIndex() const
{
    switch (kind) {
    case 1: {
        const CFixture *gear = fixtureObject();
        // Addresses count universes from 1 and buses from 0: universe 1 is bus 0.
        return gear && gear->getAddress() ? int(gear->getAddress()->getUniverse()) - 1 : -1;
    }
    case 2: {
        const IDaliGroup *g = groupInfo();
        return g ? int(g->daliGroupAddress().getUniverse()) - 1 : -1;
    }
    case 4:
        return bus;
    default:
        return -1;
    }
}

QString sDaliTarget::text(bool emptyForNone) const
{
    // Only the missing name becomes empty; an unresolved gear still gives "Gear: " with its
    // prefix, so daliTargetsText() keeps it in the list.
    const QString none = emptyForNone ? QString() : daliTargetTr("No target");
    switch (kind) {
    case 0:
        return none;
    case 1: {
        const CFixture *gear = fixtureObject();
        return daliTargetTr("Gear") + QStringLiteral(": ") + (gear ? gear->buildDisplayName() : none);
    }
    case 2: {
        const IDaliGroup *g = groupInfo();
        return daliTargetTr("Group") + QStringLiteral(": ") + (g ? g->daliGroupName() : none);
    }
    case 4:
        return daliTargetTr("Broadcast") + QStringLiteral(" (%1 %2)").arg(daliTargetTr("Bus")).arg(bus + 1);
    case 5:
        return daliTargetTr("Special");
    default:
        return QString();
    }
}

QString sDaliTarget::identifier() const
{
    switch (kind) {
    case 1: {
        const CFixture *gear = fixtureObject();
        if (!gear || !gear->getAddress())
            return QString();
        const CFixtureAddr *a = gear->getAddress();
        // The address is made zero-based but the universe stays one-based: address 6 in universe 1
        // gives "Gear_5_1". Groups follow the same rule.
        return QStringLiteral("Gear_%1_%2").arg(int(a->getAddress()) - 1).arg(a->getUniverse());
    }
    case 2: {
        const IDaliGroup *g = groupInfo();
        if (!g)
            return QString();
        const CDaliGroupAddr &a = g->daliGroupAddress();
        return QStringLiteral("Group_%1_%2").arg(int(a.getAddress()) - 1).arg(a.getUniverse());
    }
    case 4:
        // Bus 0 gives "Bus_1", in line with the one-based universe of gear and groups.
        return QStringLiteral("%1_%2").arg(QStringLiteral("Bus")).arg(bus + 1);
    case 5:
        return QStringLiteral("Special");
    default:
        return QString();
    }
}

bool sDaliTarget::load(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    kind = daliTargetNumber(a, "TYPE");
    index = daliTargetNumber(a, "INDEX");
    bus = daliTargetNumber(a, "UNIVERS");
    // Both are cleared first so that a reused target keeps no UUID from before.
    fixture.clear();
    group.clear();
    // GROUP is looked at only when FIXTURE is absent, even if the FIXTURE does not resolve. The
    // objects must be registered before this runs, or their UUIDs are lost.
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
    // At most one UUID is written, and the fixture wins when both are set, matching the order in
    // load().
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
    // NB must be read before readNext() moves the reader off the start element. Without the
    // attribute 0 is expected, so a list with targets then returns false.
    const int expected = daliTargetNumber(reader.attributes(), "NB");
    int read = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("TARGETS"))
            break;
        if (!reader.isStartElement())
            continue;
        // Targets past the limit are skipped like unknown elements and not counted.
        if (reader.name() == QLatin1String("TARGET") && list.size() < DaliTargetsMax) {
            sDaliTarget target;
            target.load(reader);
            list.append(target);
            ++read;
        }
        // Moves past the end of the child, whether it was loaded or ignored, so nested elements
        // are never taken for targets.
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
    // This count is what readDaliTargets() checks against.
    writer.writeAttribute(QStringLiteral("NB"), QString::number(list.size()));
    for (const sDaliTarget &target : list)
        target.save(writer);
    writer.writeEndElement();
    return true;
}

QString daliTargetsText(const QList<sDaliTarget> &list)
{
    QStringList texts;
    for (const sDaliTarget &target : list) {
        const QString t = target.text(true);
        if (!t.isEmpty())
            texts << t;
    }
    return texts.isEmpty() ? daliTargetTr("No target") : texts.join(QStringLiteral(", "));
}

bool daliTargetsContainFixture(const QList<sDaliTarget> &list, const CFixture *gear)
{
    // An unresolved target gives null too, so a null gear would match it without this check.
    if (!gear)
        return false;
    for (const sDaliTarget &target : list) {
        if (target.kind == 1 && target.fixtureObject() == gear)
            return true;
    }
    return false;
}

bool daliTargetsContainGroup(const QList<sDaliTarget> &list, const QKvlUuidManager *group)
{
    // Guards against a null group matching unresolved targets.
    if (!group)
        return false;
    for (const sDaliTarget &target : list) {
        if (target.kind == 2 && target.groupObject() == group)
            return true;
    }
    return false;
}

bool daliTargetsOnBus(const QList<sDaliTarget> &list, int bus)
{
    for (const sDaliTarget &target : list) {
        // Passing -1 matches the targets that have no bus, such as special or unresolved ones.
        if (target.busIndex() == bus)
            return true;
    }
    return false;
}

void removeDaliTargetsOfFixture(QList<sDaliTarget> &list, const CFixture *gear)
{
    // Runs from the end because removeAt() shifts later entries down; going forwards would step
    // over the entry after each removed one.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (gear && list.at(i).kind == 1 && list.at(i).fixtureObject() == gear)
            list.removeAt(i);
    }
}

void removeDaliTargetsOfGroup(QList<sDaliTarget> &list, const QKvlUuidManager *group)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        // A null group removes nothing, although unresolved targets also give null.
        if (group && list.at(i).kind == 2 && list.at(i).groupObject() == group)
            list.removeAt(i);
    }
}
