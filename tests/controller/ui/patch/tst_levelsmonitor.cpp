// The output levels monitor: the grid's layout, bars, pointer and tool tips
// on a test show, its editable style, and the "DMX Levels" window of the
// main window on the demo project showing the bytes the engine sends, tick
// after tick. With PATCH_SCREENSHOT=<folder> the window is saved there.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QScopeGuard>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "PatchTestSupport.h"

#include "LevelsTestSupport.h"

#include "CFXLChannel.h"
#include "QControlLevelsGrid.h"
#include "QDialogLevelsGrid.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QWidgetLevels.h"
#include "TrovaPro2LevelsMonitor.h"

namespace {

// Does nothing unless PATCH_SCREENSHOT names a folder, so normal runs write no files. With a
// second widget given, that one is raised and the whole screen is taken, because a grab of one
// window need not include another lying over it. A grid found below the widget is also saved from
// its own picture(), under the same name with "grid-" in front.
void levelsShot(QWidget *widget, const QString &name, QWidget *over = nullptr)
{
    const QString folder = qEnvironmentVariable("PATCH_SCREENSHOT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // What the display shows (the grid is drawn through OpenGL), else the
    // widget's own picture.
    widget->repaint();
    QCoreApplication::processEvents();
    QPixmap shot;
    if (over)
        over->raise();
    // Window id 0 stands for the whole screen.
    if (QScreen *screen = widget->screen())
        shot = over ? screen->grabWindow(0) : screen->grabWindow(widget->winId());
    // A platform that cannot read the screen returns a null pixmap; the widget then renders
    // itself.
    if (shot.isNull())
        shot = widget->grab();
    shot.save(QDir(folder).filePath(name));
    if (auto *levels = widget->findChild<QControlLevelsGrid *>())
        levels->picture().save(QDir(folder).filePath(QStringLiteral("grid-") + name));
}

// Gives the grid's values in the layout of an output buffer, one byte per channel from channel 1
// on, so that the two can be compared whole. Values above 127 survive the cast to char because
// both sides hold the same bit pattern.
QByteArray levelsOf(const QControlLevelsGrid *grid)
{
    QByteArray bytes;
    for (int i = 0; i < grid->channelCount(); ++i)
        bytes.append(char(grid->value(i)));
    return bytes;
}

} // namespace

// The early tests use a bare QControlLevelsGrid or QWidgetLevels and call it directly or send it
// events; the later ones put the grid in a QDialogLevelsGrid, and demoOutput runs the full main
// window. Two ways of counting meet throughout: value(), cellRect(), universeIndex() and the
// change signal count from 0, while cellAt(), hoveredChannel(), toolTipFor() and universe() count
// from 1.
class TestLevelsMonitor : public QObject
{
    Q_OBJECT

    view2dtest::EditorPlan plan;

private slots:
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }
    void cleanup()
    {
        // Qt Test calls this after each data row, also when a check has failed, so a main window
        // left open by demoOutput is taken down before the next row. Tests that open none leave
        // plan.window null.
        if (plan.window)
            plan.tearDown();
    }

