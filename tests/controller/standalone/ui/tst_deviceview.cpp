// The device view: adding, duplicating, deleting and renaming devices as
// undo steps, the views it notifies, the remote app and the selection it
// hands on, the device wizard it opens, all driven through its widgets.

#include "DeviceTreeTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "KitTestSupport.h"
#include "KvlUndoStack.h"
#include "QDialogComboBox.h"
#include "QDialogDeviceWizard.h"
#include "QDialogGetText.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QSplitButton.h"
#include "QWidgetDeviceWizardItem.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAloneManager.h"
#include "sStandAloneModelInfo.h"
#include "NextModal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using devicetreetest::HardwareSetUp;

// Makes the device pointer usable inside a QVariant; addByButton reads the signal's argument back
// with value<CSADeviceInterface *>().
Q_DECLARE_METATYPE(CSADeviceInterface *)

namespace {

// A view that counts the refreshes it is told of.
class CountingView : public QObject
{
    Q_OBJECT
public:
    // Grows until a case sets it back to 0, so a case that needs an exact number resets it right
    // before the action it measures.
    int updates = 0;
public slots:
    void OnUpdateView() { ++updates; }
};

} // namespace

// Qt Test runs each private slot as a case, once per data row, with init() before and cleanup()
// after each run. Cases therefore share no devices, undo steps or selection. A "_data" slot
// supplies the rows for the case of the same name.
class TestDeviceView : public QObject
{
    Q_OBJECT

    std::unique_ptr<HardwareSetUp> hw;
    std::unique_ptr<QtKvlStandAloneManager> sa;
    // Set anew by init() from the manager and not deleted here; stale once cleanup() has reset the
    // manager.
    CSAConfig *config = nullptr;
    std::unique_ptr<QtKvlDeviceView> view;
    // A plain member that outlives the single case, unlike the view, so init() has to zero its
    // count.
    CountingView other;
    // The remote hooks write here in call order: "show A T2" for a rebuild, "page T1" for a touch
    // update, with "-" in place of a null device.
    QStringList remoteLog;
    // This pointer and the next stand in for the remote app's state: the view reads them through
    // two hooks and changes them through two others.
    CSAControllerDevice *remoteShown = nullptr;
    CSATouchDevice *remoteTouch = nullptr;

