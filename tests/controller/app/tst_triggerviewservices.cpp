// The trigger views and the UDP command wizard as the controller installs
// them: they answer from the stand-alone manager, and answer nothing once
// the controller has taken its answers back.
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "QCalendarGrid.h"
#include "QDialogUdpWizard.h"
#include "QKvlStyle.h"
#include "QTimeTriggerList.h"
#include "QTimeTriggerListDialog.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2Style.h"
#include "QtKvlStandAloneManager.h"
#include "NextModal.h"
#include "StandAloneTestSupport.h"
#include "TestScreenshots.h"
#include "TriggerViewServices.h"
#include "TrovaPro2TriggerViews.h"
#include "UdpMessageServices.h"
#include "WidgetKit.h"
#include "../triggers/views/TriggerViewsTestSupport.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// Builds a small stand-alone project around one time trigger and checks that the UDP wizard, the
// trigger texts, the calendar and the day list give the manager's answers. Calls pass through the
// shared triggerViewServices() and udpMessageServices(); the wizard and day-text tests compare the
// result with the manager asked directly, the calendar test with dates written out by hand. init
// installs the services once the project stands, and cleanup takes them back before it goes. Two
// tests also uninstall midway, to see the same questions come back empty.
class tst_triggerviewservices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wizardComposesTheManagersMessage_data();
    void wizardComposesTheManagersMessage();
    void wizardFromTheToolsMenu();
    void dayTextsComeFromTheManager();
    void monthlySpanOnTheCalendarAndTheDayList_data();
    void monthlySpanOnTheCalendarAndTheDayList();

private:
    // The config keeps a raw pointer to the scenes, so cleanup resets the manager first. Left to
    // the destructor, m_scenes would go before it, as members are destroyed in reverse order.
    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    std::unique_ptr<standalonetest::TestProjectScenes> m_scenes;
    // Plain pointers into the tree that init builds. The tests never delete them, and they must
    // not be used once cleanup has reset the manager.
    CSAControllerDevice *m_controller = nullptr;
    CSAConfigScene *m_entry = nullptr;
};

void tst_triggerviewservices::initTestCase()
{
    // The program's own style: the calendar's markers in its colours.
    initWidgetKitResources();
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QKvlStyle::install(style, nullptr);
}

void tst_triggerviewservices::init()
{
    m_scenes = std::make_unique<standalonetest::TestProjectScenes>();
    m_manager = std::make_unique<QtKvlStandAloneManager>();
    m_manager->clearConfigurations();
    m_manager->clearVariables();
    CArea *zone = m_scenes->addZone(QStringLiteral("Z"));
    CSAConfig *config = m_manager->newConfig(QStringLiteral("Main"), -1);
    config->setManager(m_scenes.get());
    m_manager->setCurrentConfig(config);
    m_controller = new CSAControllerDevice(nullptr, QStringLiteral("First"), QString());
    m_controller->setDeviceType(12);
    m_manager->insertDeviceIntoConfig(config, m_controller, -1);
    auto *page = new CSADevicePage(nullptr, QStringLiteral("Page 1"), 16);
    m_manager->insertPageIntoDevice(m_controller, page, -1);
    // The only entry on the only page, which is why the wizard tests can expect it as the wizard's
    // scene without choosing one.
    m_entry = new CSAConfigScene(m_scenes->addScene(QStringLiteral("S"), zone));
    m_manager->addSceneToPage(m_entry, page, -1);
    m_entry->insertTrigger(new CTimeTrigger(QStringLiteral("4,2,0,0,600,0,0,0,0,0")), -1);
    TrovaPro2TriggerViews::install(nullptr);
}

void tst_triggerviewservices::cleanup()
{
    // Done while the manager still lives, so no installed answer can reach a deleted one. Some
    // tests have already uninstalled by now, so a second call has to do no harm.
    TrovaPro2TriggerViews::uninstall();
    m_manager.reset();
    m_scenes.reset();
    m_controller = nullptr;
    m_entry = nullptr;
}

