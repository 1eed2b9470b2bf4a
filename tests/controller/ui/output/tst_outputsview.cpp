// The outputs view of the trigger tab view: the rows of each kind of
// universe with their target lists, target and port edits as one undo step
// each, the node tool bar ("Add", "Edit" with "Number of universes") and
// the view in the tab view's "Outputs" tab.

#include "OutputUiTestSupport.h"

#include "ComboOutputDelegate.h"
#include "ITriggerOutputsView.h"
#include "OutputIndexDelegate.h"
#include "QDialogAddSubDevice.h"
#include "QDialogSpinBox.h"
#include "QtKvlIPControl.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QOutputsItemModel.h"
#include "QOutputsList.h"
#include "QOutputsView.h"
#include "QTriggerTabView.h"

#include <QAction>
#include <QDialog>
#include <QHostAddress>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

using outputtest::chooseWithMouse;
using outputtest::comboEntries;

// Builds a small stand-alone configuration with outputtest::Rig, shows one of its devices in a
// QOutputsView and works the editors embedded in the list's cells. An edit goes from a cell's
// widget through the undo stack to the universe, so the tests look at the universe's settings, the
// number of undo steps and the bytes of the whole configuration. Undo has to bring back exactly
// the bytes taken before the edit. Dialogs opened from the tool bar are answered by a function
// given to the view, so that no test waits for a user.
Q_DECLARE_METATYPE(CSADeviceUniverse *)