    // Puts the controller straight into the config and leaves no undo step, so a case can expect
    // count() to be 1 after its first action. The cases call it before they hand the config to the
    // view.
    CSAControllerDevice *addController(const QString &name, int type)
    {
        CSAControllerDevice *d = devicetreetest::addController(*config, name, QString(), false);
        d->setDeviceType(type);
        return d;
    }
    // Selects as a user does, with a mouse event at the centre of the device's row. The view must
    // be shown, and the row's parent expanded, or there is no row to hit.
    void clickRow(CSADeviceInterface *device, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QtKvlDeviceTree *tree = view->tree();
        const QModelIndex index = tree->indexOfDevice(device);
        // Scroll first: visualRect() is relative to the viewport's current scroll position, so a
        // rectangle taken earlier could lie outside it.
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualRect(index).center());
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores arguments by their registered type, so this has to run before any spy
        // on selectedDeviceChanged is made.
        qRegisterMetaType<CSADeviceInterface *>();
        kitTestStyle();
    }
    void init()
    {
        // The stack is reached through a free function and shared by all cases; the counts and
        // text(0) checks rely on it starting empty.
        clearUndoStack();
        hw = std::make_unique<HardwareSetUp>();
        sa = std::make_unique<QtKvlStandAloneManager>();
        // Gives indices 0 to 26, enough for the highest model number that bars() expects in the
        // list, which is 19. The entries not set below keep their defaults.
        QVector<sStandAloneModelInfo> table(27);
        table[0].connectionKinds = {0, 1};
        table[12].artNetSubUniverses = 4;
        sa->setModelTable(table);
        config = sa->newConfig(QStringLiteral("Config"), -1);
        sa->setCurrentConfig(config);
        view = std::make_unique<QtKvlDeviceView>();
        other.updates = 0;
        remoteLog.clear();
        remoteShown = nullptr;
        remoteTouch = nullptr;
        // The main window's selection is not part of these cases.
        view->showSelectedDevices = [](const QList<CSADeviceInterface *> &) {};
        view->clearMainSelection = [] {};
        view->notifiedViews = [this] { return QList<QObject *>{&other}; };
        // The hooks capture this rather than a copy of the pointers, so each call sees the latest
        // state left by the two writing hooks below.
        view->remoteController = [this] { return remoteShown; };
        view->remoteTouchDevice = [this] { return remoteTouch; };
        view->rebuildRemoteShow = [this](CSAControllerDevice *c, CSATouchDevice *t) {
            remoteShown = c;
            remoteTouch = t;
            remoteLog << QStringLiteral("show %1 %2").arg(c ? c->name() : QStringLiteral("-"),
                                                           t ? t->name() : QStringLiteral("-"));
        };
        // Leaves remoteShown alone: a page update changes the touch view while the controller
        // stays the same.
        view->updateRemoteTouch = [this](CSATouchDevice *t) {
            remoteTouch = t;
            remoteLog << QStringLiteral("page %1").arg(t ? t->name() : QStringLiteral("-"));
        };
        view->resize(420, 500);
    }
    void cleanup()
    {
        // importThroughWizard leaves its wizard open; without this the next case would find an
        // instance already there.
        if (QDialogDeviceWizard *w = QDialogDeviceWizard::instance())
            delete w;
        // The order matters. The view goes while the devices it shows still exist, then the undo
        // steps, which can refer to removed devices (deleteThree gets the same pointers back), and
        // the manager with its config after both.
        view.reset();
        clearUndoStack();
        sa.reset();
        hw.reset();
    }

    // The bars as built: the model list in its order, the buttons and the
    // tool bar's two actions.
    void bars()
    {
        QKvlComboBox *box = view->modelBox();
        // Entries without data, the separators, are recorded as -1 so that their positions are
        // compared too.
        QList<int> types;
        for (int i = 0; i < box->count(); ++i)
            types << (box->itemData(i).isValid() ? box->itemData(i).toInt() : -1);
        QCOMPARE(types, (QList<int>{12, 14, 15, 16, 19, 13, -1, 7, 8, 9, 10, 17, -1, 0, 1, 2, 3, 4, 5, 6}));
        // isHidden() is used because the view is not shown in this case; isVisible() would be
        // false for every child and prove nothing.
        QVERIFY(view->addTouchButton()->isHidden());
        QCOMPARE(view->toolBar()->actions().size(), 2);
        QCOMPARE(view->duplicateAction()->text(), QStringLiteral("Duplicate"));
        QCOMPARE(view->deleteAction()->text(), QStringLiteral("Delete"));
        // With nothing selected the two actions differ: duplicating is disabled while deleting
        // stays enabled.
        QVERIFY(!view->duplicateAction()->isEnabled());
        QVERIFY(view->deleteAction()->isEnabled());
    }

    // The add button appends a controller of the chosen model in one step,
    // selected; undo takes it away and empties the selection.
    void addByButton_data()
    {
        QTest::addColumn<int>("type");
        // The rows hold model numbers, not list positions. In the order checked by bars(), 12 is
        // at index 0, 7 at index 7 right behind the first separator, and 6 at index 19, the end.
        QTest::newRow("first model") << 12;
        QTest::newRow("after a separator") << 7;
        QTest::newRow("last model") << 6;
    }
    void addByButton()
    {
        QFETCH(int, type);
        view->setCurrentDevice(config);
        view->show();
        // The waits for exposure in these cases matter: synthetic clicks need a laid-out window,
        // and isVisible() is true just for children of a shown one.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Created after setCurrentDevice(), so whatever that call emits is not counted.
        QSignalSpy changed(view.get(), &QtKvlDeviceView::selectedDeviceChanged);
        // findData() turns the model number into a position, for example 7 into index 7 and 6 into
        // index 19.
        view->modelBox()->setCurrentIndex(view->modelBox()->findData(type));
        QTest::mouseClick(view->addButton(), Qt::LeftButton);
        QCOMPARE(config->deviceCount(), 1);
        auto *added = static_cast<CSAControllerDevice *>(config->deviceAt(0));
        QCOMPARE(added->deviceType(), type);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Add device"));
        QCOMPARE(view->selectedDevices(), QList<CSADeviceInterface *>{added});
        QCOMPARE(view->currentControllerDevice(), added);
        // Adding and selecting together must emit the signal exactly once; the undo below brings
        // the total to 2.
        QCOMPARE(changed.count(), 1);
        QVERIFY(other.updates > 0);
        QCOMPARE(view->addTouchButton()->isVisible(), added->supportsTouchDevices());
        undoStack()->undo();
        QCOMPARE(config->deviceCount(), 0);
        QVERIFY(view->selectedDevices().isEmpty());
        QCOMPARE(changed.count(), 2);
        // The last emission carries a null device, which is how listeners learn that the selection
        // is empty.
        QCOMPARE(changed.last().at(0).value<CSADeviceInterface *>(), nullptr);
    }

    // Three devices go in one step; of the batch only the first and last
    // removals refresh the other views. Undo brings them back in order.
    void deleteThree()
    {
        CSAControllerDevice *a = addController(QStringLiteral("A"), 0);
        CSAControllerDevice *b = addController(QStringLiteral("B"), 0);
        CSAControllerDevice *c = addController(QStringLiteral("C"), 0);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // A plain click replaces the selection, and the two Control clicks extend it, giving three
        // devices.
        clickRow(a);
        clickRow(b, Qt::ControlModifier);
        clickRow(c, Qt::ControlModifier);
        QCOMPARE(view->selectedDevices().size(), 3);
        // Showing the view and selecting rows may already have refreshed the counter; from here it
        // measures the deletion alone.
        other.updates = 0;
        // Clicking the action's own tool button tests the wiring from the bar, which trigger()
        // would bypass.
        QWidget *deleteButton = view->toolBar()->widgetForAction(view->deleteAction());
        QVERIFY(deleteButton);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(config->deviceCount(), 0);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Remove Device"));
        QCOMPARE(other.updates, 2);
        QCOMPARE(view->tree()->model()->rowCount(), 0);
        undoStack()->undo();
        // Compares pointers, so undo must restore the same three objects and not equal copies, in
        // their old order.
        QCOMPARE(config->leaderDevices(), (QList<CSADeviceInterface *>{a, b, c}));
        QCOMPARE(view->tree()->model()->rowCount(), 3);
    }

    // A controller with two touch views and a node is copied inactive,
    // renamed, without identity, with copies of its followers, selected
    // and expanded like its source; one step.
    void duplicateController()
    {
        CSAControllerDevice *p = addController(QStringLiteral("Stage"), 12);
        // Serial, address and the active flag are given values here so that the checks on the copy
        // show they were cleared, not just never set.
        p->setSerial(QStringLiteral("77"));
        p->setAddress(QStringLiteral("10.0.0.7/255.0.0.0"));
        p->setActive(true);
        auto *t1 = new CSATouchDevice(0, QStringLiteral("T1"));
        auto *t2 = new CSATouchDevice(1, QStringLiteral("T2"));
        auto *node = new CSASubDevice(p, QStringLiteral("N"), QString());
        node->setSerial(QStringLiteral("5"));
        node->setAddress(QStringLiteral("2.0.0.5/255.0.0.0"));
        // An index of -1 appends, so the followers end up as T1, T2, N at 0, 1 and 2, the order
        // the copy is checked against.
        p->addFollower(t1, -1);
        p->addFollower(t2, -1);
        p->addFollower(node, -1);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // The source has to be expanded before duplicating, since the copy takes over that state.
        view->tree()->expand(view->tree()->indexOfDevice(p));
        clickRow(p);
        QVERIFY(view->duplicateAction()->isEnabled());
        QTest::mouseClick(view->toolBar()->widgetForAction(view->duplicateAction()), Qt::LeftButton);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(config->leaderDevices().size(), 2);
        auto *q = static_cast<CSAControllerDevice *>(config->leaderDevices().at(1));
        QCOMPARE(q->name(), QStringLiteral("Stage (Copy)"));
        QVERIFY(!q->isActive());
        QVERIFY(q->serial().isEmpty());
        QVERIFY(q->address().isEmpty());
        QCOMPARE(q->followerCount(), 3);
        QCOMPARE(q->followerAt(0)->name(), QStringLiteral("T1"));
        QCOMPARE(q->followerAt(1)->name(), QStringLiteral("T2"));
        // Same name but another object, and its leader must be the copy; a shared follower would
        // fail here.
        QVERIFY(q->followerAt(0) != t1);
        QCOMPARE(q->followerAt(0)->leaderDevice(), q);
        // The static_cast checks nothing at run time; the role comparison that follows is what
        // confirms a node was copied as a node.
        auto *nodeCopy = static_cast<CSASubDevice *>(q->followerAt(2));
        QCOMPARE(nodeCopy->role(), int(CSADeviceInterface::SubDeviceRole));
        QVERIFY(nodeCopy->serial().isEmpty());
        QVERIFY(nodeCopy->address().isEmpty());
        QCOMPARE(p->followerCount(), 3);
        QCOMPARE(view->selectedDevices(), QList<CSADeviceInterface *>{q});
        QVERIFY(view->tree()->isExpanded(view->tree()->indexOfDevice(q)));
        undoStack()->undo();
        QCOMPARE(config->leaderDevices(), QList<CSADeviceInterface *>{p});
        // Undo empties the selection; it does not go back to the source controller.
        QVERIFY(view->selectedDevices().isEmpty());
    }

    // Followers are copied beside their source: a touch view is selected
    // afterwards, a node is not.
    void duplicateFollower_data()
    {
        // An index into the followers, which are T0, T1, T2 and N, so 3 is the node.
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("selected");
        QTest::newRow("second of four touch views") << 1 << true;
        QTest::newRow("a node") << 3 << false;
    }
    void duplicateFollower()
    {
        QFETCH(int, source);
        QFETCH(bool, selected);
        CSAControllerDevice *p = addController(QStringLiteral("Stage"), 12);
        for (int i = 0; i < 3; ++i)
            p->addFollower(new CSATouchDevice(0, QStringLiteral("T%1").arg(i)), -1);
        p->addFollower(new CSASubDevice(p, QStringLiteral("N"), QString()), -1);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->tree()->expand(view->tree()->indexOfDevice(p));
        CSADeviceInterface *s = p->followerAt(source);
        clickRow(s);
        QCOMPARE(view->selectedDevices(), QList<CSADeviceInterface *>{s});
        QTest::mouseClick(view->toolBar()->widgetForAction(view->duplicateAction()), Qt::LeftButton);
        QCOMPARE(p->followerCount(), 5);
        // The copy lands directly behind its source. Source 1 puts it at 2 and moves T2 to 3 and N
        // to 4; source 3 puts it at 4, the end.
        CSADeviceInterface *copy = p->followerAt(source + 1);
        QVERIFY(copy != s);
        // A copied follower keeps its name unchanged, while a copied controller gets " (Copy)"
        // added.
        QCOMPARE(copy->name(), s->name());
        QCOMPARE(view->selectedDevices().contains(copy), selected);
        QCOMPARE(view->selectedDevices().isEmpty(), !selected);
        undoStack()->undo();
        QCOMPARE(p->followerCount(), 4);
        QCOMPARE(p->followerAt(source), s);
    }

    // "Duplicate To" copies only the touch views of other leaders, at the
    // end of the target's followers.
    void duplicateTo()
    {
        CSAControllerDevice *a = addController(QStringLiteral("A"), 12);
        CSAControllerDevice *b = addController(QStringLiteral("B"), 12);
        auto *ta = new CSATouchDevice(0, QStringLiteral("TA"));
        auto *tb = new CSATouchDevice(0, QStringLiteral("TB"));
        a->addFollower(ta, -1);
        b->addFollower(tb, -1);
        view->setCurrentDevice(config);
        // TB already belongs to the target B, so of these two just TA is copied and B goes from
        // one follower to two.
        view->selectDevices({ta, tb});
        view->onDuplicateToDevice(b);
        QCOMPARE(b->followerCount(), 2);
        QCOMPARE(b->followerAt(1)->name(), QStringLiteral("TA"));
        QCOMPARE(a->followerCount(), 1);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(view->selectedDevices(), QList<CSADeviceInterface *>{b->followerAt(1)});
        // Nothing to copy: no step.
        view->selectDevices({tb});
        view->onDuplicateToDevice(b);
        QCOMPARE(undoStack()->count(), 1);
    }

    // Renaming through the name dialog: every selected device takes the
    // simplified name in one step; blanks change nothing.
    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty expected name marks the row in which nothing may change; rename() branches on
        // it.
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces simplified") << QStringLiteral("  Front   of house ") << QStringLiteral("Front of house");
        QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        CSAControllerDevice *a = addController(QStringLiteral("A"), 12);
        auto *touch = new CSATouchDevice(0, QStringLiteral("T"));
        a->addFollower(touch, -1);
        view->setCurrentDevice(config);
        view->selectDevices({a, touch});
        QString offered;
        // Armed before the rename call, because the modal dialog blocks there until this handler
        // accepts it. The offered text is captured by reference so it can be checked afterwards.
        testsupport::NextModal::answer<QDialogGetText>([&offered, typed](QDialogGetText *dialog) {
            offered = dialog->lineEdit()->text();
            dialog->lineEdit()->setText(typed);
            dialog->accept();
        });
        view->onRenameSelectedDevice();
        // With two devices selected, the dialog starts from the name of the first one passed to
        // selectDevices().
        QCOMPARE(offered, QStringLiteral("A"));
        if (name.isEmpty()) {
            QCOMPARE(undoStack()->count(), 0);
            QCOMPARE(a->name(), QStringLiteral("A"));
            return;
        }
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(a->name(), name);
        QCOMPARE(touch->name(), name);
        // The names were different before the step, so a single undo has to restore each device's
        // own.
        undoStack()->undo();
        QCOMPARE(a->name(), QStringLiteral("A"));
        QCOMPARE(touch->name(), QStringLiteral("T"));
    }

    // The add-touch button asks for the kind and adds a touch view to the
    // selected controller, selected afterwards.
    void addTouchView()
    {
        CSAControllerDevice *a = addController(QStringLiteral("A"), 12);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        clickRow(a);
        QVERIFY(view->addTouchButton()->isVisible());
        testsupport::NextModal::answer<QDialogComboBox>([](QDialogComboBox *dialog) {
            // The position picked in the box becomes the new touch view's deviceSize(), 2 in this
            // case.
            dialog->comboBox()->setCurrentIndex(2);
            dialog->accept();
        });
        QTest::mouseClick(view->addTouchButton(), Qt::LeftButton);
        QCOMPARE(a->followerCount(), 1);
        auto *touch = static_cast<CSATouchDevice *>(a->followerAt(0));
        QCOMPARE(touch->deviceSize(), 2);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Add Plexa Touch view"));
        QCOMPARE(view->selectedDevices(), QList<CSADeviceInterface *>{touch});
        // The controller was not expanded beforehand; adding the touch view has to open it so the
        // new row can be seen.
        QVERIFY(view->tree()->isExpanded(view->tree()->indexOfDevice(a)));
        // The selection is now a touch view, and the button is offered for a controller that
        // supports them.
        QVERIFY(view->addTouchButton()->isHidden());
    }

    // The add-touch dialog offers the kinds by their model names, and a new
    // touch view, which has no name of its own, is listed under its kind.
    void touchKindNames_data()
    {
        // One number serves as the box position and as the expected deviceSize(), so reordering
        // the entries would change what a pick means.
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("row");
        QTest::newRow("small panel") << 0 << QStringLiteral("Pavira-4");
        QTest::newRow("large panel") << 1 << QStringLiteral("Pavira-8");
        QTest::newRow("generic controller") << 2 << QStringLiteral("Generic Controller");
    }
    void touchKindNames()
    {
        QFETCH(int, pick);
        QFETCH(QString, row);
        CSAControllerDevice *a = addController(QStringLiteral("A"), 12);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        clickRow(a);
        QStringList offered;
        testsupport::NextModal::answer<QDialogComboBox>([&offered, pick](QDialogComboBox *dialog) {
            for (int i = 0; i < dialog->comboBox()->count(); ++i)
                offered << dialog->comboBox()->itemText(i);
            dialog->comboBox()->setCurrentIndex(pick);
            dialog->accept();
        });
        QTest::mouseClick(view->addTouchButton(), Qt::LeftButton);
        QCOMPARE(offered,
                 (QStringList{QStringLiteral("Pavira-4"), QStringLiteral("Pavira-8"), QStringLiteral("Generic Controller")}));
        QCOMPARE(a->followerCount(), 1);
        auto *touch = static_cast<CSATouchDevice *>(a->followerAt(0));
        QCOMPARE(touch->deviceSize(), pick);
        QCOMPARE(view->tree()->indexOfDevice(touch).data().toString(), row);
    }

    // The remote app follows the selection: a touch view points it at its
    // leader and itself, another touch view of that leader only sends a
    // page update, and losing the selection clears it.
    void remoteApp()
    {
        CSAControllerDevice *a = addController(QStringLiteral("A"), 12);
        auto *t1 = new CSATouchDevice(0, QStringLiteral("T1"));
        auto *t2 = new CSATouchDevice(0, QStringLiteral("T2"));
        a->addFollower(t1, -1);
        a->addFollower(t2, -1);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->tree()->expand(view->tree()->indexOfDevice(a));
        clickRow(t2);
        clickRow(t1);
        clickRow(a);
        // Three clicks give two entries: T2 rebuilds the show because nothing was shown, T1 shares
        // leader A and just turns the page, and clicking A itself sends nothing.
        QCOMPARE(remoteLog, (QStringList{QStringLiteral("show A T2"), QStringLiteral("page T1")}));
        QCOMPARE(view->currentControllerDevice(), a);
        clickRow(t2);
        // For a selected touch view the current controller is its leader, while selectedDevice()
        // is the touch view itself.
        QCOMPARE(view->currentControllerDevice(), a);
        QCOMPARE(view->selectedDevice(), t2);
        // An undo that removes the selected device empties the selection
        // and clears the remote app.
        view->onLineAddTouchActionTriggered(a, 0);
        // T1 and T2 hold 0 and 1, so the new touch view is at index 2.
        auto *t3 = static_cast<CSATouchDevice *>(a->followerAt(2));
        view->selectDevice(t3);
        QCOMPARE(remoteTouch, t3);
        undoStack()->undo();
        QCOMPARE(a->followerCount(), 2);
        QVERIFY(view->selectedDevices().isEmpty());
        // remoteShown is written by the rebuild hook alone, so a null here means the view called
        // it with no controller.
        QVERIFY(!remoteShown);
        QVERIFY(view->addTouchButton()->isHidden());
    }

    // Leader links: adding and removing a follower, one step each.
    void followerLinks()
    {
        CSAControllerDevice *lead = addController(QStringLiteral("Lead"), 7);
        CSAControllerDevice *follower = addController(QStringLiteral("Follower"), 7);
        view->setCurrentDevice(config);
        view->onLineAddSlaveActionTriggered(lead, follower);
        QCOMPARE(follower->leaderDevice(), lead);
        // A follower drops out of the config's leader list, and so the tree goes from two
        // top-level rows to one.
        QCOMPARE(config->leaderDevices(), QList<CSADeviceInterface *>{lead});
        QCOMPARE(view->tree()->model()->rowCount(), 1);
        view->onLineRemoveSlaveActionTriggered(lead, follower);
        QVERIFY(!follower->leaderDevice());
        QCOMPARE(undoStack()->count(), 2);
        // Undoes the removal alone; the earlier link step still stands, so the follower has its
        // leader again.
        undoStack()->undo();
        QCOMPARE(follower->leaderDevice(), lead);
    }

    // The import button brings up the opener; the default one opens the
    // device wizard with the detected controller's card.
    void importThroughWizard()
    {
        auto sim = hw->plug(851, 0, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        QVERIFY(sim);
        QVERIFY(hw->enumerateAndOpen());
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTest::mouseClick(view->importButton(), Qt::LeftButton);
        QDialogDeviceWizard *wizard = QDialogDeviceWizard::instance();
        QVERIFY(wizard);
        QVERIFY(wizard->isVisible());
        QWidgetDeviceWizardItem *card = nullptr;
        // A card may have no device, hence the null test before its serial is compared with that
        // of the plugged simulator, 851.
        for (QWidgetDeviceWizardItem *item : wizard->items()) {
            if (item->device() && item->device()->serial() == QStringLiteral("851"))
                card = item;
        }
        QVERIFY(card);
        QVERIFY(!card->isInProject());
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        // A second click refreshes the open wizard, it opens no other.
        QTest::mouseClick(view->importButton(), Qt::LeftButton);
        QCOMPARE(QDialogDeviceWizard::instance(), wizard);

        int opened = 0;
        // Replacing the hook after the default was tested shows that the button goes through it,
        // once per click.
        view->openDeviceWizard = [&opened] { ++opened; };
        QTest::mouseClick(view->importButton(), Qt::LeftButton);
        QCOMPARE(opened, 1);
    }

    // The dock on a small project, kept beside the test binary.
    void screenshot()
    {
        CSAControllerDevice *a = addController(QStringLiteral("Stage box"), 12);
        a->addFollower(new CSATouchDevice(0, QStringLiteral("Lobby panel")), -1);
        a->addFollower(new CSASubDevice(a, QStringLiteral("Art-Net Node - 2.0.0.9"), QString()), -1);
        addController(QStringLiteral("Bar"), 0);
        view->setCurrentDevice(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->tree()->expand(view->tree()->indexOfDevice(a));
        view->selectDevice(a);
        // Checks that the picture could be saved, not what it shows. The relative name puts it in
        // the current working directory.
        QVERIFY(view->grab().save(QStringLiteral("deviceview.png")));
    }
};

QTEST_MAIN(TestDeviceView)
#include "tst_deviceview.moc"
