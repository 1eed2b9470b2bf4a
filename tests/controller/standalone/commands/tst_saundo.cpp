/*
 * Runs the undo commands of the stand-alone side straight on a small model, calling redo() and
 * undo() by hand instead of through an undo stack. The broadest test makes one command per row,
 * saves the model to bytes around each step and compares them. The others look at what bytes show
 * poorly: which configuration is current, list order, requests to refresh the outputs, who owns a
 * removed object, references to a removed entry, and entries that are playing when they are taken
 * out. Nearly all start from a fresh UndoFixture, whose pointers and indexes the expected values
 * rely on.
 */
#include "AddConfigCommand.h"
#include "AddConfigDeviceCommand.h"
#include "AddConfigDevicePageCommand.h"
#include "AddConfigUniverseCommand.h"
#include "AddSASceneCommand.h"
#include "AddSubDeviceCommand.h"
#include "AddTimeTriggerCommand.h"
#include "AddTouchDeviceCommand.h"
#include "AddVariableCommand.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "CTimeTrigger.h"
#include "EditConfigCommand.h"
#include "EditConfigDeviceCommand.h"
#include "EditConfigDevicePageCommand.h"
#include "EditConfigUniverseCommand.h"
#include "EditSASceneCommand.h"
#include "EditTSATriggersCommand.h"
#include "EditTimeTriggerCommand.h"
#include "EditTimeTriggersCommand.h"
#include "EditTouchDeviceCommand.h"
#include "EditVariableCommand.h"
#include "ISAOutputRefresh.h"
#include "MoveConfigDeviceCommand.h"
#include "MoveSASceneCommand.h"
#include "QtKvlStandAloneManager.h"
#include "RemoveConfigCommand.h"
#include "RemoveConfigDeviceCommand.h"
#include "RemoveConfigDevicePageCommand.h"
#include "RemoveConfigUniverseCommand.h"
#include "RemoveSASceneCommand.h"
#include "RemoveSubDeviceCommand.h"
#include "RemoveTimeTriggerCommand.h"
#include "RemoveTouchDeviceCommand.h"
#include "RemoveVariableCommand.h"
#include "StandAloneTestSupport.h"

#include <QBuffer>
#include <QTest>
#include <QXmlStreamWriter>

#include <functional>
#include <memory>

using standalonetest::TestProjectScenes;

namespace {

// Records what the commands ask of the outputs.
class RecordingRefresh : public ISAOutputRefresh
{
public:
    bool hasHardware(const CSADevice *) const override { return true; }
    // Keeps the pointers in call order, null included, so that a test can compare the whole
    // sequence; they are compared and never followed.
    void updateOutputs(const CSADevice *device) override { calls.append(device); }
    QList<const CSADevice *> calls;
};

// A project's stand-alone side: two configurations, the first with two
// controllers; the first controller has two pages of one zone, entries
// with a time trigger, a network node with a port, a touch panel and a
// rule; two variables.
struct UndoFixture
{
    QtKvlStandAloneManager manager;
    TestProjectScenes scenes;
    // These are plain pointers into the model, which the fixture does not delete. Once a command
    // that removed one of the objects is destroyed, its pointer here may no longer be used.
    CArea *zone = nullptr;
    CSAConfig *main = nullptr;
    CSAConfig *other = nullptr;
    CSAControllerDevice *controller = nullptr;
    CSAControllerDevice *second = nullptr;
    CSASubDevice *node = nullptr;
    CSATouchDevice *touch = nullptr;
    CSATrigger *rule = nullptr;

