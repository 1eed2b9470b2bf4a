/*
 * Checks the import dialog, a multiple-choice dialog with a folder to pick, by watching its two
 * signals. One reports a change of the selected radio button, the other a newly chosen folder. The
 * tests show that both stay silent until something really changes, so a listener has to know the
 * starting values itself.
 */
#include <QPushButton>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "KitTestSupport.h"
#include "QDialogRessourcesImport.h"
#include "NextModal.h"

class tst_QDialogMultiChoices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void okWithoutTouchingEmitsNothing();
    void clickSecondChoice();
    void chosenFolder();
    void emptyStartFolder();

private:
    KitTestHost m_host;
};

void tst_QDialogMultiChoices::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

// Accepting the preselected choice sends no signal. Code that relies on indexChoiceChanged alone
// has to start from index 0.
void tst_QDialogMultiChoices::okWithoutTouchingEmitsNothing()
{
    auto *dialog = new QDialogRessourcesImport(nullptr, QStringLiteral("/tmp/show"));
    QCOMPARE(dialog->objectName(), QStringLiteral("QDialogMessage"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Warning"));
    QVERIFY(dialog->textLabel()->text().startsWith(QStringLiteral("This project has been loaded from a .arcx archive. ")));
    QSignalSpy choice(dialog, &QDialogMultiChoices::indexChoiceChanged);
    QSignalSpy path(dialog, &QDialogRessourcesImport::chosenPath);
    testsupport::NextModal::answer([](QDialog *d) {
        QTest::mouseClick(static_cast<QDialogBorderless *>(d)->buttonBox()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    QCOMPARE(dialog->exec(), 1);
    QCOMPARE(choice.count(), 0);
    QCOMPARE(path.count(), 0);
    delete dialog;
}

void tst_QDialogMultiChoices::clickSecondChoice()
{
    QDialogRessourcesImport dialog(nullptr, QStringLiteral("/tmp/show"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.buttonGroup()->button(0)->isChecked());
    QSignalSpy choice(&dialog, &QDialogMultiChoices::indexChoiceChanged);
    // The position is given because the default is the widget's centre, which can miss a radio
    // button that is wider than its text.
    QTest::mouseClick(dialog.buttonGroup()->button(1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(choice.count(), 1);
    QCOMPARE(choice.at(0).at(0).toInt(), 1);
    // The choice was signalled at the click, so rejecting the dialog afterwards does not take it
    // back.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), 0);
}

void tst_QDialogMultiChoices::chosenFolder()
{
    QDialogRessourcesImport dialog(nullptr, QStringLiteral("/tmp/show"));
    QSignalSpy path(&dialog, &QDialogRessourcesImport::chosenPath);
    // An empty path, which is what Qt's folder picker returns when cancelled, changes neither the
    // label nor the signal count.
    dialog.applyChosenFolder(QString());
    QCOMPARE(path.count(), 0);
    QCOMPARE(dialog.folderLabel()->text(), QStringLiteral("/tmp/show"));
    dialog.applyChosenFolder(QStringLiteral("/data/media"));
    QCOMPARE(path.count(), 1);
    QCOMPARE(dialog.folderLabel()->text(), QStringLiteral("/data/media"));
    // The start folder stays what the constructor received, even after another folder has been
    // chosen.
    QCOMPARE(dialog.startFolder(), QStringLiteral("/tmp/show"));
}

void tst_QDialogMultiChoices::emptyStartFolder()
{
    QDialogRessourcesImport dialog(nullptr, QString());
    // With no start folder the label falls back to the working directory of the process.
    QCOMPARE(dialog.folderLabel()->text(), QDir::currentPath());
}

QTEST_MAIN(tst_QDialogMultiChoices)
#include "tst_QDialogMultiChoices.moc"
