// The visualizer opened from the controller's menu (Tools > Open 3D
// visualizer) beside the demo: the visualizer program starts and asks
// whether to import the demo's patch, in a box that shows its question;
// answered Yes, its build view shows the side views' captions.

#include "DemoEngineTestSupport.h"

#include "CCom3D2.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "DisplayWindows.h"
#include "MenuByMouse.h"
#include "OwnDisplay.h"
#include "TestScreenshots.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2VisualizerLink.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>

#include <sys/types.h>

namespace {

using Window = testsupport::DisplayWindows::Window;

// The visualizer programs this run started: their process ids, found by the
// link's key prefix in their environment (they run detached).
QList<pid_t> visualizerOpenPrograms(const QString &prefix)
{
    QList<pid_t> found;
    const QByteArray wanted = "COM3D2_KEY_PREFIX=" + prefix.toLocal8Bit();
    const QString program = QFileInfo(QStringLiteral(VISCORA2_PROGRAM)).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).canonicalFilePath() != program)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(wanted))
            found << pid;
    }
    return found;
}

// The visualizer's question box: shown over its window, titled with the
// program's name (its window's title goes on with the project's).
Window visualizerOpenQuestion(testsupport::DisplayWindows &windows)
{
    for (const Window &w : windows.managed()) {
        if (w.viewable && w.transientFor != 0 && w.title.startsWith(QLatin1String("Viscora 2"))
            && !w.title.startsWith(QLatin1String("Viscora 2 - ")))
            return w;
    }
    return Window();
}

// The share of the area's pixels that are not black.
double visualizerOpenDrawnShare(const QImage &screen, const QRect &area)
{
    const QRect inside = area.intersected(screen.rect());
    if (inside.isEmpty())
        return 0.0;
    int drawn = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            drawn += (screen.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
    return double(drawn) / double(inside.width() * inside.height());
}

// Pixels of the fixtures' orange bodies in the area.
int visualizerOpenOrangePixels(const QImage &screen, const QRect &area)
{
    const QRect inside = area.intersected(screen.rect());
    int orange = 0;
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            const QRgb p = screen.pixel(x, y);
            orange += qRed(p) > 170 && qGreen(p) > 50 && qGreen(p) < 130 && qBlue(p) < 60 ? 1 : 0;
        }
    }
    return orange;
}

// Whether the process has ended: gone, or every thread of it a zombie (its
// files, and so its hold on the link's segments, go with its last thread;
// it may stay a zombie where nothing reaps a detached program).
bool visualizerOpenEnded(pid_t pid)
{
    const QDir threads(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(threads.filePath(thread + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("State:") && !line.contains("Z (zombie)") && !line.contains("X (dead)"))
                return false;
        }
    }
    return true;
}

// Ends the visualizer programs this run started (SIGKILL: their scene is
// modified and they would ask to save it) and waits until they have.
bool visualizerOpenEndPrograms(const QString &prefix)
{
    const QList<pid_t> programs = visualizerOpenPrograms(prefix);
    for (pid_t pid : programs)
        ::kill(pid, SIGKILL);
    return QTest::qWaitFor(
        [&programs] { return std::all_of(programs.cbegin(), programs.cend(), visualizerOpenEnded); }, 10000);
}

// The middles of the tool bar's buttons, left to right: the columns of the
// band where the picture differs from the bar's own colour, each run of them
// one icon (runs closer than 4 pixels are one).
QVector<int> visualizerOpenToolIcons(const QImage &screen, const QRect &band)
{
    QHash<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            ++counts[screen.pixel(x, y) & 0xffffff];
    QRgb bar = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(bar))
            bar = it.key();
    const auto differs = [&](int x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const QRgb p = screen.pixel(x, y);
            if (qAbs(qRed(p) - qRed(bar)) > 12 || qAbs(qGreen(p) - qGreen(bar)) > 12
                || qAbs(qBlue(p) - qBlue(bar)) > 12)
                return true;
        }
        return false;
    };
    QVector<int> middles;
    int start = -1;
    int last = -10;
    for (int x = band.left(); x <= band.right(); ++x) {
        if (!differs(x))
            continue;
        if (x - last >= 4) {
            if (start >= 0)
                middles << (start + last) / 2;
            start = x;
        }
        last = x;
    }
    if (start >= 0)
        middles << (start + last) / 2;
    return middles;
}

// The lower left view's bottom row in the window (the first black row above
// the status line, at the view's left), or -1 while the window shows no
// such view (in live view the perspective view fills it, never black).
int visualizerOpenLowerLeftViewBottom(const QImage &screen, const Window &window)
{
    const int x = window.geometry.left() + 12;
    for (int y = window.geometry.bottom(); y > window.geometry.bottom() - 120; --y) {
        if ((screen.pixel(x, y) & 0xffffff) == 0)
            return y;
    }
    return -1;
}

// Pixels of writing in the lower left view's corner, where its caption is:
// brighter than the view's black.
int visualizerOpenCaptionPixels(const QImage &screen, const Window &window, int viewBottom)
{
    int lit = 0;
    for (int y = viewBottom - 28; y < viewBottom - 2; ++y) {
        for (int x = window.geometry.left() + 8; x < window.geometry.left() + 130; ++x) {
            const QRgb p = screen.pixel(x, y);
            lit += qMax(qRed(p), qMax(qGreen(p), qBlue(p))) > 40 ? 1 : 0;
        }
    }
    return lit;
}

} // namespace

