// The scene settings dialog: every control applies at once, Cancel puts
// back everything the dialog changed (the stored quality too), OK keeps it.

#include "VscaAppTestSupport.h"

#include "CEngineSettings.h"
#include "CSceneSettingsDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>

using namespace VscaAppTest;

namespace {
// Stage, quality, stored quality, grid width, shadow.
QString sceneSettingsTestState()
{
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

class tst_VscaSceneSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { CVscaProject::destroyCurrent(); }
    void cancelRestoresWhatChanged_data();
    void cancelRestoresWhatChanged();
    void imperialShowsFeet();
};

void tst_VscaSceneSettings::init()
{
    resetSettings();
    CVscaProject::setCurrent(new CVscaProject());
    CVscaProject::current()->sceneSize = QVector3D(1200, 600, 800);
    CEngineSettings::instance().quality = 8;
}

void tst_VscaSceneSettings::cancelRestoresWhatChanged_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("afterEdit");
    QTest::newRow("reset, cancelled") << "reset" << false << "stage 1000,500,1000 quality 8 stored none grid 100 shadow 0 metric 1";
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
    const QString before = sceneSettingsTestState();
    CSceneSettingsDialog dialog;
    dialog.show();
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
    QCOMPARE(sceneSettingsTestState(), ok ? afterEdit : before);
}

void tst_VscaSceneSettings::imperialShowsFeet()
{
    CAppSettings::instance()->setUnitSystem(false);
    CSceneSettingsDialog dialog;
    QCOMPARE(dialog.stageControl(0)->suffix(), QStringLiteral(" ft"));
    QCOMPARE(dialog.stageControl(0)->value(), 39.37);
    dialog.stageControl(0)->setValue(10);
    QCOMPARE(CVscaProject::current()->sceneSize.x(), 304.8f);
    QVERIFY(dialog.grab().save(QStringLiteral("/tmp/i47_scene_settings.png")));
    dialog.reject();
    QCOMPARE(CVscaProject::current()->sceneSize.x(), 1200.0f);
    QVERIFY(!CAppSettings::instance()->unitSystem());
    CAppSettings::instance()->setUnitSystem(true);
}

VSCA_APP_TEST_MAIN(tst_VscaSceneSettings)

#include "tst_vscascenesettings.moc"
