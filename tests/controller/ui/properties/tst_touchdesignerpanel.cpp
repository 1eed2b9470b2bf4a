// The touch designer panel on the demo project's touch panel: the Device,
// Page and Control tabs in the properties dock, each edit one undo step whose
// undo gives back the device's saved XML byte for byte; size and grid changes
// that would leave controls outside the grid refused with a message; a
// device, page or control taken out by an undo forgotten. With
// PROPERTIES_SCREENSHOT=<folder> the window is saved.

#include "PropertiesTestSupport.h"

#include "AddTouchControlCommand.h"
#include "CFXLColorKind.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QButtonColor.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesTouchDesigner.h"
#include "QtKvlStandAloneManager.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

using propertiestest::PropertiesWindow;
using propertiestest::chooseWithMouse;
using propertiestest::deviceXml;
using propertiestest::typeInto;

// Drives the panel's own widgets inside a properties window and checks the device, the undo stack
// and the rows on screen after an edit. Before a test function or one of its data rows runs,
// init() builds the window and the demo configuration, and cleanup() takes them down afterwards.
// Tests arrange controls and settings directly on the device, without undo commands, and only then
// take the XML that an undo has to give back. Arranging after that snapshot would make the
// comparison fail although the undo was right. The expected undo index is counted from the empty
// stack that init() leaves.
class TestTouchDesignerPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deviceTabShowsTheDevice();
    void sizeKindChanges_data();
    void sizeKindChanges();
    void genericGridLimits_data();
    void genericGridLimits();
    void themeAndAutoNavigation_data();
    void themeAndAutoNavigation();
    void pageNameEdits();
    void rowsPerControlKind_data();
    void rowsPerControlKind();
    void triggerAndTargeting_data();
    void triggerAndTargeting();
    void targetingEdits_data();
    void targetingEdits();
    void coloursAndAlignments();
    void standbyOnlyForModelFour();
    void designerHooks();
    void staleObjectsAfterUndo();
    void startSceneWithTheMouse();

private:
    // Null when the dock shows a panel of another type, because qobject_cast checks the real
    // class. init() verifies the result once the dock has been given the device, so the tests use
    // it without checking again.
    QWidgetPropertiesTouchDesigner *panel() const
    {
        return qobject_cast<QWidgetPropertiesTouchDesigner *>(m_window->dock->currentPanel());
    }
    // The demo's buttons are on this first page, and addControl() puts its controls here too, so
    // new controls must be placed clear of columns 1 to 4 in rows 1 and 2.
    CTrovaPro2TouchPage *mainPage() const { return m_device->pageAt(0); }
    CTouchControl *addControl(int type, int target, const QPoint &pos);
    // Asks the row around the editor, not the editor itself. isHidden() reports the row's own
    // state, whereas isVisible() would also depend on its parents being on screen.
    bool rowShown(QWidget *editor) const { return !panel()->rowOf(editor)->isHidden(); }
    // The edit as one step: one command pushed, and its undo gives back the XML.
    void checkOneUndoStep(const QByteArray &before, int stepsBefore);

    // Created in init() and deleted by hand in cleanup(), so a test must not keep widgets of it
    // beyond its own run.
    PropertiesWindow *m_window = nullptr;
    // Borrowed from the configuration, as the controller below is. init() looks both up again for
    // the next test.
    CSATouchDevice *m_device = nullptr;
    CSAControllerDevice *m_controller = nullptr;
    // What the panel would have told the user, one "title|text" string per message, for example
    // "Warning!|Please move all controls into a 10x10 grid to select this device size."
    QStringList m_messages;
    std::unique_ptr<QtKvlStandAloneManager> m_manager;
};

// Qt Test calls this before each test function and each data row, so changes made by one row never
// reach the next. A failed check here keeps the test function from running.
void TestTouchDesignerPanel::init()
{
    m_window = new PropertiesWindow;
    QVERIFY(m_window->setUp());
    // The manager has to exist before the demo configuration is added, since the current
    // configuration is then read through instance().
    m_manager.reset(new QtKvlStandAloneManager);
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(m_window->project, QStringLiteral("97")));
    CSAConfig *config = QtKvlStandAloneManager::instance()->currentConfig();
    QVERIFY(config && config->deviceCount() > 0);
    m_controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
    QVERIFY(m_controller && m_controller->followerCount() > 0);
    // The touch device is the first follower of the first controller in the configuration. The
    // zones and scenes its controls refer to come from that controller.
    m_device = dynamic_cast<CSATouchDevice *>(m_controller->followerAt(0));
    QVERIFY(m_device);
    m_window->dock->setTouchDevice(m_device);
    QVERIFY(panel());
    // Qt Test uses one object of this class for the whole run, so messages of an earlier test
    // would still be in the list.
    m_messages.clear();
    // Collects the texts in m_messages instead, so that a test can compare the exact wording of a
    // refusal, or check that there was none.
    panel()->setMessageHandler([this](const QString &title, const QString &text) { m_messages << title + '|' + text; });
    // Comes last so that a test starts at index 0 with nothing to undo, whatever the set-up did.
    clearUndoStack();
}

// The undo stack is emptied first, so that no command outlives the configuration whose objects it
// edits. The window goes before the manager that init() created after it.
void TestTouchDesignerPanel::cleanup()
{
    clearUndoStack();
    if (QtKvlStandAloneManager::instance())
        QtKvlStandAloneManager::instance()->clearConfigurations();
    delete m_window;
    m_window = nullptr;
    m_manager.reset();
    m_device = nullptr;
}

