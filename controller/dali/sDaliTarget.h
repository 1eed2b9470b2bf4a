#pragma once

#include <QList>
#include <QString>

class CFixture;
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
    // The registered object of the group UUID, or null.
    QKvlUuidManager *groupObject() const;
    void setFixture(QKvlUuidManager *object);
    void setGroup(QKvlUuidManager *object);
    // The bus of a broadcast target; -1 for other kinds here (the gear and
    // group addresses belong to the DALI patch).
    int busIndex() const;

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
