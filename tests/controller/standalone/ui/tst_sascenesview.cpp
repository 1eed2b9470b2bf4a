// The stand-alone scene view: "Add all" page after page within the page,
// zone and memory limits (naming what it could not place), "Add Selected"
// one zone to one page and never onto a locked page, "Remove all", scenes
// written or dropped onto a page, the messages of each action, and undo
// restoring every action in one step.

#include "PageViewsTestSupport.h"

#include "QImageButton.h"
#include "QtKvlSASceneTree.h"
#include "QtKvlSASceneTreeItem.h"
#include "QtKvlStandAloneSceneView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using pageviewstest::Rig;

namespace sceneviewtest {

// The view wired to the rig: the device and page are the test's.
struct Hooks
{
    // Both pointers stay null until a test sets them. The callbacks made in wire() read them at
    // call time, so a test can switch the device or page between two calls without wiring the view
    // again.
    CSAControllerDevice *device = nullptr;
    CSADevicePage *page = nullptr;
    // Entries of a page, not library scenes: writesOntoAPage() puts one here to give the row after
    // which a write with no drop row inserts.
    QList<CSAConfigScene *> tableSelection;
    QStringList messages;

    // The lambdas hold this object and the rig by reference, so both must outlive the view. The
    // tests declare the rig, then the hooks, then the view, and the view is destroyed first.
    void wire(QtKvlStandAloneSceneView &view, Rig &rig)
    {
        view.zones = [&rig]() { return rig.zoneList(); };
        view.zoneScenes = [&rig](CArea *zone) { return rig.scenesOf(zone); };
        view.isUsableScene = [&rig](const CSceneArchi *scene) { return rig.usable.contains(scene); };
        view.currentDevice = [this]() { return device; };
        view.currentPage = [this]() { return page; };
        view.tableSelection = [this]() { return tableSelection; };
        view.showMessage = [this](const QString &title, const QString &text) {
            // Title and text are joined as "title|text", so one string comparison covers both, and
            // the list also shows how many messages came and in what order.
            messages << title + QLatin1Char('|') + text;
        };
        // The window's properties panel is not part of these cases.
        view.showScenesProperties = [](const QList<CSceneArchi *> &) {};
        view.clearSelection = [] {};
        // Each case starts with all scenes listed. preselection() relies on this when it expects
        // the toggle to be unchecked at first.
        view.setPreselectedOnly(false);
    }
};

// "Z:A,B;Y:-C": zone Z with usable scenes A and B, zone Y with the empty
// scene C.
inline void addZones(Rig &rig, const QString &layout)
{
    // Empty parts are skipped, so an empty layout or a trailing semicolon adds no zone.
    for (const QString &zone : layout.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = zone.section(QLatin1Char(':'), 0, 0);
        // The zone is requested before its scenes are read, so a zone with nothing after the colon
        // is still asked for.
        rig.zone(name);
        for (const QString &scene : zone.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // The leading dash is a marker and not part of the name: "Y:-C" adds a scene named "C"
            // to zone Y with the usable argument false. A scene whose real name starts with a dash
            // has to be added through rig.addScene() directly.
            const bool empty = scene.startsWith(QLatin1Char('-'));
            rig.addScene(name, empty ? scene.mid(1) : scene, !empty);
        }
    }
}

// numbered("S", 3) gives "S1,S2,S3", ready to follow "Z:" in a layout or to stand as the expected
// content of a page. Numbering starts at 1, and a count of 0 gives an empty string.
inline QString numbered(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << prefix + QString::number(i);
    return names.join(QLatin1Char(','));
}

// A view told of the commands: the pages as they are at each refresh.
class RefreshRecorder : public QObject
{
    Q_OBJECT
public:
    // The device is borrowed, not owned, and has to stay alive as long as refreshes can arrive.
    explicit RefreshRecorder(const CSAControllerDevice *device) : m_device(device) {}
    QStringList states;
public slots:
    // Takes a snapshot of the pages at the moment of the call. A refresh sent halfway through an
    // action therefore leaves a halfway state in the list, which is how the test can tell when the
    // last one came.
    void OnUpdateView() { states << pageviewstest::deviceEntries(m_device); }

private:
    const CSAControllerDevice *m_device;
};

} // namespace sceneviewtest

