/*
 * Exercises the feature grid and the preset tile through their public calls, their signals and the
 * pixels of a grabbed tile. The grid tests use plain labels as items and compare layout cells,
 * item order and reported indexes, while the tile tests send mouse presses and swap presets. Two
 * tests are driven by rows from a matching _data slot and fetch their values by column name.
 * Widgets are built anew inside each test, so nothing carries over from one test or row to the
 * next.
 */
#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLPreset.h"
#include "QtKvlFeatureGrid.h"
#include "QtKvlPreset.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class tst_presettiles : public QObject
{
    Q_OBJECT

private slots:
    // Where each item lands for a column count.
    void gridPlaces_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<QPoint>>("cells"); // (column, row) per item
        // Items fill a row before the next one starts: item 5 of five columns lands in column 5 %
        // 5 = 0, row 5 / 5 = 1.
        QTest::newRow("six in five columns") << 5 << 6
                                             << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
        // The boundary case: five items fill row 0 exactly and none may wrap.
        QTest::newRow("five in five columns") << 5 << 5 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
        QTest::newRow("three in two columns") << 2 << 3 << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}};
        QTest::newRow("one column") << 1 << 2 << QList<QPoint>{{0, 0}, {0, 1}};
    }
    void gridPlaces()
    {
        QFETCH(int, columns);
        QFETCH(int, items);
        QFETCH(QList<QPoint>, cells);
        QtKvlFeatureGrid grid;
        // Set while the grid is still empty, so the rows check placement on insertion, not a new
        // layout of items already there.
        grid.setColumnCount(columns);
        for (int i = 0; i < items; ++i)
            grid.insertItem(new QLabel(QString::number(i), &grid));
        QCOMPARE(grid.itemCount(), items);
        for (int i = 0; i < items; ++i) {
            // The -1 values match no expected cell. getItemPosition leaves them as they are when
            // indexOf finds no such widget, so a missing item fails the comparison below.
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid.gridLayout()->getItemPosition(grid.gridLayout()->indexOf(grid.item(i)), &row, &column, &rowSpan,
                                               &columnSpan);
            // The layout reports row first, but the expected points hold the column as x and the
            // row as y, hence the swap.
            QCOMPARE(QPoint(column, row), cells.at(i));
        }
    }

    void gridInsertAndRemove()
    {
        QtKvlFeatureGrid grid;
        grid.setColumnCount(5);
        auto *a = new QLabel(QStringLiteral("a"), &grid);
        auto *b = new QLabel(QStringLiteral("b"), &grid);
        grid.insertItem(a);
        grid.insertItem(b, 0);
        // The same widget may be inserted twice and is counted twice: the list is now b, a, a.
        grid.insertItem(a);
        QCOMPARE(grid.itemCount(), 3);
        QCOMPARE(grid.item(0), b);
        // One call takes out both entries of a, so the count falls from 3 to 1.
        grid.removeItem(a);
        QCOMPARE(grid.itemCount(), 1);
        QCOMPARE(grid.item(0), b);
        // The grid is never shown here, so isVisible would be false for any child; isHidden asks
        // about the label's own state.
        QVERIFY(a->isHidden());
        // A removed widget stays a child of the grid, which therefore still deletes it.
        QCOMPARE(a->parent(), &grid);
        // An index past the end gives null.
        QCOMPARE(grid.item(5), nullptr);
    }

    // A press reports the item under it, -1 for a child that is not an
    // item, nothing where there is no child.
    void gridPress()
    {
        QtKvlFeatureGrid grid;
        grid.setColumnCount(5);
        auto *a = new QLabel(QStringLiteral("a"), &grid);
        auto *b = new QLabel(QStringLiteral("b"), &grid);
        grid.insertItem(a);
        grid.insertItem(b);
        // A child that is never inserted. It is made before show() because a child added to a
        // visible parent stays hidden until it is shown itself.
        auto *other = new QLabel(QStringLiteral("other"), &grid);
        grid.resize(200, 100);
        grid.show();
        other->setGeometry(150, 70, 40, 20);
        QSignalSpy clicked(&grid, &QtKvlFeatureGrid::itemClicked);
        // The clicks go to the grid, not to the labels. A child's geometry is in its parent's
        // coordinates, so its centre can be used as it is.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, b->geometry().center());
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, other->geometry().center());
        // The label called other covers x 150 to 189 and y 70 to 89, so this point misses it.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(199, 50));
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);
        QCOMPARE(clicked.at(1).at(0).toInt(), -1);
    }

    // Presses on a tile: only selectable tiles toggle; the right button
    // asks for a menu when enabled.
    void tilePresses_data()
    {
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("startSelected");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("selectionSignals");
        QTest::addColumn<int>("menuSignals");
        QTest::newRow("left selects") << true << false << false << int(Qt::LeftButton) << true << 1 << 0;
        QTest::newRow("left on selected deselects") << true << false << true << int(Qt::LeftButton) << false << 1
                                                    << 0;
        QTest::newRow("not selectable") << false << false << false << int(Qt::LeftButton) << false << 0 << 0;
        QTest::newRow("right with menu") << true << true << false << int(Qt::RightButton) << false << 0 << 1;
        QTest::newRow("right without menu") << true << false << false << int(Qt::RightButton) << false << 0 << 0;
    }
    void tilePresses()
    {
        QFETCH(bool, selectable);
        QFETCH(bool, menu);
        QFETCH(bool, startSelected);
        QFETCH(int, button);
        QFETCH(bool, selected);
        QFETCH(int, selectionSignals);
        QFETCH(int, menuSignals);
        QtKvlPreset tile;
        tile.setSelectable(selectable);
        tile.setMenuEnabled(menu);
        // Done before the signal is connected, so only changes caused by the click are counted.
        tile.setSelected(startSelected);
        QList<Qt::MouseButton> selection;
        connect(&tile, &QtKvlPreset::selectionChanged, [&selection, &tile](QtKvlPreset *sender, Qt::MouseButton b) {
            // On a mismatch QCOMPARE leaves only this lambda; the button is then not recorded.
            QCOMPARE(sender, &tile);
            selection.append(b);
        });
        QSignalSpy menus(&tile, &QtKvlPreset::showMenu);
        QTest::mouseClick(&tile, Qt::MouseButton(button));
        QCOMPARE(tile.isSelected(), selected);
        QCOMPARE(selection.size(), selectionSignals);
        QCOMPARE(menus.size(), menuSignals);
        // first() needs a non-empty list, so rows that expect no signal skip this.
        if (selectionSignals)
            QCOMPARE(selection.first(), Qt::LeftButton);
    }

    // The preset's name as tool tip and a picture; the same preset again
    // rebuilds nothing; null clears the tile.
    void tilePreset()
    {
        // Declared before the tile, so the tile is destroyed first and never outlives the channel.
        std::unique_ptr<CFXLChannel> channel(CFXLCodeProfile::channel(8, {{1, 0, 127}, {2, 128, 255}}));
        const QList<CFXLPreset *> presets = channel->getPresets(-1);
        presets.at(0)->name = QStringLiteral("Red");
        presets.at(0)->color = Qt::red;
        presets.at(1)->name = QStringLiteral("Blue");
        presets.at(1)->color = Qt::blue;
        QtKvlPreset tile;
        int data = 7;
        tile.setPreset(&data, presets.at(0));
        QCOMPARE(tile.toolTip(), QStringLiteral("Red"));
        QVERIFY(!tile.picture().isNull());
        // The cache key identifies a pixmap's content. A redrawn picture would get a new key even
        // if it looked the same, so an equal key shows that nothing was rebuilt.
        const qint64 key = tile.picture().cacheKey();
        tile.setPreset(&data, presets.at(0));
        QCOMPARE(tile.picture().cacheKey(), key);
        tile.setPreset(nullptr, presets.at(1));
        QCOMPARE(tile.toolTip(), QStringLiteral("Blue"));
        QCOMPARE(tile.data(), nullptr);
        tile.setPreset(nullptr, nullptr);
        QCOMPARE(tile.preset(), nullptr);
        QVERIFY(tile.toolTip().isEmpty());
        QVERIFY(tile.picture().isNull());
        // Painted without a preset: the fill only.
        const QImage painted = tile.grab().toImage();
        // A QColor made from a packed pixel ignores alpha, so only the colour itself is compared.
        QCOMPARE(QColor(painted.pixel(painted.width() / 2, painted.height() / 2)), QColor(QStringLiteral("#D6D6D6")));
    }
};

QTEST_MAIN(tst_presettiles)
#include "tst_presettiles.moc"
