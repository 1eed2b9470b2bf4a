// The block properties on the smallest common laptop screen: the demo's
// window maximised on a 1366 x 768 display with a window manager, the user
// having looked at the stand-alone view and come back to the editor. The
// Rainbow block clicked on its timeline shows its tool row whole (the time
// readable, the beam list's text whole), the dock widens when its splitter
// is dragged, and on the Effect settings tab each value field shows whole
// inside the dock, takes a value typed after a click, and the block's
// colours on the Art-Net node follow.

#include "NewProjectTestSupport.h"
#include "DemoWireTestSupport.h"

#include "DragByMouse.h"
#include "QDockWidgetCustom.h"
#include "OwnDisplay.h"
#include "QControlSliderParameter.h"
#include "QDialogControlEffect.h"
#include "CEffect.h"
#include "QEffectParameter.h"
#include "QKvlComboBox.h"
#include "QKvlTimeDisplay.h"
#include "QWidgetSwitchView.h"
#include "QtKvlStandAlonePageView.h"
#include "QtKvlStandAloneSceneView.h"
#include "TestScreenshots.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>

using namespace demowiretest;
using namespace newprojecttest;

namespace {

// The demo's Rainbow block: the first block of its first timeline.
const int NarrowRainbowLine = 0;

// What of a widget lies outside the dock's visible part (empty: none).
QString cutByDock(QWidget *widget, QDockWidget *dock, const QString &what)
{
    if (!widget->isVisible())
        return what + QStringLiteral(" hidden");
    const QRect shown(widget->mapTo(dock, QPoint(0, 0)), widget->size());
    if (!dock->rect().contains(shown))
        return QStringLiteral("%1 at %2,%3 %4x%5 outside the dock's %6x%7")
            .arg(what)
            .arg(shown.x())
            .arg(shown.y())
            .arg(shown.width())
            .arg(shown.height())
            .arg(dock->width())
            .arg(dock->height());
    // Within its parents' visible parts too (a scroll area's viewport).
    for (QWidget *parent = widget->parentWidget(); parent && parent != dock; parent = parent->parentWidget()) {
        const QRect inParent(widget->mapTo(parent, QPoint(0, 0)), widget->size());
        if (!parent->rect().contains(inParent))
            return QStringLiteral("%1 cut by %2").arg(what, QString::fromLatin1(parent->metaObject()->className()));
    }
    return QString();
}

} // namespace

class TestNarrowScreenProperties : public NewProjectTest
{
    Q_OBJECT

    // The colours of every fixture on the node at a time of the scene.
    QList<QByteArray> coloursAt(CSceneArchi *scene, int msecs)
    {
        {
            QTimerLocker lock(QStringLiteral("narrow screen test"));
            scene->setCurrentTime(KVLTime(0, 0, msecs));
        }
        const QList<QByteArray> universes = nextWireFrames();
        QList<QByteArray> colours;
        if (universes.size() != 2 || universes.contains(QByteArray()))
            return colours;
        for (const DemoFixture &f : demoFixtures())
            colours << rgbBytes(universes, f);
        return colours;
    }

    QDockWidget *propertiesDock() const { return window->dock(QTrovaPro2MainWindow::PropertiesDock); }

    // The demo maximised as the user has it, the stand-alone views installed
    // as main() installs them, the stand-alone view shown and the editor
    // again, both by their switch buttons.
    CSceneArchi *startNarrow()
    {
        CSceneArchi *scene = startDemo(QSize(1366, 768));
        if (!scene)
            return nullptr;
        QtKvlStandAlonePageView::install(window);
        QtKvlStandAloneSceneView::install(window);
        window->showMaximized();
        const QSize screen = window->screen()->availableSize();
        if (!QTest::qWaitFor([&] { return window->frameGeometry().width() >= screen.width(); }))
            return nullptr;
        auto *views = window->findChild<QWidgetSwitchView *>();
        if (!views)
            return nullptr;
        const int editor = window->viewIndex();
        QTest::mouseClick(views->button(2), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return window->viewIndex() != editor; }))
            return nullptr;
        QTest::mouseClick(views->button(1), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return window->viewIndex() == editor; }))
            return nullptr;
        return scene;
    }

    // The splitter left of the dock dragged to the left by the mouse: the
    // dock widens by what the drag asked for, or the test fails.
    void widenDock(int by)
    {
        QDockWidget *properties = propertiesDock();
        const int before = properties->width();
        const QPoint grip(properties->x() - 2, properties->y() + properties->height() / 2);
        testsupport::pressMoveRelease(window, grip, grip - QPoint(by, 0));
        QTRY_VERIFY2(properties->width() >= before + by - 20,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(properties->width())));
    }

