// The program's borderless dialogs as the program makes them, shown over the
// demo's main window on a 1366 x 768 screen with a window manager: each opens
// at least at the size it is asked to have, fixed where it is fixed, on the
// screen, with every button and text whole; the resizable ones offer their
// corners to a drag and can grow, the others keep their size.

#include "../ui/mainwindow/MainWindowTestSupport.h"
#include "DisplayWindows.h"
#include "OwnDisplay.h"
#include "TestScreenshots.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "QBorderlessMessageBox.h"
#include "QDialogAddSubDevice.h"
#include "QDialogAddVPNDevice.h"
#include "QDialogDeviceWizard.h"
#include "QDialogMessage.h"
#include "QDialogPatch.h"
#include "QDialogSoftwareUpdate.h"
#include "QTimeTriggerListDialog.h"
#include "QtKvlBrokenLinkFixerDialog.h"
#include "QtKvlGeoLocationDialog.h"
#include "QtKvlIPChoiceWidget.h"
#include "QtKvlProfileBuilderDialog.h"
#include "QtKvlProfileFinderDialog.h"
#include "QtKvlRDMDialog.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTimeTriggerCreationDialog.h"
#include "QtKvlTimeTriggerDialog.h"
#include "QtKvlVariableListDialog.h"
#include "Win32WindowHelper.h"

#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using BorderlessDialogMaker = std::function<QDialogBorderless *(QWidget *window, CSAControllerDevice *controller)>;

struct BorderlessDialogRow
{
    const char *name;
    BorderlessDialogMaker make;
    // The size it is asked to open at least at (0: its content's); a dialog
    // that is not resizable keeps the size it opens at.
    QSize minimum;
    bool resizable;
};

