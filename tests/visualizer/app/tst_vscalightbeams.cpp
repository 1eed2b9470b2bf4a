// The light and beams sliders of the "Visual Settings" dock: slider
// positions to engine targets and back.

#include "VscaAppTestSupport.h"

#include "CDockWidget.h"
#include "CEngine.h"
#include "CEngineSettings.h"
#include "CLightBeamsEditor.h"
#include "IProjectObserver.h"

#include <QSlider>
#include <QTemporaryDir>

#include <memory>

using namespace VscaAppTest;

// The engine settings are one shared instance, so init puts the three targets back to known values
// ahead of each data row.
class tst_VscaLightBeams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void slidersSetTargets_data();
    void slidersSetTargets();
    void currentProjectReloads_data();
    void currentProjectReloads();
    void positionsComeBackFromTheFile_data();
    void positionsComeBackFromTheFile();

private:
    std::unique_ptr<TestMainWindow> window;
};

void tst_VscaLightBeams::init()
{
    resetSettings();
    CEngineSettings &e = CEngineSettings::instance();
    // Targets are set before the window is built, because the sliders take their starting
    // positions from them: 0.2 puts ambient at 25, 0.1 puts beams at 10.
    e.ambientTarget = 0.2f;
    e.beamTarget = 0.1f;
    e.fogTarget = 0.0f;
    window = std::make_unique<TestMainWindow>();
}

void tst_VscaLightBeams::cleanup()
{
    window.reset();
}

void tst_VscaLightBeams::slidersSetTargets_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("target");
    QTest::addColumn<bool>("fog");
    // Ambient tops out at 0.8, so position 50 means 0.5 * 0.8 = 0.4. Beams and fog use the plain
    // hundredth: 30 means 0.3.
    QTest::newRow("ambient 100") << 0 << 100 << 0.8f << false;
    QTest::newRow("ambient 50") << 0 << 50 << 0.4f << false;
    QTest::newRow("beams 30") << 1 << 30 << 0.3f << false;
    QTest::newRow("fog 1") << 2 << 1 << 0.01f << true;
    QTest::newRow("fog 0") << 2 << 0 << 0.0f << false;
}

void tst_VscaLightBeams::slidersSetTargets()
{
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(float, target);
    QFETCH(bool, fog);
    CLightBeamsEditor *panel = window->lightBeams();
    QVERIFY(panel);
    QCOMPARE(window->docks().at(0)->contentWidget(), panel);
    QCOMPARE(panel->ambientSlider()->value(), 25);
    QCOMPARE(panel->beamsSlider()->value(), 10);
    CEngineSettings &e = CEngineSettings::instance();
    QSlider *sliders[] = {panel->ambientSlider(), panel->beamsSlider(), panel->fogSlider()};
    // Fog already stands at 0, and a QSlider emits no valueChanged when set to the value it has.
    // Moving to 50 first makes the "fog 0" row a real change that has to switch fog off again.
    if (row == 2)
        sliders[2]->setValue(50);
    sliders[row]->setValue(position);
    // The values are copied out after the slider has moved; an array filled earlier would hold the
    // old targets.
    const float values[] = {e.ambientTarget, e.beamTarget, e.fogTarget};
    QCOMPARE(values[row], target);
    QCOMPARE(e.fogEnabled, fog);
}

void tst_VscaLightBeams::currentProjectReloads_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("ambientPosition");
    // The new target 0.3 is 37.5 hundredths of the 0.8 range and shows as 37. The other events
    // leave the slider at its initial 25.
    QTest::newRow("current") << int(IProjectObserver::Current) << 37;
    QTest::newRow("renamed: unchanged") << int(IProjectObserver::Renamed) << 25;
    QTest::newRow("resized: unchanged") << int(IProjectObserver::Resized) << 25;
}

void tst_VscaLightBeams::currentProjectReloads()
{
    QFETCH(int, event);
    QFETCH(int, ambientPosition);
    CEngineSettings &e = CEngineSettings::instance();
    // Written straight to the engine settings, so the panel learns of it only through the
    // notification.
    e.ambientTarget = 0.3f;
    IProjectObserver::notifyAll(CVscaProject::current(), event);
    QCOMPARE(window->lightBeams()->ambientSlider()->value(), ambientPosition);
    // Loading does not write back.
    QCOMPARE(e.ambientTarget, 0.3f);
}

void tst_VscaLightBeams::positionsComeBackFromTheFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::newRow("ambient 80") << 0 << 80;
    // Ambient 35 is a target of 0.28, which a float can't hold exactly. Such positions would
    // reveal a step lost in the conversion back.
    QTest::newRow("ambient 35") << 0 << 35;
    QTest::newRow("ambient 100") << 0 << 100;
    QTest::newRow("beams 70") << 1 << 70;
    QTest::newRow("beams 53") << 1 << 53;
    QTest::newRow("fog 35") << 2 << 35;
}

// A slider set by keys, the project saved once the view has eased to it and
// opened again: the slider stands where the user left it.
void tst_VscaLightBeams::positionsComeBackFromTheFile()
{
    QFETCH(int, row);
    QFETCH(int, position);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sliders.vsca2"));
    CLightBeamsEditor *panel = window->lightBeams();
    QSlider *sliders[] = {panel->ambientSlider(), panel->beamsSlider(), panel->fogSlider()};
    QSlider *slider = sliders[row];
    QVERIFY(showBuildView(*window));
    // A widget gets keyboard focus only in the active window, so the window is activated before
    // the slider asks for it.
    QApplication::setActiveWindow(window.get());
    slider->setFocus();
    QTRY_VERIFY(slider->hasFocus());
    // Home goes to the minimum, then whole pages and single steps add up to the position: with a
    // page step of 10, 53 takes five page-ups and three rights.
    QTest::keyClick(slider, Qt::Key_Home);
    for (int i = 0; i < position / slider->pageStep(); ++i)
        QTest::keyClick(slider, Qt::Key_PageUp);
    for (int i = 0; i < position % slider->pageStep(); ++i)
        QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), position);
    CEngineSettings &e = CEngineSettings::instance();
    const float targets[] = {e.ambientTarget, e.beamTarget, e.fogTarget};
    // The program's tick eases the view toward the sliders.
    CViscora2App *app = CViscora2App::instance();
    app->setTickHandler([](bool dmxChanged) { return CEngine::instance()->tick(dmxChanged); });
    app->startTickTimer();
    // The comparison is exact, so the easing has to land on the targets and not merely come close.
    QTRY_VERIFY((e.ambient == targets[0] && e.beams == targets[1] && e.fog == targets[2]));
    // Ticking stops before the values are overwritten by hand below, or the engine would go on
    // easing them. The handler is removed as well, since the application outlives this case.
    app->stopTickTimer();
    app->setTickHandler(nullptr);
    window->savePath = path;
    QVERIFY(window->saveProjectAs());
    // Another project in between, with other values.
    e.ambientTarget = e.ambient = 0.2f;
    e.beamTarget = e.beams = 0.1f;
    e.fogTarget = e.fog = 0.0f;
    // The notification makes the panel reload, which moves the sliders to 25, 10 and 0.
    IProjectObserver::notifyAll(CVscaProject::current(), IProjectObserver::Current);
    // No row uses the interim position, so a match after opening must come from the file.
    QVERIFY(slider->value() != position);
    QVERIFY(window->openProject(path));
    QCOMPARE(slider->value(), position);
}

VSCA_APP_TEST_MAIN(tst_VscaLightBeams)

#include "tst_vscalightbeams.moc"
