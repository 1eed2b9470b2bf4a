// The stand-alone panels of the properties dock on the demo project's
// stand-alone configuration: the controller in the device panel, a page in
// the page panel and a scene entry in the scene-entry panel. Rows per model
// capability, edits made with the mouse and the keyboard (each one undo
// step; undo gives back the configuration's saved bytes), refused serial
// numbers, and panels whose object an undo took away. With
// PROPERTIES_SCREENSHOT=<folder> the dock is saved for each panel.

#include "PropertiesTestSupport.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CTimeTrigger.h"
#include "AddTimeTriggerCommand.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QImageButtonTristate.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QPortTriggerGrid.h"
#include "QSliderCustom.h"
#include "QWidgetPropertiesConfigPage.h"
#include "QWidgetPropertiesConfigScene.h"
#include "QWidgetPropertiesDevice.h"
#include "QWidgetPropertiesListItem.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlStandAloneManager.h"
#include "RemoveSASceneCommand.h"
#include "sStandAloneModelInfo.h"

#include <QAbstractItemView>
#include "CSAModelLimits.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>

using propertiestest::PropertiesWindow;

namespace {

// A failed QVERIFY here returns from the helper and not from the test that called it: the test is
// marked as failed, but its next lines still run. The same holds for panelsChoose().
void panelsClick(QWidget *widget)
{
    QVERIFY(widget);
    // Simulated events reach a hidden widget too, so the check makes sure that a user could have
    // clicked here; on failure the object name tells which widget was hidden.
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Opens the combo's list with the mouse and clicks the item.
void panelsChoose(QComboBox *combo, int index)
{
    // The combo has to be on the tab that is showing, so callers switch the tab bar first where
    // needed.
    QVERIFY(combo && combo->isVisible());
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    QAbstractItemView *view = combo->view();
    // The list may open with an animation, so its item positions are asked for after it is up.
    QTRY_VERIFY(view->isVisible());
    // An index past the last item gives an empty rectangle and fails the next check. The list is
    // not scrolled here, so the item has to lie in the part that shows on opening.
    const QRect rect = view->visualRect(combo->model()->index(index, 0));
    QVERIFY(rect.isValid());
    // The pointer moves onto the item first, as a hand would: the list
    // takes a release only away from where the press opened it.
    QWidget *viewport = view->viewport();
    // A move with no button held. Its local position is relative to the viewport, because
    // visualRect() answers in viewport coordinates.
    QMouseEvent move(QEvent::MouseMove, QPointF(rect.center()), QPointF(viewport->mapToGlobal(rect.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rect.center());
    // The list must be closed again before the index is compared, or the next click of the test
    // would land on an open popup.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentIndex(), index);
}

// Replaces the whole text as a user would, and ends with Return so that the field commits it. The
// undo step, if there is one, exists when this returns.
void panelsType(QLineEdit *edit, const QString &text)
{
    // Without a position the click lands in the middle of the field.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Lists the texts in combo order, so a position in the result is also the index to hand to
// panelsChoose().
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// QTest runs each private slot as a test, and calls init() before and cleanup() after every one of
// them and every data row. So each row starts with a new window, manager and demo configuration,
// and nothing carries over. A slot ending in _data fills the table for the slot of the same name.
// The helpers below stand outside the slots section, which keeps QTest from running them as tests.
class TestStandAlonePanels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controllerChosenInTheDeviceTree();
    void deviceRowsPerModel_data();
    void deviceRowsPerModel();
    void deviceNameAndKeypadAreUndoSteps();
    void deviceAdvancedTabSurvivesReselection();
    void deviceMemoryText_data();
    void deviceMemoryText();
    void deviceTriggerCountText();
    void deviceTriggersRowPerEngine_data();
    void deviceTriggersRowPerEngine();
    void deviceSerialUsedElsewhereIsRefused();
    void deviceAddressUsedElsewhereIsRefused();
    void deviceClearedIsNamedAfterItsModel_data();
    void deviceClearedIsNamedAfterItsModel();
    void deviceRemovedEmptiesThePanel();
    void pageRowsPerStartType_data();
    void pageRowsPerStartType();
    void pageSetSceneAndUndo();
    void pageLockOnModelFour();
    void pageDeclinedSimulationChangesNothing();
    void entryLoopsReleaseAndJump();
    void entryPortTriggerAndCompression();
    void entryClockTriggerClearsTheLast();
    void entryRemovedEmptiesThePanel();
    void editsAreKeptAfterSaveAndReload();
    void entryOfADamagedFileShowsItsPanel_data();
    void entryOfADamagedFileShowsItsPanel();

private:
    // Reads the configurations back from bytes, as a project file brings
    // them; the controller of the first configuration becomes the panels'.
    void reloadConfigs(const QByteArray &bytes);
    QByteArray configBytes() const;
    // The tests read this before their first undo. On a QUndoStack an undone command still counts
    // until a new one is pushed, so the number would not drop after undo().
    int undoCount() const { return undoStack()->count(); }
    void setModel(int type, bool native);

    // Released by cleanup() in a fixed order. Left to the destructor, the manager would go first,
    // as members are destroyed in reverse order of declaration.
    std::unique_ptr<PropertiesWindow> m_window;
    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    // Points into the first configuration and is not deleted here. It has to be set again whenever
    // the configurations are cleared and loaded anew.
    CSAControllerDevice *m_controller = nullptr;
};

// If a check in here fails, QTest leaves out the test function itself and goes on with the next
// one.
void TestStandAlonePanels::init()
{
    // addStandAloneConfiguration() is not handed the manager, yet its result is read from it
    // below, so the manager has to exist first.
    m_manager = std::make_unique<QtKvlStandAloneManager>();
    m_window = std::make_unique<PropertiesWindow>();
    QVERIFY(m_window->setUp());
    // The tests compare the serial button with this number, and one serial chooser depends on it
    // as its starting value.
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(m_window->project, QStringLiteral("5151")));
    CSAConfig *config = m_manager->configAt(0);
    QVERIFY(config && config->deviceCount() > 0);
    // deviceAt() returns the general device interface; the cast gives null for a device that is
    // not a controller.
    m_controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
    QVERIFY(m_controller);
    // The default for tests that choose no model: type 0, not native. It writes to m_controller,
    // so it comes after the pointer is set.
    setModel(0, false);
    // Answers each question with 0, which is Ok, so that no test stops at a dialog.
    // pageDeclinedSimulationChangesNothing() puts in its own answers.
    m_window->window->setQuestionHandler([](const QString &, const QString &) { return 0; });
    // The set-up must not count: undoCount() starts from zero, and undoing until nothing is left
    // stops at the demo state.
    clearUndoStack();
}

void TestStandAlonePanels::cleanup()
{
    // The panel goes first, while the controller, page or entry it shows still exists.
    m_window->dock->clearProperties(true);
    // Lets pending events run while the window and the configurations are still there to receive
    // them.
    QApplication::processEvents();
    m_controller = nullptr;
    // The reverse of the order in init(): the window looks at the configurations, so it goes
    // before the manager that holds them.
    m_window.reset();
    m_manager.reset();
}

// Gives the manager a made-up model table and turns the controller into one of its models. The
// table is rebuilt on each call, so a test may call this again after init(). Whether the device is
// native is set apart from the table: type 12 has the full options even when native is false. A
// test that compares saved bytes has to call this before it takes them, since the type of the
// device changes here.
void TestStandAlonePanels::setModel(int type, bool native)
{
    // Indexes 0 to 26, one for each type number; 26 is the largest type the tests use.
    QVector<sStandAloneModelInfo> table(27);
    for (int t = 0; t < table.size(); ++t) {
        sStandAloneModelInfo &m = table[t];
        // With both modes on, deviceRowsPerModel() expects two texts in the start scene combo of
        // type 0.
        m.startSceneModes = {true, true};
        m.showMemory = true;
        m.inputPorts = true;
        m.clock = true;
    }
    // Type 26: a model that keeps no show.
    table[26].showMemory = false;
    // Type 12: the native model with every option.
    sStandAloneModelInfo &full = table[12];
    full.engineKind = 2;
    full.cloud = true;
    full.variables = true;
    full.scenePriority = true;
    full.rgbwMode = true;
    full.buttonLabels = QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // Three merge types, matching the three texts that deviceRowsPerModel() expects in the zone
    // merge combo.
    full.zoneMergeTypes = {0, 1, 2};
    // The table is in place before the type is set, so the new type is looked up in the new table.
    m_manager->setModelTable(table);
    // The tests hold a QTimerLocker while they change the configuration directly and not through a
    // command. This one lasts until the function returns; elsewhere a block of its own ends it
    // before the panel is used.
    QTimerLocker lock(QStringLiteral("standalone panels test"));
    m_controller->setDeviceType(type);
    m_controller->setNativeTsa(native);
}

// Saves all configurations of the manager to memory. Two equal results mean that an undo gave back
// everything that is saved, and not just the value a test looked at. The bytes also serve as the
// file for the reload tests.
QByteArray TestStandAlonePanels::configBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    m_manager->saveConfigs(writer);
    writer.writeEndDocument();
    return bytes;
}

void TestStandAlonePanels::controllerChosenInTheDeviceTree()
{
    // The device tree beside the window, its selection shown in the dock as
    // the device view hands it over.
    QtKvlDeviceTree tree;
    tree.setConfig(m_manager->configAt(0));
    tree.addDevice(m_controller, nullptr);
    // The dock is the context object, so the connection ends with the dock or with the tree,
    // whichever goes first. That matters because the lambda refers to the local tree.
    QObject::connect(&tree, &QtKvlDeviceTree::selectionChanged, m_window->dock, [this, &tree] {
        const QList<CSADeviceInterface *> devices = tree.selectedDevices();
        // An empty selection is handed on as a null device.
        m_window->dock->showDevice(devices.value(0, nullptr));
    });
    tree.resize(300, 200);
    tree.show();
    // The tree has to be laid out on screen before the rectangle of a row means anything.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QRect row = tree.visualRect(tree.indexOfDevice(m_controller));
    QVERIFY(row.isValid());
    // The click goes to the viewport, since the row rectangle is in viewport coordinates and the
    // viewport receives the mouse events of an item view.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // QCOMPARE wants both sides of the same type, hence the cast to the interface.
    QCOMPARE(panel->shownObject(), static_cast<CSADeviceInterface *>(m_controller));
    QCOMPARE(panel->nameEdit()->text(), m_controller->name());
    QCOMPARE(panel->serialButton()->labelButton()->text(), QStringLiteral("5151"));
    QCOMPARE(panel->connectionCombo()->currentText(), QStringLiteral("USB"));
    // dockTitle() is the full caption with its prefix, while dock->title() in the other tests
    // gives just the last part, here "Device".
    QCOMPARE(m_window->dockTitle(), QStringLiteral("Properties - Device"));
}

// The tab is 0 for general and 1 for advanced. The rows must be listed in the order of the Row
// enum, because the test collects the visible ones by counting upwards and compares the two lists
// item by item.
void TestStandAlonePanels::deviceRowsPerModel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("native");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("rows");
    using D = QWidgetPropertiesDevice;
    QTest::newRow("stage pad, general") << 0 << false << 0
                                        << QList<int>{D::NameRow,    D::TypeRow,   D::ProductRow,  D::ConnectionRow,
                                                      D::SerialRow,  D::AddressRow, D::ActiveRow, D::TriggersRow,
                                                      D::StartSceneRow};
    QTest::newRow("stage pad, advanced")
        << 0 << false << 1 << QList<int>{D::MemoryRow, D::FirmwareRow, D::PortRefreshRow, D::EDmxRefreshRow};
    // The native model has variables and zone merge rows in place of the start scene row, although
    // its table entry has the start scene modes on as well.
    QTest::newRow("touch core, general")
        << 12 << true << 0
        << QList<int>{D::NameRow,   D::TypeRow,     D::ProductRow,   D::ConnectionRow, D::SerialRow,
                      D::AddressRow, D::ActiveRow,  D::TriggersRow,  D::VariablesRow,  D::ZoneMergeRow};
    QTest::newRow("touch core, advanced")
        << 12 << true << 1
        << QList<int>{D::ProjectRow, D::MemoryRow,      D::FirmwareRow,    D::PriorityRow,
                      D::RgbwRow,    D::PortRefreshRow, D::EDmxRefreshRow, D::KeypadRow};
}

void TestStandAlonePanels::deviceRowsPerModel()
{
    QFETCH(int, type);
    QFETCH(bool, native);
    QFETCH(int, tab);
    QFETCH(QList<int>, rows);
    setModel(type, native);
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(m_window->dock->title(), QStringLiteral("Device"));
    // A new panel starts on tab 0, so just the advanced rows need the click.
    if (tab == 1)
        QTest::mouseClick(panel->tabBar(), Qt::LeftButton, Qt::NoModifier, panel->tabBar()->tabRect(1).center());
    QCOMPARE(panel->currentTab(), tab);
    QList<int> shown;
    // Goes through all rows of both tabs. isVisibleTo() counts a row on the tab in the background
    // as hidden, so the result depends on the model and on the chosen tab.
    for (int r = 0; r < QWidgetPropertiesDevice::RowCount; ++r) {
        if (panel->row(QWidgetPropertiesDevice::Row(r))->isVisibleTo(panel))
            shown << r;
    }
    QCOMPARE(shown, rows);
    QCOMPARE(panel->nameEdit()->text(), m_controller->name());
    QCOMPARE(panel->serialButton()->labelButton()->text(), QStringLiteral("5151"));
    if (type == 12 && tab == 0) {
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(itemTexts(panel->zoneMergeCombo()),
                 (QStringList{QStringLiteral("Zone order"), QStringLiteral("Latest takes priority"),
                              QStringLiteral("HTP")}));
        QCOMPARE(panel->zoneMergeCombo()->currentIndex(), 1);
    }
    if (type == 0 && tab == 0)
        QCOMPARE(itemTexts(panel->startSceneCombo()),
                 (QStringList{QStringLiteral("Last played scene"), QStringLiteral("Blackout")}));
    propertiestest::shot(m_window->window, QStringLiteral("device-%1-%2.png").arg(type).arg(tab));
    // The dock is made narrow for a second picture, and the events are processed so that the new
    // width is laid out before it is taken. No check follows.
    m_window->window->resizeDocks({m_window->window->dock(QTrovaPro2MainWindow::PropertiesDock)}, {300}, Qt::Horizontal);
    QApplication::processEvents();
    propertiestest::shot(m_window->dock, QStringLiteral("narrow-%1-%2.png").arg(type).arg(tab));
}

void TestStandAlonePanels::deviceNameAndKeypadAreUndoSteps()
{
    setModel(12, true);
    // Taken after setModel(), so that undoing the three edits below leads back to exactly these
    // bytes.
    const QByteArray saved = configBytes();
    const QString oldName = m_controller->name();
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);

