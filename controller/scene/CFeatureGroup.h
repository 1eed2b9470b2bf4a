#pragma once

#include <QVector>

class CFXLFixture;
class CTimeLineAutomationArchi;

// The lines of a feature block for one fixture profile (or the generic
// group without profile): line i drives channel i of the profile's current
// mode. The group owns its lines; its index is its place in the rack.
class CFeatureGroup
{
public:
    explicit CFeatureGroup(CFXLFixture *profile = nullptr);
    ~CFeatureGroup();
    CFeatureGroup(const CFeatureGroup &) = delete;
    CFeatureGroup &operator=(const CFeatureGroup &) = delete;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    CFXLFixture *profile() const { return m_profile; }
    // Null outside the list.
    CTimeLineAutomationArchi *line(int index) const { return m_lines.value(index, nullptr); }
    int lineCount() const { return m_lines.size(); }
    const QVector<CTimeLineAutomationArchi *> &lines() const { return m_lines; }
    // Takes ownership.
    void appendLine(CTimeLineAutomationArchi *line);

private:
    int m_index;
    CFXLFixture *m_profile;
    QVector<CTimeLineAutomationArchi *> m_lines;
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
