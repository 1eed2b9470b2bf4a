#pragma once

#include "CDmxFixtureData.h"
#include "CFixtureBeamSelections.h"
#include "CFixtures.h"
#include "KvlHook.h"
#include "KvlIndexedList.h"

#include <QHash>
#include <QList>
#include <QString>

class CDmxFixtureData;
class CFixture;
class CFixtureAddr;
class CFixtureBeam;
class CFixtureBeamSelectionsShowArchi;
class CFXLFixture;
class QXmlStreamReader;
class QXmlStreamWriter;

// Root of a show document: the patch (patched fixtures, kept sorted), the
// profiles they use (the profile cache, which owns every profile the show
// loaded, generated or read, shared by all fixtures), the named beam
// selections, the selection the editors work on, and each fixture's live
// output data. There is one current show in the process (currentShow): the
// show constructed last.
//
// Every operation on show data runs under the process lock (QTimerLocker),
// taken by the caller, except where noted: the loaders and
// RenderFixtureBeams take it themselves, and the loaders must be called
// without it (they may ask the user for a missing profile and let the GUI
// breathe between elements).
//
// Shows are created through the core builder (QtKvlCoreBuilder::createShow).
class CShow
{
public:
    using FixtureDataMap = CFixtureDataMap;

    CShow();
    virtual ~CShow();

    // The patch stays in compareFixtures order, fixtures that compare equal
    // in the order they were added. One fixture goes in at its place (a
    // search and an insert); a list is appended and the patch sorted once.
    virtual bool AddFixture(CFixture *fixture);
    virtual bool AddFixtures(const QList<CFixture *> &fixtures);
    // The cached profile of that file and mode, else loaded and cached; null
    // when it cannot be loaded or has no such mode or no channel in it.
    virtual CFXLFixture *getFXLFixture(const QString &fileName, quint8 mode);
    // Takes the fixture out of the patch; the caller owns it afterwards.
    virtual bool DeleteFixture(CFixture *fixture);
    virtual bool DeleteFixture(const CFixtureAddr *address);
    // Takes the fixtures out as takeFixtures does; true when every entry of
    // the list was taken (none null, absent or named twice).
    virtual bool DeleteFixtures(const QList<CFixture *> &fixtures);
    // Moves a fixture to an address. Without force, when the channels there
    // are taken, the next free range upward in the same universe is used;
    // when there is none the fixture stays where it is and false is
    // returned. Address numbers past the address's universe (512 for DMX)
    // and universes outside 1..maxUniverse change nothing (false). Address
    // number 0 unpatches. The free-range search applies to DMX addresses.
    virtual bool ChangeAddress(CFixture *fixture, const CFixtureAddr *address, bool force);
    // ChangeAddress for each pair; returns the number of fixtures moved.
    virtual int ChangeAddresses(const QList<CFixture *> &fixtures, const QList<CFixtureAddr *> &addresses,
                                bool force);
    // The same, for DMX fixtures only (others are skipped and not counted).
    virtual int ChangeDmxAddresses(const QList<CFixture *> &fixtures, const QList<CFixtureAddr *> &addresses,
                                   bool force);
    virtual void clearSelection();
    virtual bool isBeamSelected(CFixtureBeam *beam) const;
    virtual void selectBeams(const CFixtureBeamSelections *selection);
    virtual void selectBeam(CFixtureBeam *beam);
    virtual void removeUniverse();
    virtual void addUniverse();
    // Kept within 1 .. maxUniverse.
    virtual void setNumberOfUniverses(int count);
    // Reads the show's sections ("PATCH", "CUSTOM", named selections) to
    // the end of the document. Call without holding the process lock.
    virtual bool LoadFile(QXmlStreamReader *reader);
    virtual bool LoadPatch(QXmlStreamReader *reader);
    virtual bool LoadFixture(QXmlStreamReader *reader);
    virtual bool SaveFile(QXmlStreamWriter *writer);
    // Updates and renders every fixture's beams, from kRenderInParallelFrom
    // fixtures on one task per fixture on the global thread pool; takes the
    // process lock itself.
    virtual void RenderFixtureBeams();
    static constexpr int kRenderInParallelFrom = 512;

    static CShow *currentShow();
    static void destroyCurrent();
    static int getNumberOfUniverses();
    // Told the new number each time the number of universes changes (an
    // edit, its undo, a project being read), on the thread that changed it
    // and mostly with the process lock held: the program's outputs follow.
    static KvlHook<void(int)> universeCountChanged;
    // The highest universe number an address may have (10 unless the
    // program sets another at start-up).
    static quint16 maxUniverse;

    // The project file the show was read from or last saved to. Only the
    // blanks around the name are dropped: a path may hold several blanks in
    // a row, and collapsing them would name another file.
    void setFileName(const QString &name) { fileName = name.trimmed(); }
    const QString &getFileName() const { return fileName; }
    // The name a show without a file is shown by (the built-in demo's);
    // not saved, and no file to save to.
    void setDisplayName(const QString &name) { displayName = name; }
    const QString &getDisplayName() const { return displayName; }