    // Blanks only: refused, the old name comes back.
    panelsType(panel->nameEdit(), QStringLiteral("   "));
    // A refused name pushes nothing, not even a step without effect.
    QCOMPARE(undoCount(), 0);
    QCOMPARE(panel->nameEdit()->text(), oldName);

    // Blanks at both ends go and a run of blanks inside becomes one: "  Hall   controller " is
    // stored as "Hall controller".
    panelsType(panel->nameEdit(), QStringLiteral("  Hall   controller "));
    QCOMPARE(undoCount(), 1);
    QCOMPARE(m_controller->name(), QStringLiteral("Hall controller"));

    // The keypad and priority rows are on the advanced tab, and panelsChoose() needs a visible
    // combo.
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, Qt::NoModifier, panel->tabBar()->tabRect(1).center());
    panelsChoose(panel->keypadCombo(), 2);
    QCOMPARE(undoCount(), 2);
    QCOMPARE(m_controller->keypadMode(), 2);

    // The priority stays locked until its lock is clicked.
    QVERIFY(!panel->priorityCombo()->isEnabled());
    // Opening the lock changes the panel and not the device, so the count stays at 2 until a
    // priority is chosen.
    panelsClick(panel->priorityLock());
    QVERIFY(panel->priorityCombo()->isEnabled());
    QCOMPARE(undoCount(), 2);
    panelsChoose(panel->priorityCombo(), 2);
    QCOMPARE(undoCount(), 3);
    QCOMPARE(m_controller->priority(), 2);
    // The steps come off in reverse order: first the priority, then the keypad mode, then the
    // name.
    undoStack()->undo();
    QCOMPARE(m_controller->priority(), 0);

    undoStack()->undo();
    QCOMPARE(m_controller->keypadMode(), 0);
    // The panel follows the undo by itself; the test neither shows the device again nor refreshes
    // the panel.
    QCOMPARE(panel->keypadCombo()->currentIndex(), 0);
    undoStack()->undo();
    QCOMPARE(m_controller->name(), oldName);
    QCOMPARE(panel->nameEdit()->text(), oldName);
    QCOMPARE(configBytes(), saved);
}