    UndoFixture()
    {
        // Emptying both lists first makes the counts and indexes in the tests hold whatever a new
        // manager starts with.
        manager.clearConfigurations();
        manager.clearVariables();
        zone = scenes.addZone(QStringLiteral("Z"));
        main = manager.newConfig(QStringLiteral("Main"), -1);
        other = manager.newConfig(QStringLiteral("Other"), -1);
        main->setManager(&scenes);
        other->setManager(&scenes);
        manager.setCurrentConfig(main);
        controller = newController(QStringLiteral("First"), 12);
        second = newController(QStringLiteral("Second"), 4);
        // Gives "Page 1" with S00 and S01 and "Page 2" with S10 and S11: the first digit is the
        // page index, the second the place on the page.
        for (int p = 0; p < 2; ++p) {
            auto *page = new CSADevicePage(nullptr, QStringLiteral("Page %1").arg(p + 1), 16);
            manager.insertPageIntoDevice(controller, page, -1);
            for (int e = 0; e < 2; ++e)
                manager.addSceneToPage(newEntry(QStringLiteral("S%1%2").arg(p).arg(e)), page, -1);
        }
        // S00 alone carries a time trigger; the rows that edit or remove one rely on finding it at
        // index 0 there.
        entry(0)->insertTrigger(new CTimeTrigger(), -1);
        // The node becomes follower 0 and the touch panel follower 1. The node has a universe of
        // its own, apart from the one put into the controller below.
        node = new CSASubDevice(nullptr, QStringLiteral("Node"), QString());
        node->setDeviceType(21);
        node->insertUniverse(new CSADeviceUniverse(0, 1, 1, 0), -1);
        controller->addFollower(node, -1);
        touch = new CSATouchDevice(0, QStringLiteral("Touch"));
        touch->setLeaderDevice(controller);
        controller->addFollower(touch, -1);
        controller->insertUniverse(new CSADeviceUniverse(0, 1, 0, 0), -1);
        rule = new CSATrigger(QStringLiteral("Rule"), 0);
        rule->event()->setType(CSATriggerCondition::Time);
        rule->addAction(new CSATriggerAction(8), -1);
        controller->insertTrigger(rule, -1);
        manager.insertVariable(new CSAVariable(QStringLiteral("a"), 0), -1);
        manager.insertVariable(new CSAVariable(QStringLiteral("b"), 0), -1);
    }

    // Appends to main, so main has to be set before the first call.
    CSAControllerDevice *newController(const QString &name, int type)
    {
        auto *c = new CSAControllerDevice(nullptr, name, QString());
        c->setDeviceType(type);
        manager.insertDeviceIntoConfig(main, c, -1);
        return c;
    }
    // The entry is on no page yet. Its scene is made in the fixture's zone, and the caller passes
    // the entry to a page or to a command.
    CSAConfigScene *newEntry(const QString &name) { return new CSAConfigScene(scenes.addScene(name, zone)); }
    CSADevicePage *page(int i) const { return controller->pageAt(i); }
    // Numbers the entries across both pages, two to a page: entry(2) is page 2 / 2 = 1, place 2 %
    // 2 = 0, which is S10. The model is read at each call, so after a removal the same number may
    // name another entry; tests that change pages keep the pointer instead.
    CSAConfigScene *entry(int i) const { return page(i / 2)->sceneAt(i % 2); }

    // What the project file holds of the stand-alone side.
    QByteArray bytes()
    {
        QByteArray out;
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.writeStartElement(QStringLiteral("SHWFILE"));
        manager.saveVariables(writer);
        manager.saveConfigs(writer);
        writer.writeEndElement();
        // The index of the current configuration is added after the XML is closed, so that a
        // command which changes just that still shows in the comparison. With main current in a
        // fresh fixture the line reads current=0.
        out += "\ncurrent=" + QByteArray::number(manager.indexOfConfig(manager.currentConfig()));
        return out;
    }
};

using Maker = std::function<QKvlUndoCommand *(UndoFixture &)>;

} // namespace

// Needed for the type to serve as a test data column and be read back by QFETCH. The macro
// specialises a Qt template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Maker)

// A removal of a playing entry, made on the fixture; it names the entry.
using Removal = std::function<QUndoCommand *(UndoFixture &, CSAConfigScene *&)>;
Q_DECLARE_METATYPE(Removal)

