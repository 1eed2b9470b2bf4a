#pragma once

#include "Com3D2Records.h"

#include <QList>
#include <QString>
#include <QVector>

class CFXLFixture;
class CVscaFixture;
class CVscaProject;

// Keeps a visualizer project in step with the controller's patch and plan
// positions, read from the link's fixture and position segments: fixtures
// the controller no longer has are deleted, new ones created and re-addressed
// ones moved (after asking the user, unless "always import" is set).
class CVscaPatchImporter
{
public:
    explicit CVscaPatchImporter(CVscaProject *project);

    // Status of each patched fixture and each record after the last import.
    enum FixtureStatus { Vanished = 0, Moved = 3, Kept = 4 };
    enum RecordStatus { Matched = 1, New = 2 };

    void importPatch();
    void applyControllerPositions();
    void applyControllerFixtureData();
    void updateFixturesFXLData(CFXLFixture *profile);
    // The fixture object of one record (through an add-fixture command), or
    // null when its profile is missing (reported once per file name).
    CVscaFixture *createFixtureFromLinkRecord(const com3d2::SFixtureRecord &record, int number);

    // The records of the link's segments now (bounded by the link).
    static QVector<com3d2::SFixtureRecord> fixtureRecords();
    static QVector<com3d2::SFixturePosRecord> positionRecords();
    static QString recordUuid(const quint8 *uuid);

    static QVector<int> lastFixtureStatus;
    static QVector<int> lastRecordStatus;

private:
    bool matches(CVscaFixture *fixture, const com3d2::SFixtureRecord &record) const;
    bool askToImport();

    CVscaProject *project;
};