void tst_triggerviewservices::wizardComposesTheManagersMessage_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("scene start") << 0;
    QTest::newRow("dimmer") << 1;
    QTest::newRow("colour") << 5;
}

void tst_triggerviewservices::wizardComposesTheManagersMessage()
{
    QFETCH(int, command);
    // Asked first, so that an empty message further down cannot be put down to a command the
    // controller does not offer.
    QVERIFY(QtKvlStandAloneManager::udpCommandAvailable(m_controller, command));
    QDialogUdpWizard wizard(nullptr, command, m_controller);
    QCOMPARE(wizard.sceneEntry(), m_entry);
    QVERIFY2(!wizard.message().isEmpty(), "the installed wizard composes a message");
    QVERIFY(!wizard.detailedMessage().isEmpty());
    // The hex line is the manager's plain message, byte group by byte group.
    const QString plain = udpMessageServices().udpValueMessage(m_controller, m_entry, command, 0.0f, false);
    // Commands of kind 3 skip the comparison with the manager's plain text and rest on the two
    // wizard checks above.
    if (udpMessageServices().kind(command) != 3) {
        QVERIFY(!plain.isEmpty());
        QCOMPARE(plain, m_manager->udpRemoteMessage(m_controller, m_entry, command, 0.0f, false));
    }

    // The second wizard gets the same command and controller as the first, so its empty message
    // can only come from the services being gone.
    TrovaPro2TriggerViews::uninstall();
    QDialogUdpWizard unwired(nullptr, command, m_controller);
    QVERIFY(unwired.message().isEmpty());
}

// The Tools entry opens the wizard as a look-up for the window's current
// controller: its message is shown, Close is its only button and closes it.
void tst_triggerviewservices::wizardFromTheToolsMenu()
{
    QTrovaPro2MainWindow window;
    TrovaPro2TriggerViews::install(&window);
    // Set after install, so that this look-up is the one in force when the menu entry is used; the
    // test itself picks no controller in the window.
    triggerViewServices().currentController = [this] { return m_controller; };
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu *tools = window.toolsMenu();
    QVERIFY(tools->menuAction()->isVisible());
    auto *entry = window.findChild<QAction *>(QStringLiteral("UdpWizardAction"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("UDP Wizard"));
    QVERIFY(tools->actions().contains(entry));

    bool seen = false;
    // Registered before the clicks, because a modal dialog holds the test until something closes
    // it. A failed check returns from this lambda only, so the outer waits still run.
    testsupport::NextModal::answer<QDialogUdpWizard>([&](QDialogUdpWizard *wizard) {
        seen = true;
        QCOMPARE(wizard->parentWidget(), &window);
        QCOMPARE(wizard->device(), m_controller);
        QCOMPARE(wizard->sceneEntry(), m_entry);
        QVERIFY(!wizard->message().isEmpty());
        QVERIFY(wizard->resultBox()->toPlainText().contains(wizard->message()));
        const QList<QAbstractButton *> buttons = wizard->buttonBox()->buttons();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(wizard->buttonBox()->standardButton(buttons.first()), QDialogButtonBox::Close);
        testsupport::TestScreenshots::keep(wizard->grab(), QStringLiteral("udp-wizard-lookup.png"));
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    });
    QMenuBar *bar = window.menuBar();
    // Menu entries are not widgets of their own, so the click goes to the middle of the action's
    // rectangle. The menu has to be visible before its entry can be clicked the same way.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    QTRY_VERIFY(tools->isVisible());
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(entry).center());
    QTRY_VERIFY(seen);
    QTRY_VERIFY(window.findChildren<QDialogUdpWizard *>().isEmpty());
}

