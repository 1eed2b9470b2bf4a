#pragma once

#include "QKvlUuidManager.h"

#include <QString>
#include <QVector>

class CBlockRackWithFeature;
class CFXLFixture;
class CTimeLineAutomationArchi;
class QXmlStreamReader;
class QXmlStreamWriter;

// The lines of a feature block for one fixture profile (or the generic
// group without profile): line i drives channel i of the profile's current
// mode. The generic group has three lines that apply to every beam: colour
// (line 0), pan/tilt (line 1) and dimmer (line 2). The group owns its
// lines; its index is its place in the rack (the generic group last).
//
// The shown lines are the lines the editors show: for a profile group the
// lines of the channels that drive some selected beam of the rack.
class CFeatureGroup : public QKvlUuidManager
{
public:
    // A bare group of a profile, without rack and without lines (the caller
    // appends them).
    explicit CFeatureGroup(CFXLFixture *profile = nullptr);
    // A new group of a rack: one line per channel of the profile's current
    // mode (kind 3, interpolating on colour channels only), or the three
    // generic lines for a null profile. Every line starts folded and shown.
    CFeatureGroup(CFXLFixture *profile, CBlockRackWithFeature *rack);
    // A copy of another group for a rack: same profile and name, a folded
    // copy of each line bound to the rack's block; the copies of the other's
    // shown lines are shown.
    CFeatureGroup(const CFeatureGroup &other, CBlockRackWithFeature *rack);
    // An empty group of a rack, to be read.
    explicit CFeatureGroup(CBlockRackWithFeature *rack);
    ~CFeatureGroup() override;
    CFeatureGroup(const CFeatureGroup &) = delete;
    CFeatureGroup &operator=(const CFeatureGroup &) = delete;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    CBlockRackWithFeature *rack() const { return m_rack; }
    CFXLFixture *profile() const { return m_profile; }
    bool isGeneric() const { return !m_profile; }
    // The editors show only the header of a folded group (view state, not
    // saved).
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded) { m_folded = folded; }
    // The profile's file key, or "Generic".
    const QString &name() const { return m_name; }
    // Null outside the list.
    CTimeLineAutomationArchi *line(int index) const { return m_lines.value(index, nullptr); }
    int lineCount() const { return m_lines.size(); }
    const QVector<CTimeLineAutomationArchi *> &lines() const { return m_lines; }
    // Takes ownership.
    void appendLine(CTimeLineAutomationArchi *line);
    // The name the editors give a line: the profile channel's name, or
    // "Color", "Pan/Tilt", "Dimmer" ("Unknown" past them) in the generic group.
    QString lineName(int index) const;

    const QVector<CTimeLineAutomationArchi *> &shownLines() const { return m_shownLines; }
    // The group's lines that are in the list, in line order.
    void setShownLines(const QVector<CTimeLineAutomationArchi *> &lines);

    // "FEATUREGROUP" with "KVLUID", "NB" (line count) and "FAMILY" (the
    // profile's identity, empty for the generic group), one "KVLTLSUBLINE"
    // per line.
    bool write(QXmlStreamWriter &writer) const;
    // Reads the "FEATUREGROUP" element the reader stands on into an empty
    // group: identity, profile from "FAMILY" (none when nothing of that
    // identity is a profile), lines numbered in reading order. A line count
    // that differs from "NB" is logged; the lines read stay. False when the
    // count differs or a line reads badly.
    bool read(QXmlStreamReader &reader);

    // Whether a profile channel type is a colour channel: the types whose
    // lines interpolate between key points.
    static bool isColourChannelType(int channelType);
    static QString genericName() { return QStringLiteral("Generic"); }

    // The most lines a group reads.
    static constexpr int MaxLines = 4096;

private:
    void setProfile(CFXLFixture *profile);
    // Line number and interpolate flag of a line at an index of the group.
    void numberLine(CTimeLineAutomationArchi *line, int index) const;

    int m_index;
    CBlockRackWithFeature *m_rack;
    CFXLFixture *m_profile;
    QVector<CTimeLineAutomationArchi *> m_lines;
    QVector<CTimeLineAutomationArchi *> m_shownLines;
    QString m_name;
    bool m_folded = false;
};

// What the scene computation and the key times ask of a block rack that
// drives fixture features by lines: the group of a fixture's profile (the
// generic group for a null profile, null when the rack has none for it)
// and the groups in order.
class CFeatureGroupSource
{
public:
    virtual ~CFeatureGroupSource();
    virtual CFeatureGroup *featureGroupForMode(const CFXLFixture *profile) const = 0;
    // Every group in index order (the generic group last).
    virtual int featureGroupCount() const = 0;
    virtual CFeatureGroup *featureGroup(int index) const = 0;
};