namespace {

// Column 2 holds the target editor, set as an index widget and not painted by the model. Tests
// fetch it again after an undo instead of keeping the old pointer, since the row may have been
// given a new widget.
QKvlComboBox *targetCombo(QOutputsList *list, int row)
{
    // A cell without a widget gives a null pointer, which dynamic_cast passes on, so an empty cell
    // and a widget of another type both end as nullptr.
    auto *wrapper = dynamic_cast<ComboOutputDelegate::ComboboxWrapper *>(
        list->indexWidget(list->model()->index(row, 2)));
    return wrapper ? wrapper->comboBox() : nullptr;
}

// A null result is a valid answer here: rowsPerUniverseKind reads it as "this port cannot be
// edited".
QKvlIntEdit *portField(QOutputsList *list, int row)
{
    auto *wrapper = dynamic_cast<OutputIndexDelegate::SpinBoxWrapper *>(
        list->indexWidget(list->model()->index(row, 1)));
    return wrapper ? wrapper->field() : nullptr;
}

QString rowName(QOutputsList *list, int row)
{
    return list->model()->index(row, 0).data().toString();
}

// Puts the four settings in one string, so that a failed compare shows all of them at once. Index
// and target count from 0 while the view counts from 1: a universe at port 1 sent to "Universe 2"
// reads "index 0 target 1".
QString settingsText(const CSADeviceUniverse *u)
{
    CSADeviceUniverseSettings s;
    u->getSettings(s);
    return QStringLiteral("type %1 kind %2 index %3 target %4").arg(s.type).arg(s.output).arg(s.index).arg(s.target);
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data, so the two names must be changed together.
class TestOutputsView : public QObject
{
    Q_OBJECT
private slots:
    void rowsPerUniverseKind_data();
    void rowsPerUniverseKind();
    void targetEditIsOneUndoStep_data();
    void targetEditIsOneUndoStep();
    void targetChosenWithTheMouse();
    void missingTargetShowsNone();
    void nodePortField();
    void staleRowIsIgnored();
    void toolBarPerDevice_data();
    void toolBarPerDevice();
    void numberOfUniverses_data();
    void numberOfUniverses();
    void addNodeFromTheToolBar();
    void selectionIsSemiBold();
    void inTheTriggerTabView();
};

// Row numbers follow the configuration the test builds: seven universes of the controller in rows
// 0 to 6, then two ports of the first node and one of the second in rows 7 to 9. Choices are
// written as "label=data".
void TestOutputsView::rowsPerUniverseKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("portEditable");
    QTest::addColumn<QStringList>("choices");
    const QStringList universes{"Universe 1=0", "Universe 2=1", "Universe 3=2"};
    // Only the DMX rows start with "Input", which shifts their other entries by one: "Universe 1"
    // is entry 2 here but entry 1 in an Art-Net row.
    QTest::newRow("DMX port") << 0 << "DMX 1" << "-" << false << (QStringList{"Input=-2", "-=-1"} + universes);
    QTest::newRow("second DMX port") << 1 << "DMX 2" << "-" << false
                                     << (QStringList{"Input=-2", "-=-1"} + universes);
    QTest::newRow("own Art-Net") << 2 << "Art-Net" << "1" << false << (QStringList{"-=-1"} + universes);
    QTest::newRow("own sACN") << 3 << "sACN" << "1" << false << (QStringList{"-=-1"} + universes);
    // RELAY is filled in by the test, because the fixture's name and uuid do not exist until the
    // relay has been made.
    QTest::newRow("relay") << 4 << "Relay port 1" << "-" << false << QStringList{"-=-1", "RELAY"};
    QTest::newRow("DALI") << 5 << "Dali 1" << "-" << false << QStringList{"-=-1", "Bus 1=0", "Bus 2=1"};
    QTest::newRow("LED pixel") << 6 << "Led Pixel 1" << "-" << false
                               << QStringList{"-=-1", "Universe 1=0", "Universe 2=1"};
    QTest::newRow("Art-Net node") << 7 << "Node21 (Art-Net Node)" << "1" << true
                                  << (QStringList{"-=-1"} + universes);
    QTest::newRow("Art-Net node port 2") << 8 << "Node21 (Art-Net Node)" << "2" << true
                                         << (QStringList{"-=-1"} + universes);
    QTest::newRow("sACN node") << 9 << "Node22 (SACN Node)" << "1" << true << (QStringList{"-=-1"} + universes);
}

void TestOutputsView::rowsPerUniverseKind()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, port);
    QFETCH(bool, portEditable);
    QFETCH(QStringList, choices);
    outputtest::Rig rig;
    // Made before the view gets the device, as the relay row must offer it as a target.
    CFixture *relay = rig.relay(QStringLiteral("Pump"));
    // The list gives the kind of each universe in row order; the two leading zeros are the two DMX
    // ports.
    CSAControllerDevice *c = rig.controller(4, {0, 0, 1, 2, 3, 4, 5});
    rig.node(c, 21, 2, QStringLiteral("10.0.0.5/255.0.0.0"));
    rig.node(c, 22, 1, QStringLiteral("10.0.0.6/255.0.0.0"));
    QOutputsView view;
    view.resize(500, 400);
    view.setDevice(c);
    QOutputsList *list = view.list();
    QCOMPARE(list->model()->rowCount(), 10);
    QCOMPARE(rowName(list, row), name);
    // The name cell also carries its row number under Qt::UserRole.
    QCOMPARE(list->model()->index(row, 0).data(Qt::UserRole).toInt(), row);
    QCOMPARE(list->model()->index(row, 1).data().toString(), port);
    QCOMPARE(portField(list, row) != nullptr, portEditable);
    // For rows without a relay this is -1 and the expected choices stay as written.
    const int relayAt = choices.indexOf(QStringLiteral("RELAY"));
    if (relayAt >= 0)
        choices[relayAt] = relay->buildDisplayName() + QLatin1Char('=') + relay->getUuid();
    QCOMPARE(comboEntries(targetCombo(list, row)), choices);
}