// Two cases. With a page shown in between, the device gets a panel that starts on tab 0. With the
// same device chosen twice in a row, the panel object stays and so does its tab 1.
void TestStandAlonePanels::deviceAdvancedTabSurvivesReselection()
{
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, Qt::NoModifier, panel->tabBar()->tabRect(1).center());
    QCOMPARE(panel->currentTab(), 1);
    // Another object, then the device again: a new panel on the same tab.
    m_window->dock->showConfigPage(m_controller->pageAt(0));
    QVERIFY(qobject_cast<QWidgetPropertiesConfigPage *>(m_window->dock->currentPanel()));
    m_window->dock->showDevice(m_controller);
    // The pointer from before belongs to the panel that was replaced by the page, so it is fetched
    // again.
    panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->currentTab(), 0);
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, Qt::NoModifier, panel->tabBar()->tabRect(1).center());
    // The same device again keeps the panel.
    m_window->dock->showDevice(m_controller);
    QCOMPARE(m_window->dock->currentPanel(), panel);
    QCOMPARE(panel->currentTab(), 1);
}

// The units are steps of 1000 and the rest is cut off. 10000999 bytes are 10000 whole KB and stay
// in KB; 10001000 bytes are 10001 KB, which is past the step, and read "10 MB". So the change
// comes after 10000 KB and not at 1000.
void TestStandAlonePanels::deviceMemoryText_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << quint64(512000) << QStringLiteral("512 KB");
    QTest::newRow("just below") << quint64(10000999) << QStringLiteral("10000 KB");
    QTest::newRow("at the step") << quint64(10001000) << QStringLiteral("10 MB");
    QTest::newRow("large") << quint64(2000000000) << QStringLiteral("2000 MB");
}

void TestStandAlonePanels::deviceMemoryText()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    // memoryText() is called on the class, so this test needs no panel and no device.
    QCOMPARE(QWidgetPropertiesDevice::memoryText(bytes), text);
}

