// The main window's floating tool windows as a user sees them, on a display
// with a window manager: the window in its frame shown maximised as the
// controller starts, and a borderless dialog (as the device wizard is) asked
// for as a floating window while the window comes up, and again and again
// while it shows, as each device the detection finds asks for the wizard.
#include "MainWindowTestSupport.h"

#include "DisplayWindows.h"
#include "OwnDisplay.h"
#include "QDialogBorderless.h"
#include "QMainWindowBorderless.h"
#include "TestScreenshots.h"
#include "TrovaPro2StartUp.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

using namespace mainwindowtest;
using testsupport::DisplayWindows;

namespace {
// A colour found nowhere else on the screen, on a patch at the dialog's
// top-left.
const QRgb kFloatingPatch = qRgb(255, 0, 255);
} // namespace

class tst_floatingwindows : public QObject
{
    Q_OBJECT
public:
    tst_floatingwindows(bool windowManaged, const QString &display)
        : m_windowManaged(windowManaged)
        , m_x(display)
    {
    }

    // When the dialog is asked for.
    enum When { BeforeTheWindowShows, AsTheWindowIsShown, OnceTheWindowShows };
    Q_ENUM(When)

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void askedForAsTheWindowComesUpItShowsCentredOverIt_data();
    void askedForAsTheWindowComesUpItShowsCentredOverIt();
    void askedForAgainWhileShownItStaysUp_data();
    void askedForAgainWhileShownItStaysUp();

private:
    // The window in its frame, shown maximised as the controller shows it.
    void showWindow();
    // The borderless dialog with its patch, made without a parent (as the
    // wizard is) and not yet shown.
    QDialogBorderless *makeDialog();
    // Waits until the dialog shows, managed, on the screen; false when it
    // does not within a while.
    bool waitUntilShown(QDialogBorderless *dialog);
    // The main window as the screen shows it (its frame's window, less the
    // frame's title bar).
    QRect windowShown();

    bool m_windowManaged = false;
    DisplayWindows m_x;
    Window w;
    QPointer<QMainWindowBorderless> m_frame;
    QPointer<QDialogBorderless> m_dialog;
    QWidget *m_patch = nullptr;
};