class tst_VisualizerOpen : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QTemporaryDir visualizerData;
    demoenginetest::DemoEngine engine;
    CCom3D2 *link = nullptr;
    QString prefix;

private slots:
    void initTestCase()
    {
        prefix = QStringLiteral("tvo%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        // The visualizer the menu starts inherits the prefix.
        qputenv("COM3D2_KEY_PREFIX", prefix.toLocal8Bit());
        Com3D2_SharedSettings::setProgramFolder(QStringLiteral(TROVAPRO2_PROGRAM_FOLDER));
    }
    void cleanupTestCase()
    {
        visualizerOpenEndPrograms(prefix);
        Com3D2_SharedSettings::setProgramFolder(QString());
        com3d2::setKeyPrefix(QString());
    }
    void cleanup()
    {
        // The visualizer holds a modified scene and would ask to save it:
        // it is stopped before the link goes, whose close then removes the
        // segments.
        QVERIFY(visualizerOpenEndPrograms(prefix));
        engine.tearDown();
        if (link)
            link->stopPolling();
        delete link;
        link = nullptr;
    }

    void theSideViewsShowTheirCaptions()
    {
        QVERIFY(dir.isValid() && visualizerData.isValid());
        if (!Com3D2_SharedSettings::visualizerExists())
            QSKIP("The visualizer program is not built beside the controller.");
        link = TrovaPro2VisualizerLink::create(nullptr);
        QVERIFY(engine.setUp(dir, true));
        QVERIFY(TrovaPro2VisualizerLink::publishFixtures(engine.project));
        TrovaPro2ProgramHost host;
        host.attachWindow(engine.window);
        engine.window->resize(900, 700);
        engine.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(engine.window));
        auto *open = engine.window->findChild<QAction *>(QStringLiteral("openVisualizerAction"));
        QVERIFY(open);

        // The visualizer keeps its settings in a folder of this test's own.
        const bool dataHomeSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", visualizerData.path().toLocal8Bit());
        const bool chosen = testsupport::chooseInMenuBar(engine.window->menuBar(), open);
        if (dataHomeSet)
            qputenv("XDG_DATA_HOME", dataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        QVERIFY(chosen);

        // The import question, drawn (the box's own background, not the
        // black of a window that draws nothing), answered Yes by mouse. It
        // comes during the start-up: the splash screen, over every window
        // while it fades, has gone first.
        testsupport::DisplayWindows windows;
        Window question;
        const auto asked = [&] {
            question = visualizerOpenQuestion(windows);
            return !question.isNull() && !windows.find(QStringLiteral("VISCORA 2")).viewable
                   && visualizerOpenDrawnShare(windows.screenshot(), question.geometry) > 0.5;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(asked(), qPrintable(question.title), 30000);
        const QRect yesArea(question.geometry.center().x() + question.geometry.width() / 4,
                            question.geometry.center().y(), question.geometry.width() / 4,
                            question.geometry.height() / 2);
        const QRect yes = testsupport::DisplayWindows::buttonFaceIn(windows.screenshot(), yesArea, 16);
        QVERIFY(testsupport::TestScreenshots::keep(windows.screenshot(), QStringLiteral("visualizer-import-question.png")));
        QVERIFY(!yes.isEmpty());
        QVERIFY(windows.click(yes.center()));

        // The visualizer's window, once it has imported the patch (its
        // project is then modified).
        Window visualizer;
        const auto imported = [&] {
            visualizer = windows.find(QStringLiteral("Viscora 2 - "));
            return visualizer.viewable && visualizer.title.contains(QLatin1String("project*"));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(imported(), qPrintable(visualizer.title), 60000);
        QVERIFY(link->settings()->isVisualizerStarted());
        // The import has ended (its busy indicator dims the window while it
        // runs) once the demo's fixtures are drawn, orange, in the 3D view.
        QTRY_VERIFY_WITH_TIMEOUT(visualizerOpenOrangePixels(windows.screenshot(), visualizer.geometry) > 200, 60000);

        // Build view: its button is the tool bar's third, after undo and redo.
        const QRect band(visualizer.geometry.left() + 10, visualizer.geometry.top() + 42, 400, 24);
        const QVector<int> icons = visualizerOpenToolIcons(windows.screenshot(), band);
        QVERIFY2(icons.size() >= 3, qPrintable(QString::number(icons.size())));
        QVERIFY(windows.click(QPoint(icons.at(2), band.center().y())));
        int bottom = -1;
        QTRY_VERIFY_WITH_TIMEOUT((bottom = visualizerOpenLowerLeftViewBottom(windows.screenshot(), visualizer)) > 0,
                                 20000);

        // "Right view" written in the corner of the lower left view.
        QTRY_VERIFY_WITH_TIMEOUT(visualizerOpenCaptionPixels(windows.screenshot(), visualizer, bottom) >= 20, 20000);
        QVERIFY(testsupport::TestScreenshots::keep(windows.screenshot(), QStringLiteral("visualizer-from-controller.png")));
    }
};

int main(int argc, char **argv)
{
    // The windows, the controller's and the visualizer's, run on a display
    // of their own with a window manager.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1600, 1000));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_VisualizerOpen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_visualizeropen.moc"
