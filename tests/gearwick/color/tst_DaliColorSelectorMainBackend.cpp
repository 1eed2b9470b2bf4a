/*
 * Checks the back end of the colour selector without its view. A caller hands in the target's
 * capabilities and an initial colour; the back end keeps its own copy of that colour and loads the
 * working colour of the same kind, which is then edited in place. The current mode decides which
 * working colour is the new colour, and cloneNewColor() hands out a copy of it. Each test builds
 * its own back end and watches it through signal spies.
 */
#include <QAbstractItemModelTester>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include "ColorModeItem.h"
#include "ColorTestSupport.h"
#include "DaliColorSelectorMainBackend.h"

namespace {

// Support of the five rows, in row order: "11111" for all.
QString selectorSupport(const DaliColorSelectorMainBackend &backend)
{
    // The flags are read through the model's role, as a view would read them, so a wrong role or
    // row shows up here as well. Row 0 is no colour, row 1 colour temperature and row 4 primary N.
    QString flags;
    const ColorModesListModel *modes = backend.getColorModesList();
    for (int row = 0; row < modes->count(); ++row)
        flags += modes->data(modes->index(row, 0), ColorModeItem::IsSupportedRole).toBool() ? QLatin1Char('1')
                                                                                             : QLatin1Char('0');
    return flags;
}

} // namespace

class TestDaliColorSelectorMainBackend : public QObject
{
    Q_OBJECT

private slots:
    void freshBackend();
    void modeStrings_data();
    void modeStrings();
    void capabilities_data();
    void capabilities();
    void nullCapabilitiesResetOnlyTheCapabilities();
    void initialColorSelectsItsMode_data();
    void initialColorSelectsItsMode();
    void initialColorIsAPrivateCopy();
    void reopeningWithAnEqualColourDiscardsEdits();
    void channelCountsFollowTheTarget();
    void switchingModesKeepsEdits();
    void editsAreAnnouncedAsNewColorChanges();
    void acceptHandsOutAnIndependentCopy();
    void cancelChangesNothing();
    void sameModeEmitsNothing();
    void nullInitialColor();
    void maskHasNoRow();
    void replacedInitialColorGoesLater();
};

void TestDaliColorSelectorMainBackend::freshBackend()
{
    DaliColorSelectorMainBackend backend;
    // Before any colour is set the mode is unknown, yet there is already a new colour of the kind
    // "no colour", so getNewColor() is not null here.
    QCOMPARE(backend.getCurrentColorMode(), DaliColor::CM_UNKNOWN);
    QCOMPARE(backend.getInitialColor(), nullptr);
    QVERIFY(backend.getNewColor());
    QCOMPARE(backend.getNewColor()->getColorMode(), DaliColor::CM_NO_COLOR);
    QCOMPARE(selectorSupport(backend), QStringLiteral("11111"));
    QCOMPARE(backend.getColorModesList()->colorModeIndex(DaliColor::CM_CCT), 1);
    QCOMPARE(backend.getColorModesList()->colorModeIndex(DaliColor::CM_PRIMARY_N), 4);
    // The clone belongs to the caller, so the scoped pointer has to delete it.
    QScopedPointer<DaliColor> clone(backend.cloneNewColor());
    QCOMPARE(clone->getColorMode(), DaliColor::CM_NO_COLOR);
    // The QML engine may take over and delete an object without a parent that a method call
    // returns to it. The mark for C++ ownership prevents this for objects the back end goes on
    // using. The const_cast is there because objectOwnership() takes a plain QObject pointer.
    QCOMPARE(QQmlEngine::objectOwnership(backend.getCctColor()), QQmlEngine::CppOwnership);
    QCOMPARE(QQmlEngine::objectOwnership(const_cast<DaliColor *>(backend.getNewColor())), QQmlEngine::CppOwnership);
}

