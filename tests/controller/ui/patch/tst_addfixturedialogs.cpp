// The add-fixture dialogs and what an accepted one adds: proposed indexes,
// the strip and matrix maxima, the result fields, one undo step per accept,
// a type without a loadable profile refused; the library profile dialog
// and DALI gear.

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "CFXLMode.h"
#include "FixtureAdder.h"
#include "PatchFixtureCommand.h"
#include "QDialogAddFXL.h"
#include "QDialogPatch.h"
#include "QtFXLBuilder.h"
#include "QButtonCheckBox.h"
#include "QDialogAddColoredLight.h"
#include "QDialogAddDALILight.h"
#include "QDialogAddLedStrip.h"
#include "QDialogAddMatrix.h"
#include "QDialogAddMonoLight.h"
#include "QDialogAddRelay.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "NextModal.h"

// Checks the add-fixture dialogs from the values they propose to the fixtures they leave in the
// show. Qt Test fills a table from a slot ending in _data, then runs the slot of the same name
// once per row. A test makes a Rig before its dialogs, because they work on the project the Rig
// makes current, and the Rig outlives them. Tests that add fixtures follow one path: accept()
// leaves a profile in the dialog, FixtureAdder::addFixtures turns the accepted dialog into
// fixtures with one command on the shared undo stack, and the project's counts are compared, in
// some tests also after undo and redo.
class TestAddFixtureDialogs : public QObject
{
    Q_OBJECT
private slots:
    void startIndex_data();
    void startIndex();
    void stripMaximum_data();
    void stripMaximum();
    void matrixMaxima_data();
    void matrixMaxima();
    void addOneStep_data();
    void addOneStep();
    void missingProfileRefused();
    void swapMode();
    void profileDialog_data();
    void profileDialog();
    void profileFixturesPatched();
    void daliGearOneStep_data();
    void daliGearOneStep();
    void numberTypedAtOnce_data();
    void numberTypedAtOnce();
};

namespace {

// A library profile whose first mode has 12 channels and whose second 1,
// numbered as given.
bool addDialogsTwoModeProfile(const QString &relative, int firstNumber, int secondNumber)
{
    QList<CFXLChannel *> channels;
    for (int i = 0; i < 12; ++i)
        channels << ShowTest::channel(7, {ShowTest::preset(4, 0, 255, true)});
    // The twelve channels become the first mode, so modes.first() exists below. The profile object
    // is freed on return; the tests reach its data only through the saved file.
    std::unique_ptr<CFXLFixture> profile(ShowTest::profile(relative, channels));
    profile->modes.first()->index = qint8(firstNumber);
    CFXLMode *second = QtFXL::builder()->createMode();
    second->index = qint8(secondNumber);
    second->appendChannel(ShowTest::channel(7, {ShowTest::preset(4, 0, 255, true)}));
    second->setFixture(profile.get());
    profile->modes.append(second);
    // Callers verify the result, since a profile that was not saved would make their later checks
    // fail for the wrong reason. The path need not lie in the library: profileDialog also passes
    // one built from the folder's parent.
    return profile->saveFile(relative);
}

} // namespace

// A proposal is the highest index in use plus one, or 1 when there is none. DMX fixtures and DALI
// gear are numbered apart: with 3 and 9 in use the proposals are 4 and 10, not 10 for both.
void TestAddFixtureDialogs::startIndex_data()
{
    QTest::addColumn<int>("highestDmx");
    QTest::addColumn<int>("highestDali");
    QTest::addColumn<int>("dmxProposal");
    QTest::addColumn<int>("daliProposal");
    QTest::newRow("empty show") << 0 << 0 << 1 << 1;
    QTest::newRow("highest 41") << 41 << 0 << 42 << 1;
    QTest::newRow("DALI apart") << 3 << 9 << 4 << 10;
}

