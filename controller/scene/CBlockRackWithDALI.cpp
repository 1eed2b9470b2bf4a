/*
 * Pairs one owned DALI action with a list of targets and reads and writes both as the rack's
 * content. Code that changes m_targets also refreshes the inherited m_targetCount, and
 * setTargets() and loadContent() then tell the action through rackTargetsChanged(). Actions are
 * made by createAction(), which binds them to this rack, and are replaced through setAction(),
 * which passes ownership of the old one to the caller.
 */
#include "CBlockRackWithDALI.h"

#include "CBlockRackRegistry.h"
#include "CDaliActionKinds.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CBlockRackWithDALI::CBlockRackWithDALI(CTimeLineBlockArchi *block)
    : CBlockRack(block)
    , m_action(nullptr)
    , m_targets({sDaliTarget(4, 0, 0)})
{
    m_targetCount = m_targets.size();
}

CBlockRackWithDALI::CBlockRackWithDALI(CTimeLineBlockArchi *block, int actionType)
    : CBlockRackWithDALI(block)
{
    // The delegated constructor has already set the default target and a null action, so an
    // unknown type leaves a valid rack without an action.
    m_action = createAction(actionType);
}

CBlockRackWithDALI::CBlockRackWithDALI(const CBlockRackWithDALI &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
    , m_action(nullptr)
{
    // Each target is copied on its own, so references that no longer
    // resolve are left out.
    for (const sDaliTarget &target : other.m_targets)
        m_targets.append(sDaliTarget(target));
    // The action is made anew for this rack instead of sharing the pointer, since each rack
    // deletes its own. The targets are in place before it is made.
    m_action = other.m_action ? createAction(other.m_action->presetType(), other.m_action)
                              : new CDaliAction_NoPreset(this);
    m_targetCount = m_targets.size();
}

CBlockRackWithDALI::~CBlockRackWithDALI()
{
    delete m_action;
}

void CBlockRackWithDALI::initialise()
{
    CBlockRack::initialise();
    m_targetCount = m_targets.size();
}

CDaliAction *CBlockRackWithDALI::setAction(CDaliAction *action)
{
    CDaliAction *old = m_action;
    m_action = action;
    if (m_action)
        m_action->setRack(this);
    // Setting the action already held returns null, because the caller may delete what it gets
    // back, as loadContent() does, and would destroy the action in use.
    return old == action ? nullptr : old;
}

void CBlockRackWithDALI::setTargets(const QList<sDaliTarget> &targets)
{
    m_targets = targets;
    m_targetCount = m_targets.size();
    // The action is told last, when the list and the count are both new.
    if (m_action)
        m_action->rackTargetsChanged();
}

CDaliAction *CBlockRackWithDALI::createAction(int type, const CDaliAction *source)
{
    return createDaliAction(type, this, source);
}

bool CBlockRackWithDALI::loadContent(QXmlStreamReader &reader)
{
    // Without this the default target from the constructor would stay in front of the stored ones.
    m_targets.clear();
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLRACK"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLACTION")) {
            // A missing or unreadable TYPE gives 0, which is a preset type, not the plain list of
            // type -1.
            const int type = reader.attributes().value(QLatin1String("TYPE")).toInt();
            CDaliAction *action = createAction(type);
            if (!action) {
                qWarning() << "CBlockRackWithDALI::loadContent: DALI action type" << type
                           << "unknown, read as a command list";
                action = new CDaliAction_NoPreset(this);
            }
            // The action is installed before it loads, so its rack is set while it reads; the one
            // it replaces is deleted here.
            delete setAction(action);
            action->load(reader);
        } else if (reader.name() == QLatin1String("TARGET")) {
            // Single targets beyond DaliTargetsMax are skipped without an error.
            if (m_targets.size() < DaliTargetsMax) {
                sDaliTarget target;
                target.load(reader);
                m_targets.append(target);
            }
            reader.skipCurrentElement();
        } else if (reader.name() == QLatin1String("TARGETS")) {
            QList<sDaliTarget> list;
            readDaliTargets(list, reader);
            m_targets.append(list);
            break;
        } else {
            reader.skipCurrentElement();
        }
    }
    m_targetCount = m_targets.size();
    // The targets follow the action in the file: the commands a preset
    // made while it was read get them now, so that the block saves as it
    // was read.
    if (m_action)
        m_action->rackTargetsChanged();
    return true;
}

bool CBlockRackWithDALI::saveContent(QXmlStreamWriter &writer)
{
    // The action has to be written before the targets, because loadContent() leaves its loop at
    // the "TARGETS" list and would not reach an action behind it.
    if (m_action)
        m_action->save(writer);
    return writeDaliTargets(m_targets, writer);
}

void CBlockRackWithDALI::registerRackKind()
{
    CBlockRackRegistry::registerKind(
        9, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithDALI(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            // The cast holds because the registry hands over only sources whose rackType() is 9
            // and copies preserved racks itself.
            return new CBlockRackWithDALI(static_cast<const CBlockRackWithDALI &>(source), block);
        });
}