class tst_saundo : public QObject
{
    Q_OBJECT
private slots:
    void redoThenUndoGivesTheSavedBytesBack_data();
    void redoThenUndoGivesTheSavedBytesBack();
    void removingTheFirstCurrentConfiguration();
    void removingTheSecondCurrentConfiguration();
    void moveOrders_data();
    void moveOrders();
    void subDeviceCommandsRefreshEveryOutput();
    void removedObjectsAreDeletedWithTheCommand();
    void tsaTriggersUndoRestoresOrder();
    void removingAJumpTargetAndAStartEntry();
    void removalsStopWhatPlays_data();
    void removalsStopWhatPlays();
};

// Each row builds its command on the fixture it is handed, and may prepare the model first. Such
// preparation is part of the starting state, as the test saves the model after the command is
// made.
void tst_saundo::redoThenUndoGivesTheSavedBytesBack_data()
{
    QTest::addColumn<Maker>("make");
    // Taking a Maker parameter turns each lambda, with its own command type as result, into the
    // one type of the column.
    auto row = [](const char *name, Maker m) { QTest::newRow(name) << m; };
    row("add config", [](UndoFixture &) { return new AddConfigCommand(QStringLiteral("New Config")); });
    row("edit config", [](UndoFixture &f) { return new EditConfigCommand(f.main, QStringLiteral("Renamed"), QColor(Qt::red)); });
    row("remove config", [](UndoFixture &f) { return new RemoveConfigCommand(f.other); });
    row("add device", [](UndoFixture &f) {
        auto *c = new CSAControllerDevice(nullptr, QStringLiteral("Added"), QString());
        c->setDeviceType(4);
        return new AddConfigDeviceCommand(c, f.main, 1);
    });
    row("add follower device", [](UndoFixture &f) {
        auto *c = new CSAControllerDevice(nullptr, QStringLiteral("Follower"), QString());
        c->setDeviceType(4);
        return new AddConfigDeviceCommand(c, f.controller, f.main);
    });
    row("edit controller", [](UndoFixture &f) {
        // The edit rows read the present settings in full and then alter a few fields, so whatever
        // is not named keeps its value and the command carries a complete set.
        CSAControllerDeviceSettings s;
        f.controller->getSettings(s);
        s.name = QStringLiteral("Edited");
        s.zoneMergeType = 2;
        s.active = true;
        return new EditConfigDeviceCommand(f.controller, s);
    });
    row("edit node", [](UndoFixture &f) {
        CSADeviceSettings s;
        f.node->getSettings(s);
        s.address = QStringLiteral("10.0.0.9/255.0.0.0");
        return new EditConfigDeviceCommand(f.node, s);
    });
    row("move devices", [](UndoFixture &f) { return new MoveConfigDeviceCommand(f.main, {1}, 0); });
    row("remove controller", [](UndoFixture &f) {
        // Done before the command exists, so undo has to bring back a controller that is active.
        f.controller->setActive(true);
        return new RemoveConfigDeviceCommand(f.controller);
    });
    row("add sub-device", [](UndoFixture &f) {
        auto *n = new CSASubDevice(nullptr, QStringLiteral("Node 2"), QString());
        n->setDeviceType(22);
        return new AddSubDeviceCommand(n, f.controller, -1);
    });
    row("remove sub-device", [](UndoFixture &f) { return new RemoveSubDeviceCommand(f.node); });
    row("add touch", [](UndoFixture &f) {
        return new AddTouchDeviceCommand(new CSATouchDevice(0, QStringLiteral("Touch 2")), f.controller, 0);
    });
    row("edit touch", [](UndoFixture &f) {
        CSATouchDeviceSettings s;
        f.touch->getSettings(s);
        s.name = QStringLiteral("Panel");
        s.theme = 1;
        return new EditTouchDeviceCommand(f.touch, s);
    });
    row("remove touch", [](UndoFixture &f) { return new RemoveTouchDeviceCommand(f.touch); });
    row("add universes", [](UndoFixture &f) {
        // Two universes go in with one command, so a single undo has to take both out again.
        return new AddConfigUniverseCommand(f.controller, QList<CSADeviceUniverse *>{new CSADeviceUniverse(1, 1, 0, 1),
                                                                                     new CSADeviceUniverse(0, 1, 3, 0)});
    });
    row("edit universe", [](UndoFixture &f) {
        CSADeviceUniverseSettings s;
        f.controller->universeAt(0)->getSettings(s);
        s.target = QStringLiteral("5");
        return new EditConfigUniverseCommand(f.controller->universeAt(0), s);
    });
    row("remove universe", [](UndoFixture &f) { return new RemoveConfigUniverseCommand(f.controller, f.controller->universeAt(0)); });
    row("add page", [](UndoFixture &f) { return new AddConfigDevicePageCommand(new CSADevicePage(nullptr, QStringLiteral("P3"), 4), f.controller, 1); });
    row("edit page", [](UndoFixture &f) {
        CSADevicePageSettings s;
        f.page(0)->getSettings(s);
        s.locked = true;
        // The start entry is S01, on the page being edited; the mode 2 is used together with an
        // entry here, as in the test of a removed start entry further down.
        s.startScene = 2;
        s.startEntry = f.entry(1);
        return new EditConfigDevicePageCommand(f.page(0), s);
    });
    row("remove page", [](UndoFixture &f) { return new RemoveConfigDevicePageCommand(f.page(0)); });
    row("add scenes", [](UndoFixture &f) {
        return new AddSASceneCommand(QList<CSAConfigScene *>{f.newEntry(QStringLiteral("N1")), f.newEntry(QStringLiteral("N2"))}, f.page(1), 1);
    });
    row("edit scene", [](UndoFixture &f) {
        CSAConfigSceneSettings s;
        f.entry(1)->getSettings(s);
        s.loop = 3;
        s.releaseMode = true;
        s.jumpMode = 3;
        // The target S10 is on the other page, so the saved link crosses pages.
        s.jumpScene = f.entry(2);
        return new EditSASceneCommand(f.entry(1), s);
    });
    row("move scene", [](UndoFixture &f) { return new MoveSASceneCommand(f.entry(0), f.page(0), 0, f.page(1), 1); });
    row("remove scenes", [](UndoFixture &f) {
        // The entries are listed against their order on the page, S01 before S00, and together
        // they empty it. Undo has to give each its own place back, and S00 its time trigger as
        // well.
        return new RemoveSASceneCommand(QList<CSAConfigScene *>{f.entry(1), f.entry(0)}, f.page(0));
    });
    row("add time trigger", [](UndoFixture &f) {
        return new AddTimeTriggerCommand(f.entry(1), new CTimeTrigger(QStringLiteral("2|2|720|0|0|101|1231|0|0|0")), -1);
    });
    row("remove time trigger", [](UndoFixture &f) { return new RemoveTimeTriggerCommand(f.entry(0)->triggerAt(0), f.entry(0)); });
    row("edit time trigger", [](UndoFixture &f) {
        CTimeTriggerValues v = CTimeTriggerValues::of(*f.entry(0)->triggerAt(0));
        v.firstMode = CTimeTrigger::TimeOnce;
        v.hour = 7;
        v.minute = 30;
        return new EditTimeTriggerCommand(f.controller, f.entry(0)->triggerAt(0), v);
    });
    row("edit time triggers", [](UndoFixture &f) {
        // The entry starts with three triggers, t0, t1 and t2. The command removes t2 and t0, puts
        // a new one at index 0 and changes t1, which leaves the new trigger followed by t1; undo
        // has to return to t0, t1, t2.
        CSAConfigScene *e = f.entry(0);
        e->insertTrigger(new CTimeTrigger(), -1);
        e->insertTrigger(new CTimeTrigger(), -1);
        auto *cmd = new EditTimeTriggersCommand(e);
        cmd->setRemovedTriggers({e->triggerAt(2), e->triggerAt(0)});
        cmd->setAddedTriggers({new CTimeTrigger()}, {0});
        CTimeTriggerChange change;
        change.trigger = e->triggerAt(1);
        change.oldText = change.trigger->toString();
        // The new text is made on a copy, because the trigger in the model must stay as it is
        // until redo.
        CTimeTrigger changed(*change.trigger);
        changed.setTime(6, 15);
        change.newText = changed.toString();
        cmd->setChangedTriggers({change});
        return cmd;
    });
    row("edit rules", [](UndoFixture &f) {
        // Only a controller with its own rule engine keeps its rules in the file.
        f.controller->setNativeTsa(true);
        auto *second = new CSATrigger(QStringLiteral("Second"), 0);
        second->addAction(new CSATriggerAction(7), -1);
        f.controller->insertTrigger(second, -1);
        auto *added = new CSATrigger(QStringLiteral("Added"), 0);
        added->addAction(new CSATriggerAction(28), -1);
        // The controller holds Rule and Second at this point. Redo drops Second, brings in Added
        // and puts it ahead of Rule, while Rule itself gets a new name, state, event, action and
        // condition; one undo has to reverse all of it.
        auto *cmd = new EditTSATriggersCommand(f.controller);
        cmd->setRemovedTriggers({second});
        cmd->setAddedTriggers({added}, {1});
        CSATriggerChange change;
        change.trigger = f.rule;
        change.oldTrigger = f.rule->data();
        // New values start as a copy of the old ones, here and for the event, so just the fields
        // assigned afterwards differ.
        change.newTrigger = change.oldTrigger;
        change.newTrigger.name = QStringLiteral("Renamed");
        change.newTrigger.active = false;
        change.oldEvent = f.rule->event()->data();
        change.newEvent = change.oldEvent;
        change.newEvent.type = CSATriggerCondition::ShowLoaded;
        // The object lists and the index lists run in parallel: the first index belongs to the
        // first object.
        change.removedActions = {f.rule->actionAt(0)};
        change.removedActionIndexes = {0};
        change.addedActions = {new CSATriggerAction(29)};
        change.addedActionIndexes = {0};
        change.addedConditions = {new CSATriggerCondition(CSATriggerCondition::BlackoutOn)};
        change.addedConditionIndexes = {0};
        cmd->setChangedTriggers({change});
        cmd->setNewOrder({added, f.rule});
        return cmd;
    });
    row("add variable", [](UndoFixture &) { return new AddVariableCommand(new CSAVariable(QStringLiteral("c"), 0), 1); });
    row("edit variable", [](UndoFixture &f) {
        CSAVariableSettings s;
        f.manager.variableAt(0)->getSettings(s);
        s.name = QStringLiteral("renamed");
        s.value = QStringLiteral("1+2");
        s.storage = true;
        return new EditVariableCommand(f.manager.variableAt(0), s);
    });
    // Takes the first of two variables, so an undo that merely appended would save b before a and
    // fail.
    row("remove variable", [](UndoFixture &f) { return new RemoveVariableCommand(f.manager.variableAt(0)); });
}