// The text counts active rules. The table covers none, one and several, and the second part adds a
// rule that the controller derives from a clock trigger.
void TestStandAlonePanels::deviceTriggerCountText()
{
    setModel(12, true);
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // The inactive rule in the first two rows must not be counted: one inactive rule alone still
    // reads "None set", and one active beside one inactive reads "1 trigger", in the singular.
    const struct {
        int active;
        int inactive;
        QString text;
    } rows[] = {{0, 1, QStringLiteral("None set")}, {1, 1, QStringLiteral("1 trigger")},
                {2, 0, QStringLiteral("2 triggers")}};
    for (const auto &row : rows) {
        {
            QTimerLocker lock(QStringLiteral("standalone panels test"));
            // Takes away the rules of the row before. removeTrigger() leaves the rule to the
            // caller, so it is deleted here.
            while (m_controller->triggerCount(false) > 0) {
                CSATrigger *rule = m_controller->triggerAt(0);
                m_controller->removeTrigger(rule);
                delete rule;
            }
            for (int i = 0; i < row.active + row.inactive; ++i) {
                auto *rule = new CSATrigger(QStringLiteral("Rule %1").arg(i), QString());
                // The first rules are the active ones: for the row with one of each, rule 0 is
                // active and rule 1 is not.
                rule->setActive(i < row.active);
                m_controller->insertTrigger(rule, -1);
            }
        }
        // The rules were changed directly and not through a command, so the panel has to be told
        // to read them again.
        panel->updateProperties();
        // The demo entries have no clock or port trigger: nothing generated.
        QCOMPARE(panel->generatedTriggerCount(), 0);
        QCOMPARE(panel->triggersButton()->labelButton()->text(), row.text);
    }
    // A clock trigger on an entry generates a rule, counted in the same
    // refresh beside the two active rules above, and once: the controller
    // keeps its derived time rule too.
    CSAConfigScene *entry = m_controller->pageAt(0)->sceneAt(0);
    // The two active rules of the last table row are still there, which is where the 2 in the
    // checks below comes from.
    pushUndoCommand(new AddTimeTriggerCommand(entry, new CTimeTrigger, -1));
    panel->updateProperties();
    const int generated = panel->generatedTriggerCount();
    // The exact number is left open and the sums are built from it: with one generated rule the
    // controller counts 3 and the button reads "3 triggers".
    QVERIFY(generated >= 1);
    QCOMPARE(m_controller->triggerCount(true), 2 + generated);
    QCOMPARE(panel->triggersButton()->labelButton()->text(), QStringLiteral("%1 triggers").arg(generated + 2));
}

// Three states of the row: usable, shown but disabled with a text that says why, and left out.
// Type 26 is the entry whose showMemory is off. Its empty text is never compared, because the test
// returns once the row is found hidden.
void TestStandAlonePanels::deviceTriggersRowPerEngine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("native");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("native rule engine") << 12 << true << true << true << QStringLiteral("None set");
    QTest::newRow("no rule engine") << 0 << false << true << false << QStringLiteral("No rule editor");
    QTest::newRow("no show memory") << 26 << false << false << false << QString();
}

// A model without a rule engine of its own says so in the Triggers row
// instead of leaving the row out.
void TestStandAlonePanels::deviceTriggersRowPerEngine()
{
    QFETCH(int, type);
    QFETCH(bool, native);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    setModel(type, native);
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->row(QWidgetPropertiesDevice::TriggersRow)->isVisibleTo(panel), shown);
    if (!shown)
        return;
    QCOMPARE(panel->triggersButton()->labelButton()->text(), text);
    QCOMPARE(panel->triggersButton()->labelButton()->isEnabled(), enabled);
    // A disabled button has to explain itself, so it must carry a tool tip; the wording is left
    // open.
    if (!enabled)
        QVERIFY(!panel->triggersButton()->toolTip().isEmpty());
}

void TestStandAlonePanels::deviceSerialUsedElsewhereIsRefused()
{
    CSAConfig *config = m_manager->configAt(0);
    auto *other = new CSAControllerDevice(config, QStringLiteral("Second"), QString());
    other->setDeviceType(0);
    // The second device takes 777, the number that the chooser below will pick for the first one.
    other->setSerial(QStringLiteral("777"));
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        config->insertDevice(other, -1);
    }
    // Taken with the second device already inserted, so the comparison looks at the refused edit
    // alone.
    const QByteArray saved = configBytes();
    QStringList messages;
    // Collects each message as "title|text" instead of opening a box. The handler refers to the
    // local list, so it is taken off again at the end of the test.
    m_window->window->setMessageHandler(
        [&messages](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; });
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // Stands in for the serial dialog. It picks 777 only if it was opened with the current number
    // 5151; with another starting value it hands that value back, no message appears and the next
    // check fails.
    panel->setSerialChooser([](int initial, int &chosen) {
        chosen = initial == 5151 ? 777 : initial;
        return true;
    });
    panelsClick(panel->serialButton()->labelButton());
    // The whole list is compared, so a second message would fail as well.
    QCOMPARE(messages, QStringList{QStringLiteral("Serial|There's already one device using serial number 777.")});
    QCOMPARE(undoCount(), 0);
    QCOMPARE(configBytes(), saved);
    QCOMPARE(m_controller->serial(), QStringLiteral("5151"));

    // A free number is stored, one undo step.
    panel->setSerialChooser([](int, int &chosen) {
        chosen = 4242;
        return true;
    });
    panelsClick(panel->serialButton()->labelButton());
    QCOMPARE(undoCount(), 1);
    // The chooser gives an int, while the device holds the serial as text.
    QCOMPARE(m_controller->serial(), QStringLiteral("4242"));
    QCOMPARE(panel->serialButton()->labelButton()->text(), QStringLiteral("4242"));
    undoStack()->undo();
    QCOMPARE(configBytes(), saved);
    m_window->window->setMessageHandler(nullptr);
}

void TestStandAlonePanels::deviceAddressUsedElsewhereIsRefused()
{
    CSAConfig *config = m_manager->configAt(0);
    auto *other = new CSAControllerDevice(config, QStringLiteral("Second"), QString());
    other->setDeviceType(0);
    // Address and mask are kept in one text with a slash between them. The message and the button
    // show just the part before the slash.
    other->setAddress(QStringLiteral("10.0.0.5/255.0.0.0"));
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        config->insertDevice(other, -1);
    }
    QStringList messages;
    m_window->window->setMessageHandler(
        [&messages](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; });
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // The address row works once the device is reached over the network.
    QVERIFY(!panel->row(QWidgetPropertiesDevice::AddressRow)->isEnabled());
    // Item 1 is the network connection and is stored as id type 1. The change is an undo step of
    // its own, so the later counts start from 1.
    panelsChoose(panel->connectionCombo(), 1);
    QCOMPARE(undoCount(), 1);
    QCOMPARE(m_controller->currentIdType(), 1);
    QVERIFY(panel->row(QWidgetPropertiesDevice::AddressRow)->isEnabled());
    // Taken after the change of connection, which has to survive the refused address.
    const QByteArray saved = configBytes();
    QString chosen = QStringLiteral("10.0.0.5/255.0.0.0");
    // The chooser reads the local text by reference, so a new value further down changes its next
    // answer without setting it again.
    panel->setAddressChooser([&chosen](const QString &, QString &address) {
        address = chosen;
        return true;
    });
    panelsClick(panel->addressButton()->labelButton());
    QCOMPARE(messages, QStringList{QStringLiteral("IP address|There's already one device using IP address 10.0.0.5.")});
    QCOMPARE(undoCount(), 1);
    QCOMPARE(configBytes(), saved);

    // A free address is stored and shown, one step; its clear button takes
    // it away again and the device goes back to USB in the same step.
    chosen = QStringLiteral("10.0.0.9/255.0.0.0");
    panelsClick(panel->addressButton()->labelButton());
    QCOMPARE(undoCount(), 2);
    QCOMPARE(m_controller->address(), chosen);
    QCOMPARE(panel->addressButton()->labelButton()->text(), QStringLiteral("10.0.0.9"));
    panelsClick(panel->addressButton()->clearButton());
    QCOMPARE(undoCount(), 3);
    QVERIFY(m_controller->address().isEmpty());
    QCOMPARE(m_controller->currentIdType(), 0);
    // One undo brings back both the address and the network connection, as the clear button
    // changed them in one step.
    undoStack()->undo();
    QCOMPARE(m_controller->address(), chosen);
    QCOMPARE(m_controller->currentIdType(), 1);
    m_window->window->setMessageHandler(nullptr);
}

