// The quick profile builder: its kind list, the rows it shows, selection,
// deletion and drag-and-drop reordering, the profile it builds (name,
// presets, icons), and the road a user takes: the Custom entry of the add
// dialog, a profile built, written into the library, used by new fixtures,
// saved with the project and read back, giving the same DMX bytes.

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "ProfileBuilderChannelKind.h"
#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "FixtureAdder.h"
#include "QDialogAddColoredLight.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "PatchFixtureCommand.h"
#include "QTimerLocker.h"
#include "QtFXLBuilder.h"
#include "QtKvlProfileBuilderDialog.h"
#include "QtKvlProfileBuilderTable.h"
#include "QtKvlProfileBuilderTableItem.h"
#include "QtKvlProfileBuilderView.h"
#include "NextModal.h"

namespace {

// Empties the profile's mode, then adds the kinds through the combo box
// and the add button, as the user does.
void profileBuilderAdd(QtKvlProfileBuilderView &view, const QList<int> &kinds)
{
    // A new view already holds the template's red, green and blue. The list is read again on each
    // pass because deleting a channel changes it.
    while (!view.profile()->getChannels().isEmpty())
        view.onDeleteChannel(view.profile()->getChannels().first());
    for (int kind : kinds) {
        // The combo entries carry the kind number as their data. findData() gives -1 for a kind
        // that is not in the list, which would select nothing, so callers may pass only offered
        // kinds.
        view.kindCombo()->setCurrentIndex(view.kindCombo()->findData(kind));
        view.addButton()->click();
    }
}

QStringList profileBuilderRowNames(QtKvlProfileBuilderView &view)
{
    QStringList names;
    // Gives texts such as "1 Red R": the index counts from 0 and is shown from 1. Name and short
    // name go into one arg() call, so a percent sign in the name could not be taken for a
    // placeholder.
    for (QtKvlProfileBuilderTableItem *row : view.table()->rows())
        names << QStringLiteral("%1 %2 %3").arg(row->channel()->index + 1).arg(row->channel()->name, row->shortName());
    return names;
}

// Sends a drag of the table's own key to a row (upper or lower half) and
// drops it there; whether the indicator showed while moving.
bool profileBuilderDrop(QtKvlProfileBuilderTable *table, int row, bool lower)
{
    const QRect geometry = table->rows().at(row)->geometry();
    // Two pixels inside the edge keep the point on the row while leaving no doubt about which half
    // is meant.
    const QPoint at(geometry.center().x(), lower ? geometry.bottom() - 2 : geometry.top() + 2);
    QMimeData data;
    // The data is empty; the key alone marks the drag as the table's own. Which row moves is not
    // stated here, so the caller has to select it first.
    data.setData(QtKvlProfileBuilderTable::dragKey(), QByteArray());
    // The events are sent by hand in the order a real drag delivers them: enter, move, drop.
    QDragEnterEvent entering(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table, &entering);
    QDragMoveEvent moving(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table, &moving);
    // Read between move and drop, while the drag is still going on. isVisible() is true only when
    // the parents are shown too, so the view must be on screen before this helper is called.
    const bool shown = table->dropIndicator()->isVisible();
    QDropEvent dropping(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table, &dropping);
    return shown;
}

// Builds a profile of the kinds through the add dialog's Custom entry and
// adds one fixture of it; the name the dialog then shows.
QString profileBuilderBuildAndAdd(const QList<int> &kinds, QList<CFixture *> *added)
{
    QDialogAddColoredLight dialog;
    // The watcher has to be in place before the combo box changes: choosing the last entry opens
    // the builder dialog, and the code after that runs once the dialog is closed.
    const auto builderDialog =
        testsupport::NextModal::watch<QtKvlProfileBuilderDialog>([&](QtKvlProfileBuilderDialog *builder) {
            profileBuilderAdd(*builder->view(), kinds);
            builder->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
    dialog.typeCombo()->setCurrentIndex(dialog.typeCombo()->count() - 1);
    // Without a builder dialog the name comes back empty, which fails the caller's comparison.
    if (!builderDialog.fired())
        return QString();
    const QString name = dialog.typeCombo()->currentText();
    dialog.numberEdit()->setValue(1);
    dialog.accept();
    // With a null list the profile is still built and the dialog accepted, but no fixture is
    // created.
    if (added)
        *added += FixtureAdder::addFixtures(1, dialog, nullptr).fixtures;
    return name;
}

// The kinds of a profile's channels, in order.
QList<int> profileBuilderKinds(const CFXLFixture *profile)
{
    QList<int> kinds;
    for (CFXLChannel *channel : profile->getChannels())
        kinds << channel->type;
    return kinds;
}

// The kinds each file of the library's custom folder holds, by file name.
QMap<QString, QList<int>> profileBuilderFiles(const ShowTest::TempLibrary &library)
{
    QMap<QString, QList<int>> files;
    const QDir folder(library.path() + QStringLiteral("_custom"));
    // Hidden files are listed as well, so a leftover beside the profiles would change the number
    // of entries.
    for (const QString &file : folder.entryList(QDir::Files | QDir::Hidden)) {
        CFXLFixture stored(folder.filePath(file), false);
        // The mode is set before the channels are read. A file whose mode cannot be set gives -1,
        // which matches no real list, so it cannot pass for a profile without channels.
        files.insert(file, stored.setMode(0) ? profileBuilderKinds(&stored) : QList<int>{-1});
    }
    return files;
}

} // namespace

// Tests the profile builder from single widgets up to the whole path through the add dialog. The
// smaller tests work on a view or dialog directly; those that write profiles create a TempLibrary
// first, so that the files go to a temporary folder. Modal dialogs are answered by a watcher that
// is set up before the action that opens them. Tests that save a project empty the undo stack
// before their Rig goes away.
class TestProfileBuilder : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so what it prepares is shared by all of them.
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }
    void kindList();
    void startsFromTemplate();
    void builtProfile_data();
    void builtProfile();
    void kindsNotOffered();
    void clickSelectsOneRow();
    void deleteClearsSelection();
    void reorder_data();
    void reorder();
    void channelLimit();
    void customEntry_data();
    void customEntry();
    void builtSavedReloadedPatched();
    void unwritableLibrary();
    void channelListsKeepTheirOwnProfiles_data();
    void channelListsKeepTheirOwnProfiles();
};