// The dialogs as their callers in the program make them.
const QList<BorderlessDialogRow> &borderlessDialogRows()
{
    static const QList<BorderlessDialogRow> rows = {
        {"broken links",
         [](QWidget *window, CSAControllerDevice *) {
             auto *dialog = new QtKvlBrokenLinkFixerDialog(window);
             dialog->addBlockLink(QStringLiteral("/shows/tour/media/clips/opening.mp4"), nullptr);
             return dialog;
         },
         QSize(375, 275), true},
        {"software update",
         [](QWidget *window, CSAControllerDevice *) {
             auto *dialog = new QDialogSoftwareUpdate(window);
             dialog->setTitle(QCoreApplication::applicationName());
             return dialog;
         },
         // The width the dialog asks for itself.
         QSize(360, 0), false},
        {"device wizard", [](QWidget *, CSAControllerDevice *) { return new QDialogDeviceWizard; }, QSize(560, 315),
         true},
        {"add network node",
         [](QWidget *window, CSAControllerDevice *controller) { return new QDialogAddSubDevice(window, controller); },
         QSize(350, 300), true},
        {"add remote device", [](QWidget *window, CSAControllerDevice *) { return new QDialogAddVPNDevice(window); },
         QSize(), false},
        {"IP address and mask", [](QWidget *window, CSAControllerDevice *) { return new QtKvlIPChoiceWidget(window); },
         QSize(), false},
        {"trigger rules",
         [](QWidget *window, CSAControllerDevice *controller) {
             return new QtKvlTSATriggerEditingDialog(controller, window);
         },
         QSize(800, 500), true},
        {"variables",
         [](QWidget *window, CSAControllerDevice *controller) { return new QtKvlVariableListDialog(window, controller); },
         QSize(600, 400), false},
        {"calendar trigger",
         [](QWidget *window, CSAControllerDevice *) { return new QtKvlTimeTriggerDialog(nullptr, window); },
         QSize(750, 500), true},
        {"time trigger",
         [](QWidget *window, CSAControllerDevice *) { return new QtKvlTimeTriggerCreationDialog(nullptr, window); },
         QSize(750, 500), true},
        {"calendar triggers of a day",
         [](QWidget *window, CSAControllerDevice *) {
             return new QTimeTriggerListDialog(QDate::currentDate(), window);
         },
         QSize(475, 325), true},
        {"geo-location", [](QWidget *window, CSAControllerDevice *) { return new QtKvlGeoLocationDialog(window); },
         QSize(), false},
        {"RDM", [](QWidget *window, CSAControllerDevice *) { return new QtKvlRDMDialog(window); }, QSize(0, 450),
         true},
        {"find profile", [](QWidget *window, CSAControllerDevice *) { return new QtKvlProfileFinderDialog(window); },
         QSize(350, 500), true},
        {"create profile", [](QWidget *window, CSAControllerDevice *) { return new QtKvlProfileBuilderDialog(window); },
         QSize(0, 275), true},
        {"patch", [](QWidget *window, CSAControllerDevice *) { return new QDialogPatch(0, window); }, QSize(978, 442),
         false},
        {"message",
         [](QWidget *window, CSAControllerDevice *) {
             return new QDialogMessage(QStringLiteral("Import"),
                                       QStringLiteral("The recorded sequence could not be read: the file is damaged"),
                                       QDialogButtonBox::Ok, window);
         },
         QSize(200, 100), true},
        {"message box",
         [](QWidget *window, CSAControllerDevice *) {
             return new QBorderlessMessageBox(window, QStringLiteral("Save project"),
                                              QStringLiteral("Do you want to save the changes of the project?"),
                                              QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
         },
         QSize(), false},
    };
    return rows;
}

// The visible buttons and texts of the dialog that do not show whole: cut
// by the dialog or a parent, or narrower than their text needs.
QStringList borderlessDialogCutParts(QDialogBorderless *dialog)
{
    QStringList cut;
    const QRect inside = dialog->rect();
    for (QWidget *part : dialog->findChildren<QWidget *>()) {
        auto *button = qobject_cast<QAbstractButton *>(part);
        auto *label = qobject_cast<QLabel *>(part);
        if ((!button && !label) || !part->isVisibleTo(dialog) || part->size().isEmpty())
            continue;
        QString text = button ? button->text() : label->text();
        // A tool button that shows its icon only shows no text.
        if (auto *tool = qobject_cast<QToolButton *>(part); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            text.clear();
        if (button && text.isEmpty() && button->icon().isNull())
            continue;
        if (label && text.isEmpty())
            continue;
        const QRect at(part->mapTo(dialog, QPoint(0, 0)), part->size());
        // The parts inside scroll areas (lists of rows) may scroll.
        bool scrolled = false;
        for (QWidget *up = part->parentWidget(); up && up != dialog; up = up->parentWidget())
            scrolled = scrolled || up->inherits("QAbstractScrollArea");
        const bool whole = scrolled || (inside.contains(at) && part->visibleRegion().boundingRect() == part->rect());
        // A button's text and icon fit across it.
        QString plain = text;
        plain.remove(QLatin1Char('&'));
        const int needs = button && !plain.isEmpty()
                              ? button->fontMetrics().horizontalAdvance(plain)
                                    + (button->icon().isNull() ? 0 : button->iconSize().width() + 2)
                              : 0;
        // A label's text on one line fits across it.
        const bool oneLine = label && !label->wordWrap() && !plain.contains(QLatin1Char('\n'))
                             && !Qt::mightBeRichText(plain);
        const int labelNeeds =
            oneLine ? label->fontMetrics().horizontalAdvance(plain) + label->margin() * 2 + label->indent() : 0;
        const bool wide = part->width() >= needs && (!oneLine || label->contentsRect().width() >= labelNeeds - label->margin() * 2);
        if (!whole || !wide)
            cut << QStringLiteral("%1 \"%2\" at %3 (needs %4 wide)")
                       .arg(QString::fromLatin1(part->metaObject()->className()), text,
                            testsupport::DisplayWindows::rectText(at))
                       .arg(qMax(needs, labelNeeds));
    }
    return cut;
}

} // namespace

class tst_borderlessdialogs : public QObject
{
    Q_OBJECT

    mainwindowtest::Window w;
    std::unique_ptr<QtKvlStandAloneManager> standAlone;
    CSAControllerDevice *controller = nullptr;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        mainwindowtest::installProgramStyle(&w.settings);
        standAlone = std::make_unique<QtKvlStandAloneManager>();
        w.setUp(true);
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(demo, QStringLiteral("70000")));
        controller = dynamic_cast<CSAControllerDevice *>(standAlone->currentConfig()->deviceAt(0));
        QVERIFY(controller);
        // The style sheet on the window and its dialogs, as the program
        // installs it.
        QVERIFY(QKvlStyle::install(static_cast<QKvlStyle *>(QKvlStyle::instance()), w.window));
        w.window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
    }
    void cleanupTestCase()
    {
        delete QDialogDeviceWizard::instance();
        w.tearDown();
        clearUndoStack();
        standAlone->clearConfigurations();
        standAlone.reset();
    }

    void opensWhole_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < borderlessDialogRows().size(); ++i)
            QTest::newRow(borderlessDialogRows().at(i).name) << i;
    }
    void opensWhole()
    {
        QFETCH(int, row);
        const BorderlessDialogRow &asked = borderlessDialogRows().at(row);
        std::unique_ptr<QDialogBorderless> dialog(asked.make(w.window, controller));
        QVERIFY(dialog);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->setModal(false);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        testsupport::DisplayWindows x;
        QVERIFY(x.isConnected());
        const QRect screen(QPoint(0, 0), x.screenSize());
        QCOMPARE(screen.size(), QSize(1366, 768));
        // Where the window manager shows it, once it has placed it.
        QTRY_VERIFY(x.window(quint32(dialog->internalWinId())).viewable);
        const QRect shown = x.window(quint32(dialog->internalWinId())).geometry;
        const QString what = QStringLiteral("%1 at %2").arg(QString::fromLatin1(asked.name),
                                                              testsupport::DisplayWindows::rectText(shown));
        testsupport::TestScreenshots::keep(x.screenshot(),
                                           QStringLiteral("borderless-%1.png").arg(QString::fromLatin1(asked.name))
                                               .replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY2(screen.contains(shown), qPrintable(what));
        QVERIFY2(dialog->width() >= asked.minimum.width() && dialog->height() >= asked.minimum.height(),
                 qPrintable(what));
        const QStringList cut = borderlessDialogCutParts(dialog.get());
        QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));

        // Its corner offers a drag that resizes it, or none.
        const QPoint corner = dialog->mapToGlobal(QPoint(dialog->width() - 2, dialog->height() - 2));
        const int hit = dialog->frameHelper()->hitTest(corner.x(), corner.y());
        QVERIFY2((hit == Win32WindowHelper::HitBottomRight) == asked.resizable,
                 qPrintable(what + QStringLiteral(": corner %1, %2 to %3").arg(hit).arg(testsupport::DisplayWindows::rectText(QRect(QPoint(), dialog->minimumSize())), testsupport::DisplayWindows::rectText(QRect(QPoint(), dialog->maximumSize())))));
        if (asked.resizable) {
            // The window system may make it larger than it opened.
            QVERIFY2(dialog->maximumWidth() > dialog->width() && dialog->maximumHeight() > dialog->height(),
                     qPrintable(what));
            const QSize before = dialog->size();
            dialog->windowHandle()->resize(before + QSize(60, 40));
            QTRY_COMPARE(dialog->size(), before + QSize(60, 40));
            QVERIFY2(borderlessDialogCutParts(dialog.get()).isEmpty(), qPrintable(what));
        } else {
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        }
        dialog->hide();
    }
};

int main(int argc, char **argv)
{
    // The dialogs show on a display of their own with a window manager, at
    // the size of the smallest common laptop screen.
    testsupport::OwnDisplay display;
    display.startForThisProcess(true, QSize(1366, 768));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_borderlessdialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_borderlessdialogs.moc"