using SceneHooks = sceneviewtest::Hooks;

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The undo stack is reached through a free function, and addAll() expects exactly
// one step on it, so the stack must be empty when each row starts.
class TestSceneView : public QObject
{
    Q_OBJECT

private slots:
    void addAll_data()
    {
        // Values in a row are matched to columns by position, and QFETCH needs the same name and
        // type as the column. In "entries" a bar separates pages and a comma separates scenes, so
        // "A,B|C|" is three pages with the last one empty.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("maxZones");
        QTest::addColumn<QString>("zones");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("message");
        using sceneviewtest::numbered;
        // The limit of 0 does not mean zero scenes: A and B both land on the first page. Zone Y
        // starts a new page although the first one could take more.
        QTest::newRow("one zone a page") << 3 << 0 << 3 << "Z:A,B;Y:C" << "A,B|C|" << "";
        // Five scenes at three per page fill page one with S1 to S3 and leave S4 and S5 for page
        // two. Everything finds a place, so the message tells of the spreading and names no scene.
        QTest::newRow("spread over the next pages")
            << 2 << 3 << 3 << "Z:" + numbered("S", 5) << "S1,S2,S3|S4,S5"
            << "Stand Alone|Device limited to 3 scenes per page. Your scenes have been added through the next pages.";
        QTest::newRow("one page of 8 for 10 scenes")
            << 1 << 8 << 3 << "Z:" + numbered("S", 10) << numbered("S", 8)
            << "Stand Alone|\"S9\" and \"S10\" were not added to the device. All of the device's pages are full.";
        // A single left-out scene is named without quotes and with "was", unlike the two scenes of
        // the row above.
        QTest::newRow("one scene left out")
            << 1 << 2 << 3 << "Z:A,B,C" << "A,B"
            << "Stand Alone|C was not added to the device. All of the device's pages are full.";
        // The zone maximum stops the writing here, not the page count: zone X gets nothing
        // although the third page is still free.
        QTest::newRow("zone maximum") << 3 << 0 << 2 << "Z:A;Y:B;X:C" << "A|B|"
                                      << "Stand Alone|Too many zones: Your device can only contain 2 zone(s)";
        QTest::newRow("pages exhausted") << 1 << 0 << 3 << "Z:A;Y:B" << "A"
                                         << "Stand Alone|Not enough pages: All of the device's pages are full.";
        // At most three names are spelled out and the rest are counted: 6 empty scenes give three
        // names and 6 - 3 = 3 others.
        QTest::newRow("six empty scenes")
            << 1 << 0 << 3 << "Z:-E1,-E2,-E3,-E4,-E5,-E6" << ""
            << "Stand Alone|\"E1\", \"E2\", \"E3\" and 3 others are empty. They cannot be written into the device.";
        // With four scenes the remainder is 4 - 3 = 1, which takes the singular "other". Zone Z
        // has nothing to write but still uses up the first page, so A of zone Y goes to the
        // second.
        QTest::newRow("four empty scenes")
            << 2 << 0 << 3 << "Z:-E1,-E2,-E3,-E4;Y:A" << "|A"
            << "Stand Alone|\"E1\", \"E2\", \"E3\" and 1 other are empty. They cannot be written into the device.";
    }
    // The pages after "Add all", its one message, and one undo step that
    // gives the pages back as they were.
    void addAll()
    {
        QFETCH(int, pages);
        QFETCH(int, limit);
        QFETCH(int, maxZones);
        QFETCH(QString, zones);
        QFETCH(QString, entries);
        QFETCH(QString, message);
        Rig rig;
        sceneviewtest::addZones(rig, zones);
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), pages, limit);
        d->setMaxZones(maxZones);
        const QString before = pageviewstest::deviceEntries(d);
        SceneHooks hooks;
        hooks.device = d;
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        view.resize(400, 400);
        view.show();
        // The buttons are clicked with real mouse events, so the view needs a size and an exposed
        // window first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.addAllButton(), Qt::LeftButton);
        QCOMPARE(pageviewstest::deviceEntries(d), entries);
        // An empty message column means that no message at all may appear, not one message with
        // empty text.
        QCOMPARE(hooks.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // One step is expected for every row, also for "six empty scenes", where the page stays
        // empty. Code that skips the undo step when nothing was placed would break that row.
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Write all"));
        undoLast();
        QCOMPARE(pageviewstest::deviceEntries(d), before);
        // Redo is checked as well as undo, because a step that restores the old pages correctly
        // may still replay the action wrongly.
        redoLast();
        QCOMPARE(pageviewstest::deviceEntries(d), entries);
    }

    // A locked page keeps its scenes, and on a zone-page device its zone
    // is not written again; a follower's "Add all" fills its leader.
    void addAllKeepsLockedPages()
    {
        Rig rig;
        sceneviewtest::addZones(rig, QStringLiteral("K:X,X2;Z:A,B"));
        CSAControllerDevice *leader = rig.controller(QStringLiteral("L"), 3);
        CSAControllerDevice *follower = rig.follower(leader, QStringLiteral("F"));
        leader->setMaxZones(3);
        // With this flag the locked page stands for its whole zone K. That is why X2, which is on
        // no page, is not written either.
        leader->setPagesAreZones(1);
        rig.hold(leader->pageAt(0), {QStringLiteral("X")});
        leader->pageAt(0)->setLocked(true);
        // What an unlocked page held goes.
        rig.hold(leader->pageAt(2), {QStringLiteral("B")});
        SceneHooks hooks;
        // The view gets the follower, while the checks below read the leader's pages.
        hooks.device = follower;
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        view.onAddAllButtonClicked();
        QCOMPARE(pageviewstest::deviceEntries(leader), QStringLiteral("X|A,B|"));
        // "Remove all" leaves the locked page too, in one step.
        view.onRemoveAllButtonClicked();
        QCOMPARE(pageviewstest::deviceEntries(leader), QStringLiteral("X||"));
        // The stack already holds the step of "Add all", so the text is read from the last index
        // and not from 0.
        QCOMPARE(undoStack()->text(undoStack()->count() - 1), QStringLiteral("Clear all"));
        undoLast();
        QCOMPARE(pageviewstest::deviceEntries(leader), QStringLiteral("X|A,B|"));
        // No device: nothing happens.
        hooks.device = nullptr;
        // The step count is compared before and after, since earlier actions are still on the
        // stack. The hooks' page is null here too, so all three handlers must cope with neither a
        // device nor a page.
        const int steps = undoStack()->count();
        view.onAddAllButtonClicked();
        view.onRemoveAllButtonClicked();
        view.onAddSelectedButtonClicked();
        QCOMPARE(undoStack()->count(), steps);
    }

    void addSelected_data()
    {
        QTest::addColumn<QString>("zones");
        QTest::addColumn<QString>("held");   // scenes on the second page first
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("lockFirst");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("to the current page") << "Z:A,B" << "" << QStringList{"A", "B"} << false << "A,B|" << QStringList();
        // The second page is chosen because the first, current one is locked; the locked page
        // itself stays empty.
        QTest::newRow("current page locked: the next free one")
            << "Z:A,B" << "" << QStringList{"A", "B"} << true << "|A,B" << QStringList();
        // A is held by the second page while the first is current, so the check for duplicates
        // spans the device and not just the target page. Both sentences arrive in one message,
        // separated by a line break.
        QTest::newRow("already held") << "Z:A,B" << "A" << QStringList{"A"} << false << "|A"
                                      << QStringList{"Stand Alone|A was already added to the device. It cannot be "
                                                     "written twice into the device.\nNo valid scenes to write."};
        // Exactly three names are all listed, joined by "and", with no count of others; the
        // counting starts at the fourth.
        QTest::newRow("three empty scenes")
            << "Z:-E1,-E2,-E3" << "" << QStringList{"E1", "E2", "E3"} << false << "|"
            << QStringList{"Stand Alone|\"E1\", \"E2\" and \"E3\" are empty. They cannot be written into the "
                           "device.\nNo valid scenes to write."};
        QTest::newRow("nothing selected") << "Z:A" << "" << QStringList() << false << "|"
                                          << QStringList{"Stand Alone|No valid scenes to write."};
    }
    // Scenes picked in the tree with the mouse, then "Add Selected".
    void addSelected()
    {
        QFETCH(QString, zones);
        QFETCH(QString, held);
        QFETCH(QStringList, selected);
        QFETCH(bool, lockFirst);
        QFETCH(QString, entries);
        QFETCH(QStringList, messages);
        Rig rig;
        sceneviewtest::addZones(rig, zones);
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 2);
        // Splitting an empty string on a comma gives a list with one empty name, so the empty case
        // must not reach hold().
        if (!held.isEmpty())
            rig.hold(d->pageAt(1), held.split(QLatin1Char(',')));
        d->pageAt(0)->setLocked(lockFirst);
        SceneHooks hooks;
        hooks.device = d;
        hooks.page = d->pageAt(0);
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        view.resize(400, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Brings the tree up to date with the rig's zones, so that indexOfScene() below finds the
        // scenes to click.
        view.updateView(true);
        QtKvlSASceneTree *tree = view.sceneTree();
        for (const QString &name : selected) {
            // visualRect() gives viewport coordinates, so the click goes to the viewport and not
            // to the tree widget. An item that is not shown has no valid rectangle, and the check
            // stops the test before a click lands on the wrong place.
            const QRect rect = tree->visualRect(tree->indexOfScene(rig.scene(name)));
            QVERIFY(rect.isValid());
            // Control adds each scene to those already picked; a plain click would leave just the
            // last one selected.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        }
        QCOMPARE(tree->selectedScenes().size(), selected.size());
        QTest::mouseClick(view.addSelectedButton(), Qt::LeftButton);
        QCOMPARE(pageviewstest::deviceEntries(d), entries);
        QCOMPARE(hooks.messages, messages);
    }

    // The last refresh of the views in an action, in its undo and in its
    // redo sees the pages as they end up.
    void refreshesSeeTheEnd()
    {
        Rig rig;
        sceneviewtest::addZones(rig, QStringLiteral("Z:A,B;Y:C;X:D"));
        // The start is "C|A||D" and "Add all" must give "A,B|C|D|", so the content of all four
        // pages changes and a refresh sent too early shows up as a difference.
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 4);
        d->setMaxZones(4);
        rig.hold(d->pageAt(0), {QStringLiteral("C")});
        rig.hold(d->pageAt(1), {QStringLiteral("A")});
        rig.hold(d->pageAt(3), {QStringLiteral("D")});
        const QString before = pageviewstest::deviceEntries(d);
        SceneHooks hooks;
        hooks.device = d;
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        sceneviewtest::RefreshRecorder recorder(d);
        view.setUpdateViews({&recorder});
        // The order matters: "Remove all" starts from the pages that the redo of "Add all" left
        // behind, which is why its start state below is "A,B|C|D|".
        for (bool addAll : {true, false}) {
            // Without this, the last state of the previous round could stand in for a refresh that
            // the second action did not send.
            recorder.states.clear();
            if (addAll)
                view.onAddAllButtonClicked();
            else
                view.onRemoveAllButtonClicked();
            const QString after = pageviewstest::deviceEntries(d);
            QCOMPARE(after, addAll ? QStringLiteral("A,B|C|D|") : QStringLiteral("|||"));
            QVERIFY(!recorder.states.isEmpty());
            // Earlier refreshes may see pages half done; the last one has to match the final
            // state, or a view would go on showing old content.
            QCOMPARE(recorder.states.last(), after);
            const QString start = addAll ? before : QStringLiteral("A,B|C|D|");
            undoLast();
            QCOMPARE(recorder.states.last(), start);
            QCOMPARE(pageviewstest::deviceEntries(d), start);
            redoLast();
            QCOMPARE(recorder.states.last(), after);
        }
    }

    // A zone already on another page of a zone-page device is told once
    // per scene and not added again.
    void addSelectedZoneOnAnotherPage()
    {
        Rig rig;
        sceneviewtest::addZones(rig, QStringLiteral("Z:A,B"));
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 2);
        d->setPagesAreZones(1);
        rig.hold(d->pageAt(1), {QStringLiteral("A")});
        SceneHooks hooks;
        hooks.device = d;
        hooks.page = d->pageAt(0);
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        view.updateView(true);
        // The row is selected through the model instead of the mouse, so the view need not be
        // shown.
        view.sceneTree()->selectionModel()->select(view.sceneTree()->indexOfScene(rig.scene(QStringLiteral("B"))),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view.onAddSelectedButtonClicked();
        QCOMPARE(pageviewstest::deviceEntries(d), QStringLiteral("|A"));
        // B itself is on no page; it is turned away because A of the same zone sits on the second
        // page. The message therefore names the zone and not the scene.
        QCOMPARE(hooks.messages,
                 QStringList{QStringLiteral("Stand Alone|Scenes from \"Z\" zone cannot be added to more than one page")});
    }

    // Scenes dropped on the page view's table (no page: the current one):
    // at the drop row, after the table's selection, or at the end; never
    // onto a locked page; the scenes of another zone than the page's stay
    // out.
    void writesOntoAPage()
    {
        Rig rig;
        sceneviewtest::addZones(rig, QStringLiteral("Z:A,B,C,D;Y:Q"));
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 2, 4);
        rig.hold(d->pageAt(0), {QStringLiteral("A"), QStringLiteral("B")});
        SceneHooks hooks;
        hooks.device = d;
        hooks.page = d->pageAt(0);
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        // A null page means the current one. Row 1 puts C in front of B, turning A,B into A,C,B. Q
        // belongs to zone Y and is left out without a message.
        view.onWriteManyScenes({rig.scene(QStringLiteral("C")), rig.scene(QStringLiteral("Q"))}, nullptr, 1);
        QCOMPARE(pageviewstest::deviceEntries(d), QStringLiteral("A,C,B|"));
        QVERIFY(hooks.messages.isEmpty());
        // Already on the device; then the page limit of 4.
        hooks.tableSelection = {d->pageAt(0)->sceneAt(0)};
        // Row -1 means that no drop row is given, so the table's selection decides: A at row 0 is
        // selected and D goes in at row 1. A itself is refused as a duplicate, but that does not
        // hold up D.
        view.onWriteManyScenes({rig.scene(QStringLiteral("A")), rig.scene(QStringLiteral("D"))}, nullptr, -1);
        QCOMPARE(pageviewstest::deviceEntries(d), QStringLiteral("A,D,C,B|"));
        QCOMPARE(hooks.messages, QStringList{QStringLiteral(
                                     "Stand Alone|A was already added to the device. It cannot be written twice into the device.")});
        // The whole list is compared each time, so messages already checked have to go before the
        // next write.
        hooks.messages.clear();
        rig.addScene(QStringLiteral("Z"), QStringLiteral("E"));
        // The page now holds A, D, C and B, which is its limit of 4, so E stays out. The
        // comparison of the pages further down confirms it.
        view.onWriteSingleScene(rig.scene(QStringLiteral("E")), nullptr, -1);
        QCOMPARE(hooks.messages, QStringList{QStringLiteral("Stand Alone|Device limited to 4 scenes per page.")});
        // An empty page takes the first scene's zone only.
        hooks.messages.clear();
        hooks.tableSelection.clear();
        rig.addScene(QStringLiteral("Y"), QStringLiteral("R"));
        // Here the dash belongs to the name, because addScene() is called directly and not through
        // a layout; the false argument is what makes the scene unusable.
        rig.addScene(QStringLiteral("Y"), QStringLiteral("-Empty"), false);
        // Q comes first and fixes zone Y. E of zone Z drops out silently, "-Empty" is reported,
        // and R still follows Q. With the selection cleared and row -1, scenes go to the end.
        view.onWriteManyScenes({rig.scene(QStringLiteral("Q")), rig.scene(QStringLiteral("E")),
                                rig.scene(QStringLiteral("-Empty")), rig.scene(QStringLiteral("R"))},
                               d->pageAt(1), -1);
        QCOMPARE(pageviewstest::deviceEntries(d), QStringLiteral("A,D,C,B|Q,R"));
        QCOMPARE(hooks.messages, QStringList{QStringLiteral(
                                     "Stand Alone|-Empty is empty or fixtures are not patched. It cannot be written into the device.")});
        // A locked page takes nothing.
        d->pageAt(1)->setLocked(true);
        // Making the locked page current covers both ways to reach it: the single scene gets there
        // through the null page, the zone through an explicit one.
        hooks.page = d->pageAt(1);
        const int steps = undoStack()->count();
        rig.addScene(QStringLiteral("Y"), QStringLiteral("S"));
        view.onWriteSingleScene(rig.scene(QStringLiteral("S")), nullptr, -1);
        view.onWriteAreaScenes(rig.zone(QStringLiteral("Y")), d->pageAt(1));
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(pageviewstest::deviceEntries(d), QStringLiteral("A,D,C,B|Q,R"));
        // Each write was one undo step.
        while (undoStack()->canUndo())
            undoLast();
        // Undoing everything leads back to A and B, which rig.hold() put there, so filling a page
        // through the rig leaves no undo step of its own.
        QCOMPARE(pageviewstest::deviceEntries(d), QStringLiteral("A,B|"));
    }

    // The preselection toggle lists only the preselected scenes and keeps
    // the selection of the scenes still shown.
    void preselection()
    {
        Rig rig;
        sceneviewtest::addZones(rig, QStringLiteral("Z:A,B"));
        // B loses its preselection and A keeps its initial flag, so the toggle has one scene to
        // hide and one to keep.
        rig.scene(QStringLiteral("B"))->setSelectionFlag(false);
        SceneHooks hooks;
        // No device or page is set in this case; the tree and the toggle have to work from the
        // zones alone.
        QtKvlStandAloneSceneView view;
        hooks.wire(view, rig);
        view.resize(400, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.updateView(true);
        QtKvlSASceneTree *tree = view.sceneTree();
        QVERIFY(tree->indexOfScene(rig.scene(QStringLiteral("B"))).isValid());
        for (const char *name : {"A", "B"}) {
            const QRect rect = tree->visualRect(tree->indexOfScene(rig.scene(QString::fromLatin1(name))));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        }
        QCOMPARE(tree->selectedScenes().size(), 2);
        QVERIFY(!view.preselectionButton()->isChecked());
        // The tooltip names what the next click will do, not the present state, so it changes
        // together with the toggle.
        QCOMPARE(view.preselectionButton()->toolTip(), QStringLiteral("Show preselected scenes"));
        QTest::mouseClick(view.preselectionButton(), Qt::LeftButton);
        QVERIFY(view.isPreselectedOnly());
        QCOMPARE(view.preselectionButton()->toolTip(), QStringLiteral("Show all scenes"));
        QVERIFY(!tree->indexOfScene(rig.scene(QStringLiteral("B"))).isValid());
        // Both scenes were selected before. Hiding B must also take it out of the selection, or
        // "Add Selected" would act on a scene the user cannot see.
        QCOMPARE(tree->selectedScenes(), QList<CSceneArchi *>{rig.scene(QStringLiteral("A"))});
        QTest::mouseClick(view.preselectionButton(), Qt::LeftButton);
        // The list must come back in full, but whether B is selected again is left open here.
        QVERIFY(tree->indexOfScene(rig.scene(QStringLiteral("B"))).isValid());
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestSceneView)
#include "tst_sascenesview.moc"