void TestProfileBuilder::channelListsKeepTheirOwnProfiles_data()
{
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    QTest::addColumn<QStringList>("names");
    // Blue + Green and one Blue Green channel are both "BG"; Lime + Blue and
    // Light Blue both "LB"; Lime + Blue Green and Light Blue + Green are
    // both "LBG" with as many channels.
    QTest::newRow("blue green") << QList<int>{27, 26} << QList<int>{49} << QStringList{"BG", "BG_2"};
    QTest::newRow("light blue") << QList<int>{48, 27} << QList<int>{50} << QStringList{"LB", "LB_2"};
    // Both lists join to "LBG" (L and BG, then LB and G) and both have two channels. Only a
    // comparison of the kinds themselves can tell them apart.
    QTest::newRow("as many channels") << QList<int>{48, 49} << QList<int>{50, 26} << QStringList{"LBG", "LBG_2"};
    // The same list again must find the profile already there instead of making a "BG_2".
    QTest::newRow("the same list twice") << QList<int>{27, 26} << QList<int>{27, 26} << QStringList{"BG", "BG"};
}

void TestProfileBuilder::channelListsKeepTheirOwnProfiles()
{
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(QStringList, names);
    // Decides the expected counts below: one profile, file and entry for equal lists, two for
    // different ones.
    const bool same = first == second;
    // Declared outside the blocks because the last block needs the files written by the first.
    ShowTest::TempLibrary library;
    QTemporaryDir folder;
    const QString projectPath = folder.filePath(QStringLiteral("two.arc2"));
    QMap<QString, QList<int>> files;
    {
        PatchTest::Rig rig;
        QList<CFixture *> added;
        QCOMPARE(profileBuilderBuildAndAdd(first, &added), names.at(0));
        QCOMPARE(profileBuilderBuildAndAdd(second, &added), names.at(1));
        // Each fixture has the channels it was built with.
        QCOMPARE(added.size(), 2);
        // Equal names must not let the second build change or replace the profile the first
        // fixture uses.
        QCOMPARE(profileBuilderKinds(added.at(0)->getFXLFixture()), first);
        QCOMPARE(profileBuilderKinds(added.at(1)->getFXLFixture()), second);
        QCOMPARE(rig.project->getCustomProfiles().size(), same ? 1 : 2);
        // Each has its own file, which holds its channels.
        files = profileBuilderFiles(library);
        QCOMPARE(files.size(), same ? 1 : 2);
        QCOMPARE(files.value(names.at(0) + QStringLiteral(".fxl2")), first);
        QCOMPARE(files.value(names.at(1) + QStringLiteral(".fxl2")), second);
        // A later dialog offers each once.
        QDialogAddColoredLight later;
        QStringList offered;
        // Skips the four built-in entries at the front and the Custom entry at the end. With two
        // custom profiles the box has seven entries, and 4 and 5 are read.
        for (int i = 4; i + 1 < later.typeCombo()->count(); ++i)
            offered << later.typeCombo()->itemText(i);
        QCOMPARE(offered, same ? QStringList{names.at(0)} : names);
        QVERIFY(rig.project->saveProjectFile(projectPath));
        clearUndoStack();
    }
    // The project stores each profile once and comes back with them.
    QFile saved(projectPath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray xml = saved.readAll();
    // Counted in the raw file: two fixtures that share a profile must not make the project store
    // it twice.
    QCOMPARE(xml.count("<FXLLIBRARY"), same ? 1 : 2);
    // The folder name is expected twice for each stored profile, which makes 2 for one and 4 for
    // two.
    QCOMPARE(xml.count("_custom"), same ? 2 : 4);
    {
        PatchTest::Rig reloaded;
        QVERIFY(reloaded.project->loadProjectFile(projectPath));
        QCOMPARE(reloaded.project->getCustomProfiles().size(), same ? 1 : 2);
        // Fixtures come back in the order they were added, so index 0 has the first list.
        QCOMPARE(profileBuilderKinds(reloaded.project->GetFixtureByIndex(0)->getFXLFixture()), first);
        QCOMPARE(profileBuilderKinds(reloaded.project->GetFixtureByIndex(1)->getFXLFixture()), second);
        clearUndoStack();
    }
    // A new project builds the second list again: it finds its own file and
    // writes over none.
    {
        PatchTest::Rig fresh;
        // This project has no profiles of its own yet, but the first list's file is already in the
        // library. The second list must still end up under its own name, such as "BG_2", and not
        // take the plain one.
        QCOMPARE(profileBuilderBuildAndAdd(second, nullptr), names.at(1));
        // Compares names and kinds of all files with the earlier reading, so an added, a missing
        // or an overwritten file would show.
        QCOMPARE(profileBuilderFiles(library), files);
        clearUndoStack();
    }
}

void TestProfileBuilder::kindList()
{
    QtKvlProfileBuilderView view;
    QList<int> ids;
    for (int i = 0; i < view.kindCombo()->count(); ++i)
        ids << view.kindCombo()->itemData(i).toInt();
    // The numbers are the kinds stored in the channels, and their order is part of the check. 28,
    // 29, 30 and 47 are absent on purpose; kindsNotOffered() covers channels that have them.
    QCOMPARE(ids, (QList<int>{25, 26, 27, 31, 43, 44, 45, 46, 48, 49, 50, 51, 52, 53}));
    QCOMPARE(view.kindCombo()->itemText(0), QStringLiteral("Red"));
    // Entry 6 holds kind 45, so text and number are checked to belong together beyond the first
    // entry as well.
    QCOMPARE(view.kindCombo()->itemText(6), QStringLiteral("Amber"));
}

void TestProfileBuilder::startsFromTemplate()
{
    QtKvlProfileBuilderDialog dialog;
    QCOMPARE(dialog.title(), QStringLiteral("Create profile"));
    QtKvlProfileBuilderView *view = dialog.view();
    QVERIFY(view->profile());
    QCOMPARE(view->profile()->creator, QStringLiteral("USER"));
    QCOMPARE(profileBuilderRowNames(*view).size(), 3);
    QCOMPARE(view->table()->rows().at(0)->shortName(), QStringLiteral("R"));
    QCOMPARE(view->table()->rows().at(2)->swatchColor(), QColor(0, 0, 255));
    // Rejecting drops the profile: afterwards neither the dialog nor its view may still hand one
    // out.
    dialog.reject();
    QVERIFY(!dialog.profile());
    QVERIFY(!view->profile());
}

void TestProfileBuilder::builtProfile_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("presetTypes");
    QTest::addColumn<QString>("lastIcon");
    // An accepted dialog without channels still gives a profile, with an empty name and no
    // presets. Whether such a profile is used is for the add dialog to decide.
    QTest::newRow("no channel") << QList<int>() << QString() << QList<int>() << QString();
    // The name is made of short names, not of single letters: White is "NW", so four channels give
    // the five letters "RGBNW". Preset types are character codes, compared as integers.
    QTest::newRow("RGB and white") << QList<int>{25, 26, 27, 31} << QStringLiteral("RGBNW")
                                   << QList<int>{'A', 'B', 'C', 'N'} << QStringLiteral("White");
    // A kind may occur more than once; each channel keeps its own letter and preset.
    QTest::newRow("a kind twice") << QList<int>{25, 25, 26} << QStringLiteral("RRG") << QList<int>{'A', 'A', 'B'}
                                  << QStringLiteral("Green");
    QTest::newRow("whites, amber, UV") << QList<int>{43, 44, 45, 46} << QStringLiteral("WWCWAUV")
                                       << QList<int>{'O', 'P', 'Q', 'R'} << QStringLiteral("uv");
    // Reads as L, BG, LB, Pu, Pi, M: the short names are joined without separators, which is why
    // different lists can end in the same name.
    QTest::newRow("lime to mint") << QList<int>{48, 49, 50, 51, 52, 53} << QStringLiteral("LBGLBPuPiM")
                                  << QList<int>{'T', 'U', 'V', 'W', 'X', 'Y'} << QStringLiteral("mint");
}

