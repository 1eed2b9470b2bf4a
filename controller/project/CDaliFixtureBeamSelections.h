#pragma once

#include "CFixtureBeamSelections.h"

#include <QString>

class CDaliGroup;

// A DALI group's content as the group editor hands it over: a name and the
// beams of the DALI gears it holds. Two values are equal when their beam
// entries are; the name is compared on its own.
class CDaliFixtureBeamSelections : public CFixtureBeamSelections
{
public:
    CDaliFixtureBeamSelections() = default;
    explicit CDaliFixtureBeamSelections(const QString &name, const QList<CFixtureBeam *> &beams = {});
    // The group's name and every beam of its member gears, in member order.
    static CDaliFixtureBeamSelections fromGroup(const CDaliGroup *group);

    // Sorted by number, then (equal numbers) by the gear's bus and address
    // and the beam's index, and numbered again from 1: entries that shared
    // a number share the new one (3, 3, 7, 9 become 1, 1, 2, 3).
    void renumber() { renumberGroups(); }
    CFixtureBeam *beamAt(int index) const { return index >= 0 && index < count() ? at(index).first : nullptr; }

    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }

private:
    QString name;
};