// Puts the control on the page directly, without a command, so the undo index stays where it was.
// A target of -1 is passed for kinds that get no trigger code, such as the label. Positions count
// from 0: QPoint(0, 4) is the first column of row 5.
CTouchControl *TestTouchDesignerPanel::addControl(int type, int target, const QPoint &pos)
{
    auto *control = new CTrovaPro2TouchControl(type, mainPage());
    CTouchControl::params p = control->getParams();
    p.target = target;
    control->setParams(p);
    control->setGridPos(pos);
    mainPage()->appendControl(control);
    return control;
}

// Has a side effect the callers rely on: the edit is undone on return, so checks after the call
// see the old values. Being a helper, it returns early when a comparison fails; the test is then
// marked as failed, but the caller goes on.
void TestTouchDesignerPanel::checkOneUndoStep(const QByteArray &before, int stepsBefore)
{
    QCOMPARE(undoStack()->index(), stepsBefore + 1);
    undoLast();
    QCOMPARE(deviceXml(m_device), before);
}

void TestTouchDesignerPanel::deviceTabShowsTheDevice()
{
    QWidgetPropertiesTouchDesigner *p = panel();
    QCOMPARE(p->title(), QStringLiteral("Touch Designer"));
    QCOMPARE(p->tabBar()->count(), 3);
    QCOMPARE(p->currentTab(), 0);
    QCOMPARE(p->deviceNameEdit()->text(), m_device->name());
    QCOMPARE(p->sizeList()->currentData().toInt(), int(CSATouchDevice::GenericController));
    // The two grid editors belong to the generic size only, which is the demo device's kind;
    // sizeKindChanges() sees them disappear for a fixed size.
    QVERIFY(rowShown(p->gridWidthEdit()) && rowShown(p->gridHeightEdit()));
    QVERIFY(!rowShown(p->pageNameEdit()) && !rowShown(p->typeLabel()));
    QVERIFY(!p->rowOf(p->autoNavList())->infoButton()->isHidden());

    // A name of blanks is ignored and the edit still loses the focus.
    const QByteArray before = deviceXml(m_device);
    typeInto(p->deviceNameEdit(), QStringLiteral("   "));
    QCOMPARE(undoStack()->index(), 0);
    QVERIFY(!p->deviceNameEdit()->hasFocus());
    // Blanks at the ends are dropped and runs inside become one, so "  Hall   panel " is stored as
    // "Hall panel".
    typeInto(p->deviceNameEdit(), QStringLiteral("  Hall   panel "));
    QCOMPARE(m_device->name(), QStringLiteral("Hall panel"));
    checkOneUndoStep(before, 0);

    // Changing tabs sets the dock's selection kind.
    QTest::mouseClick(p->tabBar(), Qt::LeftButton, Qt::NoModifier, p->tabBar()->tabRect(1).center());
    QCOMPARE(m_window->dock->selectionKind(), int(sPropertiesSelection::TouchPage));
    QTest::mouseClick(p->tabBar(), Qt::LeftButton, Qt::NoModifier, p->tabBar()->tabRect(2).center());
    QCOMPARE(m_window->dock->selectionKind(), int(sPropertiesSelection::TouchControls));
    QCOMPARE(p->statusLabel()->text(), QStringLiteral("No Selection"));
    QTest::mouseClick(p->tabBar(), Qt::LeftButton, Qt::NoModifier, p->tabBar()->tabRect(0).center());
    QCOMPARE(m_window->dock->selectionKind(), int(sPropertiesSelection::Device));
    QVERIFY(rowShown(p->gridWidthEdit()));
}

// Kind 0 is the fixed 10x10 grid, kind 1 the fixed 20x12 grid and kind 2 the generic one.
// Positions count from 0, so x = 10 is column 11 and no longer fits into 10 columns, and y = 12 is
// row 13 and no longer fits into 12 rows.
void TestTouchDesignerPanel::sizeKindChanges_data()
{
    QTest::addColumn<QSize>("generic");
    QTest::addColumn<QPoint>("control");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("warning");
    QTest::newRow("generic 12x8 to 10x10, control in column 11")
        << QSize(12, 8) << QPoint(10, 0) << 0 << QStringLiteral("Please move all controls into a 10x10 grid to select this device size.");
    QTest::newRow("generic 12x8 to 10x10, control inside") << QSize(12, 8) << QPoint(0, 4) << 0 << QString();
    QTest::newRow("generic 30x20 to 20x12, control in row 13")
        << QSize(30, 20) << QPoint(0, 12) << 1 << QStringLiteral("Please move all controls into a 20x12 grid to select this device size.");
    QTest::newRow("generic to 20x12, control inside") << QSize(12, 8) << QPoint(4, 4) << 1 << QString();
    QTest::newRow("same kind") << QSize(12, 8) << QPoint(0, 0) << 2 << QString();
}