void TestProfileBuilder::builtProfile()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QString, name);
    QFETCH(QList<int>, presetTypes);
    QFETCH(QString, lastIcon);
    QtKvlProfileBuilderDialog dialog;
    profileBuilderAdd(*dialog.view(), kinds);
    QCOMPARE(dialog.view()->table()->rows().size(), kinds.size());
    dialog.accept();
    // takeProfile() hands the profile over to the caller; the unique_ptr frees it when the test
    // ends.
    std::unique_ptr<CFXLFixture> profile(dialog.takeProfile());
    QVERIFY(profile);
    QCOMPARE(profile->fileName, name);
    QCOMPARE(int(profile->currentMode), 0);
    QCOMPARE(profile->getNumberOfChannels(0), kinds.size());
    QList<int> types;
    for (CFXLChannel *channel : profile->getChannels(0)) {
        QCOMPARE(channel->getNumberOfPresets(), 1);
        CFXLPreset *preset = channel->getPreset(0);
        // The preset must point back to the channel that holds it, not to one it may have been
        // made from.
        QCOMPARE(preset->channel, channel);
        QCOMPARE(preset->name, channel->name);
        QCOMPARE(preset->color2, QColor(Qt::black));
        QCOMPARE(channel->minColor, QColor(Qt::black));
        types << preset->type;
    }
    QCOMPARE(types, presetTypes);
    // The row without channels stops here, as last() must not be called on an empty list.
    if (!kinds.isEmpty()) {
        const QString icon = profile->getChannels(0).last()->getPreset(0)->icon;
        // The icon path may use the platform's separators, so it is brought to forward slashes
        // before the comparison.
        QCOMPARE(QDir::fromNativeSeparators(icon), QtFXL::libraryFolderName() + "/icon/Presets/Color/" + lastIcon);
        QCOMPARE(profile->getChannels(0).last()->index, kinds.size() - 1);
    }
}