void TestAddFixtureDialogs::startIndex()
{
    QFETCH(int, highestDmx);
    QFETCH(int, highestDali);
    QFETCH(int, dmxProposal);
    QFETCH(int, daliProposal);
    PatchTest::Rig rig;
    // Zero stands for no fixture of that kind. The Rig numbers a DMX fixture itself, so the wanted
    // index is set afterwards, but before the dialogs are built, whose proposals are read straight
    // after construction.
    if (highestDmx > 0)
        rig.dmx(1)->setIndex(quint32(highestDmx));
    if (highestDali > 0)
        rig.dali(1, 1)->setIndex(quint32(highestDali));
    QDialogAddMonoLight mono;
    QCOMPARE(mono.indexEdit()->value(), dmxProposal);
    QDialogAddDALILight dali;
    QCOMPARE(dali.indexEdit()->value(), daliProposal);
}

// The maximum is the channel limit, 512 for DMX and 1536 for pixels, divided by the channels of
// one dot and rounded down. RGB on DMX gives 512 / 3 = 170, RGBW on pixels 1536 / 4 = 384.
void TestAddFixtureDialogs::stripMaximum_data()
{
    QTest::addColumn<int>("patchKind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maximum");
    QTest::newRow("DMX RGB") << 0 << 0 << 170;
    QTest::newRow("pixel RGB") << 2 << 0 << 512;
    QTest::newRow("DMX RGBW") << 0 << 1 << 128;
    QTest::newRow("pixel RGBW") << 2 << 1 << 384;
    QTest::newRow("DMX W") << 0 << 2 << 512;
    QTest::newRow("DMX WWCW") << 0 << 3 << 256;
}

void TestAddFixtureDialogs::stripMaximum()
{
    QFETCH(int, patchKind);
    QFETCH(int, type);
    QFETCH(int, maximum);
    PatchTest::Rig rig;
    QDialogAddLedStrip dialog(patchKind);
    // From the single-channel type at its most dots, the change lowers the
    // count to the new maximum.
    dialog.typeCombo()->setCurrentIndex(2);
    // 40000 is above both limits, so the field must cut it down; with one channel per dot what
    // remains is the channel limit itself.
    dialog.numberEdit()->setValue(40000);
    QCOMPARE(dialog.numberEdit()->value(), patchKind == 0 ? 512 : 1536);
    dialog.typeCombo()->setCurrentIndex(type);
    QCOMPARE(dialog.numberEdit()->maximum(), maximum);
    QCOMPARE(dialog.numberEdit()->value(), maximum);
    // Back to a type with fewer channels: the count stays.
    dialog.typeCombo()->setCurrentIndex(type == 2 ? 0 : 2);
    // From W the switch goes to RGB instead, which needs more channels per dot, so here the count
    // does drop: 512 becomes 512 / 3 = 170.
    QCOMPARE(dialog.numberEdit()->value(), type == 2 ? (patchKind == 0 ? 170 : 512) : maximum);
}

// Once the columns are edited, each side is limited by the dots the other leaves. On DMX there are
// 170 RGB dots: 2 rows allow 170 / 2 = 85 columns, and 20 columns allow 170 / 20 = 8 rows. Pixels
// have 512 dots, which gives 256 and 25.
void TestAddFixtureDialogs::matrixMaxima_data()
{
    QTest::addColumn<int>("patchKind");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("columnMax");
    QTest::addColumn<int>("rowMax");
    QTest::addColumn<int>("rows");
    QTest::newRow("DMX start") << 0 << 2 << 170 << 170 << 2;
    QTest::newRow("DMX 20 columns") << 0 << 20 << 85 << 8 << 2;
    QTest::newRow("pixel 20 columns") << 2 << 20 << 256 << 25 << 2;
}