void TestTouchDesignerPanel::sizeKindChanges()
{
    QFETCH(QSize, generic);
    QFETCH(QPoint, control);
    QFETCH(int, kind);
    QFETCH(QString, warning);
    CSATouchDeviceSettings s;
    m_device->getSettings(s);
    s.genericWidth = generic.width();
    s.genericHeight = generic.height();
    // The generic size is applied directly to the device, so it leaves no undo step. The panel
    // knows nothing of it until updateProperties() is called below.
    m_device->applySettings(s);
    addControl(CTouchControl::Label, -1, control);
    panel()->updateProperties();
    const QByteArray before = deviceXml(m_device);
    // Has to be worked out before the list is changed, since an accepted change gives the device
    // the new kind and the comparison would then always be true.
    const bool sameKind = kind == m_device->deviceSize();

    // The kind is the item's data, not its place in the list, so findData() translates it. For the
    // same kind this sets the index the list already has; QComboBox sends no change signal then,
    // and no step may appear.
    panel()->sizeList()->setCurrentIndex(panel()->sizeList()->findData(kind));
    if (!warning.isEmpty()) {
        QCOMPARE(m_messages, QStringList{QStringLiteral("Warning!|") + warning});
        QCOMPARE(undoStack()->index(), 0);
        // After a refusal the list must go back to the generic kind, or it would show a size the
        // device does not have.
        QCOMPARE(panel()->sizeList()->currentData().toInt(), 2);
        QCOMPARE(deviceXml(m_device), before);
    } else if (sameKind) {
        QCOMPARE(undoStack()->index(), 0);
    } else {
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_device->deviceSize(), kind);
        // The page has to follow the device: its grid takes the size that belongs to the new kind.
        QCOMPARE(mainPage()->gridSize(), m_device->gridSizeOfKind(kind));
        QVERIFY(!rowShown(panel()->gridWidthEdit()));
        checkOneUndoStep(before, 0);
        // checkOneUndoStep() has undone the edit, so the panel must show the generic kind and its
        // two grid editors again.
        QCOMPARE(panel()->sizeList()->currentData().toInt(), 2);
        QVERIFY(rowShown(panel()->gridWidthEdit()));
    }
}

// "expected" is the device's value after the edit. Typed values are first brought into 1 to 50,
// then checked against the controls: 80 becomes 50 and is accepted, while 0 becomes 1, which
// cannot hold columns 1 to 4, so the width stays at the demo's 10. The warning names the clamped
// size, 1x10, not the typed one. Height 3 fits because the buttons need only rows 1 and 2; height
// 1 cuts off the second.
void TestTouchDesignerPanel::genericGridLimits_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("warning");
    // The demo's buttons cover columns 1 to 4 and rows 1 and 2.
    QTest::newRow("width 20") << true << QStringLiteral("20") << 20 << QString();
    QTest::newRow("width 80 is 50") << true << QStringLiteral("80") << 50 << QString();
    QTest::newRow("width 0 is 1, refused") << true << QStringLiteral("0") << 10
                                           << QStringLiteral("Please move all controls into a 1x10 grid to select this device size.");
    QTest::newRow("height 3 refused? no, fits") << false << QStringLiteral("3") << 3 << QString();
    QTest::newRow("height 1 refused") << false << QStringLiteral("1") << 10
                                      << QStringLiteral("Please move all controls into a 10x1 grid to select this device size.");
    QTest::newRow("height 99 is 50") << false << QStringLiteral("99") << 50 << QString();
}

void TestTouchDesignerPanel::genericGridLimits()
{
    QFETCH(bool, width);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(QString, warning);
    QKvlIntEdit *edit = width ? panel()->gridWidthEdit() : panel()->gridHeightEdit();
    QCOMPARE(edit->minimum(), 1);
    QCOMPARE(edit->maximum(), 50);
    const QByteArray before = deviceXml(m_device);
    edit->setValue(typed.toInt());
    QCOMPARE(width ? m_device->genericWidth() : m_device->genericHeight(), expected);
    // Holds in both cases: an accepted edit shows the clamped number, a refused one shows the old
    // 10 again.
    QCOMPARE(edit->value(), expected);
    if (warning.isEmpty()) {
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(width ? mainPage()->gridWidth() : mainPage()->gridHeight(), expected);
        checkOneUndoStep(before, 0);
    } else {
        QCOMPARE(m_messages, QStringList{QStringLiteral("Warning!|") + warning});
        QCOMPARE(undoStack()->index(), 0);
        QCOMPARE(deviceXml(m_device), before);
    }
}

// The last three columns are the device's complete state after the choice, not just the changed
// value. The demo starts with theme 0, navigation type 0 and position 64, so "nav at the top"
// expects 0, 0 and 32.
void TestTouchDesignerPanel::themeAndAutoNavigation_data()
{
    QTest::addColumn<int>("list"); // 0 theme, 1 navigation type, 2 position
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("navType");
    QTest::addColumn<int>("navAlign");
    QTest::newRow("theme Bright") << 0 << 2 << 2 << 0 << 64;
    QTest::newRow("theme Minimalist Bright") << 0 << 3 << 3 << 0 << 64;
    QTest::newRow("nav bar button") << 1 << 1 << 0 << 1 << 64;
    QTest::newRow("no nav buttons") << 1 << 2 << 0 << 2 << 64;
    QTest::newRow("nav at the top") << 2 << 0 << 0 << 0 << 32;
}

// No designer hooks are set here, so the panel changes the device itself with one undo step;
// designerHooks() covers the case where the designer does the placing.
void TestTouchDesignerPanel::themeAndAutoNavigation()
{
    QFETCH(int, list);
    QFETCH(int, index);
    QFETCH(int, theme);
    QFETCH(int, navType);
    QFETCH(int, navAlign);
    QWidgetPropertiesTouchDesigner *p = panel();
    const QByteArray before = deviceXml(m_device);
    QComboBox *box = list == 0 ? p->themeList() : list == 1 ? p->autoNavList() : p->navAlignList();
    QVERIFY(chooseWithMouse(box, index));
    QCOMPARE(m_device->theme(), theme);
    QCOMPARE(m_device->autoNavType(), navType);
    QCOMPARE(m_device->autoNavAlign(), navAlign);
    checkOneUndoStep(before, 0);
    // After the undo the list is back at its starting entry: the second one for the position,
    // because the demo's 64 comes after 32 in that list, and the first one for theme and
    // navigation type.
    QCOMPARE(box->currentIndex(), list == 2 ? 1 : 0);
}

