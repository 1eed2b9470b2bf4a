// The Export menu's patch tables as the program installs them, chosen with
// the mouse from the menu bar: on the demo project the DMX patch by address
// and by zone and the DALI patch each open the text dialog "Patch" with
// every patched fixture (or addressed gear) in its table; on a new project
// nothing is listed and the user is told so. The Export menu's title gets a
// letter of its own.

#include "../ui/mainwindow/MainWindowTestSupport.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "TestScreenshots.h"

#include "CDaliFixture.h"
#include "CTrovaPro2Project.h"
#include "MenuMnemonics.h"
#include "QDialogText.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2PatchExport.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

class tst_patchexportwindow : public QObject
{
    Q_OBJECT

    mainwindowtest::Window w;

    QAction *entry(const char *name) const { return w.window->findChild<QAction *>(QString::fromLatin1(name)); }

    // The text of the dialog the entry opens (closed with its OK), empty
    // when none opened.
    QString chosen(QAction *action)
    {
        QString text;
        QString title;
        testsupport::NextModal dialog = testsupport::NextModal::watch<QDialogText>([&text, &title](QDialogText *d) {
            text = d->textView()->toPlainText();
            title = d->windowTitle();
            testsupport::TestScreenshots::keep(d->grab(), QStringLiteral("patch-export.png"));
            auto *box = d->findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        if (!testsupport::chooseInMenuBar(w.window->menuBar(), action))
            return QStringLiteral("(no menu entry)");
        if (!QTest::qWaitFor([&] { return dialog.fired() || !w.messages.isEmpty(); }, 10000))
            return QStringLiteral("(nothing shown)");
        return text;
    }

private slots:
    void init()
    {
        w.setUp();
        TrovaPro2PatchExport::install(w.window);
        w.window->resize(1200, 800);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
    }
    void cleanup() { w.tearDown(); }

    void tablesOfTheDemoProject_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("dali");
        QTest::newRow("DMX patch by address") << "actionExportPatchByAddress" << "| Address | Name | Profile | Zone |"
                                              << false;
        QTest::newRow("DMX patch by zone") << "actionExportPatchByZone" << "| Zone | Address | Name | Profile |" << false;
        QTest::newRow("DALI patch") << "actionExportDaliPatch" << "| Address | Name |" << true;
    }
    void tablesOfTheDemoProject()
    {
        QFETCH(QString, action);
        QFETCH(QString, header);
        QFETCH(bool, dali);
        CTrovaPro2Project *demo = w.openDemo();
        QVERIFY(demo);
        // Its DALI gear, as the program's demo has.
        QVERIFY(TrovaPro2DemoProject::addDali(demo));
        QVERIFY(!demo->getDaliFixtures().isEmpty());
        QAction *export_ = entry(action.toLatin1().constData());
        QVERIFY(export_);
        QVERIFY(w.window->exportMenu()->menuAction()->isVisible());
        const QString text = chosen(export_);
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('|')));
        QVERIFY2(!text.isEmpty(), "no text dialog");
        // The columns, whatever their widths.
        QString headerRow;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            QString squeezed = line;
            squeezed.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
            if (squeezed.startsWith(header.left(9)))
                headerRow = squeezed.trimmed();
        }
        QCOMPARE(headerRow, header);
        // Every patched fixture, or every addressed gear, by its name and
        // address.
        int listed = 0;
        if (dali) {
            for (CDaliFixture *gear : demo->getDaliFixtures()) {
                QVERIFY2(text.contains(gear->getDisplayName()), qPrintable(gear->getDisplayName() + '\n' + text));
                QVERIFY(text.contains(gear->getAddress()->toString()));
                ++listed;
            }
        } else {
            for (CFixture *fixture : demo->getFixtures()->toList()) {
                if (fixture->getKind() != 0 || !fixture->isPatched() || !fixture->getAddress())
                    continue;
                QVERIFY2(text.contains(fixture->getDisplayName()), qPrintable(fixture->getDisplayName() + '\n' + text));
                QVERIFY(text.contains(fixture->getAddress()->toString() + QStringLiteral(" (")));
                ++listed;
            }
        }
        QVERIFY(listed > 0);
    }

    void aNewProjectListsNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("told");
        QTest::newRow("DMX patch by address") << "actionExportPatchByAddress" << "No patched fixture to list.";
        QTest::newRow("DMX patch by zone") << "actionExportPatchByZone" << "No patched fixture to list.";
        QTest::newRow("DALI patch") << "actionExportDaliPatch" << "No addressed DALI gear to list.";
    }
    void aNewProjectListsNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, told);
        const QString text = chosen(entry(action.toLatin1().constData()));
        QVERIFY(text.isEmpty());
        QCOMPARE(w.messages, QStringList{told});
    }

    // Its title's letter is no other title's: Alt and it open the menu.
    void theExportMenuHasALetterOfItsOwn()
    {
        QMenu *menu = w.window->exportMenu();
        QVERIFY(menu && menu->menuAction()->isVisible());
        const QChar letter = MenuMnemonics::mnemonicOf(menu->title());
        QVERIFY2(!letter.isNull(), qPrintable(menu->title()));
        for (QAction *title : w.window->menuBar()->actions()) {
            if (title != menu->menuAction() && title->isVisible())
                QVERIFY2(MenuMnemonics::mnemonicOf(title->text()) != letter, qPrintable(title->text()));
        }
    }
};

QTEST_MAIN(tst_patchexportwindow)
#include "tst_patchexportwindow.moc"
