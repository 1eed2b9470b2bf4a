#pragma once

#include <QList>
#include <QString>

class CFixture;
class IDaliGroup;
class QKvlUuidManager;
class QXmlStreamReader;
class QXmlStreamWriter;

// Where a DALI command goes: one DALI gear (kind 1), one DALI group (2),
// every gear of a bus (4, broadcast), a special target (5) or nothing (0).
// Gear and groups are named by UUID and looked up in the UUID registry each
// time, so a target never keeps a deleted object alive.
//
// XML: "TARGET" with "TYPE", "INDEX", "UNIVERS" (the zero-based bus) and
// "FIXTURE" (gear UUID) or "GROUP" (group UUID) when set.
struct sDaliTarget
{
    qint32 kind = 0;
    qint32 index = 0;
    qint32 bus = 0;
    QString fixture;
    QString group;

    sDaliTarget() = default;
    sDaliTarget(qint32 kind, qint32 index, qint32 bus);
    // A copy keeps only UUIDs that still name a registered object.
    sDaliTarget(const sDaliTarget &other);
    sDaliTarget &operator=(const sDaliTarget &other);
    bool operator==(const sDaliTarget &other) const;
    bool operator!=(const sDaliTarget &other) const { return !(*this == other); }

    // The DALI gear (a fixture of the DALI kind), or null.
    CFixture *fixtureObject() const;
    // The registered DALI group of the group UUID, or null.
    QKvlUuidManager *groupObject() const;
    IDaliGroup *groupInfo() const;
    void setFixture(QKvlUuidManager *object);
    void setGroup(QKvlUuidManager *object);
    // The zero-based bus the target plays on: the bus of the gear's or the
    // group's address minus 1 (-1 when it does not resolve), the bus of a
    // broadcast target, -1 for any other kind.
    int busIndex() const;
    bool isOnBus(int bus) const { return busIndex() == bus; }
    // Display text ("Gear: #1.Lamp", "Group: Hall", "Broadcast (Bus 1)");
    // with emptyForNone an empty text where "No target" would stand.
    QString text(bool emptyForNone = false) const;
    // Untranslated key ("Gear_5_1", "Group_0_1", "Bus_1", "Special"); empty
    // for a gear or group that does not resolve and for other kinds.
    QString identifier() const;

    // Reads the "TARGET" element the reader stands on; a "FIXTURE" that
    // names no DALI gear, or a "GROUP" that names no registered object, is
    // left empty. True.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;
};

using sDaliTargetList = QList<sDaliTarget>;

// The most targets a "TARGETS" element adds.
constexpr int DaliTargetsMax = 1 << 16;

// Empties the list and reads the "TARGETS" element the reader stands on;
// false (debug line "Wrong number of targets") when "NB" differs from what
// was read, the targets read kept.
bool readDaliTargets(QList<sDaliTarget> &list, QXmlStreamReader &reader);
bool writeDaliTargets(const QList<sDaliTarget> &list, QXmlStreamWriter &writer);
// The texts of the targets (made with emptyForNone), empty ones left out,
// joined with ", "; "No target" when nothing remains.
QString daliTargetsText(const QList<sDaliTarget> &list);
bool daliTargetsContainFixture(const QList<sDaliTarget> &list, const CFixture *gear);
bool daliTargetsContainGroup(const QList<sDaliTarget> &list, const QKvlUuidManager *group);
bool daliTargetsOnBus(const QList<sDaliTarget> &list, int bus);
// Remove every gear (group) target that resolves to the object.
void removeDaliTargetsOfFixture(QList<sDaliTarget> &list, const CFixture *gear);
void removeDaliTargetsOfGroup(QList<sDaliTarget> &list, const QKvlUuidManager *group);