void TestTouchDesignerPanel::pageNameEdits()
{
    m_window->dock->setTouchPage(mainPage(), m_device);
    QWidgetPropertiesTouchDesigner *p = panel();
    QCOMPARE(p->currentTab(), 1);
    QVERIFY(rowShown(p->pageNameEdit()) && !rowShown(p->deviceNameEdit()));
    QCOMPARE(p->pageNameEdit()->text(), mainPage()->name());
    const QByteArray before = deviceXml(m_device);
    typeInto(p->pageNameEdit(), QStringLiteral("    "));
    QCOMPARE(undoStack()->index(), 0);
    typeInto(p->pageNameEdit(), QStringLiteral("A page name of thirty letters"));
    // Names are cut after 20 characters: "A page name of thirt" is what remains of the 29 typed.
    QCOMPARE(mainPage()->name(), QStringLiteral("A page name of thirt"));
    QVERIFY(!p->pageNameEdit()->hasFocus());
    checkOneUndoStep(before, 0);
    QCOMPARE(p->pageNameEdit()->text(), mainPage()->name());

    // Without a page given the designer's shown page is taken; an index
    // outside the pages takes none.
    QWidgetPropertiesTouchDesigner::DesignerHooks hooks;
    int shown = 5;
    hooks.currentPageIndex = [&shown] { return shown; };
    auto *fresh = new QWidgetPropertiesTouchDesigner(m_device, nullptr);
    fresh->setDesignerHooks(hooks);
    // The hooks are set before this, because switching to the Page tab makes the panel ask for the
    // designer's page.
    fresh->setCurrentTab(1);
    QVERIFY(!fresh->touchPage());
    QVERIFY(fresh->pageNameEdit()->text().isEmpty());
    shown = 0;
    fresh->updateProperties();
    // The cast gives QCOMPARE two pointers of the same type, as mainPage() returns the derived
    // page class.
    QCOMPARE(fresh->touchPage(), static_cast<CTouchPage *>(mainPage()));
    // Created without a parent, so nothing else deletes it.
    delete fresh;
}

// The "rows" strings have one place per editor in the order given below. A letter requires that
// row to show: "NxxxxxCAx" for the label requires Name, Color and Text Alignment. An empty type
// leaves the text of the type label unchecked.
void TestTouchDesignerPanel::rowsPerControlKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("type");
    // Name, Trigger, Targeting, Zone, Scene, Page, Color, Text Alignment, Extra Color
    QTest::addColumn<QString>("rows");
    QTest::newRow("label") << 0 << -1 << "Label" << "NxxxxxCAx";
    QTest::newRow("trigger button, start scene") << 2 << 0 << "Trigger Button" << "NTxZSxxxx";
    QTest::newRow("trigger button, stop scene") << 2 << 1 << "Trigger Button" << "NTGZSxxxx";
    QTest::newRow("fader, dimmer") << 3 << 12 << "Fader" << "NTGZSxxxx";
    QTest::newRow("fader, extra colour") << 3 << 20 << "Fader" << "NTGZSxxxE";
    QTest::newRow("colour wheel") << 7 << -1 << "Color Wheel" << "NxGZSxxxx";
    QTest::newRow("navigation, specific page") << 8 << 8 << "Navigation Button" << "NxxxxPxxx";
    QTest::newRow("navigation, next page") << 8 << 9 << "Navigation Button" << "xxxxxxxxx";
    QTest::newRow("navigation, nav bar") << 8 << 11 << "Navigation Button" << "xxxxxxxxx";
    QTest::newRow("colour button") << 9 << -1 << "Color Button" << "xxGZSxCxx";
    QTest::newRow("dial") << 4 << -1 << "" << "Nxxxxxxxx";
}

void TestTouchDesignerPanel::rowsPerControlKind()
{
    QFETCH(int, kind);
    QFETCH(int, target);
    QFETCH(QString, type);
    QFETCH(QString, rows);
    CTouchControl *control = addControl(kind, target, QPoint(0, 4));
    CTouchControl::params p = control->getParams();
    // With a zone and a scene both set, kinds that can be targeted are in Scene mode, which shows
    // the Zone and Scene rows as well.
    p.zoneIndex = 0;
    p.sceneIndex = 0;
    // The qualified name calls the base class's setParams() directly, even where the control's own
    // class overrides it, so the indexes are set by the base class alone.
    control->CTouchControl::setParams(p);
    m_window->dock->setTouchControls({control}, m_device);
    QWidgetPropertiesTouchDesigner *panel = this->panel();
    QCOMPARE(panel->currentControl(), control);
    QVERIFY(!rowShown(panel->statusLabel()->parentWidget()));
    QVERIFY(rowShown(panel->typeLabel()));
    if (!type.isEmpty())
        QCOMPARE(panel->typeLabel()->text(), type);
    // The order has to match the letters of the "rows" column. The colour button is passed as its
    // parent widget, since it shares its row with other widgets in a container.
    const QList<QWidget *> editors{panel->controlNameEdit(), panel->triggerList(), panel->targetingList(),
                                   panel->zoneList(),        panel->sceneList(),   panel->pageList(),
                                   panel->colorButton()->parentWidget(), panel->textAlignmentList(),
                                   panel->extraColorList()};
    QString shown;
    for (int i = 0; i < editors.size(); ++i)
        shown += rowShown(editors.at(i)) ? rows.at(i) : QLatin1Char('x');
    QCOMPARE(shown, rows);
    QVERIFY(!rowShown(panel->deviceNameEdit()) && !rowShown(panel->pageNameEdit()));
}

