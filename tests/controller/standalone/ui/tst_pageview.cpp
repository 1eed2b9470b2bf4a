// The stand-alone page view: the state line and which controls a device
// enables, the devices each write goes to (followers, the device view's
// selection, the question about followers, rules with issues), the paths
// the choosers give, read, test and location hand-overs, the lists, and
// the switch to the new configuration after another project.

#include "PageViewsTestSupport.h"

#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "QImageButton.h"
#include "QSplitButton.h"
#include "QTabWidgetStandAlone.h"
#include "QtKvlStandAlonePageView.h"
#include "sStandAloneModelInfo.h"
#include "NextModal.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using pageviewstest::Rig;

namespace pageviewtest {

// Model 1 keeps files and writes for the cloud, model 2 keeps files only,
// model 0 neither.
inline void setModels(QtKvlStandAloneManager &manager)
{
    // The index is the device type that a test gives with setDeviceType(); entry 0 keeps its
    // default values.
    QVector<sStandAloneModelInfo> table(3);
    table[1].showMemory = true;
    table[1].cloud = true;
    table[2].showMemory = true;
    manager.setModelTable(table);
}

// One recorded call of writeShow. The mode is 0 for the device's memory, 1 for a folder and 2 for
// a cloud file; -1 is only the start value, so a record that was never filled cannot pass for a
// memory write.
struct Write
{
    QStringList devices;
    int mode = -1;
    QString path;
};

// The view with every hook answered and recorded.
struct Hooks
{
    // Membership answers the hardware hooks. The pointers are only compared, so a device that is
    // gone may stay in the set.
    QSet<const CSADevice *> connected;
    QSet<const CSADevice *> withFiles;
    QList<CSADeviceInterface *> selection;
    QList<Write> writes;
    QStringList tests, reads, locations, questions, messages, finished;
    QList<int> answers; // 0 Yes; No when none is left
    // Answer of the save question that comes before a read; false stops the read.
    bool saveOk = true;
    bool locationAccepted = true;
    // An empty folder or file stands for a cancelled chooser. proposed keeps the name the view
    // offered for the cloud file.
    QString folder, file, proposed;
    QStringList texts; // title, text, file name of the list dialogs
    int wizardCloses = 0;