    void gridLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<QString>("lastLabel");
        QTest::addColumn<QSize>("size");
        // The width is 44 pixels of row labels plus 22 per column: 44 + 16 * 22 = 396. The height
        // is 32 rows of 15 pixels less one, 479. The last label starts at 31 * 16 + 1 = 497.
        QTest::newRow("DMX") << 0 << 512 << 16 << "1-16" << "497-512" << QSize(396, 479);
        QTest::newRow("LED pixel") << 3 << 1536 << 48 << "1-48" << "1489-1536" << QSize(1100, 479);
        // A kind without channels still has its 32 rows and the label column, so the width stays
        // at 44 and the labels read "1-0".
        QTest::newRow("other kind") << 2 << 0 << 0 << "1-0" << "1-0" << QSize(44, 479);
    }
    void gridLayout()
    {
        QFETCH(int, kind);
        QFETCH(int, channels);
        QFETCH(int, columns);
        QFETCH(QString, firstLabel);
        QFETCH(QString, lastLabel);
        QFETCH(QSize, size);
        QControlLevelsGrid grid(nullptr, kind, QControlLevelsGrid::MonitorStyle);
        QCOMPARE(grid.channelCount(), channels);
        QCOMPARE(grid.rows(), 32);
        QCOMPARE(grid.columns(), columns);
        QCOMPARE(grid.rowLabel(0), firstLabel);
        QCOMPARE(grid.rowLabel(31), lastLabel);
        QCOMPARE(grid.size(), size);
        QVERIFY(!grid.valuesReceived());
    }

    void cellAt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("channel");
        QTest::newRow("row labels") << QPoint(10, 10) << -1;
        QTest::newRow("first cell") << QPoint(44, 0) << 1;
        // x is 93, and (93 - 44) / 22 gives column 2; y is 18, which is row 1. The channel is 1 *
        // 16 + 2 + 1 = 19.
        QTest::newRow("second row, third cell") << QPoint(44 + 2 * 22 + 5, 15 + 3) << 19;
        QTest::newRow("last cell") << QPoint(395, 478) << 512;
        // The result is limited, not the row: limiting the row to 31 would give column 2 of the
        // last row, channel 499, but the expected answer is 512.
        QTest::newRow("below the last row") << QPoint(100, 900) << 512;
    }
    void cellAt()
    {
        QFETCH(QPoint, point);
        QFETCH(int, channel);
        QControlLevelsGrid grid(nullptr, 0, QControlLevelsGrid::MonitorStyle);
        QCOMPARE(grid.cellAt(point), channel);
    }

    // A value draws a bar as wide as its share of the cell, and its number
    // in values mode; 0 draws nothing.
    void bars_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("addresses");
        QTest::addColumn<int>("minWidth");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("0 draws nothing") << 0 << false << 0 << 0;
        QTest::newRow("255 fills the cell") << 255 << false << 18 << 18;
        // A full bar is 18 pixels, the 22 of a cell less a margin of 2 on both sides. 128 * 18 /
        // 255 is a little over 9, and 200 gives a little over 14.
        QTest::newRow("128 half") << 128 << false << 9 << 9;
        QTest::newRow("addresses: bar without number") << 200 << true << 14 << 14;
    }
    void bars()
    {
        QFETCH(int, value);
        QFETCH(bool, addresses);
        QFETCH(int, minWidth);
        QFETCH(int, maxWidth);
        QControlLevelsGrid grid(nullptr, 0, QControlLevelsGrid::MonitorStyle);
        // Set before the first picture, so that the two pictures differ by the value alone.
        grid.setShowAddresses(addresses);
        const int width = grid.barWidth(value);
        QVERIFY2(width >= minWidth && width <= maxWidth, qPrintable(QString::number(width)));
        // The baseline has to be taken before setValues(); the pixels below are judged by whether
        // they differ from it, so the test needs no knowledge of the colours.
        const QImage empty = grid.picture();
        QByteArray bytes(512, '\0');
        // Index 40 is channel 41. The cast keeps 255 and 200 intact as bytes, and value() must
        // return them as unsigned numbers.
        bytes[40] = char(value);
        grid.setValues(bytes);
        QVERIFY(grid.valuesReceived());
        QCOMPARE(grid.value(40), value);
        const QImage shown = grid.picture();
        const QRect cell = grid.cellRect(40);
        const QRect inner = cell.adjusted(2, 2, -2, -2);
        // The bar's last column is painted, the column after it is not.
        const int y = inner.top() + 1;
        if (width > 0) {
            QVERIFY(shown.pixel(inner.left() + width - 1, y) != empty.pixel(inner.left() + width - 1, y));
            // A full bar ends at the inner edge, so there is no column after it to compare.
            if (inner.left() + width <= inner.right())
                QCOMPARE(shown.pixel(inner.left() + width, y), empty.pixel(inner.left() + width, y));
        } else {
            // The whole cell is compared, which also proves that no digit 0 is drawn.
            QCOMPARE(shown.copy(cell), empty.copy(cell));
        }
    }

    // The tool tip names the patched fixture's profile channel under the
    // pointer, or the empty address.
    void toolTips_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("profileChannel");
        // The fixture has four channels from address 3, so it covers 3 to 6, and address 5 is its
        // profile channel 5 - 3 = 2, counted from 0.
        QTest::newRow("channel 5 of a fixture at 3") << 0 << 1 << 5 << 2;
        QTest::newRow("its first channel") << 0 << 1 << 3 << 0;
        QTest::newRow("unpatched 17") << 0 << 1 << 17 << -1;
        // The fixture is in universe 1, so the same address must read as empty when the grid shows
        // universe 2.
        QTest::newRow("same address, universe 2") << 0 << 2 << 5 << -1;
        QTest::newRow("LED pixel bus 1") << 3 << 1 << 2 << 1;
    }
    void toolTips()
    {
        QFETCH(int, kind);
        QFETCH(int, universe);
        QFETCH(int, channel);
        QFETCH(int, profileChannel);
        PatchTest::Rig rig;
        rig.project->setNumberOfUniverses(2);
        CFixture *fixture = kind == 0 ? rig.dmx(4, 3, 1) : rig.ledPixel(1);
        QControlLevelsGrid grid(nullptr, kind, QControlLevelsGrid::MonitorStyle);
        grid.setUniverseIndex(universe - 1);
        QString expected;
        if (profileChannel >= 0) {
            CFXLChannel *c = fixture->getFXLChannel(profileChannel);
            QVERIFY(c);
            // The profile index counts from 0 and the tip from 1: address 5 in the first row reads
            // "Channel: 3".
            expected = QStringLiteral("%1\nChannel: %2 (%3)").arg(fixture->getDisplayName()).arg(c->index + 1).arg(c->name);
        } else {
            expected = QStringLiteral("Address %1: Empty").arg(channel);
        }
        QCOMPARE(grid.toolTipFor(channel), expected);
        // -1 is what cellAt() gives for the row labels, and it must give no tip rather than
        // "Address -1: Empty".
        QVERIFY(grid.toolTipFor(-1).isEmpty());
    }

    // Pointing highlights the channel; the row labels highlight none.
    void hover()
    {
        QControlLevelsGrid grid(nullptr, 0, QControlLevelsGrid::MonitorStyle);
        // The events go straight to the grid and are handled before sendEvent returns, so the grid
        // need not be shown and the real pointer plays no part.
        const auto moveTo = [&grid](const QPoint &at) {
            QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&grid, &move);
        };
        // x is 135, and (135 - 44) / 22 gives column 4 of the first row, channel 5.
        moveTo(QPoint(44 + 22 * 4 + 3, 3));
        QCOMPARE(grid.hoveredChannel(), 5);
        moveTo(QPoint(5, 40));
        QCOMPARE(grid.hoveredChannel(), -1);
        // Puts the highlight on channel 1 first; without it the grid would already be at -1 and
        // the leave event would prove nothing.
        moveTo(QPoint(60, 3));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&grid, &leave);
        QCOMPARE(grid.hoveredChannel(), -1);
    }

    // Editable style: "Reset value" on channel 10 sends index 9 and 0; a
    // typed value is one change; the monitor style edits nothing.
    void editing_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("reset");
        QTest::addColumn<QList<int>>("edit");
        QTest::newRow("editable") << int(QControlLevelsGrid::EditableStyle) << "77" << QList<int>{9, 0}
                                  << QList<int>{9, 77};
        // A typed 999 must arrive as 255, the largest value a channel byte holds.
        QTest::newRow("typed past the range") << int(QControlLevelsGrid::EditableStyle) << "999"
                                              << QList<int>{9, 0} << QList<int>{9, 255};
        QTest::newRow("monitor") << int(QControlLevelsGrid::MonitorStyle) << "77" << QList<int>{} << QList<int>{};
    }
    void editing()
    {
        QFETCH(int, style);
        QFETCH(QString, typed);
        QFETCH(QList<int>, reset);
        QFETCH(QList<int>, edit);
        QWidgetLevels levels(nullptr, 0, style == QControlLevelsGrid::EditableStyle);
        levels.show();
        QVERIFY(QTest::qWaitForWindowExposed(&levels));
        QControlLevelsGrid *grid = levels.grid();
        QSignalSpy changes(&levels, &QWidgetLevels::dmxValueChanged);
        const QPoint ten = grid->cellRect(9).center();
        // Queued before the menu event is sent, because a menu that runs its own event loop keeps
        // sendEvent from returning until it closes. The timer fires inside that loop, triggers the
        // action by its object name and closes the menu so the test can go on. In the monitor
        // style no popup is active and it does nothing.
        QTimer::singleShot(0, this, [] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                if (auto *action = menu->findChild<QAction *>(QStringLiteral("ResetValueAction")))
                    action->trigger();
                menu->close();
            }
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, ten, grid->mapToGlobal(ten));
        QApplication::sendEvent(grid, &menuEvent);
        if (reset.isEmpty()) {
            QCOMPARE(changes.count(), 0);
        } else {
            QCOMPARE(changes.count(), 1);
            QCOMPARE(changes.at(0).at(0).toInt(), reset.at(0));
            QCOMPARE(changes.at(0).at(1).toInt(), reset.at(1));
        }
        // Drops the change made by the reset, so the count below is that of the typed value.
        changes.clear();
        QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, ten);
        if (edit.isEmpty()) {
            QVERIFY(!grid->editor()->isVisible());
            return;
        }
        QVERIFY(grid->editor()->isVisible());
        QVERIFY(grid->rect().contains(grid->editor()->geometry()));
        QTest::keyClicks(grid->editor(), typed);
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        // Return and the loss of focus can both end an edit; after the two together there must
        // still be just one change.
        grid->setFocus();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), edit.at(0));
        QCOMPARE(changes.at(0).at(1).toInt(), edit.at(1));
        QVERIFY(!grid->editor()->isVisible());
    }

    // The display choice and the universe field drive the grid.
    void controls()
    {
        QWidgetLevels levels(nullptr, 0, false);
        // Entry 1 shows addresses and entry 0 values; the widget starts with addresses.
        QCOMPARE(levels.displayCombo()->currentIndex(), 1);
        QVERIFY(levels.grid()->showAddresses());
        levels.displayCombo()->setCurrentIndex(0);
        QVERIFY(!levels.grid()->showAddresses());
        QSignalSpy universes(&levels, &QWidgetLevels::universeChanged);
        levels.setUniverse(7);
        QCOMPARE(levels.universe(), 7);
        QCOMPARE(levels.grid()->universeIndex(), 6);
        QCOMPARE(universes.count(), 1);
        // Numbers outside the range are limited to its ends, not refused: 500 becomes 100 and 0
        // becomes 1.
        levels.setUniverse(500);
        QCOMPARE(levels.universe(), 100);
        levels.setUniverse(0);
        QCOMPARE(levels.universe(), 1);
    }

    // The window's field offers the universes (buses) the show has, and
    // the grid shows that universe's output bytes.
    void universeBounds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown");
        QTest::newRow("DMX, 3 universes, asked 2") << 0 << 3 << 2 << 2;
        QTest::newRow("DMX, 3 universes, asked 50") << 0 << 3 << 50 << 3;
        QTest::newRow("DMX, 1 universe, asked 100") << 0 << 1 << 100 << 1;
        QTest::newRow("LED pixel, 2 buses, asked 9") << 3 << 2 << 9 << 2;
    }
    void universeBounds()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, asked);
        QFETCH(int, shown);
        PatchTest::Rig rig;
        rig.project->setNumberOfUniverses(qMax(count, 2));
        if (kind == 0)
            rig.project->setNumberOfUniverses(count);
        else
            rig.project->setLedPixelBusCount(count);
        UniverseBufferList &outputs = kind == 0 ? rig.project->getDmxOutputs() : rig.project->getLedPixelOutputs();
        // Universe u gets 10 * u on its own channel u, so the buffers all differ and a grid
        // showing the wrong one fails. With 3 universes and 50 asked, universe 3 is shown and its
        // index 2 holds 30.
        for (int u = 1; u <= count; ++u)
            outputs.setValue(u, u, quint8(10 * u));
        QDialogLevelsGrid dialog(nullptr, kind);
        dialog.levels()->universeField()->setValue(asked);
        // Called by hand so that the bounds and the bytes are brought up to date without waiting
        // for a timer.
        dialog.onPeriodicUpdate();
        QCOMPARE(dialog.levels()->universeField()->maximum(), count);
        QCOMPARE(dialog.levels()->universe(), shown);
        QVERIFY(dialog.levels()->grid()->valuesReceived());
        QCOMPARE(levelsOf(dialog.levels()->grid()),
                 QByteArray(reinterpret_cast<const char *>(outputs.buffer(shown - 1)), outputs.getChannels()));
        QCOMPARE(dialog.levels()->grid()->value(shown - 1), 10 * shown);
    }

    // The controller keeps its widget windows raster-only (no GL driver
    // loaded at start-up); a window that holds a grid, which draws through
    // GL, still gets a GL-capable surface, and the others stay raster.
    void windowSurfaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("gl");
        QTest::newRow("plain dialog") << "plain" << false;
        QTest::newRow("levels window") << "levels" << true;
        QTest::newRow("grid in a dialog") << "grid in dialog" << true;
        QTest::newRow("grid on its own") << "grid" << true;
        QTest::newRow("grid moved into a dialog") << "grid moved" << true;
        QTest::newRow("levels window of a window with native children") << "native siblings" << true;
    }
    void windowSurfaces()
    {
        QFETCH(QString, window);
        QFETCH(bool, gl);
        // What a widget window gets where nothing forces raster.
        QDialog reference;
        reference.show();
        QVERIFY(reference.windowHandle());
        const QSurface::SurfaceType glCapable = reference.windowHandle()->surfaceType();
        // If plain windows are raster here anyway, the two expected outcomes are the same and the
        // test could tell nothing.
        if (glCapable == QSurface::RasterSurface)
            QSKIP("The platform gives widget windows no GL-capable surface");
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
        // The attribute belongs to the whole application. The guard clears it on each way out,
        // including the early return of a failed check, so later tests do not run with it.
        const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false); });
        // Keep the owner declared before the window: locals are destroyed in reverse order, so the
        // child window goes first and takes itself off its parent. The other way round, the owner
        // would delete the child and the second pointer would delete it again.
        std::unique_ptr<QWidget> owner;
        std::unique_ptr<QWidget> top;
        if (window == QLatin1String("plain")) {
            top = std::make_unique<QDialog>();
        } else if (window == QLatin1String("levels")) {
            top = std::make_unique<QDialogLevelsGrid>(nullptr, QControlLevelsGrid::DmxKind);
        } else if (window == QLatin1String("grid in dialog")) {
            top = std::make_unique<QDialog>();
            new QWidgetLevels(top.get(), QControlLevelsGrid::DmxKind, true);
        } else if (window == QLatin1String("grid")) {
            top = std::make_unique<QControlLevelsGrid>(nullptr, QControlLevelsGrid::DmxKind,
                                                       QControlLevelsGrid::MonitorStyle);
        } else if (window == QLatin1String("grid moved")) {
            top = std::make_unique<QDialog>();
            auto *grid = new QControlLevelsGrid(nullptr, QControlLevelsGrid::DmxKind, QControlLevelsGrid::MonitorStyle);
            // The grid is built with no parent and moved afterwards, so the dialog has to become
            // GL-capable on a change of parent, not just when the grid is constructed inside it.
            grid->setParent(top.get());
        } else {
            // A native child: every child the owner gets from then on has
            // its window made at once, raster.
            owner = std::make_unique<QWidget>();
            (new QWidget(owner.get()))->winId();
            top = std::make_unique<QDialogLevelsGrid>(owner.get(), QControlLevelsGrid::DmxKind);
        }
        top->show();
        // A grid may not get its surface by leaving the attribute switched off, as windows opened
        // later would then lose raster too.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
        QVERIFY(top->windowHandle());
        QCOMPARE(top->windowHandle()->surfaceType(), gl ? glCapable : QSurface::RasterSurface);
    }

    // Tools > "DMX Levels" on the demo: the window follows the engine's
    // output at every tick; a second request brings the same window
    // forward; closing the project closes it.
    void demoOutput_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind");
        QTest::newRow("DMX Levels") << "DmxLevelsAction" << 0;
        QTest::newRow("Led Pixel Levels") << "LedPixelLevelsAction" << 3;
    }
    void demoOutput()
    {
        QFETCH(QString, action);
        QFETCH(int, kind);
        QAction *entry = LevelsTest::showDemo(plan, action, QSize(1280, 900));
        QVERIFY(entry);
        QVERIFY(plan.window->toolsMenu()->actions().contains(entry));
        entry->trigger();
        const QList<QDialogLevelsGrid *> open = plan.window->findChildren<QDialogLevelsGrid *>();
        QCOMPARE(open.size(), 1);
        QDialogLevelsGrid *dialog = open.first();
        QCOMPARE(dialog->kind(), kind);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->title(), kind == 0 ? QStringLiteral("DMX Levels") : QStringLiteral("Led Pixel Levels"));
        // The first window is still open, so the count must stay at 1.
        entry->trigger();
        QCOMPARE(plan.window->findChildren<QDialogLevelsGrid *>().size(), 1);
        QControlLevelsGrid *grid = dialog->levels()->grid();

        UniverseBufferList &outputs =
            kind == 0 ? plan.project->getDmxOutputs() : plan.project->getLedPixelOutputs();
        // The demo plays.
        {
            // The engine is entered under the timer lock, here and in each tick below.
            QTimerLocker lock(QStringLiteral("levels monitor test start"));
            plan.project->startScene(TrovaPro2DemoProject::demoScene(plan.project));
        }
        bool lit = false;
        QSet<QByteArray> frames;
        for (int tick = 0; tick < 12; ++tick) {
            QByteArray sent;
            {
                QTimerLocker lock(QStringLiteral("levels monitor test tick"));
                TrovaPro2::processTask();
                // Copied under the same lock as the tick, so the bytes are those of that tick. The
                // lock is released before QTRY_COMPARE, which runs the event loop while it waits
                // for the grid to catch up.
                sent = QByteArray(reinterpret_cast<const char *>(outputs.buffer(0)), outputs.getChannels());
            }
            // True once a frame holds at least one byte that is not zero.
            lit = lit || sent.count('\0') < sent.size();
            frames.insert(sent);
            QTRY_COMPARE(levelsOf(grid), sent);
        }
        // The output moved while the window followed it.
        if (kind == 0) {
            // Required of DMX alone; for the LED pixel window it is enough that the grid matches
            // the output, even if that stays dark or still.
            QVERIFY(lit);
            QVERIFY(frames.size() > 1);
        }
        QVERIFY(grid->valuesReceived());
        // The field keeps a maximum of at least 1, even where the show has no bus.
        QCOMPARE(dialog->levels()->universeField()->maximum(), qMax(1, kind == 0 ? CShow::getNumberOfUniverses()
                                                                                 : plan.project->ledPixelBusCount()));
        // Values mode, so that the saved pictures show the levels as numbers.
        dialog->levels()->displayCombo()->setCurrentIndex(0);
        levelsShot(dialog, kind == 0 ? QStringLiteral("levels-dmx.png") : QStringLiteral("levels-ledpixel.png"));
        if (kind == 0)
            levelsShot(plan.window, QStringLiteral("levels-window.png"), dialog);

        // The pointer turns null when the dialog is deleted, which proves more than being hidden.
        // The check waits because the deletion may come from the event loop; dialog and grid must
        // not be used after this.
        QPointer<QDialogLevelsGrid> watched(dialog);
        emit plan.window->forceCloseDialog();
        QTRY_VERIFY(watched.isNull());
    }
};

QTEST_MAIN(TestLevelsMonitor)
#include "tst_levelsmonitor.moc"