// Crosses 15 trigger codes with 4 targeting modes, which makes 60 rows, and adds three codes the
// list does not offer. "trigger" and "targeting" are expected texts; "zoneShown" and "sceneShown"
// mainly say whether the row shows.
void TestTouchDesignerPanel::triggerAndTargeting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("targeting"); // "" for no Targeting row
    QTest::addColumn<QString>("zoneShown"); // "" for no Zone row
    QTest::addColumn<QString>("sceneShown");
    const struct
    {
        int kind, code;
        const char *text;
    } codes[] = {{2, 0, "Start Scene"}, {2, 1, "Stop Scene"},      {2, 2, "Reset Scene"}, {2, 3, "Pause Scene"},
                 {2, 4, "Next Scene"},  {2, 5, "Previous Scene"},  {3, 12, "Dimmer"},     {3, 13, "Speed"},
                 {3, 14, "Hue"},        {3, 15, "Saturation"},     {3, 16, "Color Temperature"},
                 {3, 17, "Red"},        {3, 18, "Green"},          {3, 19, "Blue"},       {3, 20, "Extra Color"}};
    // Targeting 0 to 3 as zone and scene indexes.
    const struct
    {
        int zone, scene;
    } modes[] = {{-1, -1}, {1, -1}, {-1, -1}, {1, 0}};
    const QString scene = QStringLiteral("Demo");
    for (const auto &c : codes) {
        for (int m = 0; m < 4; ++m) {
            const int zone = modes[m].zone;
            const int sc = modes[m].scene;
            // Next Scene and Previous Scene act on a zone, so they never offer a scene. With mode
            // 3, zone 1 and scene 0, they still read "Zone" and show no Scene row.
            const bool zoneLevel = c.code == 4 || c.code == 5;
            QString targeting;
            // Start Scene always needs a definite zone and scene. It therefore has no Targeting
            // row, but shows Zone and Scene whatever the indexes are.
            if (c.code != 0) {
                if (zoneLevel)
                    targeting = zone >= 0 ? QStringLiteral("Zone") : QStringLiteral("Last affected Zone");
                else
                    targeting = zone < 0 ? QStringLiteral("Last affected Scene")
                                         : sc < 0 ? QStringLiteral("Zone") : QStringLiteral("Scene");
            }
            // Dimmer in mode 1 has zone 1 and scene -1, which gives "Zone", a Zone row with "Zone
            // 2" and no Scene row. A "-" stands for a Zone row that shows without an item to
            // compare, as for Start Scene with zone -1.
            const bool zoneShown = c.code == 0 || zone != -1;
            const bool sceneShown = c.code == 0 || (!zoneLevel && sc != -1);
            QTest::addRow("%s, targeting %d", c.text, m)
                << c.kind << c.code << zone << sc << QString::fromLatin1(c.text) << targeting
                << (zoneShown ? (zone == 1 ? QStringLiteral("Zone 2") : QStringLiteral("-")) : QString())
                << (sceneShown ? QStringLiteral("scene") : QString());
        }
    }
    // Out of the table: no trigger item, nothing to target.
    QTest::newRow("button code 21") << 2 << 21 << 0 << 0 << "" << "" << "" << "";
    QTest::newRow("fader code -7") << 3 << -7 << 0 << 0 << "" << "" << "" << "";
    // Standby is not offered by the demo's controller model.
    QTest::newRow("standby elsewhere") << 2 << 6 << 0 << 0 << "" << "" << "" << "";
}

void TestTouchDesignerPanel::triggerAndTargeting()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, zone);
    QFETCH(int, scene);
    QFETCH(QString, trigger);
    QFETCH(QString, targeting);
    QFETCH(QString, zoneShown);
    QFETCH(QString, sceneShown);
    CTouchControl *control = addControl(kind, code, QPoint(0, 4));
    CTouchControl::params p = control->getParams();
    p.target = code;
    p.zoneIndex = zone;
    p.sceneIndex = scene;
    control->CTouchControl::setParams(p);
    m_window->dock->setTouchControls({control}, m_device);
    QWidgetPropertiesTouchDesigner *panel = this->panel();
    QCOMPARE(panel->triggerList()->currentText(), trigger);
    // Code 6 is Standby. It must be missing from the list itself, not merely unselected, for this
    // controller model.
    QCOMPARE(panel->triggerList()->findData(6), -1);
    QCOMPARE(rowShown(panel->targetingList()), !targeting.isEmpty());
    if (!targeting.isEmpty())
        QCOMPARE(panel->targetingList()->currentText(), targeting);
    QCOMPARE(rowShown(panel->zoneList()), !zoneShown.isEmpty());
    if (zoneShown == QStringLiteral("Zone 2")) {
        // The zones offered are the controller's pages, so index 1 must carry the name of its
        // second page.
        QCOMPARE(panel->zoneList()->count(), m_controller->pageCount());
        QCOMPARE(panel->zoneList()->currentIndex(), 1);
        QCOMPARE(panel->zoneList()->currentText(), m_controller->pageAt(1)->name());
    }
    QCOMPARE(rowShown(panel->sceneList()), !sceneShown.isEmpty());
    if (!sceneShown.isEmpty() && zone == 1) {
        // The demo's zone 2 has one entry.
        QCOMPARE(panel->sceneList()->count(), 1);
        // Start Scene in mode 1 gets here with scene -1: the row shows, but the list has nothing
        // selected and its index is -1 too.
        QCOMPARE(panel->sceneList()->currentIndex(), scene);
    }
}