// The entry column is a position in the combo box, not a target. Entry 4 of a DMX row is "Universe
// 3" with target 2, after "Input", "-" and two universes; entry 2 of the DALI row is "Bus 2" with
// target 1.
void TestOutputsView::targetEditIsOneUndoStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("after");
    // "Input" has the data -2 in the list, but the universe ends up with type 0 and target -1. "-"
    // gives the same target with type 1, so the type alone tells them apart.
    QTest::newRow("DMX as input") << 0 << 0 << "type 0 kind 0 index 0 target -1";
    QTest::newRow("DMX to none") << 0 << 1 << "type 1 kind 0 index 0 target -1";
    QTest::newRow("DMX to universe 3") << 0 << 4 << "type 1 kind 0 index 0 target 2";
    QTest::newRow("Art-Net to universe 2") << 1 << 2 << "type 1 kind 1 index 0 target 1";
    QTest::newRow("DALI to bus 2") << 2 << 2 << "type 1 kind 4 index 0 target 1";
    QTest::newRow("LED pixel to none") << 3 << 0 << "type 1 kind 5 index 0 target -1";
    QTest::newRow("LED pixel to universe 2") << 3 << 2 << "type 1 kind 5 index 0 target 1";
}

void TestOutputsView::targetEditIsOneUndoStep()
{
    QFETCH(int, row);
    QFETCH(int, entry);
    QFETCH(QString, after);
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 1, 4, 5});
    QOutputsView view;
    view.setDevice(c);
    const QByteArray before = rig.configBytes();
    QKvlComboBox *combo = targetCombo(view.list(), row);
    QVERIFY(combo);
    // An entry that is already current would make no edit, and the undo count below would then
    // fail for a misleading reason.
    QVERIFY(combo->currentIndex() != entry);
    combo->setCurrentIndex(entry);
    QCOMPARE(settingsText(c->universeAt(row)), after);
    QCOMPARE(undoStack()->count(), 1);
    QVERIFY(rig.configBytes() != before);
    undoLast();
    QCOMPARE(rig.configBytes(), before);
    // The undo showed the old target again.
    QVERIFY(targetCombo(view.list(), row));
    // This compare suits output rows only: an input row would show -2 in the list against -1 in
    // the settings. None of the data rows starts as an input.
    QCOMPARE(targetCombo(view.list(), row)->currentData().toString(), c->universeAt(row)->targetText());
    redoLast();
    QCOMPARE(settingsText(c->universeAt(row)), after);
}

// Covers the path through the open popup, which setCurrentIndex in the test above skips. Entry 4
// in the second DMX row is "Universe 3", hence target 2.
void TestOutputsView::targetChosenWithTheMouse()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0});
    QOutputsView view;
    view.resize(500, 300);
    view.setDevice(c);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QKvlComboBox *combo = targetCombo(view.list(), 1);
    QVERIFY(combo);
    chooseWithMouse(combo, 4);
    QCOMPARE(settingsText(c->universeAt(1)), QStringLiteral("type 1 kind 0 index 1 target 2"));
    QCOMPARE(undoStack()->count(), 1);
    outputtest::shot(&view, QStringLiteral("outputs-view.png"));
}

void TestOutputsView::missingTargetShowsNone()
{
    outputtest::Rig rig(3, 1, 1);
    CSAControllerDevice *c = rig.controller(4, {4, 0});
    // Both targets are set before the view sees the device, so the lists are filled for the first
    // time with values they have no entry for.
    c->universeAt(0)->setTargetText(QStringLiteral("7"));
    c->universeAt(1)->setTargetText(QStringLiteral("42"));
    QOutputsView view;
    view.setDevice(c);
    // A bus that no longer exists shows "-"; the DMX list keeps "Input" first.
    QCOMPARE(targetCombo(view.list(), 0)->currentText(), QStringLiteral("-"));
    // The text is compared because falling back to the first entry would show "Input" here,
    // turning a lost target into another direction.
    QCOMPARE(targetCombo(view.list(), 1)->currentText(), QStringLiteral("-"));
    // Nothing was written back.
    QCOMPARE(c->universeAt(0)->targetText(), QStringLiteral("7"));
    // Filling a list changes its current entry too; that must not count as an edit by the user.
    QCOMPARE(undoStack()->count(), 0);
}