// Every command changes what the project saves; its undo gives the bytes
// back exactly, and redo after undo gives the changed bytes again.
void tst_saundo::redoThenUndoGivesTheSavedBytesBack()
{
    QFETCH(Maker, make);
    // Declared before the command, so the command is destroyed first, while the model it refers to
    // still exists.
    UndoFixture f;
    std::unique_ptr<QKvlUndoCommand> cmd(make(f));
    // Taken after make(), so changes a row made while preparing count as the starting state.
    const QByteArray before = f.bytes();
    cmd->redo();
    const QByteArray after = f.bytes();
    // A command that did nothing would pass all the comparisons below; this check rules that out.
    QVERIFY(after != before);
    cmd->undo();
    QCOMPARE(f.bytes(), before);
    // The second round shows that undo leaves the command fit to run again, with the objects it
    // holds still usable.
    cmd->redo();
    QCOMPARE(f.bytes(), after);
    cmd->undo();
    QCOMPARE(f.bytes(), before);
}

// The fixture makes main current, so removing it forces the manager to another choice: other takes
// over, and undo makes main current again.
void tst_saundo::removingTheFirstCurrentConfiguration()
{
    UndoFixture f;
    RemoveConfigCommand cmd(f.main);
    cmd.redo();
    QCOMPARE(f.manager.configCount(), 1);
    QCOMPARE(f.manager.currentConfig(), f.other);
    cmd.undo();
    QCOMPARE(f.manager.configAt(1), f.main);
    QCOMPARE(f.manager.currentConfig(), f.main);
}

