#pragma once

#include "CBlockRack.h"
#include "IDaliRack.h"
#include "sDaliTarget.h"

class CDaliAction;

// The DALI rack (code 9, "DALI"): one DALI action and the DALI targets it is
// sent to. It is never asked for colours or levels: the project's DALI
// calculation sends its action while the block plays. A new rack sends to
// the whole of bus 0.
//
// The rack owns its action: it deletes it when it is destroyed and when a
// stored action is read over it. setAction() hands the replaced action back
// to the caller (an undo command keeps it).
//
// Content inside "KVLRACK": the action's "KVLTLACTION" (none without an
// action), then the "TARGETS" list. Older projects may hold single "TARGET"
// elements in place of the list.
//
// An action of a type this program does not know is read as a plain command
// list holding the file's commands (with a log line), so that nothing it
// sends is lost.
class CBlockRackWithDALI : public CBlockRack, public IDaliRack
{
public:
    // No action; one broadcast target on bus 0.
    explicit CBlockRackWithDALI(CTimeLineBlockArchi *block);
    // An action of that type (none for an unknown type).
    CBlockRackWithDALI(CTimeLineBlockArchi *block, int actionType);
    // The other's targets and a copy of its action (an empty command list
    // when it has none).
    CBlockRackWithDALI(const CBlockRackWithDALI &other, CTimeLineBlockArchi *block);
    ~CBlockRackWithDALI() override;

    // CRack
    QString displayName() const override { return QStringLiteral("DALI"); }
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // CBlockRack
    int rackType() const override { return 9; }
    bool hasTargets() const override { return !m_targets.isEmpty(); }
    // The target count is the number of DALI targets.
    void initialise() override;

    CDaliAction *action() const { return m_action; }
    // Takes the action (its rack becomes this one); returns the one it
    // replaces, which the caller now owns.
    CDaliAction *setAction(CDaliAction *action);
    const QList<sDaliTarget> &targets() const { return m_targets; }
    // The commands a preset action made take a copy of the new targets.
    void setTargets(const QList<sDaliTarget> &targets);
    // IDaliRack
    CDaliAction *daliAction() const override { return m_action; }
    const QList<sDaliTarget> &daliTargets() const override { return m_targets; }

    // A new action of the type (-1 plain command list, 0 to 6 the presets)
    // for this rack, a copy of source when given; null for other types.
    CDaliAction *createAction(int type, const CDaliAction *source = nullptr);

    static void registerRackKind();

private:
    CDaliAction *m_action;
    QList<sDaliTarget> m_targets;
};