void TestOutputsView::nodePortField()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0});
    CSASubDevice *node = rig.node(c, 21, 2, QStringLiteral("10.0.0.5/255.0.0.0"));
    QOutputsView view;
    // Given a node instead of its controller, the view lists the node's own universes only.
    view.setDevice(node);
    QCOMPARE(view.list()->model()->rowCount(), 2);
    QKvlIntEdit *field = portField(view.list(), 0);
    QVERIFY(field);
    QCOMPARE(field->minimum(), 1);
    QCOMPARE(field->maximum(), 100);
    const QByteArray before = rig.configBytes();
    // The field counts from 1 and the index from 0, so 3 is stored as index 2, and the undo
    // returns to index 0.
    field->setValue(3);
    QCOMPARE(node->universeAt(0)->index(), 2);
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    QCOMPARE(node->universeAt(0)->index(), 0);
    QCOMPARE(rig.configBytes(), before);
}

void TestOutputsView::staleRowIsIgnored()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0});
    QOutputsView view;
    view.setDevice(c);
    // Fetched while the universe still exists, so that the editor outlives the row's universe.
    QKvlComboBox *combo = targetCombo(view.list(), 1);
    // The universe goes behind the view's back.
    CSADeviceUniverse *gone = c->universeAt(1);
    {
        QTimerLocker lock(QStringLiteral("output test"));
        // Removing only detaches the universe; the object stays alive and the test has to delete
        // it further down.
        rig.manager->removeUniverseFromDevice(c, gone);
    }
    // Would be "Universe 2" for a DMX row. The edit must be dropped, since the universe no longer
    // belongs to the device.
    combo->setCurrentIndex(3);
    QCOMPARE(undoStack()->count(), 0);
    // Comes before the delete, because until the rows are filled again the second one may still
    // refer to the removed universe.
    view.setDevice(c);
    delete gone;
    // A device outside the configuration is not edited either.
    CSAControllerDevice loose(nullptr, QStringLiteral("Loose"), QString());
    loose.setDeviceType(4);
    loose.insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 0), -1);
    view.setDevice(&loose);
    // The entry differs from the current target 0, so a view that did edit would leave target 1
    // and an undo step.
    targetCombo(view.list(), 0)->setCurrentIndex(3);
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(loose.universeAt(0)->targetText(), QStringLiteral("0"));
    // The loose device is declared after the view and so destroyed before it; the view must let go
    // of it first.
    view.setDevice(nullptr);
}

void TestOutputsView::toolBarPerDevice_data()
{
    QTest::addColumn<int>("which"); // 0 none, 1 type 4 controller, 2 type 0 controller, 3 Art-Net node
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("edit");
    QTest::newRow("no device") << 0 << false << false << false;
    QTest::newRow("controller taking nodes") << 1 << true << true << false;
    QTest::newRow("controller without nodes") << 2 << true << false << false;
    QTest::newRow("Art-Net node") << 3 << true << false << true;
}

void TestOutputsView::toolBarPerDevice()
{
    QFETCH(int, which);
    QFETCH(bool, bar);
    QFETCH(bool, add);
    QFETCH(bool, edit);
    outputtest::Rig rig;
    CSAControllerDevice *four = rig.controller(4, {0});
    CSAControllerDevice *zero = rig.controller(0, {0});
    CSASubDevice *node = rig.node(four, 21, 1, QStringLiteral("10.0.0.5/255.0.0.0"));
    QOutputsView view;
    view.resize(400, 300);
    // isVisible() is false for any child of a hidden window, so the view has to be shown for the
    // checks below to mean something.
    view.show();
    // The casts give the branches of the conditional one common type, as controllers and nodes are
    // different classes.
    view.setDevice(which == 1 ? static_cast<CSADevice *>(four)
                   : which == 2 ? static_cast<CSADevice *>(zero)
                   : which == 3 ? static_cast<CSADevice *>(node)
                                : nullptr);
    QCOMPARE(view.toolBar()->isVisible(), bar);
    // Without a tool bar the actions are not looked at, and the expected value is simply false.
    QCOMPARE(bar && view.addAction()->isVisible(), add);
    QCOMPARE(bar && view.editAction()->isVisible(), edit);
    outputtest::shot(&view, QStringLiteral("outputs-tool-bar-%1.png").arg(which));
}