void TestDaliColorSelectorMainBackend::modeStrings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << int(DaliColor::CM_UNKNOWN) << "Invalid";
    QTest::newRow("mask") << int(DaliColor::CM_MASK) << "MASK";
    QTest::newRow("no colour") << int(DaliColor::CM_NO_COLOR) << "No Color";
    QTest::newRow("cct") << int(DaliColor::CM_CCT) << "CCT";
    QTest::newRow("rgbwaf") << int(DaliColor::CM_RGBWAF) << "RGBWAF";
    QTest::newRow("xy") << int(DaliColor::CM_XY) << "XY";
    QTest::newRow("primary n") << int(DaliColor::CM_PRIMARY_N) << "Primary N";
    // A number that is no known mode gives an empty text, unlike CM_UNKNOWN, which has the text
    // "Invalid".
    QTest::newRow("other") << 42 << "";
}

void TestDaliColorSelectorMainBackend::modeStrings()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    ColorModeItem item(DaliColor::DaliColorModes(mode), true);
    QCOMPARE(item.getModeString(), text);
    // The role must return the same text as the getter, since views read the role.
    QCOMPARE(item.data(ColorModeItem::ModeStringRole).toString(), text);
}

void TestDaliColorSelectorMainBackend::capabilities_data()
{
    QTest::addColumn<bool>("tc");
    QTest::addColumn<bool>("xy");
    QTest::addColumn<int>("rgbwaf");
    QTest::addColumn<int>("primaries");
    QTest::addColumn<QString>("support");

    QTest::newRow("everything") << true << true << 6 << 6 << "11111";
    // Three channels are enough for the RGBWAF row, while a count of 0 in the next row turns it
    // off. Primaries work in the same way.
    QTest::newRow("no tc, 3 channels, no primaries") << false << true << 3 << 0 << "10110";
    QTest::newRow("tc only") << true << false << 0 << 0 << "11000";
    // No colour stays available even for a target that can do nothing else.
    QTest::newRow("nothing but no colour") << false << false << 0 << 0 << "10000";
    QTest::newRow("primaries only") << false << false << 0 << 4 << "10001";
}

void TestDaliColorSelectorMainBackend::capabilities()
{
    QFETCH(bool, tc);
    QFETCH(bool, xy);
    QFETCH(int, rgbwaf);
    QFETCH(int, primaries);
    QFETCH(QString, support);

    DaliColorSelectorMainBackend backend;
    // The tester watches the model from here on and reports any break of the model rules as a test
    // failure. It must exist before the capabilities are set, or it would miss the changes.
    QAbstractItemModelTester tester(const_cast<ColorModesListModel *>(backend.getColorModesList()),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy rowChanges(backend.getColorModesList(), &QAbstractItemModel::dataChanged);
    backend.setCurrentColorMode(DaliColor::CM_CCT);
    DaliColorCapabilities target;
    target.setTcCapable(tc);
    target.setXyCapable(xy);
    target.setNumberOfRgbwafChannels(rgbwaf);
    target.setNumberOfprimaries(primaries);
    QSignalSpy changed(backend.getDaliColorCapabilities(), &DaliColorCapabilities::capabilitiesChange);
    backend.setDaliColorCapabilities(&target);
    // All differences arrive as one signal, however many fields changed. The first row equals the
    // defaults of a new object, so it brings none.
    QCOMPARE(changed.count(), support == QLatin1String("11111") ? 0 : 1);
    // The back end copies the values into its own object, so the spy above, connected before the
    // call, stays on the right one.
    QVERIFY(*backend.getDaliColorCapabilities() == target);
    QCOMPARE(selectorSupport(backend), support);
    // Each row whose support changed told the views, with its role only.
    QCOMPARE(rowChanges.count(), support.count(QLatin1Char('0')));
    for (const QList<QVariant> &arguments : std::as_const(rowChanges)) {
        // dataChanged carries the first index, the last index and the list of roles, in that
        // order.
        const int row = arguments.at(0).value<QModelIndex>().row();
        QCOMPARE(support.at(row), QLatin1Char('0'));
        QCOMPARE(arguments.at(2).value<QList<int>>(), QList<int>({ColorModeItem::IsSupportedRole}));
    }
    // The counts also reach the working colours, which limits the channels that can be edited.
    QCOMPARE(backend.getRgbwafColor()->getChannelCount(), rgbwaf);
    QCOMPARE(backend.getPrimaryNColor()->getChannelCount(), primaries);
    // The mode stays, supported or not: the view disables the button.
    QCOMPARE(backend.getCurrentColorMode(), DaliColor::CM_CCT);
}

// Null puts the capabilities object back to its defaults, but the row flags and the channel counts
// stay as the last real target left them.
void TestDaliColorSelectorMainBackend::nullCapabilitiesResetOnlyTheCapabilities()
{
    DaliColorSelectorMainBackend backend;
    DaliColorCapabilities target;
    target.setTcCapable(false);
    target.setNumberOfRgbwafChannels(3);
    backend.setDaliColorCapabilities(&target);
    backend.setDaliColorCapabilities(nullptr);
    QVERIFY(backend.getDaliColorCapabilities()->isTcCapable());
    QCOMPARE(backend.getDaliColorCapabilities()->getNumberOfRgbwafChannels(), 6);
    // Colour temperature is still off from the first call, although the capabilities object now
    // says it is possible.
    QCOMPARE(selectorSupport(backend), QStringLiteral("10111"));
    QCOMPARE(backend.getRgbwafColor()->getChannelCount(), 3);
}

void TestDaliColorSelectorMainBackend::initialColorSelectsItsMode_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");

    QTest::newRow("colour temperature") << "cct 2700" << int(DaliColor::CM_CCT) << "2700K";
    QTest::newRow("no colour") << "nocolor" << int(DaliColor::CM_NO_COLOR) << "Ignored";
    QTest::newRow("rgbwaf") << "rgbwaf 1 2 3 - 0 0" << int(DaliColor::CM_RGBWAF) << "1, 2, 3, -, 0, 0";
    QTest::newRow("xy") << "xy 0.5 0.4" << int(DaliColor::CM_XY) << "0.5, 0.4";
    QTest::newRow("primary n") << "primary 1 2 3 4 5 6" << int(DaliColor::CM_PRIMARY_N) << "1, 2, 3, 4, 5, 6";
    // The mask has no row in the list, but as an initial colour it is still taken over and
    // selected.
    QTest::newRow("mask") << "mask" << int(DaliColor::CM_MASK) << "MASK";
}