void tst_floatingwindows::initTestCase()
{
    QVERIFY2(m_windowManaged, "needs Xvfb and openbox (scripts/packages.txt)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_x.isConnected());
    installProgramStyle(&w.settings);
}

void tst_floatingwindows::init()
{
    w.setUp();
    m_frame = TrovaPro2StartUp::createFrame(w.window, *static_cast<QKvlStyle *>(QKvlStyle::instance()));
}

void tst_floatingwindows::cleanup()
{
    // The dialog is the window's (its tool window) and goes with it.
    w.tearDown();
    delete m_frame.data();
    QTRY_VERIFY_WITH_TIMEOUT(!DisplayWindows::shownAt(m_x.screenshot(), kFloatingPatch).isValid(), 5000);
}

void tst_floatingwindows::showWindow()
{
    TrovaPro2StartUp::showFrame(m_frame);
}

QDialogBorderless *tst_floatingwindows::makeDialog()
{
    auto *dialog = new QDialogBorderless(nullptr, QDialogButtonBox::Close);
    dialog->setTitle(QStringLiteral("Device import"));
    auto *content = new QWidget;
    content->setMinimumSize(560, 315);
    dialog->setContentWidget(content);
    dialog->setResizable(true);
    m_patch = DisplayWindows::addPatch(dialog, kFloatingPatch);
    m_dialog = dialog;
    return dialog;
}

bool tst_floatingwindows::waitUntilShown(QDialogBorderless *dialog)
{
    return QTest::qWaitFor(
        [&] {
            if (!dialog->isVisible() || !dialog->internalWinId())
                return false;
            const DisplayWindows::Window shown = m_x.window(quint32(dialog->internalWinId()));
            return shown.viewable && shown.managed
                   && DisplayWindows::shownAt(m_x.screenshot(), kFloatingPatch).isValid();
        },
        10000);
}

QRect tst_floatingwindows::windowShown()
{
    const DisplayWindows::Window frame = m_x.window(quint32(m_frame->internalWinId()));
    // Where the main window is in its frame, once the frame has taken in its
    // size.
    if (!QTest::qWaitFor([&] { return m_frame->geometry() == frame.geometry; }, 5000))
        return QRect();
    const QPoint inFrame = w.window->mapTo(m_frame.data(), QPoint(0, 0));
    return QRect(frame.geometry.topLeft() + inFrame, w.window->size());
}

void tst_floatingwindows::askedForAsTheWindowComesUpItShowsCentredOverIt_data()
{
    QTest::addColumn<When>("when");
    QTest::newRow("before the window shows") << BeforeTheWindowShows;
    QTest::newRow("as the window is shown") << AsTheWindowIsShown;
    QTest::newRow("once the window shows") << OnceTheWindowShows;
}

// However soon it is asked for, the dialog first shows centred over the
// window as the window shows, maximised, and it keeps its own borderless
// frame (the window manager puts none around it).
void tst_floatingwindows::askedForAsTheWindowComesUpItShowsCentredOverIt()
{
    QFETCH(When, when);
    QDialogBorderless *dialog = makeDialog();
    if (when == BeforeTheWindowShows)
        w.window->showFloatingWidget(dialog);
    showWindow();
    if (when == AsTheWindowIsShown)
        w.window->showFloatingWidget(dialog);
    if (when == OnceTheWindowShows) {
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.data()));
        QTRY_COMPARE_WITH_TIMEOUT(m_x.window(quint32(m_frame->internalWinId())).geometry,
                                  QRect(QPoint(0, 0), m_x.screenSize()), 10000);
        w.window->showFloatingWidget(dialog);
    }
    QVERIFY(waitUntilShown(dialog));

    const QImage screen = m_x.screenshot();
    testsupport::TestScreenshots::keep(screen, QStringLiteral("floatingwindows-%1.png").arg(int(when)));
    // The window shows maximised.
    QCOMPARE(m_x.window(quint32(m_frame->internalWinId())).geometry, QRect(QPoint(0, 0), m_x.screenSize()));
    const DisplayWindows::Window shown = m_x.window(quint32(dialog->internalWinId()));
    const QRect window = windowShown();
    const QPoint off = shown.geometry.center() - window.center();
    QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("dialog shown at %1, window at %2")
                                                        .arg(DisplayWindows::rectText(shown.geometry),
                                                             DisplayWindows::rectText(window))));
    // The patch shows where the dialog is.
    const QRect patch = DisplayWindows::shownAt(screen, kFloatingPatch);
    QCOMPARE(patch, QRect(shown.geometry.topLeft() + m_patch->pos(), m_patch->size()));
    const QMargins none;
    QVERIFY2(shown.frame == none, "the window manager put a frame around the dialog");
}

void tst_floatingwindows::askedForAgainWhileShownItStaysUp_data()
{
    QTest::addColumn<int>("times");
    QTest::newRow("twice more") << 2;
    QTest::newRow("five times more") << 5;
}

// Asked for again while it shows, in quick succession, the dialog is never
// withdrawn from the window manager (mapped anew, the manager could leave it
// unmapped for good): it stays up where it was and still shows at the end.
void tst_floatingwindows::askedForAgainWhileShownItStaysUp()
{
    QFETCH(int, times);
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.data()));
    QDialogBorderless *dialog = makeDialog();
    w.window->showFloatingWidget(dialog);
    QVERIFY(waitUntilShown(dialog));
    const quint32 id = quint32(dialog->internalWinId());
    const QRect first = m_x.window(id).geometry;
    m_x.watchUnmaps(id);

    for (int i = 0; i < times; ++i) {
        w.window->showFloatingWidget(dialog);
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_x.unmaps(id), 0);
    QVERIFY(waitUntilShown(dialog));
    QCOMPARE(quint32(dialog->internalWinId()), id);
    QCOMPARE(m_x.window(id).geometry, first);
    QCOMPARE(m_x.unmaps(id), 0);
}

int main(int argc, char **argv)
{
    // The windows run on a display of their own with a window manager.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1600, 1000));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_floatingwindows test(display.windowManaged(), display.name);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_floatingwindows.moc"
