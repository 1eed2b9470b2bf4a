// The DALI debug window shows the DALI log of the DALI control manager, one
// line per 20-pixel band from the top, and stays white without a manager or
// log; the Tools entry "DALI Debug" opens it tall enough for a full log
// where the screen has room, and what does not fit scrolls with the newest
// line in view; a second time the entry brings the same window forward.

#include "QDialogDaliDebug.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlGearwick.h"
#include "TestScreenshots.h"
#include "TrovaPro2DaliDebug.h"

#include "CDaliAction.h"
#include "CDaliActionKinds.h"
#include "IDaliRack.h"
#include "sDaliCommand.h"
#include "sDaliTarget.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

class DaliDebugTestRack : public IDaliRack
{
public:
    DaliDebugTestRack()
        : action(createDaliAction(-1, this))
    {
    }
    CDaliAction *daliAction() const override { return action.get(); }
    const QList<sDaliTarget> &daliTargets() const override { return targets; }
    QList<sDaliTarget> targets{sDaliTarget(4, 0, 0)};
    std::unique_ptr<CDaliAction> action;
};

bool daliDebugIsWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

} // namespace

class TestDialogDaliDebug : public QObject
{
    Q_OBJECT

private slots:
    void whiteWithoutManagerOrLog()
    {
        QCOMPARE(daliCommandManager(), nullptr);
        QDialogDaliDebug dialog;
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.minimumSize() == QSize(300, 200));
        QVERIFY(daliDebugIsWhite(dialog.grab().toImage()));
        QtKvlGearwick gearwick;
        QVERIFY(daliDebugIsWhite(dialog.grab().toImage()));
        QVERIFY(dialog.shownLines().isEmpty());
    }

    void showsTheLogLines()
    {
        QtKvlGearwick gearwick;
        DaliDebugTestRack rack;
        rack.action->insertCommand(new sDaliCommand({}, 1, 0, 200));
        rack.action->insertCommand(new sDaliCommand({}, 2, 0, 0));
        gearwick.logCommands(rack.action.get(), 0);
        QDialogDaliDebug dialog;
        dialog.resize(400, 300);
        const QImage image = dialog.grab().toImage();
        QCOMPARE(dialog.shownLines(), gearwick.logLines());
        QCOMPARE(dialog.shownLines().size(), 2);
        QVERIFY(dialog.shownLines().at(1).endsWith(QLatin1String(" : BROADCAST BUS(1) - OFF(0)")));
        // Text in the first two bands (y 10 to 50), nothing below.
        QVERIFY(!daliDebugIsWhite(image.copy(0, 10, image.width(), 40)));
        QVERIFY(daliDebugIsWhite(image.copy(0, 52, image.width(), image.height() - 52)));
    }

    void newestLineStaysInView_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("as the Tools entry opens it") << 0;
        QTest::newRow("made small") << 200;
    }
    void newestLineStaysInView()
    {
        QFETCH(int, height);
        QtKvlGearwick gearwick;
        DaliDebugTestRack rack;
        for (int i = 0; i < QtKvlGearwick::MaxLogLines + 5; ++i)
            rack.action->insertCommand(new sDaliCommand({}, 1, 0, quint8(i)));
        gearwick.logCommands(rack.action.get(), 0);
        QCOMPARE(gearwick.logLines().size(), QtKvlGearwick::MaxLogLines);
        QTrovaPro2MainWindow window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDialogDaliDebug *dialog = TrovaPro2DaliDebug::open(&window);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QRect room = window.screen()->availableGeometry();
        QVERIFY(dialog->height() <= room.height());
        // All of a full log where the screen has the room for it.
        if (room.height() >= QDialogDaliDebug::fullHeight() + 40)
            QCOMPARE(dialog->height(), QDialogDaliDebug::fullHeight());
        if (height > 0)
            dialog->resize(dialog->width(), height);
        const QImage image = dialog->grab().toImage();
        const QStringList shown = dialog->shownLines();
        QCOMPARE(shown, gearwick.logLines());
        // The newest line is drawn inside the window.
        const QRect newest = dialog->lineRect(shown.size() - 1);
        QVERIFY2(newest.top() >= 0 && newest.bottom() < dialog->height(),
                 qPrintable(QStringLiteral("newest line at %1-%2 of %3")
                                .arg(newest.top()).arg(newest.bottom()).arg(dialog->height())));
        QVERIFY(!daliDebugIsWhite(image.copy(0, newest.top(), image.width() - dialog->scrollBar()->width(),
                                             newest.height())));
        const bool fits = dialog->height() >= QDialogDaliDebug::fullHeight();
        QCOMPARE(dialog->scrollBar()->isVisible(), !fits);
        if (!fits) {
            // The oldest lines are above; scrolled to the top they show.
            QVERIFY(dialog->lineRect(0).bottom() < 0);
            dialog->scrollBar()->setValue(0);
            dialog->grab();
            QCOMPARE(dialog->lineRect(0).top(), QDialogDaliDebug::Margin);
        }
        QVERIFY(testsupport::TestScreenshots::keep(
            image, QStringLiteral("dali-debug-%1.png").arg(height > 0 ? "small" : "opened")));
        dialog->close();
    }

    void toolsEntryOpensOneWindow()
    {
        QTrovaPro2MainWindow window;
        TrovaPro2DaliDebug::install(&window);
        auto *action = window.findChild<QAction *>(QStringLiteral("DaliDebugAction"));
        QVERIFY(action);
        QVERIFY(window.toolsMenu()->actions().contains(action));
        action->trigger();
        QCOMPARE(window.findChildren<QDialogDaliDebug *>().size(), 1);
        QDialogDaliDebug *first = window.findChildren<QDialogDaliDebug *>().first();
        QVERIFY(first->isVisible());
        action->trigger();
        QCOMPARE(window.findChildren<QDialogDaliDebug *>().size(), 1);
        QCOMPARE(TrovaPro2DaliDebug::open(&window), first);
        first->close();
    }
};

QTEST_MAIN(TestDialogDaliDebug)
#include "tst_dialogdalidebug.moc"