void tst_saundo::removingTheSecondCurrentConfiguration()
{
    UndoFixture f;
    // The fixture leaves main current; without this line the removal would not touch the current
    // configuration.
    f.manager.setCurrentConfig(f.other);
    RemoveConfigCommand cmd(f.other);
    cmd.redo();
    QCOMPARE(f.manager.currentConfig(), f.main);
    cmd.undo();
    QCOMPARE(f.manager.currentConfig(), f.other);
    QCOMPARE(f.manager.configAt(1), f.other);
}

void tst_saundo::moveOrders_data()
{
    // The destination counts in the list as it was before the move, and the moved devices go in
    // front of the one that stood there. For ABCD with {0, 1} and 3 that is D: A and B are taken
    // out, leaving CD, and go in before D, giving CABD. A destination of 4, the length of the
    // list, means the end.
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first before third") << QList<int>{0} << 2 << QStringLiteral("BACD");
    QTest::newRow("two before fourth") << QList<int>{0, 1} << 3 << QStringLiteral("CABD");
    QTest::newRow("last to the front") << QList<int>{3} << 0 << QStringLiteral("DABC");
    QTest::newRow("beyond the list") << QList<int>{0} << 4 << QStringLiteral("BCDA");
}

void tst_saundo::moveOrders()
{
    QFETCH(QList<int>, indexes);
    QFETCH(int, destination);
    QFETCH(QString, expected);
    // A manager of its own instead of the fixture, so the configuration holds just the four
    // devices whose order is compared.
    QtKvlStandAloneManager manager;
    manager.clearConfigurations();
    CSAConfig *config = manager.newConfig(QStringLiteral("C"), -1);
    for (const char *n : {"A", "B", "C", "D"})
        manager.insertDeviceIntoConfig(config, new CSAControllerDevice(nullptr, QString::fromLatin1(n), QString()), -1);
    // Reads the order from the model at each call, one letter per device, so the same lambda
    // serves after redo and after undo.
    auto names = [config] {
        QString s;
        for (int i = 0; i < config->deviceCount(); ++i)
            s += config->deviceAt(i)->name();
        return s;
    };
    MoveConfigDeviceCommand cmd(config, indexes, destination);
    cmd.redo();
    QCOMPARE(names(), expected);
    cmd.undo();
    QCOMPARE(names(), QStringLiteral("ABCD"));
}

