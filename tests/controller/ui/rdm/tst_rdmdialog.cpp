// The RDM window as a user works it: choose the interface, discover,
// look at a responder, write its label, address and personality, read its
// sensors, pair it, import responders into the patch and undo; and the
// profile matching through the cloud library that makes them importable.

#include "RdmTestSupport.h"

#include "AddRDMFixtureCommand.h"
#include "CRdmFixture.h"
#include "KvlUndoStack.h"
#include "QButtonCheckBox.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QtKvlRDMDialog.h"
#include "QtKvlRDMFixtureEmptyWidget.h"
#include "QtKvlRDMFixtureGeneralTab.h"
#include "QtKvlRDMFixtureInfoWidget.h"
#include "QtKvlRDMFixtureWidget.h"
#include "QtKvlRDMFixturesEnumWidget.h"
#include "QtKvlRDMSensorWidget.h"
#include "QtKvlRDMSensorsTab.h"
#include "QtKvlRDMUniverseWidget.h"
#include "QtKvlRDMView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace RdmTest;
using ferrolink::sim::SimRdmResponderConfig;
using ferrolink::sim::SimRdmSensorConfig;

// Each test runs on a Rig of its own, made in init and dropped in cleanup. The usual order is
// cloud entries, startCloud, plug, then the window, because the window is expected to list the
// interface as soon as it opens and the discovery looks for profiles. Checks of what was written
// read the simulated responder rather than the fields, so a field that merely shows the new value
// does not pass.
class TestRdmDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<Rig> rig;

    // Opens the window, chooses the interface and waits for the discovery.
    std::unique_ptr<QtKvlRDMDialog> openAndDiscover()
    {
        // Held by a unique_ptr from the start, so that each failing return below also closes the
        // window.
        std::unique_ptr<QtKvlRDMDialog> dialog(new QtKvlRDMDialog);
        dialog->show();
        // Two entries: the dash at index 0, which stands for no device, and the one plugged
        // interface at index 1.
        if (dialog->deviceCombo()->count() != 2)
            return nullptr;
        // Choosing the interface starts the discovery, so the spy is set up before the index
        // changes.
        QSignalSpy done(rig->rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        dialog->deviceCombo()->setCurrentIndex(1);
        if (!done.wait(frlktest::kWaitMs))
            return nullptr;
        return dialog;
    }
    // `universe` is the position of the list in the window, not the number of the show universe: a
    // first port routed to universe 3 is still 0 here. The list must exist, as value() gives null
    // past the end.
    static QList<QtKvlRDMFixtureWidget *> tilesOf(QtKvlRDMDialog &dialog, int universe = 0)
    {
        return dialog.view()->fixtureList()->universeWidgets().value(universe)->tiles();
    }
    static void pickTile(QtKvlRDMFixtureWidget *tile)
    {
        // A real click rather than a call that selects the tile, so the selection takes the way it
        // takes for a user.
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(20, tile->height() / 2));
    }
    // The window on this responder alone, its tile picked: its General tab
    // (null when that failed).
    QtKvlRDMFixtureGeneralTab *openOn(const SimRdmResponderConfig &r, std::unique_ptr<QtKvlRDMDialog> &dialog)
    {
        // The condition plugs first and opens the window only when that worked. The window is
        // handed to the caller because the returned tab belongs to it and would die with it.
        if (!rig->plug({r}) || !(dialog = openAndDiscover()))
            return nullptr;
        pickTile(tilesOf(*dialog).at(0));
        return dialog->view()->fixturePanel()->generalTab();
    }
    // The same, paired with the patched fixture.
    QtKvlRDMFixtureGeneralTab *openPaired(const SimRdmResponderConfig &r, CFixture *patched,
                                          std::unique_ptr<QtKvlRDMDialog> &dialog)
    {
        // The patched fixture has to be in the project before this call, since the pairing box is
        // off without one.
        QtKvlRDMFixtureGeneralTab *general = openOn(r, dialog);
        if (!general)
            return nullptr;
        general->attachCheckBox()->setChecked(true);
        // Null also when the responder was paired with another fixture, so callers have a single
        // pointer to check.
        return rig->rdm->fixtures(-1).first()->pairedFixture() == patched ? general : nullptr;
    }
    // Whether the line is shown right under the field of the tab, whole.
    static bool shownUnder(QWidget *tab, QWidget *field, QLabel *said)
    {
        // Both rectangles are brought into the coordinates of the tab, as field and line may have
        // different parents. With a field 24 high whose top is 100, bottom() is 123 and the line
        // may start from 123 to 170. The last two conditions see to it that wrapped text has its
        // full height and that no parent clips the label.
        const QRect box(field->mapTo(tab, QPoint(0, 0)), field->size());
        const QRect line(said->mapTo(tab, QPoint(0, 0)), said->size());
        return line.top() >= box.bottom() && line.top() - box.bottom() < box.height() * 2
               && said->heightForWidth(said->width()) <= said->height()
               && said->visibleRegion().boundingRect().contains(said->rect());
    }
    // Types into an integer field as a user does, Return ending it.
    static void typeInto(QKvlIntEdit *field, const QString &text)
    {
        field->setFocus();
        // What is typed must replace the number shown, not be added to it: 100 typed over a start
        // address of 1 has to give 100.
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // Sends Qt's standard paths to test locations, so a run leaves the settings and data of
        // the user's account alone.
        QStandardPaths::setTestModeEnabled(true);
        PatchTest::installProgramStyle();
        // After a write the tab reads the responder again, up to five times when a value does not
        // take. With no interval between the reads such tests do not have to wait.
        QtKvlRDMFixtureGeneralTab::setVerifyInterval(0);
    }
    void init()
    {
        // cleanup has emptied the pointer by now. Were an old Rig still there, it would be
        // destroyed after the new one is built, and its destructor would delete the new output
        // manager and unplug the new interface.
        rig.reset(new Rig);
        clearUndoStack();
        // The application object outlives the tests, so what one test recorded or answered has to
        // be cleared before the next.
        RdmApp::get()->questions.clear();
        RdmApp::get()->messages.clear();
        RdmApp::get()->answer = true;
    }
    void cleanup()
    {
        // The undo commands go before the rig, because they refer to fixtures of the project that
        // goes with it.
        clearUndoStack();
        rig.reset();
    }

    void profilesAreMatchedThroughTheCloud_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("personalities");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("downloads");
        // The brand differs only in case, "ACME" against "Acme". A single candidate is taken from
        // the list alone, so no profile file is fetched.
        QTest::newRow("one candidate, no download") << "Acme" << "Spot 300" << 1 << "uid-one" << 0;
        // "Acme" and "Wash" also match the longer texts "Acme Lights" and "Wash Pro", which leaves
        // two candidates. Both files are fetched, and only uid-wash5 has the five modes of the
        // responder.
        QTest::newRow("modes tell two apart") << "Acme" << "Wash" << 5 << "uid-wash5" << 2;
        QTest::newRow("no candidate") << "Nobody" << "Nothing" << 1 << "" << 0;
        QTest::newRow("empty texts match NC") << "" << "" << 1 << "uid-nc" << 0;
    }
    void profilesAreMatchedThroughTheCloud()
    {
        QFETCH(QString, maker);
        QFETCH(QString, model);
        QFETCH(int, personalities);
        QFETCH(QString, key);
        QFETCH(int, downloads);
        rig->addEntry(QStringLiteral("uid-one"), QStringLiteral("Spot 300"), QStringLiteral("ACME"));
        rig->addEntry(QStringLiteral("uid-wash3"), QStringLiteral("Wash Basic"), QStringLiteral("Acme"), 3);
        rig->addEntry(QStringLiteral("uid-wash5"), QStringLiteral("Wash Pro"), QStringLiteral("Acme Lights"), 5);
        rig->addEntry(QStringLiteral("uid-nc"), QStringLiteral("NC"), QStringLiteral("NC"));
        QVERIFY(rig->startCloud());
        OutputConfigDevice *c =
            rig->plug({responder(1, "A", 1, maker.toStdString(), model.toStdString(), personalities)});
        // Works on the manager directly, without a window: the matching is part of the discovery
        // and needs no user interface.
        QVERIFY(c && rig->rdm->setDevice(c));
        QSignalSpy done(rig->rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        rig->rdm->startEnumeration(true);
        QVERIFY(done.wait(frlktest::kWaitMs));
        QCOMPARE(rig->rdm->fixtures(-1).size(), 1);
        QCOMPARE(rig->rdm->fixtures(-1).first()->profileKey(), key);
        // Counts requests for profile files, not for the list, so it shows whether the files were
        // needed to decide.
        QCOMPARE(rig->server.countOf(&HttpRequest::isFile), downloads);
    }

    void discoveryFillsTheUniverseLists()
    {
        // Both responders sit on the first port; the second port is left without any, so the
        // window has to show a filled list and an empty one.
        QVERIFY(rig->plug({responder(1, "Left", 1), responder(2, "Right", 9)}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        QtKvlRDMFixturesEnumWidget *list = dialog->view()->fixtureList();
        QCOMPARE(list->universeWidgets().size(), 2);
        QCOMPARE(list->universeWidgets().at(0)->title(), QStringLiteral("Input 1"));
        QCOMPARE(tilesOf(*dialog).size(), 2);
        QStringList titles;
        for (QtKvlRDMFixtureWidget *tile : tilesOf(*dialog))
            titles << tile->text();
        // Sorted because the test does not rely on the order in which the responders are found.
        titles.sort();
        QCOMPARE(titles, (QStringList{"Left (1:1)", "Right (1:9)"}));
        // The text stops before the last digit of the UID, so it fits responder 1 as well as
        // responder 2, whichever has the first tile.
        QVERIFY(tilesOf(*dialog).at(0)->name().contains(QStringLiteral("RDM UID: 0x7FF1:0000000")));
        // The second port has no responder.
        QVERIFY(list->universeWidgets().at(1)->emptyTile());
        QCOMPARE(list->universeWidgets().at(1)->emptyTile()->text(), QStringLiteral("No RDM fixture found"));
        // No profile matched: nothing can be imported.
        QVERIFY(!dialog->importButton()->isEnabled());
        // isHidden() asks about the button itself; isVisible() would also be false when just a
        // parent is hidden.
        QVERIFY(tilesOf(*dialog).at(0)->importButton()->isHidden());
        QVERIFY(dialog->view()->placeholder()->isVisible());
        // While the window is open the output is busy; closing it ends that
        // and lets the device go.
        QVERIFY(rig->output->isBusy());
        dialog.reset();
        QVERIFY(!rig->output->isBusy());
        QVERIFY(!rig->rdm->hardwareDevice());
        // The discovery must leave the port as an output again, or the interface would no longer
        // send DMX after the window closes.
        QCOMPARE(rig->bench.dmx->getUniverse(0)->getIoMode(), Frlk_DMXIO_Output);
    }

    void aNewDiscoveryReplacesTheEmptyTile()
    {
        // The first pass finds nothing, so the universe starts with the empty tile that the second
        // pass has to take away.
        QVERIFY(rig->plug({}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        QtKvlRDMUniverseWidget *universe = dialog->view()->fixtureList()->universeWidgets().at(0);
        QVERIFY(universe->emptyTile());
        // The responders join the simulated port while the window is open, and only a new pass can
        // find them.
        rig->bench.port()->addResponder(responder(1, "A", 1));
        rig->bench.port()->addResponder(responder(2, "B", 9));
        QSignalSpy done(rig->rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        rig->rdm->startEnumeration(true);
        QVERIFY(done.wait(frlktest::kWaitMs));
        // Picks a tile so that the panel holds a responder which the next pass is going to delete.
        QTest::mouseClick(universe->tiles().at(0), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QVERIFY(dialog->view()->fixturePanel()->isVisible());
        // The next pass: the tiles and the panel let go of the old responders
        // as it starts, before its thread deletes them.
        rig->rdm->startEnumeration(true);
        // Checked without returning to the event loop: the widgets must have let go by the time
        // startEnumeration returns, since the thread may delete the responders from then on.
        QVERIFY(!dialog->view()->fixturePanel()->isVisible());
        QVERIFY(!dialog->view()->fixtureList()->selectedFixture());
        QVERIFY(universe->emptyTile());
        // The same spy serves again: wait() waits for the next signal, not the one already
        // recorded.
        QVERIFY(done.wait(frlktest::kWaitMs));
        QCOMPARE(universe->tiles().size(), 2);
        QVERIFY(!universe->emptyTile());
        QCOMPARE(universe->tiles().size(), 2);
        // The dash lets the device go and empties the list.
        dialog->deviceCombo()->setCurrentIndex(0);
        // The dash may either remove the lists or leave them without tiles; both count as emptied.
        QVERIFY(!rig->rdm->hardwareDevice());
        QVERIFY(dialog->view()->fixtureList()->universeWidgets().isEmpty()
                || dialog->view()->fixtureList()->universeWidgets().at(0)->tiles().isEmpty());
    }

    void saveSettingsWritesAndReadsBack()
    {
        // Three personalities, so that the bound of the personality field and the change to number
        // 2 can be checked.
        SimRdmResponderConfig r = responder(1, "Old", 1, "Acme", "Spot", 3);
        SimRdmSensorConfig t;
        t.value = 41;
        SimRdmSensorConfig t2;
        t2.value = 39;
        r.sensors = {t, t2};
        QVERIFY(rig->plug({r}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        pickTile(tilesOf(*dialog).at(0));
        QtKvlRDMFixtureInfoWidget *panel = dialog->view()->fixturePanel();
        QVERIFY(panel->isVisible());
        QVERIFY(tilesOf(*dialog).at(0)->isSelected());
        QtKvlRDMFixtureGeneralTab *general = panel->generalTab();
        QCOMPARE(general->labelEdit()->text(), QStringLiteral("Old"));
        QCOMPARE(general->valueLabel(QStringLiteral("Manufacturer"))->text(), QStringLiteral("Acme"));
        QCOMPARE(general->valueLabel(QStringLiteral("Fixture category"))->text(), QStringLiteral("FIXTURE FIXED"));
        // The bound of the field is the number of personalities the responder reported.
        QCOMPARE(general->personalityEdit()->maximum(), 3);
        // With no patched fixture the pairing is off and editing is on.
        QVERIFY(!general->attachCheckBox()->isEnabled());
        QVERIFY(general->saveButton()->isVisible());

        // Label, address and personality are changed together and written by one click on Save.
        general->labelEdit()->setText(QStringLiteral("Front spot"));
        general->addressEdit()->setValue(300);
        general->personalityEdit()->setValue(2);
        QSignalSpy addressChanged(general, &QtKvlRDMFixtureGeneralTab::addressChanged);
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        // One save gives one signal, although three values were written.
        QCOMPARE(addressChanged.count(), 1);
        // A copy of the responder's state taken after the click, so it shows what reached the
        // device.
        const SimRdmResponderConfig state = rig->bench.port()->responder(0);
        QCOMPARE(state.label, std::string("Front spot"));
        QCOMPARE(state.startAddress, uint16_t(300));
        QCOMPARE(int(state.currentPersonality), 2);
        QCOMPARE(general->labelEdit()->text(), QStringLiteral("Front spot"));
        QCOMPARE(general->addressEdit()->value(), 300);
        // The tile takes over the new label and address by way of the event loop, so the pending
        // events have to run before its text is read.
        QCoreApplication::processEvents();
        QCOMPARE(tilesOf(*dialog).at(0)->text(), QStringLiteral("Front spot (1:300)"));

        // Sensors: two lines with value and unit.
        panel->tabBar()->setCurrentIndex(1);
        // One line for each sensor of the responder, in the order of its list: 41 comes first.
        QCOMPARE(panel->sensorsTab()->lines().size(), 2);
        QCOMPARE(panel->sensorsTab()->lines().at(0)->nameText(), QStringLiteral("Temperature"));
        // The literal is split before the C because C is a hex digit: joined, it would be read as
        // part of the \xB0 escape.
        QCOMPARE(panel->sensorsTab()->lines().at(0)->valueText(), QString::fromUtf8("41\xC2\xB0" "C"));
        PatchTest::screenshot(dialog.get(), QStringLiteral("rdm-sensors.png"));
        panel->tabBar()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        PatchTest::screenshot(dialog.get(), QStringLiteral("rdm-general.png"));
    }

    // The start address leaves room for the responder's channels: what the
    // user types is held to 513 minus the footprint of the personality
    // chosen, and no address past it reaches the device.
    void theStartAddressLeavesRoomForTheFootprint()
    {
        SimRdmResponderConfig r = responder(1, "Wide", 1);
        // Two footprints of clearly different size, so that the bound has to move when the
        // personality changes.
        r.personalities = {{24, "Compact"}, {300, "Pixel"}};
        QVERIFY(rig->plug({r}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        pickTile(tilesOf(*dialog).at(0));
        QtKvlRDMFixtureGeneralTab *general = dialog->view()->fixturePanel()->generalTab();
        QKvlIntEdit *address = general->addressEdit();
        // 513 - 24 = 489: from there the 24 channels take 489 to 512, the last channel of the
        // universe.
        QCOMPARE(address->maximum(), 513 - 24);

        address->setFocus();
        // 500 lies inside the universe, but 24 channels from there would end at 523.
        QTest::keyClicks(address, QStringLiteral("500"));
        QTest::keyClick(address, Qt::Key_Return);
        QCOMPARE(address->value(), 489);
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        QCOMPARE(rig->bench.port()->responder(0).startAddress, uint16_t(489));
        PatchTest::screenshot(dialog.get(), QStringLiteral("rdm-address-bound.png"));

        // The wider personality moves the bound (its footprint is above 255).
        general->personalityEdit()->setValue(2);
        // 513 - 300 = 213. The address 489 held before no longer fits, so the field moves to 213
        // by itself, before anything is saved.
        QCOMPARE(address->maximum(), 513 - 300);
        QCOMPARE(address->value(), 213);
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        const SimRdmResponderConfig state = rig->bench.port()->responder(0);
        QCOMPARE(int(state.currentPersonality), 2);
        QCOMPARE(state.startAddress, uint16_t(213));
        // An address held in the field fits the footprint, so saving has nothing to complain
        // about.
        QVERIFY(RdmApp::get()->messages.isEmpty());
    }

    // A typed address above the highest start address for the footprint is
    // held there, and the tab says why right under the field; below the
    // bound, nothing is said.
    void theHeldAddressIsExplainedAtTheField_data()
    {
        QTest::addColumn<int>("footprint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("hint");
        // 513 - 8 = 505: the 8 channels then take 505 to 512.
        QTest::newRow("510 for 8 channels") << 8 << "510" << 505 << "505 is the highest start address for 8 channels.";
        // Nothing is corrected here, yet the line appears: it marks the highest address itself,
        // not just a number that was cut.
        QTest::newRow("the highest typed") << 8 << "505" << 505 << "505 is the highest start address for 8 channels.";
        QTest::newRow("room left") << 8 << "100" << 100 << "";
        // 513 - 1 = 512, the last channel of the universe, so 600 is held there.
        QTest::newRow("one channel") << 1 << "600" << 512 << "";
    }
    void theHeldAddressIsExplainedAtTheField()
    {
        QFETCH(int, footprint);
        QFETCH(QString, typed);
        QFETCH(int, held);
        QFETCH(QString, hint);
        SimRdmResponderConfig r = responder(1, "Head", 1);
        // A single personality, so the bound depends on nothing but the footprint of the row.
        r.personalities = {{uint16_t(footprint), "Standard"}};
        std::unique_ptr<QtKvlRDMDialog> dialog;
        QtKvlRDMFixtureGeneralTab *general = openOn(r, dialog);
        QVERIFY(general);
        QKvlIntEdit *address = general->addressEdit();
        QLabel *said = general->addressHintLabel();
        // The line must not be there before the user has typed.
        QVERIFY(!said->isVisible());
        typeInto(address, typed);
        QCOMPARE(address->value(), held);
        QCOMPARE(said->isVisible(), !hint.isEmpty());
        if (!hint.isEmpty()) {
            QCOMPARE(said->text(), hint);
            QVERIFY(shownUnder(general, address, said));
            PatchTest::screenshot(dialog.get(), QStringLiteral("rdm-address-held.png"));
        }
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        // The held number is what gets written, not the one typed.
        QCOMPARE(int(rig->bench.port()->responder(0).startAddress), held);
        QVERIFY(RdmApp::get()->messages.isEmpty());
    }

    // A personality typed past the responder's count is held to its last,
    // and the tab says why right under the field; one within the count is
    // taken as typed, without a word.
    void theHeldPersonalityIsExplainedAtTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("hint");
        // 7 is past the three personalities, so the field is held to 3.
        QTest::newRow("7 of 3") << "7" << 3 << "3 is the highest personality of this responder.";
        QTest::newRow("the last typed") << "3" << 3 << "";
        QTest::newRow("within") << "2" << 2 << "";
    }
    void theHeldPersonalityIsExplainedAtTheField()
    {
        QFETCH(QString, typed);
        QFETCH(int, held);
        QFETCH(QString, hint);
        SimRdmResponderConfig r = responder(1, "Head", 1);
        // The footprints are small enough that the start address 1 fits each personality and plays
        // no part here.
        r.personalities = {{8, "Standard"}, {12, "Extended"}, {16, "Full"}};
        std::unique_ptr<QtKvlRDMDialog> dialog;
        QtKvlRDMFixtureGeneralTab *general = openOn(r, dialog);
        QVERIFY(general);
        QKvlIntEdit *personality = general->personalityEdit();
        QLabel *said = general->personalityHintLabel();
        QVERIFY(!said->isVisible());
        typeInto(personality, typed);
        QCOMPARE(personality->value(), held);
        QCOMPARE(said->isVisible(), !hint.isEmpty());
        if (!hint.isEmpty()) {
            QCOMPARE(said->text(), hint);
            QVERIFY(shownUnder(general, personality, said));
            PatchTest::screenshot(dialog.get(), QStringLiteral("rdm-personality-held.png"));
            // Typed again within the count, the line goes.
            typeInto(personality, QStringLiteral("1"));
            QVERIFY(!said->isVisible());
            // The explanation is not given just once: typing too high a number again brings it
            // back.
            typeInto(personality, typed);
            QVERIFY(said->isVisible());
        }
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        QCOMPARE(int(rig->bench.port()->responder(0).currentPersonality), held);
        QVERIFY(RdmApp::get()->messages.isEmpty());
    }

    // The channel count of a personality the table could not tell (its
    // building failed on another one) is known once the device runs it:
    // the address asked for, else the one kept, else the highest start
    // address then leaves the channels inside the universe.
    void aFootprintKnownOnceWrittenKeepsTheChannelsInside_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed"); // empty: the address is left
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("told");
        const QString noRoom = QStringLiteral("RDM: The start address %1 leaves no room for the 40 channels of the "
                                              "fixture: the highest start address is 473. ");
        QTest::newRow("the address asked for fits") << 480 << "200" << 200 << "";
        // 480 + 39 = 519 is past 512, so it is not written; the old address 100 ends at 139 and
        // stays.
        QTest::newRow("the address kept fits") << 100 << "480" << 100
                                               << noRoom.arg(480) + "The fixture keeps its start address 100.";
        // The address is left at 480, so asked for and kept are the same and neither fits. 513 -
        // 40 = 473 is the last choice, ending at 473 + 39 = 512.
        QTest::newRow("neither fits") << 480 << "" << 473
                                      << noRoom.arg(480) + "The fixture's start address becomes 473, so that its "
                                                           "channels fit.";
    }
    void aFootprintKnownOnceWrittenKeepsTheChannelsInside()
    {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, written);
        QFETCH(QString, told);
        SimRdmResponderConfig r = responder(1, "Bar", uint16_t(start));
        r.personalities = {{8, "Basic"}, {8, "Locked"}, {40, "Pixels"}};
        // The responder refuses to describe personality 2. That spoils the table, so the 40
        // channels of personality 3 are not known in advance and the field cannot hold 480 down to
        // 473 while it is typed.
        r.refusedPersonalities = {2};
        std::unique_ptr<QtKvlRDMDialog> dialog;
        QtKvlRDMFixtureGeneralTab *general = openOn(r, dialog);
        QVERIFY(general);
        // The number of personalities is known even so, which lets the user choose 3.
        QCOMPARE(general->personalityEdit()->maximum(), 3);
        general->personalityEdit()->setValue(3);
        if (!typed.isEmpty())
            typeInto(general->addressEdit(), typed);
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        const SimRdmResponderConfig state = rig->bench.port()->responder(0);
        QCOMPARE(int(state.currentPersonality), 3);
        QCOMPARE(int(state.startAddress), written);
        // The rule behind all rows: first channel plus footprint minus 1 stays within 512.
        QVERIFY(state.startAddress + 40 - 1 <= 512);
        // Compares the whole list, so a second message or one too many is noticed as well.
        QCOMPARE(RdmApp::get()->messages, told.isEmpty() ? QStringList() : QStringList{told});
        // The field has to follow the address that was written in the end, which may not be the
        // one typed.
        QCOMPARE(general->addressEdit()->value(), written);
    }

    // Pairing writes the patched fixture's address; when the responder's
    // personality has more channels than fit from there, nothing is sent
    // and the user is told why.
    void aPairedAddressWithoutRoomIsNotSent()
    {
        // As patched, the 8 channels from 500 end at 507 and fit; the 40 channels of the responder
        // would end at 539.
        CFixture *patched = rig->project.dmx(8, 500, 1);
        SimRdmResponderConfig r = responder(1, "Bar", 1);
        r.personalities = {{40, "Pixels"}};
        std::unique_ptr<QtKvlRDMDialog> dialog;
        QtKvlRDMFixtureGeneralTab *general = openPaired(r, patched, dialog);
        QVERIFY(general);
        // Counting packets shows more than the address alone: the label and the personality must
        // not be sent either when the address has no room.
        const size_t before = rig->bench.port()->packetCount();
        QTest::mouseClick(general->applyButton(), Qt::LeftButton);
        QCOMPARE(rig->bench.port()->packetCount(), before);
        QCOMPARE(rig->bench.port()->responder(0).startAddress, uint16_t(1));
        QCOMPARE(RdmApp::get()->messages,
                 QStringList{QStringLiteral("RDM: The start address 500 leaves no room for the 40 channels of the "
                                            "fixture: the highest start address is 473.")});
    }

    // Pairing a responder whose table could not tell the footprint of the
    // profile's personality: once the device runs it, the patched address
    // leaves no room for its channels and the responder keeps its own.
    void aPairedFootprintKnownOnceWrittenKeepsTheChannelsInside()
    {
        // The 8 patched channels end at 487, but the 40 of the responder's first personality would
        // end at 519.
        CFixture *patched = rig->project.dmx(8, 480, 1);
        SimRdmResponderConfig r = responder(1, "Bar", 100);
        r.personalities = {{40, "Pixels"}, {8, "Locked"}, {8, "Basic"}};
        // The refused personality comes after the first one, and still the footprint of the first
        // is not known beforehand.
        r.refusedPersonalities = {2};
        // The device starts in another personality, so that pairing has to write personality 1.
        r.currentPersonality = 3;
        std::unique_ptr<QtKvlRDMDialog> dialog;
        QtKvlRDMFixtureGeneralTab *general = openPaired(r, patched, dialog);
        QVERIFY(general);
        QTest::mouseClick(general->applyButton(), Qt::LeftButton);
        const SimRdmResponderConfig state = rig->bench.port()->responder(0);
        // The personality was written before its footprint showed that 480 cannot be used; it
        // stays, and just the address is given up. From 100 the 40 channels end at 139.
        QCOMPARE(int(state.currentPersonality), 1);
        QCOMPARE(int(state.startAddress), 100);
        QCOMPARE(RdmApp::get()->messages,
                 QStringList{QStringLiteral("RDM: The start address 480 leaves no room for the 40 channels of the "
                                            "fixture: the highest start address is 473. The fixture keeps its start "
                                            "address 100.")});
    }

    void aLabelThatDoesNotTakeIsShownAsTheDeviceSaysIt()
    {
        SimRdmResponderConfig r = responder(1, "Fixed", 1);
        // The responder takes the packet but keeps its old label, so only reading it again can
        // show that nothing changed.
        r.keepsLabel = true;
        QVERIFY(rig->plug({r}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        pickTile(tilesOf(*dialog).at(0));
        QtKvlRDMFixtureGeneralTab *general = dialog->view()->fixturePanel()->generalTab();
        // Counted from here so that the packets of the discovery and of picking the tile stay out
        // of the sum.
        const size_t before = rig->bench.port()->packetCount();
        general->labelEdit()->setText(QStringLiteral("Other"));
        QTest::mouseClick(general->saveButton(), Qt::LeftButton);
        QCOMPARE(general->labelEdit()->text(), QStringLiteral("Fixed"));
        // One SET, then five full reads (seven GETs each).
        QCOMPARE(rig->bench.port()->packetCount() - before, size_t(1 + 5 * 7));
    }

    void pairingWithAPatchedFixture()
    {
        // Patched before the window opens, which is what makes the pairing box available.
        CFixture *patched = rig->project.dmx(8, 20, 1);
        patched->setName(QStringLiteral("Key light"));
        SimRdmResponderConfig r = responder(1, "Unpaired", 1, "Acme", "Spot", 2);
        // The device runs its second personality; the patched fixture its first mode.
        r.currentPersonality = 2;
        QVERIFY(rig->plug({r}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        pickTile(tilesOf(*dialog).at(0));
        QtKvlRDMFixtureGeneralTab *general = dialog->view()->fixturePanel()->generalTab();
        QVERIFY(general->attachCheckBox()->isEnabled());
        QVERIFY(!general->attachCheckBox()->isChecked());
        // Ticking the box pairs at once, with the only fixture of the patch, but sends nothing
        // until Apply is clicked.
        general->attachCheckBox()->setChecked(true);
        CRdmFixture *f = rig->rdm->fixtures(-1).first();
        QCOMPARE(f->pairedFixture(), patched);
        QCOMPARE(f->isNewFixture(), 0);
        // Apply takes the place of Save while paired: the values now come from the patch, not from
        // the fields.
        QVERIFY(general->applyButton()->isVisible());
        QVERIFY(!general->saveButton()->isVisible());
        QCOMPARE(general->fixtureCombo()->count(), 1);
        QTest::mouseClick(general->applyButton(), Qt::LeftButton);
        const SimRdmResponderConfig state = rig->bench.port()->responder(0);
        // Name, address and mode of the patched fixture go to the device. Its first mode stands
        // for personality 1, so the device leaves its second.
        QCOMPARE(state.label, std::string("Key light"));
        QCOMPARE(state.startAddress, uint16_t(20));
        QCOMPARE(int(state.currentPersonality), 1);
        // A paired responder is not imported.
        QVERIFY(tilesOf(*dialog).at(0)->importButton()->isHidden());
    }

    void importTwoInOneUndoStep()
    {
        // One mode of 8 channels, as the personality of the responders made below, so both can be
        // imported.
        rig->addEntry(QStringLiteral("uid-spot"), QStringLiteral("Spot"), QStringLiteral("Acme"), 1, 8);
        QVERIFY(rig->startCloud());
        QVERIFY(rig->plug({responder(1, "A", 1), responder(2, "B", 9)}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        QVERIFY(dialog->importButton()->isEnabled());
        QList<QtKvlRDMFixtureWidget *> tiles = tilesOf(*dialog);
        QVERIFY(tiles.at(0)->importButton()->isVisible());
        // An importable responder starts out ticked; the user unticks what is not wanted.
        QVERIFY(tiles.at(0)->importButton()->isChecked());
        // Unticking both disables the import; ticking one enables it.
        tiles.at(0)->importButton()->click();
        tiles.at(1)->importButton()->click();
        // The Import button follows the ticks by way of the event loop, so the check has to be
        // repeated until it holds.
        QTRY_VERIFY(!dialog->importButton()->isEnabled());
        tiles.at(1)->importButton()->click();
        QTRY_VERIFY(dialog->importButton()->isEnabled());
        tiles.at(0)->importButton()->click();
        QTRY_COMPARE(dialog->importCandidates().size(), 2);

        // The patch is still empty, so the last line of the state is not a fixture; the import
        // must leave it as it is.
        const QStringList before = rig->project.state();
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        QCOMPARE(RdmApp::get()->questions.last(), QStringLiteral("Import: Import 2 fixtures into the project patch?"));
        // Both fixtures come from one command, so a single undo takes them out together.
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Add RDM fixture"));
        QCOMPARE(rig->project.state(), (QStringList{"spot=1:1", "spot=1:9", before.last()}));
        // Numbered on from the patch, each its own number.
        QCOMPARE(rig->project.project->getFixtures()->at(0)->getIndex(), quint32(1));
        QCOMPARE(rig->project.project->getFixtures()->at(1)->getIndex(), quint32(2));
        // Now their channels are taken: nothing more to import.
        QVERIFY(!dialog->importButton()->isEnabled());
        undoStack()->undo();
        QCOMPARE(rig->project.state(), before);
        undoStack()->redo();
        QCOMPARE(rig->project.project->getFixtures()->count(), 2);
    }

    // The question counts the responders the import adds, and adds each:
    // one whose channels another responder of the import takes comes in
    // without an address. One whose personality its profile has no mode
    // for is named in the question, not counted. Undone and redone in one
    // step.
    void importCountsWhatItAdds_data()
    {
        QTest::addColumn<int>("washPersonality");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("patched");
        // The spot has 101 to 108 and the wash needs 105 to 108, so the wash comes in without an
        // address, shown as "-".
        QTest::newRow("overlapping the spot")
            << 1 << QStringLiteral("Import: Import 2 fixtures into the project patch?") << QStringList{"spot=1:101", "wash=-"};
        // Personality 2 has 3 channels, while the profile offers one mode of 4. The question
        // counts the spot alone and gives the reason for the wash.
        QTest::newRow("in a personality its profile lacks")
            << 2
            << QStringLiteral("Import: Import 1 fixtures into the project patch?\n\nNot imported:\nWash (1:105): its "
                              "profile has no mode for its personality 2.")
            << QStringList{"spot=1:101"};
    }
    void importCountsWhatItAdds()
    {
        QFETCH(int, washPersonality);
        QFETCH(QString, question);
        QFETCH(QStringList, patched);
        rig->addEntry(QStringLiteral("uid-spot"), QStringLiteral("Spot"), QStringLiteral("Acme"), 1, 8);
        rig->addEntry(QStringLiteral("uid-wash"), QStringLiteral("Wash"), QStringLiteral("Acme"), 1, 4);
        QVERIFY(rig->startCloud());
        // The wash at 1:105 takes channels of the spot's 101-108.
        SimRdmResponderConfig wash = responder(2, "Wash", 105, "Acme", "Wash");
        wash.personalities = {{4, "RGBD"}, {3, "RGB"}};
        wash.currentPersonality = uint8_t(washPersonality);
        QVERIFY(rig->plug({responder(1, "Spot 1", 101), wash}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        const QList<QtKvlRDMFixtureWidget *> tiles = tilesOf(*dialog);
        QCOMPARE(tiles.size(), 2);
        // Both tiles offer the import in either row: which responders can be added is settled when
        // the import is asked for.
        for (QtKvlRDMFixtureWidget *tile : tiles) {
            QVERIFY(tile->importButton()->isVisible());
            QVERIFY(tile->importButton()->isChecked());
        }
        QTRY_VERIFY(dialog->importButton()->isEnabled());

        const QStringList before = rig->project.state();
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        QCOMPARE(RdmApp::get()->questions.last(), question);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(rig->project.state(), patched + QStringList{before.last()});
        undoStack()->undo();
        QCOMPARE(rig->project.state(), before);
        // Redo must bring back the same patch, including a fixture that came in without an
        // address.
        undoStack()->redo();
        QCOMPARE(rig->project.state(), patched + QStringList{before.last()});
    }

    void importWithAProfileFileChosenByTheUser()
    {
        // The cloud is not started and has no entries, so the responder has no profile after the
        // discovery.
        QVERIFY(rig->plug({responder(1, "A", 1, "Nobody", "Unknown")}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        QVERIFY(!dialog->importButton()->isEnabled());
        // What the profile finder hands back: a profile file.
        const QByteArray bytes = profileFile(rig->dir.path(), QStringLiteral("Chosen.fxl2"), 1, 8);
        QVERIFY(!bytes.isEmpty());
        CRdmFixture *f = rig->rdm->fixtures(-1).first();
        // The profile key can be the path of a file in place of the uid of a cloud entry.
        f->setProfileKey(rig->dir.filePath(QStringLiteral("Chosen.fxl2")));
        pickTile(tilesOf(*dialog).at(0));
        QtKvlRDMFixtureGeneralTab *general = dialog->view()->fixturePanel()->generalTab();
        QVERIFY(general->profileButton()->isFilled());
        // The key was set on the fixture behind the window's back, so the test asks for the button
        // to be worked out again.
        dialog->updateImportButton();
        QVERIFY(dialog->importButton()->isEnabled());
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(rig->project.project->getFixtures()->count(), 1);
        // The fixture is named after the file, in lower case and without its ending: "Chosen.fxl2"
        // gives "chosen".
        QCOMPARE(rig->project.project->getFixtures()->at(0)->getName(), QStringLiteral("chosen"));
    }

    void importPatchesOnTheRoutedUniverse()
    {
        rig->addEntry(QStringLiteral("uid-spot"), QStringLiteral("Spot"), QStringLiteral("Acme"), 1, 8);
        QVERIFY(rig->startCloud());
        // The port carrying the responder is routed to show universe 3.
        QVERIFY(rig->plug({responder(1, "A", 1)}, 2));
        // A static limit that applies to the whole program, raised before the project gets its
        // three universes.
        CShow::maxUniverse = 100;
        rig->project.project->setNumberOfUniverses(3);
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        QCOMPARE(tilesOf(*dialog).at(0)->text(), QStringLiteral("A (3:1)"));
        // Channel 1 of universe 1 is taken, universe 3 is free.
        rig->project.dmx(8, 1, 1);
        dialog->updateImportButton();
        QVERIFY(dialog->importButton()->isEnabled());
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        QCOMPARE(rig->project.project->getFixtures()->count(), 2);
        // The fixture patched above is at 0 and the imported one follows it.
        QCOMPARE(rig->project.project->getFixtures()->at(1)->getAddress()->toString(), QStringLiteral("3:1"));
    }

    void importDeclinedOrPastTheLastUniverse()
    {
        rig->addEntry(QStringLiteral("uid-spot"), QStringLiteral("Spot"), QStringLiteral("Acme"), 1, 8);
        QVERIFY(rig->startCloud());
        QVERIFY(rig->plug({responder(1, "A", 1)}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        RdmApp::get()->answer = false;
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        // A declined import must not leave an empty undo step behind.
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(rig->project.project->getFixtures()->count(), 0);

        // A range past channel 512 of the last universe is not added.
        CShow::maxUniverse = 1;
        std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("d.fxl2"), 8));
        AddRDMFixtureCommand command;
        // 510 + 7 = 517 is past 512, so it is refused.
        QVERIFY(!command.addFixture(profile.get(), CDmxAddr(510, 1), nullptr));
        QVERIFY(command.addFixture(profile.get(), CDmxAddr(500, 1), nullptr));
        // 503 to 510 overlaps the 500 to 507 just added. The command checks its own fixtures too,
        // although none is in the project yet.
        QVERIFY(!command.addFixture(profile.get(), CDmxAddr(503, 1), nullptr));
        // A fixture without an address takes no channels and is accepted; overlapping responders
        // are imported this way.
        QVERIFY(command.addFixture(profile.get(), CDmxAddr(), nullptr));
        QCOMPARE(command.getFixtures().size(), 2);
        // The limit is static and would otherwise hold for the tests that run after this one.
        CShow::maxUniverse = 100;
    }

    void aClosedDeviceIsOfferedToBeOpened_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void aClosedDeviceIsOfferedToBeOpened()
    {
        QFETCH(bool, answer);
        QVERIFY(rig->plug({responder(1, "A", 1)}));
        // Closed after the enumeration, so the interface stays listed but cannot be used until it
        // is opened again.
        QVERIFY(rig->bench.device->close());
        RdmApp::get()->answer = answer;
        // A local window, so it is gone before cleanup drops the managers it works with.
        QtKvlRDMDialog dialog;
        dialog.show();
        QCOMPARE(dialog.deviceCombo()->count(), 2);
        QSignalSpy done(rig->rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        dialog.deviceCombo()->setCurrentIndex(1);
        // The question is asked while the index changes, so it is there when the call returns.
        // value(0) gives an empty text when there is none, and the comparison then reports it.
        QCOMPARE(RdmApp::get()->questions.value(0),
                 QStringLiteral("RDM: The device Interface 870 isn't active.\nActivate it?"));
        if (answer) {
            // After a yes the device is opened and the discovery follows without a further step by
            // the user.
            QVERIFY(done.wait(frlktest::kWaitMs));
            QCOMPARE(rig->rdm->fixtures(-1).size(), 1);
            QVERIFY(RdmApp::get()->messages.isEmpty());
        } else {
            QCOMPARE(RdmApp::get()->messages.value(0),
                     QStringLiteral("RDM: The device Interface 870 is closed.\n"
                                    "You need to open it to use the RDM feature. "));
            QVERIFY(rig->rdm->fixtures(-1).isEmpty());
        }
    }

    void aDeviceThatGoesEndsThePassWithAMessage()
    {
        QVERIFY(rig->plug({responder(1, "A", 1)}));
        auto dialog = openAndDiscover();
        QVERIFY(dialog);
        QCOMPARE(tilesOf(*dialog).size(), 1);
        // Unplugged after a good first pass, so the window still shows a tile for a responder that
        // cannot be reached any more.
        QVERIFY(ferrolink::sim::unplug(rig->bench.sim));
        // Waits until the library's threads have dealt with the unplugging, so the new pass surely
        // meets a missing device.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(frlktest::kWaitMs));
        QSignalSpy done(rig->rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        rig->rdm->startEnumeration(true);
        // A pass that fails still reports its end; a window waiting for that signal would
        // otherwise stay as it was.
        QVERIFY(done.wait(frlktest::kWaitMs));
        QCOMPARE(RdmApp::get()->messages.size(), 1);
        // Only the start is compared, as the rest gives the details of the failure.
        QVERIFY(RdmApp::get()->messages.first().startsWith(
            QStringLiteral("RDM: The RDM discovery did not reach every universe: ")));
        // The old tiles went with their responders.
        QVERIFY(tilesOf(*dialog).isEmpty());
        QVERIFY(dialog->view()->placeholder()->isVisible());
    }

    void aDeviceOutsideTheConfigurationIsAdded()
    {
        // Plugged but not configured: choosing it asks the host to add it.
        QVERIFY(rig->bench.plug({{responder(1, "A", 1)}}, 875));
        QVERIFY(frlktest::enumerate());
        rig->output->onEndEnumeration();
        QtKvlRDMDialog dialog;
        dialog.show();
        QCOMPARE(dialog.deviceCombo()->count(), 2);
        QSignalSpy done(rig->rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        dialog.deviceCombo()->setCurrentIndex(1);
        // The host is asked while the index changes, and exactly once.
        QCOMPARE(rig->host->added, 1);
        QCOMPARE(rig->host->devices.size(), 1);
        // The controller must be the plugged interface, known by its serial.
        QCOMPARE(rig->host->devices.first()->serial(), QStringLiteral("875"));
        QVERIFY(done.wait(frlktest::kWaitMs));
        QCOMPARE(rig->rdm->fixtures(-1).size(), 1);
        QVERIFY(RdmApp::get()->messages.isEmpty());
    }

    void wheelOverTheDeviceComboChangesNothing()
    {
        QVERIFY(rig->plug({responder(1, "A", 1)}));
        QtKvlRDMDialog dialog;
        dialog.show();
        QCOMPARE(dialog.deviceCombo()->currentIndex(), 0);
        // One notch of -120 turns the wheel down, which would move an ordinary combo box from 0 to
        // 1. Here that would choose the interface and start a discovery when the user only meant
        // to scroll.
        QWheelEvent wheel(QPointF(5, 5), dialog.deviceCombo()->mapToGlobal(QPoint(5, 5)), QPoint(0, -120),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog.deviceCombo(), &wheel);
        QCOMPARE(dialog.deviceCombo()->currentIndex(), 0);
        // instance() gives the open window, also when it was made directly as here.
        QCOMPARE(QtKvlRDMDialog::instance(), &dialog);
    }
};

// The test class is declared in this source file with Q_OBJECT, so its moc code has to be included
// after it.
RDM_TEST_MAIN(TestRdmDialog)
#include "tst_rdmdialog.moc"