void TestDaliColorSelectorMainBackend::initialColorSelectsItsMode()
{
    QFETCH(QString, color);
    QFETCH(int, mode);
    QFETCH(QString, text);
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(color);
    QSignalSpy initialSpy(&backend, &DaliColorSelectorMainBackend::initialColorChanged);
    QSignalSpy modeSpy(&backend, &DaliColorSelectorMainBackend::currentColorModeChanged);
    backend.setInitialColor(initial.data());
    QCOMPARE(initialSpy.count(), 1);
    // The back end starts in the unknown mode, so every row changes the mode exactly once, "no
    // colour" included.
    QCOMPARE(modeSpy.count(), 1);
    QCOMPARE(int(backend.getCurrentColorMode()), mode);
    QCOMPARE(backend.getNewColor()->getTextualValue(), text);
    QVERIFY(*backend.getNewColor() == *initial);
    // What the caller gets without any edit must equal what it handed in.
    QScopedPointer<DaliColor> accepted(backend.cloneNewColor());
    QVERIFY(*accepted == *initial);
}

// Three objects are involved: the caller's colour, the back end's copy of it and the working
// colour. Changing one must not reach the others.
void TestDaliColorSelectorMainBackend::initialColorIsAPrivateCopy()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(initial.data());
    QVERIFY(backend.getInitialColor() != initial.data());
    QVERIFY(*backend.getInitialColor() == *initial);
    // The new colour is the working object itself and not a copy, so an edit through either
    // pointer is seen through both.
    QCOMPARE(backend.getNewColor(), backend.getCctColor());
    QCOMPARE(QQmlEngine::objectOwnership(const_cast<DaliColor *>(backend.getInitialColor())), QQmlEngine::CppOwnership);

    // The working colour goes to 4000 K and the caller's own to 3000 K, and the kept copy must
    // stay at 2700 K. resetColorSelection() depends on that.
    backend.getCctColor()->setKelvinValue(4000);
    static_cast<DaliColorCct *>(initial.data())->setKelvinValue(3000);
    QCOMPARE(backend.getInitialColor()->getTextualValue(), QStringLiteral("2700K"));
}

