// The profile swap on the demo project, started from the fixture panel's
// swap button: the new fixtures keep the old ones' parameters, zone, address
// (when the new channel count fits), named selections and blocks; one undo
// step gives the old fixtures back; the DMX output of the swapped fixture
// is the same after a save and a reload.

#include "PropertiesTestSupport.h"

#include "AddBeamSelectionCommand.h"
#include "CArea.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CDmxAddr.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "QImageButton.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesListItem.h"
#include "QtKvlProfileFinderDialog.h"
#include "SwapTP2FixtureCommand.h"

#include <QTemporaryDir>

using propertiestest::PropertiesWindow;

namespace {

// Universe 1 after two ticks of the engine on that project, its scenes
// stopped and the fixture's beams forced on. The window edits no scene meanwhile: it
// would be previewed over the live levels.
QByteArray profileSwapOutput(QTrovaPro2MainWindow *window, CTrovaPro2Project *project, CFixture *fixture)
{
    window->setEditedScene(nullptr);
    TrovaPro2::setEngineProject(project);
    QByteArray bytes;
    {
        QTimerLocker lock(QStringLiteral("profile swap test"));
        project->StopAllScenes();
        project->SetFixturesForcedOn(fixture->getBeams());
        TrovaPro2::processTask();
        TrovaPro2::processTask();
        bytes = QByteArray(reinterpret_cast<const char *>(project->getUniverseBuffer(0)), 512);
    }
    return bytes;
}

} // namespace

class TestProfileSwap : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void swapKeepsWhatTheShowBuilt_data();
    void swapKeepsWhatTheShowBuilt();
    void unchosenProfileLeavesNoStep_data();
    void unchosenProfileLeavesNoStep();
};

namespace {

// Answers the profile finder of the swap as the user would: the path
// chosen, or a cancel (null path). Records the finders seen.
QWidgetPropertiesFixture::DialogRunner profileSwapFinderAnswer(const QString *path, QList<QWidget *> *parents)
{
    return [path, parents](QDialog *dialog) {
        auto *finder = qobject_cast<QtKvlProfileFinderDialog *>(dialog);
        if (!finder)
            return int(QDialog::Rejected);
        parents->append(finder->parentWidget());
        if (!path)
            return int(QDialog::Rejected);
        finder->selectedPath = *path;
        return int(QDialog::Accepted);
    };
}

} // namespace

void TestProfileSwap::cleanup()
{
    QWidgetPropertiesFixture::setDialogRunner({});
}

void TestProfileSwap::swapKeepsWhatTheShowBuilt_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("profileOf");
    QTest::addColumn<bool>("keepsAddress");
    QTest::addColumn<int>("number"); // given to the fixture first; -1: its own
    // Demo patch: heads (8 channels) at 1:1 and 1:13, washes (4) at 1:9.
    QTest::newRow("head to wash keeps 1:1") << 0 << 1 << true << -1;
    QTest::newRow("wash to head does not fit before 1:13") << 1 << 0 << false << -1;
    QTest::newRow("head numbered 30 keeps its number") << 0 << 1 << true << 30;
}

