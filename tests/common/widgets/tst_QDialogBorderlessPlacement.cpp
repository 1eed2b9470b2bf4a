#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "DisplayWindows.h"
#include "KitTestSupport.h"
#include "OwnDisplay.h"
#include "QBorderlessMessageBox.h"
#include "QDialogBorderless.h"
#include "QKvlComboBox.h"

// Dialogs and their pop-up lists on a display with a window manager, as a
// user sees them: where a dialog shows on its first showing (found on the
// screen by a patch of colour in it) is where the program keeps it, and the
// list of a combo opened with the mouse shows at the combo.

namespace {

using testsupport::DisplayWindows;

// Colours found nowhere else on the screen.
const QRgb kPatch = qRgb(255, 0, 255);
const QRgb kUnderPatch = qRgb(255, 255, 0);
const QRgb kList = qRgb(0, 255, 255);
// Dialogs made and shown in turn for each row: each one's first showing.
const int kRounds = 3;

// Where the colour shows on the screen, or an empty rectangle.
QRect shownAt(QRgb colour)
{
    return DisplayWindows::shownAt(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), colour);
}

// Where the widget shows, from where the patch shows.
QRect shownRect(const QWidget *widget, const QWidget *patch, const QRect &patchShown)
{
    const QPoint offset = widget->mapTo(widget->window(), QPoint(0, 0)) - patch->mapTo(patch->window(), QPoint(0, 0));
    return QRect(patchShown.topLeft() + offset, widget->size());
}

} // namespace

class tst_QDialogBorderlessPlacement : public QObject
{
    Q_OBJECT
public:
    explicit tst_QDialogBorderlessPlacement(bool windowManaged)
        : m_windowManaged(windowManaged)
    {
    }

    // How a dialog comes up.
    enum Kind { OverWindow, MessageBox, FromDialog, Remembered, WithoutParent };
    Q_ENUM(Kind)

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void firstShowingIsWhereItIsKept_data();
    void firstShowingIsWhereItIsKept();
    void firstListOpensAtItsCombo_data();
    void firstListOpensAtItsCombo();

private:
    // The dialog of the kind, with a combo of the items, shown (not yet
    // mapped); a dialog it comes from is kept in m_under.
    QDialogBorderless *showDialog(Kind kind, int items, int current);
    // Closes them, and waits until their patches have left the screen.
    void closeDialogs();

    bool m_windowManaged = false;
    KitTestHost m_host;
    std::unique_ptr<QWidget> m_window;
    QPointer<QDialogBorderless> m_under;
    QPointer<QDialogBorderless> m_dialog;
    QKvlComboBox *m_combo = nullptr;
    QWidget *m_patch = nullptr;
    QWidget *m_underPatch = nullptr;
};

