// A project saved with fixtures laid out on its plan, opened again as the
// program opens one (named on its command line, and by File > Open) in
// windows of 1600 x 1000 and 1366 x 768 on a display of the test's own
// with its window manager: the plan shows every fixture at once, without
// "Scale to fit". One laid out far from the others, or all of them far from
// where the plan's view starts, are brought into sight too.

#include "NewProjectTestSupport.h"

#include "OwnDisplay.h"

using namespace newprojecttest;

class TestPlanOpened : public QObject, private NewProjectWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    QTemporaryDir dir;

    // Every fixture's item lies wholly inside the plan, where a beam is drawn.
    bool everyFixtureInSight(QString *why) const
    {
        const QRect canvas = plan->canvas()->rect();
        const QImage picture = plan->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (CFixture *fixture : project()->getFixtures()->toList()) {
            const QRect box = fixturesOnPlan({fixture});
            if (box.isEmpty() || !canvas.contains(box)) {
                *why = QStringLiteral("%1 at %2,%3 %4x%5, plan %6x%7")
                           .arg(fixture->getName())
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(canvas.width())
                           .arg(canvas.height());
                return false;
            }
            // The unlit beam's black, not the plan's light grey.
            if (QColor(picture.pixel(box.center())).lightness() > 100) {
                *why = fixture->getName() + QStringLiteral(" not drawn");
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the windows are shown on a display of the test's own");
        QVERIFY(dir.isValid());
        setUpNodes();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    void fixturesInSightAfterOpening_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QPoint>("movedBy"); // the last fixture, or all, in plan units
        QTest::addColumn<bool>("all");
        QTest::newRow("1600 x 1000, command line") << QSize(1600, 1000) << true << QPoint() << false;
        QTest::newRow("1366 x 768, command line") << QSize(1366, 768) << true << QPoint() << false;
        QTest::newRow("1366 x 768, File > Open") << QSize(1366, 768) << false << QPoint() << false;
        QTest::newRow("1600 x 1000, one far away") << QSize(1600, 1000) << false << QPoint(3000, 2000) << false;
        QTest::newRow("1366 x 768, all far away") << QSize(1366, 768) << true << QPoint(-4000, 2500) << true;
        // As main() shows the window: 1024 x 768, then maximised.
        QTest::newRow("maximised, command line") << QSize() << true << QPoint() << false;
    }
    void fixturesInSightAfterOpening()
    {
        QFETCH(QSize, size);
        QFETCH(bool, commandLine);
        QFETCH(QPoint, movedBy);
        QFETCH(bool, all);
        start(false);
        addPatched(1, 12);
        QCOMPARE(project()->getNumberOfFixtures(), 12);
        const QList<CFixture *> fixtures = project()->getFixtures()->toList();
        for (CFixture *fixture : all ? fixtures : fixtures.mid(fixtures.size() - 1))
            fixture->setPosition(fixture->getPosition() + movedBy);
        const QString path = dir.filePath(QStringLiteral("plan-%1.arc2").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(window->saveFile(path));
        drop();

        build(new TrovaPro2ProgramHost, size.isValid() ? size : QSize(1024, 768));
        if (!size.isValid()) {
            window->showMaximized();
            QTRY_VERIFY(window->width() > 1024);
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (commandLine) {
            TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath(), path});
            window->projectOpened();
        } else {
            TrovaPro2::instance()->handleArguments({QCoreApplication::applicationFilePath()});
            window->projectOpened();
            QVERIFY(window->openFile(path, false));
        }
        QCOMPARE(project()->getNumberOfFixtures(), 12);
        refreshAfterATick();
        QString why;
        QTRY_VERIFY2(everyFixtureInSight(&why), qPrintable(why));
        // Only the view moved: nothing to save.
        QVERIFY(!window->isWindowModified());
        shot(QStringLiteral("plan-opened-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestPlanOpened>(argc, argv, [own](TestPlanOpened &test) { test.onOwnDisplay = own; });
}

#include "tst_planopened.moc"