    // The lambdas hold a pointer to this object, so it must outlive the view and stay where it is;
    // the tests declare it before the view for that reason. Answers are looked up when a hook is
    // called, so a test may change the fields after wiring. Setting a single hook back to nullptr
    // makes the view open its own dialog instead.
    void wire(QtKvlStandAlonePageView &view)
    {
        view.hardwarePresent = [this](const CSADevice *d) { return connected.contains(d); };
        view.hardwareOffersFiles = [this](const CSADevice *d) { return withFiles.contains(d); };
        view.selectedDevices = [this]() { return selection; };
        view.writeShow = [this](const QList<CSADevice *> &devices, int mode, const QString &path) {
            Write w;
            // Names are kept in the order handed over, so a test compares both which devices are
            // written and in which sequence.
            for (CSADevice *d : devices)
                w.devices << d->name();
            w.mode = mode;
            w.path = path;
            writes << w;
            return true;
        };
        view.testShow = [this](CSADevice *d) { tests << d->name(); return true; };
        view.readShow = [this](CSADevice *d) { reads << d->name(); return true; };
        view.writeLocation = [this](CSADevice *d) { locations << d->name(); return true; };
        view.question = [this](const QString &title, const QString &text) {
            questions << title + QLatin1Char('|') + text;
            // Each question uses up one answer. With answers {0} the first question gets Yes and a
            // second one gets 1, No, so a question the test did not expect is not confirmed.
            return answers.isEmpty() ? 1 : answers.takeFirst();
        };
        view.message = [this](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; };
        view.maybeSave = [this]() { return saveOk; };
        view.closeDeviceWizard = [this]() { ++wizardCloses; };
        view.readWriteFinished = [this](const QString &text) { finished << text; };
        view.chooseFolder = [this]() { return folder; };
        view.chooseXsaFile = [this](const QString &name) { proposed = name; return file; };
        view.runLocationDialog = [this]() { return locationAccepted; };
        view.showText = [this](const QString &title, const QString &text, const QString &fileName) {
            // Replaced with each call, unlike the lists above, which grow.
            texts = QStringList{title, text, fileName};
        };
    }
};

// A controller ready to write: active, connected, one scene entry.
inline CSAControllerDevice *writable(Rig &rig, Hooks &hooks, const QString &name, int type = 1)
{
    // Zone and scene take their names from the device: "L" gets scene "LS" in zone "LZ". Two
    // writable controllers in one rig therefore do not share a scene. Type 1 is the model with
    // both files and cloud once setModels() has run.
    CSAControllerDevice *d = rig.controller(name, 1);
    d->setDeviceType(type);
    d->setActive(true);
    // Connected only means that the hook says so; it takes effect in a view wired to the same
    // Hooks.
    hooks.connected.insert(d);
    rig.addScene(name + QStringLiteral("Z"), name + QStringLiteral("S"));
    rig.hold(d->pageAt(0), {name + QStringLiteral("S")});
    return d;
}

inline QAction *menuEntry(QSplitButton *button, const QString &text)
{
    // The text must match exactly; an entry that is disabled is still returned, and pickEntry()
    // looks at that.
    for (QAction *action : button->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Runs a write entry as the user picks it: the button's own part when it
// shows that entry, else the entry of its menu. False when neither offers
// it enabled.
inline bool pickEntry(QSplitButton *button, const QString &text)
{
    // Which entry the button shows on its own part can change, so a test names the entry by its
    // text and need not know where it sits.
    if (button->currentText() == text) {
        button->click();
        return true;
    }
    QAction *action = menuEntry(button, text);
    if (!action || !action->isEnabled())
        return false;
    // Triggering the action directly runs it without opening the menu, whose popup would otherwise
    // wait for input.
    action->trigger();
    return true;
}

} // namespace pageviewtest

using PageHooks = pageviewtest::Hooks;

// The class has no fields: each test builds its own Rig, then its Hooks, then the view, and wires
// the two. Locals are destroyed in reverse, so the view goes first, while the hooks it calls and
// the devices it shows still exist. A test then drives the view by mouse, through the split
// button's entries or by calling a slot directly, and reads from Hooks what the view asked for.
// Tests that send mouse clicks show the view and wait for its window first.
class TestPageView : public QObject
{
    Q_OBJECT

private slots:
    void enabling_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("entries");
        QTest::addColumn<bool>("nativeRules");
        QTest::addColumn<bool>("rules");
        // read, test, location, entry 0, 1, 2, write, scenes list, triggers list
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("tip");
        // In these rows the write button is on exactly when at least one of its three entries is.
        // The entries are memory, folder and cloud file, in that order.
        QTest::newRow("no device") << false << 1 << false << false << false << false << false << false
                                   << "000000000" << "No device selected";
        QTest::newRow("ready") << true << 1 << true << true << true << true << false << false << "111111110"
                               << "";
        QTest::newRow("no files to read") << true << 1 << true << true << false << true << false << false
                                          << "011111110" << "";
        // The device is connected, so read, test and location stay on, but nothing can be written:
        // all three entries are off, and the write button with them.
        QTest::newRow("pages without entries") << true << 1 << true << true << true << false << false << false
                                               << "111000000" << "The project is invalid";
        QTest::newRow("rules, not native") << true << 1 << true << true << true << false << false << true
                                           << "111000000" << "The project is invalid";
        // Rules alone are enough to write when the device runs them natively. The two list buttons
        // swap compared with "ready": no scenes to list, but triggers.
        QTest::newRow("native rules only") << true << 1 << true << true << true << false << true << true
                                           << "111111101" << "";
        // Only the memory needs the hardware. In "000011110" the first four places are off, while
        // folder and cloud file stay on. The tip gives the reason for the memory entry even though
        // the button itself is enabled.
        QTest::newRow("not connected") << true << 1 << true << false << false << true << false << false
                                       << "000011110" << "The device is invalid";
        // An inactive device loses read, test, location and memory although it is connected. Type
        // 2 has no cloud, so the folder is the one entry left.
        QTest::newRow("not active") << true << 2 << false << true << true << true << false << false
                                    << "000010110" << "The device is disconnected";
        // Type 0 neither keeps files nor writes for the cloud, which leaves the memory as its only
        // target.
        QTest::newRow("model without files") << true << 0 << true << true << true << true << false << false
                                             << "111100110" << "";
    }
    void enabling()
    {
        QFETCH(bool, withDevice);
        QFETCH(int, type);
        QFETCH(bool, active);
        QFETCH(bool, connected);
        QFETCH(bool, files);
        QFETCH(bool, entries);
        QFETCH(bool, nativeRules);
        QFETCH(bool, rules);
        QFETCH(QString, enabled);
        QFETCH(QString, tip);
        Rig rig;
        pageviewtest::setModels(rig.manager);
        PageHooks hooks;
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 2);
        d->setDeviceType(type);
        d->setActive(active);
        d->setNativeTsa(nativeRules);
        if (connected)
            hooks.connected.insert(d);
        if (files)
            hooks.withFiles.insert(d);
        if (entries) {
            rig.addScene(QStringLiteral("Z"), QStringLiteral("S"));
            // The scene sits on the second of two pages, so a check that looked at the first page
            // alone would call the project empty.
            rig.hold(d->pageAt(1), {QStringLiteral("S")});
        }
        if (rules)
            d->insertTrigger(new CSATrigger(QStringLiteral("R"), int(CSATrigger::User)), -1);
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        // setDevice() alone must bring the controls up to date. OnUpdateView() is not called,
        // because a refresh may move the view to the configuration's first controller, which would
        // spoil the row without a device.
        view.setDevice(withDevice ? d : nullptr);
        QString shown;
        // The buttons have different classes, so the list names QWidget * as their common type.
        // Each adds one digit, in the order of the column's comment.
        for (QWidget *w : std::initializer_list<QWidget *>{view.readButton(), view.testButton(), view.locationButton()})
            shown += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        for (int entry = 0; entry < 3; ++entry)
            shown += view.isWriteEntryEnabled(entry) ? QLatin1Char('1') : QLatin1Char('0');
        for (QWidget *w : std::initializer_list<QWidget *>{view.writeButton(), view.scenesListButton(),
                                                           view.triggersListButton()})
            shown += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(shown, enabled);
        QCOMPARE(view.writeButton()->toolTip(), tip);
        if (!withDevice) {
            QVERIFY(view.nameLabel()->text().isEmpty());
            QVERIFY(view.modelLabel()->text().isEmpty());
            QCOMPARE(view.currentPage(), nullptr);
        }
    }

