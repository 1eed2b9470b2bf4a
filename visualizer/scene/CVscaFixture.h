#pragma once

#include "CDmxFixture.h"
#include "CVscaObject.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <memory>

class CVscaLight;
class CVscaObject3D;
class CFXLWheelState;
class CFXLChannelPicture;
namespace com3d2 {
struct SFixtureRecord;
struct SFixturePosRecord;
}

// A patched fixture shown in the scene: a scene object that is at the same
// time the shared model's DMX fixture (profile, mode, address, UUID, beams;
// each beam is a CVscaLight). Its body parts, pan and tilt motors and bulbs
// are built from the profile by updateBeamGrid(); the engine reads its state
// every frame (patched flag, address, inversion, beam grid, filter colour,
// wheel states).
class CVscaFixture : public CVscaObject, public CDmxFixture
{
public:
    // The scene-object meanings win over the shared fixture's plan fields.
    using CVscaObject::name;
    using CVscaObject::position;
    using CVscaObject::setSize;
    using CVscaObject::size;

    explicit CVscaFixture(CFXLFixture *profile);
    ~CVscaFixture() override;

    void readXml(QXmlStreamReader &reader, int version) override;
    void writeXml(QXmlStreamWriter &writer) override;
    bool write(QXmlStreamWriter *writer) override;
    void setSelected(bool on, bool thisOnly = false) override;

    // Computes the beam grid and builds the parts of the profile's fixture
    // type; adds parts, never removes any. Rebuilds the wheel states.
    void updateBeamGrid();
    // Places the bulbs (the lights' parents) on the beam grid.
    void layoutBulbs();
    // The plan position of a controller fixture record; true when it
    // changed, was created or was removed.
    bool setPlanPosition(const com3d2::SFixtureRecord &record);
    // Plan position and, for types 10 and 11, beam offsets of a controller
    // position record; true when the plan position changed or was created.
    bool applyControllerBeamOffsets(const com3d2::SFixturePosRecord &record);
    // Copies the profile's lamp values into one light.
    void applyBeamSettings(CVscaLight *light);
    int libraryFamily() const;
    // The lights in beam order.
    QList<CVscaLight *> lights() const;
    CFXLWheelState *wheelStateOf(const CFXLChannelPicture *picture) const { return getElementState(picture); }
    const QList<CFXLWheelState *> &wheelStates() const { return getElementStates(); }
    bool hasPlanPosition() const { return bool(planPosition); }
    QPointF getPlanPosition() const { return planPosition ? *planPosition : QPointF(); }
    // The fixture's model folder: the profile's, upper-cased.
    QString modelFolder() const;

    // Reads a "FIXTURE" element of a document (the reader on its start
    // element) into a new fixture of the current project, or consumes the
    // element and returns null when its profile stays missing.
    static CVscaFixture *readFixtureElement(QXmlStreamReader &reader, int version, bool topLevel);
    static void addReadFixtureToPatch(CVscaFixture *fixture);
    static CVscaFixture *fromFixture(CFixture *fixture) { return dynamic_cast<CVscaFixture *>(fixture); }

    bool patched = true;
    quint64 controllerIdentity = 0;
    QString profileFile;
    QColor filterColor = QColor(0, 0, 0, 0);
    int beamColumns = 1;
    int beamRows = 1;

private:
    CVscaObject3D *addPart(CVscaObject *under, const QString &partName, const QString &part, const QString &fallback);
    void buildMovingHead();
    void buildScanner();
    void buildPar();
    void buildPanel();
    void buildBodyOnly();
    void buildBulbsOnly();
    // The existing part file of the folder, found whatever its letter case.
    QString partFile(const QString &file) const;
    void logMissing(const QString &text) const;

    std::unique_ptr<QPointF> planPosition;
};