void tst_saundo::subDeviceCommandsRefreshEveryOutput()
{
    UndoFixture f;
    RecordingRefresh refresh;
    // Installed before any command runs, since the commands reach the refresh object through this
    // global setting and not through an argument.
    ISAOutputRefresh::setCurrent(&refresh);
    {
        RemoveSubDeviceCommand remove(f.node);
        remove.redo();
        remove.undo();
    }
    auto *n = new CSASubDevice(nullptr, QStringLiteral("N"), QString());
    {
        AddSubDeviceCommand add(n, f.controller, -1);
        add.redo();
        add.undo();
        // Ends on redo, so the new node belongs to the model when the command is destroyed at the
        // end of the block.
        add.redo();
    }
    // One call for each redo and undo above, two from the removal and three from the addition.
    // Each passes null, which names no single device, where the universe command below names its
    // controller.
    QCOMPARE(refresh.calls, (QList<const CSADevice *>{nullptr, nullptr, nullptr, nullptr, nullptr}));
    refresh.calls.clear();
    {
        RemoveConfigUniverseCommand remove(f.controller, f.controller->universeAt(0));
        remove.redo();
        remove.undo();
    }
    QCOMPARE(refresh.calls, (QList<const CSADevice *>{f.controller, f.controller}));
    // The recorder is a local object, so it has to be withdrawn before the function returns;
    // otherwise the global setting would point at a dead object.
    ISAOutputRefresh::clearCurrent(&refresh);
}