void TestProfileBuilder::kindsNotOffered()
{
    // Template channels of kinds the list lacks keep their preset, shown as red.
    QtKvlProfileBuilderView view;
    CFXLMode *mode = view.profile()->getMode(-1);
    // Four kinds that the combo box leaves out and one, 99, that has no preset of its own.
    const QList<int> kinds{28, 29, 30, 47, 99};
    for (int kind : kinds) {
        // The channels are made and appended directly, since the combo box cannot supply these
        // kinds.
        CFXLChannel *channel = QtFXL::builder()->createChannel();
        channel->type = kind;
        channel->name = QString::number(kind);
        mode->appendChannel(channel);
    }
    // The mode was changed without the view's own slots, so the table has to be told to build its
    // rows anew.
    view.refreshTable();
    QCOMPARE(view.table()->rows().last()->shortName(), QStringLiteral("R"));
    QCOMPARE(view.table()->rows().last()->swatchColor(), QColor(255, 0, 0));
    std::unique_ptr<CFXLFixture> profile(view.buildProfile());
    view.takeProfile();
    // Three template letters plus one R for each of the five added channels.
    QCOMPARE(profile->fileName, QStringLiteral("RGBRRRRR"));
    // In the order of the kinds above. Kind 99 ends with type 0 and no icon file name.
    const QList<QPair<int, QString>> expected{{'E', "Cyan"}, {'F', "Magenta"}, {'G', "Yellow"}, {'S', "extraClr"},
                                              {0, QString()}};
    for (int i = 0; i < kinds.size(); ++i) {
        // The first three channels are the template's, so the added ones start at index 3.
        CFXLPreset *preset = profile->getChannel(3 + i, 0)->getPreset(0);
        QCOMPARE(preset->type, expected.at(i).first);
        QCOMPARE(QFileInfo(QDir::fromNativeSeparators(preset->icon)).fileName(), expected.at(i).second);
    }
}

