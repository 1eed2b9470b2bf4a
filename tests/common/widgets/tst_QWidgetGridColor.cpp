/*
 * Checks a grid of colour buttons that can be filled with basic colours, colour temperatures or
 * the user's own colours. The custom ones come from the settings of a test host, installed for the
 * whole run, and a test writes those settings before its grid reads them. Buttons, custom colours
 * and layout cells must keep the same order, also after a deletion, because a selected index
 * refers to all of them.
 */
#include <QtTest>

#include <QButtonGroup>
#include <QGridLayout>

#include "KitTestSupport.h"
#include "QButtonColor.h"
#include "QWidgetGridColor.h"

namespace {
// Finds the cell of the button at the given position in the group, as (column, row). A button that
// is not in the layout leaves the -1 values in place, so the result matches no real cell.
QPoint gridColorCell(QWidgetGridColor &grid, int button)
{
    QAbstractButton *b = grid.buttonGroup()->buttons().at(button);
    const int index = grid.gridLayout()->indexOf(b);
    int row = -1, column = -1, rs = 0, cs = 0;
    grid.gridLayout()->getItemPosition(index, &row, &column, &rs, &cs);
    return QPoint(column, row);
}
} // namespace

class tst_QWidgetGridColor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kitTestStyle();
        QKvlWidgetHost::setInstance(&m_host);
    }
    // The host is a member of this object, so the global pointer to it is cleared before the
    // object goes away.
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void fills_data();
    void fills();
    void customColorsFromSettings();
    void deleteThirdOfFive();
    void secondDeleteRemovesNothing();
    void pressEmitsBeforeClick();

private:
    void writeCustom(const QStringList &texts);
    KitTestHost m_host;
};

void tst_QWidgetGridColor::writeCustom(const QStringList &texts)
{
    auto settings = m_host.settings();
    settings->setValue(QStringLiteral("colors"), texts);
    // Writes the list out, so that another settings object on the same store can read it.
    settings->sync();
}

// The grid is five columns wide and fills row by row. The last of 16 buttons has index 15 and
// lands in column 0 of row 3; the last of 7 has index 6 and lands in column 1 of row 1.
void tst_QWidgetGridColor::fills_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("lastCell");
    QTest::newRow("basic") << 0 << 16 << QPoint(0, 3);
    QTest::newRow("temperature") << 1 << 7 << QPoint(1, 1);
}

void tst_QWidgetGridColor::fills()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QWidgetGridColor grid;
    if (kind == 0)
        grid.fillBasicColors();
    else
        grid.fillTemperatureColors();
    QCOMPARE(grid.buttonGroup()->buttons().size(), count);
    QTEST(gridColorCell(grid, count - 1), "lastCell");
    auto *last = qobject_cast<QButtonColor *>(grid.buttonGroup()->buttons().last());
    if (kind == 0) {
        QCOMPARE(last->color().toQColor().rgb(), QColor(67, 161, 255).rgb());
    } else {
        QCOMPARE(last->text(), QStringLiteral("7k"));
        auto *first = qobject_cast<QButtonColor *>(grid.buttonGroup()->buttons().first());
        QCOMPARE(first->text(), QStringLiteral("1k"));
        QCOMPARE(first->paintMode(), 1);
    }
}

void tst_QWidgetGridColor::customColorsFromSettings()
{
    // The first entry is written by toString, to check that a colour survives the way through the
    // settings; the second has too few fields to be a colour.
    writeCustom({QKvlColor(1.0f, 0.0f, 0.0f, 1.0f).toString(), QStringLiteral("1/2/3"),
                 QStringLiteral("255/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1")});
    QWidgetGridColor grid;
    grid.fillCustomColors();
    QCOMPARE(grid.customColors().size(), 3);
    QVERIFY(grid.customColors().at(0).isValid());
    // The unreadable entry keeps its place as an invalid colour and still gets a button, so later
    // indexes do not shift.
    QVERIFY(!grid.customColors().at(1).isValid());
    QCOMPARE(grid.customColors().at(2).getComponent(0), 1.0f);
    auto *swatch = qobject_cast<QButtonColor *>(grid.buttonGroup()->buttons().at(1));
    QCOMPARE(swatch->paintMode(), 2);
}

void tst_QWidgetGridColor::deleteThirdOfFive()
{
    // Clears the stored list, so that colours from another test cannot add buttons.
    writeCustom({});
    QWidgetGridColor grid;
    grid.fillCustomColors();
    for (int i = 0; i < 5; ++i)
        grid.addCustomColor(QKvlColor(i / 5.0f, 0.0f, 0.0f, 1.0f));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QAbstractButton *third = grid.buttonGroup()->buttons().at(2);
    QTest::mouseClick(third, Qt::LeftButton);
    QCOMPARE(grid.selectedIndex(), 2);
    grid.removeSelectedColor();
    QCOMPARE(grid.buttonGroup()->buttons().size(), 4);
    QCOMPARE(grid.customColors().size(), 4);
    // The red parts are 0, 0.2, 0.4, 0.6 and 0.8. With the third one gone, 0.6 moves up to index
    // 2.
    QVERIFY(qAbs(grid.customColors().at(2).getComponent(0) - 0.6f) < 0.001f);
    // The remaining buttons close the gap and fill columns 0 to 3 of the first row.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(gridColorCell(grid, i), QPoint(i, 0));
    // The pointer is used after the removal, so removeSelectedColor must hide the button without
    // deleting it on the spot.
    QVERIFY(!third->isVisible());
}

void tst_QWidgetGridColor::secondDeleteRemovesNothing()
{
    writeCustom({});
    QWidgetGridColor grid;
    for (int i = 0; i < 3; ++i)
        grid.addCustomColor(QKvlColor(0.0f, i / 3.0f, 0.0f, 1.0f));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(grid.buttonGroup()->buttons().at(0), Qt::LeftButton);
    grid.removeSelectedColor();
    // Deleting clears the selection, so the second call has nothing to act on. Without this it
    // would take the colour that moved up to index 0.
    QCOMPARE(grid.selectedIndex(), -1);
    grid.removeSelectedColor();
    QCOMPARE(grid.buttonGroup()->buttons().size(), 2);
    QCOMPARE(grid.customColors().size(), 2);
}

void tst_QWidgetGridColor::pressEmitsBeforeClick()
{
    QWidgetGridColor grid;
    grid.fillBasicColors();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy spy(&grid, &QWidgetGridColor::gridButtonColorToggled);
    QAbstractButton *red = grid.buttonGroup()->buttons().at(2);
    QTest::mousePress(red, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QKvlColor>().toQColor().rgb(), QColor(255, 0, 0).rgb());
    // The colour is reported on the press, but the selection follows only when the release
    // completes the click.
    QCOMPARE(grid.selectedIndex(), -1);
    QTest::mouseRelease(red, Qt::LeftButton);
    QCOMPARE(grid.selectedIndex(), 2);
}

QTEST_MAIN(tst_QWidgetGridColor)
#include "tst_QWidgetGridColor.moc"