// A command that holds what it took out deletes it with itself; one whose
// object is back in the model leaves it there.
void tst_saundo::removedObjectsAreDeletedWithTheCommand()
{
    UndoFixture f;
    CSADeviceUniverse *u = f.controller->universeAt(0);
    auto remove = std::make_unique<RemoveConfigUniverseCommand>(f.controller, u);
    remove->redo();
    remove->undo();
    // The universe is back in the controller at this point, so destroying the command must not
    // delete it.
    remove.reset();
    QCOMPARE(f.controller->universeAt(0), u);

    auto *added = new CSAVariable(QStringLiteral("x"), 0);
    auto add = std::make_unique<AddVariableCommand>(added, -1);
    add->redo();
    add.reset();
    // Index 2, because the fixture already holds a and b.
    QCOMPARE(f.manager.variableAt(2), added);

    const int before = f.controller->followerCount();
    auto removeNode = std::make_unique<RemoveSubDeviceCommand>(f.node);
    removeNode->redo();
    // The node is still out of the model, so it goes with the command; f.node may not be used
    // after this.
    removeNode.reset();
    QCOMPARE(f.controller->followerCount(), before - 1);
}

// The list goes from Rule, B, C to Rule, C once B is removed, to N, Rule, C with N put in at 0,
// and the new order then makes it C, N, Rule. Undo has to find the original places again, B in the
// middle included.
void tst_saundo::tsaTriggersUndoRestoresOrder()
{
    UndoFixture f;
    auto *b = new CSATrigger(QStringLiteral("B"), 0);
    auto *c = new CSATrigger(QStringLiteral("C"), 0);
    f.controller->insertTrigger(b, -1);
    f.controller->insertTrigger(c, -1);
    auto *added = new CSATrigger(QStringLiteral("N"), 0);
    EditTSATriggersCommand cmd(f.controller);
    cmd.setRemovedTriggers({b});
    cmd.setAddedTriggers({added}, {0});
    // Names the triggers that are left after the removal together with the added one; B is not
    // among them.
    cmd.setNewOrder({c, added, f.rule});
    cmd.redo();
    QCOMPARE(f.controller->triggerAt(0), c);
    QCOMPARE(f.controller->triggerAt(1), added);
    QCOMPARE(f.controller->triggerCount(false), 3);
    cmd.undo();
    QCOMPARE(f.controller->triggerCount(false), 3);
    QCOMPARE(f.controller->triggerAt(0), f.rule);
    QCOMPARE(f.controller->triggerAt(1), b);
    QCOMPARE(f.controller->triggerAt(2), c);
}

// The entry being removed is referred to twice: S10 on the other page jumps to it, and its own
// page starts with it. Redo has to cut both links, so that neither leads to an entry out of the
// model, and undo has to restore them.
void tst_saundo::removingAJumpTargetAndAStartEntry()
{
    UndoFixture f;
    CSADevicePage *page = f.page(0);
    CSAConfigScene *target = f.entry(0);
    CSAConfigScene *jumper = f.entry(2);
    jumper->setJumpMode(3);
    jumper->setJumpScene(target);
    page->setStartScene(2, target);
    RemoveSASceneCommand cmd({target}, page);
    cmd.redo();
    QCOMPARE(jumper->jumpMode(), 0);
    QCOMPARE(jumper->jumpScene(), nullptr);
    // The start mode stays at 2 and the entry alone is cleared, whereas for the jump both the mode
    // and the target go.
    QCOMPARE(page->startScene(), 2);
    QCOMPARE(page->startEntry(), nullptr);
    cmd.undo();
    QCOMPARE(jumper->jumpMode(), 3);
    QCOMPARE(jumper->jumpScene(), target);
    QCOMPARE(page->startEntry(), target);
    QCOMPARE(page->sceneAt(0), target);
}