// The IP address's or the serial number's clear button leaves a device
// named "New" and its model's name, each model its own; one undo step
// gives the name back.
void TestStandAlonePanels::deviceClearedIsNamedAfterItsModel_data()
{
    // The test runs twice for each model, since the clear button of the address and that of the
    // serial number have to lead to the same name.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("address"); // the IP address cleared, else the serial
    QTest::addColumn<QString>("name");
    const struct
    {
        int type;
        const char *name;
    } models[] = {{0, "New Stage Pad"},     {4, "New Show Box"},    {7, "New Pocket DMX"},  {9, "New Pocket Relay"},
                  {12, "New Touch Core"},   {16, "New Pixel Box"},  {17, "New Node Duo"},   {18, "New Node Duo"},
                  {21, "New Art-Net Node"}, {22, "New SACN Node"},  {23, "New Dali Box"},   {26, "New Network Node"}};
    // Twelve models with two rows each make 24 rows. The number in the row name matters, because
    // types 17 and 18 share one device name.
    for (const auto &m : models) {
        QTest::addRow("type %d, IP address", m.type) << m.type << true << QString::fromLatin1(m.name);
        QTest::addRow("type %d, serial", m.type) << m.type << false << QString::fromLatin1(m.name);
    }
}

void TestStandAlonePanels::deviceClearedIsNamedAfterItsModel()
{
    QFETCH(int, type);
    QFETCH(bool, address);
    QFETCH(QString, name);
    // Never native here, not even for type 12: the name depends on the type alone.
    setModel(type, false);
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        // Gives the device a network address beside its serial number, so both clear buttons have
        // something to clear. The name differs from all expected ones, so the renaming shows.
        // These direct calls add no undo steps, as the count of 1 below confirms.
        m_controller->setCurrentIdType(1);
        m_controller->setAddress(QStringLiteral("10.0.0.7/255.0.0.0"));
        m_controller->setName(QStringLiteral("Stage left"));
    }
    m_window->dock->showDevice(m_controller);
    auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // Both buttons sit on the general tab, where a new panel starts, so no tab has to be clicked.
    panelsClick((address ? panel->addressButton() : panel->serialButton())->clearButton());
    QCOMPARE(m_controller->name(), name);
    QCOMPARE(panel->nameEdit()->text(), name);
    // Clearing the value and renaming the device are one step, so a single undo is enough to get
    // the name back.
    QCOMPARE(undoCount(), 1);
    undoStack()->undo();
    QCOMPARE(m_controller->name(), QStringLiteral("Stage left"));
}

void TestStandAlonePanels::deviceRemovedEmptiesThePanel()
{
    m_window->dock->showDevice(m_controller);
    QVERIFY(m_window->dock->currentPanel());
    CSAConfig *config = m_manager->configAt(0);
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        // Takes the device out without deleting it; the same pointer is inserted again below.
        config->removeDevice(m_controller);
    }
    // No command was used, so nothing has told the dock about the change and it is asked to look
    // by hand. It must notice that its device has left the configuration.
    m_window->dock->OnUpdateView();
    QVERIFY(!m_window->dock->currentPanel());
    QCOMPARE(m_window->dock->title(), QString());
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        // Puts the controller back, so that it is part of its configuration again when cleanup()
        // takes everything down.
        config->insertDevice(m_controller, 0);
    }
}

// An index of -1 means that the start type row is hidden and its combo is not read. The other
// columns say whether the rows for the scene, the simulation and the lock are shown.
void TestStandAlonePanels::pageRowsPerStartType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("startType");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("scene");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<bool>("locked");
    QTest::newRow("native, last played") << 12 << 0 << 0 << false << true << false;
    QTest::newRow("native, blackout") << 12 << 1 << 1 << false << false << false;
    QTest::newRow("native, set scene") << 12 << 2 << 2 << true << false << false;
    // A stored value above 2 shows as item 2, but the scene row stays hidden: that row needs
    // exactly 2.
    QTest::newRow("native, stored 5") << 12 << 5 << 2 << false << false << false;
    // A negative value shows as item 0, but without the simulation row, which needs exactly 0.
    QTest::newRow("native, negative") << 12 << -1 << 0 << false << false << false;
    // The lock row belongs to type 4 alone; among these rows no other type shows it.
    QTest::newRow("show box") << 4 << 0 << -1 << false << false << true;
    QTest::newRow("stage pad") << 0 << 0 << -1 << false << false << false;
}

void TestStandAlonePanels::pageRowsPerStartType()
{
    QFETCH(int, type);
    QFETCH(int, startType);
    QFETCH(int, index);
    QFETCH(bool, scene);
    QFETCH(bool, simulate);
    QFETCH(bool, locked);
    setModel(type, type == 12);
    CSADevicePage *page = m_controller->pageAt(0);
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        // Set directly, because the panel's combo could not produce values such as 5 or -1. The
        // entry is given along with the type in every row, so it is the type that decides about
        // the scene row.
        page->setStartScene(startType, page->sceneAt(0));
    }
    m_window->dock->showConfigPage(page);
    auto *panel = qobject_cast<QWidgetPropertiesConfigPage *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(m_window->dock->title(), QStringLiteral("Page"));
    // The index column serves twice: its sign says whether the row is shown, its value which item
    // is current.
    QCOMPARE(panel->startSceneTypeRow()->isVisibleTo(panel), index >= 0);
    if (index >= 0)
        QCOMPARE(panel->startSceneTypeCombo()->currentIndex(), index);
    QCOMPARE(panel->startSceneRow()->isVisibleTo(panel), scene);
    QCOMPARE(panel->simulateRow()->isVisibleTo(panel), simulate);
    QCOMPARE(panel->lockRow()->isVisibleTo(panel), locked);
    propertiestest::shot(m_window->window, QStringLiteral("page-%1.png").arg(QTest::currentDataTag()));
}