void TestDaliColorSelectorMainBackend::reopeningWithAnEqualColourDiscardsEdits()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(initial.data());
    backend.getCctColor()->setKelvinValue(4000);
    QSignalSpy initialSpy(&backend, &DaliColorSelectorMainBackend::initialColorChanged);
    ColorTestPtr same = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(same.data());
    // An equal colour does not count as a new initial colour, so there is no signal. The working
    // colour is loaded again all the same, or the 4000 K of the last session would still be there.
    QCOMPARE(initialSpy.count(), 0);
    QCOMPARE(backend.getCctColor()->getKelvinValue(), 2700);

    backend.getCctColor()->setKelvinValue(4000);
    // This does the same from the copy the back end holds, without a colour from the caller.
    backend.resetColorSelection();
    QCOMPARE(backend.getCctColor()->getKelvinValue(), 2700);
}

void TestDaliColorSelectorMainBackend::channelCountsFollowTheTarget()
{
    DaliColorSelectorMainBackend backend;
    DaliColorCapabilities target;
    target.setNumberOfRgbwafChannels(3);
    backend.setDaliColorCapabilities(&target);
    ColorTestPtr initial = colorTestMake(QStringLiteral("rgbwaf 1 2 3 4 5 6"));
    // The initial colour has six channels and the target three. Loading it must not raise the
    // count of the working colour again.
    backend.setInitialColor(initial.data());
    QCOMPARE(backend.getCurrentColorMode(), DaliColor::CM_RGBWAF);
    QCOMPARE(backend.getRgbwafColor()->getChannelCount(), 3);
}

// Each kind has a working colour of its own. Changing the mode only moves the new colour from one
// to another, so 3500 K and x = 0.4 both outlast the switch.
void TestDaliColorSelectorMainBackend::switchingModesKeepsEdits()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(initial.data());
    backend.getCctColor()->setKelvinValue(3500);
    backend.setCurrentColorMode(DaliColor::CM_XY);
    QCOMPARE(backend.getNewColor(), backend.getXyColor());
    backend.getXyColor()->setXDouble(0.4);
    backend.setCurrentColorMode(DaliColor::CM_CCT);
    QCOMPARE(backend.getNewColor(), backend.getCctColor());
    QCOMPARE(backend.getNewColor()->getTextualValue(), QStringLiteral("3500K"));
    QCOMPARE(backend.getXyColor()->getXDouble(), 0.4);
}

// newColorChanged stands for two events: another working colour is selected, or the selected one
// is edited.
void TestDaliColorSelectorMainBackend::editsAreAnnouncedAsNewColorChanges()
{
    DaliColorSelectorMainBackend backend;
    // The mode is set before the spy is made, so this change is not counted.
    backend.setCurrentColorMode(DaliColor::CM_RGBWAF);
    QSignalSpy spy(&backend, &DaliColorSelectorMainBackend::newColorChanged);
    backend.getRgbwafColor()->setRed(100);
    QCOMPARE(spy.count(), 1);
    // Only the selected working colour is followed.
    backend.getCctColor()->setKelvinValue(3000);
    QCOMPARE(spy.count(), 1);
    backend.setCurrentColorMode(DaliColor::CM_CCT);
    // The second signal comes from the switch itself, because the new colour is now another
    // object.
    QCOMPARE(spy.count(), 2);
    // RGBWAF is no longer selected, so its edits must have stopped being passed on.
    backend.getRgbwafColor()->setRed(50);
    QCOMPARE(spy.count(), 2);
}

void TestDaliColorSelectorMainBackend::acceptHandsOutAnIndependentCopy()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(QStringLiteral("xy 0.3 0.3"));
    backend.setInitialColor(initial.data());
    backend.getXyColor()->setXDouble(0.35);
    QSignalSpy accepted(&backend, &DaliColorSelectorMainBackend::accepted);
    // Accept() only announces the choice; the colour is fetched separately with cloneNewColor().
    backend.Accept();
    QCOMPARE(accepted.count(), 1);
    QScopedPointer<DaliColor> result(backend.cloneNewColor());
    QVERIFY(result.data() != backend.getNewColor());
    QCOMPARE(result->parent(), nullptr);
    // A later edit of the working colour must not reach the copy already handed out, which stays
    // at 0.35.
    backend.getXyColor()->setXDouble(0.1);
    QCOMPARE(static_cast<DaliColorXy *>(result.data())->getXDouble(), 0.35);
}