// The number after the colon is the item data to choose, a trigger code or a targeting mode. The
// other columns are the control's values after the edit. An "extra" of 0 means the extra colour is
// not compared.
void TestTouchDesignerPanel::targetingEdits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("action"); // trigger:<code>, targeting:<mode>, zone:<i>, scene:<i>
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("target");
    // Choosing Extra Color has to give the fader a real colour, the first one in the table. The 0
    // is used for an empty table, on which first() must not be called.
    const int firstExtra = CFXLColorKind::table().isEmpty() ? 0 : CFXLColorKind::table().first().id;
    QTest::newRow("start scene fills zone and scene") << 2 << 1 << "trigger:0" << 0 << 0 << 0 << 0;
    QTest::newRow("fader to extra colour") << 3 << 12 << "trigger:20" << 1 << -1 << firstExtra << 20;
    QTest::newRow("last affected scene") << 3 << 12 << "targeting:2" << -1 << -1 << 0 << 12;
    QTest::newRow("zone mode") << 3 << 12 << "targeting:1" << 0 << -1 << 0 << 12;
    QTest::newRow("scene mode") << 3 << 12 << "targeting:3" << 0 << 0 << 0 << 12;
    QTest::newRow("next scene, last zone") << 2 << 4 << "targeting:0" << -1 << -1 << 0 << 4;
}

void TestTouchDesignerPanel::targetingEdits()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, action);
    QFETCH(int, zone);
    QFETCH(int, scene);
    QFETCH(int, extra);
    QFETCH(int, target);
    CTouchControl *control = addControl(kind, code, QPoint(0, 4));
    CTouchControl::params p = control->getParams();
    p.zoneIndex = 1;
    p.sceneIndex = -1;
    p.extraColorId = 0;
    // Start from another targeting than the one chosen.
    if (action.startsWith(QStringLiteral("trigger:0")) || action == QStringLiteral("targeting:1")
        || action == QStringLiteral("targeting:3")) {
        p.zoneIndex = -1;
        p.sceneIndex = -1;
    }
    control->CTouchControl::setParams(p);
    m_window->dock->setTouchControls({control}, m_device);
    QWidgetPropertiesTouchDesigner *panel = this->panel();
    const QByteArray before = deviceXml(m_device);
    const QStringList parts = action.split(QLatin1Char(':'));
    const int value = parts.at(1).toInt();
    QComboBox *box = parts.at(0) == QStringLiteral("trigger") ? panel->triggerList() : panel->targetingList();
    QVERIFY(rowShown(box));
    // The chosen value is item data and has to be turned into a list index. The triggers are not
    // listed in the order of their codes, so the code cannot serve as the index.
    QVERIFY(chooseWithMouse(box, box->findData(value)));
    QCOMPARE(control->target(), target);
    QCOMPARE(control->zoneIndex(), zone);
    QCOMPARE(control->sceneIndex(), scene);
    if (extra)
        QCOMPARE(control->extraColorId(), extra);
    // The rows follow the new values at once: Extra Color for code 20 only, Zone and Scene only
    // while their index is not -1.
    QCOMPARE(rowShown(panel->extraColorList()), target == 20);
    QCOMPARE(rowShown(panel->zoneList()), zone != -1);
    QCOMPARE(rowShown(panel->sceneList()), scene != -1);
    if (target == 0)
        QVERIFY(!rowShown(panel->targetingList()));
    checkOneUndoStep(before, 0);
}

