// The scene settings dialog: every control applies at once, Cancel puts
// back everything the dialog changed (the stored quality too), OK keeps it.

#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "CEngine.h"
#include "CEngineSettings.h"
#include "CSaveChangesDialog.h"
#include "CSceneSettingsDialog.h"
#include "NextModal.h"
#include "QMainWindowBorderless.h"
#include "QMainWindowBorderlessTitleBar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

using namespace VscaAppTest;

namespace {
// Stage, quality, stored quality, grid width, shadow.
QString sceneSettingsTestState()
{
    // The whole state goes into one string, so a single QCOMPARE also catches a setting that
    // changed when it should not have. Whole numbers print without decimals and booleans as 0 or
    // 1, which gives texts such as "stage 1200,600,800 quality 8 stored none grid 100 shadow 0
    // metric 1".
    CAppSettings *s = CAppSettings::instance();
    const QVector3D stage = CVscaProject::current()->sceneSize;
    return QStringLiteral("stage %1,%2,%3 quality %4 stored %5 grid %6 shadow %7 metric %8")
        .arg(double(stage.x()))
        .arg(double(stage.y()))
        .arg(double(stage.z()))
        .arg(CEngineSettings::instance().quality)
        .arg(s->file()->value(QStringLiteral("Quality"), QStringLiteral("none")).toString())
        .arg(double(s->gridWidth()))
        .arg(s->shadow())
        .arg(s->unitSystem());
}
} // namespace

// Each test function builds its dialog on the project and settings that init() prepares, edits
// through the controls, and compares the state before closing and again after. The project, the
// application settings, the engine and its settings are shared by the whole process, so a row may
// rely only on what init() or the function itself has set.
class tst_VscaSceneSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before every data row and cleanup() after it, not just once per
    // function.
    void init();
    void cleanup() { CVscaProject::destroyCurrent(); }
    void cancelRestoresWhatChanged_data();
    void cancelRestoresWhatChanged();
    void imperialShowsFeet();
    void renderSwitchesReachRenderer_data();
    void renderSwitchesReachRenderer();
    void typedLengthsTakeEffect_data();
    void typedLengthsTakeEffect();
    void modifiedSceneKeepsItsMark_data();
    void modifiedSceneKeepsItsMark();
};

void tst_VscaSceneSettings::init()
{
    resetSettings();
    CVscaProject::setCurrent(new CVscaProject());
    // Differs on all three axes from the 1000,500,1000 that the Reset button gives, so the reset
    // row sees a real change.
    CVscaProject::current()->sceneSize = QVector3D(1200, 600, 800);
    // Sets the running value only; the settings file stays without a "Quality" key. It is needed
    // for each row because a row that keeps quality 32 leaves it in this shared object.
    CEngineSettings::instance().quality = 8;
}

void tst_VscaSceneSettings::cancelRestoresWhatChanged_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("afterEdit");
    QTest::newRow("reset, cancelled") << "reset" << false << "stage 1000,500,1000 quality 8 stored none grid 100 shadow 0 metric 1";
    // Quality is the one edit here that also writes to the settings file. Cancel has to take
    // "stored" from 32 back to "none", so writing the old 8 into the file would fail this row.
    QTest::newRow("quality best, cancelled") << "best" << false << "stage 1200,600,800 quality 32 stored 32 grid 100 shadow 0 metric 1";
    QTest::newRow("quality best, kept") << "best" << true << "stage 1200,600,800 quality 32 stored 32 grid 100 shadow 0 metric 1";
    QTest::newRow("stage width, cancelled") << "width" << false << "stage 1500,600,800 quality 8 stored none grid 100 shadow 0 metric 1";
    QTest::newRow("grid and shadow, kept") << "grid" << true << "stage 1200,600,800 quality 8 stored none grid 250 shadow 1 metric 1";
}