// Choosing "set scene" has to give the page an entry at once: the first one is taken without a
// further click, and it is part of the same undo step.
void TestStandAlonePanels::pageSetSceneAndUndo()
{
    setModel(12, true);
    CSADevicePage *page = m_controller->pageAt(0);
    const QByteArray saved = configBytes();
    m_window->dock->showConfigPage(page);
    auto *panel = qobject_cast<QWidgetPropertiesConfigPage *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    panelsChoose(panel->startSceneTypeCombo(), 2);
    QCOMPARE(undoCount(), 1);
    QCOMPARE(page->startScene(), 2);
    QCOMPARE(page->startEntry(), page->sceneAt(0));
    QVERIFY(panel->startSceneRow()->isVisibleTo(panel));
    // One item for each entry of the page and no "none" item in front.
    QCOMPARE(panel->startSceneCombo()->count(), page->sceneCount());
    undoStack()->undo();
    QCOMPARE(page->startScene(), 0);
    // The row goes away with the undo, without the page being shown again.
    QVERIFY(!panel->startSceneRow()->isVisibleTo(panel));
    QCOMPARE(configBytes(), saved);
}

void TestStandAlonePanels::pageLockOnModelFour()
{
    setModel(4, false);
    // The second page, where the other page tests use the first.
    CSADevicePage *page = m_controller->pageAt(1);
    m_window->dock->showConfigPage(page);
    auto *panel = qobject_cast<QWidgetPropertiesConfigPage *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    panelsClick(panel->lockButton());
    QCOMPARE(undoCount(), 1);
    QVERIFY(page->isLocked());
    QVERIFY(panel->lockButton()->isChecked());
    undoStack()->undo();
    // Page and button are checked apart: the button has to follow the undo by itself.
    QVERIFY(!page->isLocked());
    QVERIFY(!panel->lockButton()->isChecked());
}

void TestStandAlonePanels::pageDeclinedSimulationChangesNothing()
{
    setModel(12, true);
    {
        QTimerLocker lock(QStringLiteral("standalone panels test"));
        // A known start, so that the first click asks to switch the simulation on. The setting
        // belongs to the controller, although the page panel shows it.
        m_controller->setSimulateTimeTrigger(false);
    }
    // Any answer but 0 would do as a refusal in the sense of the handler in init(); here it is 1.
    m_window->window->setQuestionHandler([](const QString &, const QString &) { return 1; });
    m_window->dock->showConfigPage(m_controller->pageAt(0));
    auto *panel = qobject_cast<QWidgetPropertiesConfigPage *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    panelsClick(panel->simulateButton());
    QCOMPARE(undoCount(), 0);
    QVERIFY(!m_controller->simulateTimeTrigger());
    // The click itself ticked the button, so after the refusal the panel has to set it back.
    QVERIFY(!panel->simulateButton()->isChecked());
    // Answered Ok: one step; unticking asks nothing.
    int asked = 0;
    m_window->window->setQuestionHandler([&asked](const QString &, const QString &) {
        ++asked;
        return 0;
    });
    panelsClick(panel->simulateButton());
    QCOMPARE(undoCount(), 1);
    QVERIFY(m_controller->simulateTimeTrigger());
    panelsClick(panel->simulateButton());
    QCOMPARE(undoCount(), 2);
    // Two clicks and two undo steps, but one question: switching on asks, switching off does not.
    QCOMPARE(asked, 1);
    QVERIFY(!m_controller->simulateTimeTrigger());
}

// Walks through the rows that depend on each other: a finite loop count brings up the release row,
// and a release that does not pause brings up the jump row. Undoing everything must hide them
// again.
void TestStandAlonePanels::entryLoopsReleaseAndJump()
{
    CSAConfigScene *entry = m_controller->pageAt(0)->sceneAt(0);
    QVERIFY(entry);
    const QByteArray saved = configBytes();
    m_window->dock->showConfigScene(entry);
    auto *panel = qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(m_window->dock->title(), QStringLiteral("Config scene"));
    QCOMPARE(panel->nameLabel()->text(), entry->scene()->getName());
    // Endless: "Infinite", no jump and no release rows.
    QCOMPARE(panel->loopCombo()->currentText(), QStringLiteral("Infinite"));
    // Item 0 is "Infinite" and items 1 to 99 are loop counts, so an index is also the count: item
    // 2 below stores 2.
    QCOMPARE(panel->loopCombo()->count(), 100);
    QVERIFY(!panel->row(QWidgetPropertiesConfigScene::JumpRow)->isVisibleTo(panel));
    QVERIFY(!panel->row(QWidgetPropertiesConfigScene::ReleaseRow)->isVisibleTo(panel));
    QVERIFY(panel->row(QWidgetPropertiesConfigScene::PortRow)->isVisibleTo(panel));
    QVERIFY(panel->row(QWidgetPropertiesConfigScene::ClockRow)->isVisibleTo(panel));

    panelsChoose(panel->loopCombo(), 2);
    QCOMPARE(undoCount(), 1);
    QCOMPARE(entry->loopCount(), 2);
    QVERIFY(panel->row(QWidgetPropertiesConfigScene::ReleaseRow)->isVisibleTo(panel));
    // Pause at the end: still no jump.
    QVERIFY(!panel->row(QWidgetPropertiesConfigScene::JumpRow)->isVisibleTo(panel));
    panelsChoose(panel->releaseCombo(), 1);
    QCOMPARE(undoCount(), 2);
    QVERIFY(entry->releaseMode());
    QVERIFY(panel->row(QWidgetPropertiesConfigScene::JumpRow)->isVisibleTo(panel));
    // None, Previous, Next, then the zone's entries numbered from 01.
    const QStringList jumps = itemTexts(panel->jumpCombo());
    // The three fixed items come before the entries, so the first entry of the zone is item 3. It
    // carries the name of the entry being edited.
    QCOMPARE(jumps.mid(0, 3), (QStringList{QStringLiteral("None"), QStringLiteral("Previous"), QStringLiteral("Next")}));
    QVERIFY(jumps.size() > 3);
    QCOMPARE(jumps.at(3), QStringLiteral("01 - %1").arg(entry->scene()->getName()));
    panelsChoose(panel->jumpCombo(), 3);
    QCOMPARE(undoCount(), 3);
    // The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(entry->jumpMode(), int(CSAConfigScene::JumpToScene));
    QVERIFY(entry->jumpScene());
    propertiestest::shot(m_window->window, QStringLiteral("entry-loops.png"));
    m_window->window->resizeDocks({m_window->window->dock(QTrovaPro2MainWindow::PropertiesDock)}, {300}, Qt::Horizontal);
    QApplication::processEvents();
    propertiestest::shot(m_window->dock, QStringLiteral("narrow-entry.png"));
    // init() emptied the stack, so this takes back just the three edits made above.
    while (undoStack()->canUndo())
        undoStack()->undo();
    QCOMPARE(entry->loopCount(), 0);
    QVERIFY(!panel->row(QWidgetPropertiesConfigScene::JumpRow)->isVisibleTo(panel));
    QCOMPARE(configBytes(), saved);
}

