#pragma once

// Shared set-ups of the DALI control tests: a rack stand-in, gear and
// groups on their buses, a command list as text.

#include "../../common/show/ShowPatchTestSupport.h"

#include "CDaliAction.h"
#include "CDaliActionKinds.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "IDaliRack.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "sDaliCommand.h"
#include "sDaliTarget.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace dalitest {

// A DALI rack as the scene model has it: an action and the targets.
class Rack : public IDaliRack
{
public:
    explicit Rack(const QList<sDaliTarget> &t = {sDaliTarget(4, 0, 0)}, int type = -1)
        : targets(t)
    {
        action.reset(createDaliAction(type, this));
    }
    CDaliAction *daliAction() const override { return action.get(); }
    const QList<sDaliTarget> &daliTargets() const override { return targets; }

    QList<sDaliTarget> targets;
    std::unique_ptr<CDaliAction> action;
};

// "id:deviceType:value" per command, in order.
inline QStringList commands(const CDaliAction *action)
{
    QStringList list;
    for (int i = 0; action && i < action->commandCount(); ++i) {
        const sDaliCommand *c = action->commandAt(i);
        list << QStringLiteral("%1:%2:%3").arg(c->id).arg(c->deviceType).arg(c->value);
    }
    return list;
}

inline TrovaPro2KvlCoreBuilder *builder()
{
    auto *b = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    if (!b) {
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
        b = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    }
    return b;
}

// Gear and groups, owned here, registered while they live.
struct Patch
{
    std::unique_ptr<CFXLFixture> profile{ShowTest::dimmerProfile(QStringLiteral("Test/DaliControl.fxl2"), 1)};
    QList<CDaliFixture *> gear;
    QList<CDaliGroup *> groups;

    ~Patch()
    {
        qDeleteAll(gear);
        qDeleteAll(groups);
    }
    // Address counted from 1 (0: not patched), bus counted from 1.
    CDaliFixture *addGear(const QString &name, quint32 index, int address, int bus)
    {
        CDaliFixture *g = builder()->createDaliFixture(profile.get());
        g->setIndex(index);
        g->setName(name);
        const CDaliAddr at{quint16(address), quint8(bus)};
        g->setAddress(&at);
        gear << g;
        return g;
    }
    CDaliGroup *addGroup(const QString &name, int address, int bus)
    {
        auto *g = new CDaliGroup(name);
        g->setAddress(CDaliGroupAddr(quint16(address), quint8(bus)));
        groups << g;
        return g;
    }
};

inline sDaliTarget gearTarget(CDaliFixture *gear)
{
    sDaliTarget t(1, 0, 0);
    t.setFixture(gear);
    return t;
}

inline sDaliTarget groupTarget(CDaliGroup *group)
{
    sDaliTarget t(2, 0, 0);
    t.setGroup(group);
    return t;
}

} // namespace dalitest
