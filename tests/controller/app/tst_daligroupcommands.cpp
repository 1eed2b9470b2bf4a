// DALI group commands: adding, editing and deleting a group of the project,
// with the targets of the DALI blocks that send to it, undone and redone to
// the same project state, and the group deleted by the command only when it
// is out of the project.

#include <QtTest>

#include <memory>

#include "../../common/show/ShowPatchTestSupport.h"
#include "FixtureDataTestSupport.h"

#include "AddDaliGroupCommand.h"
#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithDALI.h"
#include "CDaliFixture.h"
#include "CDaliFixtureBeamSelections.h"
#include "CDaliGroup.h"
#include "CSceneArchiDali.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "EditDaliGroupCommand.h"
#include "QtKvlCore.h"
#include "RemoveDaliGroupCommand.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "sDaliTarget.h"

#include <QXmlStreamWriter>

namespace {

// DALI groups that count how many of them are alive.
class DaliGroupCommandsGroup : public CDaliGroup
{
public:
    explicit DaliGroupCommandsGroup(const QString &name)
        : CDaliGroup(name)
    {
        ++alive;
    }
    ~DaliGroupCommandsGroup() override { --alive; }

    static int alive;
};

int DaliGroupCommandsGroup::alive = 0;

sDaliTarget daliGroupCommandsTarget(CDaliGroup *group)
{
    sDaliTarget target(2, 0, 0);
    target.setGroup(group);
    return target;
}

// A project with three DALI gears ("A", "B", "C"), the groups "Hall"
// (gear A) and "Bar" (gears B and C), two areas with a DALI sequence each,
// and DALI blocks whose targets name the groups.
struct DaliGroupCommandsStage
{
    std::unique_ptr<CFXLFixture> profile;
    std::unique_ptr<CTrovaPro2Project> project;
    QList<CDaliFixture *> gears;
    DaliGroupCommandsGroup *hall = nullptr;
    DaliGroupCommandsGroup *bar = nullptr;
    QList<CBlockRackWithDALI *> racks;

    DaliGroupCommandsStage()
    {
        CShow::destroyCurrent();
        profile.reset(ShowTest::dimmerProfile(QStringLiteral("Test/DaliGroupCommands.fxl2"), 1));
        project.reset(new CTrovaPro2Project);
        for (int i = 0; i < 3; ++i) {
            CDaliFixture *gear = fixturedatatest::builder()->createDaliFixture(profile.get());
            const CDaliAddr at(quint16(i + 1), 0);
            gear->setAddress(&at);
            project->addDaliFixture(gear);
            gears.append(gear);
        }
        hall = new DaliGroupCommandsGroup(QStringLiteral("Hall"));
        hall->addMember(gears.at(0));
        bar = new DaliGroupCommandsGroup(QStringLiteral("Bar"));
        bar->addMember(gears.at(1));
        bar->addMember(gears.at(2));
        project->addDaliGroup(hall);
        project->addDaliGroup(bar);

        const sDaliTarget broadcast(4, 0, 0);
        // Area "Stage": Hall first and last around a broadcast; a block
        // sending only to the bus.
        CSceneArchi *stage = addScene(QStringLiteral("Stage"));
        addBlock(stage, {daliGroupCommandsTarget(hall), broadcast, daliGroupCommandsTarget(hall)});
        addBlock(stage, {broadcast});
        // Area "Lobby": Bar, then Hall.
        addBlock(addScene(QStringLiteral("Lobby")), {daliGroupCommandsTarget(bar), daliGroupCommandsTarget(hall)});
    }
    ~DaliGroupCommandsStage()
    {
        project.reset();
        CShow::destroyCurrent();
    }

    CSceneArchi *addScene(const QString &name)
    {
        auto *area = project->createArea();
        area->setName(name);
        project->addArea(area);
        auto *scene = new CSceneArchiDali(project.get(), area);
        scene->insertTimeLine(new CTimeLineArchi(scene, QStringLiteral("Timeline")), -1);
        project->addSceneToArea(area, scene, -1);
        return scene;
    }