void TestOutputsView::numberOfUniverses_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("after");
    // QString::arg replaces each occurrence of %1, so arg(2) gives "index 2 target 2". An added
    // universe is thus expected to continue the numbering in both port and target.
    const QString artNet = QStringLiteral("type 1 kind 1 index %1 target %1");
    QTest::newRow("4 to 2") << 4 << 2 << true << QStringList{artNet.arg(0), artNet.arg(1)};
    QTest::newRow("2 to 4") << 2 << 4 << true
                            << QStringList{artNet.arg(0), artNet.arg(1), artNet.arg(2), artNet.arg(3)};
    QTest::newRow("cancelled") << 4 << 2 << false
                               << QStringList{artNet.arg(0), artNet.arg(1), artNet.arg(2), artNet.arg(3)};
    QTest::newRow("unchanged") << 3 << 3 << true << QStringList{artNet.arg(0), artNet.arg(1), artNet.arg(2)};
}

void TestOutputsView::numberOfUniverses()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, accepted);
    QFETCH(QStringList, after);
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0});
    CSASubDevice *node = rig.node(c, 21, from, QStringLiteral("10.0.0.5/255.0.0.0"));
    QOutputsView view;
    view.setDevice(node);
    QString label;
    // Called in place of running the dialog. Any other dialog is rejected, which leaves the label
    // empty and fails the compare after the trigger.
    view.setDialogRunner([&](QDialog *dialog) {
        auto *spin = dynamic_cast<QDialogSpinBox *>(dialog);
        if (!spin)
            return int(QDialog::Rejected);
        label = spin->label()->text();
        // A failing QCOMPARE leaves its function with a plain return, which does not compile in a
        // lambda returning int; the inner lambda returns void. A failure is still recorded, but
        // the runner goes on.
        [&] { QCOMPARE(spin->value(), from); }();
        spin->spinBox()->setValue(to);
        return int(accepted ? QDialog::Accepted : QDialog::Rejected);
    });
    const QByteArray before = rig.configBytes();
    // Keeps the pointers, not copies, to show after the undo that the same objects are back in the
    // same order.
    QList<CSADeviceUniverse *> old;
    for (int i = 0; i < node->universeCount(true); ++i)
        old << node->universeAt(i);
    view.editAction()->trigger();
    QCOMPARE(label, QStringLiteral("Number of universes"));
    QStringList now;
    for (int i = 0; i < node->universeCount(true); ++i) {
        now << settingsText(node->universeAt(i));
        // Holds for added universes too: they take the address of their node.
        QCOMPARE(node->universeAt(i)->address(), node->address());
    }
    QCOMPARE(now, after);
    QCOMPARE(view.list()->model()->rowCount(), after.size());
    // Cancelling and accepting the same number must both leave the configuration and the undo
    // stack untouched.
    const bool changed = accepted && from != to;
    QCOMPARE(undoStack()->count(), changed ? 1 : 0);
    if (!changed) {
        QCOMPARE(rig.configBytes(), before);
        return;
    }
    if (to < from)
        QCOMPARE(undoStack()->text(0), QStringLiteral("Edit universe"));
    undoLast();
    QCOMPARE(rig.configBytes(), before);
    // After "4 to 2" the two removed universes must return as the original objects, so the undo
    // step has to keep them alive meanwhile.
    for (int i = 0; i < old.size(); ++i)
        QCOMPARE(node->universeAt(i), old.at(i));
    QCOMPARE(view.list()->model()->rowCount(), from);
}