void TestProfileSwap::swapKeepsWhatTheShowBuilt()
{
    QFETCH(int, fixture);
    QFETCH(int, profileOf);
    QFETCH(bool, keepsAddress);
    QFETCH(int, number);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    CFixture *old = w.project->getFixtures()->at(fixture);
    if (number >= 0) {
        old->setIndex(quint32(number));
        old->updateDisplayName();
    }
    const quint32 index = old->getIndex();
    const QString shownName = old->buildDisplayName();
    CFXLFixture *profile = w.project->getFixtures()->at(profileOf)->getFXLFixture();
    QVERIFY(old && profile && old->getFXLFixture() != profile);
    const CFixtureParams params = old->getParams();
    CArea *zone = old->getArea();
    const quint16 address = old->getAddress()->getAddress();
    const quint16 universe = old->getAddress()->getUniverse();

    // A named selection holding the old fixture's first beam as group 3.
    auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Front"));
    named->setArea(zone);
    named->addBeam(old->getBeam(0), 3);
    pushUndoCommand(new AddBeamSelectionCommand(named, -1));
    // The blocks of the demo scene drive every beam of the zone.
    CTimeLineBlockArchi *block = w.block(2);
    QVERIFY(block->rack()->selection().contains(old->getBeam(0)));
    clearUndoStack();

    w.window->showFixtures({old});
    auto *panel = qobject_cast<QWidgetPropertiesFixture *>(w.dock->currentPanel());
    QVERIFY(panel);
    QVERIFY(panel->profileRow()->isVisible());
    const QString chosen = profile->fileName;
    QList<QWidget *> finders;
    QWidgetPropertiesFixture::setDialogRunner(profileSwapFinderAnswer(&chosen, &finders));
    QTest::mouseClick(panel->swapButton(), Qt::LeftButton);
    QCOMPARE(finders, QList<QWidget *>{w.window});
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Swap profile"));

    // The new fixture in the old one's place.
    QVERIFY(!w.project->containsFixture(old));
    auto *shown = qobject_cast<QWidgetPropertiesFixture *>(w.dock->currentPanel());
    QVERIFY(shown);
    QCOMPARE(shown->shownObject().size(), 1);
    CFixture *swapped = shown->shownObject().first();
    QVERIFY(w.project->containsFixture(swapped));
    QCOMPARE(swapped->getFXLFixture()->getFileKey(), profile->getFileKey());
    QCOMPARE(swapped->getParams(), params);
    QCOMPARE(swapped->getIndex(), index);
    QCOMPARE(swapped->buildDisplayName(), shownName);
    QCOMPARE(swapped->getArea(), zone);
    QVERIFY(zone->containsFixture(swapped));
    QCOMPARE(swapped->getAddress()->getAddress(), keepsAddress ? address : quint16(0));
    if (keepsAddress)
        QCOMPARE(swapped->getAddress()->getUniverse(), universe);
    // Selections and blocks hold the new beams, with their groups.
    QVERIFY(!named->contains(old->getBeam(0)));
    QVERIFY(named->contains(swapped->getBeam(0)));
    for (const auto &entry : named->getEntries()) {
        if (entry.first == swapped->getBeam(0))
            QCOMPARE(int(entry.second), 3);
    }
    QVERIFY(block->rack()->selection().contains(swapped->getBeam(0)));
    QVERIFY(!block->rack()->selection().contains(old->getBeam(0)));

    // DMX output of the swapped fixture, saved.
    QByteArray before;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("swapped.arc2"));
    const int channels = profile->getNumberOfChannels();
    if (keepsAddress) {
        const QByteArray whole = profileSwapOutput(w.window, w.project, swapped);
        before = whole.mid(address - 1, channels);
        QVERIFY(before.count('\0') < channels);
        QVERIFY(w.project->saveProjectFile(path));
    }

    // One undo gives everything back.
    undoLast();
    QVERIFY(w.project->containsFixture(old));
    QVERIFY(!w.project->containsFixture(swapped));
    QCOMPARE(old->getAddress()->getAddress(), address);
    QVERIFY(named->contains(old->getBeam(0)));
    QVERIFY(block->rack()->selection().contains(old->getBeam(0)));
    QVERIFY(!block->rack()->selection().contains(swapped->getBeam(0)));

    // The saved project, opened again, gives the same output at that address.
    if (keepsAddress) {
        QVERIFY(w.window->openFile(path, false));
        auto *reloaded = dynamic_cast<CTrovaPro2Project *>(w.window->project());
        QVERIFY(reloaded);
        w.project = reloaded;
        const CDmxAddr at(address, quint8(universe));
        CFixture *again = reloaded->GetFixtureByAddress(&at);
        QVERIFY(again);
        QCOMPARE(again->getFXLFixture()->getFileKey(), profile->getFileKey());
        QCOMPARE(again->getParams(), params);
        QCOMPARE(again->getIndex(), index);
        const QByteArray whole = profileSwapOutput(w.window, reloaded, again);
        const QByteArray after = whole.mid(address - 1, channels);
        QCOMPARE(after.toHex(' '), before.toHex(' '));
    }
}

// A cancelled finder, an empty path or a file that is no profile swaps
// nothing and leaves no undo step.
void TestProfileSwap::unchosenProfileLeavesNoStep_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("path");
    QTest::newRow("cancelled") << true << QString();
    QTest::newRow("empty path") << false << QString();
    QTest::newRow("not a profile") << false << QStringLiteral("missing-profile.fxl2");
}

void TestProfileSwap::unchosenProfileLeavesNoStep()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, path);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CFixture *old = w.project->getFixtures()->at(0);
    w.window->showFixtures({old});
    auto *panel = qobject_cast<QWidgetPropertiesFixture *>(w.dock->currentPanel());
    QVERIFY(panel);
    QTemporaryDir folder;
    if (!path.isEmpty())
        path = folder.filePath(path);
    QList<QWidget *> finders;
    QWidgetPropertiesFixture::setDialogRunner(profileSwapFinderAnswer(cancelled ? nullptr : &path, &finders));
    QTest::mouseClick(panel->swapButton(), Qt::LeftButton);
    QCOMPARE(finders.size(), 1);
    QCOMPARE(undoStack()->count(), 0);
    QVERIFY(w.project->containsFixture(old));
    QCOMPARE(w.dock->currentPanel(), static_cast<QWidgetProperties *>(panel));
}

QTEST_MAIN(TestProfileSwap)
#include "tst_profileswap.moc"
