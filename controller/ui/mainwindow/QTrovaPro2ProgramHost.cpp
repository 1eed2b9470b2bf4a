/*
 * Default host for a window that runs without an engine: most calls do nothing or return a fixed
 * refusal, and only project creation does real work. makeEmptyProject() goes through the virtual
 * createProject(), so a derived host changes the class of the project while the zone step stays
 * the same.
 */
#include "QTrovaPro2ProgramHost.h"

#include "CArea.h"
#include "CShowArchi.h"
#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"

QTrovaPro2ProgramHost::~QTrovaPro2ProgramHost() = default;

void QTrovaPro2ProgramHost::attachWindow(QTrovaPro2MainWindow *)
{
}

void QTrovaPro2ProgramHost::releaseProject()
{
}

CShowArchi *QTrovaPro2ProgramHost::createProject()
{
    CShow *show = nullptr;
    if (QtKvlCoreBuilder *builder = QtKvlCore::instance()->getBuilder())
        show = builder->createShow();
    if (auto *project = dynamic_cast<CShowArchi *>(show))
        return project;
    // Reached when there is no builder, or when its show is not a CShowArchi; the unsuitable show
    // is freed here, and deleting null does nothing.
    delete show;
    return new CShowArchi;
}

CShowArchi *QTrovaPro2ProgramHost::makeEmptyProject()
{
    CShowArchi *created = createProject();
    // The first zone is the global one, which lists every fixture.
    if (created && created->getNumberOfAreas() == 0) {
        // Runs only for a project without zones, so one that already has some gets no second
        // global zone.
        if (CArea *area = created->createArea())
            created->addArea(area);
    }
    return created;
}

bool QTrovaPro2ProgramHost::importLegacyShow(CShowArchi *, const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("shows of the previous generation cannot be imported here");
    return false;
}

void QTrovaPro2ProgramHost::activateProject(CShowArchi *)
{
}

void QTrovaPro2ProgramHost::publishFixturePositions()
{
}

bool QTrovaPro2ProgramHost::isHardwareBusy() const
{
    return false;
}

bool QTrovaPro2ProgramHost::checkForUpdate(bool, bool)
{
    return false;
}

QString QTrovaPro2ProgramHost::brandCode() const
{
    return QString();
}
