#include "EditDaliGroupCommand.h"

#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CFixtureBeam.h"
#include "CTrovaPro2Project.h"
#include "DaliGroupUsers.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

EditDaliGroupCommand::EditDaliGroupCommand(CDaliGroup *group, const CDaliFixtureBeamSelections &newValue,
                                           QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_group(group)
    , m_newValue(newValue)
    , m_oldValue(CDaliFixtureBeamSelections::fromGroup(group))
{
    auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
    if (project) {
        m_index = project->getDaliGroups().indexOf(group);
        QList<CTimeLineBlockArchi *> blocks;
        DaliGroupUsers::collect(project, group, blocks, m_scenes);
    }
    setText(QtKvlWord::tr(QStringLiteral("Edit Dali group"), 0, -1, false));
}

void EditDaliGroupCommand::apply(const CDaliFixtureBeamSelections &value)
{
    if (!m_group)
        return;
    if (m_oldValue != m_newValue) {
        m_group->clear();
        for (const CFixtureBeamSelections::Entry &entry : value.getEntries()) {
            auto *fixture = entry.first ? dynamic_cast<CDaliFixture *>(entry.first->getFixture()) : nullptr;
            m_group->addFixture(fixture, -1);
        }
    }
    if (m_group->getName() != value.getName())
        m_group->setName(value.getName());
    DaliGroupUsers::discardOutput(m_scenes);
}

void EditDaliGroupCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditDaliGroupCommand::redo"));
    apply(m_newValue);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditDaliGroupCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditDaliGroupCommand::undo"));
    apply(m_oldValue);
    emit updateView();
    QKvlUndoCommand::undo();
}
