/*
 * Adds to the DMX fixture command the cleanup its undo needs in this application: before the
 * fixtures leave, the properties dock and the project's forced-on list stop referring to them.
 */
#include "AddTP2FixtureCommand.h"

#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CTrovaPro2Project.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "ScenePropertiesDock.h"

#include <QSet>

namespace {
// The properties dock's selection type for fixtures.
constexpr int AddTP2FixturesSelection = 2;
} // namespace

AddTP2FixtureCommand::AddTP2FixtureCommand(const QList<CFixture *> &templates, const CFixtureAddr &start,
                                           quint32 firstIndex, int count, QUndoCommand *parent, QObject *view)
    : AddDmxFixtureCommand(templates, start, firstIndex, count, parent, view)
{
}

void AddTP2FixtureCommand::undo()
{
    // Must come before the base undo, while the fixtures and their beams are still in the project.
    releaseAddedFixtures(getFixtures());
    AddDmxFixtureCommand::undo();
}

void AddTP2FixtureCommand::releaseAddedFixtures(const QList<CFixture *> &fixtures)
{
    ScenePropertiesDock *dock = ScenePropertiesDock::installed();
    // Any fixture selection is cleared, without checking whether it contains the removed fixtures.
    // The window does it when there is one, otherwise the dock alone.
    if (dock && dock->selectionType() == AddTP2FixturesSelection) {
        if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow()))
            window->clearSelection();
        else
            dock->clearProperties(true);
    }
    auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
    if (!project)
        return;
    QTimerLocker lock(QStringLiteral("AddTP2FixtureCommand::undo "));
    QSet<CFixtureBeam *> added;
    for (CFixture *fixture : fixtures) {
        for (CFixtureBeam *beam : fixture->getBeams())
            added.insert(beam);
    }
    // Beams of other fixtures stay forced on in their old order: from A1, B1, A2, removing fixture
    // A leaves B1.
    QList<CFixtureBeam *> kept;
    bool changed = false;
    for (CFixtureBeam *beam : project->getFixturesForcedOn()) {
        if (added.contains(beam))
            changed = true;
        else
            kept.append(beam);
    }
    // The list is written back only if a beam was dropped from it.
    if (changed)
        project->SetFixturesForcedOn(kept);
}
