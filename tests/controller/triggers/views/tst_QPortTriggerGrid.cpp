/*
 * Drives a grid of per-port buttons from both ends: some tests set the 16-bit value and mask and
 * read the button states, others click buttons and read the numbers back. State 1 is on, 0 is off
 * and 2 is don't care, which a three-state grid shows for a port whose mask bit is clear. A
 * two-state grid shows the value alone. The tests share nothing but the style that initTestCase
 * installs, since each builds its own grid.
 */
#include "QPortTriggerGrid.h"

#include "QImageButtonTristate.h"

#include "../../../common/widgets/KitTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace
{
// Gives one digit per button with port 1 leftmost, so the text reads from the low bit up: value 4
// on a two-state grid gives "00100000".
QString states(const QPortTriggerGrid &grid)
{
    QString text;
    for (int i = 0; i < grid.valueButtonCount(); ++i)
        text += QString::number(grid.valueButton(i)->state());
    return text;
}
} // namespace

// Qt Test runs the slots in declaration order. A slot ending in _data fills the table for the slot
// of the same name, which then runs once per row.
class tst_QPortTriggerGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newThreeStateGrid();
    void shownStates_data();
    void shownStates();
    void threeStateClicks_data();
    void threeStateClicks();
    void twoStateClicks();
    void maskRow();
    void fewerPorts();
    void labelsOnNextRebuild();
    void sixteenPortsAndMore();
};

void tst_QPortTriggerGrid::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QPortTriggerGrid::newThreeStateGrid()
{
    QPortTriggerGrid grid(nullptr, true, 2);
    QCOMPARE(grid.valueButtonCount(), 8);
    QCOMPARE(states(grid), QStringLiteral("22222222"));
    // Labels count from 1 while button and bit indexes count from 0.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(grid.portLabel(i)->text(), QString::number(i + 1));
    QCOMPARE(grid.caption()->text(), QStringLiteral("(Address: 0)"));
}

void tst_QPortTriggerGrid::shownStates_data()
{
    QTest::addColumn<bool>("threeState");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("shown");
    // 5 is 101 and 7 is 111 in binary, so ports 1 to 3 show 1, 0, 1 and the other five show 2.
    QTest::newRow("three-state 5/7") << true << 5 << 7 << "10122222";
    QTest::newRow("three-state all tested") << true << 0xA5 << 0xFF << "10100101";
    // The upper four value bits are set, but their mask bits are clear, and the mask wins.
    QTest::newRow("three-state value without mask") << true << 0xFF << 0x0F << "11112222";
    QTest::newRow("two-state ignores mask") << false << 5 << 0 << "10100000";
    QTest::newRow("two-state high bit") << false << 0x80 << 0xFF << "00000001";
}

void tst_QPortTriggerGrid::shownStates()
{
    QFETCH(bool, threeState);
    QFETCH(int, value);
    QFETCH(int, mask);
    QFETCH(QString, shown);
    QPortTriggerGrid grid(nullptr, threeState, 2);
    grid.setMask(uint16_t(mask));
    grid.setValue(uint16_t(value));
    QCOMPARE(states(grid), shown);
    // The caption shows the whole value, with unmasked bits included: 0xFF under mask 0x0F still
    // reads 255.
    QCOMPARE(grid.caption()->text(), QStringLiteral("(Address: %1)").arg(value));
}

void tst_QPortTriggerGrid::threeStateClicks_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mask");
    QTest::newRow("once: on") << 2 << 1 << 0x04 << 0x04;
    // Off differs from don't care in the mask alone: the value bit is 0 in both, but off keeps
    // mask bit 0x04.
    QTest::newRow("twice: off") << 2 << 2 << 0x00 << 0x04;
    QTest::newRow("three times: don't care") << 2 << 3 << 0x00 << 0x00;
    QTest::newRow("last port on") << 7 << 1 << 0x80 << 0x80;
}

void tst_QPortTriggerGrid::threeStateClicks()
{
    QFETCH(int, port);
    QFETCH(int, clicks);
    QFETCH(int, value);
    QFETCH(int, mask);
    QPortTriggerGrid grid(nullptr, true, 2);
    grid.show();
    // Both signals write to one list because their relative order matters; two separate spies
    // could not show it.
    QList<QString> order;
    connect(&grid, &QPortTriggerGrid::valueChanged, [&](uint16_t v) { order << QStringLiteral("value %1").arg(v); });
    connect(&grid, &QPortTriggerGrid::maskChanged, [&](uint16_t m) { order << QStringLiteral("mask %1").arg(m); });
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(grid.valueButton(port), Qt::LeftButton);
    QCOMPARE(grid.value(), uint16_t(value));
    QCOMPARE(grid.mask(), uint16_t(mask));
    // A click emits both signals even when one number stays the same. Going from on to off leaves
    // the mask at 4, yet "mask 4" is sent again.
    QCOMPARE(order.size(), 2 * clicks);
    QCOMPARE(order.at(order.size() - 2), QStringLiteral("value %1").arg(value));
    QCOMPARE(order.last(), QStringLiteral("mask %1").arg(mask));
}