    // A follower names its leader first and shows the leader's pages.
    void stateLine()
    {
        Rig rig;
        CSAControllerDevice *leader = rig.controller(QStringLiteral("Lead"), 2);
        CSAControllerDevice *follower = rig.follower(leader, QStringLiteral("Next"));
        // The serial is set on the follower only, so that the label can be seen with a number here
        // and empty for the leader below.
        follower->setDeviceType(0);
        follower->setSerial(QStringLiteral("4711"));
        PageHooks hooks;
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(follower);
        QCOMPARE(view.nameLabel()->text(), QStringLiteral("Lead \\ Next"));
        QCOMPARE(view.modelLabel()->text(), QStringLiteral(": ") + follower->modelName());
        QCOMPARE(view.serialLabel()->text(), QStringLiteral("(4711)"));
        // The index counts the leader's pages, since a follower shows those: index 1 is the
        // leader's second page.
        view.setCurrentPageIndex(1);
        QCOMPARE(view.currentPage(), leader->pageAt(1));
        view.setDevice(leader);
        QCOMPARE(view.nameLabel()->text(), QStringLiteral("Lead"));
        QVERIFY(view.serialLabel()->text().isEmpty());
    }

    // Nothing selected: the device and its controller followers, no
    // question; the touch follower is not written.
    void writeProjectWithFollowers()
    {
        Rig rig;
        pageviewtest::setModels(rig.manager);
        PageHooks hooks;
        CSAControllerDevice *leader = pageviewtest::writable(rig, hooks, QStringLiteral("L"));
        rig.follower(leader, QStringLiteral("F1"));
        // The touch panel is put between the two controllers on purpose: skipping it must not end
        // the walk, so F2 is still expected after F1.
        leader->addFollower(new CSATouchDevice(0, QStringLiteral("Touch")), -1);
        rig.follower(leader, QStringLiteral("F2"));
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(leader);
        view.resize(700, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.writeButton()->currentText(), QStringLiteral("Write project"));
        // Ten pixels from the left edge hits the part of the button that runs the entry shown, not
        // the part that opens the menu.
        QTest::mouseClick(view.writeButton(), Qt::LeftButton, Qt::NoModifier, QPoint(10, view.writeButton()->height() / 2));
        QCOMPARE(hooks.writes.size(), 1);
        QCOMPARE(hooks.writes.first().devices, (QStringList{QStringLiteral("L"), QStringLiteral("F1"), QStringLiteral("F2")}));
        QCOMPARE(hooks.writes.first().mode, 0);
        QVERIFY(hooks.writes.first().path.isEmpty());
        QVERIFY(hooks.questions.isEmpty());
        // One write through the split button closes the wizard at least twice, so only a lower
        // bound is checked.
        QVERIFY(hooks.wizardCloses >= 2);
    }