void TestStandAlonePanels::entryPortTriggerAndCompression()
{
    CSAConfigScene *entry = m_controller->pageAt(0)->sceneAt(0);
    m_window->dock->showConfigScene(entry);
    auto *panel = qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // Makes sure that button 2, clicked next, exists.
    QVERIFY(panel->portGrid()->valueButtonCount() >= 8);
    panelsClick(panel->portGrid()->valueButton(2));
    QCOMPARE(undoCount(), 1);
    CSAConfigSceneSettings settings;
    entry->getSettings(settings);
    QCOMPARE(settings.portKind, 4);
    // Just the low 16 bits of the code are compared with the grid; what stands above them is left
    // out of this check.
    QCOMPARE(settings.portCode & 0xFFFF, panel->portGrid()->value());
    QVERIFY(settings.portCode != 0);

    panelsType(panel->compressionEdit(), QStringLiteral("5"));
    QCOMPARE(undoCount(), 2);
    // The field works in percent and the entry in fractions: 5 is stored as 0.05, while the slider
    // stays in percent.
    QCOMPARE(entry->compression(), 0.05f);
    QCOMPARE(panel->compressionSlider()->value(), 5);
    // Unticking stores -1 and disables the compression row.
    panelsClick(panel->compressionButton());
    QCOMPARE(undoCount(), 3);
    QCOMPARE(entry->compression(), -1.0f);
    QVERIFY(!panel->row(QWidgetPropertiesConfigScene::CompressionRow)->isEnabled());
    QVERIFY(panel->row(QWidgetPropertiesConfigScene::CompressionRow)->isVisibleTo(panel));
    // Ticking the button again starts from 0; the earlier 0.05 does not come back.
    panelsClick(panel->compressionButton());
    QCOMPARE(entry->compression(), 0.0f);
    propertiestest::shot(m_window->window, QStringLiteral("entry-port.png"));
}

void TestStandAlonePanels::entryClockTriggerClearsTheLast()
{
    CSAConfigScene *entry = m_controller->pageAt(0)->sceneAt(0);
    for (int i = 0; i < 2; ++i)
        pushUndoCommand(new AddTimeTriggerCommand(entry, new CTimeTrigger, -1));
    QCOMPARE(entry->triggerCount(), 2);
    // Remembered to prove below which of the two triggers is left.
    CTimeTrigger *first = entry->triggerAt(0);
    // The triggers stay in the entry; just the steps that added them are forgotten, so the click
    // on the clear button counts as step 1.
    clearUndoStack();
    m_window->dock->showConfigScene(entry);
    auto *panel = qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    QVERIFY(panel->clockButton()->isFilled());
    panelsClick(panel->clockButton()->clearButton());
    QCOMPARE(undoCount(), 1);
    // One click takes away one trigger, the last, and not the whole list. The button stays filled
    // because the first is still there.
    QCOMPARE(entry->triggerCount(), 1);
    QCOMPARE(entry->triggerAt(0), first);
    QVERIFY(panel->clockButton()->isFilled());
    undoStack()->undo();
    QCOMPARE(entry->triggerCount(), 2);
}

void TestStandAlonePanels::entryRemovedEmptiesThePanel()
{
    CSADevicePage *page = m_controller->pageAt(0);
    CSAConfigScene *entry = page->sceneAt(0);
    m_window->dock->showConfigScene(entry);
    QVERIFY(m_window->dock->currentPanel());
    auto *command = new RemoveSASceneCommand({entry}, page);
    // Connected before the push, because pushing carries the command out: a later connection would
    // miss the removal and the panel would stay. In deviceRemovedEmptiesThePanel() the dock is
    // told by hand instead.
    connectUpdateView(command, m_window->dock);
    pushUndoCommand(command);
    QVERIFY(!m_window->dock->currentPanel());
    undoStack()->undo();
    // The undo puts the same object back and not a copy, so the pointer can be shown again.
    QCOMPARE(page->sceneAt(0), entry);
    // Chosen again after the undo, it shows.
    m_window->dock->showConfigScene(entry);
    QVERIFY(qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel()));
}

void TestStandAlonePanels::editsAreKeptAfterSaveAndReload()
{
    setModel(12, true);
    m_window->dock->showDevice(m_controller);
    auto *device = qobject_cast<QWidgetPropertiesDevice *>(m_window->dock->currentPanel());
    QVERIFY(device);
    panelsType(device->nameEdit(), QStringLiteral("Kept controller"));
    QTest::mouseClick(device->tabBar(), Qt::LeftButton, Qt::NoModifier, device->tabBar()->tabRect(1).center());
    panelsChoose(device->rgbwCombo(), 1);
    CSADevicePage *page = m_controller->pageAt(0);
    m_window->dock->showConfigPage(page);
    auto *pagePanel = qobject_cast<QWidgetPropertiesConfigPage *>(m_window->dock->currentPanel());
    QVERIFY(pagePanel);
    panelsChoose(pagePanel->startSceneTypeCombo(), 1);
    m_window->dock->showConfigScene(page->sceneAt(0));
    auto *entryPanel = qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel());
    QVERIFY(entryPanel);
    panelsChoose(entryPanel->loopCombo(), 3);
    // One step for each edit: the name, the RGBW mode, the start type of the page and the loop
    // count.
    QCOMPARE(undoCount(), 4);
    // The entry on show is about to be destroyed with the configurations, so the panel goes first.
    m_window->dock->clearProperties(true);

    const QByteArray saved = configBytes();
    QXmlStreamReader reader(saved);
    // loadConfigs() gets the reader standing on the KVLTLCONFIGS element. The test for the end
    // stops the loop if there is no such element.
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("KVLTLCONFIGS")))
        reader.readNext();
    // The commands refer to objects of the old configuration, so they are dropped before it is.
    // The pointers to the old page and controller must not be used after this either.
    clearUndoStack();
    m_manager->clearConfigurations();
    // The entries refer to scenes of the project, which are not in these bytes, so the scene is
    // handed in.
    QVERIFY(m_manager->loadConfigs(reader, QList<CScene *>{m_window->scene}));
    auto *reloaded = dynamic_cast<CSAControllerDevice *>(m_manager->configAt(0)->deviceAt(0));
    QVERIFY(reloaded);
    // From here on the fixture points at the controller that was read back; the old one went with
    // its configuration.
    m_controller = reloaded;
    QCOMPARE(reloaded->name(), QStringLiteral("Kept controller"));
    QCOMPARE(reloaded->rgbwMode(), 1);
    QCOMPARE(reloaded->pageAt(0)->startScene(), 1);
    QCOMPARE(reloaded->pageAt(0)->sceneAt(0)->loopCount(), 3);
    // The panels show what was read back.
    m_window->dock->showConfigScene(reloaded->pageAt(0)->sceneAt(0));
    entryPanel = qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel());
    QVERIFY(entryPanel);
    QCOMPARE(entryPanel->loopCombo()->currentIndex(), 3);
}