void tst_saundo::removalsStopWhatPlays_data()
{
    // The command that takes the playing entry (whose jump mode would start
    // entry 2) out of the simulation.
    QTest::addColumn<Removal>("remove");
    QTest::addColumn<bool>("undo");
    // The second column tells which step takes the entry out: false for redo. In the undone
    // addition the maker has already run redo, so there it is undo. The explicit Removal gives the
    // lambda the type of the column.
    QTest::newRow("remove scene") << Removal([](UndoFixture &f, CSAConfigScene *&e) {
        e = f.entry(0);
        return new RemoveSASceneCommand({e}, f.page(0));
    }) << false;
    QTest::newRow("add scene undone") << Removal([](UndoFixture &f, CSAConfigScene *&e) {
        e = f.newEntry(QStringLiteral("Added"));
        auto *add = new AddSASceneCommand(e, f.page(0), 0);
        add->redo();
        return add;
    }) << true;
    QTest::newRow("remove page") << Removal([](UndoFixture &f, CSAConfigScene *&e) {
        e = f.entry(0);
        return new RemoveConfigDevicePageCommand(f.page(0));
    }) << false;
    QTest::newRow("remove device") << Removal([](UndoFixture &f, CSAConfigScene *&e) {
        e = f.entry(0);
        return new RemoveConfigDeviceCommand(f.controller);
    }) << false;
}

void tst_saundo::removalsStopWhatPlays()
{
    QFETCH(Removal, remove);
    QFETCH(bool, undo);
    UndoFixture f;
    CSAConfigScene *e = nullptr;
    CSAConfigScene *target = f.entry(2);
    // The maker also sets e, so e is valid from here on.
    std::unique_ptr<QUndoCommand> command(remove(f, e));
    e->setJumpMode(CSAConfigScene::JumpToScene);
    e->setJumpScene(target);
    CFixtureDataMap output;
    f.manager.addPlayingScene(e, true);
    // The entry is checked as playing after a tick has been run, not right after it is added.
    f.manager.advance(output);
    QCOMPARE(f.controller->playingEntries(), QList<CSAConfigScene *>{e});
    if (undo)
        command->undo();
    else
        command->redo();
    // Stopped by the next tick, before anything is deleted.
    f.manager.advance(output);
    QVERIFY(!e->isPlaying());
    // In the device row the controller is out of the model by now and held by the command, so it
    // must be asked before command.reset().
    const QList<CSAConfigScene *> after = f.controller->playingEntries();
    QVERIFY(after.isEmpty() || after == QList<CSAConfigScene *>{target});
    // The expected value is read from the row's name: "remove scene" and "add scene undone" must
    // jump, the page and device rows must not. Renaming a row can therefore change what the test
    // demands.
    const bool jumped = after.contains(target);
    // Removing a scene stops it as the user would, its jump mode run; a
    // page or device that goes takes its entries out without a jump.
    QCOMPARE(jumped, QByteArray(QTest::currentDataTag()).contains("scene"));
    // Destroys the command after the entry has stopped; in the rows that ran redo, e may not be
    // used after this.
    command.reset();
    // The jump target may still be playing in the scene rows. It is stopped, and one more tick is
    // run, before the fixture is torn down.
    f.manager.stopAllScenes();
    f.manager.advance(output);
    // One map is passed to all the ticks, so it is released once, after the last of them.
    CDmxFixtureData::deleteMap(output);
}

QTEST_GUILESS_MAIN(tst_saundo)
#include "tst_saundo.moc"