void tst_triggerviewservices::dayTextsComeFromTheManager()
{
    const CTimeTrigger *trigger = m_entry->triggerAt(0);
    const QDate date(2026, 12, 21);
    QString main, range;
    QVERIFY(triggerViewServices().timeTriggerText.isSet());
    triggerViewServices().timeTriggerText(trigger, main, range, date);
    QString expectedMain, expectedRange;
    m_manager->timeTriggerText(*trigger, expectedMain, expectedRange, date);
    // Two empty texts would compare equal, so the main text must hold something before it is
    // compared.
    QVERIFY(!main.isEmpty());
    QCOMPARE(main, expectedMain);
    QCOMPARE(range, expectedRange);
    for (const QDate &day : {date, date.addDays(1), QDate(2027, 3, 28)})
        QCOMPARE(triggerViewServices().firesOn(trigger, day), QtKvlStandAloneManager::matchesDate(trigger, day));
    // The controller's calendar rules of the day are the manager's.
    QCOMPARE(triggerViewServices().rulesOnDate(m_controller, date), m_manager->triggersOfDeviceOnDate(m_controller, date));

    TrovaPro2TriggerViews::uninstall();
    QVERIFY(!triggerViewServices().timeTriggerText.isSet());
    // A service that was taken back can still be called: it answers false.
    QVERIFY(!triggerViewServices().firesOn(trigger, date));
}

void tst_triggerviewservices::monthlySpanOnTheCalendarAndTheDayList_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QList<QDate>>("marked");
    // Fourth Tuesday to Last Monday: 23 February to 29 March 2027, 23 to 29
    // March, 27 April to 31 May.
    QList<QDate> april{QDate(2027, 3, 29)};
    // The grid shows 42 days, here 29 March to 9 May. The March span ends on 29 March; April's
    // last Monday, the 26th, lies before its fourth Tuesday, the 27th, so that span runs on into
    // May. Marked are 1 + 13 days.
    for (QDate d(2027, 4, 27); d <= QDate(2027, 5, 9); d = d.addDays(1))
        april << d;
    QTest::newRow("April 2027") << QDate(2027, 4, 15) << april;
    QList<QDate> february;
    // All 42 cells are marked: January's span runs from 26 January to 22 February, and the next
    // begins on the 23rd and lasts past 14 March, the last cell.
    for (QDate d(2027, 2, 1); d <= QDate(2027, 3, 14); d = d.addDays(1))
        february << d;
    QTest::newRow("February 2027") << QDate(2027, 2, 15) << february;
}

void tst_triggerviewservices::monthlySpanOnTheCalendarAndTheDayList()
{
    QFETCH(QDate, shown);
    QFETCH(QList<QDate>, marked);
    auto *rule = new CSATrigger(QStringLiteral("Fourth Tuesday to Last Monday"), CSATrigger::User);
    rule->event()->setType(CSATriggerCondition::Time);
    CTimeTrigger span;
    span.setModes(CTimeTrigger::TimeOnce, CTimeTrigger::DateRange);
    span.setTime(8, 0);
    span.setFirstDate(0, 72);
    span.setSecondDate(0, 81);
    // The rule takes the span as text, so a change made to span after this line would not reach
    // it.
    rule->event()->setTimeText(span.toString());
    auto *start = new CSATriggerAction(CSATriggerAction::StartScene);
    start->setZone(m_entry->page());
    start->setScene(m_entry);
    rule->addAction(start, -1);
    m_controller->insertTrigger(rule, -1);

    QCalendarGrid grid;
    grid.resize(420, 400);
    grid.setDate(shown);
    grid.setDevice(m_controller);
    QCOMPARE(triggerviewstest::calendarMarkedDates(grid), marked);

    // The day list of a marked day holds the rule's start; of a day between
    // two spans, nothing.
    for (int k = 0; k < 42; ++k) {
        // Walks every cell, the days of the neighbouring months included. The zero count also
        // requires that the entry's own trigger from init adds no line on these days.
        const QDate day = grid.cellDate(k);
        QTimeTriggerListDialog list(day);
        QCOMPARE(list.list()->lineCount(), marked.contains(day) ? 1 : 0);
    }
}

QTEST_MAIN(tst_triggerviewservices)
#include "tst_triggerviewservices.moc"