void TestOutputsView::addNodeFromTheToolBar()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0});
    QOutputsView view;
    view.setDevice(c);
    QVERIFY(view.addAction()->isVisible());
    QString title;
    view.setDialogRunner([&](QDialog *dialog) {
        auto *add = dynamic_cast<QDialogAddSubDevice *>(dialog);
        if (!add)
            return int(QDialog::Rejected);
        title = add->title();
        // Entry 1 is the Art-Net node, as the row name checked below shows.
        add->typeBox()->setCurrentIndex(1);
        add->universeField()->setValue(2);
        add->ipField()->setAddress(QHostAddress(QStringLiteral("10.0.0.7")));
        // The dialog is never run here, so accept() is called directly as well as reported by the
        // return value.
        add->accept();
        return int(QDialog::Accepted);
    });
    const QByteArray before = rig.configBytes();
    view.addAction()->trigger();
    QCOMPARE(title, QStringLiteral("Add sub-device"));
    QCOMPARE(c->followerCount(), 1);
    // The node's universes join the table at once.
    QCOMPARE(view.list()->model()->rowCount(), 3);
    // No name was entered: it is made from the node type and the IP address, and the view appends
    // the type in brackets.
    QCOMPARE(rowName(view.list(), 1), QStringLiteral("Art-Net Node - 10.0.0.7 (Art-Net Node)"));
    QCOMPARE(undoStack()->count(), 1);
    // One undo takes back the node together with its two universes.
    undoLast();
    QCOMPARE(c->followerCount(), 0);
    QCOMPARE(rig.configBytes(), before);
}

void TestOutputsView::selectionIsSemiBold()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0, 0});
    QOutputsView view;
    view.resize(400, 300);
    view.setDevice(c);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Registered before the spy is made, so that the spy can record a signal argument of this
    // type.
    qRegisterMetaType<QList<CSADeviceUniverse *>>();
    QSignalSpy told(view.list(), &QOutputsList::selectionChanged);
    QOutputsList *list = view.list();
    // The click goes to the name cell, since in column 2 the combo box would take it.
    const QRect name = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    QCOMPARE(told.count(), 1);
    QCOMPARE(list->selectedUniverses(), QList<CSADeviceUniverse *>{c->universeAt(1)});
    const QFont selected = list->model()->index(1, 0).data(Qt::FontRole).value<QFont>();
    const QFont other = list->model()->index(0, 0).data(Qt::FontRole).value<QFont>();
    QVERIFY(selected.weight() > other.weight());
    // Selecting null clears the view's own list of universes as well as the selection model, and
    // the two must agree.
    list->selectUniverse(nullptr);
    QVERIFY(list->selectedUniverses().isEmpty());
    QVERIFY(!list->selectionModel()->hasSelection());
}

void TestOutputsView::inTheTriggerTabView()
{
    outputtest::Rig rig;
    CSAControllerDevice *c = rig.controller(4, {0, 0});
    QTriggerTabView tabs;
    QVERIFY(!tabs.tabBar()->isTabEnabled(QTriggerTabView::OutputsTab));
    auto *view = new QOutputsView;
    // The tab view becomes the parent and so deletes the view; the test must not.
    tabs.setOutputsView(view);
    QCOMPARE(view->parentWidget(), &tabs);
    QVERIFY(tabs.tabBar()->isTabEnabled(QTriggerTabView::OutputsTab));
    QVERIFY(tabs.tabBar()->tabToolTip(QTriggerTabView::OutputsTab).isEmpty());
    QCOMPARE(tabs.outputsPlaceholder(), static_cast<QWidget *>(view));
    tabs.setDevice(c);
    QCOMPARE(view->device(), c);
    QCOMPARE(tabs.outputsView()->device(), c);
    QCOMPARE(view->list()->model()->rowCount(), 2);
    tabs.setDevice(nullptr);
    QCOMPARE(view->list()->model()->rowCount(), 0);
    // The tab view is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the tool bar itself was hidden.
    QVERIFY(!view->toolBar()->isVisibleTo(view));
}

// Supplies a main with an application object, which widgets need. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOutputsView)
#include "tst_outputsview.moc"
