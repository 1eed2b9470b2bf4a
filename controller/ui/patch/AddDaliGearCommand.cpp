/*
 * Creates the gear once in the constructor, then moves the same objects into the project on redo
 * and out on undo. m_owns follows each move and decides whether the destructor deletes them.
 */
#include "AddDaliGearCommand.h"

#include "CDaliFixture.h"
#include "CShow.h"
#include "CTrovaPro2Project.h"
#include "IProjectBuilder.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

AddDaliGearCommand::AddDaliGearCommand(CFXLFixture *profile, quint32 firstIndex, int count, const QString &name,
                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    setText(QtKvlWord::tr(QStringLiteral("Add DALI gear")));
    auto *builder = IProjectBuilder::installed();
    count = qBound(0, count, MaxCount);
    for (int i = 0; profile && builder && i < count; ++i) {
        CDaliFixture *gear = builder->createDaliFixture(profile);
        // Creation stops at the first failure, so the list can be shorter than count.
        if (!gear)
            break;
        gear->setIndex(firstIndex + quint32(i));
        // With first index 10, count 3 and name "Lamp", the gear gets indexes 10 to 12 and names
        // "Lamp 1" to "Lamp 3"; a single one is just "Lamp".
        gear->setName(count == 1 ? name : name + QLatin1Char(' ') + QString::number(i + 1));
        m_gear.append(gear);
    }
}

AddDaliGearCommand::~AddDaliGearCommand()
{
    if (m_owns)
        qDeleteAll(m_gear);
}

void AddDaliGearCommand::redo()
{
    {
        QTimerLocker locker(QStringLiteral("AddDaliGearCommand::redo"));
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow())) {
            project->addDaliFixtures(m_gear);
            m_owns = false;
        }
    }
    // Sent after the block above has released the lock.
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddDaliGearCommand::undo()
{
    {
        QTimerLocker locker(QStringLiteral("AddDaliGearCommand::undo"));
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow())) {
            // Gear that did not enter the project is not removed from it.
            if (!m_owns) {
                project->removeDaliFixtures(m_gear);
                m_owns = true;
            }
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