void tst_VscaSceneSettings::cancelRestoresWhatChanged()
{
    QFETCH(QString, edit);
    QFETCH(bool, ok);
    QFETCH(QString, afterEdit);
    // Taken before the dialog exists, so anything its constructor changed would show up as a
    // difference after Cancel.
    const QString before = sceneSettingsTestState();
    CSceneSettingsDialog dialog;
    dialog.show();
    // Checks that the controls start from the state set in init(): stage control 0 is the width in
    // centimetres, and the button for quality 8 is the checked one.
    QCOMPARE(dialog.stageControl(0)->value(), 1200.0);
    QCOMPARE(dialog.stageControl(0)->suffix(), QStringLiteral(" cm"));
    QVERIFY(dialog.qualityButton(8)->isChecked());
    if (edit == QLatin1String("reset")) {
        dialog.resetButton()->click();
    } else if (edit == QLatin1String("best")) {
        dialog.qualityButton(32)->click();
    } else if (edit == QLatin1String("width")) {
        dialog.stageControl(0)->setValue(1500);
    } else {
        dialog.gridWidthControl()->setValue(250);
        dialog.shadowBox()->click();
    }
    // Applied at once, before the dialog closes.
    QCOMPARE(sceneSettingsTestState(), afterEdit);
    if (ok)
        dialog.accept();
    else
        dialog.reject();
    // With OK the state must still be the edited one; with Cancel it must equal the earlier
    // snapshot in every field, including those the edit did not touch.
    QCOMPARE(sceneSettingsTestState(), ok ? afterEdit : before);
}

void tst_VscaSceneSettings::imperialShowsFeet()
{
    // Switched before the dialog is built, so its controls are created with feet.
    CAppSettings::instance()->setUnitSystem(false);
    CSceneSettingsDialog dialog;
    QCOMPARE(dialog.stageControl(0)->suffix(), QStringLiteral(" ft"));
    // 1200 cm / 30.48 = 39.3701, which the box holds rounded to two decimals.
    QCOMPARE(dialog.stageControl(0)->value(), 39.37);
    dialog.stageControl(0)->setValue(10);
    // The project keeps centimetres whatever unit is shown: 10 ft * 30.48 = 304.8. QCOMPARE allows
    // floats a small relative tolerance.
    QCOMPARE(CVscaProject::current()->sceneSize.x(), 304.8f);
    QVERIFY(testsupport::TestScreenshots::keep(dialog.grab(), QStringLiteral("i47_scene_settings.png")));
    dialog.reject();
    QCOMPARE(CVscaProject::current()->sceneSize.x(), 1200.0f);
    QVERIFY(!CAppSettings::instance()->unitSystem());
    // The other tests expect centimetres and "metric 1", and this settings object outlives the
    // function.
    CAppSettings::instance()->setUnitSystem(true);
}

void tst_VscaSceneSettings::renderSwitchesReachRenderer_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("ok");
    QTest::newRow("shadow, kept") << "shadow" << true;
    QTest::newRow("shadow, cancelled") << "shadow" << false;
    QTest::newRow("anti-aliasing, kept") << "aa" << true;
    QTest::newRow("anti-aliasing, cancelled") << "aa" << false;
    QTest::newRow("quality, cancelled") << "quality" << false;
}

