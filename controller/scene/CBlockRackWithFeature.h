#pragma once

#include "CBlockRack.h"
#include "CFeatureGroup.h"

#include <QList>

class CFXLFixture;
class CFixtureBeamSelections;

// The feature rack (code 1, "BASIC"): fixture features driven by lines
// drawn on the timeline. Its lines come in feature groups: one per fixture
// profile among its beams (a line per channel of the profile's current
// mode) and the generic group, last, whose colour, pan/tilt and dimmer
// lines apply to every beam. The rack owns its groups.
//
// Group indexes: the profile groups are 0 to n-1 in list order and the
// generic group is n; the output lookups take -1 for the generic group.
//
// Content inside "KVLRACK": the beams ("KVLTLBEAMS"), then
// "FEATUREGROUPS" with "NB" (group count) holding one "FEATUREGROUP" per
// group in index order (see CFeatureGroup).
//
// The output lookups read lines only and allocate nothing.
class CBlockRackWithFeature : public CBlockRack, public CFeatureGroupSource
{
public:
    // No profile group, a new generic group, five seconds.
    explicit CBlockRackWithFeature(CTimeLineBlockArchi *block);
    // The other's duration and a copy of each of its groups.
    CBlockRackWithFeature(const CBlockRackWithFeature &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithFeature() override;

    // CRack
    KVLTime durationTime() const override { return m_duration; }
    int duration() const override { return m_duration.totalMsecs(); }
    QString displayName() const override { return QStringLiteral("BASIC"); }
    void setDuration(const KVLTime &time) override { m_duration = time; }
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    bool hasTargets() const override { return true; }
    int rackType() const override { return 1; }
    // The generic colour line; a slot's place along colour lists is its
    // slot over the number of selection entries.
    QKvlColor colorAt(int tick, CFixtureBeam *beam, int slot) const override;
    bool colorsAt(int tick, const qint32 *beamSlots, int count, QKvlColor *out,
                  quint8 *sameAsBefore) const override;
    // Without a colour line, or with one without key points.
    bool sameColorAt(int tick, QKvlColor &out) const override;
    // The generic pan/tilt line.
    QPointF positionAt(int tick, int slot) const override;
    bool positionsAt(int tick, const qint32 *beamSlots, int count, QPointF *out) const override;
    CFXLPreset *presetAt(int group, int feature, int tick) const override;
    // Group -1 is the generic group (line 2: the dimmer).
    float valueAt(int group, int feature, int tick) const override;
    // The base update, then the shown lines of every group.
    void update() override;

    // CFeatureGroupSource
    CFeatureGroup *featureGroupForMode(const CFXLFixture *profile) const override;
    int featureGroupCount() const override { return m_groups.size() + 1; }
    // Index n (the number of profile groups) is the generic group; null
    // outside 0..n.
    CFeatureGroup *featureGroup(int index) const override;

    CFeatureGroup *genericGroup() const { return m_generic; }
    const QList<CFeatureGroup *> &profileGroups() const { return m_groups; }
    const QList<CFXLFixture *> &profiles() const { return m_profiles; }
    // Inserts the group (and its profile) at the index, appending for a
    // negative one, and renumbers. Takes ownership.
    void insertFeatureGroup(CFeatureGroup *group, int index = -1);
    // Removes every occurrence of the group and of its profile and
    // renumbers; the caller owns the group again.
    void removeFeatureGroup(CFeatureGroup *group);
    // The distinct profiles of the beams' fixtures, in the order they first
    // appear.
    static QList<CFXLFixture *> profilesOf(const CFixtureBeamSelections &selection);
    // Appends a group for every profile of the selection's beams that has
    // none yet, in the order the profiles first appear.
    void addGroupsFor(const CFixtureBeamSelections &selection);
    // 0, the duration minus one tick, and between them every key point of
    // the profile groups' lines (whole ticks).
    QList<KVLTime> keyTimes() const;

    static void registerRackKind();

    // A new rack lasts five seconds.
    static constexpr int DefaultTicks = 125;
    // The most groups "FEATUREGROUPS" reads.
    static constexpr int MaxGroups = 4096;

private:
    bool loadGroups(QXmlStreamReader &reader);
    void deleteGroups();
    void renumber();
    // The generic group's line, or null when absent or muted.
    CTimeLineAutomationArchi *playingGenericLine(int index) const;

    CFeatureGroup *m_generic;
    QList<CFeatureGroup *> m_groups;
    QList<CFXLFixture *> m_profiles;
    KVLTime m_duration;
};