void TestAddFixtureDialogs::matrixMaxima()
{
    QFETCH(int, patchKind);
    QFETCH(int, columns);
    QFETCH(int, columnMax);
    QFETCH(int, rowMax);
    QFETCH(int, rows);
    PatchTest::Rig rig;
    QDialogAddMatrix dialog(patchKind);
    QCOMPARE(dialog.numberEdit()->maximum(), (patchKind == 0 ? 512 : 1536) / 3);
    // Two columns is the starting value, so that row leaves the field alone and checks the maxima
    // as the dialog opens with them.
    if (columns != 2)
        dialog.numberEdit()->setValue(columns);
    QCOMPARE(dialog.numberEdit()->value(), columns);
    QCOMPARE(dialog.numberEdit()->maximum(), columnMax);
    QCOMPARE(dialog.secondNumberEdit()->maximum(), rowMax);
    QCOMPARE(dialog.secondNumberEdit()->value(), rows);
    // The largest matrix must still fit: 20 columns by 8 rows is 160 of 170 dots. The starting
    // state is left out because its maxima are not yet tied to each other, and 2 * 170 = 340 would
    // exceed the limit.
    if (columns != 2)
        QVERIFY(dialog.columns() * dialog.secondNumberEdit()->maximum() <= (patchKind == 0 ? 512 : 1536) / 3);
}

// For single lights the count is the number of fixtures; for strips and matrices it is the size of
// one fixture. A strip of 170 RGB dots is one fixture of 510 channels, and 2 columns by the 2
// starting rows make 2 * 2 * 3 = 12. A lone fixture keeps the bare name, while several are
// numbered from 1.
void TestAddFixtureDialogs::addOneStep_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fixtures");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("one dimmer") << 0 << 1 << 1 << 1 << QStringLiteral("Dimmer");
    QTest::newRow("dimmers at the maximum") << 0 << 15000 << 15000 << 1 << QStringLiteral("Dimmer 1");
    QTest::newRow("three RGB") << 1 << 3 << 3 << 3 << QStringLiteral("Colored Light 1");
    QTest::newRow("RGB at the maximum") << 1 << 40000 << 40000 << 3 << QStringLiteral("Colored Light 1");
    QTest::newRow("DMX strip of 170") << 2 << 170 << 1 << 510 << QStringLiteral("Led Strip");
    QTest::newRow("relays") << 4 << 2 << 2 << 1 << QStringLiteral("Relay 1");
    QTest::newRow("pixel strip") << 6 << 512 << 1 << 1536 << QStringLiteral("Led Strip");
    QTest::newRow("pixel matrix") << 7 << 2 << 1 << 12 << QStringLiteral("Matrix");
}

void TestAddFixtureDialogs::addOneStep()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, fixtures);
    QFETCH(int, channels);
    QFETCH(QString, firstName);
    PatchTest::Rig rig;
    std::unique_ptr<QDialogAddLight> dialog(FixtureAdder::createDialog(type, nullptr));
    QVERIFY(dialog);
    dialog->numberEdit()->setValue(count);
    // A count above the field's maximum would be cut silently, so this shows that the rows at the
    // maximum are really tested with their full number.
    QCOMPARE(dialog->numberEdit()->value(), count);
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(dialog->profile);
    QCOMPARE(dialog->profile->getNumberOfChannels(), channels);
    // Counted just before adding, so the difference is what addFixtures pushed: one command, even
    // for 40000 fixtures.
    const int before = undoStack()->count();
    const FixtureAdder::Result added = FixtureAdder::addFixtures(type, *dialog, nullptr);
    QCOMPARE(added.fixtures.size(), fixtures);
    QCOMPARE(rig.project->getNumberOfFixtures(), fixtures);
    QCOMPARE(undoStack()->count(), before + 1);
    QCOMPARE(added.fixtures.first()->getName(), firstName);
    QCOMPARE(int(added.fixtures.first()->getIndex()), 1);
    QVERIFY(added.openPatch);
    // Types 6 and 7 are the pixel ones, which open the patch window on tab 2; the other types in
    // the table open tab 0. The fixture's kind follows the same split.
    QCOMPARE(added.patchTab, type >= 6 ? 2 : 0);
    QCOMPARE(added.fixtures.first()->getKind(), type >= 6 ? 2 : 0);
    undoStack()->undo();
    QCOMPARE(rig.project->getNumberOfFixtures(), 0);
    // Redo has to bring back the whole batch, not just one fixture, from the single command.
    undoStack()->redo();
    QCOMPARE(rig.project->getNumberOfFixtures(), fixtures);
}

