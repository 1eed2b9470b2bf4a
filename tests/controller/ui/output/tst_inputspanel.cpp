// The inputs table in the timeline panel of the properties dock: an input
// timeline recording from a controller of the configuration shows the
// controller's inputs; choosing the device and routing an input rewrite the
// timeline's mapping text, one undo step each.

#include "../properties/PropertiesTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "ComboOutputDelegate.h"
#include "QInputsList.h"
#include "QKvlComboBox.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesTimeLine.h"
#include "QtKvlStandAloneManager.h"

#include <QtTest>

class TestInputsPanel : public QObject
{
    Q_OBJECT
private slots:
    void recordingControllerInputs();
};

void TestInputsPanel::recordingControllerInputs()
{
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    if (!QtKvlStandAloneManager::instance())
        standAlone.reset(new QtKvlStandAloneManager);
    propertiestest::PropertiesWindow w;
    QVERIFY(w.setUp());
    QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(w.project, QStringLiteral("5151")));
    auto *controller =
        dynamic_cast<CSAControllerDevice *>(QtKvlStandAloneManager::instance()->currentConfig()->deviceAt(0));
    QVERIFY(controller);
    // The demo's last timeline is empty: it may record.
    CTimeLineArchi *line = w.scene->timeLine(w.scene->timeLineCount() - 1);
    w.window->showTimeLine(line);
    auto *panel = qobject_cast<QWidgetPropertiesTimeLine *>(w.dock->currentPanel());
    QVERIFY(panel);
    QVERIFY(panel->inputsRow());
    QVERIFY(!panel->inputsRow()->isVisible());
    panel->modeCombo()->setCurrentIndex(1);
    // The first device records; each input carries its own universe.
    QCOMPARE(line->getDevice(), controller->getUuid());
    QCOMPARE(line->getConfig(), QStringLiteral("0=0|1=1"));
    panel = qobject_cast<QWidgetPropertiesTimeLine *>(w.dock->currentPanel());
    QVERIFY(panel && panel->inputsRow()->isVisible());
    QCOMPARE(panel->deviceCombo()->count(), 2);
    QCOMPARE(panel->deviceCombo()->currentData().toString(), controller->getUuid());
    QVERIFY(panel->deviceCombo()->currentText().endsWith(QStringLiteral(" [active]")));
    QInputsList *inputs = panel->inputsList();
    QCOMPARE(inputs->model()->rowCount(), 2);
    QCOMPARE(inputs->model()->index(1, 1).data().toString(), QStringLiteral("DMX 2"));
    propertiestest::shot(panel, QStringLiteral("timeline-inputs.png"));

    const int steps = undoStack()->count();
    auto *wrapper = dynamic_cast<ComboOutputDelegate::ComboboxWrapper *>(
        inputs->indexWidget(inputs->model()->index(1, 0)));
    QVERIFY(wrapper);
    wrapper->comboBox()->setCurrentIndex(1);
    QCOMPARE(line->getConfig(), QStringLiteral("0=0|1=0"));
    QCOMPARE(undoStack()->count(), steps + 1);
    undoLast();
    QCOMPARE(line->getConfig(), QStringLiteral("0=0|1=1"));

    // "-" as recording device empties the device and the mapping.
    panel = qobject_cast<QWidgetPropertiesTimeLine *>(w.dock->currentPanel());
    panel->deviceCombo()->setCurrentIndex(0);
    QCOMPARE(line->getDevice(), QString());
    QCOMPARE(line->getConfig(), QString());
    undoLast();
    QCOMPARE(line->getConfig(), QStringLiteral("0=0|1=1"));
    QtKvlStandAloneManager::instance()->clearConfigurations();
}

QTEST_MAIN(TestInputsPanel)
#include "tst_inputspanel.moc"
