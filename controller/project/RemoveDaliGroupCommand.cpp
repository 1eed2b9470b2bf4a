#include "RemoveDaliGroupCommand.h"

#include "CBlockRackWithDALI.h"
#include "CDaliGroup.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "DaliGroupUsers.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

RemoveDaliGroupCommand::RemoveDaliGroupCommand(CDaliGroup *group, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_project(dynamic_cast<CTrovaPro2Project *>(CShow::currentShow()))
    , m_group(group)
{
    if (m_project && m_group) {
        m_index = m_project->getDaliGroups().indexOf(m_group);
        DaliGroupUsers::collect(m_project, m_group, m_blocks, m_scenes);
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            if (m_savedBlocks.contains(block))
                continue;
            m_savedBlocks.append(block);
            m_savedTargets.append(static_cast<CBlockRackWithDALI *>(block->rack())->targets());
        }
    }
    setText(QtKvlWord::tr(QStringLiteral("Delete group"), 0, -1, false));
}

RemoveDaliGroupCommand::~RemoveDaliGroupCommand()
{
    if (m_removed)
        delete m_group;
}

void RemoveDaliGroupCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveDaliGroupCommand::redo"));
    if (m_project && m_group) {
        m_project->removeDaliGroup(m_group);
        for (CTimeLineBlockArchi *block : qAsConst(m_savedBlocks)) {
            auto *rack = static_cast<CBlockRackWithDALI *>(block->rack());
            QList<sDaliTarget> targets = rack->targets();
            for (int i = targets.size() - 1; i >= 0; --i) {
                if (targets.at(i).kind == 2 && targets.at(i).groupObject() == m_group)
                    targets.removeAt(i);
            }
            rack->setTargets(targets);
        }
        DaliGroupUsers::discardOutput(m_scenes);
        m_removed = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveDaliGroupCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveDaliGroupCommand::undo"));
    if (m_project && m_group) {
        m_project->addDaliGroup(m_group, m_index);
        // Each block gets back its whole list, so that the group's targets
        // stand where they stood among the others.
        for (int i = 0; i < m_savedBlocks.size(); ++i)
            static_cast<CBlockRackWithDALI *>(m_savedBlocks.at(i)->rack())->setTargets(m_savedTargets.at(i));
        DaliGroupUsers::discardOutput(m_scenes);
        m_removed = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