void TestAddFixtureDialogs::missingProfileRefused()
{
    PatchTest::Rig rig;
    QDialogAddColoredLight dialog;
    // The Custom entry has no profile (the quick builder is not run here).
    const QSignalBlocker blocker(dialog.typeCombo());
    dialog.typeCombo()->setCurrentIndex(dialog.typeCombo()->count() - 1);
    QString message;
    // The watcher is set up before accept(), because the message box has to be answered while that
    // call is still running; fired() is checked directly after it.
    const auto refusal = testsupport::NextModal::watch<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    dialog.accept();
    QVERIFY(refusal.fired());
    // Rejected is also the result of a dialog that was never finished, so this shows that the
    // refusal kept accept() from completing.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(message.contains(QStringLiteral("cannot be loaded")));
    QVERIFY(!dialog.profile);
}

void TestAddFixtureDialogs::swapMode()
{
    PatchTest::Rig rig;
    QDialogAddLedStrip dialog(0);
    // isVisible() is true only for a child of a shown window, so without this the first check on
    // the patch row would fail.
    dialog.show();
    QVERIFY(dialog.patchRow()->isVisible());
    QVERIFY(dialog.isPatchWindowRequested());
    dialog.setSwapMode(true);
    QVERIFY(!dialog.patchRow()->isVisible());
    // The box stays checked although no patch window is requested any more: in swap mode the
    // request no longer follows the check box.
    QVERIFY(dialog.patchCheckBox()->isChecked());
    QVERIFY(!dialog.isPatchWindowRequested());
    QVERIFY(!dialog.nameEdit()->isEnabled());
}

// A mode number the profile lacks falls back to the first mode. When the profile cannot be used,
// the name and mode list stay empty and the combo's index is -1; the -1 for channels marks the
// rows where accept() must refuse.
void TestAddFixtureDialogs::profileDialog_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("channels");
    const QStringList both{"1 (12 channels)", "2 (1 channel)"};
    QTest::newRow("first mode") << "Maker/two.fxl2" << 0 << "two" << both << 0 << 12;
    QTest::newRow("second mode") << "Maker/two.fxl2" << 1 << "two" << both << 1 << 1;
    QTest::newRow("no such mode") << "Maker/two.fxl2" << 7 << "two" << both << 0 << 12;
    QTest::newRow("missing file") << "Maker/none.fxl2" << 0 << QString() << QStringList() << -1 << -1;
    QTest::newRow("outside the library") << "../two.fxl2" << 0 << QString() << QStringList() << -1 << -1;
}

void TestAddFixtureDialogs::profileDialog()
{
    QFETCH(QString, path);
    QFETCH(int, mode);
    QFETCH(QString, library);
    QFETCH(QStringList, modes);
    QFETCH(int, current);
    QFETCH(int, channels);
    ShowTest::TempLibrary folder;
    QVERIFY(addDialogsTwoModeProfile(QStringLiteral("Maker/two.fxl2"), 0, 1));
    // This copy is written to the place the "../two.fxl2" row refers to, so that row is refused
    // for lying outside the library and not because the file is absent.
    QVERIFY(addDialogsTwoModeProfile(folder.parent() + QStringLiteral("/two.fxl2"), 0, 1));
    PatchTest::Rig rig;
    QDialogAddFXL dialog(path, mode);
    QCOMPARE(dialog.title(), QStringLiteral("Add FXL Fixture"));
    QCOMPARE(dialog.libraryEdit()->text(), library);
    QStringList shown;
    for (int i = 0; i < dialog.modeCombo()->count(); ++i)
        shown << dialog.modeCombo()->itemText(i);
    QCOMPARE(shown, modes);
    QCOMPARE(dialog.modeCombo()->currentIndex(), current);
    QCOMPARE(dialog.numberEdit()->maximum(), 40000);
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Fixture"));
    dialog.accept();
    if (channels < 0) {
        QVERIFY(!dialog.profile);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.profile);
    QCOMPARE(dialog.profile->getNumberOfChannels(), channels);
}

