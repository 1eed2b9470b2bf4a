// The four 3D views of the main window with the real renderer, on the
// virtual display: each in its cell (perspective and top view above, right
// and front view below), and a real double click on a view in build view
// shows that view alone, another brings the four back; in live view a
// double click changes nothing.

#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "CEngine.h"
#include "OpenGLWidget.h"

#include <QLabel>
#include <QWindow>

#include <memory>

using namespace VscaAppTest;

class tst_VscaViewGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void viewsInTheirCells();
    void doubleClickShowsTheViewAlone_data();
    void doubleClickShowsTheViewAlone();
    void doubleClickInLiveViewChangesNothing();

private:
    CViscora2App *app() { return CViscora2App::instance(); }
    OpenGLWidget *viewOfKind(int kind) const;
    // The label a view shows in its corner ("" for the perspective view).
    static QString labelOf(const QWidget *view);
    // "name@row,column" of every shown view by where it is drawn in the
    // window's central area, in reading order.
    QString cells() const;
    // A double click at the middle of a view, through the window as the
    // display delivers it (two presses that Qt makes a double click of).
    void doubleClick(QWidget *view);

    std::unique_ptr<TestMainWindow> window;
};

OpenGLWidget *tst_VscaViewGrid::viewOfKind(int kind) const
{
    for (QWidget *view : window->views()) {
        auto *gl = qobject_cast<OpenGLWidget *>(view);
        if (gl && gl->viewKind() == kind)
            return gl;
    }
    return nullptr;
}

QString tst_VscaViewGrid::labelOf(const QWidget *view)
{
    const auto *label = view->findChild<QLabel *>();
    return label ? label->text() : QStringLiteral("(no label)");
}

QString tst_VscaViewGrid::cells() const
{
    QWidget *central = window->centralWidget();
    QMap<QPair<int, int>, QString> found;
    for (QWidget *view : window->views()) {
        if (!view->isVisible())
            continue;
        const QPoint middle = view->mapTo(central, view->rect().center());
        const int row = middle.y() > central->height() / 2 ? 1 : 0;
        const int column = middle.x() > central->width() / 2 ? 1 : 0;
        const QString name = labelOf(view);
        found.insert({row, column}, name.isEmpty() ? QStringLiteral("3D") : name);
    }
    QStringList texts;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        texts << QStringLiteral("%1@%2,%3").arg(it.value()).arg(it.key().first).arg(it.key().second);
    return texts.join(QStringLiteral(" "));
}

void tst_VscaViewGrid::doubleClick(QWidget *view)
{
    QWindow *handle = window->windowHandle();
    const QPoint at = view->mapTo(window.get(), view->rect().center());
    QTest::mouseMove(handle, at);
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

void tst_VscaViewGrid::initTestCase()
{
    app()->installRenderer();
    CVscaProject::current()->createNew();
    window = std::make_unique<TestMainWindow>();
    window->resize(1000, 760);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(viewOfKind(0));
    QTRY_VERIFY(CEngine::instance()->isInitialized());
}

void tst_VscaViewGrid::cleanupTestCase()
{
    window.reset();
    CEngine::instance()->shutdown();
}

void tst_VscaViewGrid::init()
{
    // Each case starts in build view with the four views.
    if (!window->isBuildView())
        window->viewModeAction()->trigger();
    for (QWidget *view : window->views())
        QTRY_VERIFY(view->isVisible());
    QTRY_VERIFY(labelOf(viewOfKind(2)) == QLatin1String("Right view"));
}

void tst_VscaViewGrid::viewsInTheirCells()
{
    QCOMPARE(cells(), QStringLiteral("3D@0,0 Top view@0,1 Right view@1,0 Front view@1,1"));
    QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("vsca_four_views.png")));
}

void tst_VscaViewGrid::doubleClickShowsTheViewAlone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("alone");
    QTest::newRow("perspective") << 0 << "3D@0,0";
    QTest::newRow("top") << 1 << "Top view@0,0";
    QTest::newRow("right") << 2 << "Right view@0,0";
    QTest::newRow("front") << 3 << "Front view@0,0";
}

void tst_VscaViewGrid::doubleClickShowsTheViewAlone()
{
    QFETCH(int, kind);
    QFETCH(QString, alone);
    OpenGLWidget *view = viewOfKind(kind);
    QVERIFY(view);
    const QString four = cells();
    doubleClick(view);
    QTRY_COMPARE(cells(), alone);
    // It takes the whole area of the views.
    QWidget *central = window->centralWidget();
    QTRY_VERIFY(view->width() > central->width() * 9 / 10 && view->height() > central->height() * 9 / 10);
    QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("vsca_view_alone_%1.png").arg(kind)));
    doubleClick(view);
    QTRY_COMPARE(cells(), four);
}

void tst_VscaViewGrid::doubleClickInLiveViewChangesNothing()
{
    window->viewModeAction()->trigger();
    QVERIFY(!window->isBuildView());
    QTRY_COMPARE(cells(), QStringLiteral("3D@0,0"));
    doubleClick(viewOfKind(0));
    QCOMPARE(cells(), QStringLiteral("3D@0,0"));
    QVERIFY(!window->isBuildView());
}

VSCA_APP_TEST_MAIN(tst_VscaViewGrid)
#include "tst_vscaviewgrid.moc"