void TestDaliColorSelectorMainBackend::cancelChangesNothing()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(initial.data());
    backend.getCctColor()->setKelvinValue(5000);
    QSignalSpy canceled(&backend, &DaliColorSelectorMainBackend::canceled);
    backend.Cancel();
    QCOMPARE(canceled.count(), 1);
    // Cancelling does not undo the edit: 5000 K stays in the working colour. Setting the initial
    // colour again or calling resetColorSelection() brings 2700 K back.
    QCOMPARE(backend.getCctColor()->getKelvinValue(), 5000);
    QCOMPARE(backend.getInitialColor()->getTextualValue(), QStringLiteral("2700K"));
}

void TestDaliColorSelectorMainBackend::sameModeEmitsNothing()
{
    DaliColorSelectorMainBackend backend;
    backend.setCurrentColorMode(DaliColor::CM_XY);
    QSignalSpy mode(&backend, &DaliColorSelectorMainBackend::currentColorModeChanged);
    QSignalSpy color(&backend, &DaliColorSelectorMainBackend::newColorChanged);
    // Selecting the current mode again is no change, so neither signal may come. The spies are
    // made after the first selection for that reason.
    backend.setCurrentColorMode(DaliColor::CM_XY);
    QCOMPARE(mode.count(), 0);
    QCOMPARE(color.count(), 0);
}

void TestDaliColorSelectorMainBackend::nullInitialColor()
{
    DaliColorSelectorMainBackend backend;
    backend.setInitialColor(nullptr);
    // Already unknown: the new colour stays the one the back end started with.
    QVERIFY(backend.getNewColor());

    ColorTestPtr initial = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(initial.data());
    QSignalSpy initialSpy(&backend, &DaliColorSelectorMainBackend::initialColorChanged);
    // After a real colour, null takes the mode back to unknown and the new colour becomes null.
    // This differs from the call above, where the mode did not change and the first new colour
    // stayed.
    backend.setInitialColor(nullptr);
    QCOMPARE(initialSpy.count(), 1);
    QCOMPARE(backend.getInitialColor(), nullptr);
    QCOMPARE(backend.getCurrentColorMode(), DaliColor::CM_UNKNOWN);
    QCOMPARE(backend.getNewColor(), nullptr);
    // With no new colour there is nothing to clone, so a caller of cloneNewColor() has to be ready
    // for null.
    QCOMPARE(backend.cloneNewColor(), nullptr);
}

void TestDaliColorSelectorMainBackend::maskHasNoRow()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr initial = colorTestMake(QStringLiteral("mask"));
    backend.setInitialColor(initial.data());
    QCOMPARE(backend.getCurrentColorMode(), DaliColor::CM_MASK);
    // -1 means that the mode has no row, so a view cannot mark one as selected. The colour itself
    // can still be accepted below.
    QCOMPARE(backend.getColorModesList()->colorModeIndex(DaliColor::CM_MASK), -1);
    QCOMPARE(backend.getColorModesList()->colorModeIndex(DaliColor::CM_UNKNOWN), -1);
    QScopedPointer<DaliColor> accepted(backend.cloneNewColor());
    QCOMPARE(accepted->getColorMode(), DaliColor::CM_MASK);
}

void TestDaliColorSelectorMainBackend::replacedInitialColorGoesLater()
{
    DaliColorSelectorMainBackend backend;
    ColorTestPtr first = colorTestMake(QStringLiteral("cct 2700"));
    backend.setInitialColor(first.data());
    // The QPointer turns null by itself when the object is destroyed, so it shows when that
    // happens without reading freed memory.
    QPointer<QObject> kept = const_cast<DaliColor *>(backend.getInitialColor());
    ColorTestPtr second = colorTestMake(QStringLiteral("cct 3000"));
    backend.setInitialColor(second.data());
    // The old copy must outlive the call that replaces it, so that code still holding its pointer
    // at that moment does not lose it.
    QVERIFY(kept);
    // The deletion waits as a posted event. No event loop runs in this test, so the event is
    // delivered by hand, and only then is the object gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kept);
}

// The back end and its model need no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestDaliColorSelectorMainBackend)
#include "tst_DaliColorSelectorMainBackend.moc"