// Pointers to pages and entries taken before this call are no longer valid afterwards; callers
// fetch them again through m_controller. A failed check returns from here alone, and the calling
// test goes on.
void TestStandAlonePanels::reloadConfigs(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("KVLTLCONFIGS")))
        reader.readNext();
    clearUndoStack();
    m_manager->clearConfigurations();
    m_manager->loadConfigs(reader, QList<CScene *>{m_window->scene});
    // The result of loadConfigs() is not looked at; what counts is that a configuration with a
    // controller is there afterwards.
    QVERIFY(m_manager->configAt(0));
    m_controller = dynamic_cast<CSAControllerDevice *>(m_manager->configAt(0)->deviceAt(0));
    QVERIFY(m_controller);
}

// Loop counts below 0 become 0 and those above MaxLoops become MaxLoops; 250 is kept, so the bound
// lies at or above it. A compression that is infinite or not a number becomes 0, and one out of
// range goes to the nearest end: 1e30 to 1 and -1e30 to -1.
void TestStandAlonePanels::entryOfADamagedFileShowsItsPanel_data()
{
    QTest::addColumn<QString>("loopText");
    QTest::addColumn<QString>("compressionText");
    // What the entry holds once read, and what the file holds once saved.
    QTest::addColumn<int>("loops");
    QTest::addColumn<QString>("savedCompression");

    QTest::newRow("a loop count the panel offers") << "7" << "0.1" << 7 << "0.1";
    // The combo normally ends at 99, so its list has to grow until it holds item 250.
    QTest::newRow("more loops than the panel offers") << "250" << "-1" << 250 << "-1";
    QTest::newRow("negative loops are endless") << "-7" << "0" << 0 << "0";
    QTest::newRow("a huge loop count is bounded") << "200000" << "0" << CSAModelLimits::MaxLoops << "0";
    // Adding one item for "Infinite" to this number would overflow a 32-bit int, so it has to be
    // bounded before the list is counted.
    QTest::newRow("the largest int") << "2147483647" << "0" << CSAModelLimits::MaxLoops << "0";
    QTest::newRow("infinite compression") << "2" << "inf" << 2 << "0";
    QTest::newRow("compression not a number") << "2" << "nan" << 2 << "0";
    QTest::newRow("a huge compression is a whole one") << "2" << "1e30" << 2 << "1";
    QTest::newRow("a huge negative compression is off") << "2" << "-1e30" << 2 << "-1";
}

// A project file whose scene entry holds a loop count or a compression no
// panel writes: opening it and choosing the entry shows its panel at once,
// with a bounded loop list, and saving writes numbers a device can take.
void TestStandAlonePanels::entryOfADamagedFileShowsItsPanel()
{
    QFETCH(QString, loopText);
    QFETCH(QString, compressionText);
    QFETCH(int, loops);
    QFETCH(QString, savedCompression);

    setModel(12, true);
    CSAConfigScene *entry = m_controller->pageAt(0)->sceneAt(0);
    QVERIFY(entry);
    // The id finds the same entry in the text before and after the reload.
    const QString uid = entry->getUuid();
    QString xml = QString::fromUtf8(configBytes());
    // Matches the opening tag of this one entry up to its closing bracket. It relies on KVLUID
    // being the first attribute.
    const QRegularExpression element(QStringLiteral("<KVLTLSCENE KVLUID=\"%1\"[^>]*>").arg(uid));
    const QRegularExpressionMatch found = element.match(xml);
    QVERIFY(found.hasMatch());
    QString changed = found.captured(0);
    // Replaced within the captured tag, so the same attributes of other entries keep their values.
    changed.replace(QRegularExpression(QStringLiteral("KVLTLLOOP=\"[^\"]*\"")),
                    QStringLiteral("KVLTLLOOP=\"%1\"").arg(loopText));
    changed.replace(QRegularExpression(QStringLiteral("KVLTLCOMPRESS=\"[^\"]*\"")),
                    QStringLiteral("KVLTLCOMPRESS=\"%1\"").arg(compressionText));
    // The changed tag may differ in length, so the old one is cut out by its own position and
    // length.
    xml.replace(found.capturedStart(0), found.capturedLength(0), changed);
    reloadConfigs(xml.toUtf8());

    // The reload built new objects, so the entry is fetched again.
    entry = m_controller->pageAt(0)->sceneAt(0);
    QVERIFY(entry);
    QCOMPARE(entry->loopCount(), loops);
    // Checked before the panel is shown, which would have to turn this number into a slider
    // position.
    QVERIFY(std::isfinite(entry->compression()));
    QElapsedTimer shown;
    shown.start();
    m_window->dock->showConfigScene(entry);
    auto *panel = qobject_cast<QWidgetPropertiesConfigScene *>(m_window->dock->currentPanel());
    QVERIFY(panel);
    // A wide limit: it allows for a slow machine but catches a list filled with an item for each
    // loop of a huge count.
    QVERIFY2(shown.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(shown.elapsed())));
    // One item for each count up to the bound, and one more for "Infinite".
    QVERIFY(panel->loopCombo()->count() <= CSAModelLimits::MaxLoops + 1);
    QCOMPARE(panel->loopCombo()->currentIndex(), loops);
    propertiestest::shot(m_window->window, QStringLiteral("damaged-entry.png"));

    const QString saved = QString::fromUtf8(configBytes());
    const QRegularExpressionMatch written = element.match(saved);
    QVERIFY(written.hasMatch());
    // The quotes are part of the text looked for, so 25 could not pass for 250. On failure the
    // whole tag is printed.
    QVERIFY2(written.captured(0).contains(QStringLiteral("KVLTLLOOP=\"%1\"").arg(loops)), qPrintable(written.captured(0)));
    QVERIFY2(written.captured(0).contains(QStringLiteral("KVLTLCOMPRESS=\"%1\"").arg(savedCompression)),
             qPrintable(written.captured(0)));
}

// Makes a main() with a QApplication, which the widgets need. The include after it is there
// because a class with Q_OBJECT in a .cpp file needs its moc output compiled in the same file.
QTEST_MAIN(TestStandAlonePanels)
#include "tst_standalonepanels.moc"