private slots:
    void toolRowWholeAndDockWidens()
    {
        CSceneArchi *scene = startNarrow();
        QVERIFY(scene);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(NarrowRainbowLine)->getBlock(0));
        QVERIFY(showByClick(scene, block));
        QDockWidget *properties = propertiesDock();

        // However narrow the dock, its tool row is not squeezed (once laid
        // out): the time's labels side by side within it, the beam list its
        // text's width.
        QStringList cut;
        const auto squeezed = [&] {
            cut.clear();
            const QList<QLabel *> parts = dock->timeDisplay()->findChildren<QLabel *>();
            for (QLabel *part : parts) {
                if (part->isVisible() && part->x() + part->width() > dock->timeDisplay()->width())
                    cut << QStringLiteral("time part %1 beyond the display").arg(part->text());
            }
            QKvlComboBox *beams = dock->beamSelectionList();
            const int textWidth = beams->fontMetrics().horizontalAdvance(beams->currentText());
            if (beams->width() < textWidth)
                cut << QStringLiteral("beam list %1 narrower than its text %2").arg(beams->width()).arg(textWidth);
            return !cut.isEmpty();
        };
        QTRY_VERIFY2(!squeezed(), qPrintable(cut.join(QStringLiteral("; "))));
        shot(QStringLiteral("narrow-tool-row.png"));

        // Given room by its splitter, the dock shows the row whole.
        widenDock(200);
        for (QWidget *widget : {static_cast<QWidget *>(dock->playButton()),
                                static_cast<QWidget *>(dock->timeDisplay()),
                                static_cast<QWidget *>(dock->beamSelectionList())}) {
            const QString where = cutByDock(widget, properties, QString::fromLatin1(widget->metaObject()->className()));
            if (!where.isEmpty())
                cut << where;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        shot(QStringLiteral("narrow-dock-widened.png"));
    }

    void effectValueTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("typed");
        // The parameter's value once taken, in its own unit.
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("integer");
        QTest::newRow("Color width") << QStringLiteral("Color width") << 50 << 0.5 << false;
        QTest::newRow("Angle") << QStringLiteral("Angle") << 90 << 90.0 << true;
    }
    void effectValueTyped()
    {
        QFETCH(QString, field);
        QFETCH(int, typed);
        QFETCH(double, expected);
        QFETCH(bool, integer);
        CSceneArchi *scene = startNarrow();
        QVERIFY(scene);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(NarrowRainbowLine)->getBlock(0));
        QVERIFY(showByClick(scene, block));
        QTabBar *tabs = dock->tabBar();
        int effectTab = -1;
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->tabText(t) == QLatin1String("Effect settings"))
                effectTab = t;
        QVERIFY(effectTab >= 0);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(effectTab).center());
        QControlSliderParameter *control = nullptr;
        QTRY_VERIFY(!dock->effectEditor()->controls().isEmpty());
        for (QControlParameter *each : dock->effectEditor()->controls()) {
            auto *slider = qobject_cast<QControlSliderParameter *>(each);
            if (!slider)
                continue;
            if (slider->label()->text() == field)
                control = slider;
        }
        QVERIFY(control);
        widenDock(200);
        QWidget *widget = control->valueEdit();
        shot(QStringLiteral("narrow-effect-%1.png").arg(field).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString where = cutByDock(widget, propertiesDock(), field + QStringLiteral(" value"));
        QVERIFY2(where.isEmpty(), qPrintable(where));

        const QList<QByteArray> before = coloursAt(scene, 3000);
        QCOMPARE(before.size(), demoFixtures().size());
        QTest::mouseClick(widget, Qt::LeftButton);
        QVERIFY(widget->hasFocus());
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widget, QString::number(typed));
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(control->value(), typed);
        // The block's own effect holds it.
        QVERIFY(dock->effectEditor()->effect());
        QEffectParameter *parameter = nullptr;
        for (QEffectParameter *each : dock->effectEditor()->effect()->params())
            if (each->name() == field)
                parameter = each;
        QVERIFY(parameter);
        const double taken = integer ? double(parameter->intValue()) : double(parameter->floatValue());
        QVERIFY2(qAbs(taken - expected) < 0.011, qPrintable(QString::number(taken)));
        QTRY_VERIFY(coloursAt(scene, 3000) != before);
    }
};

int main(int argc, char **argv)
{
    // A display of the test's own at the laptop screen's size, managed by
    // openbox, as the user's desktop is.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1366, 768));
    return runNewProjectTest<TestNarrowScreenProperties>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_narrowscreenproperties.moc"