void tst_QDialogBorderlessPlacement::initTestCase()
{
    QVERIFY2(m_windowManaged, "needs Xvfb and openbox (scripts/packages.txt)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QDialogBorderlessPlacement::init()
{
    // The program's window, placed and managed before any dialog comes.
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("Window"));
    m_window->setGeometry(180, 140, 1100, 720);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_host.window = m_window.get();
}

void tst_QDialogBorderlessPlacement::cleanup()
{
    closeDialogs();
    m_host.window = nullptr;
    m_window.reset();
}

void tst_QDialogBorderlessPlacement::closeDialogs()
{
    delete m_dialog.data();
    delete m_under.data();
    m_combo = nullptr;
    m_patch = nullptr;
    m_underPatch = nullptr;
    // What was under them is drawn again.
    QTRY_VERIFY_WITH_TIMEOUT(!shownAt(kPatch).isValid() && !shownAt(kUnderPatch).isValid(), 5000);
}

QDialogBorderless *tst_QDialogBorderlessPlacement::showDialog(Kind kind, int items, int current)
{
    QWidget *parent = kind == WithoutParent ? nullptr : m_window.get();
    if (kind == FromDialog) {
        m_under = new QDialogBorderless(m_window.get(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        m_under->setTitle(QStringLiteral("Variables"));
        m_under->setFixedSize(700, 460);
        m_underPatch = DisplayWindows::addPatch(m_under.data(), kUnderPatch);
        m_under->show();
        if (!QTest::qWaitForWindowExposed(m_under.data()))
            return nullptr;
        parent = m_under.data();
    }
    QDialogBorderless *dialog = nullptr;
    if (kind == MessageBox) {
        dialog = new QBorderlessMessageBox(parent, QStringLiteral("Question"),
                                           QStringLiteral("Would you like to open the guide?"),
                                           QDialogButtonBox::Yes | QDialogButtonBox::No);
    } else {
        dialog = new QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        dialog->setTitle(kind == Remembered ? QStringLiteral("Placed") : QStringLiteral("Location"));
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->addSpacing(40);
        m_combo = new QKvlComboBox(row);
        for (int i = 0; i < items; ++i)
            m_combo->addItem(QStringLiteral("City %1").arg(i));
        m_combo->setCurrentIndex(current);
        m_combo->setMinimumWidth(260);
        m_combo->view()->setStyleSheet(QStringLiteral("QAbstractItemView { background: #00ffff; }"));
        layout->addWidget(m_combo);
        dialog->setContentWidget(row);
    }
    if (kind == Remembered) {
        // Where the user left it the last time.
        QDialogBorderless earlier;
        earlier.setTitle(QStringLiteral("Placed"));
        earlier.move(260, 330);
        earlier.saveWindowGeometry();
        dialog->setGeometryRemembered();
    }
    m_patch = DisplayWindows::addPatch(dialog, kPatch);
    m_dialog = dialog;
    dialog->show();
    return dialog;
}

void tst_QDialogBorderlessPlacement::firstShowingIsWhereItIsKept_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("dialog over the window") << OverWindow;
    QTest::newRow("message box over the window") << MessageBox;
    QTest::newRow("dialog opened from a dialog") << FromDialog;
    QTest::newRow("dialog at its remembered place") << Remembered;
    QTest::newRow("dialog without a parent") << WithoutParent;
}

// The patch shows where the dialog keeps it, and the dialog where it was
// meant to: centred on what it came from, or at its remembered place.
void tst_QDialogBorderlessPlacement::firstShowingIsWhereItIsKept()
{
    QFETCH(Kind, kind);
    for (int round = 0; round < kRounds; ++round) {
        closeDialogs();
        if (QTest::currentTestFailed())
            return;
        QDialogBorderless *dialog = showDialog(kind, 5, 0);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QRect patch;
        QTRY_VERIFY((patch = shownAt(kPatch)).isValid());
        const QRect kept(m_patch->mapToGlobal(QPoint(0, 0)), m_patch->size());
        QVERIFY2(patch == kept, qPrintable(QStringLiteral("dialog %1: patch shown at %2, kept at %3")
                                               .arg(round)
                                               .arg(DisplayWindows::rectText(patch), DisplayWindows::rectText(kept))));

        const QRect shown = shownRect(dialog, m_patch, patch);
        QRect around;
        if (kind == WithoutParent)
            around = dialog->screen()->availableGeometry();
        else if (kind == FromDialog)
            around = shownRect(m_under.data(), m_underPatch, shownAt(kUnderPatch));
        else
            around = m_window->geometry();
        // Centred: a frameless dialog gets no frame of the window manager, and
        // no room is left for one.
        const QPoint off = kind == Remembered ? shown.topLeft() - QPoint(260, 330) : around.center() - shown.center();
        const bool placed = off.manhattanLength() <= 1;
        QVERIFY2(placed, qPrintable(QStringLiteral("dialog %1 shown at %2, around %3")
                                        .arg(round)
                                        .arg(DisplayWindows::rectText(shown), DisplayWindows::rectText(around))));
    }
}

void tst_QDialogBorderlessPlacement::firstListOpensAtItsCombo_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("current");
    QTest::newRow("over the window") << OverWindow << 12 << 3;
    QTest::newRow("over the window, deep in a long list") << OverWindow << 400 << 300;
    QTest::newRow("dialog opened from a dialog") << FromDialog << 12 << -1;
    QTest::newRow("dialog without a parent") << WithoutParent << 3 << 1;
}

// Opened once with the mouse, the list shows over or beside its combo.
void tst_QDialogBorderlessPlacement::firstListOpensAtItsCombo()
{
    QFETCH(Kind, kind);
    QFETCH(int, items);
    QFETCH(int, current);
    for (int round = 0; round < kRounds; ++round) {
        closeDialogs();
        if (QTest::currentTestFailed())
            return;
        QDialogBorderless *dialog = showDialog(kind, items, current);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QRect patch;
        QTRY_VERIFY((patch = shownAt(kPatch)).isValid());
        const QRect combo = shownRect(m_combo, m_patch, patch);

        QTest::mouseClick(m_combo, Qt::LeftButton);
        QTRY_VERIFY(m_combo->view()->isVisible());
        QRect list;
        QTRY_VERIFY((list = shownAt(kList)).isValid());
        QVERIFY2(list.adjusted(-4, -4, 4, 4).intersects(combo),
                 qPrintable(QStringLiteral("dialog %1: list shown at %2, combo at %3")
                                .arg(round)
                                .arg(DisplayWindows::rectText(list), DisplayWindows::rectText(combo))));
        m_combo->hidePopup();
        QTRY_VERIFY(!shownAt(kList).isValid());
    }
}

int main(int argc, char **argv)
{
    // The windows run on a display of their own with a window manager.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1600, 1000));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_QDialogBorderlessPlacement test(display.windowManaged());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QDialogBorderlessPlacement.moc"
