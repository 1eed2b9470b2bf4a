/*
 * Checks a step time dialog from outside: its initial choices, its times after a step is handed
 * over, and how its check boxes and radio buttons drive the getters, with a new window built in
 * each test run.
 */
#include <QtTest>

#include "CStep.h"
#include "QButtonCheckBox.h"
#include "QKvlTimeEdit.h"
#include "QTimeStepWindow.h"

#include <QRadioButton>

class tst_timestepwindow : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void filledFromStep_data();
    void filledFromStep();
    void choices();
};

void tst_timestepwindow::defaults()
{
    QTimeStepWindow window;
    QVERIFY(window.applyFadeTime());
    QVERIFY(window.applyWaitTime());
    QVERIFY(window.applyToSelected());
    QCOMPARE(window.applyFadeBox()->text(), QStringLiteral("Apply Fade Time"));
    QCOMPARE(window.applyWaitBox()->text(), QStringLiteral("Apply Wait Time"));
    QCOMPARE(window.selectedButton()->text(), QStringLiteral("Selected"));
    QCOMPARE(window.allButton()->text(), QStringLiteral("All"));
    QCOMPARE(window.fadeTime().totalMsecs(), 0);
}

// Qt Test pairs this with filledFromStep by the _data suffix and runs that test once per row.
void tst_timestepwindow::filledFromStep_data()
{
    QTest::addColumn<int>("fadeTicks");
    QTest::addColumn<int>("waitTicks");
    QTest::newRow("new step") << 0 << 25;
    QTest::newRow("fade and wait") << 30 << 1510;
    QTest::newRow("longest") << CStep::MaxTicks << CStep::MaxTicks;
}

void tst_timestepwindow::filledFromStep()
{
    QFETCH(int, fadeTicks);
    QFETCH(int, waitTicks);
    CStep step;
    step.setFadeTime(KVLTime(fadeTicks));
    step.setWaitTime(KVLTime(waitTicks));
    QTimeStepWindow window;
    window.setStep(&step);
    // Expected times are read back from the step, not computed from the ticks, so both sides are
    // compared in milliseconds.
    QCOMPARE(window.fadeTime().totalMsecs(), step.getFadeTime().totalMsecs());
    QCOMPARE(window.waitTime().totalMsecs(), step.getWaitTime().totalMsecs());
    // A null step must leave the earlier times standing; the rows with a nonzero fade tell keeping
    // from resetting to 0.
    window.setStep(nullptr);
    QCOMPARE(window.fadeTime().totalMsecs(), step.getFadeTime().totalMsecs());
}

void tst_timestepwindow::choices()
{
    QTimeStepWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Unchecking fade must disable its own editor only.
    window.applyFadeBox()->setChecked(false);
    QVERIFY(!window.applyFadeTime());
    QVERIFY(!window.fadeEdit()->isEnabled());
    QVERIFY(window.waitEdit()->isEnabled());
    QTest::mouseClick(window.allButton(), Qt::LeftButton);
    QVERIFY(!window.applyToSelected());
    QVERIFY(!window.selectedButton()->isChecked());
    // Written only on request; shot.png becomes shot-step.png, so the unsuffixed picture is not
    // overwritten.
    const QString path = qEnvironmentVariable("TIMELINE_SCREENSHOT");
    if (!path.isEmpty())
        window.grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-step.png")));
}

QTEST_MAIN(tst_timestepwindow)
#include "tst_timestepwindow.moc"