// The renderer takes shadow, anti-aliasing and quality from the dialog at
// once (its targets are made again at the next frame), and Cancel gives it
// back the old ones.
void tst_VscaSceneSettings::renderSwitchesReachRenderer()
{
    QFETCH(QString, control);
    QFETCH(bool, ok);
    CEngine *engine = CEngine::instance();
    engine->applyRenderSettings();
    CEngineSettings::instance().quality = 8;
    // The expected values are relative to the engine's current flags, because a click on a check
    // box toggles it whatever its start value.
    const bool shadow = engine->shadowsEnabled;
    const bool aa = engine->antialiasing;
    CSceneSettingsDialog dialog;
    // Cleared after the dialog is built, so that finding it set below can only come from the
    // click.
    engine->gBufferDirty = false;
    if (control == QLatin1String("shadow"))
        dialog.shadowBox()->click();
    else if (control == QLatin1String("aa"))
        dialog.antiAliasingBox()->click();
    else
        dialog.qualityButton(32)->click();
    QVERIFY(engine->gBufferDirty);
    QVERIFY(engine->renderTargetsStale());
    // These three comparisons also check that the two settings not clicked stay as they were.
    QCOMPARE(engine->shadowsEnabled, control == QLatin1String("shadow") ? !shadow : shadow);
    QCOMPARE(engine->antialiasing, control == QLatin1String("aa") ? !aa : aa);
    QCOMPARE(CEngineSettings::instance().quality, control == QLatin1String("quality") ? 32 : 8);
    if (ok)
        dialog.accept();
    else
        dialog.reject();
    QCOMPARE(engine->shadowsEnabled, ok && control == QLatin1String("shadow") ? !shadow : shadow);
    QCOMPARE(engine->antialiasing, ok && control == QLatin1String("aa") ? !aa : aa);
    // The only quality row is cancelled, so 8 is right for every row, kept or not.
    QCOMPARE(CEngineSettings::instance().quality, 8);
}

void tst_VscaSceneSettings::typedLengthsTakeEffect_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterEdit");
    // The box is clicked where its digits are; what is typed replaces the value.
    QTest::newRow("stage height, click") << "height" << false << "750" << "750 cm"
                                         << "stage 1200,750,800 quality 8 stored none grid 100 shadow 0 metric 1";
    // A single digit shows that the old text is replaced: 600 must become 7, not a number with 7
    // added to its digits.
    QTest::newRow("stage height, double-click") << "height" << true << "7" << "7 cm"
                                                << "stage 1200,7,800 quality 8 stored none grid 100 shadow 0 metric 1";
    QTest::newRow("stage width, click") << "width" << false << "9999" << "9999 cm"
                                        << "stage 9999,600,800 quality 8 stored none grid 100 shadow 0 metric 1";
    QTest::newRow("grid width, click") << "grid" << false << "40" << "40 cm"
                                       << "stage 1200,600,800 quality 8 stored none grid 40 shadow 0 metric 1";
    QTest::newRow("grid width, double-click") << "grid" << true << "250" << "250 cm"
                                              << "stage 1200,600,800 quality 8 stored none grid 250 shadow 0 metric 1";
}

// Typed by the user into the shown dialog: clicked (or double-clicked) in
// the box, the digits typed, Return. The value applies as it is typed.
void tst_VscaSceneSettings::typedLengthsTakeEffect()
{
    QFETCH(QString, control);
    QFETCH(bool, doubleClick);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterEdit);
    CSceneSettingsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Stage control 0 is the width (x) and 1 the height (y); any other name means the grid width.
    QDoubleSpinBox *box = control == QLatin1String("height") ? dialog.stageControl(1)
                          : control == QLatin1String("width") ? dialog.stageControl(0)
                                                              : dialog.gridWidthControl();
    // QDoubleSpinBox does not expose its line edit publicly, so it is looked up as a child.
    auto *edit = box->findChild<QLineEdit *>();
    QVERIFY(edit);
    const QPoint at = edit->rect().center();
    if (doubleClick)
        QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    // Focus may arrive a little after the click. The line edit passes its focus on to the spin
    // box, so the box is asked, and the keys go to whichever widget has the focus.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(edit->text(), shown);
    // Compared before Return is pressed, which proves that typing alone applies the value.
    QCOMPARE(sceneSettingsTestState(), afterEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(sceneSettingsTestState(), afterEdit);
    // Return in a dialog can press its default button; here it must only finish the entry and
    // leave the dialog open.
    QVERIFY(dialog.isVisible());
    dialog.accept();
    QCOMPARE(sceneSettingsTestState(), afterEdit);
}