void TestProfileBuilder::clickSelectsOneRow()
{
    QtKvlProfileBuilderView view;
    view.resize(320, 300);
    view.show();
    // The view has to be shown and laid out first, because the click positions come from the rows'
    // zones.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy changed(&view, &QtKvlProfileBuilderView::selectionChanged);
    // The list is read once and used for both clicks, so the test relies on a selection change
    // leaving the row widgets in place.
    const auto rows = view.table()->rows();
    QTest::mouseClick(rows.at(0), Qt::LeftButton, {}, rows.at(0)->zoneRect(QtKvlProfileBuilderTableItem::NameZone).center());
    // Shift does not extend the selection: the third row replaces the first one.
    QTest::mouseClick(rows.at(2), Qt::LeftButton, Qt::ShiftModifier,
                      rows.at(2)->zoneRect(QtKvlProfileBuilderTableItem::NameZone).center());
    QCOMPARE(view.selectedChannels(), QList<CFXLChannel *>{rows.at(2)->channel()});
    QVERIFY(rows.at(2)->isSelected());
    QVERIFY(!rows.at(0)->isSelected());
    // One signal per click: replacing the selected row must not announce the removal and the new
    // selection separately.
    QCOMPARE(changed.count(), 2);
}

void TestProfileBuilder::deleteClearsSelection()
{
    QtKvlProfileBuilderView view;
    view.resize(320, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QtKvlProfileBuilderTableItem *row = view.table()->rows().at(1);
    // Worked out before the click, as the row may be gone afterwards; it is not touched again
    // below.
    const QPoint remove = row->zoneRect(QtKvlProfileBuilderTableItem::DeleteZone).center();
    QTest::mouseClick(row, Qt::LeftButton, {}, remove);
    // The click on the delete zone also lands on the row, yet no selection may remain, since it
    // would refer to a channel that has been removed.
    QVERIFY(view.selectedChannels().isEmpty());
    QVERIFY(view.table()->selectedChannels().isEmpty());
    // Green is gone and Blue moves up from number 3 to 2.
    QCOMPARE(profileBuilderRowNames(view), (QStringList{"1 Red R", "2 Blue B"}));
}

void TestProfileBuilder::reorder_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<QString>("order");
    QTest::newRow("onto itself") << 1 << 1 << false << false << "RGBNW";
    // The gap below row 1 is where row 2 already stands, so nothing would move and no indicator
    // appears.
    QTest::newRow("below the row above") << 2 << 1 << true << false << "RGBNW";
    // The same gap seen from the other side: above row 2 is directly below the selected row 1.
    QTest::newRow("above the row below") << 1 << 2 << false << false << "RGBNW";
    // Red is taken out and put behind Blue. The target is meant as a gap in the old order, so the
    // result is G, B, R, NW.
    QTest::newRow("first below the third") << 0 << 2 << true << true << "GBRNW";
    // Above the last row is the same gap as below the third, hence the same order as in the row
    // before.
    QTest::newRow("first above the last") << 0 << 3 << false << true << "GBRNW";
    QTest::newRow("last above the first") << 3 << 0 << false << true << "NWRGB";
    // The gap after Red: White goes between Red and Green, giving R, NW, G, B.
    QTest::newRow("last below the first") << 3 << 0 << true << true << "RNWGB";
}