    void followerQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("followerActive");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("questions");
        QTest::newRow("No") << 1 << true << QStringList{QStringLiteral("L")} << 1;
        QTest::newRow("Yes") << 0 << true << QStringList{QStringLiteral("L"), QStringLiteral("F")} << 1;
        // Yes is prepared but must not be used: the inactive follower is no choice for the memory,
        // so nothing is asked. If the question came up after all, the count would be 1 instead of
        // 0.
        QTest::newRow("inactive follower") << 0 << false << QStringList{QStringLiteral("L")} << 0;
    }
    // A selected leader whose follower is not selected: the question, and
    // for the memory only active followers are offered.
    void followerQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, followerActive);
        QFETCH(QStringList, written);
        QFETCH(int, questions);
        Rig rig;
        PageHooks hooks;
        CSAControllerDevice *leader = pageviewtest::writable(rig, hooks, QStringLiteral("L"));
        // The follower is not in the connected set, and the Yes row still expects it to be
        // written.
        rig.follower(leader, QStringLiteral("F"))->setActive(followerActive);
        hooks.selection = {leader};
        hooks.answers = {answer};
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(leader);
        // Calling the slot with the entry's id goes past the button, so its enabled state plays no
        // part here.
        view.onSplitButtonClicked(QtKvlStandAlonePageView::WriteMemory);
        QCOMPARE(hooks.questions.size(), questions);
        if (questions)
            QCOMPARE(hooks.questions.first(), QStringLiteral("Write|Write on follower devices too?"));
        QCOMPARE(hooks.writes.size(), 1);
        QCOMPARE(hooks.writes.first().devices, written);
    }

    // The write goes to the controller the view shows: a selected touch
    // panel stands for its controller; a selection without the shown
    // controller leaves the view's own target.
    void writeTargetIsTheShownController_data()
    {
        // The rows name the device by text because the devices are created only inside the test.
        QTest::addColumn<QString>("selected");
        QTest::newRow("touch panel") << QStringLiteral("Touch");
        QTest::newRow("another controller") << QStringLiteral("O");
        // An empty name matches neither branch of the test, so the selection stays empty.
        QTest::newRow("nothing") << QString();
    }
    void writeTargetIsTheShownController()
    {
        QFETCH(QString, selected);
        Rig rig;
        PageHooks hooks;
        CSAControllerDevice *leader = pageviewtest::writable(rig, hooks, QStringLiteral("L"));
        auto *touch = new CSATouchDevice(0, QStringLiteral("Touch"));
        leader->addFollower(touch, -1);
        // The other controller could be written just as well: active, connected and with a scene.
        // Only the choice of the target keeps it out.
        CSAControllerDevice *other = pageviewtest::writable(rig, hooks, QStringLiteral("O"));
        if (selected == QLatin1String("Touch"))
            hooks.selection = {touch};
        else if (selected == QLatin1String("O"))
            hooks.selection = {other};
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(leader);
        view.onSplitButtonClicked(QtKvlStandAlonePageView::WriteMemory);
        QCOMPARE(hooks.writes.size(), 1);
        QCOMPARE(hooks.writes.first().devices, QStringList{QStringLiteral("L")});
        // The selected panel or other controller must not lead to a refusal either.
        QVERIFY(hooks.messages.isEmpty());
    }

    // The configurations go (another project opened): the view no longer
    // names their controller (nor its pages), and its refresh shows the new
    // configuration's first one.
    void aConfigurationThatGoesIsLetGo()
    {
        Rig rig;
        PageHooks hooks;
        CSAControllerDevice *leader = pageviewtest::writable(rig, hooks, QStringLiteral("L"));
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(leader);
        // Refreshing once while the configuration is still there shows that the view keeps its
        // device as long as nothing was replaced.
        view.OnUpdateView();
        QCOMPARE(view.device(), leader);
        QVERIFY(view.currentPage());

        // leader is not used again after this call. Its address remains in hooks.connected, where
        // it serves as a key and is not followed.
        rig.manager.clearConfigurations();
        // Checked before any refresh: the view must have dropped the device and the page by
        // itself, not only when it is next updated.
        QVERIFY(!view.device());
        QVERIFY(!view.currentPage());
        // The rig's own configuration is replaced before writable() runs, so that controller O is
        // created in the new one and the refresh can find it.
        rig.config = rig.manager.newConfig(QStringLiteral("Other"), -1);
        rig.config->setManager(&rig.project);
        rig.manager.setCurrentConfig(rig.config);
        CSAControllerDevice *other = pageviewtest::writable(rig, hooks, QStringLiteral("O"));
        view.OnUpdateView();
        QCOMPARE(view.device(), other);
        QCOMPARE(view.nameLabel()->text(), QStringLiteral("O"));
    }

    // Writing an inactive device's memory is refused with its reason, and
    // the end of the write is told.
    void writeInactiveDevice()
    {
        Rig rig;
        PageHooks hooks;
        CSAControllerDevice *d = pageviewtest::writable(rig, hooks, QStringLiteral("D"));
        // writable() made the device active; it is still connected and has a scene, so activity is
        // the only thing that stands in the way.
        d->setActive(false);
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(d);
        view.onWriteShowPressed();
        QVERIFY(hooks.writes.isEmpty());
        // The same reason goes two ways: to the message with a title in front, and to
        // readWriteFinished without one.
        QCOMPARE(hooks.messages,
                 QStringList{QStringLiteral("Write memory|Impossible to write the memory!\nDevice not activated.")});
        QCOMPARE(hooks.finished, QStringList{QStringLiteral("Impossible to write the memory!\nDevice not activated.")});
        // The result line tells it too.
        QCOMPARE(view.resultText(), hooks.finished.first());
        // Other ids of the split button do nothing.
        view.onSplitButtonClicked(7);
        QVERIFY(hooks.writes.isEmpty());
    }

    void writeToComputer_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("brokenRule");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("cancelled") << QString() << false << false << 1 << QStringList();
        // The rule is broken, but the device is only shown and not selected, so its rules are not
        // checked and no question comes.
        QTest::newRow("device shown, rules not examined") << "/tmp/shows" << false << true << 1
                                                          << QStringList{QStringLiteral("D")};
        QTest::newRow("selected, rules fine") << "/tmp/shows" << true << false << 1 << QStringList{QStringLiteral("D")};
        // Rows with the same project and opposite answers: No drops the write, Yes lets it
        // through.
        QTest::newRow("selected, issues, No") << "/tmp/shows" << true << true << 1 << QStringList();
        QTest::newRow("selected, issues, Yes") << "/tmp/shows" << true << true << 0 << QStringList{QStringLiteral("D")};
    }
    void writeToComputer()
    {
        QFETCH(QString, folder);
        QFETCH(bool, select);
        QFETCH(bool, brokenRule);
        QFETCH(int, answer);
        QFETCH(QStringList, written);
        Rig rig;
        pageviewtest::setModels(rig.manager);
        PageHooks hooks;
        CSAControllerDevice *d = pageviewtest::writable(rig, hooks, QStringLiteral("D"));
        // Not connected: a folder is written all the same.
        hooks.connected.clear();
        if (brokenRule) {
            auto *rule = new CSATrigger(QStringLiteral("Broken"), int(CSATrigger::User));
            // An active rule with nothing else set is what the check reports as an issue.
            rule->setActive(true);
            d->insertTrigger(rule, -1);
        }
        if (select)
            hooks.selection = {d};
        hooks.answers = {answer};
        // Nothing is created at this path, because the writeShow hook only records it.
        hooks.folder = folder;
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(d);
        QVERIFY(view.isWriteEntryEnabled(QtKvlStandAlonePageView::WriteFolder));
        QVERIFY(pageviewtest::pickEntry(view.writeButton(), QStringLiteral("Write to computer")));
        // An empty list covers two ways to stop: no folder was chosen, or the question was
        // answered No.
        if (written.isEmpty()) {
            QVERIFY(hooks.writes.isEmpty());
        } else {
            QCOMPARE(hooks.writes.size(), 1);
            QCOMPARE(hooks.writes.first().devices, written);
            QCOMPARE(hooks.writes.first().mode, 1);
            QCOMPARE(hooks.writes.first().path, folder);
        }
        // The condition takes in both flags before the choice: only a selected device with a
        // broken rule brings the question, once.
        QCOMPARE(hooks.questions.size(), select && brokenRule ? 1 : 0);
        if (!hooks.questions.isEmpty()) {
            // The start, the rule's name and the closing question are checked, not the wording of
            // the issue between them.
            QVERIFY(hooks.questions.first().startsWith(QStringLiteral("Write|Issues were found in your trigger settings.\n\n")));
            QVERIFY(hooks.questions.first().contains(QStringLiteral("Broken")));
            QVERIFY(hooks.questions.first().endsWith(
                QStringLiteral("\n\nDo you wish to proceed with writing the project into the memory anyway?")));
        }
    }

    // "Write for cloud": the device alone, into the file chosen from its
    // project name; no answer writes nothing.
    void writeForCloud()
    {
        Rig rig;
        pageviewtest::setModels(rig.manager);
        PageHooks hooks;
        CSAControllerDevice *leader = pageviewtest::writable(rig, hooks, QStringLiteral("L"));
        // An active follower is present so that the test can show that it is neither written nor
        // asked about.
        rig.follower(leader, QStringLiteral("F"))->setActive(true);
        leader->setProject(QStringLiteral("Evening"));
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(leader);
        // The chooser still returns an empty name on this first run. The recorded proposal proves
        // that it was reached, and the missing write that its empty answer was respected.
        view.onSplitButtonClicked(QtKvlStandAlonePageView::WriteXsa);
        QCOMPARE(hooks.proposed, QStringLiteral("Evening"));
        QVERIFY(hooks.writes.isEmpty());
        hooks.file = QStringLiteral("/tmp/evening.xsa");
        QVERIFY(pageviewtest::pickEntry(view.writeButton(), QStringLiteral("Write for cloud")));
        QCOMPARE(hooks.writes.size(), 1);
        QCOMPARE(hooks.writes.first().devices, QStringList{QStringLiteral("L")});
        QCOMPARE(hooks.writes.first().mode, 2);
        QCOMPARE(hooks.writes.first().path, QStringLiteral("/tmp/evening.xsa"));
        QVERIFY(hooks.questions.isEmpty());
    }

    // Read, test and location through their buttons.
    void readTestLocation()
    {
        Rig rig;
        pageviewtest::setModels(rig.manager);
        PageHooks hooks;
        CSAControllerDevice *d = pageviewtest::writable(rig, hooks, QStringLiteral("D"));
        // The read button needs this as well as the connection; without it the clicks below would
        // reach a disabled button.
        hooks.withFiles.insert(d);
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(d);
        view.resize(700, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The same button is pressed twice with only the save answer changed, so the first empty
        // list is due to the refusal alone.
        hooks.saveOk = false;
        QTest::mouseClick(view.readButton(), Qt::LeftButton);
        QVERIFY(hooks.reads.isEmpty());
        hooks.saveOk = true;
        QTest::mouseClick(view.readButton(), Qt::LeftButton);
        QCOMPARE(hooks.reads, QStringList{QStringLiteral("D")});
        QTest::mouseClick(view.testButton(), Qt::LeftButton);
        QCOMPARE(hooks.tests, QStringList{QStringLiteral("D")});
        // Rejecting the location dialog must keep the command from the device; accepting it sends
        // the command once.
        hooks.locationAccepted = false;
        QTest::mouseClick(view.locationButton(), Qt::LeftButton);
        QVERIFY(hooks.locations.isEmpty());
        hooks.locationAccepted = true;
        QTest::mouseClick(view.locationButton(), Qt::LeftButton);
        QCOMPARE(hooks.locations, QStringList{QStringLiteral("D")});
        // Five presses, five closes: the read that was refused and the location that was cancelled
        // count too.
        QCOMPARE(hooks.wizardCloses, 5);
    }

    void lists()
    {
        Rig rig;
        PageHooks hooks;
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 1);
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(d);
        // The slots are called directly because the list buttons are off while there is nothing to
        // list.
        view.onWriteSceneListPressed();
        view.onWriteTCAListPressed();
        QCOMPARE(hooks.messages, (QStringList{QStringLiteral("Scenes|No scenes found for this device."),
                                              QStringLiteral("Triggers|No triggers found for this device.")}));
        rig.addScene(QStringLiteral("Z"), QStringLiteral("Dawn"));
        rig.hold(d->pageAt(0), {QStringLiteral("Dawn")});
        // The scene was added after setDevice(), so the view is refreshed before its button is
        // looked at.
        view.OnUpdateView();
        QVERIFY(view.scenesListButton()->isEnabled());
        view.resize(700, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.scenesListButton(), Qt::LeftButton);
        // value() gives an empty string when no dialog was recorded, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(hooks.texts.value(0), QStringLiteral("Scenes"));
        QCOMPARE(hooks.texts.value(1), rig.manager.sceneListText(d));
        // The comparison above would also hold for two empty texts; this makes sure that the scene
        // is really listed.
        QVERIFY(hooks.texts.value(1).contains(QStringLiteral("Dawn")));
        QCOMPARE(hooks.texts.value(2), QStringLiteral("STAND_ALONE_SCENES"));
    }

    // Another project's configuration: the view moves to its first device.
    void configurationReplaced()
    {
        Rig rig;
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 1);
        PageHooks hooks;
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        view.setDevice(d);
        view.OnUpdateView();
        QCOMPARE(view.device(), d);
        // Unlike a cleared manager, the old configuration and its device still exist here. It is
        // the change of the current configuration that must move the view.
        CSAConfig *next = rig.manager.newConfig(QStringLiteral("Next"), -1);
        auto *first = new CSAControllerDevice(next, QStringLiteral("N"), QString());
        rig.manager.insertDeviceIntoConfig(next, first, -1);
        rig.manager.setCurrentConfig(next);
        view.OnUpdateView();
        QCOMPARE(view.device(), first);
        QCOMPARE(view.nameLabel()->text(), QStringLiteral("N"));
        // With no current configuration a refresh must leave the view as it is for a null device,
        // down to the tip.
        rig.manager.setCurrentConfig(nullptr);
        view.OnUpdateView();
        QCOMPARE(view.device(), nullptr);
        QCOMPARE(view.writeButton()->toolTip(), QStringLiteral("No device selected"));
    }

    // The list and message dialogs the view opens itself: wide enough for
    // the list's lines, and gone after Ok.
    void ownDialogs()
    {
        Rig rig;
        PageHooks hooks;
        CSAControllerDevice *d = rig.controller(QStringLiteral("D"), 1);
        rig.addScene(QStringLiteral("Z"), QStringLiteral("Dawn"));
        rig.hold(d->pageAt(0), {QStringLiteral("Dawn")});
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        // Without these two hooks the view falls back to its own dialogs, which the rest of the
        // test looks at.
        view.showText = nullptr;
        view.message = nullptr;
        view.setDevice(d);
        const QString text = rig.manager.sceneListText(d);
        int width = 0;
        QPointer<QDialog> shown;
        // The watcher must be in place before the slot is called: the slot waits in the modal
        // dialog, and only the callback can close it. The width is taken there, while the dialog
        // still exists.
        const testsupport::NextModal list([&](QDialog *dialog) {
            shown = dialog;
            width = dialog->minimumWidth();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        view.onWriteSceneListPressed();
        QVERIFY(list.fired());
        QFont courier(QStringLiteral("Courier"));
        courier.setPointSize(10);
        // The minimum width must hold the first line of the text, measured in ten point Courier;
        // section 0 to 0 is everything before the first line break.
        QVERIFY(width >= QFontMetrics(courier).horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0)));
        // A plain sendPostedEvents() leaves deferred deletes waiting when no event loop runs, so
        // they are asked for by type. The QPointer turns null only once the dialog is really
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown);
        // Empty trigger list: the message, closed with Ok.
        QPointer<QDialog> message;
        const testsupport::NextModal told([&](QDialog *dialog) {
            message = dialog;
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // The device has no triggers, so this slot shows the message and not the list.
        view.onWriteTCAListPressed();
        QVERIFY(told.fired());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!message);
    }

    // The folder chooser is a directory dialog; cancelling writes nothing.
    void folderChooser()
    {
        Rig rig;
        pageviewtest::setModels(rig.manager);
        PageHooks hooks;
        CSAControllerDevice *d = pageviewtest::writable(rig, hooks, QStringLiteral("D"));
        QtKvlStandAlonePageView view;
        hooks.wire(view);
        // The folder hook is removed, but writeShow stays wired, so the chosen path still ends up
        // in the records.
        view.chooseFolder = nullptr;
        view.setDevice(d);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        bool seen = false;
        // Cancel comes first, so the count goes from 0 to 1 and the accepted round leaves exactly
        // one write.
        for (bool accept : {false, true}) {
            const auto chooser = testsupport::NextModal::watch<QFileDialog>([&seen, accept, &dir](QFileDialog *dialog) {
                // The result is kept and verified after the slot returns, since a failed QVERIFY
                // in here would leave only the callback. Directory mode without ShowDirsOnly lets
                // the user see the files in a folder while choosing it.
                seen = dialog->fileMode() == QFileDialog::Directory
                       && !dialog->testOption(QFileDialog::ShowDirsOnly);
                if (accept) {
                    dialog->setDirectory(dir.path());
                    dialog->selectFile(dir.path());
                    QMetaObject::invokeMethod(dialog, "accept");
                } else {
                    QMetaObject::invokeMethod(dialog, "reject");
                }
            });
            view.onWriteOnComputerPressed();
            QVERIFY(chooser.fired());
            QVERIFY(seen);
            QCOMPARE(hooks.writes.size(), accept ? 1 : 0);
        }
        // Both paths go through QDir, so a trailing slash does not make them differ.
        QCOMPARE(QDir(hooks.writes.first().path).absolutePath(), QDir(dir.path()).absolutePath());

        // The cloud file: a save dialog proposing the project's name.
        view.chooseXsaFile = nullptr;
        d->setProject(QStringLiteral("Evening"));
        QString proposed, filter, caption;
        const auto saver = testsupport::NextModal::watch<QFileDialog>([&](QFileDialog *dialog) {
            caption = dialog->windowTitle();
            filter = dialog->nameFilters().join(QLatin1Char(';'));
            // The proposal must be read before selectFile() below puts another name in its place.
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(dir.filePath(QStringLiteral("evening.xsa")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        view.onWriteXSAPressed();
        QVERIFY(saver.fired());
        QCOMPARE(caption, QStringLiteral("Save File"));
        QCOMPARE(filter, QStringLiteral("XSA (*.xsa)"));
        // Only the file name is compared, because the dialog puts its current directory in front
        // of the proposal.
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Evening"));
        // The folder write from the loop is still in the list, so the cloud file is the second
        // record.
        QCOMPARE(hooks.writes.size(), 2);
        QCOMPARE(hooks.writes.last().mode, 2);
        QCOMPARE(QFileInfo(hooks.writes.last().path).fileName(), QStringLiteral("evening.xsa"));
    }
};

// The views are widgets and need the QApplication that this macro creates. The test class is
// declared in a .cpp file, so its moc output is included right after.
QTEST_MAIN(TestPageView)
#include "tst_pageview.moc"