    void addBlock(CSceneArchi *scene, const QList<sDaliTarget> &targets)
    {
        CTimeLineArchi *line = scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 9);
        auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
        if (!rack) {
            rack = new CBlockRackWithDALI(block);
            block->setRack(rack);
        }
        rack->setTargets(targets);
        line->setBlocks(line->blocks() + QList<CTimeLineBlock *>{block});
        racks.append(rack);
    }

    // The project's group list (names, ids, member ids) and every DALI
    // block's targets as they are saved.
    QString signature() const
    {
        QString text;
        for (CDaliGroup *group : project->getDaliGroups()) {
            text += group->getName() + QLatin1Char(':') + group->getUuid() + QLatin1Char('[');
            for (CDaliFixture *member : group->getMembers())
                text += member->getUuid() + QLatin1Char(' ');
            text += QStringLiteral("]\n");
        }
        for (CBlockRackWithDALI *rack : racks) {
            QString xml;
            QXmlStreamWriter writer(&xml);
            writeDaliTargets(rack->targets(), writer);
            text += xml + QLatin1Char('\n');
        }
        return text;
    }

    QStringList groupNames() const
    {
        QStringList names;
        for (CDaliGroup *group : project->getDaliGroups())
            names << group->getName();
        return names;
    }

    // How many targets of the rack name the group.
    static int targetsOf(const CBlockRackWithDALI *rack, const CDaliGroup *group)
    {
        int count = 0;
        for (const sDaliTarget &target : rack->targets())
            count += (target.kind == 2 && target.groupObject() == group) ? 1 : 0;
        return count;
    }
};

} // namespace

class TestDaliGroupCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        fixturedatatest::builder();
        CBlockRackKinds::registerAll();
    }

    void addGroup_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("negative appends") << -1 << QStringList{"Hall", "Bar", "New"};
        QTest::newRow("first") << 0 << QStringList{"New", "Hall", "Bar"};
        QTest::newRow("past the end appends") << 10 << QStringList{"Hall", "Bar", "New"};
    }
    void addGroup()
    {
        QFETCH(int, index);
        QFETCH(QStringList, names);
        DaliGroupCommandsStage stage;
        const QString before = stage.signature();
        auto command = std::make_unique<AddDaliGroupCommand>(new DaliGroupCommandsGroup(QStringLiteral("New")), index);
        QCOMPARE(command->text(), QStringLiteral("Add group"));
        QCOMPARE(DaliGroupCommandsGroup::alive, 3);
        command->redo();
        QVERIFY(command->isAdded());
        QCOMPARE(stage.groupNames(), names);
        const QString done = stage.signature();
        command->undo();
        QCOMPARE(stage.signature(), before);
        command->redo();
        QCOMPARE(stage.signature(), done);
        // Added: the project deletes it with the others.
        command.reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 3);
        stage.project.reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 0);
    }

    void addGroupUndoneIsDeletedByTheCommand()
    {
        DaliGroupCommandsStage stage;
        auto command = std::make_unique<AddDaliGroupCommand>(new DaliGroupCommandsGroup(QStringLiteral("New")), -1);
        command->redo();
        command->undo();
        QCOMPARE(stage.groupNames(), (QStringList{"Hall", "Bar"}));
        command.reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 2);
        // Never done at all: deleted as well.
        std::make_unique<AddDaliGroupCommand>(new DaliGroupCommandsGroup(QStringLiteral("Other")), 0).reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 2);
    }

    void editGroup()
    {
        DaliGroupCommandsStage stage;
        CDaliGroup *hall = stage.hall;
        const QString before = stage.signature();
        // Gear C, then gear A twice (its beam listed twice): A is added once.
        CDaliFixtureBeamSelections value(QStringLiteral("Main hall"));
        value.insertBeam(0, stage.gears.at(2)->getBeams().first());
        value.insertBeam(1, stage.gears.at(0)->getBeams().first());
        value.insertBeam(2, stage.gears.at(0)->getBeams().first());
        EditDaliGroupCommand command(hall, value);
        QCOMPARE(command.text(), QStringLiteral("Edit Dali group"));
        QCOMPARE(command.groupIndex(), 0);
        command.redo();
        QCOMPARE(hall->getName(), QStringLiteral("Main hall"));
        QCOMPARE(hall->getMembers(), (QList<CDaliFixture *>{stage.gears.at(2), stage.gears.at(0)}));
        const QString done = stage.signature();
        command.undo();
        QCOMPARE(hall->getName(), QStringLiteral("Hall"));
        QCOMPARE(hall->getMembers(), (QList<CDaliFixture *>{stage.gears.at(0)}));
        QCOMPARE(stage.signature(), before);
        command.redo();
        QCOMPARE(stage.signature(), done);
        // Value commands: the group stays the project's.
        QCOMPARE(DaliGroupCommandsGroup::alive, 2);
    }

    void editGroupNameOnlyKeepsMembers()
    {
        DaliGroupCommandsStage stage;
        CDaliGroup *bar = stage.bar;
        CDaliFixtureBeamSelections value = CDaliFixtureBeamSelections::fromGroup(bar);
        QCOMPARE(value.count(), 2);
        value.setName(QStringLiteral("Counter"));
        // Members put in another order behind the command's back stay so:
        // equal entries leave the member list alone.
        EditDaliGroupCommand command(bar, value);
        bar->clear();
        bar->addFixture(stage.gears.at(2), -1);
        bar->addFixture(stage.gears.at(1), 0);
        command.redo();
        QCOMPARE(bar->getName(), QStringLiteral("Counter"));
        QCOMPARE(bar->getMembers(), (QList<CDaliFixture *>{stage.gears.at(1), stage.gears.at(2)}));
        command.undo();
        QCOMPARE(bar->getName(), QStringLiteral("Bar"));
    }

    void removeGroup()
    {
        DaliGroupCommandsStage stage;
        CDaliGroup *hall = stage.hall;
        const QString before = stage.signature();
        auto command = std::make_unique<RemoveDaliGroupCommand>(hall);
        QCOMPARE(command->text(), QStringLiteral("Delete group"));
        command->redo();
        QVERIFY(command->isRemoved());
        QCOMPARE(stage.groupNames(), QStringList{"Bar"});
        // Every block of both areas lost its targets to the group, and only those.
        for (CBlockRackWithDALI *rack : qAsConst(stage.racks))
            QCOMPARE(DaliGroupCommandsStage::targetsOf(rack, hall), 0);
        QCOMPARE(stage.racks.at(0)->targets().size(), 1);
        QCOMPARE(stage.racks.at(0)->targets().first().kind, 4);
        QCOMPARE(stage.racks.at(1)->targets().size(), 1);
        QCOMPARE(stage.racks.at(2)->targets().size(), 1);
        QCOMPARE(DaliGroupCommandsStage::targetsOf(stage.racks.at(2), stage.bar), 1);
        const QString done = stage.signature();
        command->undo();
        QVERIFY(!command->isRemoved());
        // The group at its place and every target list as it was saved.
        QCOMPARE(stage.groupNames(), (QStringList{"Hall", "Bar"}));
        QCOMPARE(DaliGroupCommandsStage::targetsOf(stage.racks.at(0), hall), 2);
        QCOMPARE(stage.signature(), before);
        command->redo();
        QCOMPARE(stage.signature(), done);
        command->undo();
        QCOMPARE(stage.signature(), before);
        // Undone: the group is the project's again.
        command.reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 2);
    }

    void removedGroupIsDeletedByTheCommand()
    {
        DaliGroupCommandsStage stage;
        auto command = std::make_unique<RemoveDaliGroupCommand>(stage.bar);
        command->redo();
        command.reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 1);
        QCOMPARE(stage.groupNames(), QStringList{"Hall"});
        // Nothing names the deleted group any more.
        QCOMPARE(stage.racks.at(2)->targets().size(), 1);
        QCOMPARE(DaliGroupCommandsStage::targetsOf(stage.racks.at(2), stage.hall), 1);
        stage.project.reset();
        QCOMPARE(DaliGroupCommandsGroup::alive, 0);
    }
};

QTEST_MAIN(TestDaliGroupCommands)
#include "tst_daligroupcommands.moc"
