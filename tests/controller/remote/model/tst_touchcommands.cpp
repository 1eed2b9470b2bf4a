/*
 * Runs the touch page and control commands on the undo stack and checks that undo brings back the
 * state from before. Pages come from pageOfButtons, a command goes in through pushUndoCommand,
 * which carries it out at once, and undoLast and redoLast step over it. Controls are compared as
 * lists of UUIDs, so both their number and their order count. init gives each test a fresh
 * receiver before it makes a page, and cleanup empties the stack that the tests share.
 */
#include "AddTouchControlCommand.h"
#include "AddTouchPageCommand.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "DuplicateTouchPageCommand.h"
#include "KvlUndoStack.h"
#include "ModifyTouchControlCommand.h"
#include "ModifyTouchPageCommand.h"
#include "MoveTouchControlCommand.h"
#include "MoveTouchPageCommand.h"
#include "RemoveTouchControlCommand.h"
#include "RemoveTouchPageCommand.h"
#include "RenameTouchPageCommand.h"

#include <QPointer>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include "TouchTestReceiver.h"

namespace {

QStringList uuids(const CTouchPage &page)
{
    QStringList list;
    for (const CTouchControl *c : page.controls())
        list.append(c->getUuid());
    return list;
}

QStringList identities(const QList<CTrovaPro2TouchPage *> &pages)
{
    QStringList list;
    for (const CTrovaPro2TouchPage *p : pages)
        list.append(p->identity());
    return list;
}

// A page of n buttons in a row.
CTrovaPro2TouchPage *pageOfButtons(const QString &name, int n)
{
    // The caller owns the page. The buttons are 2 cells wide, so i = 4 sits at x = 8 and five of
    // them take columns 0 to 9 of the 20 without overlap.
    auto *page = new CTrovaPro2TouchPage(name);
    page->setGridSize(20, 12);
    for (int i = 0; i < n; ++i) {
        CTouchControl *c = page->createControl(CTouchControl::Button);
        c->setGridPos(QPoint(2 * i, 0));
        // createControl ties the control to the page but leaves it out of controls();
        // appendControl puts it there.
        page->appendControl(c);
    }
    return page;
}

} // namespace

class tst_touchcommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addControlAndUndo();
    void removeControlsComeBackAtTheirPlaces_data();
    void removeControlsComeBackAtTheirPlaces();
    void moveControlToAnotherPageAndBack();
    void targetChangeUndoRestoresTheExactRecord();
    void pageListCommands();
    void pageRecordAndName();

private:
    TouchTestReceiver *m_receiver = nullptr;
};

void tst_touchcommands::init()
{
    m_receiver = new TouchTestReceiver;
    // Comes before any page is made, because controls connect to the receiver that is set when
    // they are created.
    CTouchControl::setRemoteReceiver(m_receiver);
}

void tst_touchcommands::cleanup()
{
    // The order matters: commands may delete controls here while the receiver still exists, and
    // the static pointer is cleared before the receiver goes. This also runs when a check fails,
    // as QCOMPARE then returns early from the test.
    clearUndoStack();
    CTouchControl::setRemoteReceiver(nullptr);
    delete m_receiver;
    m_receiver = nullptr;
}

void tst_touchcommands::addControlAndUndo()
{
    std::unique_ptr<CTrovaPro2TouchPage> page(pageOfButtons(QStringLiteral("P"), 1));
    // QPointer turns null when the control is deleted, so it shows below who still holds it: the
    // undone command keeps the control alive for a redo.
    QPointer<CTouchControl> added = page->createControl(CTouchControl::Fader);
    auto *command = new AddTouchControlCommand(added.data(), false, nullptr);
    QCOMPARE(command->text(), QStringLiteral("Add New Touch Control(s)"));
    pushUndoCommand(command);
    QCOMPARE(page->controls().size(), 2);
    QCOMPARE(page->controls().last(), added.data());
    // One rebuild request for the push, and a second for the undo below.
    QCOMPARE(m_receiver->reinits, 1);
    undoLast();
    QCOMPARE(page->controls().size(), 1);
    QVERIFY(added);
    QCOMPARE(m_receiver->reinits, 2);
    // A new command drops the undone one, which deletes what it holds.
    pushUndoCommand(new RenameTouchPageCommand(page.get(), QStringLiteral("Q"), nullptr));
    QVERIFY(!added);
    QCOMPARE(page->name(), QStringLiteral("Q"));
}