void TestProfileBuilder::reorder()
{
    QFETCH(int, selected);
    QFETCH(int, hovered);
    QFETCH(bool, lower);
    QFETCH(bool, indicator);
    QFETCH(QString, order);
    QtKvlProfileBuilderView view;
    profileBuilderAdd(view, {25, 26, 27, 31});
    view.resize(320, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QtKvlProfileBuilderTable *table = view.table();
    QtKvlProfileBuilderTableItem *row = table->rows().at(selected);
    // Selects the row that the drop will move, as the drag data does not name one.
    QTest::mouseClick(row, Qt::LeftButton, {}, row->zoneRect(QtKvlProfileBuilderTableItem::NameZone).center());
    QCOMPARE(profileBuilderDrop(table, hovered, lower), indicator);
    QString names;
    // The order is read from the profile's channels and not from the rows, so a table that only
    // looked right would fail.
    for (CFXLChannel *channel : view.profile()->getChannels())
        names += ProfileBuilderChannelKind::find(channel->type).shortName;
    QCOMPARE(names, order);
    // Holds for all data rows, also for those where the drop changes nothing.
    QVERIFY(table->selectedChannels().isEmpty());
    // Rows are numbered again in mode order.
    for (int i = 0; i < table->rows().size(); ++i)
        QCOMPARE(table->rows().at(i)->channel()->index, i);
}

void TestProfileBuilder::channelLimit()
{
    QtKvlProfileBuilderView view;
    CFXLMode *mode = view.profile()->getMode(-1);
    // Stops one short of the limit, so the next call is the last that may add a channel.
    while (mode->channels.size() < QtKvlProfileBuilderView::MaxChannels - 1)
        view.onAddChannel();
    QVERIFY(view.addButton()->isEnabled());
    view.onAddChannel();
    QCOMPARE(mode->channels.size(), QtKvlProfileBuilderView::MaxChannels);
    QVERIFY(!view.addButton()->isEnabled());
    // Called directly, past the disabled button: the slot itself has to keep the limit.
    view.onAddChannel();
    QCOMPARE(mode->channels.size(), QtKvlProfileBuilderView::MaxChannels);
    // Its name stays a file name of a reasonable length.
    std::unique_ptr<CFXLFixture> profile(view.buildProfile());
    view.takeProfile();
    QCOMPARE(profile->fileName.size(), QtKvlProfileBuilderView::MaxNameLength);
    // The combo box stands on its first entry, Red, so each channel after the template adds one R.
    // The full name would have one letter per channel; it is cut at the end, and the beginning
    // stays.
    QVERIFY(profile->fileName.startsWith(QStringLiteral("RGBRRR")));
}

void TestProfileBuilder::customEntry_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");
    // After a cancel the box must not stay on Custom: it goes back to the first entry.
    QTest::newRow("cancelled") << false << QList<int>{25} << QStringList{"RGB", "RGBW", "W", "WWCW", "Custom"} << 0;
    // The new profile is put in front of Custom and selected. After the four built-in entries that
    // is index 4.
    QTest::newRow("accepted") << true << QList<int>{25, 26, 27, 45}
                              << QStringList{"RGB", "RGBW", "W", "WWCW", "RGBA", "Custom"} << 4;
    // A profile without channels counts like a cancel: no new entry, and the first one is
    // selected.
    QTest::newRow("accepted without channels") << true << QList<int>()
                                               << QStringList{"RGB", "RGBW", "W", "WWCW", "Custom"} << 0;
}