void TestTouchDesignerPanel::coloursAndAlignments()
{
    CTouchControl *label = addControl(CTouchControl::Label, -1, QPoint(0, 4));
    m_window->dock->setTouchControls({label}, m_device);
    QWidgetPropertiesTouchDesigner *panel = this->panel();
    QCOMPARE(panel->textAlignmentList()->count(), 9);
    propertiestest::shot(m_window->window, QStringLiteral("touch-label.png"));
    // The expected order and values of the list. The numbers are Qt::Alignment bits: "Top Left" is
    // 1 for left plus 32 for top, 33, and "Center Right" is 2 for right plus 128 for the vertical
    // centre, 130.
    const QList<QPair<QString, int>> aligns{{"Center", 132},     {"Center Left", 129}, {"Center Right", 130},
                                            {"Top Center", 36},  {"Top Left", 33},     {"Top Right", 34},
                                            {"Bottom Center", 68}, {"Bottom Left", 65}, {"Bottom Right", 66}};
    for (int i = 0; i < aligns.size(); ++i) {
        QCOMPARE(panel->textAlignmentList()->itemText(i), aligns.at(i).first);
        QCOMPARE(panel->textAlignmentList()->itemData(i).toInt(), aligns.at(i).second);
    }
    QCOMPARE(panel->textAlignmentList()->currentData().toInt(), 129);
    QByteArray before = deviceXml(m_device);
    QVERIFY(chooseWithMouse(panel->textAlignmentList(), panel->textAlignmentList()->findData(66)));
    QCOMPARE(label->textAlign(), 66);
    checkOneUndoStep(before, 0);
    QCOMPARE(panel->textAlignmentList()->currentData().toInt(), 129);

    // An alignment outside the table shows the first item and changes nothing.
    CTouchControl::params p = label->getParams();
    // 7 matches none of the nine entries. Showing such a control must not write the first entry's
    // value into it, which the comparison after the refresh checks.
    p.textAlign = 7;
    label->CTouchControl::setParams(p);
    panel->updateProperties();
    QCOMPARE(panel->textAlignmentList()->currentIndex(), 0);
    QCOMPARE(label->textAlign(), 7);

    // Colours: set, the same again (no step), clear, clear again (no step).
    before = deviceXml(m_device);
    const int steps = undoStack()->index();
    panel->colorButton()->setColor(QKvlColor(QColor(255, 0, 0)), true);
    QCOMPARE(label->color(), QColor(255, 0, 0));
    QCOMPARE(undoStack()->index(), steps + 1);
    // Choosing the colour the control already has must not push a command, or the user would have
    // an undo step that does nothing.
    panel->colorButton()->setColor(QKvlColor(QColor(255, 0, 0)), true);
    QCOMPARE(undoStack()->index(), steps + 1);
    QTest::mouseClick(panel->clearColorButton(), Qt::LeftButton);
    QVERIFY(!label->color().isValid());
    QCOMPARE(undoStack()->index(), steps + 2);
    QTest::mouseClick(panel->clearColorButton(), Qt::LeftButton);
    QCOMPARE(undoStack()->index(), steps + 2);
    // The first undo brings the red back, the second the label's colour from before.
    undoLast();
    undoLast();
    QCOMPARE(deviceXml(m_device), before);

    // Extra colours of a fader, in table order.
    CTouchControl *fader = addControl(CTouchControl::Fader, 20, QPoint(4, 4));
    m_window->dock->setTouchControls({fader}, m_device);
    const QVector<CFXLColorKind> &table = CFXLColorKind::table();
    QCOMPARE(panel->extraColorList()->count(), table.size());
    // The test picks entry 1 below, so the table needs at least two colours.
    QVERIFY(table.size() > 1);
    before = deviceXml(m_device);
    QVERIFY(chooseWithMouse(panel->extraColorList(), 1));
    QCOMPARE(fader->extraColorId(), table.at(1).id);
    undoLast();
    QCOMPARE(deviceXml(m_device), before);

    // Two controls: nothing to edit.
    m_window->dock->setTouchControls({label, fader}, m_device);
    QCOMPARE(panel->statusLabel()->text(), QStringLiteral("Multiple Selection"));
    QVERIFY(!rowShown(panel->typeLabel()) && !rowShown(panel->controlNameEdit()));
    QVERIFY(!panel->currentControl());
}

// The button has code 6 from the start. While the controller is of another type its list has no
// such item; after the change to type 4 a refresh adds it as the seventh and last entry and
// selects it.
void TestTouchDesignerPanel::standbyOnlyForModelFour()
{
    CTouchControl *button = addControl(CTouchControl::Button, 6, QPoint(0, 4));
    m_window->dock->setTouchControls({button}, m_device);
    QCOMPARE(panel()->triggerList()->findData(6), -1);
    // Not set back at the end, since the next test gets a new configuration from init().
    m_controller->setDeviceType(4);
    panel()->updateProperties();
    QCOMPARE(panel()->triggerList()->count(), 7);
    QCOMPARE(panel()->triggerList()->currentText(), QStringLiteral("Standby"));
    QVERIFY(!rowShown(panel()->targetingList()) && !rowShown(panel()->zoneList()) && !rowShown(panel()->sceneList()));
    // The list's own order, which is not that of the codes: Pause Scene, code 3, comes before
    // Reset Scene, code 2.
    const QStringList order{"Start Scene", "Stop Scene", "Pause Scene", "Reset Scene", "Next Scene", "Previous Scene",
                            "Standby"};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(panel()->triggerList()->itemText(i), order.at(i));
}

void TestTouchDesignerPanel::designerHooks()
{
    QWidgetPropertiesTouchDesigner *p = panel();
    QList<QPair<int, int>> placed;
    bool accept = false;
    bool preview = false;
    QWidgetPropertiesTouchDesigner::DesignerHooks hooks;
    hooks.isLivePreview = [&preview] { return preview; };
    // Stands in for the designer. It records what the panel asks for and, when accepting, changes
    // the device itself. Its answer tells the panel whether the placement was done.
    hooks.placeAutoNavigation = [this, &placed, &accept](int type, int align) {
        placed.append({type, align});
        if (accept) {
            CSATouchDeviceSettings s;
            m_device->getSettings(s);
            s.autoNavType = type;
            s.autoNavAlign = align;
            m_device->applySettings(s);
        }
        return accept;
    };
    p->setDesignerHooks(hooks);
    // Refused: the lists show the device's type and position again.
    // The click lands, then the list goes back: false.
    QVERIFY(!chooseWithMouse(p->autoNavList(), 1));
    // The hook receives type and position together although only one was chosen: type 1 with the
    // device's present 64 here, and later position 32 with type 0. The inner parentheses keep the
    // macro from splitting the braces at their commas.
    QCOMPARE(placed, (QList<QPair<int, int>>{{1, 64}}));
    QCOMPARE(p->autoNavList()->currentIndex(), 0);
    accept = true;
    QVERIFY(chooseWithMouse(p->navAlignList(), 0));
    QCOMPARE(placed.last(), qMakePair(0, 32));
    QCOMPARE(m_device->autoNavAlign(), 32);
    QCOMPARE(p->navAlignList()->currentIndex(), 0);
    // When a hook places the navigation, the panel pushes no command of its own, even for the
    // accepted change.
    QCOMPARE(undoStack()->index(), 0);

    // The live preview disables the panel, which still shows the values.
    preview = true;
    p->updateProperties();
    QVERIFY(!p->isEnabled());
    QCOMPARE(p->deviceNameEdit()->text(), m_device->name());
    preview = false;
    p->updateProperties();
    QVERIFY(p->isEnabled());
}