void tst_VscaSceneSettings::modifiedSceneKeepsItsMark_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Escape") << false;
    QTest::newRow("OK") << true;
}

// A scene modified before "Settings..." is opened from its tool button, in
// the program's borderless frame: a width typed, then Escape or OK. The
// mark, the title's "*" and Save stay, and the frame's close button brings
// the save question.
void tst_VscaSceneSettings::modifiedSceneKeepsItsMark()
{
    QFETCH(bool, ok);
    CVscaProject::current()->createNew();
    // Set after createNew(), so the width starts at 1200 whatever that call sets; the Escape row
    // expects this number back.
    CVscaProject::current()->sceneSize = QVector3D(1200, 600, 800);
    QMainWindowBorderless frame(QStringLiteral("Viscora 2"), 30);
    auto *window = new TestMainWindow;
    frame.setMainWidget(window);
    frame.resize(1000, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CViscora2App::instance()->setModified(true);
    QVERIFY(frame.windowTitle().endsWith(QLatin1Char('*')));
    QWidget *settingsButton = nullptr;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            if (action->text() == QStringLiteral("Settings..."))
                settingsButton = bar->widgetForAction(action);
        }
    }
    QVERIFY(settingsButton);

    // Stays false if the dialog never opens or the typing fails. A QVERIFY inside the lambda
    // leaves only the lambda, so the result is checked again outside.
    bool typed = false;
    // Must be set up before the click on the button, as the dialog is modal and is answered while
    // that click is still being handled.
    testsupport::NextModal::answer<CSceneSettingsDialog>([&](CSceneSettingsDialog *dialog) {
        typed = typeIntoStageWidth(dialog, QStringLiteral("2500"));
        QVERIFY(testsupport::TestScreenshots::keep(dialog->grab(), QStringLiteral("d_scene_settings_typed.png")));
        if (ok)
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(settingsButton, Qt::LeftButton);
    QVERIFY(typed);
    QCOMPARE(CVscaProject::current()->sceneSize.x(), ok ? 2500.0f : 1200.0f);
    // Escape puts the width back to 1200, but the scene was already modified before the dialog
    // opened, so the mark must survive both ways of closing.
    QVERIFY(window->isWindowModified());
    QVERIFY(window->saveAction()->isEnabled());
    QVERIFY2(frame.windowTitle().endsWith(QLatin1Char('*')), qPrintable(frame.windowTitle()));
    QVERIFY(testsupport::TestScreenshots::keep(
        frame.grab(), QStringLiteral("d_scene_settings_%1_modified.png").arg(ok ? QStringLiteral("ok") : QStringLiteral("cancel"))));

    int questions = 0;
    testsupport::NextModal::answer<CSaveChangesDialog>([&questions](CSaveChangesDialog *question) {
        ++questions;
        QTest::mouseClick(question->noButton(), Qt::LeftButton);
    });
    // A closed frame ends the program's event loop: the click runs inside
    // one, as in the program, which ends with it (a guard ends it with 99
    // should it hang). The frame ends it itself; the toolkit's own quit
    // for the last window would stay queued for the next test's dialogs.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, &frame, [&frame] { QTest::mouseClick(frame.titleBar()->closeButton(), Qt::LeftButton); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    const int code = QCoreApplication::exec();
    // Put back before the checks below, since a failing QCOMPARE returns from the function at
    // once.
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    // 0 means the frame ended the loop itself, 99 that the guard did after 30 seconds.
    QCOMPARE(code, 0);
    QCOMPARE(questions, 1);
    QVERIFY(!frame.isVisible());
    // Answering No to the save question discards the changes, so the mark is gone once the frame
    // has closed.
    QVERIFY(!window->isWindowModified());
}

VSCA_APP_TEST_MAIN(tst_VscaSceneSettings)

#include "tst_vscascenesettings.moc"