void TestAddFixtureDialogs::profileFixturesPatched()
{
    // Library fixtures added in one step, patched, their dimmers at full.
    ShowTest::TempLibrary folder;
    QVERIFY(addDialogsTwoModeProfile(QStringLiteral("Maker/two.fxl2"), 0, 1));
    PatchTest::Rig rig;
    QDialogAddFXL dialog(QStringLiteral("Maker/two.fxl2"), 1);
    dialog.numberEdit()->setValue(3);
    dialog.accept();
    // Taken before adding and compared before the patch command is pushed, since that command is a
    // further step on the same stack.
    const int steps = undoStack()->count();
    const FixtureAdder::Result added = FixtureAdder::addFixtures(8, dialog, nullptr);
    QCOMPARE(added.fixtures.size(), 3);
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(added.fixtures.last()->getName(), QStringLiteral("Fixture 3"));
    QCOMPARE(added.patchTab, int(QDialogPatch::DmxTab));
    pushUndoCommand(new PatchFixtureCommand(added.fixtures, 1, 1));
    // Three fixtures of the one-channel mode, patched from address 1, fill the first three bytes;
    // the zero in the fourth shows that nothing reaches past them.
    QCOMPARE(rig.dmxBytes(1).left(4), QByteArray::fromHex("ffffff00"));
}

void TestAddFixtureDialogs::daliGearOneStep_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastName");
    QTest::newRow("one") << 1 << "DALI Gear";
    QTest::newRow("three") << 3 << "DALI Gear 3";
    QTest::newRow("the maximum") << 15000 << "DALI Gear 15000";
}

void TestAddFixtureDialogs::daliGearOneStep()
{
    QFETCH(int, count);
    QFETCH(QString, lastName);
    PatchTest::Rig rig;
    // A gear with index 7 is there beforehand, so the first new one must get 8, and it must
    // survive the undo: the project goes from count + 1 back to 1, not to 0.
    rig.dali(1, 1)->setIndex(7);
    std::unique_ptr<QDialogAddLight> dialog(FixtureAdder::createDialog(5, nullptr));
    QVERIFY(dialog);
    dialog->numberEdit()->setValue(count);
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->shape, 0);
    const int steps = undoStack()->count();
    const FixtureAdder::Result added = FixtureAdder::addFixtures(5, *dialog, nullptr);
    QCOMPARE(added.fixtures.size(), count);
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(rig.project->getDaliFixtures().size(), count + 1);
    QCOMPARE(added.fixtures.last()->getName(), lastName);
    QCOMPARE(int(added.fixtures.first()->getIndex()), 8);
    QCOMPARE(added.fixtures.first()->getKind(), 1);
    // Adding only puts the gear in the show; giving it an address is left to the patch window,
    // which openPatch asks for.
    QVERIFY(!added.fixtures.first()->isPatched());
    QCOMPARE(added.patchTab, int(QDialogPatch::DaliTab));
    QVERIFY(added.openPatch);
    undoStack()->undo();
    QCOMPARE(rig.project->getDaliFixtures().size(), 1);
    undoStack()->redo();
    QCOMPARE(rig.project->getDaliFixtures().size(), count + 1);
}

void TestAddFixtureDialogs::numberTypedAtOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("single channel") << 0;
    QTest::newRow("RGB") << 1;
    QTest::newRow("relay") << 4;
    QTest::newRow("DALI gear") << 5;
}

// These dialogs open with the number field in the focus: a count typed at
// once is the number of fixtures OK adds.
void TestAddFixtureDialogs::numberTypedAtOnce()
{
    QFETCH(int, type);
    PatchTest::Rig rig;
    std::unique_ptr<QDialogAddLight> dialog(FixtureAdder::createDialog(type, nullptr));
    QVERIFY(dialog);
    // open() returns at once, unlike exec(), so the test can go on and type into the dialog.
    dialog->open();
    QApplication::setActiveWindow(dialog.get());
    // The application has a focus widget only while one of its windows is active, so the focus is
    // read after this wait.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus, static_cast<QWidget *>(dialog->numberEdit()));
    // Selects the number already in the field, so the 7 replaces it instead of being added to its
    // digits.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, QStringLiteral("7"));
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->quantity, 7);
}

// QTEST_MAIN supplies the application object the widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAddFixtureDialogs)
#include "tst_addfixturedialogs.moc"