// Covers three things that can vanish while the panel still refers to them: a control, a zone and
// the device.
void TestTouchDesignerPanel::staleObjectsAfterUndo()
{
    auto *control = new CTrovaPro2TouchControl(CTouchControl::Button, mainPage());
    control->setGridPos(QPoint(0, 5));
    // Here the control goes onto the page through a command, unlike in addControl(), so that the
    // undo takes it off again while the panel has it selected.
    pushUndoCommand(new AddTouchControlCommand(control, false, nullptr));
    QVERIFY(mainPage()->controls().contains(control));
    m_window->dock->setTouchControls({control}, m_device);
    QWidgetPropertiesTouchDesigner *panel = this->panel();
    QCOMPARE(panel->currentControl(), control);
    undoLast();
    panel->updateProperties();
    QVERIFY(!panel->currentControl());
    QCOMPARE(panel->statusLabel()->text(), QStringLiteral("No Selection"));
    // The control's edits do nothing now.
    panel->onControlNameEdited();
    panel->onClearColor();
    QCOMPARE(undoStack()->index(), 0);

    // A zone that no longer exists shows as none.
    CTouchControl *button = addControl(CTouchControl::Button, 1, QPoint(6, 6));
    CTouchControl::params p = button->getParams();
    // The demo's controller has no zone 7. The lists show nothing selected, but the control keeps
    // its 7, so merely looking at it does not change the device.
    p.zoneIndex = 7;
    p.sceneIndex = 3;
    button->CTouchControl::setParams(p);
    m_window->dock->setTouchControls({button}, m_device);
    QCOMPARE(panel->zoneList()->currentIndex(), -1);
    QCOMPARE(panel->sceneList()->currentIndex(), -1);
    QCOMPARE(button->zoneIndex(), 7);

    // The device leaves the configuration: the panel is empty and reads nothing.
    m_controller->removeFollower(m_device);
    QVERIFY(panel->isEmpty());
    panel->updateProperties();
    panel->onThemeChanged(2);
    QCOMPARE(undoStack()->index(), 0);
    QVERIFY(!panel->touchDevice());
    // Puts the device back under its controller, so that cleanup() finds the configuration as
    // init() built it.
    m_controller->addFollower(m_device, -1);
}

void TestTouchDesignerPanel::startSceneWithTheMouse()
{
    // As a user: the panel's grid changed, a button made to start the demo's
    // scene of the second zone under its own name; saved, read back, undone.
    CTouchControl *button = mainPage()->controls().at(1);
    CTouchControl::params p = button->getParams();
    // Starts the demo button as Stop Scene for the last affected scene, so that choosing Start
    // Scene is a real change and has to fill in the zone and scene. This is done before "original"
    // is taken, as no undo would take it back.
    p.target = 1;
    p.zoneIndex = -1;
    p.sceneIndex = -1;
    button->CTouchControl::setParams(p);
    QWidgetPropertiesTouchDesigner *panel = this->panel();
    const QByteArray original = deviceXml(m_device);
    panel->gridWidthEdit()->setFocus();
    panel->gridWidthEdit()->selectAll();
    QTest::keyClicks(panel->gridWidthEdit(), QStringLiteral("12"));
    QTest::keyClick(panel->gridWidthEdit(), Qt::Key_Return);
    QCOMPARE(m_device->genericWidth(), 12);
    propertiestest::shot(m_window->window, QStringLiteral("touch-device.png"));

    m_window->dock->setTouchControls({button}, m_device);
    QVERIFY(chooseWithMouse(panel->triggerList(), panel->triggerList()->findData(0)));
    // Start Scene first fills in zone 0. Choosing the second zone then moves the button to zone 1
    // with scene 0.
    QCOMPARE(button->zoneIndex(), 0);
    QVERIFY(chooseWithMouse(panel->zoneList(), 1));
    QCOMPARE(button->zoneIndex(), 1);
    QCOMPARE(button->sceneIndex(), 0);
    // While the button has no name of its own, the name field shows the text the device would
    // display for it as a placeholder.
    QCOMPARE(panel->controlNameEdit()->placeholderText(), m_device->controlText(button));
    typeInto(panel->controlNameEdit(), QStringLiteral("Go"));
    QCOMPARE(button->name(), QStringLiteral("Go"));
    propertiestest::shot(m_window->window, QStringLiteral("touch-control.png"));
    const QByteArray saved = deviceXml(m_device);
    {
        QXmlStreamReader reader(saved);
        // Moves the reader onto the root element, where load() takes over.
        QVERIFY(reader.readNextStartElement());
        // Created with another size kind and an empty name, so the width of 12 has to come from
        // the XML and not from the constructor's arguments.
        CSATouchDevice reread(CSATouchDevice::SmallPanel, QString());
        QVERIFY(reread.load(reader));
        QCOMPARE(reread.genericWidth(), 12);
        QCOMPARE(reread.pageAt(0)->gridWidth(), 12);
        CTouchControl *copy = reread.pageAt(0)->controls().at(1);
        QCOMPARE(copy->target(), 0);
        QCOMPARE(copy->zoneIndex(), 1);
        QCOMPARE(copy->sceneIndex(), 0);
        QCOMPARE(copy->name(), QStringLiteral("Go"));
    }
    // Every edit one step back to the saved device.
    while (undoStack()->canUndo())
        undoLast();
    QCOMPARE(deviceXml(m_device), original);
}

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included below because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestTouchDesignerPanel)
#include "tst_touchdesignerpanel.moc"