    CFixtures *getFixtures() { return &fixtures; }
    int getNumberOfFixtures() const { return fixtures.count(); }
    bool containsFixture(CFixture *fixture) const { return fixtures.contains(fixture); }
    CFixture *GetFixtureByAddress(const CFixtureAddr *address) const;
    CFixture *GetFixtureByIndex(int position) const;
    // count channels from a DMX start address are inside its universe and
    // used by no patched fixture.
    bool IsAddressFree(const CFixtureAddr *start, int count) const;
    // The same, not counting one fixture (the one being moved).
    bool IsAddressFreeFor(const CFixtureAddr *start, int count, const CFixture *ignored) const;
    // Created when missing: not while beams render in parallel.
    CDmxFixtureData *getLiveData(CFixture *fixture);
    FixtureDataMap &getLiveDataMap() { return liveData; }

    QList<CFixtureBeamSelectionsShowArchi *> &getBeamSelections() { return beamSelections; }
    int getNumberOfBeamSelections() const { return beamSelections.size(); }
    CFixtureBeamSelectionsShowArchi *getBeamSelection(int index) const;
    bool containsBeamSelection(CFixtureBeamSelectionsShowArchi *selection) const;
    // Takes ownership; a negative position appends.
    void insertBeamSelection(CFixtureBeamSelectionsShowArchi *selection, int position);
    // Hand the selection back to the caller (not deleted).
    void removeBeamSelectionAt(int index);
    void removeBeamSelection(CFixtureBeamSelectionsShowArchi *selection);

    CFixtureBeamSelections &getSelectedBeams() { return selectedBeams; }
    const QList<CFixture *> &getSelectedFixtures() const { return selectedFixtures.items(); }
    const QList<CFXLFixture *> &getSelectedProfiles() const { return selectedProfiles; }

    const QList<CFXLFixture *> &getProfileCache() const { return profileCache; }
    const QList<CFXLFixture *> &getCustomProfiles() const { return customProfiles; }

    bool LoadCustomProfiles(QXmlStreamReader *reader);
    // Reads named selections ("BEAMS") up to the end of the element the
    // reader stands on ("BEAMSELECTION", or "FIXTUREGROUP" of older files).
    bool LoadBeamSelections(QXmlStreamReader *reader);
    bool SavePatch(QXmlStreamWriter *writer);
    bool SaveBeamSelections(QXmlStreamWriter *writer);

    // Stores a profile of the user's as a custom profile of the show (a file
    // in the library's "_custom" folder, named by its sanitised file key) and
    // returns the profile the show uses from now on, which the show owns: the
    // given one, or a cached one of the same name and channel kinds (the
    // given one is then deleted). A name that the cache or the folder holds
    // for other channels is left to them: the profile takes "KEY_2",
    // "KEY_3"... instead, and no file of another profile is written over.
    // Null, and the profile stays the caller's, when it is null or has no
    // usable file key.
    CFXLFixture *addCustomProfile(CFXLFixture *profile);
    CFXLFixture *getMatrixProfile(CFXLFixture *base, unsigned width, unsigned height, unsigned wiring);
    CFXLFixture *getStripProfile(CFXLFixture *base, unsigned pixelCount);
    // The name a custom profile of that file key is stored and found under.
    static QString customProfileKey(const QString &fileKey);

    // True when a sorts before b in the patch.
    static bool compareFixtures(CFixture *a, CFixture *b);
    // Sorts the patch again (after addresses were set directly).
    void sortPatch();

protected:
    // Appends to the cache, or returns the cached equal profile (deleting
    // the given one).
    CFXLFixture *adoptProfile(CFXLFixture *profile);
    CFXLFixture *findCachedProfile(const QString &fileName, Qt::CaseSensitivity cs) const;
    // Lets the GUI breathe while reading, user input excluded, and only when
    // no process lock is held by this thread.
    // At position in the patch; appended when negative.
    void addFixtureNoSort(CFixture *fixture, int position = -1);
    // Takes the fixtures of the list that the patch holds out of it, of the
    // beam selections, the selection and the live data, in one pass over
    // the patch (the caller owns them afterwards); those taken, in the
    // list's order.
    QList<CFixture *> takeFixtures(const QList<CFixture *> &list);

    QList<CFixtureBeamSelectionsShowArchi *> beamSelections;
    CFixtureBeamSelections selectedBeams;
    // Indexed: selecting and deleting many fixtures takes linear time.
    KvlIndexedList<CFixture *> selectedFixtures;
    QList<CFXLFixture *> selectedProfiles;
    CFixtures fixtures;
    QList<CFXLFixture *> profileCache;
    QList<CFXLFixture *> customProfiles;
    FixtureDataMap liveData;
    QString fileName;
    QString displayName;

private:
    CShow(const CShow &) = delete;
    CShow &operator=(const CShow &) = delete;
};

// The current show, or null.
inline CShow *currentShow()
{
    return CShow::currentShow();
}