void tst_touchcommands::removeControlsComeBackAtTheirPlaces_data()
{
    QTest::addColumn<QList<int>>("removed");

    QTest::newRow("one in the middle") << QList<int>{2};
    QTest::newRow("two, in order") << QList<int>{1, 3};
    // The controls are handed over in another order than the page has. Removing 3 and 0 leaves 1,
    // 2, 4; putting 3 back first at index 3 would give 0, 1, 2, 4, 3 in the end, so 0 has to
    // return before it.
    QTest::newRow("two, last first") << QList<int>{3, 0};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4};
}

void tst_touchcommands::removeControlsComeBackAtTheirPlaces()
{
    QFETCH(QList<int>, removed);
    std::unique_ptr<CTrovaPro2TouchPage> page(pageOfButtons(QStringLiteral("P"), 5));
    const QStringList before = uuids(*page);
    QList<CTouchControl *> controls;
    QList<QPointer<CTouchControl>> watch;
    // Collected before the push, since indexes shift as soon as a control leaves the page.
    for (int i : removed) {
        controls.append(page->controls().at(i));
        watch.append(page->controls().at(i));
    }
    pushUndoCommand(new RemoveTouchControlCommand(controls, nullptr));
    QCOMPARE(page->controls().size(), 5 - removed.size());
    undoLast();
    QCOMPARE(uuids(*page), before);
    redoLast();
    QCOMPARE(page->controls().size(), 5 - removed.size());
    // Dropped while done: the command owns and deletes the controls.
    clearUndoStack();
    for (const QPointer<CTouchControl> &c : watch)
        QVERIFY(!c);
}

void tst_touchcommands::moveControlToAnotherPageAndBack()
{
    std::unique_ptr<CTrovaPro2TouchPage> a(pageOfButtons(QStringLiteral("A"), 3));
    std::unique_ptr<CTrovaPro2TouchPage> b(pageOfButtons(QStringLiteral("B"), 1));
    CTouchControl *moved = a->controls().at(1);
    const CTouchControl::params old = moved->getParams();
    CTouchControl::params record = old;
    // Only the position differs from the old record, so the target and its defaults stay out of
    // this test.
    record.gridPos = QPoint(4, 6);
    pushUndoCommand(new MoveTouchControlCommand(moved, b.get(), record, nullptr));
    QCOMPARE(a->controls().size(), 2);
    QCOMPARE(b->controls().last(), moved);
    QCOMPARE(moved->page(), b.get());
    QCOMPARE(moved->gridPos(), QPoint(4, 6));
    undoLast();
    // The control came from the middle, so a plain append on undo would leave it at index 2 and
    // fail here.
    QCOMPARE(a->controls().at(1), moved);
    QCOMPARE(moved->page(), a.get());
    QCOMPARE(b->controls().size(), 1);
    QCOMPARE(moved->gridPos(), old.gridPos);
}

void tst_touchcommands::targetChangeUndoRestoresTheExactRecord()
{
    std::unique_ptr<CTrovaPro2TouchPage> page(pageOfButtons(QStringLiteral("P"), 1));
    CTouchControl *button = page->controls().first();
    CTouchControl::params start = button->getParams();
    // Zone 3 and mode 1 differ from what target 0 sets by itself (zone 0, mode 3), so undo can't
    // pass by just setting the target back.
    start.zoneIndex = 3;
    start.sceneIndex = 2;
    start.buttonMode = 1;
    start.defaultName = QStringLiteral("Mine");
    button->CTouchControl::setParams(start);
    CTouchControl::params record = start;
    record.target = 1;
    auto *command = new ModifyTouchControlCommand(button, record, nullptr);
    QCOMPARE(command->text(), QStringLiteral("Modify Touch Control(s)"));
    pushUndoCommand(command);
    // The record still carried mode 1, "Mine", zone 3 and scene 2; the change to target 1
    // overrides them with its own defaults.
    QCOMPARE(button->buttonMode(), 2);
    QCOMPARE(button->defaultName(), QStringLiteral("Stop"));
    QCOMPARE(button->zoneIndex(), -1);
    QCOMPARE(button->sceneIndex(), -1);
    undoLast();
    QCOMPARE(button->target(), 0);
    QCOMPARE(button->zoneIndex(), 3);
    QCOMPARE(button->sceneIndex(), 2);
    QCOMPARE(button->buttonMode(), 1);
    QCOMPARE(button->defaultName(), QStringLiteral("Mine"));
}

