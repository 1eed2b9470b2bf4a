/*
 * Checks a switch of three view buttons, of which one at a time is checked and drawn in the active
 * tint. The tests change the view by mouse click or by switchView(), then compare the signal
 * counts, the checked states and the icon tints. Tints are read from the rendered icon through
 * switchViewTint(), so they cover what is painted and not just the stored state.
 */
#include <QPushButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "QWidgetSwitchView.h"

namespace {
// The tint of a view button's icon: the colour of its most opaque pixel.
QColor switchViewTint(QPushButton *button)
{
    // The scan goes row by row and stops at the first pixel with alpha 255. Partly transparent
    // edge pixels are passed over.
    const QImage image = button->icon().pixmap(QSize(80, 80)).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() == 255)
                return image.pixelColor(x, y);
    // An icon without a fully opaque pixel gives an invalid colour.
    return QColor();
}
} // namespace

class tst_QWidgetSwitchView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void construction();
    void clickStandAlone();
    void switchToSimulation();
};

void tst_QWidgetSwitchView::construction()
{
    QWidgetSwitchView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.objectName(), QStringLiteral("QWidgetSwitchView"));
    // The simulation button starts hidden, although switchView(0) can still select it.
    QVERIFY(!view.button(0)->isVisible());
    QVERIFY(view.button(1)->isVisible());
    QVERIFY(view.button(2)->isVisible());
    QVERIFY(view.button(1)->isChecked());
    QCOMPARE(view.button(1)->size(), QSize(30, 30));
    QCOMPARE(view.button(1)->objectName(), QStringLiteral("SwitchViewButton"));
    QCOMPARE(switchViewTint(view.button(1)).rgb(), QWidgetSwitchView::activeTint().rgb());
    QCOMPARE(switchViewTint(view.button(2)).rgb(), QWidgetSwitchView::inactiveTint().rgb());
}

void tst_QWidgetSwitchView::clickStandAlone()
{
    QWidgetSwitchView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy standAlone(&view, &QWidgetSwitchView::showStandAloneView);
    QSignalSpy editor(&view, &QWidgetSwitchView::showEditorView);
    QTest::mouseClick(view.button(2), Qt::LeftButton);
    QCOMPARE(standAlone.count(), 1);
    // The tints are written out here, so a change to the widget's own constants is noticed.
    QCOMPARE(switchViewTint(view.button(2)).rgb(), QColor(45, 140, 235).rgb());
    QCOMPARE(switchViewTint(view.button(1)).rgb(), QColor(QStringLiteral("#555555")).rgb());
    // Clicking the view that is already current reports it again, and still sends nothing for the
    // editor.
    QTest::mouseClick(view.button(2), Qt::LeftButton);
    QCOMPARE(standAlone.count(), 2);
    QCOMPARE(editor.count(), 0);
}

void tst_QWidgetSwitchView::switchToSimulation()
{
    QWidgetSwitchView view;
    QSignalSpy simulation(&view, &QWidgetSwitchView::showSimulationView);
    // The view is never shown here: checked states, signals and icons do not depend on a visible
    // window.
    view.switchView(0);
    QCOMPARE(simulation.count(), 1);
    QVERIFY(view.button(0)->isChecked());
    QVERIFY(!view.button(1)->isChecked());
    QVERIFY(!view.button(2)->isChecked());
    QCOMPARE(switchViewTint(view.button(1)).rgb(), QWidgetSwitchView::inactiveTint().rgb());
    QCOMPARE(switchViewTint(view.button(0)).rgb(), QWidgetSwitchView::activeTint().rgb());
}

QTEST_MAIN(tst_QWidgetSwitchView)
#include "tst_QWidgetSwitchView.moc"
