#pragma once

#include "CShowWithScene.h"

#include <QHash>
#include <QList>
#include <QStringList>

class CArea;
class CFXLFixture;
class CFixtureBeamSelectionsShowArchi;

// The controller-side show: divides the patch into areas (the first is the
// global area, which lists every fixture), keeps the area relations of
// fixtures, mapping items and named selections consistent, and reads and
// writes the patch, mapping, selection and area sections of a project.
// Owns its areas.
class CShowArchi : public CShowWithScene
{
public:
    CShowArchi();
    ~CShowArchi() override;

    // A fixture joins its zone's list and the first zone's; one without a
    // zone is given the first zone (when the show has zones).
    bool AddFixture(CFixture *fixture) override;
    bool AddFixtures(const QList<CFixture *> &fixtures) override;
    using CShow::DeleteFixture;
    bool DeleteFixture(CFixture *fixture) override;
    // Takes them out of their zones and the patch in one pass
    // (removeFixtures), then refreshes the zones' mappings.
    bool DeleteFixtures(const QList<CFixture *> &fixtures) override;

    // Called after fixtures of the area left or came back into the patch;
    // nothing here, the controller's project refreshes the area's scenes.
    virtual void updateArea(CArea *area);
    // "KVLTLAREAS", "PATCH" (the reader stands on the section).
    virtual bool loadAreas(QXmlStreamReader &reader);
    virtual bool loadFixtures(QXmlStreamReader &reader);
    virtual bool saveAreas(QXmlStreamWriter &writer);

    int getNumberOfAreas() const { return areas.size(); }
    CArea *getArea(int index) const { return areas.value(index, nullptr); }
    int indexOfArea(CArea *area) const { return areas.indexOf(area); }
    // Appends the area (once) and its scenes to the show's scene list.
    void addArea(CArea *area);
    // Takes the area and its scenes out; neither is deleted.
    void removeArea(CArea *area);
    void moveArea(CArea *area, int newIndex);
    // The scenes of that area, or of every area in area order (null).
    QList<CScene *> getScenesOfArea(CArea *area) const;
    // The named selections of that area, or all of them (null).
    QList<CFixtureBeamSelectionsShowArchi *> getBeamSelectionsOfArea(CArea *area);
    // The mapping items of that area, or those without area (null).
    QList<CMappingItem *> getMappingsOfArea(CArea *area) const;

    // "PATCH": the universe count and the fixtures, each profile stored in
    // the project ahead of its fixtures.
    bool saveFixtures(QXmlStreamWriter &writer);
    bool loadMappings(QXmlStreamReader &reader);
    bool saveMappings(QXmlStreamWriter &writer);
    bool loadSelections(QXmlStreamReader &reader);
    bool saveSelections(QXmlStreamWriter &writer);

    // Area names read with mapping items and selections, resolved by the
    // areas section; the loader empties them around a load.
    void clearPendingAreas();

    // The area the areas section reads into; the project makes its own kind.
    virtual CArea *createArea();

    // The LED-pixel buses the project drives (the output list may hold
    // more buffers than that); every buffer of the list by default.
    virtual int ledPixelBusCount() const { return ledPixelOutputs.count(); }

    // What the read of this project left out: the count of all, and the
    // first dozen named as lines for a message ("... and N more" after
    // them). Nothing after a clean read.
    int leftOutOnReadCount() const { return leftOutCount; }
    QString leftOutOnReadText() const;

    // The sections of a project inside "SHWFILE", in the order "PATCH",
    // "KVLTLMAPPINGS", "KVLTLSELECTIONS", "KVLTLFRAMES", "KVLTLAREAS"
    // (areas last: they resolve the area names of the others). The
    // project adds its own sections through the hooks, or writes the whole
    // document itself by overriding these two.
    virtual bool saveProject(QXmlStreamWriter &writer);
    virtual bool loadProject(QXmlStreamReader &reader);
    // The whole file: written to a temporary file that replaces the old one
    // only when everything was written; a failed save leaves the old file
    // and says why in error.
    bool saveProjectFile(const QString &path, QString *error = nullptr);
    // On success the show takes the path as its file name; a failure says
    // why in error when the file or the document tells (empty otherwise).
    bool loadProjectFile(const QString &path, QString *error = nullptr);
    // The bytes hold one project element, complete and well formed (a copy
    // read back from a device is checked so before anything else).
    static bool isCompleteProject(const QByteArray &bytes);

    // The most universes a project may ask for: what the 8-bit universe
    // numbers of the stored formats carry.
    static constexpr int MaxStoredUniverses = 255;
    // The most areas, mapping items and selections a project brings.
    static constexpr int MaxSectionItems = 100000;
    // The most fixtures a patch brings.
    static constexpr int MaxPatchedFixtures = 65536;

    // A name read from the file as the list of what was left out shows it:
    // on one line, without marks of writing direction, cut to 80
    // characters; empty when nothing of it can be seen.
    static QString leftOutName(const QString &name);

protected:
    // Takes the fixtures out of their zone and the first zone, then out of
    // the patch (takeFixtures), each list walked once; those taken.
    QList<CFixture *> removeFixtures(const QList<CFixture *> &list);
    // Further sections of the project, written after the selections and
    // read when met; nothing here (false: not a section of this show).
    virtual bool saveExtraSections(QXmlStreamWriter &writer);
    virtual bool loadExtraSection(QXmlStreamReader &reader);

    void listInAreas(CFixture *fixture);
    // The fixture a "FIXTURE" of the patch of that "TYPE" makes (null:
    // skipped); the installed core builder's by default.
    virtual CFixture *createPatchedFixture(CFXLFixture *profile, int type);
    // "LIBRARY" (a profile of the library folder, offered for replacement
    // when missing) or "FXLLIBRARY" (a profile stored in the project):
    // becomes the current profile, none when unusable; false for any other
    // element.
    bool readProfileElement(QXmlStreamReader &reader, CFXLFixture *&current);

    // Notes a part of the file left out on reading (a stored profile that
    // failed its checks, a fixture that had no profile, a scene that its
    // zone kept with only part of it).
    void noteLeftOut(const QString &what);
    // How that list names the fixture whose "FIXTURE" the reader stands
    // at: by its name, or by its number as the lights list shows it (#01)
    // when it has none.
    static QString leftOutFixtureName(const QXmlStreamReader &reader);

    QList<CArea *> areas;
    QHash<CMappingItem *, QString> pendingMappingAreas;
    QHash<CFixtureBeamSelectionsShowArchi *, QString> pendingSelectionAreas;

private:
    QStringList leftOutNames;
    int leftOutCount = 0;
};