void tst_touchcommands::pageListCommands()
{
    QList<CTrovaPro2TouchPage *> pages{pageOfButtons(QStringLiteral("1"), 1), pageOfButtons(QStringLiteral("2"), 1)};
    const QStringList start = identities(pages);

    // Added at index 0, then undone.
    auto *first = new CTrovaPro2TouchPage(QStringLiteral("New"));
    auto *add = new AddTouchPageCommand(&pages, first, nullptr);
    add->setIndex(0);
    // Spied on before the push, because the push already emits: 0 for the added page, then -1 for
    // the undo.
    QSignalSpy addSelect(add, &AddTouchPageCommand::selectIndex);
    pushUndoCommand(add);
    QCOMPARE(pages.first(), first);
    undoLast();
    QCOMPARE(identities(pages), start);
    QCOMPARE(addSelect.count(), 2);
    QCOMPARE(addSelect.at(0).at(0).toInt(), 0);
    QCOMPARE(addSelect.at(1).at(0).toInt(), -1);

    // A copy right behind its source.
    auto *copy = new CTrovaPro2TouchPage(*pages.at(0));
    pushUndoCommand(new DuplicateTouchPageCommand(&pages, copy, 0, nullptr));
    QCOMPARE(pages.at(1), copy);
    QCOMPARE(copy->name(), QStringLiteral("1"));
    undoLast();
    QCOMPARE(identities(pages), start);

    // Deleted and brought back at its index.
    CTrovaPro2TouchPage *second = pages.at(1);
    auto *remove = new RemoveTouchPageCommand(&pages, second, nullptr);
    QSignalSpy removeSelect(remove, &RemoveTouchPageCommand::selectIndex);
    pushUndoCommand(remove);
    QCOMPARE(pages.size(), 1);
    // Deleting announces no index; only bringing the page back does, with its old index 1.
    QCOMPARE(removeSelect.count(), 0);
    undoLast();
    QCOMPARE(identities(pages), start);
    QCOMPARE(removeSelect.count(), 1);
    QCOMPARE(removeSelect.at(0).at(0).toInt(), 1);

    // Moved and back; indexes out of range move nothing.
    pushUndoCommand(new MoveTouchPageCommand(&pages, 0, 1, nullptr));
    QCOMPARE(identities(pages), (QStringList{start.at(1), start.at(0)}));
    undoLast();
    QCOMPARE(identities(pages), start);
    pushUndoCommand(new MoveTouchPageCommand(&pages, 0, 7, nullptr));
    QCOMPARE(identities(pages), start);
    // The commands hold pointers to the list, so they go before the pages do.
    clearUndoStack();
    qDeleteAll(pages);
}

void tst_touchcommands::pageRecordAndName()
{
    std::unique_ptr<CTrovaPro2TouchPage> page(pageOfButtons(QStringLiteral("P"), 0));
    const CTouchPage::params old = page->getParams();
    CTouchPage::params record = old;
    record.name = QStringLiteral("Lobby");
    record.imagePath = QStringLiteral("/p/b.png");
    record.imageUid = CTouchControl::newImageUid();
    record.imageFit = 4;
    auto *command = new ModifyTouchPageCommand(page.get(), record, nullptr);
    QCOMPARE(command->text(), QStringLiteral("Rename Touch page"));
    pushUndoCommand(command);
    QCOMPARE(page->getParams().imageFit, 4);
    QCOMPARE(page->name(), QStringLiteral("Lobby"));
    undoLast();
    QCOMPARE(page->getParams().imagePath, old.imagePath);
    QCOMPARE(page->getParams().imageUid, old.imageUid);
    QCOMPARE(page->name(), QStringLiteral("P"));
    pushUndoCommand(new RenameTouchPageCommand(page.get(), QStringLiteral("R"), nullptr));
    QCOMPARE(page->name(), QStringLiteral("R"));
    undoLast();
    QCOMPARE(page->name(), QStringLiteral("P"));
    // Two commands, each pushed and undone once, with one rebuild request per step.
    QCOMPARE(m_receiver->reinits, 4);
}

QTEST_MAIN(tst_touchcommands)
#include "tst_touchcommands.moc"