void tst_QPortTriggerGrid::twoStateClicks()
{
    QPortTriggerGrid grid(nullptr, false, 0);
    grid.show();
    grid.setMask(0xFF);
    QSignalSpy values(&grid, &QPortTriggerGrid::valueChanged);
    QSignalSpy masks(&grid, &QPortTriggerGrid::maskChanged);
    QTest::mouseClick(grid.valueButton(0), Qt::LeftButton);
    QTest::mouseClick(grid.valueButton(3), Qt::LeftButton);
    QTest::mouseClick(grid.valueButton(0), Qt::LeftButton);
    // Port index 0 was clicked twice and is off again, which leaves bit 3, 0x08.
    QCOMPARE(grid.value(), uint16_t(0x08));
    QCOMPARE(values.count(), 3);
    QCOMPARE(masks.count(), 0);
    QCOMPARE(grid.valueButton(4)->toolTip(), QStringLiteral("5"));
}

void tst_QPortTriggerGrid::maskRow()
{
    QPortTriggerGrid grid(nullptr, false, 0);
    grid.show();
    grid.setMaskVisible(true);
    // The mask buttons exist just while the row is shown; hiding it brings the count back to 0.
    QCOMPARE(grid.maskButtonCount(), 8);
    grid.setMask(0x03);
    QCOMPARE(grid.maskButton(0)->state(), 1);
    QCOMPARE(grid.maskButton(2)->state(), 0);
    // Created after setMask, so that the spy counts the click alone.
    QSignalSpy masks(&grid, &QPortTriggerGrid::maskChanged);
    QTest::mouseClick(grid.maskButton(2), Qt::LeftButton);
    QCOMPARE(grid.mask(), uint16_t(0x07));
    QCOMPARE(masks.count(), 1);
    grid.setMaskVisible(false);
    QCOMPARE(grid.maskButtonCount(), 0);
}

void tst_QPortTriggerGrid::fewerPorts()
{
    QPortTriggerGrid grid(nullptr, true, 2);
    grid.show();
    grid.setMask(0xFF);
    grid.setValue(0xF1);
    grid.setPortCount(4);
    QCOMPARE(grid.valueButtonCount(), 4);
    QCOMPARE(grid.value(), uint16_t(0xF1));
    QCOMPARE(grid.caption()->text(), QStringLiteral("(Address: 241)"));
    // The next click drops the bits of the ports that are gone.
    QTest::mouseClick(grid.valueButton(1), Qt::LeftButton);
    // The click rebuilds both numbers from the four remaining buttons. Of 0xF1 that leaves bit 0.
    QCOMPARE(grid.value(), uint16_t(0x01));
    QCOMPARE(grid.mask(), uint16_t(0x0D)); // port 2 went from off to don't care
}

void tst_QPortTriggerGrid::labelsOnNextRebuild()
{
    QPortTriggerGrid grid(nullptr, false, 0);
    grid.show();
    grid.setLabelsVisible(false);
    // Hiding the labels takes effect when the grid is next rebuilt, which setMask below brings
    // about.
    QVERIFY(grid.portLabel(0)->isVisible());
    grid.setMask(255);
    QVERIFY(!grid.portLabel(0)->isVisible());
}

void tst_QPortTriggerGrid::sixteenPortsAndMore()
{
    QPortTriggerGrid grid(nullptr, true, 2);
    grid.show();
    grid.setPortCount(18);
    grid.setMask(0xFFFF);
    grid.setValue(0x8000);
    QCOMPARE(grid.valueButton(15)->state(), 1);
    // Ports past the 16 bits carry nothing and never set a bit.
    QCOMPARE(grid.valueButton(16)->state(), 2);
    // Index 17 lies beyond a 16-bit number, so this click must leave both numbers as they were.
    QTest::mouseClick(grid.valueButton(17), Qt::LeftButton);
    QCOMPARE(grid.value(), uint16_t(0x8000));
    QCOMPARE(grid.mask(), uint16_t(0xFFFF));
    // A count from outside is bounded.
    grid.setPortCount(100000);
    // QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(grid.valueButtonCount(), int(QPortTriggerGrid::MaxPorts));
    grid.setPortCount(-3);
    QCOMPARE(grid.valueButtonCount(), 0);
}

// Supplies main(). The moc include has to follow because the Q_OBJECT class is defined in this
// .cpp.
QTEST_MAIN(tst_QPortTriggerGrid)
#include "tst_QPortTriggerGrid.moc"