void TestProfileBuilder::customEntry()
{
    QFETCH(bool, accepted);
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    ShowTest::TempLibrary library;
    PatchTest::Rig rig;
    QDialogAddColoredLight dialog;
    using Builder = QtKvlProfileBuilderDialog;
    const auto builderDialog = testsupport::NextModal::watch<Builder>([&](Builder *builder) {
        profileBuilderAdd(*builder->view(), kinds);
        // Lets pending layout and paint events run, so that the picture shows the new rows.
        QCoreApplication::processEvents();
        PatchTest::screenshot(builder, QStringLiteral("profilebuilder-%1.png").arg(QTest::currentDataTag()));
        builder->buttonBox()->button(accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    dialog.typeCombo()->setCurrentIndex(dialog.typeCombo()->count() - 1);
    QVERIFY(builderDialog.fired());
    QStringList shown;
    for (int i = 0; i < dialog.typeCombo()->count(); ++i)
        shown << dialog.typeCombo()->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(dialog.typeCombo()->currentIndex(), current);
    // Index 4 is current only in the row where a profile was really added, so the other two must
    // leave the project without one.
    QCOMPARE(rig.project->getCustomProfiles().size(), current == 4 ? 1 : 0);
    // A later dialog lists the custom profile too.
    QDialogAddColoredLight later;
    // The count includes Custom, so the new dialog must list the added profile and must not list a
    // cancelled or empty one.
    QCOMPARE(later.typeCombo()->count(), entries.size());
}

void TestProfileBuilder::builtSavedReloadedPatched()
{
    ShowTest::TempLibrary library;
    QTemporaryDir folder;
    const QString projectPath = folder.filePath(QStringLiteral("built.arc2"));
    QKvlColor color;
    color.setComponent(QKvlColor::Red, 1.0f);
    // Green stays 0 while the others are full, so a wrong channel order would move the zero byte
    // and show in the result.
    color.setComponent(QKvlColor::Green, 0.0f);
    color.setComponent(QKvlColor::Blue, 1.0f);
    color.setComponent(QKvlColor::White, 1.0f);
    color.setComponent(QKvlColor::Intensity, 1.0f);
    QByteArray expected;
    {
        PatchTest::Rig rig;
        QDialogAddColoredLight dialog;
        const auto builderDialog =
            testsupport::NextModal::watch<QtKvlProfileBuilderDialog>([&](QtKvlProfileBuilderDialog *builder) {
                profileBuilderAdd(*builder->view(), {25, 26, 27, 31});
                builder->resize(360, 320);
                // Without a position the click goes to the middle of the row. It selects the
                // second row for the picture and has no effect on the profile.
                QTest::mouseClick(builder->view()->table()->rows().at(1), Qt::LeftButton);
                PatchTest::screenshot(builder, QStringLiteral("profilebuilder.png"));
                builder->buttonBox()->button(QDialogButtonBox::Ok)->click();
            });
        dialog.typeCombo()->setCurrentIndex(dialog.typeCombo()->count() - 1);
        QVERIFY(builderDialog.fired());
        QCOMPARE(dialog.typeCombo()->currentText(), QStringLiteral("RGBNW"));
        // The library holds the profile as a whole file.
        QVERIFY(QFileInfo(library.path() + QStringLiteral("_custom/RGBNW.fxl2")).isFile());
        const QStringList leftovers =
            QDir(library.path() + QStringLiteral("_custom")).entryList(QDir::Files | QDir::Hidden);
        // Exactly one file, hidden ones included: writing the profile must leave nothing else
        // behind.
        QCOMPARE(leftovers, QStringList{QStringLiteral("RGBNW.fxl2")});
        // Read from disk on its own, so this checks what was written and not the profile in
        // memory.
        CFXLFixture fromFile(library.path() + QStringLiteral("_custom/RGBNW.fxl2"), false);
        QVERIFY(fromFile.setMode(0));
        QCOMPARE(fromFile.getNumberOfChannels(), 4);
        QCOMPARE(fromFile.getChannel(3)->getPreset(0)->type, int('N'));
        dialog.numberEdit()->setValue(2);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Taken just before adding, to show that two fixtures make a single undo step.
        const int steps = undoStack()->count();
        const FixtureAdder::Result added = FixtureAdder::addFixtures(1, dialog, nullptr);
        QCOMPARE(added.fixtures.size(), 2);
        QCOMPARE(undoStack()->count(), steps + 1);
        // Patched from address 1 as the patch dialog's automatic patch does.
        pushUndoCommand(new PatchFixtureCommand(added.fixtures, 1, 1, nullptr, nullptr));
        // The first fixture takes 1 to 4, so the second starts at 5.
        QCOMPARE(PatchTest::addressOf(added.fixtures.at(1)), QStringLiteral("1:5"));
        expected = PatchTest::colorBytes(*rig.project, color, 12);
        // Red, green, blue, white for each of the two fixtures. The last four bytes lie behind the
        // patch and must stay 0.
        QCOMPARE(expected, QByteArray::fromHex("ff00ffff" "ff00ffff" "00000000"));
        QVERIFY(rig.project->saveProjectFile(projectPath));
        clearUndoStack();
    }
    PatchTest::Rig reloaded;
    QVERIFY(reloaded.project->loadProjectFile(projectPath));
    QCOMPARE(reloaded.project->getCustomProfiles().size(), 1);
    QCOMPARE(reloaded.project->getNumberOfFixtures(), 2);
    // The same colour is applied to the loaded project, so profile, channel order and addresses
    // must all have come back to give equal bytes.
    QCOMPARE(PatchTest::colorBytes(*reloaded.project, color, 12), expected);
}

void TestProfileBuilder::unwritableLibrary()
{
    // The custom folder's place is taken by a file: the profile cannot be
    // written, the user is told, the file stays as it was.
    ShowTest::TempLibrary library;
    // A file with the folder's name keeps the folder from being created, whatever rights the test
    // runs with.
    QFile blocker(library.path() + QStringLiteral("_custom"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    PatchTest::Rig rig;
    QDialogAddColoredLight dialog;
    QString message;
    const auto builderDialog =
        testsupport::NextModal::watch<QtKvlProfileBuilderDialog>([](QtKvlProfileBuilderDialog *builder) {
            profileBuilderAdd(*builder->view(), {25, 26});
            builder->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
    // Watches for the message box as well, before anything is opened. It has to be closed here,
    // since a modal box without an answer would hold up the test.
    const auto refusal = testsupport::NextModal::watch<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    dialog.typeCombo()->setCurrentIndex(dialog.typeCombo()->count() - 1);
    QVERIFY(builderDialog.fired());
    QVERIFY(message.contains(QStringLiteral("could not be written")));
    // The failed write does not lose the profile: the dialog still offers and selects it.
    QCOMPARE(dialog.typeCombo()->currentText(), QStringLiteral("RG"));
    // The same QFile object is opened again, this time for reading; it was closed after writing,
    // so the content is on disk.
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    QCOMPARE(blocker.readAll(), QByteArray("keep"));
}

// As the class is declared in a .cpp with Q_OBJECT, its moc output is included below this line.
QTEST_MAIN(TestProfileBuilder)
#include "tst_profilebuilder.moc"
